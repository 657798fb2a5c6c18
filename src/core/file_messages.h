// The message boxes that report file problems: one title and text per step
// that shows a box. Every box has the single button OK.
#pragma once

#include <string>
#include <string_view>

#include "core/file_problem.h"

inline constexpr std::string_view kPalFileErrorTitle = "Palette File Error:";
inline constexpr std::string_view kListFileErrorTitle = "List File Error:";
inline constexpr std::string_view kFilesMissingTitle = "Files Missing.";

struct BoxText {
  std::string_view title;
  std::string text;  // lines separated by CR LF
};

// Edit, Copy and the viewer: a palette file that could not be read.
BoxText ReadPalFileBox(const FileProblem& problem);
// The viewer: no palette of the selected list could be read.
BoxText NoReadablePalBox();
// The start-up check: a finding of the check of one palette file.
BoxText PalCheckBox(const FileProblem& problem);
// The start-up check: a finding about the order file or the directory.
BoxText OrderCheckBox(const FileProblem& problem);
// Filling the palette lists: more than 100 files, or a palette file or the
// order file that cannot be read.
BoxText ListFillBox(const FileProblem& problem);
// Writing a palette file failed (the editor's Save, Edit's Save, Copy).
BoxText PalWriteBox(std::string_view file);
// Writing the order file failed (Save, and the start-up check's rewrites).
BoxText OrderWriteBox(std::string_view file);
