// Interpolate and Gamma: two colours are chosen, a panel with a slider,
// channel toggles, Cancel and Done opens above the menu button, and the
// range is recomputed from its saved copy on every change. The slider
// positions (program-wide) and the channel selection outlive the panel.
#include "editor/slider_procedures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "editor/editor_geometry.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/help_area.h"
#include "editor/pick_colour.h"
#include "editor/slider_maths.h"
#include "mouse/mouse.h"
#include "platform/keyboard.h"

namespace editor {

namespace {

struct PanelText {
  int row = 0;
  int col = 0;
  int shift = 0;  // pixels moved after printing on the text grid
};

struct PanelGeometry {
  Button button = Button::kCopy;
  int state = 0;      // help state code while the panel is open
  Span box;           // x range of the boxes and the slider track
  int toggle_bx = 0;  // x of the letter "R"
  int knob_x0 = 0;    // knob x = knob_x0 + knob_scale * s
  float knob_scale = 0;
  Span slider;        // x range of the slider click area
  int clear_top = 0;  // top of the area erased at the end
  PanelText done;
  PanelText cancel;
  PanelText rgb;
  bool lab_key = false;  // L switches to the run in CIELAB
};

const PanelGeometry kInterpolatePanel = {.button = Button::kInterpolate,
                                         .state = StateInterpolate,
                                         .box = {392, 496},
                                         .toggle_bx = 420,
                                         .knob_x0 = 394,
                                         .knob_scale = 48.0f,
                                         .slider = {394, 494},
                                         .clear_top = 345,
                                         .done = {53, 55, -4},
                                         .cancel = {49, 53, 4},
                                         .rgb = {45, 53, 4},
                                         .lab_key = true};
const PanelGeometry kGammaPanel = {.button = Button::kGamma,
                                   .state = StateGamma,
                                   .box = {328, 384},
                                   .toggle_bx = 332,
                                   .knob_x0 = 330,
                                   .knob_scale = 24.0f,
                                   .slider = {332, 382},
                                   .clear_top = 336,
                                   .done = {53, 43, 4},
                                   .cancel = {49, 43, -4},
                                   .rgb = {45, 42, 4}};

constexpr int kToggleY = 352;
constexpr Span kDoneRows{409, 432};
constexpr Span kCancelRows{377, 400};
constexpr Span kToggleRows{352, 358};
constexpr Span kSliderRows{441, 449};
constexpr char kEsc[] = "\x1b";
// The caption of the run in CIELAB, on the text row just above the panel.
constexpr int kCaptionRow = 43;
constexpr int kCaptionCol = 53;
constexpr char kLabCaption[] = "CIELAB";

using ApplyFn = void (*)(const SliderRun&, const ChannelSelection&, float);

void DrawKnob(const PanelGeometry& g, float s, int attr) {
  const int x = static_cast<int>(std::nearbyint(g.knob_x0 + g.knob_scale * s));
  Screen().Box(x, 441, x + 1, 449, attr);
}

// Texts are placed before the boxes are outlined: a shifted text moves the
// pixels beside it too.
void DrawPanel(EditorState& ed, const PanelGeometry& g, float s) {
  plat::GraphicsScreen& screen = Screen();
  screen.Box(g.box.from, 440, g.box.to, 450, kGrey);
  DrawKnob(g, s, kWhite);
  PrintShifted(ed, g.done.row, g.done.col, "Done", kWhite, g.done.shift);
  PrintShifted(ed, g.cancel.row, g.cancel.col, "Cancel", kWhite, g.cancel.shift);
  PrintShifted(ed, g.rgb.row, g.rgb.col, "R G B", kWhite, g.rgb.shift);
  screen.Box(g.box.from, 345, g.box.to, 368, kGrey);
  screen.Box(g.box.from, kCancelRows.from, g.box.to, kCancelRows.to, kGrey);
  screen.Box(g.box.from, kDoneRows.from, g.box.to, kDoneRows.to, kGrey);
  DrawChannelToggles(ed.channels, g.toggle_bx, kToggleY);
}

void ErasePanel(const PanelGeometry& g) {
  Screen().FillBox(g.box.from, g.clear_top, g.box.to, 455, kBlack);
}

// The caption shows while the run in CIELAB is on; the levels' run has none.
void DrawRunCaption(const SliderRun& run) {
  PrintAt(kCaptionRow, kCaptionCol, run.perceptual ? kLabCaption : "      ", kWhite);
}

enum class PanelEnd { kDone, kCancel };

class PanelLoop {
 public:
  PanelLoop(EditorState& ed, const PanelGeometry& g, SliderRun& run, float& s, ApplyFn apply)
      : ed_(ed), g_(g), run_(run), s_(s), apply_(apply) {}

