// The help area: the topic under the pointer in each state, and its drawing.
#pragma once

#include <array>
#include <cstdio>
#include <string>

#include "editor/editor_state.h"

namespace editor {

// A line of text for the help area or the prompt line, printf-formatted
// (at most 95 characters; the area shows 51).
template <typename... Args>
std::string FormatLine(const char* format, Args... args) {
  char line[96];
  std::snprintf(line, sizeof line, format, args...);
  return line;
}

// The topic for a pointer position in a state; 0 when none.
int HelpTopicAt(int y, int x, int state);
void UpdateHelp(HelpState& help, int y, int x, int state);
void ShowHelp(int topic);
// Draws rows 32..41 as given in place of the topic or values view, held
// until the pointer leaves (y, x) or the state changes.
void ShowHeldNote(HelpState& help, const std::array<std::string, 10>& rows, int y, int x,
                  int state);
// True while a held note stays; once released, the area is blank and the
// next update draws the topic or the values view afresh.
bool NoteHeld(HelpState& help, int y, int x, int state);

}  // namespace editor
