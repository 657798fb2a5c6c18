/*
 * Opens message boxes under scripted input and checks both the answer they return and what can be
 * seen of them while they are open. MsgBox does not return until the box is answered, so the keys
 * are queued in the Headless script before the call, and a look at an open box has to be a
 * callback within that script. A table of key sequences covers the answers, a nested box covers
 * OpenMessageBox, and a script that runs out shows that a box is still waiting.
 */
#include <gtest/gtest.h>

#include "toolkit_fixture.h"

namespace {

using tk_test::Headless;

struct KeyCase {
  int buttons;
  const char* keys;  // a single key, or "\x1b"
  int answer;
};

class MsgBoxKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MsgBoxKeys, AnswersByKeyboard) {
  const KeyCase c = GetParam();
  Headless h(plat::Script().Keys(c.keys));
  EXPECT_EQ(tk::MsgBox("Question?", c.buttons, "Title"), c.answer);
}

// Focus wraps at the end of the row: starting on No, two Tabs pass Cancel and reach Yes, so Enter
// answers Yes. Letters and Esc answer directly, wherever the focus is.
INSTANTIATE_TEST_SUITE_P(
    Sets, MsgBoxKeys,
    ::testing::Values(KeyCase{tk::kMbOk, "\r", tk::kIdOk}, KeyCase{tk::kMbOk, "\x1b", tk::kIdOk},
                      KeyCase{tk::kMbYesNoCancel, "\r", tk::kIdYes},
                      KeyCase{tk::kMbYesNoCancel, "n", tk::kIdNo},
                      KeyCase{tk::kMbYesNoCancel, "\x1b", tk::kIdCancel},
                      KeyCase{tk::kMbYesNoCancel, "\t\r", tk::kIdNo},
                      KeyCase{tk::kMbYesNoCancel, "\t\t\r", tk::kIdCancel},
                      KeyCase{tk::kMbYesNo, "Y", tk::kIdYes}, KeyCase{tk::kMbYesNo, "n", tk::kIdNo},
                      // Esc has no button to press in Yes/No; the N after it answers.
                      KeyCase{tk::kMbYesNo, "\x1bn", tk::kIdNo},
                      // Starting on No: Enter answers No, Tab walks on from it.
                      KeyCase{tk::kMbYesNoCancel | tk::kMbDefaultButton2, "\r", tk::kIdNo},
                      KeyCase{tk::kMbYesNoCancel | tk::kMbDefaultButton2, "\t\r", tk::kIdCancel},
                      KeyCase{tk::kMbYesNoCancel | tk::kMbDefaultButton2, "\t\t\r", tk::kIdYes},
                      KeyCase{tk::kMbYesNoCancel | tk::kMbDefaultButton2, "y", tk::kIdYes},
                      KeyCase{tk::kMbYesNoCancel | tk::kMbDefaultButton2, "\x1b", tk::kIdCancel}));

TEST(OpenMessageBox, TellsTitleLinesButtonsAndFocusOfTheInnermostBox) {
  std::vector<std::optional<tk::MessageBoxView>> seen;
  // The first callback runs inside the outer box and opens a second one, whose own loop goes on
  // with the same script. The next callback therefore records the inner box, and the first Enter
  // closes it. Only then does the first callback resume and record the outer box again; the last
  // Enter answers that one.
  Headless h(plat::Script()
                 .Call([&](plat::Machine&) {
                   seen.push_back(tk::OpenMessageBox());
                   tk::MsgBox("Inner", tk::kMbOk, "Second");
                   seen.push_back(tk::OpenMessageBox());
                 })
                 .Call([&](plat::Machine&) { seen.push_back(tk::OpenMessageBox()); })
                 .Enter()
                 .Enter());
  EXPECT_FALSE(tk::OpenMessageBox().has_value());
  EXPECT_EQ(
      tk::MsgBox("First line\r\nsecond", tk::kMbYesNoCancel | tk::kMbDefaultButton2, "Title:"),
      tk::kIdNo);
  EXPECT_FALSE(tk::OpenMessageBox().has_value());
  ASSERT_EQ(seen.size(), 3u);
  ASSERT_TRUE(seen[0].has_value());
  EXPECT_EQ(seen[0]->title, "Title:");
  EXPECT_EQ(seen[0]->lines, (std::vector<std::string>{"First line", "second"}));
  EXPECT_EQ(seen[0]->buttons, (std::vector<std::string>{"Yes", "No", "Cancel"}));
  // The focus index counts from 0, so 1 is No, the button that Enter then answers with.
  EXPECT_EQ(seen[0]->focused, 1);
  ASSERT_TRUE(seen[1].has_value());
  EXPECT_EQ(seen[1]->title, "Second");
  EXPECT_EQ(seen[1]->lines, std::vector<std::string>{"Inner"});
  EXPECT_EQ(seen[1]->buttons, std::vector<std::string>{"OK"});
  EXPECT_EQ(seen[1]->focused, 0);
  ASSERT_TRUE(seen[2].has_value());
  EXPECT_EQ(seen[2]->title, "Title:") << "the outer box again once the inner one closed";
}

// Esc alone in Yes/No, whichever button starts with the focus: the set has
// no cancel button, so the box stays open and waits for another key.
TEST(MsgBoxKeys, EscAloneLeavesAYesNoBoxOpen) {
  for (int buttons : {tk::kMbYesNo, tk::kMbYesNo | tk::kMbDefaultButton2}) {
    SCOPED_TRACE(buttons);
    bool shown_after_esc = false;
    Headless h(plat::Script().Esc().Call([&](plat::Machine& m) {
      for (int row = 1; row <= plat::TextScreen::kRows; ++row)
        shown_after_esc |= m.text.RowText(row).find("Question?") != std::string::npos;
    }));
    // No key follows Esc, so the exception leaving MsgBox shows that it was still asking for input
    // and had not returned an answer.
    EXPECT_THROW(tk::MsgBox("Question?", buttons, "Title"), plat::ScriptExhausted);
    EXPECT_TRUE(shown_after_esc);
  }
}

}  // namespace
