// The tavrin front end: shows what a command line means. Running the commands is another
// program's job; this one prints the parsed record, or the help, version or error text.

#include <cstdio>
#include <string>

#include "cli/cli.hpp"

namespace {

void write(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  if (text.empty() || text.back() != '\n') std::fputc('\n', stream);
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = tavrin::Cli::parse_argv(argc, argv);
  if (parsed) {
    write(stdout, parsed->command ? tavrin::to_string(*parsed->command) : std::string("(no command)"));
    return 0;
  }
  const auto& error = parsed.error();
  switch (error.kind) {
    case tavrin::ErrorKind::DisplayHelp:
    case tavrin::ErrorKind::DisplayVersion:
      write(stdout, error.message);
      return 0;
    default:
      write(stderr, error.message);
      return 2;
  }
}
