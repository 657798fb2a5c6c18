// The start-up check in the window: StatusForm shows its progress, each
// finding is a message box, and the files are written.
#pragma once

void RunStartupCheck();
