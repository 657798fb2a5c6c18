#include "app/program.h"

#include <cstdio>

#include "app/program_reset.h"
#include "core/globals.h"
#include "core/pal_lists.h"
#include "editor/editor.h"
#include "forms/backdrop.h"
#include "forms/main_pal.h"
#include "forms/pal_intro.h"
#include "forms/startup_check.h"
#include "mouse/mouse.h"
#include "platform/dos_files.h"
#include "platform/machine.h"
#include "platform/stale_temporaries.h"
#include "toolkit/toolkit.h"
#include "viewer/viewer.h"

namespace {

constexpr int kLightGrey = 7;

void ShowWelcome() {
  tk::Form& intro = tk::Load(CreatePalIntro());
  intro.ShowModal();
  tk::Unload(intro);
}

// Shows MainPal until a command chooses Exit, running the tool each other
// command hands over to.
void ModeLoop(tk::Form& main_pal) {
  PalMode = PalModeExit;
  main_pal.ShowModal();
  for (;;) {
    if (PalMode == PalModeEdit || PalMode == PalModeNew) {
      EditPalette();
      main_pal.ShowModal();
    } else if (PalMode == PalModeView) {
      ViewPalettes();
      main_pal.ShowModal();
    }
    if (PalMode == PalModeExit) break;
  }
}

void Shutdown(tk::Form& main_pal) {
  tk::Unload(main_pal);
  plat::TextScreen& screen = plat::M().text;
  screen.SetForeground(kLightGrey);
  screen.Clear();
}

}  // namespace

int RunProgram() {
  ProgramReset reset;
  // Writes that were killed before their rename leave their temporary file.
  plat::RemoveStaleTemporaries("palmaker");
  try {
    InterpolateSlider = 1.0f;
    GammaSlider = 1.0f;
    MouseInit();
    plat::M().SetTextMode();
    DrawBackdrop();
    ShowWelcome();
    tk::Form* loaded = nullptr;
    {
      // One reading of the directory for the check and the lists after it.
      plat::DirectoryCache cache;
      if (const std::optional<FileProblem> failed = RunStartupCheck()) {
        std::fprintf(stderr, "palmaker: cannot write %s: %s\n", failed->file.c_str(),
                     failed->detail.c_str());
        return 1;
      }
      loaded = &tk::Load(CreateMainPal());
    }
    tk::Form& main_pal = *loaded;
    ModeLoop(main_pal);
    Shutdown(main_pal);
    return 0;
  } catch (const plat::QuitRequest&) {
    return 0;
  } catch (const plat::ProgramExit& exit) {
    return exit.status;
  }
}

int CheckWorkingDirectory() {
  if (const std::optional<std::string> reason = plat::DirectoryUnreadable()) {
    std::fprintf(stderr, "palmaker: cannot read the directory: %s\n", reason->c_str());
    return 1;
  }
  return 0;
}
