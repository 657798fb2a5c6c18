// The floor of the start-up check: lists a directory and reads each *.tnp in
// it with open, read and close, nothing more.
//   plain_reader DIR
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  DIR* dir = opendir(argv[1]);
  if (!dir) return 1;
  char buffer[4096];
  long files = 0;
  long bytes = 0;
  while (dirent* entry = readdir(dir)) {
    const std::size_t n = std::strlen(entry->d_name);
    if (n < 4 || strcasecmp(entry->d_name + n - 4, ".tnp") != 0) continue;
    const int fd = openat(dirfd(dir), entry->d_name, O_RDONLY);
    if (fd < 0) continue;
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) bytes += got;
    close(fd);
    ++files;
  }
  closedir(dir);
  std::printf("%ld files, %ld bytes\n", files, bytes);
  return 0;
}
