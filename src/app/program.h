// The program's entry: start-up, the mode loop and shutdown, run on the
// current machine (plat::M()) in the current working directory. Returns the
// exit status; a window-close request ends the run with 0.
#pragma once

int RunProgram();

// Run before any window opens. Checks that the working directory can be
// listed: if not, prints "palmaker: cannot read the directory: REASON" on
// standard error and returns 1. Otherwise removes the temporary files of
// writes whose process died (see platform/stale_temporaries.h) and
// returns 0.
int PrepareWorkingDirectory();
