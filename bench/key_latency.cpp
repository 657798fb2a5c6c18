// key_latency: the time from a key press to the first changed picture of a
// window, seen from outside like a person would: the key is sent through
// XTest, and the window's pixels are grabbed with XShmGetImage in a tight
// loop until one differs. Before each press the window must have shown the
// same pixels for a settling time, so that the change seen is the answer to
// the key and nothing earlier.
//
//   key_latency WINDOW_ID COUNT KEY... [--beside WINDOW_ID KEY]
// presses COUNT keys, cycling through the KEYs (X keysym names, "Tab",
// "space", "Escape", "c"), and prints "median max over_a_frame presses" in
// milliseconds; a press whose answer takes longer than 2 s counts as 2000.
// With --beside, each press alternates with one into a second window (the
// baseline), the keyboard focus moved to each before its press, and the
// line goes on with that window's "median max over_a_frame": both see the
// same moments of the machine's load. The first window has the focus at
// the end. Exit status 1 when the display, a window or an extension is
// missing.
//
//   key_latency --drop WINDOW_ID COUNT AX AY BX BY RX RY RW RH
// drags with the left button COUNT times, from (AX, AY) to (BX, BY) and
// back in turn (window pixels), lets the picture settle with the button
// held, releases it and times the release to the first change inside the
// rectangle RX, RY, RW x RH (the help area); same figures as above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60;
constexpr double kSettleMs = 300;
constexpr double kGiveUpMs = 2000;

double MsSince(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

class Grabber {
 public:
  // The whole window, or only the rectangle at x, y of width w and height h.
  Grabber(Display* display, Window window, int x = 0, int y = 0, int w = 0, int h = 0)
      : display_(display), window_(window), x_(x), y_(y), w_(w), h_(h) {}
  ~Grabber() {
    if (!image_) return;
    XShmDetach(display_, &shm_);
    XDestroyImage(image_);
    shmdt(shm_.shmaddr);
  }

  bool Open() {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window_, &attributes)) return false;
    image_ = XShmCreateImage(display_, attributes.visual, attributes.depth, ZPixmap, nullptr, &shm_,
                             w_ > 0 ? w_ : attributes.width, h_ > 0 ? h_ : attributes.height);
    if (!image_) return false;
    const std::size_t bytes = static_cast<std::size_t>(image_->bytes_per_line) * image_->height;
    shm_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (shm_.shmid < 0) return false;
    shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shmctl(shm_.shmid, IPC_RMID, nullptr);  // freed once both sides detach
    shm_.readOnly = False;
    if (!XShmAttach(display_, &shm_)) return false;
    last_.assign(bytes, 0);
    return true;
  }

  // Grabs the window; true when its pixels differ from the grab before.
  bool Changed() {
    XShmGetImage(display_, window_, image_, x_, y_, AllPlanes);
    const bool changed = std::memcmp(last_.data(), image_->data, last_.size()) != 0;
    if (changed) std::memcpy(last_.data(), image_->data, last_.size());
    return changed;
  }

 private:
  Display* display_;
  Window window_;
  int x_, y_, w_, h_;
  XShmSegmentInfo shm_{};
  XImage* image_ = nullptr;
  std::vector<char> last_;
};

// A window, its keys and its presses' latencies.
struct Target {
  Window window = 0;
  std::vector<KeyCode> keys;
  std::vector<double> latencies;
};

// Grabs until the picture has stayed the same for kSettleMs.
void Settle(Grabber& grabber) {
  auto still_since = Clock::now();
  while (MsSince(still_since) < kSettleMs) {
    if (grabber.Changed()) still_since = Clock::now();
  }
}

bool AddKey(Display* display, const char* name, Target& target) {
  const KeySym sym = XStringToKeysym(name);
  const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
  if (code == 0) {
    std::fprintf(stderr, "key_latency: no key %s\n", name);
    return false;
  }
  target.keys.push_back(code);
  return true;
}

// One press into the target, timed to its window's first changed picture.
void TimePress(Display* display, Grabber& grabber, Target& target, int press, bool focus) {
  if (focus) {
    XSetInputFocus(display, target.window, RevertToParent, CurrentTime);
    XSync(display, False);
  }
  Settle(grabber);
  const KeyCode key = target.keys[static_cast<std::size_t>(press) % target.keys.size()];
  const auto pressed = Clock::now();
  XTestFakeKeyEvent(display, key, True, 0);
  XTestFakeKeyEvent(display, key, False, 0);
  XFlush(display);
  double ms = 0;
  while ((ms = MsSince(pressed)) < kGiveUpMs && !grabber.Changed()) {
  }
  target.latencies.push_back(std::min(ms, kGiveUpMs));
}

// Moves the pointer to window pixel (x, y).
void MoveTo(Display* display, Window window, int x, int y) {
  int root_x = 0, root_y = 0;
  Window child;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &root_x, &root_y,
                        &child);
  XTestFakeMotionEvent(display, -1, root_x, root_y, 0);
  XFlush(display);
}

