// A long, seeded, random run of the whole program, headless. The script is
// made as the program goes: before each action, a look at the screen the
// program is on picks an action that fits it (mostly clicks on the real
// buttons and list rows of the form taking input, or on the editor's and the
// viewer's own areas; some keys, typing, drags and waits). After the last
// action the window is closed; when Exit ends the program before, it is
// started again on the files it left. The same seed gives the same run.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/machine.h"

namespace reliability {

enum class Screen {
  kNone,  // nothing takes input (the program is between screens)
  kWelcome,
  kMessageBox,
  kListForm,
  kDialog,  // the new-palette or the description form
  kEditor,
  kInterpolatePanel,  // the editor with a procedure's panel open
  kGammaPanel,
  kViewer,
};
const char* ScreenName(Screen screen);
Screen CurrentScreen(const plat::Machine& m);

struct RandomRunOptions {
  std::uint32_t seed = 1;
  int actions = 1000;     // random actions before the window closes
  int check_every = 200;  // actions between two calls of the check
};

struct RandomRunResult {
  int status = -1;
  bool exhausted = false;
  bool finished = false;             // the step after the last action ran
  int sessions = 0;                  // starts of the program (Exit ends one early)
  std::uint64_t events = 0;          // input events made (keys, moves, buttons, waits)
  std::map<Screen, int> actions_on;  // actions taken on each screen
  std::map<Screen, int> visits;      // arrivals on each screen
};

// Runs the program in `directory`; `check` runs inside the program every
// check_every actions and once more after the last one. A program that
// takes no step for a minute (stuck without polling) ends the process with
// a message naming the seed.
RandomRunResult RunRandomInput(const std::string& directory, const RandomRunOptions& options,
                               const std::function<void()>& check);

}  // namespace reliability
