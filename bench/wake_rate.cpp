// wake_rate: how often a process's threads wake, from outside: the
// context switches of all its threads (/proc/PID/task/*/status, voluntary
// and involuntary; each wake-up is one) sampled every millisecond or two
// for a while.
//
//   wake_rate PID SECONDS
// prints "wakes_per_second switches": the switches from the first change
// seen to the last over the time between them, and all switches in the
// window. Counting between the first and last change, not over the whole
// window, keeps a once-a-second wait at 1.0: a 5 s window holds 5 or 6 of
// its wakes by where its ends fall. Sampling fast matters for the same
// reason: each end of the span moves by up to one sampling period (a shell
// loop reading 32 threads' files takes 20 to 40 ms, 1 % of 4 s).
// Exit status 1 when the process is missing.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The switches of one thread's status file, or nothing if it is gone.
std::optional<long> ThreadSwitches(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  char text[4096];
  const ssize_t got = read(fd, text, sizeof text - 1);
  close(fd);
  if (got <= 0) return std::nullopt;
  text[got] = '\0';
  long total = 0;
  for (const char* key : {"\nvoluntary_ctxt_switches:", "\nnonvoluntary_ctxt_switches:"}) {
    if (const char* at = std::strstr(text, key))
      total += std::strtol(at + std::strlen(key), nullptr, 10);
  }
  return total;
}

// All threads' switches, or nothing if the process is gone. A thread that
// ends between the listing and its read is left out of this sample.
std::optional<long> ProcessSwitches(const std::string& tasks) {
  DIR* dir = opendir(tasks.c_str());
  if (!dir) return std::nullopt;
  long total = 0;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    if (const std::optional<long> n = ThreadSwitches(tasks + "/" + entry->d_name + "/status"))
      total += *n;
  }
  closedir(dir);
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: wake_rate PID SECONDS\n");
    return 2;
  }
  const std::string tasks = std::string("/proc/") + argv[1] + "/task";
  const auto window = std::chrono::duration<double>(std::atof(argv[2]));
  const Clock::time_point start = Clock::now();
  std::optional<long> first = ProcessSwitches(tasks);
  if (!first) {
    std::fprintf(stderr, "wake_rate: no process %s\n", argv[1]);
    return 1;
  }
  long last = *first;
  int changes = 0;
  long first_changed = 0;
  long last_changed = 0;
  Clock::time_point first_at{};
  Clock::time_point last_at{};
  while (Clock::now() - start < window) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::optional<long> now = ProcessSwitches(tasks);
    if (!now) break;
    if (*now == last) continue;
    const Clock::time_point at = Clock::now();
    if (changes++ == 0) {
      first_changed = *now;
      first_at = at;
    }
    last_changed = *now;
    last_at = at;
    last = *now;
  }
  const double seconds = std::chrono::duration<double>(last_at - first_at).count();
  const double rate = changes >= 2 && seconds > 0 ? (last_changed - first_changed) / seconds
                                                  : (last - *first) / window.count();
  std::printf("%.3f %ld\n", rate, last - *first);
  return 0;
}
