/*
 * Fills test directories with palette and order files and drives the program through scripted
 * sessions in them. RunSteps puts the key that closes the welcome form before a test's steps and
 * Alt+X after them. The click helpers turn list entries and frame positions into screen cells and
 * return the script they were given, so calls can be chained.
 */
#include "support/app_test_support.h"

#include <gtest/gtest.h>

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
  for (const std::string& name : order) bytes += name + "\r\n";
  // An empty `order` still makes this write, with no bytes; otherwise each name, the last
  // included, ends in CR LF.
  dir.Write("tarnelpl.ord", bytes);
}

std::vector<std::string> Items(const tk::ListBox& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
  return items;
}

std::vector<std::string> Names(const tk::ListBox& list) {
  std::vector<std::string> names;
  for (const std::string& item : Items(list)) names.push_back(ItemFileName(item));
  return names;
}

bool Enabled(const char* button, int index) {
  tk::Form* form = FindMainPal();
  // Asking while MainPal is not loaded throws here, before the null form could be used.
  if (!form) throw std::logic_error("form not loaded: MainPal");
  return form->Get<tk::CommandButton>(button, index).enabled();
}

// MainPal's frame starts in screen row and column 1; its interior in 2.
int ListRow(int entry) {
  return kListRow0 + entry;
}
int ButtonRow(int top) {
  // An interior top of 0 is screen row 2, and the middle is one row below: kEndTop 24 gives row
  // 27.
  return top + 3;
}
int ButtonCol(int left, int width) {
  // Half the width is rounded down: left 65 with width 13 gives column 65 + 2 + 6 = 73.
  return left + 2 + width / 2;
}

plat::Script StartUp() {
  return plat::Script().Enter();
}

std::unique_ptr<testing_support::HeadlessRun> RunSteps(const TempDir& dir,
                                                       const plat::Script& steps) {
  plat::Script script = StartUp();
  script.Append(steps).Alt('x');
  auto run = testing_support::RunProgramHeadless(dir.path(), script);
  // A script that ran out leaves status at -1, so both expectations fail in that case.
  EXPECT_FALSE(run->exhausted) << "the script ran out";
  EXPECT_EQ(run->status, 0);
  return run;
}

plat::Script& ClickButton(plat::Script& script, int top, int left, int width) {
  return script.ClickCell(ButtonRow(top), ButtonCol(left, width));
}

plat::Script& ClickAll(plat::Script& script, int entry) {
  return script.Wait(600).ClickCell(ListRow(entry), kAllListCol);
}

plat::Script& ClickSel(plat::Script& script, int entry) {
  return script.Wait(600).ClickCell(ListRow(entry), kSelListCol);
}

// Virtual time passes only while the program idles, so the tool's last
// polls come before the wait ends.
constexpr int kToolReturnMs = 200;

plat::Script& LeaveEditor(plat::Script& script) {
  return script.Key('a').Wait(kToolReturnMs);
}
plat::Script& LeaveViewer(plat::Script& script) {
  return script.Esc().Wait(kToolReturnMs);
}

void WriteNumberedPals(const TempDir& dir, int count, int selected) {
  std::vector<std::pair<std::string, std::string>> pals;
  std::vector<std::string> order;
  for (int i = 1; i <= count; ++i) {
    // The padding makes byte order equal number order up to 99; "P100.TNP" would sort before
    // "P11.TNP".
    const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
    pals.push_back({"P" + number + ".TNP", "Pal_" + number});
    if (i <= selected) order.push_back("P" + number + ".TNP");
  }
  WritePalettes(dir, pals, order);
}

}  // namespace app_test
