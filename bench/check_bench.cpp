// Times the start-up check (RunStartupCheck) over 100, 1,000 and 10,000
// valid palette files with an order file of 50 names, beside the time to
// read the same files once with plain POSIX calls in the same process:
// headless, and with the status form drawn in the SDL2 window (run it with
// a display, e.g. under Xvfb; without one that column says n/a). Prints
// microseconds per file; each figure is the best of a few rounds, so all
// run with the files in the page cache. The last line gives the part that
// grows with the files: the cost per file from 100 to 10,000 files.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "core/palette_file.h"
#include "forms/startup_check.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/working_dir.h"
#include "toolkit/toolkit.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

std::string MakeDirectory(int files) {
  std::string path = (std::filesystem::temp_directory_path() / "palmaker-bench-XXXXXX").string();
  if (!mkdtemp(path.data())) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  const std::string bytes = PalFileBytes("Bench_Palette", DefaultGreyPalette());
  std::string order;
  for (int i = 0; i < files; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "p%05d.tnp", i);
    std::ofstream(path + "/" + name, std::ios::binary) << bytes;
    if (i < 50) order += std::string(name) + "\r\n";
  }
  std::ofstream(path + "/tarnelpl.ord", std::ios::binary) << order;
  return path;
}

// Lists the directory and reads every palette file once.
double PlainRead(const std::string& path) {
  const auto start = Clock::now();
  DIR* dir = opendir(path.c_str());
  char buffer[4096];
  long total = 0;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() < 4 || name.substr(name.size() - 4) != ".tnp") continue;
    const int fd = open((path + "/" + name).c_str(), O_RDONLY);
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) total += n;
    close(fd);
  }
  closedir(dir);
  if (total == 0) std::fprintf(stderr, "nothing read\n");
  return Seconds(start);
}

double Check(const std::string& path) {
  plat::HeadlessBackend backend;
  plat::Machine machine(backend);
  plat::MachineScope scope(machine);
  tk::ResetToolkit();
  plat::SetWorkingDirectory(path);
  const auto start = Clock::now();
  try {
    RunStartupCheck();
  } catch (const plat::ScriptExhausted&) {
    std::fprintf(stderr, "the check showed a message box\n");
    std::exit(1);
  }
  const double seconds = Seconds(start);
  plat::SetWorkingDirectory(".");
  return seconds;
}

// The same check with the status form presented in a real window that has
// shown a picture before, as the program's has (the welcome form); a
// negative result when no window can be opened.
double CheckInWindow(const std::string& path) {
  double seconds = -1;
  plat::RunInWindow([&] {
    tk::ResetToolkit();
    plat::SetWorkingDirectory(path);
    plat::M().text.Print("ready");
    plat::M().Poll();
    const auto start = Clock::now();
    RunStartupCheck();
    seconds = Seconds(start);
    plat::SetWorkingDirectory(".");
    return 0;
  });
  return seconds;
}

}  // namespace

int main() {
  std::printf("%8s %14s %14s %7s %14s %7s\n", "files", "check us/file", "read us/file", "ratio",
              "window us/file", "w/check");
  constexpr int kSizes[] = {100, 1000, 10000};
  double checks[3] = {};
  double reads[3] = {};
  for (int size = 0; size < 3; ++size) {
    const int files = kSizes[size];
    const std::string path = MakeDirectory(files);
    double check = 1e9;
    double read = 1e9;
    double window = 1e9;
    PlainRead(path);  // into the page cache
    // The best of several rounds, more where a round is short (a check of
    // 100 files takes under a millisecond), so that each size's figure is
    // as steady as the others; a window opens for each, so it has five.
    const int rounds = std::max(5, 50'000 / files);
    for (int round = 0; round < rounds; ++round) {
      read = std::min(read, PlainRead(path));
      check = std::min(check, Check(path));
      if (round < 5 && window >= 0) window = std::min(window, CheckInWindow(path));
    }
    std::printf("%8d %14.2f %14.2f %7.2f", files, check * 1e6 / files, read * 1e6 / files,
                check / read);
    if (window >= 0)
      std::printf(" %14.2f %7.2f\n", window * 1e6 / files, window / check);
    else
      std::printf(" %14s %7s\n", "n/a", "n/a");
    std::filesystem::remove_all(path);
    checks[size] = check;
    reads[size] = read;
  }
  // The part that grows with the files: the cost of each file added from
  // one size to the next, the fixed work of a check (and of a listing) left
  // out; the last line spans all three sizes.
  for (const auto& [from, to] : {std::pair{0, 1}, {1, 2}, {0, 2}}) {
    const double added = kSizes[to] - kSizes[from];
    const double check_slope = (checks[to] - checks[from]) * 1e6 / added;
    const double read_slope = (reads[to] - reads[from]) * 1e6 / added;
    std::printf(
        "growing part, %d to %d files: check %.2f us/file, plain read %.2f us/file, "
        "ratio %.2f (aim 1.3)\n",
        kSizes[from], kSizes[to], check_slope, read_slope, check_slope / read_slope);
  }
  return 0;
}
