/*
 * Builds the main form with its two palette lists and keeps the buttons and the current-file
 * labels in step with the selection. The labels themselves hold the current file: a list click
 * writes them through SetCurrentFile, and CurrentFile and CurrentDescription read them back. The
 * accessors look the form up by name at each call, so it must be loaded before they are used. The
 * lists are filled from the directory by MainPalLoad and RefillLists, or from given items by
 * LoadMainPalShowing.
 */
#include "forms/main_pal.h"

#include "core/pal_lists.h"
#include "core/text.h"
#include "forms/form_layout.h"
#include "forms/list_fill.h"
#include "forms/main_pal_handlers.h"
#include "platform/dos_files.h"

namespace main_pal {

constexpr std::string_view kFormName = "MainPal";

tk::Form& Form() {
  tk::Form* form = tk::FindForm(kFormName);
  if (!form) throw std::logic_error("form not loaded: MainPal");
  return *form;
}
tk::ListBox& AllList() {
  return Form().Get<tk::ListBox>("LstAllPal");
}
tk::ListBox& SelList() {
  return Form().Get<tk::ListBox>("LstSelPal");
}
tk::Label& CurFileName() {
  return Form().Get<tk::Label>("LabCurFileName");
}
tk::Label& CurFileCaption() {
  return Form().Get<tk::Label>("LabCurFileCaption");
}

namespace {

using namespace form_layout;

void AddEditListButton(tk::Form& form, int index, const char* caption, Cell cell) {
  auto& button = Place<tk::CommandButton>(form, "CmdEditList", index, cell);
  button.SetCaption(caption);
  // The index is captured by value because the handler outlives this call.
  button.on_click = [index] { CmdEditListClick(index); };
}

void AddEditPalButton(tk::Form& form, int index, const char* caption, Cell cell) {
  auto& button = Place<tk::CommandButton>(form, "CmdEditPal", index, cell);
  button.SetCaption(caption);
  button.on_click = [index] { CmdEditPalClick(index); };
}

void LstAllPalClick() {
  const tk::ListBox& all = AllList();
  // A negative index means that no item is selected; the buttons and the current file then stay as
  // they are.
  if (all.ListIndex() < 0) return;
  tk::Form& form = Form();
  form.Get<tk::CommandButton>("CmdEditList", kAdd).SetEnabled(true);
  form.Get<tk::CommandButton>("CmdEditPal", kEdit).SetEnabled(true);
  form.Get<tk::CommandButton>("CmdEditPal", kCopy).SetEnabled(true);
  SetCurrentFile(all.List(all.ListIndex()));
}

void LstSelPalClick() {
  const tk::ListBox& sel = SelList();
  if (sel.ListIndex() < 0) return;
  tk::Form& form = Form();
  // The loop needs kRemove to kEnd to be consecutive indices of existing buttons. Add is not among
  // them, as it is enabled by a selection in the other list.
  for (int i = kRemove; i <= kEnd; ++i)
    form.Get<tk::CommandButton>("CmdEditList", i).SetEnabled(true);
  form.Get<tk::CommandButton>("CmdEditPal", kEdit).SetEnabled(true);
  form.Get<tk::CommandButton>("CmdEditPal", kCopy).SetEnabled(true);
  SetCurrentFile(sel.List(sel.ListIndex()));
}

void MainPalLoad() {
  tk::Form& form = Form();
  form.Get<tk::Label>("LabHeader")
      .SetCaption(
          "Select the palette files you want in the list, order them, create and edit "
          "palettes.");
  {
    // The inner block ends the cache's life as soon as both lists are filled.
    plat::DirectoryCache cache;  // one reading for both lists
    FillAllPalList(true);
    FillSelPalList();
  }
  // These buttons act on a selected item, so they start disabled until a click handler of one of
  // the lists enables them.
  for (int i = kAdd; i <= kEnd; ++i)
    form.Get<tk::CommandButton>("CmdEditList", i).SetEnabled(false);
  form.Get<tk::CommandButton>("CmdEditPal", kEdit).SetEnabled(false);
  form.Get<tk::CommandButton>("CmdEditPal", kCopy).SetEnabled(false);
}

}  // namespace
}  // namespace main_pal

