// Frames: a box with a centred caption in its top line. Controls placed in
// a frame stand in its interior and are drawn over it.
#include <algorithm>

#include "toolkit/painter.h"

namespace tk {

void Frame::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  Invalidate();
}

void Frame::Draw(Painter& p, bool) const {
  const Rect r = ControlRect(*this);
  const int colour = ShownForeground(*this);
  const std::uint8_t attr = Attr(colour, bg);
  p.Fill(r, ' ', attr);
  p.Box(r, border, attr);
  const int room = r.width - 2;
  if (caption_.empty() || room <= 0) return;
  const int length = std::min(static_cast<int>(caption_.size()), room);
  p.Text(r.row, r.col + 1 + (room - length) / 2, caption_, attr, length);
}

}  // namespace tk
