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
    EXPECT_THROW(tk::MsgBox("Question?", buttons, "Title"), plat::ScriptExhausted);
    EXPECT_TRUE(shown_after_esc);
  }
}

}  // namespace
