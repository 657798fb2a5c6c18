// key_latency: the time from a key press to the first changed picture of a
// window, seen from outside like a person would: the key is sent through
// XTest, and the window's pixels are grabbed with XShmGetImage in a tight
// loop until one differs. Before each press the window must have shown the
// same pixels for a settling time, so that the change seen is the answer to
// the key and nothing earlier.
//
//   key_latency WINDOW_ID COUNT KEY...
// presses COUNT keys, cycling through the KEYs (X keysym names, "Tab",
// "space", "Escape", "c"), and prints "median max over_a_frame presses" in
// milliseconds; a press whose answer takes longer than 2 s counts as 2000.
// Exit status 1 when the display, the window or an extension is missing.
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
  Grabber(Display* display, Window window) : display_(display), window_(window) {}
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
                             attributes.width, attributes.height);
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
    XShmGetImage(display_, window_, image_, 0, 0, AllPlanes);
    const bool changed = std::memcmp(last_.data(), image_->data, last_.size()) != 0;
    if (changed) std::memcpy(last_.data(), image_->data, last_.size());
    return changed;
  }

 private:
  Display* display_;
  Window window_;
  XShmSegmentInfo shm_{};
  XImage* image_ = nullptr;
  std::vector<char> last_;
};

// Grabs until the picture has stayed the same for kSettleMs.
void Settle(Grabber& grabber) {
  auto still_since = Clock::now();
  while (MsSince(still_since) < kSettleMs) {
    if (grabber.Changed()) still_since = Clock::now();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: key_latency WINDOW_ID COUNT KEY...\n");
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
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const int count = std::atoi(argv[2]);
  std::vector<KeyCode> keys;
  for (int i = 3; i < argc; ++i) {
    const KeySym sym = XStringToKeysym(argv[i]);
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
    if (code == 0) {
      std::fprintf(stderr, "key_latency: no key %s\n", argv[i]);
      return 1;
    }
    keys.push_back(code);
  }
  std::vector<double> latencies;
  {
    Grabber grabber(display, window);
    if (count <= 0 || !grabber.Open()) {
      std::fprintf(stderr, "key_latency: cannot grab window %s\n", argv[1]);
      return 1;
    }
    for (int i = 0; i < count; ++i) {
      Settle(grabber);
      const KeyCode key = keys[static_cast<std::size_t>(i) % keys.size()];
      const auto pressed = Clock::now();
      XTestFakeKeyEvent(display, key, True, 0);
      XTestFakeKeyEvent(display, key, False, 0);
      XFlush(display);
      double ms = 0;
      while ((ms = MsSince(pressed)) < kGiveUpMs && !grabber.Changed()) {
      }
      latencies.push_back(std::min(ms, kGiveUpMs));
    }
  }
  std::sort(latencies.begin(), latencies.end());
  const auto over =
      std::count_if(latencies.begin(), latencies.end(), [](double v) { return v > kFrameMs; });
  std::printf("%.1f %.1f %ld %d\n", latencies[latencies.size() / 2], latencies.back(),
              static_cast<long>(over), count);
  XCloseDisplay(display);
  return 0;
}
