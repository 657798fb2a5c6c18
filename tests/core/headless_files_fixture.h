// The program rig as a test fixture, for tests of code that reads files and
// reports in message boxes. Each expected box is checked while it shows,
// through the toolkit's question for the open box, then answered with
// Enter; a box nobody expected ends the call with ScriptExhausted.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/machine.h"
#include "support/program_rig.h"
#include "support/screen_matchers.h"
#include "toolkit/toolkit.h"

namespace testing_support {

inline std::vector<std::string> SplitBoxLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  lines.push_back(text.substr(start));
  return lines;
}

// "" when the open message box is titled `title` and its lines are those
// of `text`; otherwise what is wrong, with the box (or its absence) and the
// screen.
inline std::string BoxOnScreen(const plat::Machine& m, const std::string& title,
                               const std::string& text) {
  const std::optional<tk::MessageBoxView> box = tk::OpenMessageBox();
  if (!box) return "no message box open on\n" + ScreenText(m);
  if (box->title == title && box->lines == SplitBoxLines(text)) return "";
  std::string shown;
  for (const std::string& line : box->lines) shown += (shown.empty() ? "" : "\r\n") + line;
  return "the box [" + box->title + "] " + shown + " is not [" + title + "] " + text;
}

class HeadlessFilesTest : public ::testing::Test {
 protected:
  void ExpectBox(const std::string& title, const std::string& text) {
    script().Call([title, text](plat::Machine& m) {
      const std::string problem = BoxOnScreen(m, title, text);
      EXPECT_TRUE(problem.empty()) << problem;
    });
    script().Enter();
  }
  // Answers up to n boxes without looking at them; counts those shown.
  void AnswerBoxes(int n) {
    for (int i = 0; i < n; ++i) {
      script().Call([this](plat::Machine&) { ++boxes_answered; });
      script().Enter();
    }
  }
  bool AllBoxesShown() { return script().empty(); }
  plat::Script& script() { return rig_.script(); }
  plat::Machine& machine() { return rig_.machine; }

 private:
  ProgramRig rig_;

 protected:
  TempDir& dir = rig_.dir;
  int boxes_answered = 0;
};

}  // namespace testing_support
