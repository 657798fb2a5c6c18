// Labels: a caption of one or more lines, aligned within the label's width,
// wrapped at word boundaries when asked, in an optional box.
#include <algorithm>

#include "toolkit/painter.h"

namespace tk {
namespace {

int AlignedCol(const Rect& area, int length, Align align) {
  switch (align) {
    case Align::kRight:
      return area.col + area.width - length;
    case Align::kCentre:
      return area.col + (area.width - length) / 2;
    case Align::kLeft:
      break;
  }
  return area.col;
}

}  // namespace

void Label::SetCaption(std::string caption) {
  if (caption_ == caption) return;
  caption_ = std::move(caption);
  Invalidate();
}

void Label::SetAlignment(Align alignment) {
  if (alignment_ == alignment) return;
  alignment_ = alignment;
  Invalidate();
}

void Label::Draw(Painter& p, bool) const {
  const Rect r = ControlRect(*this);
  const int colour = ShownForeground(*this);
  const std::uint8_t attr = Attr(colour, bg);
  p.Fill(r, ' ', attr);
  Rect area = r;
  if (border != Border::kNone) {
    p.Box(r, border, attr);
    area = {r.row + 1, r.col + 1, r.height - 2, r.width - 2};
  }
  std::vector<std::string> lines;
  for (const std::string& line : SplitLines(caption_)) {
    if (!word_wrap) {
      lines.push_back(line);
      continue;
    }
    for (std::string& piece : WrapLine(line, area.width)) lines.push_back(std::move(piece));
  }
  for (int i = 0; i < area.height && i < static_cast<int>(lines.size()); ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    const int length = std::min(static_cast<int>(line.size()), area.width);
    const int col = AlignedCol(area, length, alignment_);
    // Right alignment keeps the end of a text that is too long.
    const std::size_t from =
        alignment_ == Align::kRight ? line.size() - static_cast<std::size_t>(length) : 0;
    p.Text(area.row + i, col, std::string_view(line).substr(from), attr, length);
  }
}

}  // namespace tk
