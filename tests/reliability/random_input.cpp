/*
 * Plays a seeded random user against the whole headless program and reports what happened.
 * RunRandomInput starts the program with a script holding one call into the Driver. That call
 * looks at the current screen, queues an action that fits it, then queues itself again, so the
 * script grows as the program consumes it. The Driver outlives the program's restarts, so its
 * action count, generator and results run on across them. Meanwhile a Watchdog thread reads the
 * Driver's step counter and ends the process when it stands still.
 */
#include "random_input.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "app/program.h"
#include "core/globals.h"
#include "forms/main_pal.h"
#include "platform/headless.h"
#include "platform/working_dir.h"
#include "support/machine_rig.h"
#include "toolkit/toolkit.h"

namespace reliability {
namespace {

using plat::Script;

// The editor's areas (pixels): menu button centres on its bottom row, the
// colour column, the channel bars and the procedure panels.
constexpr int kMenuY = 468;
constexpr int kMenuButtonsX[] = {176, 236, 296, 356, 444, 528, 596};  // Copy .. Abandon
// Both index kMenuButtonsX: 5 is x 528 and 6 is x 596. ActInEditor draws the other buttons as 0 to
// 4, so a button added to the array shifts these indices and that range.
constexpr int kSaveIndex = 5;
constexpr int kAbandonIndex = 6;
constexpr int kColumnLeft = 12, kColumnRight = 62;
constexpr int kBarLeft = 82, kBarRight = 145;
constexpr int kPanelLeft = 328, kPanelRight = 496, kPanelTop = 336, kPanelBottom = 455;
// CurrentScreen reads the pixels at these points to tell which panel is open, so they must follow
// the panels' drawing, not just lie somewhere inside a Done box.
constexpr int kInterpolateDoneX = 392, kGammaDoneX = 328, kDoneY = 409;

class Driver {
 public:
  // Options and check are copied, so the caller's objects need not outlive the constructor call.
  // What the check captures by reference must still live until the run ends.
  Driver(const RandomRunOptions& options, const std::function<void()>& check)
      : options_(options), check_(check), random_(options.seed) {}

  // The step that picks the next action; it queues the action and itself.
  void Next(plat::Machine& m) {
    ++steps_;
    Script s;
    if (taken_ >= options_.actions) {
      // The last check runs while the program is still open. No further call is queued after the
      // Close, so this is the Driver's final step.
      check_();
      result_.finished = true;
      s.Close();
    } else {
      // Also true before the first action. With 3000 actions and check_every 200 it holds at 0,
      // 200 and so on to 2800, which makes 15 checks, and the closing step adds a 16th.
      // check_every must not be 0, as it is the divisor.
      if (taken_ % options_.check_every == 0) check_();
      const Screen screen = CurrentScreen(m);
      ++result_.actions_on[screen];
      // A visit is a change of screen between two looks, so several actions in a row on the editor
      // count as one. last_ starts as kNone, so beginning there counts no visit.
      if (screen != last_) ++result_.visits[screen];
      last_ = screen;
      ++taken_;
      Act(screen, s);
      // This must come after the action's own events, so that the next look sees the screen they
      // led to. It captures this, so the Driver has to outlive the machine that plays the script.
      s.Call([this](plat::Machine& machine) { Next(machine); });
    }
    for (const auto& event : s.events())
      if (event.kind != Script::Event::Kind::kCall) ++result_.events;
    // The cast is unchecked: the Driver works only on a machine whose backend is the headless one.
    static_cast<plat::HeadlessBackend&>(m.backend()).script().Append(s);
  }

  RandomRunResult& result() { return result_; }
  // Driver steps so far; read by the watchdog's thread.
  const std::atomic<long long>& steps() const { return steps_; }

 private:
  // Needs low <= high. Each draw moves the one shared generator on, so adding, removing or
  // reordering a draw changes the rest of the run for a given seed.
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
  template <class T>
  const T& Pick(const std::vector<T>& items) {
    // items must not be empty, or the range would be 0 to -1. The reference points into items, so
    // for a braced list it is valid only within the calling statement.
    return items[static_cast<std::size_t>(Uniform(0, static_cast<int>(items.size()) - 1))];
  }

