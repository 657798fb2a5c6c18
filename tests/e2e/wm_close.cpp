// wm_close WINDOW_ID: asks a window to close the way a window manager does,
// with a WM_DELETE_WINDOW client message (the window stays; its program
// decides). Exit status 0 when the message was sent, 2 on a usage error,
// 1 when the display or the window cannot be reached.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool g_bad_window = false;

int OnXError(Display*, XErrorEvent*) {
  g_bad_window = true;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: wm_close WINDOW_ID\n", stderr);
    return 2;
  }
  char* end = nullptr;
  const unsigned long id = std::strtoul(argv[1], &end, 0);
  if (end == argv[1] || *end != '\0') {
    std::fprintf(stderr, "wm_close: not a window id: %s\n", argv[1]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("wm_close: cannot open the display\n", stderr);
    return 1;
  }
  XSetErrorHandler(OnXError);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = static_cast<Window>(id);
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, static_cast<Window>(id), False, NoEventMask, &event);
  XSync(display, False);
  XCloseDisplay(display);
  if (g_bad_window) {
    std::fprintf(stderr, "wm_close: no such window: %s\n", argv[1]);
    return 1;
  }
  return 0;
}
