// Writes the shell completions, the manual page, the Markdown command reference and the tool
// definitions of `tavrin` from its command tree and its example table, so that they describe
// exactly what the parser accepts. Run at build time:
//
//   tavrin_gen_documents OUTPUT_DIR [DATE]
//
// writes OUTPUT_DIR/tavrin.bash, OUTPUT_DIR/_tavrin (zsh), OUTPUT_DIR/tavrin.fish,
// OUTPUT_DIR/tavrin.nu (nushell), OUTPUT_DIR/tavrin.1, OUTPUT_DIR/commands.md (checked in as
// docs/commands.md) and OUTPUT_DIR/tools.json (checked in as docs/tools.json). DATE, the release's date
// ("December 16, 2026"), dates the manual page; the build passes it, so that the page is the same on every
// build of a release.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.hpp"
#include "cli/record_view.hpp"
#include "cmdline/generate/completion.hpp"
#include "cmdline/generate/manpage.hpp"
#include "cmdline/generate/markdown.hpp"
#include "examples/examples.hpp"
#include "tool_definitions/tool_definitions.hpp"

namespace {

bool write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) {
    std::fprintf(stderr, "tavrin_gen_documents: cannot write %s\n", path.string().c_str());
    return false;
  }
  return true;
}

// The example table as the document writers take it: each line's words.
std::vector<cmdline::generate::Example> example_words() {
  std::vector<cmdline::generate::Example> words;
  for (const tavrin::RecordExample& example : tavrin::examples()) words.emplace_back(example.words);
  return words;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: tavrin_gen_documents OUTPUT_DIR [DATE]\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "tavrin_gen_documents: cannot create %s: %s\n", dir.string().c_str(),
                 error.message().c_str());
    return 1;
  }
  // Each example is parsed once: its record feeds the tool definitions, and a line that does not
  // parse stops the build before any document shows it.
  const auto records = tavrin::records_of(tavrin::examples());
  if (!records) {
    std::fprintf(stderr, "tavrin_gen_documents: an example does not parse: %s\n", records.error().c_str());
    return 1;
  }
  const std::vector<cmdline::generate::Example> shown = example_words();
  const cmdline::Command root = tavrin::Cli::build_command();
  const std::string name(root.name);
  const cmdline::generate::ManPageOptions page{.date = argc == 3 ? argv[2] : "", .examples = shown};
  const bool ok = write_file(dir / (name + ".bash"), cmdline::generate::bash_completion(root)) &&
                  write_file(dir / ("_" + name), cmdline::generate::zsh_completion(root)) &&
                  write_file(dir / (name + ".fish"), cmdline::generate::fish_completion(root)) &&
                  write_file(dir / (name + ".nu"), cmdline::generate::nushell_completion(root)) &&
                  write_file(dir / (name + ".1"), cmdline::generate::man_page(root, page)) &&
                  write_file(dir / "commands.md", cmdline::generate::markdown_reference(root, shown)) &&
                  write_file(dir / "tools.json", tavrin::tool_definitions(*records));
  return ok ? 0 : 1;
}
