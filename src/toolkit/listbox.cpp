// List boxes: entries, sorted insertion, and the selection rules. A change
// of the selected index runs on_click before the setter returns; setting
// the index already selected runs nothing.
//
// Drawn in a box, double while focused, with a scroll bar in the right
// border column while the entries do not fit. The movement keys move the
// selection; a letter selects the next entry that starts with it. A press
// on an entry selects it (running the click handler, also when the entry
// was selected already), then raises the mouse-pressed event, whose handler
// may begin a manual drag; two presses on one entry within the double-click
// time also raise the double click. The wheel scrolls, selecting nothing.
#include <algorithm>
#include <cctype>

#include "platform/keyboard.h"
#include "toolkit/painter.h"

namespace tk {
namespace {

int VisibleRows(const ListBox& list) {
  return std::max(1, list.height - 2);
}

}  // namespace

void ListBox::ScrollToShow(int index) {
  const int rows = VisibleRows(*this);
  if (index < 0) return;
  if (index < top_index_) top_index_ = index;
  if (index >= top_index_ + rows) top_index_ = index - rows + 1;
}

void ListBox::ClampTop() {
  const int max_top = std::max(0, ListCount() - VisibleRows(*this));
  top_index_ = std::clamp(top_index_, 0, max_top);
}

const std::string& ListBox::List(int i) const {
  if (i < 0 || i >= ListCount()) throw std::out_of_range("list entry " + std::to_string(i));
  return items_[static_cast<std::size_t>(i)];
}

void ListBox::SetList(int i, std::string text) {
  if (i < 0 || i >= ListCount()) throw std::out_of_range("list entry " + std::to_string(i));
  items_[static_cast<std::size_t>(i)] = std::move(text);
  Invalidate();
}

void ListBox::SetListIndex(int i) {
  if (i < -1 || i >= ListCount()) throw std::out_of_range("list index " + std::to_string(i));
  if (i == index_selected_) return;
  index_selected_ = i;
  ScrollToShow(i);
  Invalidate();
  RunHandler(form(), on_click);
}

namespace {

bool CollatesBefore(const std::string& a, const std::string& b) {
  const auto folded = [](char c) {
    return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  };
  const auto by_folded = [&](char x, char y) { return folded(x) < folded(y); };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), by_folded)) return true;
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), by_folded)) return false;
  return a < b;
}

}  // namespace

void ListBox::AddItem(std::string text) {
  if (!sorted) {
    AddItem(std::move(text), ListCount());
    return;
  }
  // Letters collate without regard to case, as list boxes do, then by
  // bytes; equal texts keep their order of arrival.
  const auto at = std::upper_bound(items_.begin(), items_.end(), text, CollatesBefore);
  AddItem(std::move(text), static_cast<int>(at - items_.begin()));
}

void ListBox::AddItem(std::string text, int index) {
  if (index < 0 || index > ListCount())
    throw std::out_of_range("list insert " + std::to_string(index));
  items_.insert(items_.begin() + index, std::move(text));
  if (index_selected_ >= index) ++index_selected_;
  Invalidate();
}

void ListBox::RemoveItem(int index) {
  if (index < 0 || index >= ListCount())
    throw std::out_of_range("list remove " + std::to_string(index));
  items_.erase(items_.begin() + index);
  if (index_selected_ == index)
    index_selected_ = -1;
  else if (index_selected_ > index)
    --index_selected_;
  ClampTop();
  Invalidate();
}

void ListBox::Clear() {
  items_.clear();
  index_selected_ = -1;
  top_index_ = 0;
  Invalidate();
}

void ListBox::SetTopIndex(int i) {
  top_index_ = i;
  ClampTop();
  Invalidate();
}

namespace {

constexpr std::uint8_t kArrowUp = 24;
constexpr std::uint8_t kArrowDown = 25;
constexpr std::uint8_t kTrack = 176;
constexpr std::uint8_t kThumb = 219;
constexpr int kWheelRows = 3;  // rows a list scrolls per wheel step

bool ScrollBarShown(const ListBox& list) {
  return list.height > 2 && list.ListCount() > list.height - 2;
}

// The thumb's row within the track (between the arrows).
int ScrollThumb(const ListBox& list) {
  const int rows = list.height - 2;
  const int track = rows - 2;
  const int max_top = list.ListCount() - rows;
  if (track <= 1 || max_top <= 0) return 0;
  return std::min(track - 1, list.TopIndex() * (track - 1) / max_top);
}

}  // namespace

void ListBox::DrawScrollBar(Painter& p) const {
  const Rect in = InteriorRect(*this);
  const int col = in.col + in.width;
  const std::uint8_t attr = Attr(Sch(14), Sch(13));
  for (int row = in.row; row < in.row + in.height; ++row) p.Put(row, col, kTrack, attr);
  p.Put(in.row, col, kArrowUp, attr);
  p.Put(in.row + in.height - 1, col, kArrowDown, attr);
  if (in.height > 2) p.Put(in.row + 1 + ScrollThumb(*this), col, kThumb, attr);
}

