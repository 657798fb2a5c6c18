// EditPal, the description dialog of the list form's Edit command. Its tag
// reports the choice: "Cancel" (as preset by the caller), "OK" (go on to the
// colour editor) or "SAVE" (store the description now).
#pragma once

#include <memory>
#include <string>

#include "toolkit/toolkit.h"

// "EditPal" with TxtPalDesc, LabCurFileName, CmdArr(0..2), Label1(0), Frame1.
std::unique_ptr<tk::Form> CreateEditPal();

// The file name the loaded dialog shows in LabCurFileName, as shown.
std::string EditPalFileName();
