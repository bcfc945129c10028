// first_frame TITLE PROGRAM [ARGS...]
//
// Starts PROGRAM and prints, on one line, its process id and the milliseconds from just
// before the fork to the first frame of its window titled TITLE: the first damage the X
// server reports on that window while it is viewable. The program is left running.
//
// It watches from outside and sleeps in the X connection until something happens, so the
// measuring costs the measured program no processor time (a polling loop of xdotool calls
// on two cores added well over 100 ms). Every top-level window gets a damage object as it
// is created, so the first paint cannot slip past before the watch is set; run it without
// a window manager, so that the program's windows are the root's children.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

double nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A window may be gone by the time we ask about it; that is no error for a watcher.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

std::string windowTitle(Display* display, Window window) {
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                         &after, &data) == Success &&
      data) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return title;
}

bool viewable(Display* display, Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: first_frame TITLE PROGRAM [ARGS...]\n");
    return 2;
  }
  const std::string wanted = argv[1];
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "first_frame: no display\n");
    return 1;
  }
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
    std::fprintf(stderr, "first_frame: the X server has no DAMAGE extension\n");
    return 1;
  }
  XSetErrorHandler(ignoreErrors);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const double start = nowMs();
  const pid_t child = fork();
  if (child == 0) {
    close(ConnectionNumber(display));
    // Our standard output carries the figure alone, and whoever reads it waits for every
    // writer: the program writes to standard error instead.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    execvp(argv[2], argv + 2);
    std::perror("first_frame: exec");
    _exit(127);
  }

  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
      XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
    } else if (event.type == damageEvent + XDamageNotify) {
      const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
      const double at = nowMs();
      if (viewable(display, damage.drawable) && windowTitle(display, damage.drawable) == wanted) {
        std::printf("%d %.1f\n", static_cast<int>(child), at - start);
        return 0;
      }
      // Ask for the next damage of this window too.
      XDamageSubtract(display, damage.damage, None, None);
    }
  }
}
