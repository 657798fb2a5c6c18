#include "platform/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/directory_lookup.h"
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

namespace {

// The least buffer of the reader closed last, for the next to take: work
// over thousands of small files makes one allocation, not one each.
constexpr std::size_t kLeastBufferBytes = 1024;
thread_local std::unique_ptr<unsigned char[]> t_spare_buffer;

}  // namespace

std::optional<FileReader> FileReader::Open(std::string_view name) {
  const std::optional<FoundEntry> entry = FindEntry(name);  // nullopt for an invalid name too
  if (!entry || !entry->regular) return std::nullopt;
  if (Injected(FileOp::kOpen)) return std::nullopt;
  constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
  Fd fd(entry->dir_fd >= 0 ? openat(entry->dir_fd, entry->spelling.data(), kFlags)
                           : open(PathOf(entry->spelling.data()).c_str(), kFlags));
  if (fd.get() < 0) return std::nullopt;
  FileReader reader(fd.release(), kLeastBufferBytes);
  if (!reader.FirstFill()) return std::nullopt;
  return reader;
}

bool FileReader::FirstFill() {
  // A first read that gives some bytes and leaves room in the least buffer
  // can only come from the small regular file the entry was listed as (or
  // from a writer's FIFO put there since, whose bytes are then read like a
  // file's, never blocking): nearly every file is read without an fstat.
  // An empty, full or failed read is looked at before anything is taken:
  // only a regular file is read, its buffer sized to it as it is now (one
  // more byte finds its end in the same read); a file that grows meanwhile
  // takes more reads, never more room.
  const bool filled = Fill();
  if (filled && size_ < capacity_) return true;
  struct stat st {};
  if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const auto size = static_cast<std::size_t>(std::max<off_t>(st.st_size, 0));
  const std::size_t capacity = std::clamp(size + 1, kLeastBufferBytes, kBufferBytes);
  if (filled && capacity > capacity_) {
    auto larger = std::make_unique_for_overwrite<unsigned char[]>(capacity);
    std::memcpy(larger.get(), buffer_.get(), size_);
    buffer_ = std::move(larger);
    capacity_ = capacity;
  }
  return true;
}

FileReader::FileReader(int fd, std::size_t capacity) : fd_(fd), capacity_(capacity) {
  if (capacity == kLeastBufferBytes && t_spare_buffer)
    buffer_ = std::move(t_spare_buffer);
  else
    buffer_ = std::make_unique_for_overwrite<unsigned char[]>(capacity);
}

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
  if (buffer_ && capacity_ == kLeastBufferBytes && !t_spare_buffer)
    t_spare_buffer = std::move(buffer_);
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
