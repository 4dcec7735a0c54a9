// The unions of records as values: copied, moved and compared through the records' tables, one
// operation per member type for every record of both unions, and destroyed by their variant.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "cli/commands.hpp"
#include "cli/live_commands.hpp"
#include "cli/record_table.hpp"

namespace tavrin {

namespace detail {

namespace {

// Calls `act` with the type of a member of `type`, as std::type_identity<T>.
template <class Act>
decltype(auto) with_member_type(MemberType type, Act act) {
  // Each branch must give the same return type, since the function's type is deduced from all of
  // them: nothing at all for the assignment in assign_union, bool for the comparison in
  // equal_unions.
  switch (type) {
    case MemberType::text: return act(std::type_identity<std::string>{});
    case MemberType::optional_text: return act(std::type_identity<std::optional<std::string>>{});
    case MemberType::boolean: return act(std::type_identity<bool>{});
    case MemberType::u64: return act(std::type_identity<std::uint64_t>{});
    case MemberType::u32: return act(std::type_identity<std::uint32_t>{});
    case MemberType::optional_u64: return act(std::type_identity<std::optional<std::uint64_t>>{});
    case MemberType::optional_path: return act(std::type_identity<std::optional<std::filesystem::path>>{});
    case MemberType::texts: return act(std::type_identity<std::vector<std::string>>{});
    case MemberType::live_commands: return act(std::type_identity<LiveCommands>{});
  }
  // The switch has no default, so a new MemberType needs its own case here; a value that matches
  // none of them is undefined behaviour.
  std::unreachable();
}

// Makes the union at `to` hold its alternative `at`, each member copied from the record at
// `from`, or moved when `From` is not const.
template <class From>
void assign_record(const UnionTable& table, void* to, std::size_t at, From* from) {
  const RecordTable& alternative = table.alternatives[at];
  void* const record = table.emplace(to, at);
  const auto fields = alternative.fields;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    void* const target = member_in(alternative, record, k);
    From* const value = member_in(alternative, from, k);
    with_member_type(fields[k].type, [&]<class T>(std::type_identity<T>) {
      if constexpr (std::is_const_v<From>) *static_cast<T*>(target) = *static_cast<const T*>(value);
      else *static_cast<T*>(target) = std::move(*static_cast<T*>(value));
    });
  }
}

// Makes the union at `to` hold the alternative the union at `from` holds, each member copied, or
// moved when `From` is not const.
template <class From>
void assign_union(const UnionTable& table, void* to, From* from) {
  assign_record(table, to, table.index(from), held_in(table, from).record);
}

bool equal_unions(const UnionTable& table, const void* left, const void* right) {
  if (table.index(left) != table.index(right)) return false;
  const auto a = held_in(table, left);
  const auto b = held_in(table, right);
  const auto fields = a.table.fields;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const void* const x = member_in(a.table, a.record, k);
    const void* const y = member_in(b.table, b.record, k);
    const bool equal = with_member_type(
        fields[k].type, [&]<class T>(std::type_identity<T>) { return member_as<T>(x) == member_as<T>(y); });
    if (!equal) return false;
  }
  return true;
}

}  // namespace

template <class Union>
std::size_t alternative_index(const void* target) {
  return static_cast<const Union*>(target)->index();
}

template <class Union>
void* held_record(void* target) {
  // The lambda names void* as its return type because std::visit needs one common type, while each
  // alternative's address has its own.
  return std::visit([](auto& record) -> void* { return &record; },
                    static_cast<typename Union::variant&>(*static_cast<Union*>(target)));
}

// One function per alternative, each making the union hold it.
template <class Union, std::size_t... I>
constexpr auto alternative_makers(std::index_sequence<I...>) {
  return std::array<void* (*)(Union&), sizeof...(I)>{
      [](Union& target) -> void* { return &target.template emplace<I>(); }...};
}

template <class Union>
void* emplace_alternative(void* target, std::size_t at) {
  static constexpr auto make = alternative_makers<Union>(
      std::make_index_sequence<std::variant_size_v<typename Union::variant>>{});
  // The index is not checked; it must be below the number of alternatives.
  return make[at](*static_cast<Union*>(target));
}

// The header only declares these templates, so these instantiations provide the definitions that
// other source files link to.
template std::size_t alternative_index<Commands>(const void* target);
template std::size_t alternative_index<LiveCommands>(const void* target);
template void* held_record<Commands>(void* target);
template void* held_record<LiveCommands>(void* target);
template void* emplace_alternative<Commands>(void* target, std::size_t at);
template void* emplace_alternative<LiveCommands>(void* target, std::size_t at);

// The table functions reach a union through the address of the struct that derives from the
// base (Commands, LiveCommands), which adds nothing to it.
template <class Union, class Variant>
RecordUnion<Union, Variant>::RecordUnion() = default;
template <class Union, class Variant>
RecordUnion<Union, Variant>::RecordUnion(std::size_t at, const void* record, bool move) : Variant() {
  if (move) assign_record<void>(table_of<Union>(), static_cast<Union*>(this), at, const_cast<void*>(record));
  else assign_record<const void>(table_of<Union>(), static_cast<Union*>(this), at, record);
}
template <class Union, class Variant>
RecordUnion<Union, Variant>::RecordUnion(const RecordUnion& other) : Variant() {
  assign_union<const void>(table_of<Union>(), static_cast<Union*>(this), static_cast<const Union*>(&other));
}
template <class Union, class Variant>
RecordUnion<Union, Variant>::RecordUnion(RecordUnion&& other) noexcept : Variant() {
  assign_union<void>(table_of<Union>(), static_cast<Union*>(this), static_cast<Union*>(&other));
}
template <class Union, class Variant>
RecordUnion<Union, Variant>& RecordUnion<Union, Variant>::operator=(const RecordUnion& other) {
  if (this != &other)
    assign_union<const void>(table_of<Union>(), static_cast<Union*>(this), static_cast<const Union*>(&other));
  return *this;
}
template <class Union, class Variant>
RecordUnion<Union, Variant>& RecordUnion<Union, Variant>::operator=(RecordUnion&& other) noexcept {
  if (this != &other)
    assign_union<void>(table_of<Union>(), static_cast<Union*>(this), static_cast<Union*>(&other));
  return *this;
}
template <class Union, class Variant>
RecordUnion<Union, Variant>::~RecordUnion() = default;

template <class Union, class Variant>
bool RecordUnion<Union, Variant>::equal(const Union& left, const Union& right) {
  return equal_unions(table_of<Union>(), &left, &right);
}

template struct RecordUnion<Commands, Commands::variant>;
template struct RecordUnion<LiveCommands, LiveCommands::variant>;
static_assert(sizeof(Commands) == sizeof(Commands::variant) &&
                  sizeof(LiveCommands) == sizeof(LiveCommands::variant),
              "a union of records adds nothing to its variant, so its base reaches it by its address");

}  // namespace detail

}  // namespace tavrin
