/*
 * Reads back the values a parse recorded. An ArgMatches is only a level number and a pointer to
 * its Matches; its take functions search that level's slice of the shared value list, check the
 * request against the declaration and mark what they hand out as taken. Numbers lie in the Value
 * itself, texts in one byte buffer, each behind its length, which next_text decodes. Where nothing
 * is found the declared default is returned, except for flags and lists.
 */
#include "cmdline/matches.hpp"

#include <cstring>

#include "cmdline/programming_fault.hpp"
#include "cmdline/values.hpp"

namespace cmdline {

using detail::FaultSubject;

const Command& ArgMatches::command() const noexcept { return *owner_->levels_[level_].command; }

std::optional<std::string_view> ArgMatches::subcommand_name() const noexcept {
  // The levels form a single path down the tree, so the subcommand of this level, if any, is
  // simply the next entry.
  const auto below = level_ + 1;
  if (below >= owner_->levels_.size() || owner_->levels_[below].removed) return std::nullopt;
  return owner_->levels_[below].command->name;
}

std::optional<std::size_t> ArgMatches::subcommand_index() const noexcept {
  if (!subcommand_name()) return std::nullopt;
  return owner_->levels_[level_ + 1].index;
}

std::optional<SubcommandMatch> ArgMatches::remove_subcommand() noexcept {
  auto name = subcommand_name();
  if (!name) return std::nullopt;
  auto& below = owner_->levels_[level_ + 1];
  // Only hides the level from its parent: its values stay, and the ArgMatches returned below reads
  // them from the same Matches.
  below.removed = true;
  return SubcommandMatch{*name, ArgMatches{*owner_, level_ + 1}, below.index};
}

struct ArgMatches::Found {
  const Arg* arg;
  Matches::Value* value;  // null: nothing recorded
};

std::size_t ArgMatches::index_of(std::string_view id) const {
  const auto args = command().args;
  std::size_t index = 0;
  while (index < args.size() && args[index].id != id) ++index;
  if (index == args.size())
    detail::programming_fault(FaultSubject::argument, id, "not declared on this command");
  return index;
}

ArgMatches::Found ArgMatches::take(std::size_t arg, ValueKind kind, bool list) {
  const auto& level = owner_->levels_[level_];
  const auto args = level.command->args;
  if (arg >= args.size())
    detail::programming_fault(FaultSubject::command, level.command->name, "has no argument at that index");
  const Arg& declared = args[arg];
  if (declared.kind != kind || (declared.action == Action::append) != list)
    detail::programming_fault(FaultSubject::argument, declared.id, "read in another kind than declared");
  // The range holds this level's values alone. Argument indexes start at 0 for each command, so a
  // wider search could find another command's argument of the same index.
  for (auto i = level.first_value; i < level.end_value; ++i) {
    auto& value = owner_->values_[i];
    if (value.arg == arg && !value.taken) {
      value.taken = true;
      return {&declared, &value};
    }
  }
  return {&declared, nullptr};
}

namespace {
std::uint64_t default_number(const Arg& arg) {
  std::uint64_t number = 0;
  if (parse_decimal(*arg.default_value, max_of(arg.kind), number) != NumberError::none)
    detail::programming_fault(FaultSubject::argument, arg.id, "default is not a valid number");
  return number;
}
}  // namespace

void Matches::record_long_text(std::string_view text) {
  std::size_t length_bytes = 1;
  // One byte for each 7 bits of the length: 300 >> 7 is 2, and 2 >> 7 is 0, so 300 takes two bytes
  // and the buffer grows by 302.
  for (std::size_t rest = text.size() >> 7; rest != 0; rest >>= 7) ++length_bytes;
  char* out = bytes_.extend(length_bytes + text.size());
  std::size_t size = text.size();
  // The cast keeps the low eight bits: 300 gives the byte 0xAC, and the 2 left over is written
  // after the loop without the top bit, which ends the length.
  for (; size >= 0x80; size >>= 7) *out++ = static_cast<char>(size | 0x80);
  *out++ = static_cast<char>(size);
  std::memcpy(out, text.data(), text.size());
}

std::string_view Matches::next_text(std::size_t& at) const noexcept {
  // Read as unsigned, since a plain char may be signed and 0xAC would come out negative. The bytes
  // 0xAC 0x02 give 44 + (2 << 7) = 300.
  std::size_t size = static_cast<unsigned char>(bytes_[at++]);
  if (size >= 0x80) {
    size &= 0x7F;
    for (unsigned shift = 7;; shift += 7) {
      const auto byte = static_cast<unsigned char>(bytes_[at++]);
      size |= static_cast<std::size_t>(byte & 0x7F) << shift;
      if (byte < 0x80) break;
    }
  }
  const std::string_view text(bytes_.data() + at, size);
  at += size;
  return text;
}

std::string_view Matches::text_of(const Value& value) const noexcept {
  std::size_t at = value.first;
  return next_text(at);
}

std::optional<std::string_view> ArgMatches::take_text(std::size_t arg) {
  const auto found = take(arg, ValueKind::text, false);
  if (found.value) return owner_->text_of(*found.value);
  return found.arg->default_value;
}

bool ArgMatches::take_boolean(std::size_t arg) {
  // Being recorded is what counts; neither the number nor a declared default is looked at.
  return take(arg, ValueKind::boolean, false).value != nullptr;
}

std::optional<std::uint64_t> ArgMatches::take_u64(std::size_t arg) {
  const auto found = take(arg, ValueKind::u64, false);
  if (found.value) return found.value->number;
  if (found.arg->default_value) return default_number(*found.arg);
  return std::nullopt;
}

std::optional<std::uint32_t> ArgMatches::take_u32(std::size_t arg) {
  const auto found = take(arg, ValueKind::u32, false);
  if (found.value) return static_cast<std::uint32_t>(found.value->number);
  if (found.arg->default_value) return static_cast<std::uint32_t>(default_number(*found.arg));
  return std::nullopt;
}

std::optional<std::string_view> ArgMatches::take_path(std::size_t arg) {
  const auto found = take(arg, ValueKind::path, false);
  if (found.value) return owner_->text_of(*found.value);
  return found.arg->default_value;
}

std::vector<std::string> ArgMatches::take_texts(std::size_t arg) {
  const auto first = take(arg, ValueKind::text, true);
  std::vector<std::string> texts;
  if (!first.value) return texts;
  const auto& level = owner_->levels_[level_];
  auto* const end = owner_->values_.data() + level.end_value;
  // Counted first so that the vector allocates once. take has already marked the first value as
  // taken, so both loops start behind it and it is added separately.
  std::size_t count = first.value->texts;
  for (auto* v = first.value + 1; v != end; ++v)
    if (v->arg == arg && !v->taken) count += v->texts;
  texts.reserve(count);
  const auto append = [&](const Matches::Value& value) {
    // `at` carries over from one text to the next, as the texts of a run lie back to back in the
    // buffer. A list given as two words, another flag and one more word makes two runs, of 2 and 1
    // texts.
    std::size_t at = value.first;
    for (std::uint32_t k = 0; k < value.texts; ++k) texts.emplace_back(owner_->next_text(at));
  };
  append(*first.value);
  for (auto* v = first.value + 1; v != end; ++v) {
    if (v->arg == arg && !v->taken) {
      v->taken = true;
      append(*v);
    }
  }
  return texts;
}

}  // namespace cmdline