  // With the pointer hidden: the slider's effect, the bars and the knob.
  void SliderUpdate() {
    s_ = std::clamp(s_, 0.0f, 2.0f);
    apply_(run_, ed_.channels, s_);
    RedrawAllBars();
    DrawKnob(g_, s_, kWhite);
    MouseShow();
  }

  PanelEnd Run() {
    int last_slider_x = 0;
    Pointer p;
    const float step = 1.0f / g_.knob_scale;
    for (;;) {
      const std::string key = ReadKeyUpper();
      if (key == kEsc || key == "C") return PanelEnd::kCancel;
      if (key == "D") return PanelEnd::kDone;
      if (key == "L" && g_.lab_key) {
        run_.perceptual = !run_.perceptual;
        MouseHide();
        DrawRunCaption(run_);
        apply_(run_, ed_.channels, s_);
        RedrawAllBars();
        MouseShow();
        continue;
      }
      if (key == "R" || key == "G" || key == "B") {
        bool& channel = key == "R"   ? ed_.channels.red
                        : key == "G" ? ed_.channels.green
                                     : ed_.channels.blue;
        channel = !channel;
        ChannelsChanged();
        continue;
      }
      if (IsExtended(key, plat::scan::kUp) || IsExtended(key, plat::scan::kRight) || key == "+") {
        MoveKnobBy(step);
        continue;
      }
      if (IsExtended(key, plat::scan::kLeft) || IsExtended(key, plat::scan::kDown) || key == "-") {
        MoveKnobBy(-step);
        continue;
      }

      ReadPointer(p);
      UpdateHelp(ed_.help, p.y, p.x, g_.state);
      if (!p.left) continue;
      if (kDoneRows.Holds(p.y) && g_.box.Holds(p.x)) return PanelEnd::kDone;
      if (kCancelRows.Holds(p.y) && g_.box.Holds(p.x)) return PanelEnd::kCancel;
      if (kToggleRows.Holds(p.y) && g_.box.Holds(p.x)) {
        MouseWaitRelease();
        if (ToggleAt(p.x)) ChannelsChanged();
      } else if (kSliderRows.Holds(p.y) && g_.slider.Holds(p.x) && p.x != last_slider_x) {
        // Only a click at another x than the last click moves the knob.
        last_slider_x = p.x;
        MouseHide();
        DrawKnob(g_, s_, kBlack);
        s_ = static_cast<float>(p.x - g_.knob_x0) / g_.knob_scale;
        SliderUpdate();
      }
    }
  }

 private:
  static bool IsExtended(const std::string& key, std::uint8_t scan_code) {
    return key.size() == 2 && key[0] == '\0' && static_cast<std::uint8_t>(key[1]) == scan_code;
  }

  void MoveKnobBy(float step) {
    MouseHide();
    DrawKnob(g_, s_, kBlack);
    s_ += step;
    SliderUpdate();
  }

  bool ToggleAt(int x) {
    const int bx = g_.toggle_bx;
    if (x >= bx + 8 && x <= bx + 13) return Flip(ed_.channels.red);
    if (x >= bx + 24 && x <= bx + 29) return Flip(ed_.channels.green);
    if (x >= bx + 40 && x <= bx + 45) return Flip(ed_.channels.blue);
    return false;
  }
  static bool Flip(bool& channel) {
    channel = !channel;
    return true;
  }

