// Keyboard input of a modal form: focus order, the dialog keys, access
// letters, list movement and text box editing with the key-typed event.
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include "toolkit_fixture.h"

namespace {

using tk_test::Headless;

// A dialog: a label, a text box, a list, and buttons. Each button hides the
// form and records its name in the form's tag.
struct Dialog {
  explicit Dialog(Headless& h) : h(h) {
    auto f = std::make_unique<tk::Form>("Dialog");
    f->top = 10;
    f->left = 10;
    f->height = 20;
    f->width = 50;
    f->Add<tk::Label>("LabInfo").SetCaption("&Info");
    auto& box = f->Add<tk::TextBox>("TxtName");
    box.Move(1, 2, 20, 1);
    auto& list = f->Add<tk::ListBox>("LstItems");
    list.Move(1, 4, 20, 6);
    for (const char* s : {"zero", "one", "two", "three", "four", "five", "six"}) list.AddItem(s);
    int col = 1;
    for (const char* caption : {"&Cancel", "&Disabled", "&OK", "Hidden &Q"}) {
      auto& b = f->Add<tk::CommandButton>("CmdArr", static_cast<int>(col / 12));
      b.SetCaption(caption);
      b.Move(col, 14, 11, 3);
      tk::Form* form = f.get();
      b.on_click = [form, caption] {
        form->tag = caption;
        form->Hide();
      };
      col += 12;
    }
    form = &tk::Load(std::move(f));
    form->Get<tk::CommandButton>("CmdArr", 1).SetEnabled(false);
    form->Get<tk::CommandButton>("CmdArr", 3).SetVisible(false);
    this->box = &box;
    this->list = &list;
    box.on_got_focus = [this] { focus_events.push_back("TxtName"); };
  }
  tk::CommandButton& Button(int i) { return form->Get<tk::CommandButton>("CmdArr", i); }
  // Shows the dialog modally with the keys typed, then reports which
  // control had the focus each time a probe ran.
  void Run(plat::Script script) {
    h.script().Append(script);
    form->ShowModal();
  }
  std::string Focused() const {
    const tk::Control* c = form->active_control();
    if (!c) return "";
    return c->index() >= 0 ? c->name() + std::to_string(c->index()) : c->name();
  }

