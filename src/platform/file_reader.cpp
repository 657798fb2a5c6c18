#include "platform/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/directory_lookup.h"
#include "platform/dos_names.h"
#include "platform/fd.h"
#include "platform/file_seam.h"

namespace plat {

ReadResult ReadHostFile(const std::string& path, std::size_t max_bytes) {
  auto failed = [](const std::string& what) {
    return ReadResult{false, {}, what + ": " + std::strerror(errno)};
  };
  Fd fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return failed("cannot open");
  struct stat st {};
  if (fstat(fd.get(), &st) != 0) return failed("cannot examine");
  if (!S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return failed("not a regular file");
  }
  ReadResult result;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed("cannot read");
    if (n == 0) break;
    if (result.bytes.size() + static_cast<std::size_t>(n) > max_bytes) {
      errno = EFBIG;
      return failed("larger than " + std::to_string(max_bytes / (1024 * 1024)) + " MiB");
    }
    result.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  result.ok = true;
  return result;
}

std::optional<FileReader> FileReader::Open(std::string_view name) {
  if (!IsDosName(name)) return std::nullopt;
  const std::optional<Resolved> entry = Resolve(name);
  if (!entry || !entry->regular) return std::nullopt;
  if (Injected(FileOp::kOpen)) return std::nullopt;
  constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
  Fd fd(entry->dir_fd ? openat(*entry->dir_fd, entry->name.c_str(), kFlags)
                      : open(PathOf(entry->name).c_str(), kFlags));
  if (fd.get() < 0) return std::nullopt;
  // Only a regular file is read; O_NONBLOCK stays on, which changes nothing
  // for one and keeps a FIFO put there since the check from blocking.
  struct stat st {};
  if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // A buffer for the file as it is now (one more byte finds its end in the
  // same read); a file that grows meanwhile takes more reads, never more room.
  constexpr std::size_t kLeastBufferBytes = 1024;
  const auto size = static_cast<std::size_t>(std::max<off_t>(st.st_size, 0));
  return FileReader(fd.release(), std::clamp(size + 1, kLeastBufferBytes, kBufferBytes));
}

FileReader::FileReader(int fd, std::size_t capacity)
    : fd_(fd),
      buffer_(std::make_unique_for_overwrite<unsigned char[]>(capacity)),
      capacity_(capacity) {}

FileReader::FileReader(FileReader&& other) noexcept
    : fd_(other.fd_),
      buffer_(std::move(other.buffer_)),
      capacity_(other.capacity_),
      pos_(other.pos_),
      size_(other.size_),
      total_(other.total_),
      eof_(other.eof_),
      failed_(other.failed_) {
  other.fd_ = -1;
}

FileReader& FileReader::operator=(FileReader&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
    buffer_ = std::move(other.buffer_);
    capacity_ = other.capacity_;
    pos_ = other.pos_;
    size_ = other.size_;
    total_ = other.total_;
    eof_ = other.eof_;
    failed_ = other.failed_;
  }
  return *this;
}

FileReader::~FileReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileReader::Fill() {
  if (eof_ || failed_) return false;
  for (;;) {
    if (Injected(FileOp::kRead)) {
      failed_ = true;
      return false;
    }
    const std::size_t wanted = std::min(capacity_, kMaxFileBytes - total_);
    if (wanted == 0) {
      eof_ = true;
      return false;
    }
    const ssize_t n = ::read(fd_, buffer_.get(), wanted);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failed_ = true;
      return false;
    }
    if (n == 0) {
      eof_ = true;
      return false;
    }
    pos_ = 0;
    size_ = static_cast<std::size_t>(n);
    total_ += size_;
    return true;
  }
}

}  // namespace plat
