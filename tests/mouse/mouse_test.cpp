/*
 * Checks the mouse services against a simulated machine whose driver can be present, missing or
 * unresponsive. A test builds a MouseRig, calls MouseInit, then compares the service results with
 * the state and interrupt count of rig.machine.mouse. The findings live in the globals
 * MouseChecked and MousePresent, so the rig resets the services before MouseInit runs. Without a
 * driver MouseInit asks a question, and the script handed to the rig has to answer it.
 */
#include "mouse/mouse.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "platform/machine.h"
#include "support/machine_rig.h"
#include "support/screen_matchers.h"
#include "toolkit/toolkit.h"

namespace {

using plat::MouseHardware;

// A fresh machine with the given driver situation and the services at
// program start. The script ends in a long wait, so polls after its input
// find time passing instead of a used-up script.
struct MouseRig : testing_support::ToolkitRig {
  // The wait is appended to the by-value copy before the base takes it, so it follows whatever
  // input the test scripted.
  explicit MouseRig(MouseHardware hardware, plat::Script script = {})
      : ToolkitRig(std::move(script.Wait(600'000)), hardware) {
    // MouseChecked and MousePresent outlive a rig, so without this a test would start with the
    // previous one's findings.
    ResetMouseServices();
  }
};

using testing_support::ScreenText;

// Answers the no-mouse question with the given access letter, noting
// whether the question was on screen.
plat::Script AnswerQuestion(char letter, bool& question_seen) {
  // The flag is captured by reference and written while the script runs, so it must outlive the
  // rig. The look at the screen comes before the Alt key, since the answer takes the question
  // away.
  return plat::Script()
      .Call([&question_seen](plat::Machine& m) {
        const std::string screen = ScreenText(m);
        question_seen = screen.find("Mouse not present") != std::string::npos &&
                        screen.find("Error") != std::string::npos;
      })
      .Alt(letter);
}

// The interrupt count tells two failures apart: a bad vector is given up without calling it (0),
// while a driver that answers the reset with zero has been called once (1). Both end with
// MousePresent at 0.
TEST(MouseInit, DetectsEachDriverSituation) {
  const struct {
    MouseHardware hardware;
    bool present;
    int interrupts_at_init;  // the reset is issued only when the vector looks valid
  } cases[] = {
      {MouseHardware::kPresent, true, 1},
      {MouseHardware::kVectorZero, false, 0},
      {MouseHardware::kVectorIret, false, 0},
      {MouseHardware::kResetAnswersZero, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.hardware));
    bool question_seen = false;
    // With a driver present no answer is scripted, and question_seen must stay false.
    MouseRig rig(c.hardware, c.present ? plat::Script() : AnswerQuestion('N', question_seen));
    MouseInit();
    EXPECT_EQ(MouseChecked, -1);
    EXPECT_EQ(MousePresent, c.present ? -1 : 0);
    EXPECT_EQ(question_seen, !c.present);
    EXPECT_EQ(rig.machine.mouse.interrupts(), c.interrupts_at_init);

    // Later requests reach the driver only when it was found.
    std::int16_t y = 0, x = 0, left = 0, right = 0;
    // Five requests at one interrupt each. MouseWaitRelease needs just one poll because no button
    // is down, so a present driver ends at 1 + 5 = 6 and an absent one stays at its count from
    // MouseInit.
    MouseShow();
    MouseHide();
    MouseStatus(y, x, left, right);
    MouseSetPos(10, 20);
    MouseWaitRelease();
    EXPECT_EQ(rig.machine.mouse.interrupts(), c.interrupts_at_init + (c.present ? 5 : 0));
  }
}

TEST(MouseInit, YesEndsTheProgramAndNoGoesOn) {
  {
    bool question_seen = false;
    MouseRig rig(MouseHardware::kVectorZero, AnswerQuestion('Y', question_seen));
    // Yes leaves MouseInit by an exception, the simulated program's exit, so no code after the
    // call would run.
    EXPECT_THROW(MouseInit(), plat::ProgramExit);
    EXPECT_TRUE(question_seen);
  }
  {
    bool question_seen = false;
    MouseRig rig(MouseHardware::kVectorZero, AnswerQuestion('N', question_seen));
    EXPECT_NO_THROW(MouseInit());
    EXPECT_TRUE(question_seen);
    EXPECT_EQ(MousePresent, 0);
  }
}

TEST(MouseInit, ResetsTheDriverAndLeavesThePointerHidden) {
  MouseRig rig(MouseHardware::kPresent);
  rig.machine.mouse.MoveTo(5, 5);
  MouseInit();
  // The pointer is visible at counter 0; the reset leaves it at -1, so one MouseShow is enough to
  // bring it up.
  EXPECT_EQ(rig.machine.mouse.hide_counter(), -1);
  EXPECT_FALSE(rig.machine.mouse.pointer_shown());
}

TEST(MouseStatus, WithoutDriverKeepsPositionsAndReportsReleased) {
  bool question_seen = false;
  MouseRig rig(MouseHardware::kResetAnswersZero, AnswerQuestion('N', question_seen));
  MouseInit();
  rig.machine.mouse.SetButtons(plat::kButtonLeft | plat::kButtonRight);
  rig.machine.mouse.MoveTo(100, 200);

  // The odd starting values show which outputs are written: the positions must survive, while both
  // 7s must become 0.
  std::int16_t y = 123, x = 45, left = 7, right = 7;
  MouseStatus(y, x, left, right);
  EXPECT_EQ(y, 123);
  EXPECT_EQ(x, 45);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 0);
  MouseWaitRelease();  // returns although the hardware buttons are held
  // The single interrupt is the reset in MouseInit; neither the status request nor the wait added
  // one.
  EXPECT_EQ(rig.machine.mouse.interrupts(), 1);
}

TEST(MouseStatus, ReportsLeftAndRightAndIgnoresTheMiddleButton) {
  const struct {
    std::uint8_t buttons;
    std::int16_t left;
    std::int16_t right;
  } cases[] = {
      {0, 0, 0},
      {plat::kButtonLeft, -1, 0},
      {plat::kButtonRight, 0, -1},
      {plat::kButtonLeft | plat::kButtonRight, -1, -1},
      {plat::kButtonMiddle, 0, 0},
      {plat::kButtonMiddle | plat::kButtonRight, 0, -1},
  };
  // One rig serves all rows, so each SetButtons must replace the previous state: the right-only
  // row expects left back at 0.
  MouseRig rig(MouseHardware::kPresent);
  MouseInit();
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.buttons));
    rig.machine.mouse.SetButtons(c.buttons);
    std::int16_t y = 0, x = 0, left = 0, right = 0;
    MouseStatus(y, x, left, right);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(right, c.right);
  }
  // With only the middle button held there is nothing to wait for.
  rig.machine.mouse.SetButtons(plat::kButtonMiddle);
  // The script holds no release, so a wait that counted the middle button would not end through a
  // button change.
  MouseWaitRelease();
}

