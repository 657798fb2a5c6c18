#include "forms/list_fill.h"

#include <string>
#include <vector>

#include "core/pal_lists.h"
#include "core/palette_file.h"
#include "platform/toolkit/toolkit.h"

namespace {

tk::ListBox& MainPalList(std::string_view name) {
  return tk::ControlOf<tk::ListBox>("MainPal", name);
}

void ShowBox(const BoxText& box) {
  tk::MsgBox(box.text, tk::kMbOk, box.title);
}

class ListBoxSink : public ListFillSink {
 public:
  explicit ListBoxSink(tk::ListBox& list) : list_(list) {}
  void AddItem(const std::string& item) override { list_.AddItem(item); }
  void Report(const BoxText& box) override { ShowBox(box); }

 private:
  tk::ListBox& list_;
};

}  // namespace

void FillAllPalList(bool warn) {
  ListBoxSink all(MainPalList("LstAllPal"));
  FillAllPalList(warn, all);
}

void FillSelPalList() {
  ListBoxSink sel(MainPalList("LstSelPal"));
  FillSelPalList(sel);
}

bool SaveOrderFile() {
  const tk::ListBox& sel = MainPalList("LstSelPal");
  std::vector<std::string> items;
  for (int i = 0; i < sel.ListCount(); ++i) items.push_back(sel.List(i));
  if (!SaveOrderFile(items).ok) {
    ShowBox(OrderWriteBox(kOrderFileName));
    return false;
  }
  return true;
}
