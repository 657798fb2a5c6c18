/*
 * Builds the status window with its message label above its progress label and hands it over
 * unshown. Neither label gets a caption here; the code that shows the form fills them in.
 */
#include "forms/status_form.h"

std::unique_ptr<tk::Form> CreateStatusForm() {
  auto form = std::make_unique<tk::Form>("StatusForm");
  form->caption = "Status:";
  form->top = 20;
  form->left = 16;
  form->height = 12;
  form->width = 49;
  form->border = tk::Border::kSingle;
  form->fg = 0;
  form->bg = 7;
  form->busy_pointer = true;

  tk::Label& message = form->Add<tk::Label>("LabMessage");
  message.top = 1;
  message.left = 2;
  message.height = 4;
  message.width = 43;
  message.SetAlignment(tk::Align::kCentre);

  // The double border leaves one row of 41 cells: a full bar.
  tk::Label& progress = form->Add<tk::Label>("LabProgress");
  progress.top = 6;
  progress.left = 2;
  progress.height = 3;
  // The two extra cells are the left and right border, so the inside is exactly kProgressBarCells
  // wide.
  progress.width = kProgressBarCells + 2;
  progress.border = tk::Border::kDouble;
  progress.SetAlignment(tk::Align::kLeft);

  for (tk::Label* label : {&message, &progress}) {
    label->fg = 0;
    label->bg = 7;
  }
  return form;
}
