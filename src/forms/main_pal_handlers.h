// The event handlers of MainPal, split over the files of the form by
// purpose: set-up and selection (main_pal.cpp), commands
// (main_pal_commands.cpp), drag and drop (main_pal_drag.cpp).
#pragma once

#include "toolkit/toolkit.h"

namespace main_pal {

// Codes of CmdEditList: the element index is the command.
enum ListCommand {
  kAdd = 0,
  kRemove = 1,
  kUp = 2,
  kDown = 3,
  kSave = 4,
  kTop = 5,
  kEnd = 6,
  kView = 7,
};
// Codes of CmdEditPal.
enum FileCommand { kNew = 0, kEdit = 1, kCopy = 2 };

tk::Form& Form();
tk::ListBox& AllList();
tk::ListBox& SelList();
tk::Label& CurFileName();
tk::Label& CurFileCaption();

void CmdEditListClick(int index);
void CmdEditPalClick(int index);
void CmdexitClick();

void LstAllPalMouseDown(float y);
void LstSelPalMouseDown(float y);
void LstAllPalDragDrop(tk::Control& source);
void LstSelPalDragDrop(tk::Control& source, float y);

}  // namespace main_pal
