// Reading the directory's files. A resolved name, listed as a regular file, is opened with
// O_RDONLY | O_NONBLOCK | O_NOFOLLOW and read at once into a small buffer. A read that gives some
// bytes with room to spare is a small file's; one that comes back empty, full or failed is
// checked with fstat to be a regular file before anything is taken, so a FIFO or device put there
// since the listing never blocks and is not read (a FIFO whose writer has written is read as its
// bytes, like any file). FileReader reads through a buffer of at most kBufferBytes (sized to the
// file when it is larger than the least) and never more than kMaxFileBytes of a file: what lies
// beyond counts as the end, so memory and time stay bounded whatever the file holds (no file of
// ours needs more than a few kilobytes).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// A bounded read of a regular file outside the DOS view, named by a host
// path, that never blocks on a FIFO or device.
struct ReadResult {
  bool ok = false;
  std::string bytes;
  std::string reason;  // what failed, for a message; empty when ok
};
ReadResult ReadHostFile(const std::string& path, std::size_t max_bytes);

// A bounded, non-blocking sequential reader of one file of the directory.
class FileReader {
 public:
  static constexpr std::size_t kBufferBytes = 64 * 1024;
  static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

  // Resolves and opens `name`; nullopt when it does not resolve to a regular
  // file or cannot be opened.
  static std::optional<FileReader> Open(std::string_view name);

  FileReader(FileReader&&) noexcept;
  FileReader& operator=(FileReader&&) noexcept;
  ~FileReader();

  // The next byte (0..255) without taking it, or -1 at the physical end,
  // after kMaxFileBytes or after a read error.
  int Peek() { return pos_ < size_ || Fill() ? buffer_[pos_] : -1; }
  // Takes the next byte; -1 as for Peek.
  int Get() { return pos_ < size_ || Fill() ? buffer_[pos_++] : -1; }
  // The bytes read ahead, from the next one on (empty only where Peek gives
  // -1), so a caller can scan a run of them at once; valid until the next
  // call of any other member. Skip(n) takes n of them.
  std::string_view Buffered() {
    if (pos_ >= size_ && !Fill()) return {};
    return {reinterpret_cast<const char*>(buffer_.get()) + pos_, size_ - pos_};
  }
  void Skip(std::size_t n) { pos_ += n; }
  // A read failed (as opposed to the file ending).
  bool failed() const { return failed_; }

 private:
  FileReader(int fd, std::size_t capacity);
  bool FirstFill();  // false where what was opened is not to be read
  bool Fill();
  int fd_ = -1;
  std::unique_ptr<unsigned char[]> buffer_;
  std::size_t capacity_ = 0;  // of buffer_: at most kBufferBytes
  std::size_t pos_ = 0;
  std::size_t size_ = 0;
  std::size_t total_ = 0;  // bytes read from the file so far
  bool eof_ = false;
  bool failed_ = false;
};

}  // namespace plat
