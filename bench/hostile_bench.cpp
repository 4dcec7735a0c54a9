// Cost that grows with hostile input must grow linearly. Each family parses vectors of 10,
// 1,000 and 100,000 words (or one word of that many bytes) through the argc/argv entry the
// front end uses; "per_word" (or "per_byte") is the time per unit of input and should stay flat
// across the three sizes, and the fitted complexity should read O(N) with a small RMS.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/cli.hpp"

namespace {

using Words = std::vector<std::string>;

// Parses `words` through parse_argv(argc, argv) once per iteration and reports the cost per
// unit of `units` (words or bytes).
void run(benchmark::State& state, const Words& words, std::size_t units, const char* unit_name) {
  std::vector<const char*> argv;
  for (const auto& word : words) argv.push_back(word.c_str());
  for (auto _ : state) {
    auto parsed = tavrin::Cli::parse_argv(static_cast<int>(argv.size()), argv.data());
    benchmark::DoNotOptimize(parsed);
  }
  state.SetComplexityN(static_cast<std::int64_t>(units));
  state.counters[unit_name] = benchmark::Counter(static_cast<double>(units),
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

Words padded(Words head, std::size_t total, const std::string& filler) {
  head.resize(std::max(total, head.size()), filler);
  return head;
}

// A trailing list of distinct words: every word is matched, checked and copied into the record.
void BM_hostile_list(benchmark::State& state) {
  const auto total = static_cast<std::size_t>(state.range(0));
  Words words{"tavrin", "live", "amend-signoff", "me"};
  for (std::size_t i = words.size(); i < total; ++i) words.push_back("word" + std::to_string(i));
  run(state, words, total, "per_word");
}

// The same list refused by its last word (not UTF-8): all the matching, then the error.
void BM_hostile_refused_at_the_end(benchmark::State& state) {
  const auto total = static_cast<std::size_t>(state.range(0));
  Words words = padded({"tavrin", "new-alarm", "me", "5m"}, total - 1, "w");
  words.push_back("\xFF");
  run(state, words, total, "per_word");
}

// Empty words and dash forms that a list must take as values after "--".
void BM_hostile_dash_and_empty_words(benchmark::State& state) {
  const auto total = static_cast<std::size_t>(state.range(0));
  Words words{"tavrin", "live", "amend-signoff", "me", "--"};
  for (std::size_t i = words.size(); i < total; ++i)
    words.push_back(i % 3 == 0 ? "" : i % 3 == 1 ? "--" : "-x");
  run(state, words, total, "per_word");
}

// One long word as an unknown flag: the refusal quotes and escapes it in full.
void BM_hostile_long_unknown_flag(benchmark::State& state) {
  const auto bytes = static_cast<std::size_t>(state.range(0));
  run(state, {"tavrin", "send", "t", "--" + std::string(bytes, 'x')}, bytes, "per_byte");
}

// One long value that is checked as UTF-8 and copied into the record.
void BM_hostile_long_value(benchmark::State& state) {
  const auto bytes = static_cast<std::size_t>(state.range(0));
  std::string value;
  while (value.size() < bytes) value += "caf\xC3\xA9 ";
  value.resize(bytes);
  run(state, {"tavrin", "send", "t", "--reply-to", value}, bytes, "per_byte");
}

}  // namespace

BENCHMARK(BM_hostile_list)->Arg(10)->Arg(1'000)->Arg(100'000)->Complexity(benchmark::oN);
BENCHMARK(BM_hostile_refused_at_the_end)->Arg(10)->Arg(1'000)->Arg(100'000)->Complexity(benchmark::oN);
BENCHMARK(BM_hostile_dash_and_empty_words)->Arg(10)->Arg(1'000)->Arg(100'000)->Complexity(benchmark::oN);
BENCHMARK(BM_hostile_long_unknown_flag)->Arg(10)->Arg(1'000)->Arg(100'000)->Complexity(benchmark::oN);
BENCHMARK(BM_hostile_long_value)->Arg(10)->Arg(1'000)->Arg(100'000)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