void ListBox::Draw(Painter& p, bool focused) const {
  const Rect r = ControlRect(*this);
  const int colour = ShownForeground(*this);
  const std::uint8_t attr = Attr(colour, bg);
  const std::uint8_t selected = Attr(bg, colour);
  p.Fill(r, ' ', attr);
  p.Box(r, focused ? Border::kDouble : Border::kSingle, attr);
  const Rect in = InteriorRect(*this);
  for (int i = 0; i < in.height; ++i) {
    const int entry = top_index_ + i;
    if (entry >= ListCount()) break;
    const std::uint8_t a = entry == index_selected_ ? selected : attr;
    p.Fill({in.row + i, in.col, 1, in.width}, ' ', a);
    p.Text(in.row + i, in.col, List(entry), a, in.width);
  }
  if (ScrollBarShown(*this)) DrawScrollBar(p);
}

bool ListBox::MoveKey(std::uint8_t scan_code) {
  const int count = ListCount();
  const int rows = std::max(1, height - 2);
  const int at = index_selected_;
  int to = at;
  switch (scan_code) {
    case plat::scan::kUp:
      to = at - 1;
      break;
    case plat::scan::kDown:
      to = at + 1;
      break;
    case plat::scan::kHome:
      to = 0;
      break;
    case plat::scan::kEnd:
      to = count - 1;
      break;
    case plat::scan::kPageUp:
      to = at - std::max(1, rows - 1);
      break;
    case plat::scan::kPageDown:
      to = std::max(at, 0) + std::max(1, rows - 1);
      break;
    default:
      return false;
  }
  if (count == 0) return true;
  SetListIndex(std::clamp(to, 0, count - 1));
  return true;
}

// Selects the next entry after the selected one whose text starts with the
// character, without regard to case, wrapping round; nothing when none does.
void ListBox::SelectByLetter(unsigned char ch) {
  const int count = ListCount();
  const int wanted = std::toupper(ch);
  for (int step = 1; step <= count; ++step) {
    const int i = (std::max(index_selected_, -1) + step + count) % count;
    const std::string& text = List(i);
    if (!text.empty() && std::toupper(static_cast<unsigned char>(text[0])) == wanted) {
      SetListIndex(i);
      return;
    }
  }
}

// Every key reaches the list once the form has taken its own: a letter
// never presses a button from here.
bool ListBox::Key(const std::string& key) {
  if (key.size() == 2 && key[0] == '\0') {
    MoveKey(static_cast<std::uint8_t>(key[1]));
    return true;
  }
  const auto ch = static_cast<unsigned char>(key[0]);
  if (ch > ' ') SelectByLetter(ch);
  return true;
}

void ListBox::ScrollBarPress(int row) {
  const Rect in = InteriorRect(*this);
  const int rows = in.height;
  const int top = top_index_;
  if (row == in.row) {
    SetTopIndex(top - 1);
  } else if (row == in.row + rows - 1) {
    SetTopIndex(top + 1);
  } else {
    const int thumb = in.row + 1 + ScrollThumb(*this);
    SetTopIndex(row < thumb ? top - rows : row > thumb ? top + rows : top);
  }
}

void ListBox::MouseDown(const MousePress& press) {
  State& s = S();
  FocusControl(form(), this);
  const Rect in = InteriorRect(*this);
  const int row = press.row;
  const int col = press.col;
  if (!in.Contains(row, col)) {
    if (ScrollBarShown(*this) && col == in.col + in.width && row >= in.row &&
        row < in.row + in.height)
      ScrollBarPress(row);
    return;
  }
  const int entry = top_index_ + (row - in.row);
  bool double_click = false;
  if (entry < ListCount()) {
    // A press selects even the entry already selected: the click handler
    // runs either way, so the entry pressed last is the one acted on.
    if (entry == index_selected_)
      RunHandler(form(), on_click);
    else
      SetListIndex(entry);
    const std::uint64_t now = plat::M().NowMs();
    double_click = s.last_press_list == this && s.last_press_entry == entry &&
                   now - s.last_press_ms <= kDoubleClickMs;
    s.last_press_list = double_click ? nullptr : this;
    s.last_press_entry = entry;
    s.last_press_ms = now;
  } else {
    s.last_press_list = nullptr;
  }
  if (on_mouse_down) {
    const auto y = static_cast<float>(row - in.row);
    const auto x = static_cast<float>(col - in.col);
    const int shift = plat::M().shift_state;
    RunHandler(form(), [&] { on_mouse_down(press.button, shift, y, x); });
  }
  if (double_click) RunHandler(form(), on_dbl_click);
}

void ListBox::Wheel(int steps) {
  const long long top = top_index_ + static_cast<long long>(steps) * kWheelRows;
  SetTopIndex(static_cast<int>(std::clamp<long long>(top, 0, ListCount())));
}

void ListBox::Drop(Control& source, int row, int col) {
  if (!on_drag_drop) return;
  const Rect in = InteriorRect(*this);
  const auto y = static_cast<float>(row - in.row);
  const auto x = static_cast<float>(col - in.col);
  RunHandler(form(), [&] { on_drag_drop(source, y, x); });
}

}  // namespace tk
