# Compiling a few source files as one translation unit parses the headers they share (the
# standard library, GoogleTest, the records) once instead of once per file, which is most of
# what a small file costs. Each group is kept small enough that an edit of one of its files
# still rebuilds little; files that cost much on their own stay alone.
#
#   tavrin_compile_together(<target> <group> <source>...)
#
# compiles the sources, which must belong to <target>, as the translation unit named after
# <group>; sources in no group are compiled alone. With TAVRIN_UNITY_BUILD off every file is
# compiled alone, which is how the release check shows that each one includes what it uses.
option(TAVRIN_UNITY_BUILD "Compile small source files in groups, one translation unit each" ${TAVRIN_IS_TOP_LEVEL})

function(tavrin_compile_together target group)
  if(NOT TAVRIN_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${group})
endfunction()
