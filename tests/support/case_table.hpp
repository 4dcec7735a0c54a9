#pragma once
// A table of cases registered as tests, one test a case, named and listed as GoogleTest names
// and lists the cases of a parameterised suite ("Prefix/Suite.Test/name", the case printed as
// its parameter). A loop over the table registers them: a parameterised suite instead
// instantiates GoogleTest's registry, generators and factories once for every suite, which
// costs a unit of tests more of its compiling than the tests themselves.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <source_location>
#include <string>
#include <type_traits>
#include <utility>

namespace test_support {

/// A case of a table with the body that tests it, kept until the program ends.
class HeldCase {
 public:
  virtual ~HeldCase() = default;
  virtual void run() const = 0;
};

/// Registers the test `suite`.`test` that runs `held`, listed with `parameter` as its
/// parameter. Stops the program before any test runs, as GoogleTest does for a parameterised
/// suite, when the name is not made of letters, digits and '_' or is already taken in its suite.
void register_case(const std::string& suite, const std::string& test, const std::string& parameter,
                   const std::source_location& where, std::unique_ptr<const HeldCase> held);

namespace detail {

// One virtual function per table rather than a std::function per table, whose type erasure
// (a manager, a clone, an invoker for each body) costs more to compile than the tests it runs.
template <class Case, class Body>
class Held final : public HeldCase {
 public:
  Held(const Case& each, const Body& body) : each_(each), body_(body) {}
  void run() const override { body_(each_); }

 private:
  Case each_;
  Body body_;
};

}  // namespace detail

/// Registers one test for each case of `cases`, named `suite`.`test`/name(info), info being the
/// case and its index as a testing::TestParamInfo; the test runs body(case) on a copy of the case.
/// Returns true, to initialise a constant at namespace scope: the tests are registered before
/// main, as TEST_P's are.
template <class Cases, class Name, class Body>
bool register_cases(const char* suite, const char* test, const Cases& cases, Name name, Body body,
                    const std::source_location where = std::source_location::current()) {
  std::size_t index = 0;
  for (const auto& each : cases) {
    using Case = std::remove_cvref_t<decltype(each)>;
    const testing::TestParamInfo<Case> info(each, index++);
    register_case(suite, std::string(test) + '/' + name(info), testing::PrintToString(each), where,
                  std::make_unique<const detail::Held<Case, Body>>(each, body));
  }
  return true;
}

}  // namespace test_support
