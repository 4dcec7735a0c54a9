// The tavrin front end: shows what a command line means. Running the commands is another
// program's job; this one prints the parsed record, or the help, version or error text.

#include <cstdio>

#include "cli/cli.hpp"
#include "front_end.hpp"

int main(int argc, char** argv) {
  const auto outcome = tavrin::present(tavrin::Cli::parse_argv(argc, argv));
  std::FILE* stream = outcome.stream == tavrin::Outcome::Stream::out ? stdout : stderr;
  std::fwrite(outcome.text.data(), 1, outcome.text.size(), stream);
  return outcome.status;
}
