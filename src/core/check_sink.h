// What the start-up check shows and writes goes through a CheckSink: the
// status form and message boxes in the program, a record of the findings
// and of the writes it would make in a read-only check.
#pragma once

#include <string_view>

#include "core/file_messages.h"
#include "platform/dos_files.h"

inline constexpr int kProgressBarCells = 41;  // the longest bar

class CheckSink {
 public:
  virtual ~CheckSink() = default;

  // What is being done ("Checking Palette Files").
  virtual void ShowMessage(std::string_view text) = 0;
  // Progress: a count of files found, then a bar of `cells` blocks.
  virtual void ShowCount(int count) = 0;
  virtual void ShowBar(int cells) = 0;
  // One message box about `file`, answered before the check goes on.
  virtual void Report(std::string_view file, const BoxText& box) = 0;
  // Creates or safely replaces `file` with `bytes`.
  virtual plat::WriteResult Write(std::string_view file, std::string_view bytes) = 0;
};
