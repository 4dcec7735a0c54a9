#include "cmdline/matches.hpp"

#include <cstdio>
#include <cstdlib>

#include "cmdline/values.hpp"

namespace cmdline {

namespace detail {
void programming_fault(std::string_view id, std::string_view what) noexcept {
  std::fprintf(stderr, "cmdline: programming fault: argument '%.*s': %.*s\n",
               static_cast<int>(id.size()), id.data(), static_cast<int>(what.size()), what.data());
  std::abort();
}
}  // namespace detail

void Matches::begin_level(const Command& command) {
  const auto at = static_cast<std::uint32_t>(values_.size());
  levels_.push_back(Level{&command, at, at, false});
}

void Matches::record(std::uint32_t arg, std::string_view text, std::uint64_t number) {
  values_.push_back(Value{arg, false, text, number});
  levels_.back().end_value = static_cast<std::uint32_t>(values_.size());
}

const Command& ArgMatches::command() const noexcept { return *owner_->levels_[level_].command; }

std::optional<std::string_view> ArgMatches::subcommand_name() const noexcept {
  const auto below = level_ + 1;
  if (below >= owner_->levels_.size() || owner_->levels_[below].removed) return std::nullopt;
  return owner_->levels_[below].command->name;
}

std::optional<SubcommandMatch> ArgMatches::remove_subcommand() noexcept {
  auto name = subcommand_name();
  if (!name) return std::nullopt;
  owner_->levels_[level_ + 1].removed = true;
  return SubcommandMatch{*name, ArgMatches{*owner_, level_ + 1}};
}

struct ArgMatches::Found {
  const Arg* arg;
  Matches::Value* value;  // null: nothing recorded
};

ArgMatches::Found ArgMatches::take(std::string_view id, ValueKind kind, bool list) {
  const auto& level = owner_->levels_[level_];
  const auto args = level.command->args;
  std::uint32_t index = 0;
  while (index < args.size() && args[index].id != id) ++index;
  if (index == args.size()) detail::programming_fault(id, "not declared on this command");
  const Arg& arg = args[index];
  if (arg.kind != kind || (arg.action == Action::append) != list)
    detail::programming_fault(id, "read in another kind than declared");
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
    detail::programming_fault(arg.id, "default is not a valid number");
  return number;
}
}  // namespace

std::optional<std::string> ArgMatches::take_text(std::string_view id) {
  const auto found = take(id, ValueKind::text, false);
  if (found.value) return std::string(found.value->text);
  if (found.arg->default_value) return std::string(*found.arg->default_value);
  return std::nullopt;
}

std::optional<bool> ArgMatches::take_bool(std::string_view id) {
  const auto found = take(id, ValueKind::boolean, false);
  return found.value != nullptr;
}

std::optional<std::uint64_t> ArgMatches::take_u64(std::string_view id) {
  const auto found = take(id, ValueKind::u64, false);
  if (found.value) return found.value->number;
  if (found.arg->default_value) return default_number(*found.arg);
  return std::nullopt;
}

std::optional<std::uint32_t> ArgMatches::take_u32(std::string_view id) {
  const auto found = take(id, ValueKind::u32, false);
  if (found.value) return static_cast<std::uint32_t>(found.value->number);
  if (found.arg->default_value) return static_cast<std::uint32_t>(default_number(*found.arg));
  return std::nullopt;
}

std::optional<std::filesystem::path> ArgMatches::take_path(std::string_view id) {
  const auto found = take(id, ValueKind::path, false);
  if (found.value) return std::filesystem::path(found.value->text);
  if (found.arg->default_value) return std::filesystem::path(*found.arg->default_value);
  return std::nullopt;
}

std::vector<std::string> ArgMatches::take_texts(std::string_view id) {
  const auto first = take(id, ValueKind::text, true);
  std::vector<std::string> texts;
  if (!first.value) return texts;
  const auto& level = owner_->levels_[level_];
  const auto index = first.value->arg;
  std::size_t count = 1;
  for (auto* v = first.value + 1; v != owner_->values_.data() + level.end_value; ++v)
    count += v->arg == index && !v->taken;
  texts.reserve(count);
  texts.emplace_back(first.value->text);
  for (auto* v = first.value + 1; v != owner_->values_.data() + level.end_value; ++v) {
    if (v->arg == index && !v->taken) {
      v->taken = true;
      texts.emplace_back(v->text);
    }
  }
  return texts;
}

}  // namespace cmdline
