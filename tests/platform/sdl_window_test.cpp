// The window back end on SDL's dummy video driver: events pushed into
// SDL's queue as the window system would send them.
#include "platform/sdl/sdl_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_backend.h"

namespace plat {
namespace {

class SdlWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    std::string error;
    window = SdlWindow::Open(error);
    ASSERT_TRUE(window) << error;
    machine = std::make_unique<Machine>(*window);
    SDL_GetWindowSize(SDL_GetWindowFromID(WindowId()), &width, &height);
  }

  static Uint32 WindowId() {
    SDL_Window* grabbed = nullptr;
    for (Uint32 id = 1; id < 16 && !grabbed; ++id) grabbed = SDL_GetWindowFromID(id);
    return grabbed ? SDL_GetWindowID(grabbed) : 0;
  }
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
  static void PushButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = WindowId();
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    Push(event);
  }
  static void PushKey(Uint32 type, SDL_Keycode key, SDL_Scancode scancode, Uint16 mod) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = WindowId();
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    Push(event);
  }
  static void PushText(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = WindowId();
    SDL_strlcpy(event.text.text, utf8, sizeof(event.text.text));
    Push(event);
  }

  // What a poll of the machine does with the back end, without its waits.
  void PollOnce() {
    machine->mouse.CountPoll();
    window->Pump(*machine);
  }

  // A graphics screen all white, presented.
  void PresentWhiteGraphics() {
    machine->SetGraphicsMode();
    for (int y = 0; y < GraphicsScreen::kHeight; ++y)
      for (int x = 0; x < GraphicsScreen::kWidth; ++x) machine->graphics.SetPixel(x, y, 15);
    window->Present(*machine);
  }
  static SDL_Renderer* Renderer() { return SDL_GetRenderer(SDL_GetWindowFromID(WindowId())); }
  static std::pair<int, int> OutputSize() {
    std::pair<int, int> size;
    SDL_GetRendererOutputSize(Renderer(), &size.first, &size.second);
    return size;
  }
  // The RGB of one pixel of what the window shows.
  static Uint32 OutputPixel(int x, int y) {
    Uint32 value = 0;
    const SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(Renderer(), &one, SDL_PIXELFORMAT_XRGB8888, &value, 4);
    return value & 0xFFFFFF;
  }

  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<Machine> machine;
  int width = 0;
  int height = 0;
};

// A press, its release and another press that arrive together: the window
// leaves each change queued while the driver's latch holds the one before,
// so a loop that reads the buttons at every other poll sees all three, at
// the positions of their events; a key behind them keeps its place.
TEST_F(SdlWindowTest, ButtonChangesArrivingTogetherAreSeenByEveryOtherPoll) {
  machine->SetGraphicsMode();
  for (int reading_poll : {0, 1}) {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (int i = 0; i < 4; ++i) PollOnce();  // the last change has been up long enough
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, width / 4, height / 2);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, width / 4, height / 2);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, width / 4, height / 2);
    PushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE);
    std::vector<std::uint8_t> read;
    for (int poll = 0; poll < 12; ++poll) {
      PollOnce();
      if (poll % 2 == reading_poll) read.push_back(machine->mouse.buttons());
    }
    read.erase(std::unique(read.begin(), read.end()), read.end());
    EXPECT_EQ(read, (std::vector<std::uint8_t>{kButtonLeft, 0, kButtonMiddle})) << reading_poll;
    EXPECT_EQ(machine->mouse.x(), 160);
    EXPECT_EQ(machine->mouse.y(), 240);
    EXPECT_EQ(machine->keyboard.Read(), "\r");
    // Release the middle button for the next round.
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, width / 4, height / 2);
    for (int i = 0; i < 4; ++i) PollOnce();
    ASSERT_EQ(machine->mouse.buttons(), 0);
  }
}

