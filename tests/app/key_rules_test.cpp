/*
 * Checks which keys the description and file name boxes accept, and the selection made on focus. A
 * rule edits the key code in place: 0 swallows the key, another value goes on to the box. Desc and
 * Name return the edited code so that a test can compare it directly.
 */
#include "forms/key_rules.h"

#include <gtest/gtest.h>

#include <string_view>

#include "support/machine_rig.h"

namespace {

class KeyRulesTest : public ::testing::Test {
 protected:
  KeyRulesTest() : form_("T") {}
  tk::TextBox& Box(std::string text, int sel_length = 0) {
    tk::TextBox& box = form_.Add<tk::TextBox>("Box" + std::to_string(form_.controls().size()));
    box.SetText(std::move(text));
    box.SetSelStart(0);
    box.SetSelLength(sel_length);
    return box;
  }

  // Members are built in this order and destroyed in reverse, so the rig outlives the form.
  testing_support::ToolkitRig rig_;
  tk::Form form_;
};

int Desc(const tk::TextBox& box, int key) {
  DescKeyRule(box, key, kDescLimit);
  return key;
}
int Name(const tk::TextBox& box, int key) {
  FileNameKeyRule(box, key);
  return key;
}

TEST_F(KeyRulesTest, DescriptionsTakeLettersDigitsSpaceAndTheListedSignsOnly) {
  tk::TextBox& box = Box("abc");
  constexpr std::string_view accepted = "09azAZ |\\/?!$%^&()-+=[]{}<>.@'#~";
  for (char c : accepted) EXPECT_EQ(Desc(box, c), c) << c;
  constexpr std::string_view refused = ",\":;*_`\t";
  for (char c : refused) EXPECT_EQ(Desc(box, c), 0) << c;
  for (int c : {128, 200, 255, 13, 27}) EXPECT_EQ(Desc(box, c), 0) << c;
  for (int c : {8, 127}) EXPECT_EQ(Desc(box, c), c);
}

TEST_F(KeyRulesTest, AFullDescriptionTakesMoreOnlyOverASelection) {
  const std::string full(20, 'x');
  // Twenty characters leave no room at a bare caret, but with three selected the new one replaces
  // them. Backspace passes in a full box.
  EXPECT_EQ(Desc(Box(full), 'y'), 0);
  EXPECT_EQ(Desc(Box(std::string(19, 'x')), 'y'), 'y');
  EXPECT_EQ(Desc(Box(full, 3), 'y'), 'y');
  EXPECT_EQ(Desc(Box(full), 8), 8);
}

TEST_F(KeyRulesTest, FileNamesTakeUpperCasedLettersAndDigitsUpToEight) {
  tk::TextBox& box = Box("AB");
  EXPECT_EQ(Name(box, 'a'), 'A');
  EXPECT_EQ(Name(box, 'Z'), 'Z');
  EXPECT_EQ(Name(box, '7'), '7');
  for (int c : {int{'.'}, int{' '}, int{'-'}, int{'_'}, int{'!'}, 0xE4, 13})
    EXPECT_EQ(Name(box, c), 0) << c;
  EXPECT_EQ(Name(Box("ABCDEFGH"), 'i'), 0);
  // All eight characters are selected, so the i replaces them and is upper-cased.
  EXPECT_EQ(Name(Box("ABCDEFGH", 8), 'i'), 'I');
  EXPECT_EQ(Name(Box("ABCDEFGH"), 8), 8);
  EXPECT_EQ(Name(Box("ABCDEFGH"), 127), 127);
}

TEST_F(KeyRulesTest, SelectAllOnFocusSelectsTheWholeText) {
  tk::TextBox& box = Box("UNTITLED");
  // Starts the caret inside the text, so the check for 0 shows that it was moved.
  box.SetSelStart(3);
  SelectAllOnFocus(box);
  EXPECT_EQ(box.sel_start(), 0);
  EXPECT_EQ(box.sel_length(), 8);
}

}  // namespace