  void Act(Screen screen, Script& s) {
    switch (screen) {
      case Screen::kEditor:
      case Screen::kInterpolatePanel:
      case Screen::kGammaPanel:
        return ActInEditor(s);
      case Screen::kViewer:
        return ActInViewer(s);
      case Screen::kNone:
        // With no form to act on, a short wait lets the program move on before the next look.
        s.Wait(Uniform(1, 100));
        return;
      default:
        return ActOnForm(screen, s);
    }
  }

  // ---- text-mode forms ------------------------------------------------------

  // A cell inside the rectangle (0-based screen cells), as 1-based.
  std::pair<int, int> CellIn(const tk::Rect& r) {
    // For row 4 and height 3 this gives rows 5 to 7. The max keeps the range valid for an empty
    // rectangle, which yields its first cell.
    return {r.row + 1 + Uniform(0, std::max(0, r.height - 1)),
            r.col + 1 + Uniform(0, std::max(0, r.width - 1))};
  }

  void ClickCell(Script& s, std::pair<int, int> cell, std::uint8_t button = plat::kButtonLeft) {
    // A pause first, mostly long enough that two clicks make no double click.
    s.Wait(Chance(0.8) ? 600 : Uniform(0, 200)).ClickCell(cell.first, cell.second, button);
  }

  // A row of a list's interior showing an entry (or, now and then, any row).
  std::pair<int, int> ListRow(const tk::ListBox& list) {
    const tk::Rect inside = tk::InteriorRect(list);
    // Counts the entries on view from the top one down: with 10 rows inside, 12 entries and
    // TopIndex 8, shown is 4, and nine times in ten the row is one of those four. The interior
    // itself must have at least one row and column.
    const int shown = std::min(inside.height, list.ListCount() - list.TopIndex());
    const int row =
        shown > 0 && Chance(0.9) ? Uniform(0, shown - 1) : Uniform(0, inside.height - 1);
    return {inside.row + 1 + row, inside.col + 1 + Uniform(0, inside.width - 1)};
  }

  void Type(Script& s) {
    // Keep a NUL out of this literal, as the string would end there. A hex escape also swallows
    // hex digits that follow it, so plain letters belong before the escapes.
    static const std::string kChars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
        "      _-.,\"'*?/\\:;|!$%&()[]{}<>=+@#~^`\t\x7f\x08\x01\xe9\xb2";
    for (int n = Uniform(1, 10); n > 0; --n)
      s.Key(kChars[static_cast<std::size_t>(Uniform(0, static_cast<int>(kChars.size()) - 1))]);
  }

  void Key(Script& s) {
    // Cases 0 to 7 take one draw in twelve each, and the default takes the remaining four, a third
    // of the keys.
    switch (Uniform(0, 11)) {
      case 0:
        s.Enter();
        break;
      case 1:
        s.Esc();
        break;
      case 2:
        s.Tab();
        break;
      case 3:
        s.ShiftTab();
        break;
      case 4:
        s.Key(' ');
        break;
      case 5:
        s.Backspace();
        break;
      case 6:
        s.Ext(Pick<std::uint8_t>({plat::scan::kUp, plat::scan::kDown, plat::scan::kLeft,
                                  plat::scan::kRight, plat::scan::kHome, plat::scan::kEnd,
                                  plat::scan::kPageUp, plat::scan::kPageDown, plat::scan::kDelete,
                                  plat::scan::kInsert}));
        break;
      case 7:
        s.Key(Pick<char>({'y', 'n', 'Y', 'N'}));
        break;
      default:  // Alt+X (Exit) only by chance, through the focus
        s.Alt(Pick<char>({'a', 'r', 't', 'u', 'd', 'n', 'v', 's', 'e', 'c', 'o', 'y', 'q'}));
    }
  }

