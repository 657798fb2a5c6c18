// Placing the controls of the program's forms: a position in cells within a
// container, and the colours of the forms (black on light grey, the text
// fields light green on dark grey).
#pragma once

#include <string>

#include "toolkit/toolkit.h"

namespace form_layout {

inline constexpr int kTextFg = 0;
inline constexpr int kFormBg = 7;
inline constexpr int kFieldFg = 10;
inline constexpr int kFieldBg = 8;

struct Cell {
  int top, left, height, width;
};

template <class T>
T& Place(tk::Form& form, std::string name, int index, Cell cell, tk::Control* container = nullptr) {
  T& control = form.Add<T>(std::move(name), index);
  control.top = cell.top;
  control.left = cell.left;
  control.height = cell.height;
  control.width = cell.width;
  control.fg = kTextFg;
  control.bg = kFormBg;
  control.container = container;
  return control;
}

template <class T>
T& PlaceField(tk::Form& form, std::string name, int index, Cell cell,
              tk::Control* container = nullptr) {
  T& control = Place<T>(form, std::move(name), index, cell, container);
  control.fg = kFieldFg;
  control.bg = kFieldBg;
  return control;
}

inline void SetUp(tk::Form& form, const char* caption, Cell cell, tk::Border border) {
  form.caption = caption;
  form.top = cell.top;
  form.left = cell.left;
  form.height = cell.height;
  form.width = cell.width;
  form.border = border;
  form.fg = kTextFg;
  form.bg = kFormBg;
}

// The message of an OK or Edit with an empty description.
inline void ShowDescriptionTooShort() {
  tk::MsgBox("Length of dscription must be\n\rgreater than one character.", tk::kMbOk,
             "Description:");
}

}  // namespace form_layout
