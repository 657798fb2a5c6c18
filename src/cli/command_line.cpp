#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "cli/help_format.h"
#include "cli/unknown_words.h"
#include "cli/verbs.h"

namespace cli {

namespace {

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

}  // namespace

int Main(int argc, char** argv, const std::function<int()>& window_program) {
  if (argc <= 1) return window_program();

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
  AddCheckVerb(app, status);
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

}  // namespace cli