TEST_F(SdlWindowTest, PointerPositionsFollowTheModesScreen) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = WindowId();
  motion.motion.x = width - 1;
  motion.motion.y = height - 1;
  Push(motion);
  window->Pump(*machine);  // text mode: 640 x 400
  EXPECT_EQ(machine->mouse.x(), 639);
  EXPECT_EQ(machine->mouse.y(), 399);
  machine->SetGraphicsMode();
  Push(motion);
  window->Pump(*machine);
  EXPECT_EQ(machine->mouse.x(), 639);
  EXPECT_EQ(machine->mouse.y(), 479);
}

// Wheel events of one poll add up; the machine hands them out once.
TEST_F(SdlWindowTest, WheelEventsReachTheMachine) {
  for (int y : {-1, -2, 1}) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = WindowId();
    event.wheel.y = y;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Push(event);
  }
  machine->Poll();
  EXPECT_EQ(machine->TakeWheel(), 2);
  EXPECT_EQ(machine->TakeWheel(), 0);
}

TEST_F(SdlWindowTest, KeysAndTypedTextReachTheQueue) {
  PushKey(SDL_KEYDOWN, SDLK_f, SDL_SCANCODE_F, KMOD_LALT);
  PushText("f");  // X11 sends the letter of Alt+F as text too
  PushKey(SDL_KEYUP, SDLK_f, SDL_SCANCODE_F, KMOD_LALT);
  PushKey(SDL_KEYDOWN, SDLK_e, SDL_SCANCODE_E, KMOD_NONE);
  PushText("\xc3\xa9");
  PushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LSHIFT);
  EXPECT_TRUE(window->Pump(*machine));
  EXPECT_EQ(machine->keyboard.Read(), std::string("\0!", 2));
  EXPECT_EQ(machine->keyboard.Read(), "\x82");
  EXPECT_EQ(machine->keyboard.Read(), "\r");
  EXPECT_EQ(machine->keyboard.Read(), "");
  EXPECT_EQ(machine->shift_state, 1);
}

TEST_F(SdlWindowTest, CloseRequestsAreQuitRequests) {
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.windowID = WindowId();
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  for (const SDL_Event& request : {close, quit}) {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Push(request);
    EXPECT_THROW(window->Pump(*machine), QuitRequest) << request.type;
  }
}

TEST_F(SdlWindowTest, PictureFillsTheLetterboxedArea) {
  SDL_SetWindowSize(SDL_GetWindowFromID(WindowId()), 800, 300);
  PresentWhiteGraphics();
  ASSERT_EQ(OutputSize(), (std::pair{800, 300}));
  // 300 high gives a 400 x 300 picture from x = 200 to 599.
  EXPECT_EQ(OutputPixel(199, 150), 0x000000u);
  EXPECT_EQ(OutputPixel(200, 150), 0xFFFFFFu);
  EXPECT_EQ(OutputPixel(599, 0), 0xFFFFFFu);
  EXPECT_EQ(OutputPixel(600, 299), 0x000000u);
}

// Full screen and back, with nothing telling the window its size again (a
// display without a window manager): the picture and the pointer are laid
// out for the window's size before, not for the display's.
TEST_F(SdlWindowTest, FullScreenAndBackLaysThePictureOutForTheWindowAgain) {
  SDL_Window* sdl_window = SDL_GetWindowFromID(WindowId());
  SDL_SetWindowSize(sdl_window, 1000, 700);
  PresentWhiteGraphics();
  for (int toggle = 0; toggle < 2; ++toggle) {
    PushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
    PushKey(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
    window->Pump(*machine);
  }
  ASSERT_FALSE(SDL_GetWindowFlags(sdl_window) & SDL_WINDOW_FULLSCREEN);
  EXPECT_EQ(OutputSize(), (std::pair{1000, 700}));
  // Redrawn without a present: 933 x 700 from x = 33 to 965.
  EXPECT_EQ(OutputPixel(32, 350), 0x000000u);
  EXPECT_EQ(OutputPixel(33, 350), 0xFFFFFFu);
  EXPECT_EQ(OutputPixel(965, 699), 0xFFFFFFu);
  EXPECT_EQ(OutputPixel(966, 350), 0x000000u);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = WindowId();
  motion.motion.x = 965;
  motion.motion.y = 699;
  Push(motion);
  window->Pump(*machine);
  EXPECT_EQ(machine->mouse.x(), 639);
  EXPECT_EQ(machine->mouse.y(), 479);
}

// The light of the renderer's output column x, row by row: 0 black to 1
// white (green channel).
std::vector<double> LightDown(SDL_Renderer* renderer, int x, int height) {
  std::vector<Uint32> column(static_cast<std::size_t>(height));
  const SDL_Rect area{x, 0, 1, height};
  SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_XRGB8888, column.data(), 4);
  std::vector<double> light;
  for (Uint32 pixel : column) light.push_back(((pixel >> 8) & 0xFF) / 255.0);
  return light;
}

