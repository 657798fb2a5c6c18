// screens_bench: the program run headless on a script through every screen,
// timing what a person waits for: entering the editor (its drawing
// included), entering the viewer, one viewer step, and one present of each
// screen. A present is timed twice: the frame alone (RenderFrame, what any
// back end pays) and a whole present into an SDL2 window (frame, texture
// upload, scaling, swap), when a window can be opened; run it under a
// display (bench/run.sh runs it under Xvfb).
//
// Prints one line per figure, "label<TAB>microseconds<TAB>note", each the
// median of many repetitions. Exits 1 when the script does not reach a
// screen it expects. SCREENS_BENCH_PNG=DIR writes the frame of each screen
// timed there, to check which screen it was.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "platform/frame.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "platform/sdl/sdl_window.h"
#include "platform/working_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
using plat::Machine;
using plat::Script;
using plat::VideoMode;

double MicrosSince(Clock::time_point since) {
  return std::chrono::duration<double, std::micro>(Clock::now() - since).count();
}

double Median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

void Fail(const std::string& why) {
  std::fprintf(stderr, "screens_bench: %s\n", why.c_str());
  std::exit(1);
}

void Print(const std::string& label, double micros, const std::string& note = "") {
  std::printf("%s\t%.0f\t%s\n", label.c_str(), micros, note.c_str());
}

class ScreensBench {
 public:
  explicit ScreensBench(plat::SdlWindow* window) : window_(window) {}

  // Times kPresents presents of the screen the program shows once it has
  // settled (the script's wait lets it go idle first), each after a change
  // of one character cell (text) or one 8 x 8 block (graphics), as a key
  // makes; the screen is kept for the side-by-side figures.
  Script& TimePresents(Script& script, const std::string& screen, VideoMode mode) {
    return script.Wait(20).Call([this, screen, mode](Machine& m) {
      if (m.mode() != mode) Fail("not on the " + screen);
      std::vector<double> frame;
      std::vector<double> window;
      plat::Frame scratch;
      for (int i = 0; i < kPresents; ++i) {
        const auto start = Clock::now();
        plat::RenderFrame(m, scratch);
        frame.push_back(MicrosSince(start));
      }
      if (mode == VideoMode::kText)
        text_shots_.push_back(m.text);
      else
        graphics_shots_.push_back(m.graphics);
      if (window_) {
        for (int i = 0; i < kPresents; ++i) {
          Touch(m);
          const auto start = Clock::now();
          window_->Present(m);
          window.push_back(MicrosSince(start));
        }
        if (kPresents % 2 != 0) Touch(m);  // back as it was
      }
      if (const char* dir = std::getenv("SCREENS_BENCH_PNG"))
        plat::WritePng(scratch, std::string(dir) + "/" + screen + ".png");
      char note[64];
      std::snprintf(note, sizeof note, "frame alone %.0f", Median(frame));
      if (window_)
        Print("present, " + screen, Median(window), note);
      else
        Print("present (frame only, no window), " + screen, Median(frame));
    });
  }

  // Text-screen presents beside graphics-screen presents (the list form and
  // the editor), interleaved so that both see the same load: each after a
  // one-cell change; then text presents that change the whole screen (the
  // welcome form and the list form in turn), beside graphics ones again.
  void TimePresentsSideBySide() {
    if (!window_ || text_shots_.size() < 3 || graphics_shots_.empty()) return;
    Machine text(*window_);
    Machine graphics(*window_);
    graphics.SetGraphicsMode();
    text.text = text_shots_[2];
    graphics.graphics = graphics_shots_.front();
    std::vector<double> text_cell, graphics_cell, text_whole, graphics_beside_whole;
    auto timed = [](Machine& m, std::vector<double>& samples) {
      const auto start = Clock::now();
      m.backend().Present(m);
      samples.push_back(MicrosSince(start));
    };
    for (int i = 0; i < 2 * kPresents; ++i) {
      Touch(text);
      timed(text, text_cell);
      Touch(graphics);
      timed(graphics, graphics_cell);
    }
    for (int i = 0; i < 2 * kPresents; ++i) {
      text.text = text_shots_[i % 2 == 0 ? 0 : 2];
      timed(text, text_whole);
      Touch(graphics);
      timed(graphics, graphics_beside_whole);
    }
    char note[96];
    std::snprintf(note, sizeof note, "graphics %.0f, ratio %.2f (aim 1.2)", Median(graphics_cell),
                  Median(text_cell) / Median(graphics_cell));
    Print("present side by side, text (one cell changed)", Median(text_cell), note);
    std::snprintf(note, sizeof note, "graphics %.0f, ratio %.2f", Median(graphics_beside_whole),
                  Median(text_whole) / Median(graphics_beside_whole));
    Print("present side by side, text (whole screen changed)", Median(text_whole), note);
  }