  void ActOnForm(Screen screen, Script& s) {
    const tk::Form* form = tk::InputForm();
    std::vector<const tk::CommandButton*> buttons;
    std::vector<const tk::ListBox*> lists;
    std::vector<const tk::TextBox*> texts;
    for (const auto& control : form->controls()) {
      // Controls that are not visible are left out, since a click at their place would land on
      // something else.
      if (!tk::EffectivelyVisible(*control)) continue;
      if (auto* b = dynamic_cast<const tk::CommandButton*>(control.get())) {
        // Exit and the window's Close are kept for the end; disabled buttons
        // are clicked now and then.
        if (b->name() == "Cmdexit") continue;
        if (tk::EffectivelyEnabled(*b) || Chance(0.2)) buttons.push_back(b);
      } else if (auto* l = dynamic_cast<const tk::ListBox*>(control.get())) {
        lists.push_back(l);
      } else if (auto* t = dynamic_cast<const tk::TextBox*>(control.get())) {
        texts.push_back(t);
      }
    }
    // The limits below are cumulative, and a branch whose controls are lacking passes its roll
    // down. On a form without buttons, roll 30 becomes a list click; with no lists either, it
    // becomes a click on a text box, or bare typing if there is none.
    const int roll = Uniform(0, 99);
    if (screen == Screen::kWelcome && roll < 10) {
      s.Wait(Chance(0.5) ? 31000 : Uniform(1, 2000));  // its 30-second timer
    } else if (roll < 45 && !buttons.empty()) {
      ClickCell(s, CellIn(tk::ControlRect(*Pick(buttons))));
    } else if (roll < 65 && !lists.empty()) {
      const tk::ListBox& list = *Pick(lists);
      if (Chance(0.15)) {
        const auto row = ListRow(list);
        // No wait between the two presses, so they can make a double click; the 600 before them
        // keeps an earlier click from pairing with the first.
        s.Wait(600).MoveCell(row.first, row.second).Press().Release().Press().Release();
      } else
        ClickCell(s, ListRow(list), Chance(0.05) ? plat::kButtonRight : plat::kButtonLeft);
    } else if (roll < 72 && lists.size() >= 2) {
      // A drag from a list to a list.
      const auto from = ListRow(*Pick(lists));
      // Both ends are picked independently, so a drag may also start and end in the same list.
      const auto to = ListRow(*Pick(lists));
      s.Wait(600).MoveCell(from.first, from.second).Press();
      // A stop halfway gives the program a move with the button held before the drop: from (5, 10)
      // to (10, 31) it is (7, 20).
      s.MoveCell((from.first + to.first) / 2, (from.second + to.second) / 2);
      s.MoveCell(to.first, to.second).Release();
    } else if (roll < 80 && !texts.empty()) {
      ClickCell(s, CellIn(tk::ControlRect(*Pick(texts))));
      Type(s);
    } else if (roll < 85) {
      Type(s);
    } else if (roll < 97) {
      Key(s);
    } else {
      ClickCell(s, {Uniform(1, plat::TextScreen::kRows), Uniform(1, plat::TextScreen::kCols)});
    }
  }

  // ---- the editor -------------------------------------------------------------

  int CellY() { return Uniform(0, 479); }

