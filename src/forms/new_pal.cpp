/*
 * Builds the dialog that asks for a file name and a description, and checks both when OK is
 * pressed. The answer stays in the form: Ok sets the tag and hides it, while Cancel hides it with
 * the tag untouched. A caller therefore sets another tag before showing it and reads the boxes
 * before unloading it. Nothing is written here; the disk is only asked whether the file exists.
 */
#include "forms/new_pal.h"

#include "forms/form_layout.h"
#include "forms/key_rules.h"
#include "platform/dos_files.h"

namespace {

using namespace form_layout;

enum { kCancel = 0, kOk = 1 };

void Ok(tk::Form& form) {
  tk::TextBox& name = form.Get<tk::TextBox>("TxtFileName");
  if (form.Get<tk::TextBox>("TxtPalDesc").text().empty()) {
    ShowDescriptionTooShort();
    return;
  }
  // An empty name gets no message; the dialog just stays open.
  if (name.text().empty()) return;
  // The box holds the name without its extension, so the test adds the one the callers add.
  if (plat::FileExists(name.text() + ".tnp")) {
    // Starting on No, Enter twice never replaces a file.
    const int answer = tk::MsgBox("File Already Exists.\n\rOverwrite?",
                                  tk::kMbYesNoCancel | tk::kMbDefaultButton2, "FILE:");
    // No and Cancel both lead back to the name box.
    if (answer != tk::kIdYes) {
      name.SetFocus();
      // The focus may already be there (Enter in the box): select anyway.
      SelectAllOnFocus(name);
      return;
    }
  }
  form.tag = "OK";
  form.Hide();
}

}  // namespace

std::unique_ptr<tk::Form> CreateNewPal() {
  auto form = std::make_unique<tk::Form>("NewPal");
  SetUp(*form, "New Palette", {18, 25, 14, 29}, tk::Border::kDouble);
  tk::Form& f = *form;

  auto& frame1 = Place<tk::Frame>(f, "Frame1", -1, {5, 1, 3, 25});
  frame1.SetCaption("Palette Description");
  auto& name = PlaceField<tk::TextBox>(f, "TxtFileName", -1, {0, 1, 1, 17});
  auto& desc = PlaceField<tk::TextBox>(f, "TxtPalDesc", -1, {0, 1, 1, 21}, &frame1);
  auto& cancel = Place<tk::CommandButton>(f, "CmdArr", kCancel, {9, 1, 3, 12});
  cancel.SetCaption("&Cancel");
  auto& ok = Place<tk::CommandButton>(f, "CmdArr", kOk, {9, 14, 3, 12});
  ok.SetCaption("&OK");
  ok.is_default = true;
  auto& frame2 = Place<tk::Frame>(f, "Frame2", -1, {1, 1, 3, 25});
  frame2.SetCaption("File Name");
  // The box was placed before its frame existed, so it joins the frame here.
  name.container = &frame2;
  PlaceField<tk::Label>(f, "LabFileExtension", -1, {0, 18, 1, 4}, &frame2).SetCaption(".TNP");

  name.on_key_press = [&name](int& key) { FileNameKeyRule(name, key); };
  name.on_got_focus = [&name] { SelectAllOnFocus(name); };
  desc.on_key_press = [&desc](int& key) { DescKeyRule(desc, key, kDescLimit); };
  desc.on_got_focus = [&desc] { SelectAllOnFocus(desc); };
  cancel.on_click = [&f] { f.Hide(); };
  ok.on_click = [&f] { Ok(f); };
  return form;
}
