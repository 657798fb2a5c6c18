/*
 * Prepares palette directories for the app tests and turns the program's state into plain values
 * they can compare. The writers lay out files before a run; the readers look up MainPal's controls
 * by name or flatten the text screen into one string. The row and column helpers turn layout cells
 * into screen cells for scripted clicks.
 */
#include "app_test_support.h"

#include "core/pal_lists.h"
#include "core/palette_file.h"

namespace app_test {

std::string PalFile(const std::string& description) {
  return PalFileBytes(description, DefaultGreyPalette());
}

void WritePalettes(const TempDir& dir, const std::vector<std::pair<std::string, std::string>>& pals,
                   const std::vector<std::string>& order) {
  for (const auto& [name, description] : pals) dir.Write(name, PalFile(description));
  std::string bytes;
  // Names are written in the given order and may repeat, so a test can list one palette many
  // times.
  for (const std::string& name : order) bytes += name + "\r\n";
  dir.Write("tarnelpl.ord", bytes);
}

std::string ScreenText(const plat::Machine& m) {
  std::string text;
  // The line break after a row keeps OnScreen from matching text that runs across two rows.
  for (int row = 1; row <= plat::TextScreen::kRows; ++row) text += m.text.RowText(row) + "\n";
  return text;
}

bool OnScreen(const plat::Machine& m, std::string_view text) {
  return ScreenText(m).find(text) != std::string::npos;
}

tk::ListBox& Lst(const char* name) { return tk::ControlOf<tk::ListBox>("MainPal", name); }

std::vector<std::string> Items(const char* list) {
  std::vector<std::string> items;
  const tk::ListBox& l = Lst(list);
  for (int i = 0; i < l.ListCount(); ++i) items.push_back(l.List(i));
  return items;
}

std::vector<std::string> Names(const char* list) {
  std::vector<std::string> names;
  for (const std::string& item : Items(list)) names.push_back(ItemFileName(item));
  return names;
}

std::string Caption(const char* form, const char* label) {
  return tk::ControlOf<tk::Label>(form, label).caption();
}

bool Enabled(const char* button, int index) {
  return tk::ControlOf<tk::CommandButton>("MainPal", button, index).enabled();
}

// MainPal's frame starts in screen row and column 1; its interior in 2.
int ListRow(int entry) { return kListRow0 + entry; }
// Two rows lead into the frame's interior and one more to the button's middle row: top 21 is
// clicked in row 24.
int ButtonRow(int top) { return top + 3; }
int ButtonCol(int left, int width) { return left + 2 + width / 2; }

plat::Script StartUp() { return plat::Script().Enter(); }

plat::Script& ClickButton(plat::Script& script, int top, int left, int width) {
  return script.ClickCell(ButtonRow(top), ButtonCol(left, width));
}

}  // namespace app_test
