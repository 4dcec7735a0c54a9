#include "cmdline/matches.hpp"

#include "cmdline/programming_fault.hpp"
#include "cmdline/values.hpp"

namespace cmdline {

using detail::FaultSubject;

const Command& ArgMatches::command() const noexcept { return *owner_->levels_[level_].command; }

std::optional<std::string_view> ArgMatches::subcommand_name() const noexcept {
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
  below.removed = true;
  return SubcommandMatch{*name, ArgMatches{*owner_, level_ + 1}, below.index};
}

struct ArgMatches::Found {
  const Arg* arg;
  Matches::Value* value;  // null: nothing recorded
};

std::uint32_t ArgMatches::index_of(std::string_view id) const {
  const auto args = command().args;
  std::uint32_t index = 0;
  while (index < args.size() && args[index].id != id) ++index;
  if (index == args.size())
    detail::programming_fault(FaultSubject::argument, id, "not declared on this command");
  return index;
}

std::uint32_t ArgMatches::index_of(const Arg& arg) const {
  const auto args = command().args;
  // One of the command's own declarations is found by its address; another by its id.
  const auto address = reinterpret_cast<std::uintptr_t>(&arg);
  const auto first = reinterpret_cast<std::uintptr_t>(args.data());
  if (address >= first && address < first + args.size_bytes() && (address - first) % sizeof(Arg) == 0)
    return static_cast<std::uint32_t>((address - first) / sizeof(Arg));
  return index_of(arg.id);
}

ArgMatches::Found ArgMatches::take(std::uint32_t index, ValueKind kind, bool list) {
  const auto& level = owner_->levels_[level_];
  const Arg& arg = level.command->args[index];
  if (arg.kind != kind || (arg.action == Action::append) != list)
    detail::programming_fault(FaultSubject::argument, arg.id, "read in another kind than declared");
  for (auto i = level.first_value; i < level.end_value; ++i) {
    auto& value = owner_->values_[i];
    if (value.arg == index && !value.taken) {
      value.taken = true;
      return {&arg, &value};
    }
  }
  return {&arg, nullptr};
}

namespace {
std::uint64_t default_number(const Arg& arg) {
  std::uint64_t number = 0;
  if (detail::parse_decimal(*arg.default_value, detail::max_of(arg.kind), number) !=
      detail::NumberError::none)
    detail::programming_fault(FaultSubject::argument, arg.id, "default is not a valid number");
  return number;
}
}  // namespace

std::optional<std::string_view> ArgMatches::take_text_view(const Arg& declared) {
  const auto found = take(index_of(declared), ValueKind::text, false);
  if (found.value) return found.value->text;
  return found.arg->default_value;
}

std::optional<bool> ArgMatches::take_bool(const Arg& declared) {
  const auto found = take(index_of(declared), ValueKind::boolean, false);
  return found.value != nullptr;
}

std::optional<std::uint64_t> ArgMatches::take_u64(const Arg& declared) {
  const auto found = take(index_of(declared), ValueKind::u64, false);
  if (found.value) return found.value->number;
  if (found.arg->default_value) return default_number(*found.arg);
  return std::nullopt;
}

std::optional<std::uint32_t> ArgMatches::take_u32(const Arg& declared) {
  const auto found = take(index_of(declared), ValueKind::u32, false);
  if (found.value) return static_cast<std::uint32_t>(found.value->number);
  if (found.arg->default_value) return static_cast<std::uint32_t>(default_number(*found.arg));
  return std::nullopt;
}

std::optional<std::filesystem::path> ArgMatches::take_path(const Arg& declared) {
  const auto found = take(index_of(declared), ValueKind::path, false);
  if (found.value) return std::filesystem::path(found.value->text);
  if (found.arg->default_value) return std::filesystem::path(*found.arg->default_value);
  return std::nullopt;
}

std::vector<std::string> ArgMatches::take_texts(const Arg& declared) {
  const auto first = take(index_of(declared), ValueKind::text, true);
  std::vector<std::string> texts;
  if (!first.value) return texts;
  const auto& level = owner_->levels_[level_];
  const auto index = first.value->arg;
  auto* const end = owner_->values_.data() + level.end_value;
  std::size_t count = 1 + first.value->more;
  for (auto* v = first.value + 1; v != end; ++v)
    if (v->arg == index && !v->taken) count += 1 + v->more;
  texts.reserve(count);
  const auto words = owner_->words_;
  const auto append = [&](const Matches::Value& value) {
    texts.emplace_back(value.text);
    for (std::uint32_t k = 1; k <= value.more; ++k) texts.emplace_back(words[value.word + k]);
  };
  append(*first.value);
  for (auto* v = first.value + 1; v != end; ++v) {
    if (v->arg == index && !v->taken) {
      v->taken = true;
      append(*v);
    }
  }
  return texts;
}

std::optional<std::string> ArgMatches::take_text(std::string_view id) {
  const auto found = take(index_of(id), ValueKind::text, false);
  if (found.value) return std::string(found.value->text);
  if (found.arg->default_value) return std::string(*found.arg->default_value);
  return std::nullopt;
}

std::optional<bool> ArgMatches::take_bool(std::string_view id) {
  return take_bool(command().args[index_of(id)]);
}

std::optional<std::uint64_t> ArgMatches::take_u64(std::string_view id) {
  return take_u64(command().args[index_of(id)]);
}

std::optional<std::uint32_t> ArgMatches::take_u32(std::string_view id) {
  return take_u32(command().args[index_of(id)]);
}

std::optional<std::filesystem::path> ArgMatches::take_path(std::string_view id) {
  return take_path(command().args[index_of(id)]);
}

std::vector<std::string> ArgMatches::take_texts(std::string_view id) {
  return take_texts(command().args[index_of(id)]);
}

}  // namespace cmdline