std::unique_ptr<tk::Form> CreateMainPal() {
  using namespace main_pal;
  using namespace form_layout;
  auto form = std::make_unique<tk::Form>(std::string(kFormName));
  SetUp(*form, "Palette Editor", {0, 0, 50, 80}, tk::Border::kSingle);

  // Tab order as added: the labels take no focus, so the focus goes
  // LstAllPal, Add, LstSelPal, Remove, Top, Up, Down, End, View, Save, New,
  // Edit, Copy, Exit.
  Place<tk::Label>(*form, "LabHeader", -1, {1, 13, 2, 51}).word_wrap = true;

  auto& all = Place<tk::ListBox>(*form, "LstAllPal", -1, {5, 1, 40, 24});
  // Only this list is sorted. LstSelPal must keep its items in the order they were added, since
  // that order is what the order file stores.
  all.sorted = true;
  all.on_click = LstAllPalClick;
  all.on_dbl_click = [] { CmdEditPalClick(kEdit); };
  all.on_mouse_down = [](int, int, float y, float) { LstAllPalMouseDown(y); };
  all.on_drag_drop = [](tk::Control& source, float, float) { LstAllPalDragDrop(source); };

  AddEditListButton(*form, kAdd, "&Add >>", {21, 26, 3, 13});

  auto& sel = Place<tk::ListBox>(*form, "LstSelPal", -1, {5, 40, 40, 24});
  sel.on_click = LstSelPalClick;
  sel.on_dbl_click = [] { CmdEditPalClick(kEdit); };
  sel.on_mouse_down = [](int, int, float y, float) { LstSelPalMouseDown(y); };
  sel.on_drag_drop = [](tk::Control& source, float y, float) { LstSelPalDragDrop(source, y); };

  AddEditListButton(*form, kRemove, "<< &Remove", {24, 26, 3, 13});
  AddEditListButton(*form, kTop, "Move> &Top ", {15, 65, 3, 13});
  AddEditListButton(*form, kUp, "Move &Up", {18, 65, 3, 13});
  AddEditListButton(*form, kDown, "Move &Down", {21, 65, 3, 13});
  AddEditListButton(*form, kEnd, "Move> E&nd", {24, 65, 3, 13});
  AddEditListButton(*form, kView, "&View ", {33, 65, 3, 13});
  AddEditListButton(*form, kSave, "&Save ", {36, 65, 3, 13});
  AddEditPalButton(*form, kNew, "&New ", {45, 0, 3, 13});
  AddEditPalButton(*form, kEdit, "&Edit ", {45, 13, 3, 13});
  AddEditPalButton(*form, kCopy, "&Copy", {45, 53, 3, 12});
  auto& exit = Place<tk::CommandButton>(*form, "Cmdexit", -1, {45, 65, 3, 13});
  exit.SetCaption("E&xit");
  exit.on_click = CmdexitClick;

  Place<tk::Label>(*form, "LabGen", 0, {4, 2, 1, 22}).SetCaption("All Palette Files");
  Place<tk::Label>(*form, "LabGen", 1, {4, 41, 1, 22}).SetCaption("Selected Palette Files");
  Place<tk::Label>(*form, "LabGen", 2, {45, 26, 1, 13}).SetCaption("Current File:");
  PlaceField<tk::Label>(*form, "LabCurFileName", -1, {45, 39, 1, 13});
  PlaceField<tk::Label>(*form, "LabCurFileCaption", -1, {46, 30, 1, 22});
  Place<tk::Label>(*form, "LabDDrop", -1, {11, 19, 1, 22}).SetVisible(false);

  // MainPalLoad finds the form through Form(), which throws while the form is not loaded, so it is
  // left to run at loading instead of being called here.
  form->on_load = MainPalLoad;
  return form;
}

void SetCurrentFile(const std::string& item) {
  main_pal::CurFileName().SetCaption(ItemFileName(item));
  main_pal::CurFileCaption().SetCaption(ItemDescription(item));
}

void SetCurrentFile(const std::string& name, const std::string& description) {
  main_pal::CurFileName().SetCaption(name);
  main_pal::CurFileCaption().SetCaption(description);
}

std::string CurrentFile() {
  // Trailing spaces are removed from the file name here, whereas CurrentDescription returns its
  // caption unchanged.
  return TrimRight(main_pal::CurFileName().caption());
}

std::string CurrentDescription() {
  return main_pal::CurFileCaption().caption();
}

tk::ListBox& AllPalList() {
  return main_pal::AllList();
}

tk::ListBox& SelectedPalList() {
  return main_pal::SelList();
}

std::vector<std::string> SelectedNames() {
  const tk::ListBox& sel = main_pal::SelList();
  std::vector<std::string> names;
  for (int i = 0; i < sel.ListCount(); ++i) names.push_back(ItemFileName(sel.List(i)));
  return names;
}

// Gives null when the form is not loaded, where Form() would throw.
tk::Form* FindMainPal() {
  return tk::FindForm(main_pal::kFormName);
}

void LoadMainPalShowing(const std::vector<std::string>& items, int chosen) {
  std::unique_ptr<tk::Form> form = CreateMainPal();
  // This also skips the rest of MainPalLoad, so the header text is not set and the buttons are not
  // disabled at the start.
  form->on_load = nullptr;  // the lists come from `items`, not the directory
  // Ownership passes to the toolkit and `form` is empty afterwards, so the lines below reach the
  // form through the accessors.
  tk::Load(std::move(form));
  for (const std::string& item : items) {
    main_pal::AllList().AddItem(item);
    // LstSelPal is unsorted, so position i in `items` is also row i here and `chosen` can be used
    // directly as its index; in the sorted LstAllPal the rows may differ.
    main_pal::SelList().AddItem(item);
  }
  // The selection handler makes the chosen item the current file.
  if (chosen >= 0) main_pal::SelList().SetListIndex(chosen);
}

void RefillLists(ListsWarning warning) {
  tk::ListBox& all = main_pal::AllList();
  // The count is taken once and the first row removed that many times, because the remaining rows
  // move up after each removal. An empty list skips the loop.
  for (int n = all.ListCount(); n > 0; --n) all.RemoveItem(0);
  // The cache must be created before the first fill to serve both. A message box shown during a
  // fill drops the reading, and the directory is then read again.
  plat::DirectoryCache cache;  // one reading for both lists
  FillAllPalList(warning == ListsWarning::kWarn);
  tk::ListBox& sel = main_pal::SelList();
  // Emptied first because FillSelPalList appends; without this the old items would stay above the
  // new ones.
  for (int n = sel.ListCount(); n > 0; --n) sel.RemoveItem(0);
  FillSelPalList();
}