  Headless& h;
  tk::Form* form = nullptr;
  tk::TextBox* box = nullptr;
  tk::ListBox* list = nullptr;
  std::vector<std::string> focus_events;
};

TEST(Focus, TabOrderSkipsLabelsDisabledAndHiddenControlsBothWays) {
  Headless h;
  Dialog d(h);
  std::vector<std::string> seen;
  auto probe = [&](plat::Machine&) { seen.push_back(d.Focused()); };
  plat::Script s;
  s.Call(probe);
  for (int i = 0; i < 4; ++i) s.Tab().Call(probe);
  s.ShiftTab().Call(probe).ShiftTab().Call(probe).Esc();  // no cancel button: Esc does nothing
  s.Alt('C');
  d.Run(s);
  EXPECT_EQ(seen, (std::vector<std::string>{"TxtName", "LstItems", "CmdArr0", "CmdArr2", "TxtName",
                                            "CmdArr2", "CmdArr0"}));
  // Shown with the focus in the text box: its focus event ran then, and
  // again when Tab came round to it.
  EXPECT_EQ(d.focus_events.size(), 2u);
  EXPECT_EQ(d.form->tag, "&Cancel");
}

struct DialogKeyCase {
  const char* name;
  bool ok_default;
  bool cancel_is_cancel;
  std::function<void(plat::Script&)> keys;
  const char* pressed;
};

class DialogKeys : public ::testing::TestWithParam<DialogKeyCase> {};

TEST_P(DialogKeys, PressTheExpectedButton) {
  const DialogKeyCase& c = GetParam();
  Headless h;
  Dialog d(h);
  d.Button(2).is_default = c.ok_default;
  d.Button(0).is_cancel = c.cancel_is_cancel;
  plat::Script s;
  c.keys(s);
  s.Alt('C');  // ends the show if the keys did not
  d.Run(s);
  EXPECT_EQ(d.form->tag, c.pressed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogKeys,
    ::testing::Values(
        // Enter in the text box presses the default button.
        DialogKeyCase{"EnterDefault", true, false, [](plat::Script& s) { s.Enter(); }, "&OK"},
        // A focused button takes Enter over the default button; from a
        // list the default button takes it.
        DialogKeyCase{"EnterFocusedOverDefault", true, false,
                      [](plat::Script& s) { s.Tab().Tab().Enter(); }, "&Cancel"},
        DialogKeyCase{"EnterDefaultFromList", true, false, [](plat::Script& s) { s.Tab().Enter(); },
                      "&OK"},
        // Without one, Enter presses the focused button; in the text box nothing.
        DialogKeyCase{"EnterFocused", false, false,
                      [](plat::Script& s) { s.Enter().Tab().Tab().Enter(); }, "&Cancel"},
        DialogKeyCase{"EscCancel", false, true, [](plat::Script& s) { s.Esc(); }, "&Cancel"},
        DialogKeyCase{"SpaceFocused", false, false,
                      [](plat::Script& s) { s.Tab().Tab().Tab().Key(' '); }, "&OK"},
        // Alt+letter works from the text box; a disabled or hidden button never answers.
        DialogKeyCase{"AltFromTextBox", false, false,
                      [](plat::Script& s) { s.Alt('D').Alt('Q').Alt('O'); }, "&OK"},
        // A bare letter is typed into a text box, selects in a list, and
        // presses from a button.
        DialogKeyCase{"BareLetter", false, false,
                      [](plat::Script& s) { s.Key('o').Tab().Key('o').Tab().Key('o'); }, "&OK"},
        // A disabled default button takes no press.
        DialogKeyCase{"DisabledDefault", false, false,
                      [](plat::Script& s) {
                        s.Call([](plat::Machine&) {
                           auto& b = tk::ControlOf<tk::CommandButton>("Dialog", "CmdArr", 1);
                           b.is_default = true;
                         }).Enter();
                      },
                      "&Cancel"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two buttons share N: Alt+N goes from one to the other without pressing
// either, so neither is out of reach; Enter then presses the focused one.
TEST(Focus, SharedAccessLetterMovesTheFocusAmongItsButtons) {
  Headless h;
  auto f = std::make_unique<tk::Form>("Shared");
  f->height = 12;
  auto& list = f->Add<tk::ListBox>("LstItems");
  list.Move(1, 1, 10, 4);
  std::vector<std::string> pressed;
  int col = 1;
  for (const char* caption : {"E&nd", "&Go", "&New"}) {
    auto& b = f->Add<tk::CommandButton>("CmdArr", col / 12);
    b.SetCaption(caption);
    b.Move(col, 6, 11, 3);
    tk::Form* form = f.get();
    b.on_click = [&pressed, form, caption] {
      pressed.push_back(caption);
      if (pressed.size() == 2) form->Hide();
    };
    col += 12;
  }
  tk::Form& form = tk::Load(std::move(f));
  std::vector<std::string> focus;
  auto probe = [&](plat::Machine&) {
    const tk::Control* c = form.active_control();
    focus.push_back(c ? c->name() + std::to_string(c->index()) : "");
  };
  h.script().Alt('N').Call(probe).Alt('N').Call(probe).Alt('N').Call(probe);
  h.script().Alt('G').Alt('N').Call(probe).Enter();
  form.ShowModal();
  EXPECT_EQ(focus, (std::vector<std::string>{"CmdArr0", "CmdArr2", "CmdArr0", "CmdArr2"}));
  // The unique letter G pressed its button at once; only Enter pressed a shared one.
  EXPECT_EQ(pressed, (std::vector<std::string>{"&Go", "&New"}));
}

TEST(Focus, BareLetterIsTypedIntoTheTextBox) {
  Headless h;
  Dialog d(h);
  d.Run(plat::Script().Keys("oc").Alt('C'));
  EXPECT_EQ(d.box->text(), "oc");
}

TEST(ListKeys, MoveTheSelectionAndRunClick) {
  Headless h;
  Dialog d(h);
  std::vector<int> clicks;
  d.list->on_click = [&] { clicks.push_back(d.list->ListIndex()); };
  using namespace plat::scan;
  d.Run(plat::Script()
            .Tab()
            .Ext(kDown)    // from no selection to the first entry
            .Ext(kDown)    // 1
            .Ext(kUp)      // 0
            .Ext(kUp)      // stays: no event
            .Ext(kEnd)     // 6
            .Ext(kPageUp)  // 6 - 3 = 3
            .Ext(kHome)    // 0
            .Ext(kPageDown)
            .Alt('C'));
  EXPECT_EQ(clicks, (std::vector<int>{0, 1, 0, 6, 3, 0, 3}));
}

// A letter in a focused list selects the next entry starting with it,
// wrapping round, and never presses the button that carries that letter.
TEST(ListKeys, ALetterSelectsTheNextEntryStartingWithIt) {
  Headless h;
  Dialog d(h);
  std::vector<int> clicks;
  d.list->on_click = [&] { clicks.push_back(d.list->ListIndex()); };
  d.Run(plat::Script()
            .Tab()
            .Key('t')  // two
            .Key('T')  // three
            .Key('t')  // two again
            .Key('o')  // one, not the OK button
            .Key('q')  // no entry: nothing
            .Call([&](plat::Machine&) { EXPECT_EQ(d.form->tag, ""); })
            .Alt('C'));
  EXPECT_EQ(clicks, (std::vector<int>{2, 3, 2, 1}));
  EXPECT_EQ(d.form->tag, "&Cancel");
}

TEST(TextBoxKeys, EditingKeysAndSelectionReplacement) {
  Headless h;
  Dialog d(h);
  d.box->SetText("abcdef");
  d.box->on_got_focus = [&] {
    d.box->SetSelStart(1);
    d.box->SetSelLength(3);  // "bcd"
  };
  using namespace plat::scan;
  std::vector<std::string> texts;
  auto probe = [&](plat::Machine&) { texts.push_back(d.box->text()); };
  d.Run(plat::Script()
            .Key('X')  // replaces the selection
            .Call(probe)
            .Backspace()
            .Call(probe)
            .Ext(kHome)
            .Ext(kDelete)
            .Call(probe)
            .Ext(kEnd)
            .Ext(kLeft)
            .Key('Z')
            .Call(probe)
            .Ext(kRight)
            .Ext(kRight)
            .Key('!')
            .Ext(kHome)
            .Backspace()  // nothing before the caret
            .Call(probe)
            .Alt('C'));
  EXPECT_EQ(texts, (std::vector<std::string>{"aXef", "aef", "ef", "eZf", "eZf!"}));
}

TEST(TextBoxKeys, KeyTypedEventReplacesOrRefusesAndSeesBackspaceAsEight) {
  Headless h;
  Dialog d(h);
  std::vector<int> seen;
  d.box->on_key_press = [&](int& key) {
    seen.push_back(key);
    if (key >= 'a' && key <= 'z') key -= 32;  // upper-case letters
    if (key == '*') key = 0;                  // refuse
  };
  d.Run(plat::Script().Keys("ab*c").Backspace().Keys("\x1b").Alt('C'));
  EXPECT_EQ(d.box->text(), "AB");
  EXPECT_EQ(seen, (std::vector<int>{'a', 'b', '*', 'c', 8}));

  // A handler that refuses Backspace keeps the text.
  Headless h2;
  Dialog d2(h2);
  d2.box->SetText("keep");
  d2.box->on_key_press = [](int& key) { key = key == 8 ? 0 : key; };
  d2.Run(plat::Script().Backspace().Alt('C'));
  EXPECT_EQ(d2.box->text(), "keep");
}

}  // namespace
