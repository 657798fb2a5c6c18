#include "platform/sdl/sdl_window.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/mouse_wheel.h"

namespace plat {
namespace {

constexpr int kBaseWidth = GraphicsScreen::kWidth;  // the 4:3 picture at scale 1
constexpr int kBaseHeight = GraphicsScreen::kHeight;
constexpr int kDefaultScale = 2;

struct ScreenSize {
  int width;
  int height;
};

// The pixels of the current mode's screen, as the mouse driver counts them.
ScreenSize ScreenSizeOf(const Machine& machine) {
  if (machine.mode() == VideoMode::kGraphics)
    return {GraphicsScreen::kWidth, GraphicsScreen::kHeight};
  return {TextScreen::kCols * 8, TextScreen::kRows * 8};
}

// Whether the picture shows the emulated pointer (the frame draws it).
bool EmulatedPointerDrawn(const Machine& machine) {
  if (machine.mode() == VideoMode::kGraphics) return machine.mouse.pointer_shown();
  return machine.text_pointer != TextPointer::kHidden && machine.mouse.installed();
}

std::uint8_t ButtonBit(std::uint8_t sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return kButtonLeft;
    case SDL_BUTTON_RIGHT:
      return kButtonRight;
    case SDL_BUTTON_MIDDLE:
      return kButtonMiddle;
    default:
      return 0;
  }
}

// The largest whole scale up to the default at which the window fits the
// display.
int WindowScale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return kDefaultScale;
  const int fits = std::min(usable.w / kBaseWidth, usable.h / kBaseHeight);
  return std::clamp(fits, 1, kDefaultScale);
}

// The benchmarks' announcements (see the header) are on with PALMAKER_BENCH=1.
bool BenchAnnouncements() {
  const char* bench = std::getenv("PALMAKER_BENCH");
  return bench && std::strcmp(bench, "1") == 0;
}

void Announce(const char* what) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::fprintf(
      stderr, "%s at %lld ms\n", what,
      static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
}

// SDL falls back to drivers that show nothing when no display answers; those
// are used only when SDL_VIDEODRIVER names them.
bool ShowsNothing(const char* driver) {
  return SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0;
}

// The drivers SDL may try unless SDL_VIDEODRIVER chooses: all but those.
std::string DisplayDrivers() {
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (ShowsNothing(driver)) continue;
    if (!drivers.empty()) drivers += ',';
    drivers += driver;
  }
  return drivers;
}

// Standard error goes to /dev/null while it lives: the drivers that SDL
// tries and cannot start print complaints of their own, and a failure is to
// be the one line the caller prints.
class StderrSilenced {
 public:
  StderrSilenced() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~StderrSilenced() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  StderrSilenced(const StderrSilenced&) = delete;
  StderrSilenced& operator=(const StderrSilenced&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

SdlWindow::SdlSession::SdlSession() {
  const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (!named || !*named) {
    const std::string drivers = DisplayDrivers();
    if (drivers.empty()) {
      SDL_SetError("no video driver that shows a window");
      return;
    }
    // Over an empty SDL_VIDEODRIVER too.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
  }
  const StderrSilenced quiet;
  // Only video: other subsystems make the event wait wake every millisecond.
  ok = SDL_Init(SDL_INIT_VIDEO) == 0;
}

SdlWindow::SdlSession::~SdlSession() {
  if (ok) SDL_Quit();
}

std::unique_ptr<SdlWindow> SdlWindow::Open(std::string& error) {
  auto window = std::make_unique<SdlWindow>(PassKey{});
  if (!window->Create(error)) return nullptr;
  return window;
}

SdlWindow::~SdlWindow() = default;

bool SdlWindow::Create(std::string& error) {
  if (!session_.ok) {
    // No video driver started: most often no display is reachable.
    error = std::string(SDL_GetError()) + "; set DISPLAY to a running X server or WAYLAND_DISPLAY";
    return false;
  }
  const int scale = WindowScale();
  window_.reset(SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 kBaseWidth * scale, kBaseHeight * scale,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_.get(), kBaseWidth / 2, kBaseHeight / 2);
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) {
    error = SDL_GetError();
    return false;
  }
  texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_XRGB8888,
                                   SDL_TEXTUREACCESS_STREAMING, kBaseWidth, kBaseHeight));
  if (!texture_) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
  SDL_StartTextInput();
  bench_announcements_ = BenchAnnouncements();
  return true;
}

PictureRect SdlWindow::WindowPicture() const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  return Letterbox(width, height);
}

