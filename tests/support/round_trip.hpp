#pragma once
// The round trip of a record through its canonical words, shared by every test that holds
// parsed records: the words parse back to the same record, and that record's canonical words
// are the same words.

#include <string>
#include <vector>

#include "cli/canonical_words.hpp"
#include "cli/cli.hpp"
#include "parse_line.hpp"

namespace test_support {

/// Empty when `record` survives the round trip; otherwise what went wrong.
inline std::string round_trip_fault(const tavrin::Commands& record) {
  using namespace tavrin;
  const std::vector<std::string> words = canonical_words(record);
  std::vector<std::string> argv{"tavrin"};
  argv.insert(argv.end(), words.begin(), words.end());
  std::string shown;
  for (const std::string& word : words) shown += " [" + word + "]";
  const auto parsed = test_support::parse_line(argv);
  if (!parsed) return "canonical words" + shown + " refused: " + parsed.error().message;
  if (!parsed->command || *parsed->command != record)
    return "canonical words" + shown + " parse to " +
           (parsed->command ? to_string(*parsed->command) : std::string("nothing")) + ", not " +
           to_string(record);
  if (canonical_words(*parsed->command) != words) return "canonical words" + shown + " are no fixed point";
  return {};
}

}  // namespace test_support
