// NewPal, the dialog that names a palette file and gives its description,
// for New and Copy. The OK button sets the tag to "OK" once the description
// is not empty, the name is not empty and an existing file may be replaced.
#pragma once

#include <memory>

#include "toolkit/toolkit.h"

// "NewPal" with TxtFileName, TxtPalDesc, CmdArr(0..1), Frame1, Frame2,
// LabFileExtension; caption "New Palette".
std::unique_ptr<tk::Form> CreateNewPal();
