// How a program's window behaves, seen from the display (for scripts/bench):
//
//   window_watch RRGGBB SECONDS PROGRAM [ARGUMENTS...]
//
// starts the program and prints "shown_ms N": the milliseconds from its start until the pixel in
// the middle of the screen (where the window opens, centred) shows the colour RRGGBB. With
// SECONDS above 0 it then prints "idle_cpu_percent P": the processor time of all the program's
// threads over the next SECONDS, as a share of one processor. The program is then stopped.
// Exit code 0 when the colour showed, 1 otherwise.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

extern char** environ;

namespace {

int64_t NowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void SleepNs(int64_t ns) {
  const timespec t{time_t(ns / 1000000000), long(ns % 1000000000)};
  nanosleep(&t, nullptr);
}

// Processor time of every thread of the process, in ns (the first field of each schedstat).
int64_t CpuNs(pid_t pid) {
  const std::string folder = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(folder.c_str());
  if (!dir) return 0;
  int64_t total = 0;
  while (const dirent* e = readdir(dir)) {
    if (e->d_name[0] == '.') continue;
    std::ifstream in(folder + "/" + e->d_name + "/schedstat");
    int64_t ns = 0;
    if (in >> ns) total += ns;
  }
  closedir(dir);
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: window_watch RRGGBB SECONDS PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  const unsigned long colour = std::strtoul(argv[1], nullptr, 16);
  const int seconds = std::atoi(argv[2]);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "window_watch: no display\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  const int x = DisplayWidth(display, DefaultScreen(display)) / 2;
  const int y = DisplayHeight(display, DefaultScreen(display)) / 2;

  const int64_t start = NowNs();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[3], nullptr, nullptr, argv + 3, environ) != 0) {
    std::fprintf(stderr, "window_watch: cannot start %s\n", argv[3]);
    return 2;
  }
  bool shown = false;
  while (!shown && NowNs() - start < 20 * 1000000000LL) {
    if (XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap)) {
      shown = (XGetPixel(image, 0, 0) & 0xFFFFFF) == colour;
      XDestroyImage(image);
    }
    if (!shown) SleepNs(200000);
  }
  const int64_t shownNs = NowNs();
  if (shown) std::printf("shown_ms %.1f\n", double(shownNs - start) / 1e6);
  if (shown && seconds > 0) {
    SleepNs(1000000000);  // past the first frame's drawing
    const int64_t before = CpuNs(pid);
    SleepNs(int64_t(seconds) * 1000000000);
    std::printf("idle_cpu_percent %.2f\n", double(CpuNs(pid) - before) / (seconds * 1e7));
  }
  std::fflush(stdout);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  XCloseDisplay(display);
  return shown ? 0 : 1;
}
