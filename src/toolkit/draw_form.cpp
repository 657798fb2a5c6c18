// Drawing of a form and its controls in the DOS text-mode look: CP437 box
// frames, a title bar in the frame's top line, buttons with a shadow when
// the three-dimensional look is on, disabled items in the scheme's colour.
// A button held down by the mouse is drawn pressed: moved one cell right
// over its shadow (without the look, only its caption moves).
#include <algorithm>

#include "toolkit/painter.h"

namespace tk {
namespace {

constexpr std::uint8_t kArrowUp = 24;
constexpr std::uint8_t kArrowDown = 25;
constexpr std::uint8_t kTrack = 176;
constexpr std::uint8_t kThumb = 219;

int Sch(int entry) {
  return S().scheme[static_cast<std::size_t>(entry)];
}

int AlignedCol(const Rect& area, int length, Align align) {
  switch (align) {
    case Align::kRight:
      return area.col + area.width - length;
    case Align::kCentre:
      return area.col + (area.width - length) / 2;
    case Align::kLeft:
      break;
  }
  return area.col;
}

void DrawLabel(Painter& p, const Label& label) {
  const Rect r = ControlRect(label);
  const int fg = EffectivelyEnabled(label) ? label.fg : Sch(8);
  const std::uint8_t attr = Attr(fg, label.bg);
  p.Fill(r, ' ', attr);
  Rect area = r;
  if (label.border != Border::kNone) {
    p.Box(r, label.border, attr);
    area = {r.row + 1, r.col + 1, r.height - 2, r.width - 2};
  }
  std::vector<std::string> lines;
  for (const std::string& line : SplitLines(label.caption())) {
    if (!label.word_wrap) {
      lines.push_back(line);
      continue;
    }
    for (std::string& piece : WrapLine(line, area.width)) lines.push_back(std::move(piece));
  }
  for (int i = 0; i < area.height && i < static_cast<int>(lines.size()); ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    const int length = std::min(static_cast<int>(line.size()), area.width);
    const int col = AlignedCol(area, length, label.alignment());
    // Right alignment keeps the end of a text that is too long.
    const std::size_t from =
        label.alignment() == Align::kRight ? line.size() - static_cast<std::size_t>(length) : 0;
    p.Text(area.row + i, col, std::string_view(line).substr(from), attr, length);
  }
}

void DrawScrollBar(Painter& p, const ListBox& list, const Rect& in) {
  const int col = in.col + in.width;
  const std::uint8_t attr = Attr(Sch(14), Sch(13));
  for (int row = in.row; row < in.row + in.height; ++row) p.Put(row, col, kTrack, attr);
  p.Put(in.row, col, kArrowUp, attr);
  p.Put(in.row + in.height - 1, col, kArrowDown, attr);
  if (in.height > 2) p.Put(in.row + 1 + ScrollThumb(list), col, kThumb, attr);
}

void DrawList(Painter& p, const ListBox& list, bool focused) {
  const Rect r = ControlRect(list);
  const int fg = EffectivelyEnabled(list) ? list.fg : Sch(8);
  const std::uint8_t attr = Attr(fg, list.bg);
  const std::uint8_t selected = Attr(list.bg, fg);
  p.Fill(r, ' ', attr);
  p.Box(r, focused ? Border::kDouble : Border::kSingle, attr);
  const Rect in = InteriorRect(list);
  for (int i = 0; i < in.height; ++i) {
    const int entry = list.TopIndex() + i;
    if (entry >= list.ListCount()) break;
    const std::uint8_t a = entry == list.ListIndex() ? selected : attr;
    p.Fill({in.row + i, in.col, 1, in.width}, ' ', a);
    p.Text(in.row + i, in.col, list.List(entry), a, in.width);
  }
  if (ScrollBarShown(list)) DrawScrollBar(p, list, in);
}

// The caption with its "&" marks removed, and where the access letter is.
struct Caption {
  std::string text;
  int access = -1;
};
Caption PlainCaption(std::string_view marked) {
  Caption c;
  for (std::size_t i = 0; i < marked.size(); ++i) {
    if (marked[i] == '&' && i + 1 < marked.size()) {
      ++i;
      if (marked[i] != '&' && c.access < 0) c.access = static_cast<int>(c.text.size());
    }
    c.text += marked[i];
  }
  return c;
}

void DrawButton(Painter& p, const CommandButton& button, bool focused) {
  const Rect r = ControlRect(button);
  const bool enabled = EffectivelyEnabled(button);
  const int bg = button.bg;
  const std::uint8_t attr = Attr(enabled ? Sch(4) : Sch(8), bg);
  const bool three_d = Sch(15) != 0 && r.width > 2 && r.height >= 2;
  const bool pressed = S().held == &button && S().held_down;
  Rect face = r;
  if (three_d) {
    face.width -= 1;
    if (pressed) {
      face.col += 1;
    } else {
      // The shadow: the column right of the face, from its second row down.
      for (int row = r.row + 1; row < r.row + r.height; ++row)
        p.Put(row, r.col + r.width - 1, ' ', Attr(0, 0));
    }
  }
  p.Fill(face, ' ', attr);
  if (face.height >= 3) p.Box(face, focused ? Border::kDouble : Border::kSingle, attr);
  const Caption caption = PlainCaption(button.caption());
  const int inner = face.height >= 3 ? face.width - 2 : face.width;
  const int length = std::min(static_cast<int>(caption.text.size()), inner);
  int col = face.col + (face.width - length) / 2;
  if (pressed && !three_d) col = std::min(col + 1, face.col + face.width - length);
  const int row = face.row + face.height / 2;
  p.Text(row, col, caption.text, attr, length);
  if (enabled && caption.access >= 0 && caption.access < length)
    p.Put(row, col + caption.access,
          static_cast<std::uint8_t>(caption.text[static_cast<std::size_t>(caption.access)]),
          Attr(Sch(0), bg));
  if (focused && face.height < 3) {
    p.Put(row, face.col, '<', attr);
    p.Put(row, face.col + face.width - 1, '>', attr);
  }
}

void DrawTextBox(Painter& p, const TextBox& box, bool focused) {
  const Rect r = ControlRect(box);
  const int fg = EffectivelyEnabled(box) ? box.fg : Sch(8);
  const std::uint8_t attr = Attr(fg, box.bg);
  p.Fill(r, ' ', attr);
  const int scroll = ToolkitAccess::Scroll(const_cast<TextBox&>(box));
  const std::string& text = box.text();
  if (scroll < static_cast<int>(text.size()))
    p.Text(r.row, r.col, std::string_view(text).substr(static_cast<std::size_t>(scroll)), attr,
           r.width);
  if (!focused) return;
  if (box.sel_length() > 0) {
    for (int i = box.sel_start(); i < box.sel_start() + box.sel_length(); ++i) {
      if (i - scroll >= 0 && i - scroll < r.width) p.Reverse(r.row, r.col + i - scroll);
    }
  } else if (box.sel_start() - scroll < r.width) {
    p.Reverse(r.row, r.col + box.sel_start() - scroll);  // the caret
  }
}

void DrawFrame(Painter& p, const Frame& frame) {
  const Rect r = ControlRect(frame);
  const int fg = EffectivelyEnabled(frame) ? frame.fg : Sch(8);
  const std::uint8_t attr = Attr(fg, frame.bg);
  p.Fill(r, ' ', attr);
  p.Box(r, frame.border, attr);
  const std::string& caption = frame.caption();
  const int room = r.width - 2;
  if (caption.empty() || room <= 0) return;
  const int length = std::min(static_cast<int>(caption.size()), room);
  p.Text(r.row, r.col + 1 + (room - length) / 2, caption, attr, length);
}

void DrawControl(Painter& p, const Control& c, bool focused) {
  if (auto* label = dynamic_cast<const Label*>(&c))
    DrawLabel(p, *label);
  else if (auto* list = dynamic_cast<const ListBox*>(&c))
    DrawList(p, *list, focused);
  else if (auto* button = dynamic_cast<const CommandButton*>(&c))
    DrawButton(p, *button, focused);
  else if (auto* box = dynamic_cast<const TextBox*>(&c))
    DrawTextBox(p, *box, focused);
  else if (auto* frame = dynamic_cast<const Frame*>(&c))
    DrawFrame(p, *frame);
}

void DrawShadow(Painter& p, const Rect& r) {
  const std::uint8_t dark = 0x08;
  for (int row = r.row + 1; row <= r.row + r.height; ++row) {
    p.SetAttr(row, r.col + r.width, dark);
    p.SetAttr(row, r.col + r.width + 1, dark);
  }
  for (int col = r.col + 2; col < r.col + r.width; ++col) p.SetAttr(r.row + r.height, col, dark);
}

}  // namespace

bool ScrollBarShown(const ListBox& list) {
  return list.height > 2 && list.ListCount() > list.height - 2;
}

int ScrollThumb(const ListBox& list) {
  const int rows = list.height - 2;
  const int track = rows - 2;
  const int max_top = list.ListCount() - rows;
  if (track <= 1 || max_top <= 0) return 0;
  return std::min(track - 1, list.TopIndex() * (track - 1) / max_top);
}

void DrawForm(Painter& p, const Form& form, bool active) {
  const Rect r = FormRect(form);
  const std::uint8_t attr = Attr(form.fg, form.bg);
  p.Fill(r, ' ', attr);
  p.Box(r, form.border, attr);
  const std::uint8_t title = active ? Attr(Sch(2), Sch(1)) : Attr(Sch(17), Sch(16));
  const int room = r.width - 2;
  if (room > 0) {
    p.Fill({r.row, r.col + 1, 1, room}, ' ', title);
    const int length = std::min(static_cast<int>(form.caption.size()), room);
    p.Text(r.row, r.col + 1 + (room - length) / 2, form.caption, title, length);
  }
  const Control* focus = form.active_control();
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& c : form.controls()) {
      const bool frame = dynamic_cast<const Frame*>(c.get()) != nullptr;
      if (frame != (pass == 0) || !EffectivelyVisible(*c)) continue;
      DrawControl(p, *c, active && c.get() == focus);
    }
  }
  if (Sch(3) != 0) DrawShadow(p, r);
}

}  // namespace tk
