// Mouse input of a modal form: buttons, list presses (selection before the
// mouse-pressed event), double clicks, the scroll bar, the wheel, focus by
// click, a manual drag from one list to another, the pressed look of a held
// button, and the text-mode pointer.
#include <gtest/gtest.h>

#include <utility>

#include "toolkit_fixture.h"

namespace {

using tk_test::Headless;

// Two lists side by side and a close button. Screen cells (1-based): the
// form's interior starts at row 2, column 2. LstLeft spans rows 3..12
// (entries on rows 4..11), columns 3..22; LstRight columns 33..52.
struct Lists {
  explicit Lists(Headless& h) : h(h) {
    auto f = std::make_unique<tk::Form>("Lists");
    f->height = 30;
    f->width = 60;
    auto& left = f->Add<tk::ListBox>("LstLeft");
    left.Move(1, 1, 20, 10);
    auto& right = f->Add<tk::ListBox>("LstRight");
    right.Move(31, 1, 20, 10);
    auto& carrier = f->Add<tk::Label>("LabDrag");
    carrier.Move(1, 1, 20, 1);
    carrier.SetVisible(false);
    auto& close = f->Add<tk::CommandButton>("CmdClose");
    close.SetCaption("&Close");
    close.Move(1, 20, 12, 3);  // rows 22..24, columns 3..14
    auto& box = f->Add<tk::TextBox>("TxtName");
    box.Move(31, 20, 10, 1);  // row 22, columns 33..42
    tk::Form* form = f.get();
    close.on_click = [form] { form->Hide(); };
    this->form = &tk::Load(std::move(f));
    this->left = &left;
    this->right = &right;
    for (const char* s : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"})
      left.AddItem(s);
    for (const char* s : {"a", "b", "c"}) right.AddItem(s);
  }
  void Run(plat::Script s) {
    h.script().Append(s.ClickCell(23, 8));
    form->ShowModal();
  }
  Headless& h;
  tk::Form* form = nullptr;
  tk::ListBox* left = nullptr;
  tk::ListBox* right = nullptr;
};

TEST(MouseButtons, ClickIsPressAndReleaseOnTheButton) {
  Headless h;
  Lists l(h);
  int clicks = 0;
  l.form->Get<tk::CommandButton>("CmdClose").on_click = [&] { ++clicks; };
  // Pressed on the button, released elsewhere: no click. Then two clicks;
  // the last one comes from Run and is counted too.
  h.script().MoveCell(23, 8).Press().MoveCell(30, 30).Release().ClickCell(22, 3).Call(
      [&](plat::Machine&) {
        EXPECT_EQ(clicks, 1);
        l.form->Hide();
      });
  l.Run({});
  EXPECT_EQ(clicks, 1);  // the hide above ended the show before Run's click
}

// A button held down from before the show counts as already seen: its
// release over a button is no click, the next click is one.
TEST(MouseButtons, ButtonHeldFromBeforeTheShowDoesNotClickOnRelease) {
  Headless h;
  Lists l(h);
  int clicks = 0;
  l.form->Get<tk::CommandButton>("CmdClose").on_click = [&] { ++clicks; };
  h.script().MoveCell(23, 8).Press();
  h.machine.Poll();
  h.machine.Poll();
  ASSERT_EQ(h.machine.mouse.buttons(), plat::kButtonLeft);
  h.script().Release().ClickCell(23, 8).Call([&](plat::Machine&) { l.form->Hide(); });
  l.form->ShowModal();
  EXPECT_EQ(clicks, 1);
}

TEST(MouseButtons, DisabledButtonTakesNoPress) {
  Headless h;
  Lists l(h);
  auto& close = l.form->Get<tk::CommandButton>("CmdClose");
  close.SetEnabled(false);
  h.script().ClickCell(23, 8).Call([&](plat::Machine&) {
    EXPECT_TRUE(l.form->visible());
    close.SetEnabled(true);
  });
  l.Run({});
  EXPECT_FALSE(l.form->visible());
}

TEST(ListMouse, PressSelectsTheEntryBeforeTheMousePressedHandlerRuns) {
  Headless h;
  Lists l(h);
  std::vector<std::string> events;
  l.left->on_click = [&] { events.push_back("click " + std::to_string(l.left->ListIndex())); };
  l.left->on_mouse_down = [&](int button, int shift, float y, float x) {
    events.push_back("down " + std::to_string(button) + " " + std::to_string(shift) + " " +
                     std::to_string(static_cast<int>(y)) + " " +
                     std::to_string(static_cast<int>(x)) + " sel " +
                     std::to_string(l.left->ListIndex()));
  };
  // Row 6 is the third entry row (y 2); column 7 is interior column 3.
  l.Run(plat::Script()
            .Shift(1)
            .ClickCell(6, 7, plat::kButtonRight)
            .Shift(0)
            .Wait(600)
            .ClickCell(6, 7)  // the same entry again: selected again
            .Wait(600)
            .ClickCell(11, 4)  // the last visible row, entry 7
            .Call([&](plat::Machine&) { EXPECT_EQ(l.form->active_control(), l.left); }));
  EXPECT_EQ(events,
            (std::vector<std::string>{"click 2", "down 2 1 2 3 sel 2", "click 2",
                                      "down 1 0 2 3 sel 2", "click 7", "down 1 0 7 0 sel 7"}));
}

TEST(ListMouse, DoubleClickNeedsTheSameEntryWithinHalfASecond) {
  Headless h;
  Lists l(h);
  std::vector<int> doubles;
  l.left->on_dbl_click = [&] { doubles.push_back(l.left->ListIndex()); };
  l.Run(plat::Script()
            .DoubleClickCell(4, 5)  // entry 0: a double click
            .Wait(600)
            .ClickCell(5, 5)
            .Wait(501)
            .ClickCell(5, 5)  // too slow
            .Wait(600)
            .ClickCell(6, 5)
            .ClickCell(7, 5)  // another entry
            .Wait(600)
            .DoubleClickCell(8, 5));
  EXPECT_EQ(doubles, (std::vector<int>{0, 4}));
}

TEST(ListMouse, PressBelowTheEntriesSelectsNothingButStillReports) {
  Headless h;
  Lists l(h);
  int downs = 0;
  float row = -9;
  l.right->on_mouse_down = [&](int, int, float y, float) {
    ++downs;
    row = y;
  };
  l.Run(plat::Script().ClickCell(9, 40));
  EXPECT_EQ(l.right->ListIndex(), -1);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(row, 5.0f);
}

TEST(ListMouse, ScrollBarArrowsAndTrackMoveTheTopIndex) {
  Headless h;
  Lists l(h);  // 12 entries in 8 rows: the bar is in column 22, rows 4..11
  std::vector<int> tops;
  auto probe = [&](plat::Machine& m) {
    tops.push_back(l.left->TopIndex());
    EXPECT_EQ(m.text.At(4, 22).ch, 24);  // the up arrow
    EXPECT_EQ(m.text.At(11, 22).ch, 25);
  };
  l.Run(plat::Script()
            .ClickCell(11, 22)
            .Call(probe)
            .Wait(600)
            .ClickCell(11, 22)
            .Call(probe)
            .ClickCell(4, 22)
            .Call(probe)
            .ClickCell(10, 22)  // the track below the thumb: a page down
            .Call(probe)
            .ClickCell(5, 22)  // above it: a page up
            .Call(probe));
  EXPECT_EQ(tops, (std::vector<int>{1, 2, 1, 4, 0}));
  EXPECT_EQ(l.left->ListIndex(), -1);  // scrolling selects nothing
}

TEST(ListWheel, ScrollsThreeRowsPerStepClampedWithoutSelectingOrEvents) {
  Headless h;
  Lists l(h);  // 12 entries in 8 rows: tops 0..4
  l.left->SetListIndex(5);
  int events = 0;
  l.left->on_click = [&] { ++events; };
  l.left->on_dbl_click = [&] { ++events; };
  l.left->on_mouse_down = [&](int, int, float, float) { ++events; };
  tk::Control* focus = nullptr;
  std::vector<int> tops;
  std::string first_row;
  auto probe = [&](plat::Machine&) { tops.push_back(l.left->TopIndex()); };
  l.Run(plat::Script()
            .Call([&](plat::Machine&) { focus = l.form->active_control(); })
            .MoveCell(6, 10)
            .Wheel(1)
            .Call([&](plat::Machine& m) {
              probe(m);
              first_row = m.text.RowText(4, 4, 1);  // the list shows entry 3 first
            })
            .Wheel(1)  // 6 is past the end
            .Call(probe)
            .Wheel(-1)
            .Call(probe)
            .MoveCell(3, 3)  // on the frame's corner
            .Wheel(-1)
            .Call(probe)
            .Wheel(400)
            .Call(probe)
            .Wheel(-400)
            .Call([&](plat::Machine& m) {
              probe(m);
              EXPECT_EQ(l.form->active_control(), focus);
            }));
  EXPECT_EQ(tops, (std::vector<int>{3, 4, 1, 0, 4, 0}));
  EXPECT_EQ(first_row, "D");
  EXPECT_EQ(l.left->ListIndex(), 5);
  EXPECT_EQ(events, 0);
}

TEST(ListWheel, DoesNothingAwayFromAnEnabledList) {
  Headless h;
  Lists l(h);
  l.left->SetTopIndex(2);
  int clicks = 0;
  auto& close = l.form->Get<tk::CommandButton>("CmdClose");
  close.on_click = [&] { ++clicks; };
  auto top = [&](const char* where) {
    return [&, where](plat::Machine&) { EXPECT_EQ(l.left->TopIndex(), 2) << where; };
  };
  h.script()
      .MoveCell(23, 8)
      .Wheel(1)
      .Call(top("on a button"))
      .MoveCell(16, 40)
      .Wheel(1)
      .Call(top("on the form"))
      .MoveCell(48, 70)
      .Wheel(-1)
      .Call(top("off the form"))
      .MoveCell(2, 10)
      .Wheel(-1)
      .Call(top("on the title bar above the list"))
      .Call([&](plat::Machine&) { l.left->SetEnabled(false); })
      .MoveCell(6, 10)
      .Wheel(1)
      .Call(top("on the disabled list"))
      .Call([&](plat::Machine&) { l.form->Hide(); });
  l.form->ShowModal();
  EXPECT_EQ(clicks, 0);
}

TEST(ListWheel, StepsNoModalLoopTookAreDroppedNotFiredLater) {
  Headless h;
  Lists l(h);
  auto& close = l.form->Get<tk::CommandButton>("CmdClose");
  bool first = true;
  // The first click runs a loop of its own that polls without reading the
  // wheel, as the graphics tools do, while the wheel turns over the list.
  close.on_click = [&] {
    if (!std::exchange(first, false)) return l.form->Hide();
    for (int i = 0; i < 3; ++i) plat::M().Poll();
  };
  int top_after = -1;
  h.script().ClickCell(23, 8).MoveCell(6, 10).Wheel(1).Wheel(1).Call(
      [&](plat::Machine&) { top_after = l.left->TopIndex(); });
  l.Run({});
  EXPECT_EQ(top_after, 0);
}

TEST(ListMouse, ClickingATextBoxFocusesItAndRunsItsFocusEvent) {
  Headless h;
  Lists l(h);
  auto& box = l.form->Get<tk::TextBox>("TxtName");
  box.SetText("abcdef");
  int focus_events = 0;
  box.on_got_focus = [&] { ++focus_events; };
  l.Run(plat::Script()
            .ClickCell(22, 35)
            .Call([&](plat::Machine&) {
              EXPECT_EQ(l.form->active_control(), &box);
              EXPECT_EQ(box.sel_start(), 6);  // the first click only focuses
            })
            .ClickCell(22, 35));
  EXPECT_EQ(focus_events, 1);
  EXPECT_EQ(box.sel_start(), 2);  // the second places the caret
}

// The drag of the palette lists: a press on a list moves a hidden label
// onto the pressed row and drags it; the drop reports the row.
struct DragCase {
  const char* name;
  int release_row;
  int release_col;
  const char* target;  // "" for no drop
  int drop_row;
};

class ListDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(ListDrag, DropsOnTheListUnderThePointerWithItsRow) {
  const DragCase& c = GetParam();
  Headless h;
  Lists l(h);
  auto& carrier = l.form->Get<tk::Label>("LabDrag");
  std::string target;
  tk::Control* source = nullptr;
  int drop_row = -99;
  bool outline_seen = false;
  l.left->on_mouse_down = [&](int, int, float y, float) {
    carrier.Move(1, static_cast<int>(y) + 2, 20, 1);
    carrier.tag = "Left";
    carrier.Drag();
  };
  auto dropped = [&](const char* name) {
    return [&, name](tk::Control& src, float y, float) {
      target = name;
      source = &src;
      drop_row = static_cast<int>(y);
    };
  };
  l.left->on_drag_drop = dropped("LstLeft");
  l.right->on_drag_drop = dropped("LstRight");
  h.script()
      .MoveCell(5, 6)
      .Press()
      .MoveCell(c.release_row, c.release_col)
      .Call([&](plat::Machine& m) {
        // The 20 x 1 outline follows the pointer: reversed cells from the
        // pointer's column less the grab offset (column 6 was pressed, the
        // outline's left edge was column 3).
        const int first = c.release_col - 3;
        const std::uint8_t plain = plat::MakeAttr(0, 7);
        outline_seen = m.text.At(c.release_row, first).attr != plain &&
                       m.text.At(c.release_row, first + 19).attr != plain &&
                       m.text.At(c.release_row, first + 20).attr == plain;
      })
      .Release();
  l.Run({});
  EXPECT_EQ(target, c.target);
  EXPECT_TRUE(outline_seen);
  if (*c.target) {
    EXPECT_EQ(source, &carrier);
    EXPECT_EQ(drop_row, c.drop_row);
  }
  EXPECT_EQ(l.left->ListIndex(), 1);  // the press selected entry 1 first
}

INSTANTIATE_TEST_SUITE_P(Cases, ListDrag,
                         ::testing::Values(DragCase{"OntoOtherList", 8, 40, "LstRight", 4},
                                           DragCase{"BelowItsEntries", 11, 40, "LstRight", 7},
                                           DragCase{"OnItsTopBorder", 3, 40, "LstRight", -1},
                                           DragCase{"BackOnItself", 5, 6, "LstLeft", 1},
                                           DragCase{"Elsewhere", 16, 40, "", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ListDrag, PlainClickIsADragDroppedWhereItStarted) {
  Headless h;
  Lists l(h);
  auto& carrier = l.form->Get<tk::Label>("LabDrag");
  int drops = 0;
  l.right->on_mouse_down = [&](int, int, float, float) { carrier.Drag(); };
  l.right->on_drag_drop = [&](tk::Control&, float y, float) {
    ++drops;
    EXPECT_EQ(y, 1.0f);
  };
  l.Run(plat::Script().ClickCell(5, 40));
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(l.right->ListIndex(), 1);
}

// CmdClose spans rows 22..24, columns 3..14: with the 3-D look its face is
// columns 3..13 with "Close" from column 6 on row 23, and its shadow is
// column 14 from row 23 down. Pressed, the face moves onto the shadow.
TEST(ButtonLook, HeldButtonLooksPressedWhileThePointerIsOnIt) {
  Headless h;
  Lists l(h);
  int clicks = 0;
  l.form->Get<tk::CommandButton>("CmdClose").on_click = [&] { ++clicks; };
  std::vector<std::string> looks;
  auto look = [&](plat::Machine& m) {
    const bool shadow = m.text.At(23, 14).attr == plat::MakeAttr(0, 0) &&
                        m.text.At(24, 14).attr == plat::MakeAttr(0, 0);
    const bool face_left = m.text.At(23, 3).ch != ' ';
    if (face_left && shadow && m.text.RowText(23, 6, 5) == "Close")
      looks.push_back("normal");
    else if (!face_left && !shadow && m.text.At(23, 14).ch != ' ' &&
             m.text.RowText(23, 7, 5) == "Close")
      looks.push_back("pressed");
    else
      looks.push_back("other: " + m.text.RowText(23, 3, 12));
  };
  h.script()
      .Call(look)
      .MoveCell(23, 4)
      .Press()
      .Call(look)
      .MoveCell(30, 30)  // off the button, still held
      .Call(look)
      .MoveCell(22, 12)  // back on it
      .Call(look)
      .MoveCell(23, 20)
      .Release()  // released off it: no click
      .Call(look)
      .MoveCell(24, 5)
      .Press()
      .Call(look)
      .Release()
      .Call(look)
      .Call([&](plat::Machine&) { l.form->Hide(); });
  l.form->ShowModal();
  EXPECT_EQ(looks, (std::vector<std::string>{"normal", "pressed", "normal", "pressed", "normal",
                                             "pressed", "normal"}));
  EXPECT_EQ(clicks, 1);
}

TEST(ButtonLook, WithoutTheThreeDLookOnlyTheCaptionMoves) {
  Headless h;
  Lists l(h);
  tk::SetScheme(15, 0);
  int clicks = 0;
  l.form->Get<tk::CommandButton>("CmdClose").on_click = [&] { ++clicks; };
  std::vector<std::string> rows;
  auto row = [&](plat::Machine& m) { rows.push_back(m.text.RowText(23, 4, 10)); };
  h.script().Call(row).MoveCell(23, 4).Press().Call(row).Release().Call(row).Call(
      [&](plat::Machine&) { l.form->Hide(); });
  l.form->ShowModal();
  EXPECT_EQ(rows, (std::vector<std::string>{"  Close   ", "   Close  ", "  Close   "}));
  EXPECT_EQ(clicks, 1);
}

TEST(Pointer, ArrowOverFormsAndBusyOverABusyForm) {
  Headless h;
  Lists l(h);
  auto status = std::make_unique<tk::Form>("Status");
  status->top = 35;
  status->left = 10;
  status->height = 6;
  status->width = 30;
  status->busy_pointer = true;
  tk::Form& busy = tk::Load(std::move(status));
  busy.Show();
  std::vector<plat::TextPointer> seen;
  auto probe = [&](plat::Machine& m) { seen.push_back(m.text_pointer); };
  l.Run(plat::Script()
            .MoveCell(10, 10)
            .Call(probe)
            .MoveCell(37, 20)
            .Call(probe)
            .MoveCell(48, 70)
            .Call(probe));
  busy.Hide();
  h.machine.Compose();
  probe(h.machine);
  EXPECT_EQ(seen, (std::vector<plat::TextPointer>{
                      plat::TextPointer::kArrow, plat::TextPointer::kBusy,
                      plat::TextPointer::kArrow, plat::TextPointer::kHidden}));
}

TEST(Pointer, WithoutAMouseTheToolkitIgnoresItEntirely) {
  Headless h({}, plat::MouseHardware::kVectorZero);
  Lists l(h);
  h.script().ClickCell(23, 8).Call(
      [](plat::Machine& m) { EXPECT_EQ(m.text_pointer, plat::TextPointer::kHidden); });
  h.script().Alt('C');
  l.form->ShowModal();
  EXPECT_EQ(h.machine.mouse.interrupts(), 0);
}

}  // namespace