// Scaling is sharp: at 1000 x 750 each of the 480 graphics rows gets the
// same 1.5625 rows of light (nearest-neighbour gives 1 or 2), confined to at
// most 3 rows with a bright core (smooth scaling smears a lone row wider and
// dimmer).
TEST_F(SdlWindowTest, GraphicsRowsGetEvenCrispSharesOfAnOddSizedPicture) {
  SDL_SetWindowSize(SDL_GetWindowFromID(WindowId()), 1000, 750);
  SDL_Renderer* renderer = SDL_GetRenderer(SDL_GetWindowFromID(WindowId()));
  machine->SetGraphicsMode();
  for (int y = 200; y < 208; ++y) {  // eight rows: every phase of the scale
    machine->graphics.Reset();
    machine->graphics.Line(0, y, 639, y, 15);
    window->Present(*machine);
    const std::vector<double> light = LightDown(renderer, 500, 750);
    double sum = 0;
    double peak = 0;
    int lit = 0;
    for (double l : light) {
      sum += l;
      peak = std::max(peak, l);
      if (l > 0) ++lit;
    }
    EXPECT_NEAR(sum, 750.0 / 480, 0.2) << "row " << y;
    EXPECT_LE(lit, 3) << "row " << y;
    EXPECT_GE(peak, 0.8) << "row " << y;
  }
}

// Text mode's 400 rows in the default 960: every band of one text row (8
// pixel rows) gets 19.2 rows of light, where nearest-neighbour gives 19 or
// 20; the last band reaches the picture's bottom.
TEST_F(SdlWindowTest, TextRowsGetEvenSharesOfThePicture) {
  SDL_SetWindowSize(SDL_GetWindowFromID(WindowId()), 1280, 960);
  SDL_Renderer* renderer = SDL_GetRenderer(SDL_GetWindowFromID(WindowId()));
  double least = 1e9;
  double most = 0;
  for (int band = 45; band <= 50; ++band) {
    machine->text.Clear();
    for (int col = 1; col <= TextScreen::kCols; ++col)
      machine->text.Put(band, col, {' ', MakeAttr(0, 15)});
    window->Present(*machine);
    const std::vector<double> light = LightDown(renderer, 640, 960);
    double sum = 0;
    for (double l : light) sum += l;
    least = std::min(least, sum);
    most = std::max(most, sum);
    EXPECT_NEAR(sum, 19.2, 0.4) << "band " << band;
    if (band == 50) {
      EXPECT_GT(light[959], 0.9);
    }
  }
  EXPECT_LT(most - least, 0.5);
}

TEST(RunInWindow, ReturnsTheProgramsStatusAndQuitsSdl) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  EXPECT_EQ(RunInWindow([] { return M().mode() == VideoMode::kText ? 7 : 8; }), 7);
  EXPECT_EQ(SDL_WasInit(0), 0u);

  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  const int closed = RunInWindow([] {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    for (;;) M().Poll();
    return 5;
  });
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(SDL_WasInit(0), 0u);
}

TEST(RunInWindow, WindowThatCannotOpenIsOneLineOnStderrAndStatusOne) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "no-such-driver");
  bool ran = false;
  testing::internal::CaptureStderr();
  const int status = RunInWindow([&] {
    ran = true;
    return 0;
  });
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(ran);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
  EXPECT_EQ(SDL_WasInit(0), 0u);
}

}  // namespace
}  // namespace plat
