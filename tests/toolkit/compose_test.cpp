// What the composed screen shows: frames, title bars, shadows, buttons,
// labels, lists, the desktop and its copy, and how often it is drawn.
#include <gtest/gtest.h>

#include "toolkit_fixture.h"

namespace {

using tk_test::Headless;

constexpr std::uint8_t kSingleTopLeft = 218;
constexpr std::uint8_t kDoubleTopLeft = 201;
constexpr std::uint8_t kSingleHorizontal = 196;
constexpr std::uint8_t kSingleVertical = 179;

tk::Form& Shown(const std::string& name, int top, int left, int height, int width,
                tk::Border border = tk::Border::kSingle) {
  auto form = std::make_unique<tk::Form>(name);
  form->caption = name;
  form->top = top;
  form->left = left;
  form->height = height;
  form->width = width;
  form->border = border;
  tk::Form& f = tk::Load(std::move(form));
  f.Show();
  return f;
}

TEST(FormLook, FrameTitleBarAndShadow) {
  Headless h;
  Shown("Palette Editor", 0, 0, 50, 80);  // fills the screen
  EXPECT_EQ(h.Cell(1, 1).ch, kSingleTopLeft);
  EXPECT_EQ(h.Cell(50, 80).ch, 217);
  EXPECT_EQ(h.Cell(25, 1).ch, kSingleVertical);
  const std::string title = h.Row(1, 2, 78);
  EXPECT_EQ(title.find("Palette Editor"), (78u - 14u) / 2);
  EXPECT_EQ(h.Cell(1, 40).attr, plat::MakeAttr(tk::Scheme(2), tk::Scheme(1)));

  Headless h2;
  Shown("Dlg", 10, 20, 5, 30, tk::Border::kDouble);  // rows 11..15, columns 21..50
  EXPECT_EQ(h2.Cell(11, 21).ch, kDoubleTopLeft);
  EXPECT_EQ(h2.Cell(13, 22).attr, plat::MakeAttr(0, 7));  // the interior in the form's colours
  // The shadow: two columns right, one row below, darkened with the character kept.
  const plat::TextCell desktop = h2.Cell(30, 70);
  for (const auto& [row, col] : {std::pair{12, 51}, {12, 52}, {16, 23}, {16, 52}}) {
    EXPECT_EQ(h2.Cell(row, col).attr, 0x08) << row << "," << col;
    EXPECT_EQ(h2.Cell(row, col).ch, desktop.ch);
  }
  EXPECT_EQ(h2.Cell(11, 51).attr, desktop.attr);  // not beside the top row
  EXPECT_EQ(h2.Cell(16, 22).attr, desktop.attr);  // nor under the first columns
  tk::SetScheme(3, 0);
  EXPECT_EQ(h2.Cell(12, 51).attr, desktop.attr);
}

TEST(FormLook, ButtonsShowAccessKeyDisabledColourAndThreeDimensionalShadow) {
  Headless h;
  tk::Form& f = Shown("F", 0, 0, 20, 60);
  auto& ok = f.Add<tk::CommandButton>("CmdOk");
  ok.SetCaption("E&xit");
  ok.Move(0, 0, 12, 3);  // rows 2..4, columns 2..13
  auto& off = f.Add<tk::CommandButton>("CmdOff");
  off.SetCaption("&Copy");
  off.Move(20, 0, 12, 3);  // columns 22..33
  off.SetEnabled(false);
  tk::SetScheme(0, 14);
  tk::SetScheme(8, 6);
  // 3-D on: the face is 11 wide, the caption centred on the middle row.
  EXPECT_EQ(h.Row(3, 2, 11), "\xb3  Exit   \xb3");
  EXPECT_EQ(h.Cell(3, 6).attr, plat::MakeAttr(14, 7));  // the access letter x
  EXPECT_EQ(h.Cell(3, 5).attr, plat::MakeAttr(tk::Scheme(4), 7));
  EXPECT_EQ(h.Cell(3, 13).attr, plat::MakeAttr(0, 0));  // the shadow column
  EXPECT_EQ(h.Cell(2, 13).attr, plat::MakeAttr(0, 7));  // beside the top row: background
  EXPECT_EQ(h.Row(3, 25, 4), "Copy");
  EXPECT_EQ(h.Cell(3, 25).attr, plat::MakeAttr(6, 7));  // disabled: no access colour
  tk::SetScheme(15, 0);                                 // flat: the box takes the full width
  EXPECT_EQ(h.Row(3, 2, 12), "\xb3   Exit   \xb3");
  EXPECT_EQ(h.Cell(2, 13).ch, 191);
}

TEST(FormLook, FocusedControlIsShownByADoubleFrame) {
  Headless h;
  tk::Form& f = tk::Load(std::make_unique<tk::Form>("F"));
  f.height = 20;
  f.width = 60;
  auto& list = f.Add<tk::ListBox>("LstA");
  list.Move(0, 0, 10, 5);
  auto& b = f.Add<tk::CommandButton>("CmdB");
  b.Move(20, 0, 10, 3);
  h.script()
      .Call([](plat::Machine& m) {
        EXPECT_EQ(m.text.At(2, 2).ch, kDoubleTopLeft);
        EXPECT_EQ(m.text.At(2, 22).ch, kSingleTopLeft);
      })
      .Tab()
      .Call([](plat::Machine& m) {
        EXPECT_EQ(m.text.At(2, 2).ch, kSingleTopLeft);
        EXPECT_EQ(m.text.At(2, 22).ch, kDoubleTopLeft);
      })
      .Call([&](plat::Machine&) { f.Hide(); });
  f.ShowModal();
}

TEST(FrameLook, CaptionInTheTopLineAndControlsPlacedInItsInterior) {
  Headless h;
  tk::Form& f = tk::Load(std::make_unique<tk::Form>("NewPal"));
  f.top = 18;
  f.left = 25;
  f.height = 14;
  f.width = 29;
  f.border = tk::Border::kDouble;
  // The text box comes before its frame in tab order; the frame still
  // lies under it.
  auto& box = f.Add<tk::TextBox>("TxtFileName");
  auto& frame = f.Add<tk::Frame>("Frame2");
  frame.SetCaption("File Name");
  frame.Move(1, 1, 25, 3);  // rows 21..23, columns 28..52
  box.container = &frame;
  box.Move(1, 0, 17, 1);  // row 22, columns 30..46
  box.fg = 10;
  box.bg = 8;
  box.SetText("PAL");
  int focus_events = 0;
  box.on_got_focus = [&] { ++focus_events; };
  h.script()
      .Call([&](plat::Machine& m) {
        EXPECT_EQ(m.text.RowText(21, 28, 25),
                  "\xda" + std::string(7, '\xc4') + "File Name" + std::string(7, '\xc4') + "\xbf");
        EXPECT_EQ(m.text.RowText(22, 29, 5), " PAL ");
        EXPECT_EQ(m.text.At(22, 30).attr, plat::MakeAttr(10, 8));
        EXPECT_EQ(m.text.At(22, 28).ch, kSingleVertical);
        // Disabling the frame disables what it holds.
        frame.SetEnabled(false);
      })
      .Call([&](plat::Machine& m) {
        m.Compose();
        EXPECT_EQ(m.text.At(22, 30).attr, plat::MakeAttr(tk::Scheme(8), 8));
        frame.SetEnabled(true);
      })
      .ClickCell(22, 32)
      .Call([&](plat::Machine&) { f.Hide(); });
  f.ShowModal();
  EXPECT_EQ(focus_events, 1);  // on show only: the click found it focused
  EXPECT_EQ(box.sel_start(), 2);
}

TEST(LabelLook, AlignmentBorderLineBreaksAndWordWrap) {
  Headless h;
  tk::Form& f = Shown("F", 0, 0, 30, 60);
  auto add = [&](const char* name, int top, int height, int width) -> tk::Label& {
    auto& l = f.Add<tk::Label>(name);
    l.Move(0, top, width, height);
    return l;
  };
  auto& right = add("Right", 0, 1, 10);
  right.SetCaption(" 12");
  right.SetAlignment(tk::Align::kRight);
  auto& centre = add("Centre", 1, 3, 11);
  centre.SetCaption("ab\r\ncd\n\refg");
  centre.SetAlignment(tk::Align::kCentre);
  auto& boxed = add("Boxed", 4, 3, 8);
  boxed.border = tk::Border::kDouble;
  boxed.SetCaption("\xb2\xb2\xb2\xb2\xb2\xb2\xb2\xb2\xb2");  // cut to the interior
  auto& wrapped = add("Wrapped", 7, 2, 12);
  wrapped.word_wrap = true;
  wrapped.SetCaption("the quick brown fox");
  auto& lone = add("Lone", 9, 3, 6);
  lone.SetCaption("a\rb\nc");

  EXPECT_EQ(h.Row(2, 2, 10), "        12");
  EXPECT_EQ(h.Row(3, 2, 11), "    ab     ");
  EXPECT_EQ(h.Row(4, 2, 11), "    cd     ");
  EXPECT_EQ(h.Row(5, 2, 11), "    efg    ");
  EXPECT_EQ(h.Row(6, 2, 8), "\xc9\xcd\xcd\xcd\xcd\xcd\xcd\xbb");
  EXPECT_EQ(h.Row(7, 2, 8), "\xba\xb2\xb2\xb2\xb2\xb2\xb2\xba");
  EXPECT_EQ(h.Row(9, 2, 12), "the quick   ");
  EXPECT_EQ(h.Row(10, 2, 12), "brown fox   ");
  EXPECT_EQ(h.Row(11, 2, 3) + h.Row(12, 2, 3) + h.Row(13, 2, 3), "a  b  c  ");
}

TEST(ListLook, SelectionHighlightAndScrollBarColours) {
  Headless h;
  tk::Form& f = Shown("F", 0, 0, 30, 60);
  auto& list = f.Add<tk::ListBox>("LstA");
  list.Move(0, 0, 12, 5);  // rows 2..6, entries on rows 3..5, columns 3..12
  list.AddItem("one");
  list.AddItem("two");
  EXPECT_EQ(h.Cell(3, 13).ch, kSingleVertical);  // fits: no scroll bar
  list.AddItem("three");
  list.AddItem("four");
  list.SetListIndex(3);
  EXPECT_EQ(h.Row(3, 3, 10), "two       ");
  EXPECT_EQ(h.Row(5, 3, 10), "four      ");
  EXPECT_EQ(h.Cell(5, 3).attr, plat::MakeAttr(7, 0));  // selected: reversed
  EXPECT_EQ(h.Cell(4, 3).attr, plat::MakeAttr(0, 7));
  EXPECT_EQ(h.Cell(3, 13).ch, 24);
  EXPECT_EQ(h.Cell(3, 13).attr, plat::MakeAttr(tk::Scheme(14), tk::Scheme(13)));
  list.SetEnabled(false);
  EXPECT_EQ(h.Cell(4, 3).attr, plat::MakeAttr(tk::Scheme(8), 7));
}

TEST(Desktop, PatternFillOrTheCopyTakenWhenEntrySevenWasSet) {
  Headless h;
  h.machine.text.SetColour(4, 0);
  h.machine.text.Locate(30, 5);
  h.machine.text.Print("BACKDROP");
  tk::Form& f = Shown("F", 0, 0, 10, 40);
  EXPECT_EQ(h.Cell(30, 5).ch, 176);  // the default pattern
  EXPECT_EQ(h.Cell(30, 5).attr, plat::MakeAttr(tk::Scheme(6), tk::Scheme(5)));
  f.Hide();
  h.machine.text.Locate(30, 5);
  h.machine.text.Print("BACKDROP");
  tk::SetScheme(7, 0);
  h.machine.text.Locate(30, 5);
  h.machine.text.Print("LATER   ");  // not part of the copy
  f.Show();
  EXPECT_EQ(h.Row(30, 5, 8), "BACKDROP");
  EXPECT_EQ(h.Cell(30, 5).attr, plat::MakeAttr(4, 0));

  // After a graphics screen the text screen is blank; the next compose
  // brings back the copy and the form. Nothing is drawn in graphics mode.
  h.machine.SetGraphicsMode();
  const std::uint64_t version = h.machine.text.version();
  h.machine.Compose();
  EXPECT_EQ(h.machine.text.version(), version);
  h.machine.SetTextMode();
  EXPECT_EQ(h.machine.text.RowText(30, 5, 8), "        ");
  EXPECT_EQ(h.Row(30, 5, 8), "BACKDROP");
  EXPECT_EQ(h.Cell(1, 1).ch, kSingleTopLeft);
}

TEST(Drawing, ManyCaptionChangesDrawAtMostOncePerFrame) {
  Headless h;
  tk::Form& f = Shown("Status", 20, 16, 12, 49);
  auto& progress = f.Add<tk::Label>("LabProgress");
  progress.Move(2, 6, 43, 3);
  h.machine.Compose();
  h.script()
      .Call([&](plat::Machine& m) {
        const std::uint64_t version = m.text.version();
        const std::uint64_t presents = m.presents();
        for (int i = 1; i <= 10000; ++i) progress.SetCaption(" " + std::to_string(i));
        // Virtual time stands still inside this call: no frame is due twice.
        EXPECT_LE(m.text.version() - version, 1u);
        EXPECT_LE(m.presents() - presents, 1u);
        m.Compose();
        EXPECT_EQ(m.text.RowText(28, 20, 6), " 10000");
        // Nothing changed since: composing again leaves the screen alone.
        const std::uint64_t drawn = m.text.version();
        m.Compose();
        EXPECT_EQ(m.text.version(), drawn);
      })
      .Enter();
  tk::MsgBox("", tk::kMbOk, "");  // a modal loop to run the script in
}

TEST(MsgBoxLook, CentredWithTitleLinesAndButtons) {
  Headless h;
  h.machine.text.Locate(25, 30);
  h.machine.text.Print("UNDERNEATH");
  std::string first, second, third, buttons;
  h.script()
      .Call([&](plat::Machine& m) {
        // Three lines: a box of 3 + 7 rows, from row 21; title on row 21.
        EXPECT_NE(m.text.RowText(21).find("Palette File Error:"), std::string::npos);
        first = m.text.RowText(23);
        second = m.text.RowText(24);
        third = m.text.RowText(25);
        buttons = m.text.RowText(28);
      })
      .Enter();
  EXPECT_EQ(tk::MsgBox("Length of dscription must be\n\rgreater than one character.\r\nthird",
                       tk::kMbOk, "Palette File Error:"),
            tk::kIdOk);
  EXPECT_NE(first.find("Length of dscription must be"), std::string::npos);
  EXPECT_NE(second.find("greater than one character."), std::string::npos);
  EXPECT_NE(third.find("third"), std::string::npos);
  EXPECT_EQ(first.find("Length"), second.find("greater"));  // aligned lines
  EXPECT_NE(buttons.find("OK"), std::string::npos);
  // Over the bare screen: what was under the box is back.
  EXPECT_EQ(h.machine.text.RowText(25, 30, 10), "UNDERNEATH");

  Headless h2;
  std::string row;
  h2.script().Call([&](plat::Machine& m) { row = m.text.RowText(27); }).Esc();
  EXPECT_EQ(tk::MsgBox("File Already Exists.\n\rOverwrite?", tk::kMbYesNoCancel, "FILE:"),
            tk::kIdCancel);
  const auto yes = row.find("Yes"), no = row.find("No"), cancel = row.find("Cancel");
  ASSERT_NE(cancel, std::string::npos);
  EXPECT_LT(yes, no);
  EXPECT_LT(no, cancel);
}

}  // namespace

namespace {

TEST(MsgBoxLook, WithNoFormShownItStandsOnTheDesktopCopyWhenThereIsOne) {
  Headless h;
  h.machine.text.Locate(2, 1);
  h.machine.text.Print("BACKDROP");
  tk::SetScheme(7, 0);
  h.machine.SetGraphicsMode();  // a graphics tool reporting on the text screen
  h.machine.SetTextMode();
  std::string during;
  h.script().Call([&](plat::Machine& m) { during = m.text.RowText(2, 1, 8); }).Enter();
  tk::MsgBox("Error Writing File.", tk::kMbOk, "Palette File Error:");
  EXPECT_EQ(during, "BACKDROP");
  EXPECT_EQ(h.machine.text.RowText(2, 1, 8), "        ");  // the screen it opened over
}

}  // namespace