SDL_Texture* SdlWindow::SharpPicture(const PictureRect& picture) {
  const PixelSize size = SharpScaleSize(picture, frame_width_, frame_height_);
  // A picture at whole multiples of the frame needs no filtering.
  if (size.width == picture.width && size.height == picture.height) return nullptr;
  // An axis at a whole multiple stays at the frame's size in the texture and
  // is enlarged by the renderer's nearest-neighbour copy: only the other
  // axis is filtered, and half as much or less is scaled and uploaded.
  const PixelSize wanted{picture.width % frame_width_ == 0 ? frame_width_ : picture.width,
                         picture.height % frame_height_ == 0 ? frame_height_ : picture.height};
  if (!sharp_ || !(sharp_size_ == wanted)) {
    sharp_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_XRGB8888,
                                   SDL_TEXTUREACCESS_STREAMING, wanted.width, wanted.height));
    if (!sharp_) return nullptr;
    SDL_SetTextureScaleMode(sharp_.get(), SDL_ScaleModeNearest);
    sharp_size_ = wanted;
    scaler_.Invalidate();
  }
  scaler_.SetFrame(frame_.xrgb.data(), frame_width_, frame_height_, frame_.width);
  const std::vector<PictureRect> areas = scaler_.Scale(wanted.width, wanted.height);
  const std::uint32_t* scaled = scaler_.picture().data();
  for (const PictureRect& redrawn : areas) {
    const SDL_Rect area{redrawn.x, redrawn.y, redrawn.width, redrawn.height};
    SDL_UpdateTexture(sharp_.get(), &area,
                      scaled + static_cast<std::size_t>(redrawn.y) * wanted.width + redrawn.x,
                      wanted.width * static_cast<int>(sizeof(std::uint32_t)));
  }
  return sharp_.get();
}

SDL_Texture* SdlWindow::UploadedFrame() {
  if (!frame_uploaded_) {
    const SDL_Rect area{0, 0, frame_width_, frame_height_};
    SDL_UpdateTexture(texture_.get(), &area, frame_.xrgb.data(),
                      frame_.width * static_cast<int>(sizeof(std::uint32_t)));
    frame_uploaded_ = true;
  }
  return texture_.get();
}

void SdlWindow::Draw() {
  SDL_Renderer* renderer = renderer_.get();
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  const PictureRect picture = Letterbox(width, height);
  const bool framed = frame_width_ > 0;
  SDL_Texture* sharp = framed ? SharpPicture(picture) : nullptr;
  // Only the bars need clearing; a picture that fills the window covers all
  // (a clear of the whole window is a good part of a software renderer's
  // present).
  if (!framed || !(picture == PictureRect{0, 0, width, height})) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  if (framed) {
    const SDL_Rect source{0, 0, frame_width_, frame_height_};
    const SDL_Rect target{picture.x, picture.y, picture.width, picture.height};
    if (sharp)
      SDL_RenderCopy(renderer, sharp, nullptr, &target);
    else
      SDL_RenderCopy(renderer, UploadedFrame(), &source, &target);
  }
  SDL_RenderPresent(renderer);
}

void SdlWindow::Present(const Machine& machine) {
  RenderFrame(machine, frame_);
  const int width = std::min(frame_.width, kBaseWidth);
  const int height = std::min(frame_.height, kBaseHeight);
  if (width > 0 && height > 0 &&
      frame_.xrgb.size() >= static_cast<std::size_t>(frame_.width) * height) {
    frame_width_ = width;
    frame_height_ = height;
    frame_uploaded_ = false;
  }
  Draw();
  UpdateSystemCursor(machine);
  // Long work presents without polling; keep the window system answered.
  SDL_PumpEvents();
  if (bench_announcements_) {
    if (!announced_first_present_) Announce("first present");
    announced_first_present_ = true;
    presented_since_wait_ = true;
  }
}

void SdlWindow::Wait(Machine&, int timeout_ms) {
  if (presented_since_wait_) {
    presented_since_wait_ = false;
    Announce("settled");
  }
  SDL_WaitEventTimeout(nullptr, std::max(timeout_ms, 0));
}

void SdlWindow::AnswerDuringWork(Machine&) {
  SDL_PumpEvents();
  // Only look: keys and clicks stay queued for the next Pump, in order.
  if (SDL_HasEvent(SDL_QUIT)) throw QuitRequest{};
  constexpr int kMostEvents = 64;
  SDL_Event events[kMostEvents];
  const int n =
      SDL_PeepEvents(events, kMostEvents, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  for (int i = 0; i < n; ++i) {
    if (events[i].window.event == SDL_WINDOWEVENT_CLOSE) throw QuitRequest{};
  }
}

void SdlWindow::ToggleFullScreen() {
  SDL_Window* window = window_.get();
  const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
  if (!full) SDL_GetWindowSize(window, &windowed_width_, &windowed_height_);
  if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
  // Back from full screen SDL keeps the display's size until the window
  // system reports another, which it never does when the window's size did
  // not change (no window manager took it to full screen): restate it.
  if (full && windowed_width_ > 0) SDL_SetWindowSize(window, windowed_width_, windowed_height_);
  Draw();
}

void SdlWindow::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      throw QuitRequest{};
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
      Draw();
      break;
    case SDL_WINDOWEVENT_LEAVE:
      pointer_known_ = false;
      break;
    default:
      break;
  }
}

