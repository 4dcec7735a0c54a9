#include "cmdline/suggest.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace cmdline::detail {

namespace {

// The optimal-string-alignment distance, or any value above `limit` as soon as the distance is
// known to exceed it: a row is never below the smaller of the row before it and the row two
// before it plus one, so once two rows in a row lie wholly above the limit every later one does.
// `rows` holds three rolling rows of the table, each b.size() + 1 long.
std::size_t bounded_distance(std::string_view a, std::string_view b, std::size_t limit,
                             std::span<std::size_t> rows) {
  const std::size_t row = b.size() + 1;
  std::span<std::size_t> before = rows.subspan(0, row), previous = rows.subspan(row, row),
                         current = rows.subspan(2 * row, row);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  std::size_t previous_low = 0;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    std::size_t low = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        current[j] = std::min(current[j], before[j - 2] + 1);
      low = std::min(low, current[j]);
    }
    if (low > limit && previous_low > limit) return limit + 1;
    previous_low = low;
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[b.size()];
}

// At least half (rounded up) of the letters of the word and the candidate that the other lacks:
// a lower bound of their distance. `word_counts` holds how often each byte occurs in the word.
std::size_t letters_bound(const std::array<std::uint8_t, 256>& word_counts, std::size_t word_size,
                          std::string_view candidate) {
  std::array<std::uint8_t, 256> counts = word_counts;
  std::size_t shared = 0;
  for (const char c : candidate) {
    auto& count = counts[static_cast<unsigned char>(c)];
    if (count > 0) {
      --count;
      ++shared;
    }
  }
  return (word_size + candidate.size() - 2 * shared + 1) / 2;
}

}  // namespace

std::size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> rows(3 * (b.size() + 1));
  return bounded_distance(a, b, static_cast<std::size_t>(-1) - 1, rows);
}

std::optional<std::string_view> nearest(std::string_view word, std::span<const std::string_view> candidates) {
  // Long words are not typos worth a guess, and comparing them would cost for nothing.
  constexpr std::size_t longest_considered = 64;
  if (word.empty() || word.size() > longest_considered) return std::nullopt;
  const std::size_t allowed = std::clamp<std::size_t>(word.size() / 3, 1, 3);
  // How often each byte occurs in the word, for the bound on shared letters below.
  std::array<std::uint8_t, 256> counts{};
  for (const char c : word) ++counts[static_cast<unsigned char>(c)];
  std::optional<std::string_view> best;
  std::size_t best_distance = allowed + 1;
  for (const auto candidate : candidates) {
    // The lengths alone bound the distance from below: skip names that cannot be close enough.
    const auto gap = std::max(word.size(), candidate.size()) - std::min(word.size(), candidate.size());
    if (gap >= best_distance) continue;
    // So do the letters the two share: a substitution changes at most two letter counts, an
    // insertion or deletion one and a transposition none, so the distance is at least half the
    // letters that are not shared.
    if (letters_bound(counts, word.size(), candidate) >= best_distance) continue;
    // Close candidates are no longer than the longest word plus the largest allowed distance,
    // so the rows fit on the stack.
    std::array<std::size_t, 3 * (longest_considered + 4)> rows;
    const auto distance = bounded_distance(word, candidate, best_distance - 1, rows);
    if (distance < best_distance) {
      best = candidate;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace cmdline::detail
