// The program's entry: start-up, the mode loop and shutdown, run on the
// current machine (plat::M()) in the current working directory. Returns the
// exit status; a window-close request ends the run with 0.
#pragma once

int RunProgram();

// Run before any window opens: a directory that cannot be listed would
// look empty. If it cannot be listed, prints "palmaker: cannot read the
// directory: REASON" on standard error and returns 1; otherwise returns 0.
int CheckWorkingDirectory();
