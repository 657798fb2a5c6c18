// Helpers of the scenario tests: a prepared working directory, the screen
// positions of MainPal's controls, and looks at the running program's forms.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/edit_pal.h"
#include "forms/main_pal.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "support/headless_run.h"
#include "support/screen_matchers.h"
#include "support/temp_dir.h"
#include "toolkit/toolkit.h"

namespace app_test {

using testing_support::TempDir;

// A palette file with this description line and the default greys.
std::string PalFile(const std::string& description);
// Writes one palette file per (name, description) and an order file naming
// `order`.
void WritePalettes(const TempDir& dir, const std::vector<std::pair<std::string, std::string>>& pals,
                   const std::vector<std::string>& order);

using testing_support::OnScreen;
using testing_support::ScreenText;

std::vector<std::string> Items(const tk::ListBox& list);
std::vector<std::string> Names(const tk::ListBox& list);  // the file names of the items
bool Enabled(const char* button, int index = -1);         // a button of MainPal

// Screen cells (rows and columns from 1). Entry e of a list, unscrolled.
inline constexpr int kListRow0 = 8;
inline constexpr int kAllListCol = 8;
inline constexpr int kSelListCol = 47;
int ListRow(int entry);
// The middle of a MainPal control given by its position in the form's frame.
int ButtonRow(int top);
int ButtonCol(int left, int width);

// MainPal's buttons without an access key of their own.
inline constexpr int kEndTop = 24, kEndLeft = 65;  // Alt+N presses End, not New
inline constexpr int kNewTop = 45, kNewLeft = 0;

// Closes the welcome form, for directories that need no repair.
plat::Script StartUp();
// Runs the program in `dir`: StartUp(), `steps`, then Exit; expects it to
// end normally before the script runs out.
std::unique_ptr<testing_support::HeadlessRun> RunSteps(const TempDir& dir,
                                                       const plat::Script& steps);
// Clicks a MainPal button.
plat::Script& ClickButton(plat::Script& script, int top, int left, int width = 13);
// Clicks entry e of LstAllPal or LstSelPal, far enough in time from any
// click before that it is never part of a double click.
plat::Script& ClickAll(plat::Script& script, int entry);
plat::Script& ClickSel(plat::Script& script, int entry);
// Leaves the editor (Abandon, "a") or the viewer (Esc), then lets the
// tool return before the events that follow reach the list form. Without a
// tool running the key lands on the list form, where Esc does nothing and
// "a" presses Add only while LstAllPal has a selection.
plat::Script& LeaveEditor(plat::Script& script);
plat::Script& LeaveViewer(plat::Script& script);
// Writes pals "P01.TNP" .. (descriptions "Pal 01" ..) and an order file
// naming the first `selected` of them.
void WriteNumberedPals(const TempDir& dir, int count, int selected);

}  // namespace app_test