TEST(MouseStatus, GivesVerticalFirstWhereSetPosTakesHorizontalFirst) {
  MouseRig rig(MouseHardware::kPresent);
  MouseInit();
  rig.machine.SetGraphicsMode();
  // The two numbers differ so that a swapped pair cannot pass: horizontal 320 goes in first and
  // comes back second.
  MouseSetPos(320, 330);
  std::int16_t y = 0, x = 0, left = 0, right = 0;
  MouseStatus(y, x, left, right);
  EXPECT_EQ(y, 330);
  EXPECT_EQ(x, 320);
  EXPECT_EQ(rig.machine.mouse.x(), 320);
  EXPECT_EQ(rig.machine.mouse.y(), 330);
}

TEST(MouseWaitRelease, ReturnsOnlyAfterTheLastButtonIsReleased) {
  // The left button goes up 50 before the right one, so a wait that ended at the first release
  // would leave buttons() nonzero.
  MouseRig rig(MouseHardware::kPresent, plat::Script()
                                            .Press(plat::kButtonLeft)
                                            .Press(plat::kButtonRight)
                                            .Wait(50)
                                            .Release(plat::kButtonLeft)
                                            .Wait(50)
                                            .Release(plat::kButtonRight)
                                            .Key('x'));
  MouseInit();
  MouseWaitRelease();
  EXPECT_EQ(rig.machine.mouse.buttons(), 0);
  // The key after the last release has not been reached yet.
  ASSERT_FALSE(rig.backend.script().empty());
  // The key is still at the front of the script, which shows that the wait stopped polling as soon
  // as the last button was up.
  EXPECT_EQ(rig.backend.script().events().front().kind, plat::Script::Event::Kind::kChar);
  EXPECT_TRUE(rig.machine.keyboard.Empty());
}

// The counter runs -1 after MouseInit, 0, still 0 after the second show, -1, -2, then -1 and 0.
// Two hides therefore need two shows, but surplus shows are not saved up.
TEST(MouseShowHide, KeepTheDriversHideCounter) {
  MouseRig rig(MouseHardware::kPresent);
  MouseInit();
  MouseShow();
  EXPECT_TRUE(rig.machine.mouse.pointer_shown());
  MouseShow();  // never above 0
  MouseHide();
  EXPECT_FALSE(rig.machine.mouse.pointer_shown());
  MouseHide();
  EXPECT_EQ(rig.machine.mouse.hide_counter(), -2);
  MouseShow();
  EXPECT_FALSE(rig.machine.mouse.pointer_shown());
  MouseShow();
  EXPECT_TRUE(rig.machine.mouse.pointer_shown());
}

}  // namespace
