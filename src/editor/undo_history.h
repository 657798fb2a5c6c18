// The steps of one editor run for undo and redo: the palette as the editor
// opened it, then the palette after each recorded change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/palette_file.h"

namespace editor {

class UndoHistory {
 public:
  // Starts afresh from the palette as it was opened.
  void Reset(const PalColours& opened);
  const PalColours& current() const { return steps_[at_]; }
  // A palette that differs from the current one becomes a new step; the
  // steps that could have been redone are dropped. False when equal.
  bool Record(const PalColours& palette);
  // Replaces the current step (a change merged into the last one). A step
  // that comes out equal to the one before it is dropped, and false says
  // so: there is no step left to merge into.
  bool Amend(const PalColours& palette);
  bool CanUndo() const { return at_ > 0; }
  bool CanRedo() const { return at_ + 1 < steps_.size(); }
  // The palette to show after the move; the history does not move when it
  // is already at its end.
  const PalColours& Undo();
  const PalColours& Redo();
  // Changes with every Record, Amend, Undo and Redo that moves, so that a
  // caller can tell whether the current step is still the one it made.
  std::uint64_t serial() const { return serial_; }
  std::size_t position() const { return at_; }
  std::size_t size() const { return steps_.size(); }

 private:
  std::vector<PalColours> steps_{PalColours{}};
  std::size_t at_ = 0;
  std::uint64_t serial_ = 0;
};

}  // namespace editor
