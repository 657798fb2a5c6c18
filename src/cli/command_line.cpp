#include "cli/command_line.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "cli/help_format.h"
#include "cli/unknown_words.h"
#include "cli/verbs.h"

namespace cli {

namespace {

constexpr int kFailedStatus = 1;
constexpr int kUsageStatus = 2;

// As GNU programs print it: the version, the copyright and the licence.
constexpr const char* kVersionText =
    "palmaker " PALMAKER_VERSION
    "\n"
    "Copyright (C) 2026 the Palette Maker developers\n"
    "License MIT: <https://opensource.org/license/mit>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.";

int UsageError(const std::string& reason) {
  std::fprintf(stderr, "palmaker: %s\nRun 'palmaker --help' for the verbs and options.\n",
               reason.c_str());
  return kUsageStatus;
}

int ParseAndRun(int argc, char** argv) {
  CLI::App app{
      "Edits the palette files (*.tnp) and the order file of the current directory.\n"
      "Without a verb, opens the palette maker's window there.",
      "palmaker"};
  app.formatter(std::make_shared<WrappingFormatter>());  // before the verbs, which copy it
  app.set_version_flag("--version", kVersionText);
  app.require_subcommand(1);
  int status = 0;
  AddReportVerb(app, status);
  AddExportVerb(app, status);
  AddImportVerb(app, status);
  AddRenderVerb(app, status);
  AddPresetVerb(app, status);
  AddTuneVerb(app, status);
  AddCheckVerb(app, status);
  AddPlotVerb(app, status);
  if (const std::optional<std::string> unknown = UnknownFirstWord(app, argv[1])) {
    return UsageError(*unknown);
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    std::fputs(app.help("", CLI::AppFormatMode::All).c_str(), stdout);
    return 0;
  } catch (const CLI::CallForVersion& version) {
    std::printf("%s\n", version.what());
    return 0;
  } catch (const CLI::ParseError& error) {
    const std::optional<std::string> unexpected = UnexpectedWord(app);
    return UsageError(unexpected ? *unexpected : error.what());
  }
  return status;
}

// The close-stdout rule: output that did not reach standard output (a full
// disk, a closed pipe, a failed close on a network file system) fails the
// run, with one line that says so.
int CloseStandardOutput(int status) {
  const bool flushed = std::fflush(stdout) == 0;
  const int flush_error = errno;
  bool failed = !flushed || std::ferror(stdout) != 0;
  int close_error = 0;
  // Closing a copy reports what closing the descriptor would, and leaves
  // standard output open for whoever called Main (the tests do).
  if (const int copy = dup(STDOUT_FILENO); copy >= 0 && close(copy) != 0) {
    close_error = errno;
    failed = true;
  }
  if (!failed) return status;
  const int error = !flushed ? flush_error : close_error;
  std::fprintf(stderr, "palmaker: standard output: cannot write%s%s\n", error ? ": " : "",
               error ? std::strerror(error) : "");
  return status != 0 ? status : kFailedStatus;
}

}  // namespace

int Main(int argc, char** argv, const std::function<int()>& window_program) {
  if (argc <= 1) return window_program();
  int status = kFailedStatus;
  try {
    status = ParseAndRun(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("palmaker: out of memory\n", stderr);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "palmaker: %s\n", error.what());
  } catch (...) {
    std::fputs("palmaker: stopped by an unexpected failure\n", stderr);
  }
  return CloseStandardOutput(status);
}

}  // namespace cli
