// The two drags of the command loop: a channel bar, which changes one level
// of a colour, and a colour, which moves to another cell of the column.
#include "editor/editor_drags.h"

#include <algorithm>
#include <utility>

#include "editor/editor_geometry.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/help_area.h"
#include "mouse/mouse.h"

namespace editor {

namespace {

constexpr std::uint16_t kHalfTone = 0x5555;
constexpr int kDragTop = 32;  // the dragged frame stays over cells 2..14
constexpr int kDragBottom = 447;

int BarLevel(int x) {
  return std::clamp(x - kBarLeft, 0, kMaxLevel);
}

void DrawDragFrame(int left, int top, int attr) {
  plat::GraphicsScreen& g = Screen();
  g.Box(left, top, left + 50, top + 31, attr);
  g.Box(left + 1, top + 1, left + 49, top + 30, attr);
  g.Box(left + 2, top + 2, left + 48, top + 29, attr, kHalfTone);
  g.Box(left + 3, top + 3, left + 47, top + 28, attr, kHalfTone);
}

// Keeps what lies under the frame in the drag buffer, then draws the frame.
void LiftFrame(EditorState& ed, int left, int top, int attr) {
  *ed.drag = Screen().Capture(left, top, left + 50, top + 31);
  DrawDragFrame(left, top, attr);
}

// Moves the dragged colour from cell s to cell t; the cells between move
// one place towards s.
void MoveColour(int s, int t) {
  if (s == t) return;  // dropped where it started: the drag is cancelled
  if (s < t) {
    for (int k = s; k <= t - 1; ++k) {
      std::swap(CurPal[k], CurPal[k + 1]);
      ProgramAttribute(k);
    }
  } else {
    for (int k = s; k >= t + 1; --k) {
      std::swap(CurPal[k], CurPal[k - 1]);
      ProgramAttribute(k);
    }
  }
  ProgramAttribute(t);
}

}  // namespace

void SetCellLevels(int k, const Levels& levels) {
  CurPal[k] = JoinColour(levels);
  ProgramAttribute(k);
  MouseHide();
  DrawCellBars(k, levels.red, levels.green, levels.blue);
  MouseShow();
}

void ChangeChannelBar(EditorState& ed, int y, int x) {
  int k = kFirstColour;
  int yk = 0;
  for (; k <= kLastColour; ++k) {
    yk = kCellPitch * (14 - k) + 37;  // 5 below the top of cell k
    if (y >= yk && y <= yk + 20) break;
  }
  if (k > kLastColour) return;  // the bars of cells 1 and 15 stay fixed

  Levels l = SplitColour(CellColour(k));
  bool matched = false;
  if (y >= yk && y <= yk + 6) {
    l.red = BarLevel(x);
    matched = true;
  }
  if (y >= yk + 8 && y <= yk + 14) {
    l.green = BarLevel(x);
    matched = true;
  }
  if (y >= yk + 16 && y <= yk + 22) {
    l.blue = BarLevel(x);
    matched = true;
  }
  if (matched) {
    SetCellLevels(k, l);
    ed.lock_row = y;
  }
  FlushKeyboard();
}

void DragColour(EditorState& ed, int y, int x) {
  const int s = CellAtY(y);
  if (s == kBlackCell || s == kWhiteCell) return;

  ed.drag.emplace();
  const int dx = x - kColumnLeft;
  const int dy = y % kCellPitch;
  MouseHide();
  MarkCell(s);
  LiftFrame(ed, x - dx, y - dy, s);
  MouseShow();
  int last_x = x;
  int last_y = y;

  Pointer p;
  for (;;) {
    ReadPointer(p);
    UpdateHelp(ed.help, p.y, p.x, StateDragging);
    if (!p.left) break;
    int px = p.x;
    int py = p.y;
    // Each clamp that applies moves the real pointer to the clamped place.
    if (px - dx < 1) {
      px = dx + 1;
      MouseSetPos(static_cast<std::int16_t>(px), static_cast<std::int16_t>(py));
    }
    if (px < kColumnLeft || px > kColumnRight) {
      px = std::clamp(px, kColumnLeft, kColumnRight);
      MouseSetPos(static_cast<std::int16_t>(px), static_cast<std::int16_t>(py));
    }
    if (py < kDragTop || py > kDragBottom) {
      py = std::clamp(py, kDragTop, kDragBottom);
      MouseSetPos(static_cast<std::int16_t>(px), static_cast<std::int16_t>(py));
    }
    if (px == last_x && py == last_y) continue;
    MouseHide();
    Screen().Put(last_x - dx, last_y - dy, *ed.drag);
    last_x = px;
    last_y = py;
    LiftFrame(ed, px - dx, py - dy, s);
    MouseShow();
  }

  // The drop: the row of the release, held to the colour cells.
  const int t = std::clamp(CellAtY(p.y), kFirstColour, kLastColour);
  MoveColour(s, t);
  MouseHide();
  Screen().Put(last_x - dx, last_y - dy, *ed.drag);
  RedrawAllBars();
  ClearCellMarks();
  MouseShow();
  FlushKeyboard();
  ed.drag.reset();
}

}  // namespace editor