  void ActInEditor(Script& s) {
    const int roll = Uniform(0, 99);
    s.Wait(Uniform(0, 30));
    if (roll < 28) {
      int button = Uniform(0, 4);  // Copy, Paste, Flip, Gamma, Interpolate
      // The second draw overrides the first: Abandon gets 12% of menu clicks, Save 0.88 * 12%,
      // about 10.6%, and each of the other five about 15.5%. Leaving the editor thus stays rare
      // enough for long editing stretches.
      if (Chance(0.12)) button = kSaveIndex;
      if (Chance(0.12)) button = kAbandonIndex;
      s.Click(kMenuButtonsX[button] + Uniform(-8, 8), kMenuY + Uniform(-8, 8));
    } else if (roll < 48) {
      s.Click(Uniform(kColumnLeft, kColumnRight), CellY());
    } else if (roll < 63) {
      const int y = Uniform(4, 447);  // a bar of cells 2..14
      s.Move(Uniform(kBarLeft, kBarRight), y).Press();
      // The drag keeps its y but may run 20 pixels past either end, x 62 to 165, which tries the
      // clamping of values at the bar's ends.
      for (int n = Uniform(1, 4); n > 0; --n) s.Move(Uniform(kBarLeft - 20, kBarRight + 20), y);
      s.Release();
    } else if (roll < 71) {
      s.Move(Uniform(kColumnLeft, kColumnRight), CellY()).Press();
      s.Move(Uniform(kColumnLeft, kColumnRight), CellY());
      s.Move(Uniform(kColumnLeft, kColumnRight), CellY()).Release();
    } else if (roll < 83) {
      // Clicked whether or not a panel is open, since all three editor screens come here.
      s.Click(Uniform(kPanelLeft, kPanelRight), Uniform(kPanelTop, kPanelBottom));
    } else if (roll < 95) {
      switch (Uniform(0, 9)) {
        case 0:
          s.Ext(Pick<std::uint8_t>(
              {plat::scan::kUp, plat::scan::kDown, plat::scan::kLeft, plat::scan::kRight}));
          break;
        case 1:
        case 2:
          s.Esc();
          break;  // ends a pick
        case 3:
          s.Enter();
          break;
        case 4:
          s.Key(Chance(0.3) ? 's' : 'a');
          break;  // the ways out
        default:
          s.Key(Pick<char>({'i', 'g', 'f', 'c', 'p', 'I', 'G', 'F', 'C', 'P', 'r', 'x'}));
      }
    } else {
      s.Click(Uniform(0, 639), Uniform(0, 479),
              Chance(0.2) ? plat::kButtonRight : plat::kButtonLeft);
    }
  }

  // ---- the viewer -------------------------------------------------------------

  void ActInViewer(Script& s) {
    const int roll = Uniform(0, 99);
    s.Wait(Uniform(0, 30));
    if (roll < 35) {
      s.Key(' ');
    } else if (roll < 50) {
      s.Key(Chance(0.5) ? 'w' : 'W');
    } else if (roll < 70) {
      s.Click(Uniform(0, 639), Uniform(0, 479));
    } else if (roll < 82) {
      s.Click(Uniform(0, 639), Uniform(0, 479), plat::kButtonRight);
    } else if (roll < 88) {
      s.Key(Pick<char>({'a', 'x', '\r', '1'}));
    } else if (roll < 94) {
      s.Ext(Pick<std::uint8_t>({plat::scan::kUp, plat::scan::kRight, plat::scan::kF1}));
    } else if (roll < 97) {
      s.Esc();
    } else {
      s.Press(plat::kButtonLeft).Press(plat::kButtonRight);  // both: leaves
      s.Release(plat::kButtonRight).Release(plat::kButtonLeft);
    }
  }