void SdlWindow::MovePointer(Machine& machine, int window_x, int window_y) {
  pointer_known_ = true;
  pointer_window_x_ = window_x;
  pointer_window_y_ = window_y;
  const ScreenSize screen = ScreenSizeOf(machine);
  const ScreenPoint at =
      WindowToScreen(window_x, window_y, WindowPicture(), screen.width, screen.height);
  machine.mouse.MoveTo(at.x, at.y);
}

void SdlWindow::FollowProgramPointer(const Machine& machine) {
  if (!pointer_known_ || SDL_GetMouseFocus() != window_.get()) return;
  const ScreenSize screen = ScreenSizeOf(machine);
  const PictureRect picture = WindowPicture();
  const ScreenPoint under =
      WindowToScreen(pointer_window_x_, pointer_window_y_, picture, screen.width, screen.height);
  const ScreenPoint emulated{machine.mouse.x(), machine.mouse.y()};
  if (under == emulated) return;
  const ScreenPoint to =
      ScreenToWindow(emulated.x, emulated.y, picture, screen.width, screen.height);
  SDL_WarpMouseInWindow(window_.get(), to.x, to.y);
  pointer_window_x_ = to.x;
  pointer_window_y_ = to.y;
}

void SdlWindow::UpdateSystemCursor(const Machine& machine) {
  const PictureRect picture = WindowPicture();
  const bool over_picture = pointer_known_ && pointer_window_x_ >= picture.x &&
                            pointer_window_x_ < picture.x + picture.width &&
                            pointer_window_y_ >= picture.y &&
                            pointer_window_y_ < picture.y + picture.height;
  const bool show = !(over_picture && EmulatedPointerDrawn(machine));
  if (show == system_cursor_shown_) return;
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  system_cursor_shown_ = show;
}

bool SdlWindow::Pump(Machine& machine) {
  FollowProgramPointer(machine);
  bool arrived = false;
  SDL_Event event;
  SDL_PumpEvents();
  while (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
    const bool changes_buttons =
        (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
        ButtonBit(event.button.button) != 0;
    // The last change has not been up for its polls yet: this one and all
    // after it wait.
    if (changes_buttons && !machine.mouse.ButtonChangeDue()) break;
    SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    switch (event.type) {
      case SDL_QUIT:
        throw QuitRequest{};
      case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:  // textures may have lost their pixels
        frame_uploaded_ = false;
        scaler_.Invalidate();
        Draw();
        break;
      case SDL_KEYDOWN:
        machine.shift_state = ShiftStateOf(event.key.keysym.mod);
        if (keys_.KeyDown(event.key.keysym.sym, event.key.keysym.scancode, event.key.keysym.mod,
                          machine.keyboard))
          ToggleFullScreen();
        arrived = true;
        break;
      case SDL_KEYUP:
        machine.shift_state = ShiftStateOf(event.key.keysym.mod);
        keys_.KeyUp();
        arrived = true;
        break;
      case SDL_TEXTINPUT:
        keys_.Text(event.text.text, machine.keyboard);
        arrived = true;
        break;
      case SDL_MOUSEMOTION:
        MovePointer(machine, event.motion.x, event.motion.y);
        arrived = true;
        break;
      case SDL_MOUSEWHEEL:
        if (const int steps = WheelSteps(event.wheel); steps != 0) {
          machine.AddWheel(steps);
          arrived = true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const std::uint8_t bit = ButtonBit(event.button.button);
        MovePointer(machine, event.button.x, event.button.y);
        machine.shift_state = ShiftStateOf(static_cast<std::uint16_t>(SDL_GetModState()));
        arrived = true;
        if (bit == 0) break;
        if (event.type == SDL_MOUSEBUTTONDOWN)
          buttons_ |= bit;
        else
          buttons_ &= static_cast<std::uint8_t>(~bit);
        machine.mouse.SetButtons(buttons_);
        // The rest waits for the next poll, so this change is seen.
        UpdateSystemCursor(machine);
        return true;
      }
      default:
        break;
    }
  }
  if (arrived) UpdateSystemCursor(machine);
  return arrived;
}

}  // namespace plat
