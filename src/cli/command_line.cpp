#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "cli/verbs.h"

namespace cli {

namespace {

constexpr int kUsageStatus = 2;

}  // namespace

int Main(int argc, char** argv, const std::function<int()>& window_program) {
  if (argc <= 1) return window_program();

  CLI::App app{
      "Edits the palette files (*.tnp) and the order file of the current directory.\n"
      "Without a verb, opens the palette maker's window there.",
      "palmaker"};
  app.set_version_flag("--version", std::string("palmaker ") + PALMAKER_VERSION);
  app.require_subcommand(1);
  int status = 0;
  AddReportVerb(app, status);
  AddExportVerb(app, status);
  AddImportVerb(app, status);
  AddRenderVerb(app, status);
  AddPresetVerb(app, status);
  AddTuneVerb(app, status);
  AddCheckVerb(app, status);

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
    std::fprintf(stderr, "palmaker: %s\nRun 'palmaker --help' for the verbs and options.\n",
                 error.what());
    return kUsageStatus;
  }
  return status;
}

}  // namespace cli
