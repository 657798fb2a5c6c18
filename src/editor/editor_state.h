// The state of one editor run, set afresh on every entry, and the state
// codes every polling loop passes to the help update.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "editor/editor_geometry.h"
#include "editor/undo_history.h"
#include "platform/graphics_screen.h"

namespace editor {

enum StateCode : int {
  StateMain = 0,
  StatePicking = 1,
  StateInterpolate = 2,
  StateGamma = 3,
  StateDragging = 4,
};

struct ChannelSelection {
  bool red = true;
  bool green = true;
  bool blue = true;
};

// The colour lines of the palette file as the editor found them (entries
// 2..14 hold lines 2..14, without the spaces around them).
using FileLines = std::array<std::string, 16>;

struct HelpState {
  int last_state = -1;  // -1: the first update blanks the area
  int last_topic = 0;   // 0: nothing shown
  // The values view (key N) in place of the topics, in every state.
  bool values_view = false;
  int values_cell = 0;                       // the cell it shows; 0 follows the pointer
  std::array<std::string, 10> values_shown;  // rows 32..41 as drawn
  FileLines file_lines;
  // A note drawn over the area (the figures of T) stays until the pointer
  // leaves this place or the state changes.
  bool note_held = false;
  int note_y = 0;
  int note_x = 0;
  int note_state = 0;
};

// Editing from the keyboard: the chosen bar, a level being typed for it,
// and the last keyboard change, which a quick repeat on the same bar joins.
struct KeyEditing {
  int bar = -1;              // -1: none chosen yet, nothing marked
  std::string typed;         // digits typed for the chosen bar, or of a colour
  int colour_cell = 0;       // the cell a typed #RRGGBB is for; 0: a level is typed
  bool prompt_used = false;  // the prompt line shows the typed level or a refusal
  int step_bar = -1;         // the bar of the last keyboard step
  std::uint64_t step_ms = 0;
  std::uint64_t step_serial = 0;  // the history's serial after that step
};

// Everything one editor run keeps. The two slider positions are
// program-wide (InterpolateSlider, GammaSlider).
struct EditorState {
  ColourValue clipboard = 0;
  bool clipboard_filled = false;
  ChannelSelection channels;
  int lock_row = 0;  // the bar being dragged, 0 = none
  Span lock_x{kBarLeft, kBarRight};
  HelpState help;
  UndoHistory history;
  KeyEditing keys;
  plat::PixelBlock image;                // label strip and panel captures
  std::optional<plat::PixelBlock> drag;  // only while a colour is dragged
};

}  // namespace editor
