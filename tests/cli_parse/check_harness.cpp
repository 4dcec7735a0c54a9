#include "check_harness.hpp"

#include <gtest/gtest.h>

namespace tavrin::checks {

namespace {

// Thrown after a failure is recorded; caught where the check was entered.
struct CheckAbort {};

class CheckTest : public testing::Test {
 public:
  explicit CheckTest(void (*body)()) : body_(body) {}
  void TestBody() override { run_check(body_); }

 private:
  void (*body_)();
};

}  // namespace

void run_check(void (*body)()) {
  try {
    body();
  } catch (const CheckAbort&) {
    // The failure is already recorded with its message.
  }
}

void fail_check(const std::string& message, std::source_location where) {
  GTEST_MESSAGE_AT_(where.file_name(), static_cast<int>(where.line()), message.c_str(),
                    testing::TestPartResult::kFatalFailure);
  throw CheckAbort{};
}

int run_checks(std::span<const CheckEntry> table, int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  for (const CheckEntry& entry : table) {
    const std::string name(entry.name);
    const std::string file(entry.file);
    testing::RegisterTest("cli_parse", name.c_str(), nullptr, nullptr, file.c_str(), entry.line,
                          [body = entry.body]() -> testing::Test* { return new CheckTest(body); });
  }
  return RUN_ALL_TESTS();
}

}  // namespace tavrin::checks
