// The floor of the command line's verbs: a C++ program linking what the
// verbs link (libstdc++, libpng, Little CMS, Cairo and fontconfig for the
// plots), doing the least a verb does.
//   plain_verb --version      prints a line
//   plain_verb cat FILE       copies FILE to standard output (export's floor)
//   plain_verb copy FILE OUT  replaces OUT with FILE's bytes as a safe
//                             replace does: temporary file, fsync, rename,
//                             fsync of the directory (import's floor)
#include <cairo.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <lcms2.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

std::string Read(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool Replace(const std::string& out, const std::string& bytes) {
  const std::string temp = out + ".tmp";
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return false;
  const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  if (!written || fsync(fd) != 0 || close(fd) != 0) return false;
  if (rename(temp.c_str(), out.c_str()) != 0) return false;
  const std::size_t slash = out.rfind('/');
  const int dir = open(slash == std::string::npos ? "." : out.substr(0, slash).c_str(), O_RDONLY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // One call into each library, so that the linker keeps them.
  if (png_access_version_number() == 0 || cmsGetEncodedCMMversion() == 0 || cairo_version() == 0 ||
      FcGetVersion() == 0)
    return 1;
  const std::string verb = argc > 1 ? argv[1] : "";
  if (verb == "--version") {
    std::cout << "plain_verb 1\n";
    return 0;
  }
  if (verb == "cat" && argc == 3) {
    std::cout << Read(argv[2]);
    return std::cout.flush() ? 0 : 1;
  }
  if (verb == "copy" && argc == 4) return Replace(argv[3], Read(argv[2])) ? 0 : 1;
  return 2;
}
