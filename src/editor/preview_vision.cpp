/*
 * Shows the previews as the current vision sees them by giving their two rectangles registers of
 * their own, so no block is redrawn. Stepping and resetting change the shared vision, then call
 * FollowPreviewVision to apply it. That call is also needed after a register change, as the areas
 * hold computed copies.
 */
#include "editor/preview_vision.h"

#include <cctype>
#include <string>
#include <vector>

#include "editor/editor_geometry.h"
#include "editor/editor_screen.h"
#include "mouse/mouse.h"

namespace editor {

namespace {

// Right of the 44 columns the commands' prompts use, above the white preview.
constexpr int kNameCol = 67;
constexpr int kNameWidth = 12;  // "Deuteranopia", the longest

colour::Vision g_vision = colour::Vision::kNormal;

void DrawName() {
  std::string name;
  if (g_vision != colour::Vision::kNormal) {
    name = colour::VisionName(g_vision);
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  }
  // Left padding aligns the name right and overwrites a longer one; at normal, twelve spaces erase
  // it. Names must not exceed kNameWidth.
  name.insert(0, kNameWidth - name.size(), ' ');
  PrintAt(kPromptRow, kNameCol, name, kWhite);
}

}  // namespace

void FollowPreviewVision() {
  if (g_vision == colour::Vision::kNormal) {
    if (!Screen().register_areas().empty()) Screen().SetRegisterAreas({});
    return;
  }
  std::array<ColourValue, 16> seen{};
  for (int k = 0; k < 16; ++k) seen[k] = colour::SimulateLevels(Screen().Register(k), g_vision);
  // The corners match the boxes in DrawPreviewAreas and must move with them.
  std::vector<plat::RegisterArea> areas = {{200, 60, 400, 220, seen}, {420, 60, 620, 220, seen}};
  if (areas != Screen().register_areas()) Screen().SetRegisterAreas(std::move(areas));
}

void StepPreviewVision() {
  g_vision = colour::NextVision(g_vision);
  FollowPreviewVision();
  MouseHide();
  DrawName();
  MouseShow();
}

void ResetPreviewVision() {
  g_vision = colour::Vision::kNormal;
  FollowPreviewVision();
}

}  // namespace editor