  RandomRunOptions options_;
  std::function<void()> check_;
  std::mt19937 random_;
  int taken_ = 0;
  // Ends one above taken_ in a finished run, because the closing step takes no action.
  std::atomic<long long> steps_ = 0;
  Screen last_ = Screen::kNone;
  RandomRunResult result_;
};

// Ends the process when the driver makes no step for a while: the program
// is stuck somewhere that polls for no input (a poll always takes a step).
class Watchdog {
 public:
  Watchdog(const std::atomic<long long>& steps, std::uint32_t seed)
      : thread_([this, &steps, seed] { Watch(steps, seed); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Set under the mutex so that the change cannot slip in between the thread's test of stop_
      // and its going to sleep, which would lose the wake-up and delay the join by up to kLimit.
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  static constexpr std::chrono::seconds kLimit{60};

  void Watch(const std::atomic<long long>& steps, std::uint32_t seed) {
    std::unique_lock<std::mutex> lock(mutex_);
    long long seen = steps.load();
    // wait_for returns the predicate's value: true ends the watch, false means a full kLimit
    // passed, and spurious wake-ups are absorbed.
    while (!wake_.wait_for(lock, kLimit, [this] { return stop_; })) {
      const long long now = steps.load();
      // Progress is compared only once per kLimit. If the last step comes 1 s after a look, the
      // look at 60 s still sees a change and the one at 120 s aborts, so a hang is caught after 60
      // to 120 s.
      if (now == seen) {
        std::fprintf(stderr,
                     "random-input run with seed %u: no step for %lld s, the program hangs\n", seed,
                     static_cast<long long>(kLimit.count()));
        // The stuck thread cannot be made to return from here, so the whole process has to end.
        std::abort();
      }
      seen = now;
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  // Must stay the last member: members are built in declaration order, and the thread uses the
  // mutex, the condition variable and stop_ as soon as it starts.
  std::thread thread_;
};

}  // namespace

const char* ScreenName(Screen screen) {
  switch (screen) {
    case Screen::kNone:
      return "none";
    case Screen::kWelcome:
      return "welcome form";
    case Screen::kMessageBox:
      return "message box";
    case Screen::kListForm:
      return "list form";
    case Screen::kDialog:
      return "dialog";
    case Screen::kEditor:
      return "editor";
    case Screen::kInterpolatePanel:
      return "Interpolate panel";
    case Screen::kGammaPanel:
      return "Gamma panel";
    case Screen::kViewer:
      return "viewer";
  }
  // Reached only by a value outside the enumeration. With no default in the switch, compilers can
  // warn when a new Screen lacks a name.
  return "?";
}

Screen CurrentScreen(const plat::Machine& m) {
  if (m.mode() == plat::VideoMode::kGraphics) {
    // Tested before the pixels, because the viewer's own picture may have any colour at those
    // points.
    if (PalMode == PalModeView) return Screen::kViewer;
    // The top left corner of a panel's Done box, black while none is open.
    if (m.graphics.Pixel(kInterpolateDoneX, kDoneY) != 0) return Screen::kInterpolatePanel;
    if (m.graphics.Pixel(kGammaDoneX, kDoneY) != 0) return Screen::kGammaPanel;
    return Screen::kEditor;
  }
  // A message box takes precedence over the form that InputForm would report.
  if (tk::OpenMessageBox()) return Screen::kMessageBox;
  const tk::Form* form = tk::InputForm();
  if (!form) return Screen::kNone;
  if (form->name() == "PalIntro") return Screen::kWelcome;
  if (form == FindMainPal()) return Screen::kListForm;
  return Screen::kDialog;
}

RandomRunResult RunRandomInput(const std::string& directory, const RandomRunOptions& options,
                               const std::function<void()>& check) {
  Driver driver(options, check);
  // Declared after the driver so that it is destroyed first: its thread holds a reference to the
  // driver's step counter.
  Watchdog watchdog(driver.steps(), options.seed);
  RandomRunResult& result = driver.result();
  // Set once around all sessions, so a restart finds the files the previous one left.
  plat::WorkingDirectoryScope working_directory(directory);
  // A run that Exit ends early (the focus may reach its button) is followed
  // by the next start of the program on the files it left, until the step
  // after the last action has run.
  while (!result.finished && (result.status == 0 || result.sessions == 0)) {
    // status starts at -1, so the loop lets the first start through by sessions being 0; after
    // that, only a status of 0 allows another.
    ++result.sessions;
    // Each session gets a new machine and a script with just the first step, while the driver
    // carries on where it was.
    testing_support::MachineRig rig(Script().Call([&driver](plat::Machine& m) { driver.Next(m); }));
    plat::MachineScope scope(rig.machine);
    try {
      result.status = RunProgram();
    } catch (const plat::ScriptExhausted&) {
      // status keeps its earlier value here, as RunProgram did not return: -1 in the first
      // session, 0 in a later one.
      result.exhausted = true;
      break;
    }
  }
  // result refers into the driver, so the return copies it out before the driver is destroyed.
  return result;
}

}  // namespace reliability
