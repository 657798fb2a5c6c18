// The machine's back end in an SDL2 window. Only this file and its .cpp
// talk to SDL's video and events; the key and pointer rules are the pure
// functions of keymap.h and picture_geometry.h.
//
// Without a display the window fails to open: SDL's offscreen and dummy
// drivers, which show nothing, are tried only when SDL_VIDEODRIVER names them.
//
// The window is 4:3 at a whole multiple of 640 x 480 (2 unless the display
// is too small), resizable; Alt+Enter toggles full screen. A present turns
// the machine's picture into one streaming XRGB8888 texture, which is drawn
// into the letterboxed picture area; the window is redrawn from that
// texture when it is exposed or resized, without asking the machine.
// Scaling is sharp (picture_geometry.h): when the picture is not a whole
// multiple of the frame (text mode's 400 rows in 960, any odd window size),
// the picture is scaled on the CPU (sharp_scaler.h), only in the rows that
// changed, into a picture-sized streaming texture drawn 1:1, so all text
// rows come out equally high without blurring the glyphs. When that texture
// cannot be made, the frame is drawn with nearest-neighbour.
//
// Pointer: window positions become screen pixels of the current mode. When
// the program moves the emulated pointer itself (a reset, a set-position
// request, a mode switch), the system pointer is moved to it, so that the
// two never disagree while the pointer is over the window. The system
// pointer is hidden over the picture while the emulated one is drawn.
//
// While the mouse driver's latch holds a button change, the next button
// event and all after it stay queued.
//
// With PALMAKER_BENCH=1 in the environment, the first present and each
// settled screen (the first wait for input after a present) are announced
// on stderr with the wall-clock time, for the benchmarks of bench/.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/frame.h"
#include "platform/machine.h"
#include "platform/sdl/keymap.h"
#include "platform/sdl/picture_geometry.h"
#include "platform/sdl/sharp_scaler.h"

namespace plat {

class SdlWindow : public Backend {
 public:
  inline static constexpr const char* kTitle = "Tarnel Computer Model Palette Maker";

  // Initialises SDL's video and opens the window; nullptr (with the reason
  // in `error`) when that fails.
  static std::unique_ptr<SdlWindow> Open(std::string& error);
  struct PassKey {};  // only Open makes windows
  explicit SdlWindow(PassKey) {}
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool Pump(Machine& machine) override;
  void Present(const Machine& machine) override;
  void Wait(Machine& machine, int timeout_ms) override;
  void AnswerDuringWork(Machine& machine) override;
  std::uint64_t NowMs() override { return SDL_GetTicks64(); }

 private:
  struct SdlSession {
    SdlSession();
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    bool ok = false;
  };
  struct Destroy {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  };

  bool Create(std::string& error);
  void Draw();
  // The frame sharply scaled to `picture` (only its changed rows scaled and
  // uploaded); nullptr when it is not needed or cannot be made, and the
  // frame is drawn directly.
  SDL_Texture* SharpPicture(const PictureRect& picture);
  SDL_Texture* UploadedFrame();
  void ToggleFullScreen();
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void MovePointer(Machine& machine, int window_x, int window_y);
  void FollowProgramPointer(const Machine& machine);
  void UpdateSystemCursor(const Machine& machine);
  PictureRect WindowPicture() const;

  // Declared first so that SDL is quit after the window is destroyed.
  SdlSession session_;
  std::unique_ptr<SDL_Window, Destroy> window_;
  std::unique_ptr<SDL_Renderer, Destroy> renderer_;
  std::unique_ptr<SDL_Texture, Destroy> texture_;
  std::unique_ptr<SDL_Texture, Destroy> sharp_;  // the sharply scaled picture
  PixelSize sharp_size_;
  SharpScaler scaler_;
  bool frame_uploaded_ = false;  // texture_ holds the frame last presented

  Frame frame_;
  int frame_width_ = 0;  // the part of the texture the last present filled
  int frame_height_ = 0;
  KeyInput keys_;
  std::uint8_t buttons_ = 0;
  bool pointer_known_ = false;  // a pointer position has been seen in the window
  int pointer_window_x_ = 0;
  int pointer_window_y_ = 0;
  bool system_cursor_shown_ = true;
  int windowed_width_ = 0;  // the window's size before full screen
  int windowed_height_ = 0;
  bool bench_announcements_ = false;  // PALMAKER_BENCH=1
  bool announced_first_present_ = false;
  bool presented_since_wait_ = false;
};

}  // namespace plat
