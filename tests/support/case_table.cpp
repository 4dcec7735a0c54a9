/*
 * Turns each held case into a GoogleTest test. The name is checked first, then the case is stored,
 * then a factory is registered that builds a fixture referring to the stored case. A malformed or
 * repeated name aborts the process before its case is stored.
 */
#include "case_table.hpp"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace test_support {

namespace {

// Every registered case runs the body it was registered with, on its case.
class TableCase : public testing::Test {
 public:
  explicit TableCase(const HeldCase& held) : held_(held) {}
  void TestBody() override { held_.run(); }

 private:
  const HeldCase& held_;
};

bool valid_name(const std::string& name) {
  if (name.empty()) return false;
  for (const char c : name) {
    const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alphanumeric && c != '_') return false;
  }
  return true;
}

[[noreturn]] void refuse(const std::source_location& where, const char* what, const std::string& suite,
                         const std::string& test) {
  std::fprintf(stderr, "%s:%u: %s: %s.%s\n", where.file_name(), static_cast<unsigned>(where.line()), what,
               suite.c_str(), test.c_str());
  std::abort();
}

}  // namespace

void register_case(const std::string& suite, const std::string& test, const std::string& parameter,
                   const std::source_location& where, std::unique_ptr<const HeldCase> held) {
  // Local statics are built on the first call, so registration works from another file's
  // initialisers before main.
  static std::set<std::pair<std::string, std::string>> taken;
  static std::vector<std::unique_ptr<const HeldCase>> kept;
  // Only what follows the first slash is checked: "Copy/a_b" passes on "a_b", "Copy/a/b" is
  // refused for its second slash.
  const std::size_t slash = test.find('/');
  if (slash == std::string::npos || !valid_name(test.substr(slash + 1)))
    refuse(where, "a case's name is made of letters, digits and '_'", suite, test);
  if (!taken.emplace(suite, test).second) refuse(where, "two cases have one name", suite, test);
  // This refers to the case on the heap, which stays put when the vector grows and moves its
  // pointers.
  const HeldCase& registered = *kept.emplace_back(std::move(held));
  testing::RegisterTest(suite.c_str(), test.c_str(), nullptr, parameter.c_str(), where.file_name(),
                        static_cast<int>(where.line()),
                        [&registered]() -> testing::Test* { return new TableCase(registered); });
}

}  // namespace test_support
