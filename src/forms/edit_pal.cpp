/*
 * Builds the description dialog and turns its three buttons into a tag for the caller. Each click
 * runs CmdArrClick, which normally ends by hiding the form, so the caller can then read the tag
 * and the text.
 */
#include "forms/edit_pal.h"

#include "forms/form_layout.h"
#include "forms/key_rules.h"

namespace {

using namespace form_layout;

// CmdArr indices; the screen order is Cancel, Save, Edit.
enum { kCancel = 0, kEdit = 1, kSave = 2 };

void CmdArrClick(tk::Form& form, int index) {
  switch (index) {
    case kCancel:
      break;
    case kEdit:
      // Only Edit insists on a description; returning before Hide keeps the dialog open for
      // another try. Save accepts an empty one.
      if (form.Get<tk::TextBox>("TxtPalDesc").text().empty()) {
        ShowDescriptionTooShort();
        return;
      }
      form.tag = "OK";
      break;
    case kSave:
      form.tag = "SAVE";
      break;
  }
  form.Hide();
}

}  // namespace

std::unique_ptr<tk::Form> CreateEditPal() {
  auto form = std::make_unique<tk::Form>("EditPal");
  SetUp(*form, "Edit Palette", {19, 20, 12, 40}, tk::Border::kDouble);
  tk::Form& f = *form;

  auto& desc = PlaceField<tk::TextBox>(f, "TxtPalDesc", -1, {0, 1, 1, 21});
  auto& cancel = Place<tk::CommandButton>(f, "CmdArr", kCancel, {7, 0, 3, 12});
  cancel.SetCaption("&Cancel");
  cancel.is_cancel = true;
  auto& save = Place<tk::CommandButton>(f, "CmdArr", kSave, {7, 13, 3, 12});
  save.SetCaption("&Save");
  auto& edit = Place<tk::CommandButton>(f, "CmdArr", kEdit, {7, 26, 3, 12});
  edit.SetCaption("&Edit");
  edit.is_default = true;
  PlaceField<tk::Label>(f, "LabCurFileName", -1, {1, 11, 1, 13});
  Place<tk::Label>(f, "Label1", 0, {1, 1, 1, 10}).SetCaption("File Name:");
  auto& frame = Place<tk::Frame>(f, "Frame1", -1, {3, 5, 3, 25});
  frame.SetCaption("Palette Description");
  // The text box is added before its frame, so its container can only be set here. Its position
  // {0, 1} counts from the frame.
  desc.container = &frame;

  desc.on_key_press = [&desc](int& key) { DescKeyRule(desc, key, kDescLimit); };
  desc.on_got_focus = [&desc] { SelectAllOnFocus(desc); };
  for (auto* button : {&cancel, &save, &edit}) {
    // The index is copied into the handler because the loop variable is gone by the time of a
    // click; f refers to the heap object, which stays put when the unique_ptr is returned.
    const int index = button->index();
    button->on_click = [&f, index] { CmdArrClick(f, index); };
  }
  return form;
}

std::string EditPalFileName() {
  return tk::ControlOf<tk::Label>("EditPal", "LabCurFileName").caption();
}
