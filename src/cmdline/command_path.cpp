/*
 * Picks the name a program is shown under: the last part of the path it was started by, or the
 * root's declared name when that part is empty, is not UTF-8 or holds a control character.
 */
#include "cmdline/command_path.hpp"

#include "cmdline/utf8.hpp"

namespace cmdline {

std::string_view program_name(const Command& root, std::string_view program_path) noexcept {
  const auto slash = program_path.rfind('/');
  const auto last = slash == std::string_view::npos ? program_path : program_path.substr(slash + 1);
  if (last.empty() || !detail::is_valid_utf8(last)) return root.name;
  // A control character (C0, DEL or C1) would reach a terminal raw from a usage line.
  for (std::size_t i = 0; i < last.size(); ++i) {
    const auto byte = static_cast<unsigned char>(last[i]);
    // UTF-8 writes U+0080 to U+009F as C2 and a byte below A0, so C2 85 is caught and C2 A9
    // passes.
    const bool c1 = byte == 0xC2 && i + 1 < last.size() && static_cast<unsigned char>(last[i + 1]) < 0xA0;
    if (byte < 0x20 || byte == 0x7F || c1) return root.name;
  }
  return last;
}

std::string_view kept_program_name(const Command& root, std::string_view program_path) noexcept {
  const std::string_view name = program_name(root, program_path);
  return name == root.name ? std::string_view{} : name;
}

}  // namespace cmdline
