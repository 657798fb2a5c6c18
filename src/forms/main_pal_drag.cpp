// Drag and drop between the palette lists of MainPal. The hidden label
// LabDDrop carries the drag: its tag names the source list ("All" or
// "Sel"), its caption the index of the dragged entry (" 3", "-1").
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/pal_lists.h"
#include "forms/main_pal_handlers.h"

namespace main_pal {
namespace {

constexpr int kListInteriorTop = 6;  // form row of a list's first visible row

tk::Label& Carrier() {
  return Form().Get<tk::Label>("LabDDrop");
}

int RoundRow(float y) {
  return static_cast<int>(std::nearbyint(y));
}

std::string IndexText(int index) {
  return (index >= 0 ? " " : "") + std::to_string(index);
}

int CarriedIndex() {
  return std::atoi(Carrier().caption().c_str());
}

void StartDrag(const tk::ListBox& source, const char* tag, int left, float y) {
  tk::Label& carrier = Carrier();
  carrier.Move(left, RoundRow(y + kListInteriorTop), 20, 1);
  carrier.SetCaption(IndexText(source.ListIndex()));
  carrier.tag = tag;
  carrier.Drag();
}

// The index of the entry shown on drop row y of a list, or -1 above its
// first row. On a scrolled list this is the entry under the pointer.
int DropIndex(const tk::ListBox& list, float y) {
  const int row = RoundRow(y);
  return row < 0 ? -1 : list.TopIndex() + row;
}

void SelectClamped(tk::ListBox& list, int index) {
  if (list.ListCount() == 0) return;
  list.SetListIndex(std::clamp(index, 0, list.ListCount() - 1));
}

}  // namespace

void LstAllPalMouseDown(float y) {
  StartDrag(AllList(), "All", 1, y);
}

void LstSelPalMouseDown(float y) {
  if (SelList().ListCount() < 2) return;
  StartDrag(SelList(), "Sel", 40, y);
}

void LstAllPalDragDrop(tk::Control&) {
  tk::Label& carrier = Carrier();
  if (carrier.tag != "Sel") return;
  tk::ListBox& sel = SelList();
  const int i = CarriedIndex();
  if (i < 0 || i >= sel.ListCount()) return;
  sel.RemoveItem(i);
  SelectClamped(sel, i);
}

void LstSelPalDragDrop(tk::Control&, float y) {
  tk::Label& carrier = Carrier();
  tk::ListBox& sel = SelList();
  const int i = CarriedIndex();
  int p = DropIndex(sel, y);
  if (carrier.tag == "All") {
    const tk::ListBox& all = AllList();
    if (i < 0 || i >= all.ListCount()) return;
    if (sel.ListCount() >= kMaxSelectedPals) return;
    if (p >= 0) {
      p = std::min(p, sel.ListCount());
      sel.AddItem(all.List(i), p);
    }
    SelectClamped(sel, p);
  } else if (carrier.tag == "Sel") {
    if (i < 0 || i >= sel.ListCount()) return;
    if (p >= 0) {
      // Removing first may scroll a list shown to its end; the entry goes
      // back, so the list keeps its place.
      const int top = sel.TopIndex();
      const std::string text = sel.List(i);
      sel.RemoveItem(i);
      p = std::min(p, sel.ListCount());
      sel.AddItem(text, p);
      sel.SetTopIndex(top);
    }
    SelectClamped(sel, p);
  }
}

}  // namespace main_pal
