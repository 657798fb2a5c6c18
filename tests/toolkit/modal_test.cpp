// Modal shows: nesting, ending by hide, unload or timer, deferred
// destruction, and unwinding when the window closes.
#include <gtest/gtest.h>

#include "toolkit/timer_queue.h"
#include "toolkit_fixture.h"

namespace {

using tk_test::Headless;

std::unique_ptr<tk::Form> SimpleForm(const std::string& name, int top, int left, int height,
                                     int width) {
  auto form = std::make_unique<tk::Form>(name);
  form->caption = name;
  form->top = top;
  form->left = left;
  form->height = height;
  form->width = width;
  return form;
}

// A button that runs `action` when clicked; pressed by Alt+letter.
tk::CommandButton& AddButton(tk::Form& form, const std::string& caption,
                             std::function<void()> action) {
  auto& b = form.Add<tk::CommandButton>("Cmd" + caption);
  b.SetCaption("&" + caption);
  b.Move(1, static_cast<int>(form.controls().size()) * 3, 12, 3);
  b.on_click = std::move(action);
  return b;
}

TEST(Modal, MessageBoxOverDialogOverMainForm) {
  Headless h;
  tk::Form& main = tk::Load(SimpleForm("Main", 0, 0, 50, 80));
  tk::Form& dialog = tk::Load(SimpleForm("Dialog", 10, 20, 20, 40));
  std::vector<std::string> log;
  AddButton(dialog, "Ask", [&] {
    log.push_back("answer " + std::to_string(tk::MsgBox("Sure?", tk::kMbYesNo, "Question")));
    log.push_back(dialog.visible() ? "dialog still shown" : "dialog hidden");
  });
  AddButton(dialog, "Close", [&] { dialog.Hide(); });
  AddButton(main, "Open", [&] {
    dialog.ShowModal();
    log.push_back("dialog returned");
  });
  AddButton(main, "Quit", [&] { main.Hide(); });

  const std::uint8_t active_title = plat::MakeAttr(tk::Scheme(2), tk::Scheme(1));
  const std::uint8_t inactive_title = plat::MakeAttr(tk::Scheme(17), tk::Scheme(16));
  h.script()
      .Alt('O')
      .Alt('A')
      .Call([&](plat::Machine& m) {
        // The box is on top and centred; it alone has the active title bar.
        const int row = 25 - 4;  // one text line: a box 8 rows high from row 22 (1-based)
        EXPECT_NE(m.text.RowText(row + 1).find("Question"), std::string::npos);
        EXPECT_EQ(m.text.At(row + 1, 40).attr, active_title);
        EXPECT_EQ(m.text.At(11, 40).attr, inactive_title);  // the dialog's title bar
        EXPECT_EQ(m.text.At(1, 40).attr, inactive_title);   // the main form's
        // Keys go to the box only: Alt+C would close the dialog.
      })
      .Alt('C')
      .Key('n')
      .Call([&](plat::Machine& m) { EXPECT_EQ(m.text.At(11, 40).attr, active_title); })
      .Alt('C')
      .Alt('Q');
  main.ShowModal();
  EXPECT_EQ(log, (std::vector<std::string>{"answer 7", "dialog still shown", "dialog returned"}));
  EXPECT_FALSE(main.visible());
  EXPECT_TRUE(main.loaded());
}

TEST(Modal, TimerEndsTheShowInVirtualTime) {
  Headless h;
  auto form = SimpleForm("Intro", 10, 15, 29, 51);
  auto& timer = form->Add<tk::Timer>("Timer1");
  timer.interval_ms = 30000;
  tk::Form* f = form.get();
  std::uint64_t fired_at = 0;
  timer.on_timer = [&] {
    fired_at = h.machine.NowMs();
    f->Hide();
  };
  tk::Load(std::move(form));
  h.script().Wait(29990).Call([&](plat::Machine&) { EXPECT_EQ(fired_at, 0u); }).Wait(60000);
  f->ShowModal();
  // The idle wait ends at the timer's deadline, and the show slept
  // through the 30 s between, waking at most once a second.
  EXPECT_GE(fired_at, 30000u);
  EXPECT_LE(fired_at, 30000u + 1);
  EXPECT_LE(h.machine.polls(), 30000u / plat::Machine::kIdleWaitMs + 10);
}

TEST(Modal, DisabledTimerDoesNotFire) {
  Headless h;
  auto form = SimpleForm("F", 0, 0, 10, 40);
  auto& timer = form->Add<tk::Timer>("Timer1");
  timer.interval_ms = 100;
  int fired = 0;
  timer.on_timer = [&] { ++fired; };
  tk::Form& f = tk::Load(std::move(form));
  AddButton(f, "Close", [&] { f.Hide(); });
  h.script()
      .Call([&](plat::Machine&) { timer.timer_enabled = false; })
      .Wait(1000)
      .Call([&](plat::Machine&) {
        EXPECT_EQ(fired, 0);
        timer.timer_enabled = true;  // counts again from here
      })
      .Wait(350)
      .Alt('C');
  f.ShowModal();
  EXPECT_EQ(fired, 3);
}

// The queue on a clock of the test's own: the next deadline is that of the
// earliest enabled timer of a loaded form, and follows enabling and
// disabling; due timers come back in the order they were made, rearmed.
TEST(Modal, TimerQueueFollowsEnabledTimersOfLoadedForms) {
  Headless h;
  auto form = SimpleForm("F", 0, 0, 10, 40);
  auto& slow = form->Add<tk::Timer>("Slow");
  slow.interval_ms = 500;
  auto& fast = form->Add<tk::Timer>("Fast");
  fast.interval_ms = 200;
  auto& off = form->Add<tk::Timer>("Off");
  off.interval_ms = 50;
  off.timer_enabled = false;
  auto unloaded = SimpleForm("G", 0, 0, 10, 40);
  unloaded->Add<tk::Timer>("Early").interval_ms = 10;
  tk::TimerQueue q;
  for (tk::Timer* t : {&slow, &fast, &off, &unloaded->Get<tk::Timer>("Early")}) q.Add(*t);
  tk::Form& f = tk::Load(std::move(form));
  q.Arm(f, 1000);
  EXPECT_EQ(q.NextDue(1000), 1200u);
  EXPECT_TRUE(q.TakeDue(1199).empty());
  EXPECT_EQ(q.TakeDue(1200), std::vector<tk::Timer*>{&fast});
  EXPECT_EQ(q.NextDue(1200), 1400u);
  fast.timer_enabled = false;
  EXPECT_EQ(q.NextDue(1200), 1500u);
  off.timer_enabled = true;  // counts from the next question
  EXPECT_EQ(q.NextDue(1300), 1350u);
  EXPECT_EQ(q.TakeDue(1500), (std::vector<tk::Timer*>{&slow}));
  EXPECT_EQ(q.NextDue(1500), 1550u);
  EXPECT_EQ(q.TakeDue(1550), (std::vector<tk::Timer*>{&off}));
  slow.timer_enabled = false;
  off.timer_enabled = false;
  q.TakeDue(1600);
  EXPECT_EQ(q.NextDue(1600), std::nullopt);
}

TEST(Modal, UnloadFromItsOwnHandlerIsDeferredUntilTheShowEnds) {
  Headless h;
  tk::Form& f = tk::Load(SimpleForm("Dialog", 5, 5, 12, 40));
  bool after_unload_ran = false;
  AddButton(f, "Gone", [&] {
    tk::Unload(f);
    // Still alive: the handler and the show are on the stack.
    after_unload_ran = f.Find("CmdGone") != nullptr && !f.loaded();
  });
  h.script().Alt('G');
  f.ShowModal();  // returns: the form is unloaded
  EXPECT_TRUE(after_unload_ran);
  EXPECT_EQ(tk::FindForm("Dialog"), nullptr);
}

TEST(Modal, HiddenFormKeepsItsControlsAndCanBeShownAgain) {
  Headless h;
  tk::Form& f = tk::Load(SimpleForm("Main", 0, 0, 50, 80));
  auto& list = f.Add<tk::ListBox>("LstAll");
  list.Move(1, 1, 20, 10);
  int clicks = 0;
  list.on_click = [&] { ++clicks; };
  AddButton(f, "Hide", [&] { f.Hide(); });
  for (int pass = 0; pass < 3; ++pass) {
    list.AddItem("entry " + std::to_string(pass));
    list.SetListIndex(pass);  // the hidden form's handlers still run
    h.script().Alt('H');
    f.ShowModal();
  }
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(list.ListCount(), 3);
}

TEST(Modal, ShowWithoutWaitingReturnsAtOnceAndStaysUnderModalForms) {
  Headless h;
  tk::Form& status = tk::Load(SimpleForm("Status", 20, 16, 12, 49));
  status.Show();
  EXPECT_TRUE(status.visible());
  EXPECT_EQ(h.Row(21, 17, 49).find("Status"),
            21u);  // centred in the 47 columns between the corners
  h.script()
      .Call([&](plat::Machine& m) {
        // The box covers the middle of the status form.
        EXPECT_EQ(m.text.RowText(25, 20, 60).find("Status"), std::string::npos);
        EXPECT_NE(m.text.RowText(21).find("Status"), std::string::npos);
      })
      .Enter();
  EXPECT_EQ(tk::MsgBox("Working", tk::kMbOk, "Note"), tk::kIdOk);
  EXPECT_TRUE(status.visible());
}

TEST(Modal, WindowClosingUnwindsAndLeavesTheToolkitUsable) {
  Headless h;
  tk::Form& main = tk::Load(SimpleForm("Main", 0, 0, 50, 80));
  tk::Form& dialog = tk::Load(SimpleForm("Dialog", 10, 20, 20, 40));
  AddButton(main, "Open", [&] { dialog.ShowModal(); });
  AddButton(main, "Quit", [&] { main.Hide(); });
  AddButton(dialog, "Box", [&] { tk::MsgBox("x", tk::kMbOk, "t"); });
  h.script().Alt('O').Alt('B').Close();
  EXPECT_THROW(main.ShowModal(), plat::QuitRequest);
  // Both forms can be shown modally again.
  h.script().Alt('O').Call([&](plat::Machine&) { dialog.Hide(); }).Alt('Q');
  main.ShowModal();
  EXPECT_FALSE(dialog.visible());
}

TEST(Modal, ScriptRunningOutEndsTheShowInsteadOfHanging) {
  Headless h;
  tk::Form& f = tk::Load(SimpleForm("F", 0, 0, 10, 40));
  h.script().Key('x');
  EXPECT_THROW(f.ShowModal(), plat::ScriptExhausted);
}

}  // namespace

namespace {

TEST(Handlers, RunOneAtATimeEvenWithInputWaiting) {
  Headless h;
  tk::Form& f = tk::Load(SimpleForm("F", 0, 0, 20, 60));
  std::vector<std::string> log;
  AddButton(f, "A", [&] {
    log.push_back("A begins");
    // More input arrives and the screen is presented meanwhile; nothing of
    // it is handled until this handler returns.
    h.machine.keyboard.PushExtended(plat::AltScanCode('B'));
    f.Get<tk::CommandButton>("CmdA").SetCaption("&A busy");
    h.machine.Tick();
    log.push_back("A ends");
  });
  AddButton(f, "B", [&] {
    log.push_back("B");
    f.Hide();
  });
  h.script().Alt('A');
  f.ShowModal();
  EXPECT_EQ(log, (std::vector<std::string>{"A begins", "A ends", "B"}));
}

}  // namespace
