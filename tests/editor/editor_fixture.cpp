/*
 * Queues mouse and keyboard steps as a script, plays it to EditPalette and reports how the editor
 * stopped. The constructor puts the program's globals into a known state. The step methods only
 * add to the script and return the same object for chaining, so nothing queued happens until Run.
 * Tests set CurPal or the captions after construction, which assigns CurPal itself, and before
 * Run.
 */
#include "editor_fixture.h"

#include "core/pal_lists.h"
#include "editor/editor.h"
#include "forms/main_pal.h"
#include "mouse/mouse.h"
#include "platform/working_dir.h"
#include "support/script_steps.h"
#include "toolkit/toolkit.h"

namespace editor_test {

namespace {
constexpr int kPauseMs = 50;
}  // namespace

std::array<ColourValue, 16> DistinctPalette() {
  std::array<ColourValue, 16> pal{};
  for (int k = 2; k <= 14; ++k) pal[k] = plat::MakeColour(k, 2 * k, 63 - k);
  return pal;
}

EditorRun::EditorRun(plat::MouseHardware mouse) : ProgramRig(mouse) {
  if (mouse == plat::MouseHardware::kPresent) MouseInit();
  LoadMainPalShowing({ListItem({"TEST.TNP", "Test palette"})}, 0);
  CurPal = DistinctPalette();
}

void EditorRun::SetCurrentFile(const std::string& name, const std::string& caption) {
  ::SetCurrentFile(name, caption);
}

bool EditorRun::Run() {
  try {
    EditPalette();
    // Reached only when EditPalette returned; a script that runs out leaves through the exception
    // and skips this check.
    EXPECT_TRUE(testing_support::AllStepsRan(backend));
    return true;
  } catch (const plat::ScriptExhausted&) {
    return false;
  }
}

EditorRun& EditorRun::Move(int x, int y) {
  script().Move(x, y).Wait(kPauseMs);
  return *this;
}

EditorRun& EditorRun::Press(int x, int y) {
  script().Move(x, y).Press().Wait(kPauseMs);
  return *this;
}

EditorRun& EditorRun::Release() {
  script().Release().Wait(kPauseMs);
  return *this;
}

EditorRun& EditorRun::Click(int x, int y) {
  return Press(x, y).Release();
}

EditorRun& EditorRun::Key(char c) {
  script().Wait(kPauseMs).Key(c).Wait(kPauseMs);
  return *this;
}

EditorRun& EditorRun::Ext(std::uint8_t scan_code) {
  script().Wait(kPauseMs).Ext(scan_code).Wait(kPauseMs);
  return *this;
}

EditorRun& EditorRun::Check(std::function<void(plat::Machine&)> check) {
  script().Call(std::move(check)).Wait(kPauseMs);
  return *this;
}

EditorRun& EditorRun::ClickCell(int c) {
  return Click(kColumnX, CellMidY(c));
}

int CellMidY(int c) {
  // Cells are 32 pixels high with cell 15 at the top: cell 15 gives 16, cell 7 gives 272, cell 1
  // gives 464.
  return 32 * (15 - c) + 16;
}

}  // namespace editor_test
