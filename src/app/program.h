// The program's entry: start-up, the mode loop and shutdown, run on the
// current machine (plat::M()) in the current working directory. Returns the
// exit status; a window-close request ends the run with 0.
#pragma once

int RunProgram();
