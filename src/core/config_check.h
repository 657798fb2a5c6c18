// The start-up check of the working directory: palette files complete, an
// order file naming 1 to 50 existing files, the built-ins when there is no
// palette file. Progress shows on StatusForm; every repair is reported in a
// message box. A failed write of the order file is silent and leaves the
// old file as it was.
#pragma once

inline constexpr int kMaxOrderNames = 50;

void CheckConfigFiles();
