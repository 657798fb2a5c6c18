// A headless machine with a fresh toolkit in a temporary working directory,
// for tests of code that reads files and reports in message boxes. Each
// expected box is checked on the text screen while it shows, then answered
// with Enter; a box nobody expected ends the call with ScriptExhausted.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "platform/toolkit/toolkit.h"
#include "platform/working_dir.h"
#include "support/temp_dir.h"

namespace testing_support {

inline std::vector<std::string> SplitBoxLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  lines.push_back(text.substr(start));
  return lines;
}

// The row shows `line` as the whole text of a box row: only spaces lie
// between it and the box's borders on either side.
inline bool RowShowsLine(const std::string& row, const std::string& line) {
  auto is_border = [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0xB3 && b <= 0xDA;
  };
  for (std::size_t pos = row.find(line); pos != std::string::npos; pos = row.find(line, pos + 1)) {
    const std::size_t before = pos == 0 ? std::string::npos : row.find_last_not_of(' ', pos - 1);
    const std::size_t after = row.find_first_not_of(' ', pos + line.size());
    if (before != std::string::npos && is_border(row[before]) && after != std::string::npos &&
        is_border(row[after]))
      return true;
  }
  return false;
}

// "" when the screen shows a box titled `title` whose consecutive rows hold
// the lines of `text`; otherwise what is wrong, with the screen.
inline std::string BoxOnScreen(const plat::Machine& m, const std::string& title,
                               const std::string& text) {
  std::string screen;
  for (int row = 1; row <= plat::TextScreen::kRows; ++row) screen += m.text.RowText(row) + "\n";
  const std::vector<std::string> lines = SplitBoxLines(text);
  int title_row = 0;
  for (int row = 1; row <= plat::TextScreen::kRows && !title_row; ++row)
    if (m.text.RowText(row).find(title) != std::string::npos) title_row = row;
  if (!title_row) return "no title \"" + title + "\" on\n" + screen;
  for (int row = title_row + 1; row + static_cast<int>(lines.size()) - 1 <= plat::TextScreen::kRows;
       ++row) {
    bool all = true;
    for (std::size_t i = 0; i < lines.size() && all; ++i)
      all = RowShowsLine(m.text.RowText(row + static_cast<int>(i)), lines[i]);
    if (all) return "";
  }
  return "no box text \"" + text + "\" under the title on\n" + screen;
}

class HeadlessFilesTest : public ::testing::Test {
 protected:
  HeadlessFilesTest() : machine_(backend_), scope_(machine_), previous_(plat::WorkingDirectory()) {
    plat::SetWorkingDirectory(dir.path());
    ResetProgramState();
    tk::ResetToolkit();
  }
  ~HeadlessFilesTest() override { plat::SetWorkingDirectory(previous_); }

  void ExpectBox(const std::string& title, const std::string& text) {
    backend_.script().Call([title, text](plat::Machine& m) {
      const std::string problem = BoxOnScreen(m, title, text);
      EXPECT_TRUE(problem.empty()) << problem;
    });
    backend_.script().Enter();
  }
  // Answers up to n boxes without looking at them; counts those shown.
  void AnswerBoxes(int n) {
    for (int i = 0; i < n; ++i) {
      backend_.script().Call([this](plat::Machine&) { ++boxes_answered; });
      backend_.script().Enter();
    }
  }
  bool AllBoxesShown() { return backend_.script().empty(); }
  plat::Script& script() { return backend_.script(); }
  plat::Machine& machine() { return machine_; }

  TempDir dir;
  int boxes_answered = 0;

 private:
  plat::HeadlessBackend backend_;
  plat::Machine machine_;
  plat::MachineScope scope_;
  std::string previous_;
};

}  // namespace testing_support
