/*
 * Derives new command lines from a given one, which stays unchanged: words are replaced or
 * occurrences taken out, and argv_of puts the program in front of the result so that it can be
 * parsed. An Occurrence counts words from 1 and a Line from 0, hence each `- 1` in `without`.
 */
#include "cmdline/line_edits.hpp"

#include <algorithm>

#include "cmdline/plain_text.hpp"

namespace cmdline::detail {

std::string normalized(std::string_view word) {
  std::string name(word);
  for (char& c : name) c = c == '_' ? '-' : to_ascii_lower(c);
  return name;
}

Truth truth_of(std::string_view word) {
  const std::string name = normalized(word);
  if (name == "true" || name == "yes") return Truth::yes;
  if (name == "false" || name == "no") return Truth::no;
  return Truth::none;
}

Line spliced(const Line& given, std::size_t at, std::size_t count, const Line& inserted) {
  Line line(given.begin(), given.begin() + static_cast<std::ptrdiff_t>(at));
  line.insert(line.end(), inserted.begin(), inserted.end());
  // Clamped, so a count reaching past the end drops the rest; `at` itself must not exceed the
  // length of the line.
  line.insert(line.end(), given.begin() + static_cast<std::ptrdiff_t>(std::min(at + count, given.size())),
              given.end());
  return line;
}

Line without(const Line& given, std::vector<const Occurrence*> dropped) {
  Line line = given;
  std::vector<bool> gone(line.size(), false);
  // The letters farthest along a word first, so that those before them keep their places.
  std::ranges::sort(dropped, [](const Occurrence* a, const Occurrence* b) {
    // Dropping `a` and `b` from `-abc` erases index 2, then 1, and leaves `-c`. In the other order
    // `b` would have moved to index 1 and `c` would go in its place.
    return a->first_word != b->first_word ? a->first_word > b->first_word : a->letter > b->letter;
  });
  for (const Occurrence* occurrence : dropped) {
    for (std::size_t w = occurrence->first_word + 1; w <= occurrence->last_word; ++w) gone[w - 1] = true;
    std::string& word = line[occurrence->first_word - 1];
    if (occurrence->letter == 0) {
      gone[occurrence->first_word - 1] = true;
      continue;
    }
    // Dropping a value-taking `o` from `-vofile` leaves `-v`, as the rest of the word is its
    // value.
    word.erase(occurrence->letter, occurrence->arg->takes_value() ? std::string::npos : 1);
    // Every letter was dropped, so the bare `-` goes too.
    if (word == "-") gone[occurrence->first_word - 1] = true;
  }
  Line kept;
  for (std::size_t w = 0; w < line.size(); ++w)
    if (!gone[w]) kept.push_back(std::move(line[w]));
  return kept;
}

// The result views `program` and the strings of `line`, so both must outlive it unchanged.
std::vector<std::string_view> argv_of(std::string_view program, const Line& line) {
  std::vector<std::string_view> words;
  words.reserve(line.size() + 1);
  words.push_back(program);
  words.insert(words.end(), line.begin(), line.end());
  return words;
}

}  // namespace cmdline::detail