  // Times `action` from the poll that delivers its first event to the
  // first poll at which its keys have been read, the program is in `mode`
  // and the screen has changed. The program's work between two polls runs
  // without polling, so what the keys started has been done by then.
  Script& TimeAction(Script& script, const std::string& what, VideoMode mode,
                     const std::function<void(Script&)>& action) {
    script.Call([this](Machine& m) {
      retries_ = 0;
      started_screen_ = ScreenStamp(m);
      started_ = Clock::now();
    });
    action(script);
    return script.Call([this, what, mode](Machine& m) { Finish(m, what, mode); });
  }

  void PrintActions() const {
    for (const auto& [what, samples] : samples_) Print(what, Median(samples));
  }

  static constexpr int kPresents = 100;

 private:
  void Finish(Machine& m, const std::string& what, VideoMode mode) {
    if (m.mode() == mode && m.keyboard.Empty() && ScreenStamp(m) != started_screen_) {
      samples_[what].push_back(MicrosSince(started_));
      return;
    }
    if (++retries_ > kMaxRetries) Fail(what + " did not reach its screen");
    // Not there yet: look again at the next poll.
    Script::Event again;
    again.kind = Script::Event::Kind::kCall;
    again.call = [this, what, mode](Machine& next) { Finish(next, what, mode); };
    static_cast<plat::HeadlessBackend&>(m.backend()).script().events().push_front(again);
  }

  // Changes one cell of the screen; a second call changes it back.
  static void Touch(Machine& m) {
    if (m.mode() == VideoMode::kText) {
      plat::TextCell cell = m.text.At(1, 1);
      cell.attr ^= 0x70;
      m.text.Put(1, 1, cell);
    } else {
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) m.graphics.SetPixel(x, y, m.graphics.Pixel(x, y) ^ 15);
    }
  }

  static std::pair<VideoMode, std::uint64_t> ScreenStamp(const Machine& m) {
    return {m.mode(), m.mode() == VideoMode::kText ? m.text.version() : m.graphics.version()};
  }

  static constexpr int kMaxRetries = 1000;
  plat::SdlWindow* window_;
  Clock::time_point started_{};
  std::pair<VideoMode, std::uint64_t> started_screen_{};
  int retries_ = 0;
  std::map<std::string, std::vector<double>> samples_;
  std::vector<plat::TextScreen> text_shots_;
  std::vector<plat::GraphicsScreen> graphics_shots_;
};

}  // namespace

int main() {
  std::string error;
  std::unique_ptr<plat::SdlWindow> window = plat::SdlWindow::Open(error);
  if (!window) std::fprintf(stderr, "screens_bench: no window (%s): frames only\n", error.c_str());

  std::string dir = (std::filesystem::temp_directory_path() / "palmaker-screens-XXXXXX").string();
  if (!mkdtemp(dir.data())) Fail("cannot make a directory");

  ScreensBench bench(window.get());
  constexpr auto kText = VideoMode::kText;
  constexpr auto kGraphics = VideoMode::kGraphics;
  constexpr int kRepeats = 30;
  Script s;
  bench.TimePresents(s, "welcome form", kText).Enter();
  bench.TimePresents(s, "message box", kText).Enter();  // "Files Missing."
  bench.TimePresents(s, "list form", kText).Alt('n');
  bench.TimePresents(s, "New dialog", kText).Alt('c');
  s.ClickCell(8, 8);  // the first entry of "All Palette Files"
  for (int i = 0; i < kRepeats; ++i) {
    s.Alt('e');  // Edit: the description dialog
    bench.TimeAction(s, "entering the editor", kGraphics, [](Script& a) { a.Alt('e'); });
    if (i + 1 < kRepeats) s.Key('a');  // Abandon
  }
  bench.TimePresents(s, "editor", kGraphics).Key('c');
  // The pick and the panel flush the keyboard when they end: the next key
  // waits until they have.
  bench.TimePresents(s, "colour pick", kGraphics).Esc().Wait(50).Key('i');
  // Colours 3 and 8, each held until the pick has seen it.
  for (int y : {400, 240}) s.Move(37, y).Press().Wait(20).Release().Wait(20);
  bench.TimePresents(s, "Interpolate panel", kGraphics).Esc().Wait(50).Key('a');
  for (int i = 0; i < kRepeats; ++i) {
    bench.TimeAction(s, "entering the viewer", kGraphics, [](Script& a) { a.Alt('v'); });
    if (i + 1 < kRepeats) s.Esc();
  }
  bench.TimePresents(s, "viewer", kGraphics);
  for (int i = 0; i < 10 * kRepeats; ++i)
    bench.TimeAction(s, "one viewer step", kGraphics, [](Script& a) { a.Key(' '); });
  s.Esc().Close();

  plat::HeadlessBackend backend(std::move(s));
  int status = -1;
  {
    Machine machine(backend);
    plat::MachineScope scope(machine);
    plat::SetWorkingDirectory(dir);
    try {
      status = RunProgram();
    } catch (const plat::ScriptExhausted&) {
      Fail("the script ran out before the program ended");
    }
    plat::SetWorkingDirectory(".");
  }
  std::filesystem::remove_all(dir);
  if (status != 0) Fail("the program ended with status " + std::to_string(status));
  bench.PrintActions();
  bench.TimePresentsSideBySide();
  return 0;
}
