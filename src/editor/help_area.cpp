// The help area (200, 239)-(620, 333): the topic under the pointer, by the
// editor's state. Text is printed only when the topic or the state changes,
// so a resting pointer causes no drawing.
#include "editor/help_area.h"

#include <string>

#include "editor/editor_geometry.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/help_texts.h"
#include "editor/values_view.h"
#include "mouse/mouse.h"

namespace editor {

namespace {

// Ten text rows, matching the ten strings of a note. With 8-pixel cells they cover y 248..327 and
// x 208..615, inside the help box below.
constexpr int kHelpFirstRow = 32;
constexpr int kHelpLastRow = 41;
constexpr int kHelpCol = 27;
constexpr int kHelpWidth = 51;

constexpr Span kMenuRows{kMenuTop, 32767};  // y >= 456
constexpr Span kAnyRow{-32768, 32767};
constexpr Span kColumn{kColumnLeft, kColumnRight};

struct Region {
  Span rows;
  Span cols;
  int topic = 0;
};

// The 0 is a placeholder: each state gives this box its own topic through With.
constexpr Region kHelpBox{{239, 333}, {200, 620}, 0};
constexpr Region kBlackPreview{{60, 220}, {200, 400}, -2};
constexpr Region kWhitePreview{{60, 220}, {420, 620}, -3};

constexpr Region With(Region r, int topic) {
  return {r.rows, r.cols, topic};
}

// Each state's rules in order; the last one that matches wins.
constexpr Region kMainRules[] = {
    {kMenuRows, {392, 496}, 1},  // Interpolate
    {kMenuRows, {504, 552}, 2},  // Save
    {kMenuRows, {560, 632}, 3},  // Abandon
    {kMenuRows, {328, 384}, 4},  // Gamma
    {kMenuRows, {272, 320}, 5},  // Flip
    {kMenuRows, {208, 264}, 7},  // Paste, enabled or not
    {kMenuRows, {152, 200}, 8},  // Copy
    {kAnyRow, {kBarLeft, kBarRight}, 6},
    With(kHelpBox, -1),
    kBlackPreview,
    kWhitePreview,
    {kAnyRow, kColumn, -4},
};
// The menu buttons have no rule here, so pointing at one while picking adds no topic.
constexpr Region kPickingRules[] = {
    With(kHelpBox, 12), kBlackPreview, kWhitePreview, {kAnyRow, kColumn, 11}};
constexpr Region kInterpolateRules[] = {With(kHelpBox, 22),
                                        kBlackPreview,
                                        kWhitePreview,
                                        {kAnyRow, kColumn, 21},
                                        {{409, 432}, {392, 496}, 23},
                                        {{377, 400}, {392, 496}, 24},
                                        {{345, 368}, {392, 496}, 25},
                                        {{441, 449}, {394, 494}, 26}};
// The same rows and topics as for Interpolate, but in the columns of the Gamma button; if the
// panel layout changes, both tables need it.
constexpr Region kGammaRules[] = {With(kHelpBox, 22),
                                  kBlackPreview,
                                  kWhitePreview,
                                  {kAnyRow, kColumn, 21},
                                  {{409, 432}, {328, 384}, 23},
                                  {{377, 400}, {328, 384}, 24},
                                  {{345, 368}, {328, 384}, 25},
                                  {{441, 449}, {328, 384}, 26}};

// A state without a table gets an empty span, so the search finds no topic.
std::span<const Region> RulesOf(int state) {
  switch (state) {
    case StateMain:
      return kMainRules;
    case StatePicking:
      return kPickingRules;
    case StateInterpolate:
      return kInterpolateRules;
    case StateGamma:
      return kGammaRules;
    default:
      return {};
  }
}

}  // namespace

int HelpTopicAt(int y, int x, int state) {
  // While a colour is dragged the text is the same wherever the pointer is, so no table is
  // searched.
  if (state == StateDragging) return 31;
  int topic = 0;
  for (const Region& r : RulesOf(state))
    if (r.rows.Holds(y) && r.cols.Holds(x)) topic = r.topic;
  return topic;
}

// Draws without blanking first, because each row is brought to the full width. The topic and
// values records are left alone here; NoteHeld resets them when the note goes.
void ShowHeldNote(HelpState& help, const std::array<std::string, 10>& rows, int y, int x,
                  int state) {
  MouseHide();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::string line = rows[i];
    // Pads or cuts to exactly 51 characters, so the line covers what stood there and cannot run
    // past the area.
    line.resize(kHelpWidth, ' ');
    PrintAt(kHelpFirstRow + static_cast<int>(i), kHelpCol, line, kWhite);
  }
  MouseShow();
  help.note_held = true;
  help.note_y = y;
  help.note_x = x;
  help.note_state = state;
}

// Compares the position exactly, so a move of one pixel releases the note. Releasing also draws:
// it blanks the area.
bool NoteHeld(HelpState& help, int y, int x, int state) {
  if (!help.note_held) return false;
  if (y == help.note_y && x == help.note_x && state == help.note_state) return true;
  help.note_held = false;
  ShowHelp(0);
  // Both records must be cleared with the area. Otherwise a pointer still on the same topic would
  // count as already served and the area would stay blank.
  help.last_topic = 0;
  help.values_shown = {};
  return false;
}

// A held note comes before the values view, and that before the topics. When a note is released,
// the same call goes on to draw what belongs there.
void UpdateHelp(HelpState& help, int y, int x, int state) {
  if (NoteHeld(help, y, x, state)) return;
  if (help.values_view) {
    UpdateValuesView(help, y, x);
    return;
  }
  // Needed even if the topic number is the same in both states; the initial -1 matches no state,
  // so the first topic update blanks the area.
  if (state != help.last_state) {
    ShowHelp(0);
    help.last_state = state;
    help.last_topic = 0;
  }
  const int topic = HelpTopicAt(y, x, state);
  if (topic != 0 && topic != help.last_topic) {
    // Topics print only their own lines at their own length, so the old text must be blanked
    // first.
    ShowHelp(0);
    ShowHelp(topic);
    help.last_topic = topic;
  } else if (topic == 0 && help.last_topic != 0) {
    ShowHelp(0);
    help.last_topic = 0;
  }
}

// Brackets its own drawing with hide and show, and leaves the pointer shown. It does not touch
// HelpState, so a caller must keep last_topic in step.
void ShowHelp(int topic) {
  MouseHide();
  if (topic == 0) {
    const std::string blank(kHelpWidth, ' ');
    for (int row = kHelpFirstRow; row <= kHelpLastRow; ++row) PrintAt(row, kHelpCol, blank, kWhite);
  } else {
    for (const HelpLine& line : HelpText(topic)) PrintAt(line.row, kHelpCol, line.text, kWhite);
  }
  MouseShow();
}

}  // namespace editor
