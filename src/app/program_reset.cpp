#include "app/program_reset.h"

#include "core/globals.h"
#include "core/pal_lists.h"
#include "mouse/mouse.h"
#include "toolkit/toolkit.h"

ProgramReset::ProgramReset() {
  ResetProgramState();
  ResetMouseServices();
  tk::ResetToolkit();
  ResetPalLists();
}

ProgramReset::~ProgramReset() {
  tk::ResetToolkit();
}
