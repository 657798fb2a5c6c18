// The start-up check of the working directory: palette files complete, an
// order file naming 1 to 50 existing files, the built-ins when there is no
// palette file. Progress, every finding (one message box each) and every
// write go through the sink, so the same check runs in the window and as a
// read-only report. A failed write of the order file is reported with the
// box Save shows ("List File Error:", "Error Writing File.") and leaves the
// old file as it was.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/check_sink.h"
#include "core/file_problem.h"

inline constexpr int kMaxOrderNames = 50;

// The check of the order file: its names in order, the ones to keep
// exactly as read, one finding per box (a name that is no file, more than
// 50 names, or kCannotRead: then nothing is kept and nothing rewritten).
// An order file read with LF as its line end (LineEndOf) is read that way
// and is to be rewritten.
// `written` holds the upper-case names this check has written so far, which
// count as existing files. Changes nothing.
struct OrderFileCheck {
  std::vector<FileProblem> findings;
  std::vector<std::string> kept;
  bool readable = true;
  bool rewrite = false;
};
OrderFileCheck CheckOrderFile(const std::set<std::string>& written = {});

// The check's step for one palette file: CheckPalFile, a box for each
// finding, then the rewrite ("Error Opening File." when it fails).
void CheckOnePalFile(const std::string& file, CheckSink& sink);

// The whole check. A built-in palette that cannot be written ends it: the
// result is then that write's kCannotWrite problem, and the program is to
// end with status 1.
std::optional<FileProblem> CheckConfigFiles(CheckSink& sink);