void Pause(double ms) {
  const auto since = Clock::now();
  while (MsSince(since) < ms) {
  }
}

// One drag from (ax, ay) to (bx, by), timed from its release to the first
// change that `area` sees.
double TimeDrop(Display* display, Window window, Grabber& area, int ax, int ay, int bx, int by) {
  MoveTo(display, window, ax, ay);
  Pause(100);
  XTestFakeButtonEvent(display, 1, True, 0);
  XFlush(display);
  constexpr int kSteps = 10;
  for (int step = 1; step <= kSteps; ++step) {
    Pause(20);
    MoveTo(display, window, ax + (bx - ax) * step / kSteps, ay + (by - ay) * step / kSteps);
  }
  Settle(area);
  const auto released = Clock::now();
  XTestFakeButtonEvent(display, 1, False, 0);
  XFlush(display);
  double ms = 0;
  while ((ms = MsSince(released)) < kGiveUpMs && !area.Changed()) {
  }
  return std::min(ms, kGiveUpMs);
}

// "median max over_a_frame" of the latencies, after `lead`.
void PrintFigures(const char* lead, std::vector<double> latencies) {
  std::sort(latencies.begin(), latencies.end());
  const auto over =
      std::count_if(latencies.begin(), latencies.end(), [](double v) { return v > kFrameMs; });
  std::printf("%s%.1f %.1f %ld", lead, latencies[latencies.size() / 2], latencies.back(),
              static_cast<long>(over));
}

}  // namespace

int Drops(Display* display, int argc, char** argv) {
  if (argc != 12) {
    std::fprintf(stderr, "usage: key_latency --drop WINDOW_ID COUNT AX AY BX BY RX RY RW RH\n");
    return 1;
  }
  const Window window = std::strtoul(argv[2], nullptr, 0);
  const int count = std::atoi(argv[3]);
  int v[8];
  for (int i = 0; i < 8; ++i) v[i] = std::atoi(argv[4 + i]);
  std::vector<double> latencies;
  {
    Grabber area(display, window, v[4], v[5], v[6], v[7]);
    if (count <= 0 || !area.Open()) {
      std::fprintf(stderr, "key_latency: cannot grab window 0x%lx\n", window);
      return 1;
    }
    for (int i = 0; i < count; ++i) {
      const bool back = i % 2 == 1;
      latencies.push_back(TimeDrop(display, window, area, back ? v[2] : v[0], back ? v[3] : v[1],
                                   back ? v[0] : v[2], back ? v[1] : v[3]));
    }
  }
  PrintFigures("", latencies);
  std::printf(" %d\n", count);
  return 0;
}

int main(int argc, char** argv) {
  const bool drops = argc > 1 && std::strcmp(argv[1], "--drop") == 0;
  int keys_end = argc;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--beside") == 0) keys_end = i;
  const bool beside = keys_end < argc;
  if (!drops && (keys_end < 4 || (beside && argc != keys_end + 3))) {
    std::fprintf(stderr, "usage: key_latency WINDOW_ID COUNT KEY... [--beside WINDOW_ID KEY]\n");
    return 1;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "key_latency: no display\n");
    return 1;
  }
  int event_base, error_base, major, minor;
  if (!XTestQueryExtension(display, &event_base, &error_base, &major, &minor) ||
      !XShmQueryExtension(display)) {
    std::fprintf(stderr, "key_latency: XTest or MIT-SHM missing\n");
    return 1;
  }
  if (drops) {
    const int status = Drops(display, argc, argv);
    XCloseDisplay(display);
    return status;
  }
  const int count = std::atoi(argv[2]);
  std::vector<Target> targets(beside ? 2 : 1);
  targets[0].window = std::strtoul(argv[1], nullptr, 0);
  for (int i = 3; i < keys_end; ++i)
    if (!AddKey(display, argv[i], targets[0])) return 1;
  if (beside) {
    targets[1].window = std::strtoul(argv[keys_end + 1], nullptr, 0);
    if (!AddKey(display, argv[keys_end + 2], targets[1])) return 1;
  }
  {
    std::vector<std::unique_ptr<Grabber>> grabbers;
    for (const Target& target : targets) {
      grabbers.push_back(std::make_unique<Grabber>(display, target.window));
      if (count <= 0 || !grabbers.back()->Open()) {
        std::fprintf(stderr, "key_latency: cannot grab window 0x%lx\n", target.window);
        return 1;
      }
    }
    // The baseline first in each round, so the first window ends focused.
    for (int i = 0; i < count; ++i)
      for (std::size_t t = targets.size(); t-- > 0;)
        TimePress(display, *grabbers[t], targets[t], i, beside);
  }
  PrintFigures("", targets[0].latencies);
  std::printf(" %d", count);
  if (beside) PrintFigures(" ", targets[1].latencies);
  std::printf("\n");
  XCloseDisplay(display);
  return 0;
}
