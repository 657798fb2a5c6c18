// check [DIR]: the start-up check of a directory, read only. Each message
// box the start-up would show is one line, "FILE: text" with the box's lines
// joined by a space; each file it would write is a line "FILE: would be
// created" or "FILE: would be rewritten", and a write it would have refused
// (a read-only directory, say) gives the box that reports it instead.
// Nothing is written and no window opens.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "cli/verbs.h"
#include "core/check_sink.h"
#include "core/config_check.h"
#include "interchange/shown_text.h"
#include "platform/dos_files.h"
#include "platform/working_dir.h"

namespace cli {
namespace {

constexpr int kNothingToChange = 0;
constexpr int kWouldChange = 1;

// The box's lines, each without its padding, joined by a space.
std::string OneLine(const std::string& text) {
  std::string line;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find("\r\n", start);
    const std::string part = text.substr(start, end == std::string::npos ? end : end - start);
    const std::size_t first = part.find_first_not_of(' ');
    if (first != std::string::npos) {
      if (!line.empty()) line += ' ';
      line += part.substr(first, part.find_last_not_of(' ') - first + 1);
    }
    if (end == std::string::npos) return line;
    start = end + 2;
  }
}

// Prints what the start-up would show and write, as it happens.
class PrintingSink : public CheckSink {
 public:
  void ShowMessage(std::string_view) override {}
  void ShowCount(int) override {}
  void ShowBar(int) override {}
  void Report(std::string_view file, const BoxText& box) override {
    Print(file, OneLine(box.text));
  }
  // A write the start-up would have refused fails here too, so its box
  // is a line like any other.
  plat::WriteResult Write(std::string_view file, std::string_view) override {
    const plat::WriteResult refusal = plat::ProbeReplaceFile(file);
    if (!refusal.ok) return refusal;
    Print(file, plat::FileExists(file) ? "would be rewritten" : "would be created");
    return {true, ""};
  }
  bool changed() const { return changed_; }

 private:
  // Names read from an order file are code page 437, shown as the window
  // shows them.
  void Print(std::string_view file, const std::string& text) {
    std::printf("%.*s: %s\n", static_cast<int>(file.size()), file.data(),
                interchange::ShownCp437(text).c_str());
    changed_ = true;
  }
  bool changed_ = false;
};

int RunCheck(const std::string& directory) {
  plat::WorkingDirectoryScope scope(directory);
  if (const std::optional<std::string> reason = plat::DirectoryUnreadable()) {
    std::fprintf(stderr, "palmaker: %s: cannot read the directory: %s\n", directory.c_str(),
                 reason->c_str());
    return kWouldChange;
  }
  PrintingSink sink;
  if (const std::optional<FileProblem> failed = CheckConfigFiles(sink)) {
    // The built-ins could not be written: the start-up would end here.
    std::fflush(stdout);
    std::fprintf(stderr, "palmaker: cannot write %s: %s\n", failed->file.c_str(),
                 failed->detail.c_str());
    return kWouldChange;
  }
  std::fflush(stdout);
  return sink.changed() ? kWouldChange : kNothingToChange;
}

}  // namespace

void AddCheckVerb(CLI::App& app, int& status) {
  auto directory = std::make_shared<std::string>(".");
  CLI::App* verb = app.add_subcommand(
      "check",
      "The start-up check of a directory, read only: every message the start-up would show, "
      "one line each (FILE: text), and every file it would write. Exit status 0 when the "
      "start-up would change nothing, 1 when it would show a message or write a file.");
  verb->add_option("DIR", *directory, "the directory to check (default: the current one)")
      ->check(CLI::ExistingDirectory);
  verb->callback([directory, &status] { status = RunCheck(*directory); });
}

}  // namespace cli
