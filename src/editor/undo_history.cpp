/*
 * Keeps the palettes in a vector with at_ as the index of the current one. Undo and Redo move at_
 * and leave the steps alone, while Record and Amend cut off what follows it. At least one step
 * always remains, so steps_[at_] is valid.
 */
#include "editor/undo_history.h"

namespace editor {

void UndoHistory::Reset(const PalColours& opened) {
  steps_.assign(1, opened);
  at_ = 0;
  ++serial_;
}

bool UndoHistory::Record(const PalColours& palette) {
  if (palette == steps_[at_]) return false;
  steps_.resize(at_ + 1);
  steps_.push_back(palette);
  ++at_;
  ++serial_;
  return true;
}

bool UndoHistory::Amend(const PalColours& palette) {
  if (at_ == 0) return Record(palette);  // the opened palette is never replaced
  ++serial_;
  steps_.resize(at_ + 1);
  steps_[at_] = palette;
  if (steps_[at_] != steps_[at_ - 1]) return true;
  // With steps A and B, amending B to A removes it and makes A current again.
  steps_.pop_back();
  --at_;
  return false;
}

const PalColours& UndoHistory::Undo() {
  if (CanUndo()) {
    --at_;
    ++serial_;
  }
  return steps_[at_];
}

const PalColours& UndoHistory::Redo() {
  if (CanRedo()) {
    ++at_;
    ++serial_;
  }
  return steps_[at_];
}

}  // namespace editor