  void ChannelsChanged() {
    MouseHide();
    DrawChannelToggles(ed_.channels, g_.toggle_bx, kToggleY);
    apply_(run_, ed_.channels, s_);
    RedrawAllBars();
    MouseShow();
  }

  EditorState& ed_;
  const PanelGeometry& g_;
  SliderRun& run_;
  float& s_;
  ApplyFn apply_;
};

// Cancel: the range as it was when the panel opened, in CurPal and on screen.
void RestoreRange(const SliderRun& run) {
  for (int k = run.first; k <= run.second; ++k) {
    if (k < kFirstColour || k > kLastColour) continue;
    CurPal[k] = run.saved[k];
    ProgramAttribute(k);
  }
  RedrawAllBars();
}

}  // namespace

void DrawChannelToggles(const ChannelSelection& channels, int bx, int by) {
  const bool selected[] = {channels.red, channels.green, channels.blue};
  for (int i = 0; i < 3; ++i) {
    const int x = bx + 8 + 16 * i;
    Screen().FillBox(x, by, x + 5, by + 6, selected[i] ? kWhite : kGrey);
  }
}

void Interpolate(EditorState& ed) {
  const PanelGeometry& g = kInterpolatePanel;
  MouseHide();
  DrawButton(g.button, kWhite);
  auto [first, second] = ChooseTwoColours(ed, "Interpolate");
  if (first != 0 && std::abs(second - first) > 1) {
    if (first > second) std::swap(first, second);
    DrawPanel(ed, g, InterpolateSlider);
    PrintAt(kPromptRow, kPromptCol, "Interpolate - Use Slider - Done to end.", kWhite);

    SliderRun run;
    run.first = first;
    run.second = second;
    for (int k = first; k <= second; ++k)
      if (k >= kFirstColour && k <= kLastColour) run.saved[k] = CurPal[k];
    run.p1 = SplitColour(CellColour(first));
    run.p2 = SplitColour(CellColour(second));

    ApplyInterpolation(run, ed.channels, InterpolateSlider);
    RedrawAllBars();
    MouseShow();
    PanelLoop panel(ed, g, run, InterpolateSlider, ApplyInterpolation);
    if (panel.Run() == PanelEnd::kCancel) RestoreRange(run);
    if (run.perceptual) {
      MouseHide();
      run.perceptual = false;
      DrawRunCaption(run);
      MouseShow();
    }
  } else {
    // Cancelled, or neighbours with nothing between: the pointer, hidden
    // above, is shown again before the common end hides and shows it.
    MouseShow();
  }
  MouseHide();
  ClearCellMarks();
  ErasePanel(g);
  DrawButton(g.button, kGrey);
  MouseShow();
  FlushKeyboard();
}

void Gamma(EditorState& ed) {
  const PanelGeometry& g = kGammaPanel;
  MouseHide();
  DrawButton(g.button, kWhite);
  PrintAt(kPromptRow, kPromptCol, "Change Gamma - Choose your first colour ", kWhite);
  auto [first, second] = ChooseTwoColours(ed, "Change Gamma");
  if (first == 0) {
    MouseShow();
  } else {
    first = std::clamp(first, kFirstColour, kLastColour);
    second = std::clamp(second, kFirstColour, kLastColour);
    DrawButton(g.button, kWhite);
    DrawPanel(ed, g, GammaSlider);
    PrintAt(kPromptRow, kPromptCol, "Change Gamma - Use Slider - Done to end.", kWhite);
    MouseShow();
    MouseWaitRelease();

    if (first > second) std::swap(first, second);
    SliderRun run;
    run.first = first;
    run.second = second;
    for (int k = first; k <= second; ++k) run.saved[k] = CurPal[k];
    PanelLoop panel(ed, g, run, GammaSlider, ApplyGamma);
    panel.SliderUpdate();
    if (panel.Run() == PanelEnd::kCancel) RestoreRange(run);
  }
  MouseHide();
  ErasePanel(g);
  DrawButton(g.button, kGrey);
  ClearCellMarks();
  MouseShow();
  FlushKeyboard();
}

}  // namespace editor
