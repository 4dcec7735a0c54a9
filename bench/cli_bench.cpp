// Benchmarks of the tavrin command line: a parse of every check vector against the floor any
// parser pays for it (copying the words into strings and building the record by hand), the
// refusal, the root help, getting the grammar description, and long trailing lists; in
// instructions also each check vector held as owned strings, as callers most often hold words.
//
// Run with --instructions under `valgrind --tool=callgrind --collect-atstart=no`, the binary
// instead runs each body a fixed number of times between callgrind client requests and dumps
// one profile per body, named "<body> <runs>", so that instructions per run can be read off.

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "allocation_counter.hpp"
#include "check_vectors.hpp"
#include "cli/cli.hpp"

namespace tavrin::bench {

namespace {

using Words = std::span<const std::string_view>;

void parse_once(Words words) {
  auto parsed = Cli::parse_argv(words);
  benchmark::DoNotOptimize(parsed);
}

// The same words held as a caller most often holds them, in owned strings.
void owned_once(const std::vector<std::string>& words) {
  auto parsed = Cli::parse_argv(words);
  benchmark::DoNotOptimize(parsed);
}

void floor_once(const CheckVector& vector) {
  std::vector<std::string> copied(vector.words.begin(), vector.words.end());
  auto record = vector.expected();
  benchmark::DoNotOptimize(copied);
  benchmark::DoNotOptimize(record);
}

void build_command_once() {
  auto command = Cli::build_command();
  benchmark::DoNotOptimize(command);
}

std::uint64_t allocations_of(const std::function<void()>& body) {
  const auto before = allocations();
  body();
  return allocations() - before;
}

// Runs `body` once per iteration and reports the allocations each iteration made.
template <class Body>
void measure(benchmark::State& state, Body body) {
  const auto before = allocations();
  for (auto _ : state) body();
  const auto made = allocations() - before;
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(made),
                                                benchmark::Counter::kAvgIterations);
}

void register_benchmarks() {
  for (const CheckVector& vector : check_vectors()) {
    const auto record_allocs = allocations_of([&] { benchmark::DoNotOptimize(vector.expected()); });
    benchmark::RegisterBenchmark(("BM_parse_argv/" + std::string(vector.name)).c_str(),
                                 [&vector, record_allocs](benchmark::State& state) {
                                   measure(state, [&] { parse_once(vector.words); });
                                   state.counters["record_allocs"] = static_cast<double>(record_allocs);
                                 });
    benchmark::RegisterBenchmark(
        ("BM_floor/" + std::string(vector.name)).c_str(),
        [&vector](benchmark::State& state) { measure(state, [&] { floor_once(vector); }); });
  }
  benchmark::RegisterBenchmark("BM_refusal/foobar", [](benchmark::State& state) {
    measure(state, [] { parse_once(refusal_words); });
  });
  benchmark::RegisterBenchmark(
      "BM_root_help", [](benchmark::State& state) { measure(state, [] { parse_once(root_help_words); }); });
  benchmark::RegisterBenchmark("BM_build_command",
                               [](benchmark::State& state) { measure(state, build_command_once); });
  for (const LongVector& vector : long_vectors()) {
    for (const std::size_t length : long_lengths) {
      benchmark::RegisterBenchmark(
          ("BM_parse_argv_long/" + std::string(vector.name) + "/" + std::to_string(length)).c_str(),
          [&vector, length](benchmark::State& state) {
            const auto words = lengthen(vector, length);
            measure(state, [&] { parse_once(words); });
            state.counters["words"] = static_cast<double>(words.size());
          });
    }
  }
}

// One callgrind profile per body: a warm-up outside collection, then `runs` collected runs.
void count(const std::string& name, int runs, const std::function<void()>& body) {
  body();
  body();
  CALLGRIND_ZERO_STATS;
  CALLGRIND_TOGGLE_COLLECT;
  for (int i = 0; i < runs; ++i) body();
  CALLGRIND_TOGGLE_COLLECT;
  const std::string label = name + " " + std::to_string(runs);
  CALLGRIND_DUMP_STATS_AT(label.c_str());
}

void count_instructions() {
  constexpr int runs = 20;
  for (const CheckVector& vector : check_vectors()) {
    count("parse_argv/" + std::string(vector.name), runs, [&] { parse_once(vector.words); });
    const std::vector<std::string> owned(vector.words.begin(), vector.words.end());
    count("parse_argv_owned/" + std::string(vector.name), runs, [&] { owned_once(owned); });
    count("floor/" + std::string(vector.name), runs, [&] { floor_once(vector); });
  }
  count("refusal/foobar", runs, [] { parse_once(refusal_words); });
  count("root_help", runs, [] { parse_once(root_help_words); });
  count("build_command", runs, build_command_once);
  for (const LongVector& vector : long_vectors()) {
    for (const std::size_t length : long_lengths) {
      const auto words = lengthen(vector, length);
      count("parse_argv_long/" + std::string(vector.name) + "/" + std::to_string(length),
            length > 1000 ? 1 : runs, [&] { parse_once(words); });
    }
  }
}

// The benchmarks mean nothing if the vectors do not parse as the checks expect.
bool vectors_parse_as_expected() {
  bool ok = true;
  const auto complain = [&](std::string_view name, std::string_view what) {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(what.size()), what.data());
    ok = false;
  };
  for (const CheckVector& vector : check_vectors()) {
    const auto parsed = Cli::parse_argv(std::span(vector.words));
    if (!parsed) complain(vector.name, parsed.error().message);
    else if (!parsed->command || *parsed->command != vector.expected())
      complain(vector.name, "another record");
  }
  const auto refused = Cli::parse_argv(refusal_words);
  if (refused || refused.error().kind != ErrorKind::InvalidSubcommand) complain("foobar", "not refused");
  const auto help = Cli::parse_argv(root_help_words);
  if (help || help.error().kind != ErrorKind::DisplayHelp) complain("--help", "no help");
  for (const LongVector& vector : long_vectors()) {
    const auto words = lengthen(vector, 1'000);
    const auto parsed = Cli::parse_argv(std::span(words));
    if (!parsed || !parsed->command) complain(vector.name, "long vector not parsed");
  }
  return ok;
}

}  // namespace

}  // namespace tavrin::bench

int main(int argc, char** argv) {
  using namespace tavrin::bench;
  if (!vectors_parse_as_expected()) return 1;
  if (argc > 1 && std::string_view(argv[1]) == "--instructions") {
    count_instructions();
    return 0;
  }
  register_benchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
