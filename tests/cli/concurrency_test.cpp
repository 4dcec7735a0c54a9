// Parses on many threads at once: the grammar is shared constant data and every parse builds
// its own match result, so each thread must get exactly what a lone parse of its vector gets.
// Run under ThreadSanitizer by scripts/sanitize.sh.

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <expected>
#include <iterator>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "cli/cli.hpp"
#include "word_list.hpp"

namespace tavrin {
namespace {

using test_support::WordList;

// Records of both levels, every refusal kind and the display kinds, so that the threads walk
// every path of the engine (matching, extraction, help, suggestions, error framing) together.
constexpr WordList vectors[] = {
    {"tavrin", "send", "target", "--reply-to", "me", "--deferred"},
    {"tavrin", "deliver", "target", "from"},
    {"tavrin", "poll", "me", "wait", "--timeout=18446744073709551615", "--session-id", "uuid"},
    {"tavrin", "live", "start", "ferrox", "--period", "60", "--pulse-psyche"},
    {"tavrin", "live", "amend-signoff", "me", "notes", "--with", "-dashes"},
    {"tavrin", "new-alarm", "me", "5m", "--message-file", "/tmp/\xFF", "wake", "up"},
    {"tavrin", "_psyche-wrapper", "me", "480", "4294967295", "main", "1"},
    {"tavrin", "list", "--all", "--here", "--verbose"},
    {"tavrin", "live", "signoff", "me", "-m", "bye"},
    {"tavrin", "send"},
    {"tavrin", "live", "--"},
    {"tavrin", "sned", "target"},
    {"tavrin", "poll", "me", "--timout", "1"},
    {"tavrin", "live", "pulse-wait", "18446744073709551616"},
    {"tavrin", "poll", "me", "--parent"},
    {"tavrin", "list", "--all=yes"},
    {"tavrin", "list", "--offline", "--all"},
    {"tavrin", "send", "caf\xC3\xA9\xFF"},
    {"tavrin", "help", "live", "start"},
    {"tavrin", "live"},
    {"tavrin", "--version"},
};

TEST(Concurrency, ThreadsParsingAtOnceGetTheSingleThreadResults) {
  std::vector<std::expected<Cli, ParseError>> alone;
  for (const WordList& words : vectors) alone.push_back(Cli::parse_argv(words));

  constexpr std::size_t threads = 6;
  constexpr std::size_t rounds = 3000;  // parses per thread
  std::latch start(threads);
  std::atomic<std::size_t> mismatches{0};
  // std::thread joined by hand: libc++ 16 offers std::jthread only as an experimental library.
  std::vector<std::thread> workers;
  for (std::size_t t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      start.arrive_and_wait();
      // Each thread walks the vectors from its own offset and stride, so different threads
      // parse different vectors at the same moment.
      for (std::size_t i = 0; i < rounds; ++i) {
        const std::size_t k = (t * 7 + i * (t + 1)) % std::size(vectors);
        if (Cli::parse_argv(vectors[k]) != alone[k]) mismatches.fetch_add(1, std::memory_order_relaxed);
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(mismatches.load(), 0u);
}

}  // namespace
}  // namespace tavrin
