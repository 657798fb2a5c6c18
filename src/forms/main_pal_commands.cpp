// The list commands (CmdEditList), the file commands (CmdEditPal) and Exit
// of MainPal.
#include <algorithm>

#include "core/file_messages.h"
#include "core/globals.h"
#include "core/pal_lists.h"
#include "core/palette_file.h"
#include "core/text.h"
#include "forms/edit_pal.h"
#include "forms/list_fill.h"
#include "forms/main_pal.h"
#include "forms/main_pal_handlers.h"
#include "forms/new_pal.h"

namespace main_pal {
namespace {

// The text and title come from PalWriteBox, so the commands that write a file report a failure in
// the same words.
void ReportWriteError(const std::string& file) {
  const BoxText box = PalWriteBox(file);
  tk::MsgBox(box.text, tk::kMbOk, box.title);
}

// Only the texts change places and the selection stays where it was, so each command that moves an
// entry sets the selection itself afterwards. The text of `a` is kept first because the first
// SetList overwrites it.
void Exchange(tk::ListBox& list, int a, int b) {
  const std::string text = list.List(a);
  list.SetList(a, list.List(b));
  list.SetList(b, text);
}

// Appends the entry selected in the full list, wherever the selection in the other list stands.
// Nothing happens when that list already holds kMaxSelectedPals entries or when no entry is
// selected. There is no test for duplicates, so an entry can be added twice.
void Add() {
  tk::ListBox& all = AllList();
  tk::ListBox& sel = SelList();
  if (sel.ListCount() >= kMaxSelectedPals) return;
  const std::string text = all.ListIndex() >= 0 ? all.List(all.ListIndex()) : "";
  if (text.empty()) return;
  sel.AddItem(text);
  sel.SetListIndex(sel.ListCount() - 1);
  // Moving on by one lets repeated Adds take successive entries. On the last entry the selection
  // stays, since there is no next one.
  if (all.ListIndex() != all.ListCount() - 1) all.SetListIndex(all.ListIndex() + 1);
}

// The last remaining entry is kept, so this command cannot empty the list.
void Remove(tk::ListBox& sel, int selection) {
  if (sel.ListCount() <= 1 || selection <= -1) return;
  sel.RemoveItem(selection);
  // The selection stays on its row, which now holds the following entry. After removing row 4 of
  // five entries, min(4, 3) selects the new last row.
  sel.SetListIndex(std::min(selection, sel.ListCount() - 1));
}

void Up(tk::ListBox& sel, int selection) {
  // This covers both no selection (-1) and the top row (0), which has nothing above it to exchange
  // with.
  if (selection <= 0) return;
  Exchange(sel, selection - 1, selection);
  sel.SetListIndex(selection - 1);
}

void Down(tk::ListBox& sel, int selection) {
  if (selection <= -1 || selection >= sel.ListCount() - 1) return;
  Exchange(sel, selection, selection + 1);
  sel.SetListIndex(selection + 1);
}

void Top(tk::ListBox& sel, int selection) {
  if (selection <= 0) return;
  // Exchanging neighbours carries the entry up row by row, so the others keep their order: in A B
  // C D with selection 2, j = 2 gives A C B D and j = 1 gives C A B D. One exchange of rows 0 and
  // 2 would put A behind B.
  for (int j = selection; j >= 1; --j) Exchange(sel, j - 1, j);
  sel.SetListIndex(0);
}

void End(tk::ListBox& sel, int selection) {
  const int count = sel.ListCount();
  if (selection <= -1 || selection >= count - 1) return;
  // The mirror of Top. The loop ends at count - 2 because Exchange also touches row j + 1.
  for (int j = selection; j <= count - 2; ++j) Exchange(sel, j, j + 1);
  sel.SetListIndex(count - 1);
}

// Leaves the form for another mode. PalMode is set before the form hides, so the mode is already
// in place for whatever runs next.
void HandOver(std::int16_t mode) {
  PalMode = mode;
  Form().Hide();
}

void New() {
  tk::Form& dialog = tk::Load(CreateNewPal());
  dialog.Get<tk::TextBox>("TxtFileName").SetText("UNTITLED");
  dialog.Get<tk::TextBox>("TxtPalDesc").SetText("UNDESCRIBED");
  // The dialog's Cancel only hides it, so the tag must say Cancel beforehand.
  dialog.tag = "Cancel";
  dialog.ShowModal();
  if (dialog.tag == "Cancel") {
    tk::Unload(dialog);
    return;
  }
  // No file is written here: the name, the description and the grey colours are only made current.
  // The texts must be read before the Unload below.
  SetCurrentFile(dialog.Get<tk::TextBox>("TxtFileName").text() + ".tnp",
                 dialog.Get<tk::TextBox>("TxtPalDesc").text());
  ColoursToCurPal(DefaultGreyPalette());
  tk::Unload(dialog);
  HandOver(PalModeNew);
}

// Loads the current file's colours into CurPal; false (already reported by
// ReadPalFile) when it cannot be read.
bool LoadCurrentColours(const std::string& file) {
  const FileResult<PalFile> read = ReadPalFile(file);
  if (!read) {
    const BoxText box = ReadPalFileBox(read.problem());
    tk::MsgBox(box.text, tk::kMbOk, box.title);
    return false;
  }
  // CurPal changes only after a successful read, so a file that cannot be read leaves its colours
  // alone.
  ColoursToCurPal(read->colours);
  return true;
}

// Three outcomes: "OK" takes over the description and hands over under PalModeEdit without
// writing, "SAVE" writes the file and stays in the lists, and with another tag the typed
// description is dropped.
void Edit() {
  tk::Form& dialog = tk::Load(CreateEditPal());
  dialog.Get<tk::Label>("LabCurFileName").SetCaption(CurFileName().caption());
  dialog.Get<tk::TextBox>("TxtPalDesc").SetText(CurFileCaption().caption());
  dialog.tag = "Cancel";
  const std::string file = TrimRight(CurFileName().caption());
  // The colours are loaded before the dialog is shown. When that fails, the dialog is unloaded
  // without having appeared.
  if (file.empty() || !LoadCurrentColours(file)) {
    tk::Unload(dialog);
    return;
  }
  dialog.ShowModal();
  const std::string description = dialog.Get<tk::TextBox>("TxtPalDesc").text();
  if (dialog.tag == "OK") {
    CurFileCaption().SetCaption(description);
    tk::Unload(dialog);
    HandOver(PalModeEdit);
    return;
  }
  if (dialog.tag == "SAVE") {
    // Written first, so a failed write leaves the current file as it was.
    const std::string target = CurFileName().caption();
    if (WritePalFile(target, StoredDescription(description), ColoursFromCurPal()).ok) {
      CurFileCaption().SetCaption(description);
      RefillLists(ListsWarning::kWarn);
    } else {
      ReportWriteError(target);
    }
  }
  tk::Unload(dialog);
}

// The source's colours go into CurPal first and are written from there under the new name, so an
// unreadable source never gets as far as the dialog.
void Copy() {
  const std::string file = TrimRight(CurFileName().caption());
  if (file.empty() || !LoadCurrentColours(file)) return;
  tk::Form& dialog = tk::Load(CreateNewPal());
  const std::string& name = CurFileName().caption();
  dialog.Get<tk::TextBox>("TxtFileName")
      .SetText(name.substr(0, name.size() > 4 ? name.size() - 4 : 0));
  dialog.Get<tk::TextBox>("TxtPalDesc").SetText(CurFileCaption().caption());
  dialog.tag = "Cancel";
  dialog.caption = "Copy File:";
  dialog.ShowModal();
  if (dialog.tag != "Cancel") {
    // The description is stored exactly as typed, spaces included.
    const std::string description = dialog.Get<tk::TextBox>("TxtPalDesc").text();
    const std::string target = dialog.Get<tk::TextBox>("TxtFileName").text() + ".tnp";
    if (WritePalFile(target, description, ColoursFromCurPal()).ok) {
      SetCurrentFile(target, description);
      RefillLists(ListsWarning::kWarn);
    } else {
      ReportWriteError(target);
    }
  }
  tk::Unload(dialog);
}

}  // namespace

void CmdEditListClick(int index) {
  tk::ListBox& sel = SelList();
  // Taken once before the command runs; the commands treat -1 as no selection and do nothing.
  const int selection = sel.ListIndex();
  switch (index) {
    case kAdd:
      Add();
      break;
    case kRemove:
      Remove(sel, selection);
      break;
    case kUp:
      Up(sel, selection);
      break;
    case kDown:
      Down(sel, selection);
      break;
    case kSave:
      SaveOrderFile();
      break;
    case kTop:
      Top(sel, selection);
      break;
    case kEnd:
      End(sel, selection);
      break;
    case kView:
      HandOver(PalModeView);
      break;
    default:
      break;
  }
}

void CmdEditPalClick(int index) {
  switch (index) {
    case kNew:
      New();
      break;
    case kEdit:
      Edit();
      break;
    case kCopy:
      Copy();
      break;
    default:
      break;
  }
}

void CmdexitClick() {
  HandOver(PalModeExit);
}

}  // namespace main_pal
