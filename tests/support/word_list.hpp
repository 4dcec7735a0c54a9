#pragma once
// A short command line held in place, so that a table of cases built from such lines is
// constant data: no code runs to build it at start-up and none is compiled for it.

#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

/// Up to `capacity` words, views of string literals. A longer list does not compile in a
/// constant table (the copy runs past the array).
class WordList {
 public:
  static constexpr std::size_t capacity = 12;

  constexpr WordList(std::initializer_list<std::string_view> words) : size_(words.size()) {
    std::size_t i = 0;
    for (const std::string_view word : words) words_[i++] = word;
  }

  [[nodiscard]] constexpr const std::string_view* begin() const noexcept { return words_; }
  [[nodiscard]] constexpr const std::string_view* end() const noexcept { return words_ + size_; }
  [[nodiscard]] constexpr std::size_t size() const noexcept { return size_; }
  [[nodiscard]] constexpr std::string_view operator[](std::size_t i) const noexcept { return words_[i]; }

  /// The words as owned strings, as a caller that builds its words at run time holds them.
  [[nodiscard]] std::vector<std::string> strings() const { return {begin(), end()}; }

  /// Shown as `{ "tavrin", "list" }` where a test reports the line.
  friend void PrintTo(const WordList& words, std::ostream* out) {
    *out << '{';
    for (std::size_t i = 0; i < words.size(); ++i) *out << (i == 0 ? " \"" : ", \"") << words[i] << '"';
    *out << (words.size() == 0 ? "}" : " }");
  }

 private:
  std::string_view words_[capacity]{};
  std::size_t size_ = 0;
};

}  // namespace test_support
