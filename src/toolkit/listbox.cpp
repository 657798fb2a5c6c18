// List boxes: entries, sorted insertion, and the selection rules. A change
// of the selected index runs on_click before the setter returns; setting
// the index already selected runs nothing.
#include <algorithm>

#include "toolkit/toolkit_state.h"

namespace tk {
namespace {

int VisibleRows(const ListBox& list) {
  return std::max(1, list.height - 2);
}

void ScrollToShow(ListBox& list, int index) {
  int& top = ToolkitAccess::Top(list);
  const int rows = VisibleRows(list);
  if (index < 0) return;
  if (index < top) top = index;
  if (index >= top + rows) top = index - rows + 1;
}

void ClampTop(ListBox& list) {
  int& top = ToolkitAccess::Top(list);
  const int max_top = std::max(0, list.ListCount() - VisibleRows(list));
  top = std::clamp(top, 0, max_top);
}

}  // namespace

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
  ScrollToShow(*this, i);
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
  ClampTop(*this);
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
  ClampTop(*this);
  Invalidate();
}

}  // namespace tk
