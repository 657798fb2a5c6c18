/*
 * Connects the list fillers and the order-file writer to the list boxes of the main form.
 * ListBoxSink passes items to one box and reports to message boxes; SaveOrderFile goes the other
 * way and collects the items in list order.
 */
#include "forms/list_fill.h"

#include <string>
#include <vector>

#include "core/pal_lists.h"
#include "core/palette_file.h"
#include "forms/main_pal.h"
#include "platform/dos_files.h"
#include "toolkit/toolkit.h"

namespace {

// The user may change the directory while a box waits: what follows reads
// it again.
void ShowBox(const BoxText& box) {
  tk::MsgBox(box.text, tk::kMbOk, box.title);
  plat::ForgetDirectoryReading();
}

class ListBoxSink : public ListFillSink {
 public:
  explicit ListBoxSink(tk::ListBox& list) : list_(list) {}
  void AddItem(const std::string& item) override { list_.AddItem(item); }
  void Report(const BoxText& box) override { ShowBox(box); }

 private:
  // Not owned: the list box must outlive the sink, which here lasts for one fill.
  tk::ListBox& list_;
};

}  // namespace

void FillAllPalList(bool warn) {
  ListBoxSink all(AllPalList());
  FillAllPalList(warn, all);
}

void FillSelPalList() {
  ListBoxSink sel(SelectedPalList());
  FillSelPalList(sel);
}

bool SaveOrderFile() {
  const tk::ListBox& sel = SelectedPalList();
  std::vector<std::string> items;
  for (int i = 0; i < sel.ListCount(); ++i) items.push_back(sel.List(i));
  // The argument selects the overload that takes the items, so this is not a recursive call.
  if (!SaveOrderFile(items).ok) {
    ShowBox(OrderWriteBox(kOrderFileName));
    return false;
  }
  return true;
}
