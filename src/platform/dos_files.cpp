#include "platform/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/temporary_name.h"
#include "platform/working_dir.h"

namespace plat {
namespace {

// ---- names -----------------------------------------------------------------

// Every directory entry's name is validated: one table lookup per byte.
constexpr std::array<bool, 256> kNameChars = [] {
  std::array<bool, 256> table{};
  for (int c = 'A'; c <= 'Z'; ++c) table[static_cast<std::size_t>(c)] = true;
  for (int c = 'a'; c <= 'z'; ++c) table[static_cast<std::size_t>(c)] = true;
  for (int c = '0'; c <= '9'; ++c) table[static_cast<std::size_t>(c)] = true;
  for (char c : std::string_view("!#$%&'()-@^_`{}~")) table[static_cast<unsigned char>(c)] = true;
  return table;
}();

bool IsNameChar(char c) {
  return kNameChars[static_cast<unsigned char>(c)];
}

constexpr std::size_t kLongestName = 12;  // 8 + dot + 3

bool IsValid(std::string_view name, bool wildcards) {
  if (name.size() > kLongestName) return false;
  std::size_t dot = std::string_view::npos;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (IsNameChar(c)) continue;
    if (c == '.' && dot == std::string_view::npos) {
      dot = i;
      continue;
    }
    if (wildcards && (c == '*' || c == '?')) continue;
    return false;  // a second dot, a separator, a drive colon, a space, ...
  }
  const std::size_t base = dot == std::string_view::npos ? name.size() : dot;
  if (base == 0 || base > 8) return false;
  if (dot == std::string_view::npos) return true;
  const std::size_t ext = name.size() - dot - 1;
  return ext > 0 && ext <= 3;
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The 11-character directory form: base padded to 8, extension to 3, "*"
// expanded to "?" up to the end of its part.
std::array<char, 11> Expand(std::string_view name) {
  std::array<char, 11> out;
  out.fill(' ');
  const std::size_t dot = name.find('.');
  auto put = [&](std::string_view part, std::size_t at, std::size_t width) {
    for (std::size_t i = 0; i < part.size() && i < width; ++i) {
      if (part[i] == '*') {
        for (std::size_t j = i; j < width; ++j) out[at + j] = '?';
        return;
      }
      out[at + i] = Upper(part[i]);
    }
  };
  put(name.substr(0, dot), 0, 8);
  if (dot != std::string_view::npos) put(name.substr(dot + 1), 8, 3);
  return out;
}

// ---- directory snapshots ----------------------------------------------------

struct Entry {
  std::string name;   // as spelt in the directory
  std::string upper;  // the DOS view of the name
  bool regular = false;
};

// A valid name's DOS view as two big-endian words, padded with zero bytes:
// keys order as the upper-case names do in byte order, and compare in two
// steps where strings would take a call.
struct NameKey {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  auto operator<=>(const NameKey&) const = default;
};

NameKey KeyOf(std::string_view name) {  // name.size() <= kLongestName
  std::array<unsigned char, 16> bytes{};
  std::memcpy(bytes.data(), name.data(), name.size());
  for (unsigned char& c : bytes) c = static_cast<unsigned char>(Upper(static_cast<char>(c)));
  NameKey key;
  std::memcpy(&key.high, bytes.data(), 8);
  std::memcpy(&key.low, bytes.data() + 8, 8);
  if constexpr (std::endian::native == std::endian::little) {
    key.high = __builtin_bswap64(key.high);
    key.low = __builtin_bswap64(key.low);
  }
  return key;
}

// The entries with valid 8.3 names in byte order of their DOS view, the
// first spelling in byte order of each name only.
struct Snapshot {
  std::string directory;
  bool stale = false;  // an entry was added: read the directory again
  std::vector<Entry> entries;
  std::vector<NameKey> keys;  // keys[i] is that of entries[i]: ascending, unique
  // The listings of wildcard patterns already made from this reading.
  mutable std::unordered_map<std::string, std::vector<std::string>> listings;
  // The directory read, open: its files are opened relative to it.
  std::shared_ptr<const int> dir_fd;

  // `name` is a valid DOS name (every caller checks).
  const Entry* Find(std::string_view name) const {
    if (name.size() > kLongestName) return nullptr;
    const NameKey key = KeyOf(name);
    const auto it = std::lower_bound(keys.begin(), keys.end(), key);
    if (it == keys.end() || *it != key) return nullptr;
    return &entries[static_cast<std::size_t>(it - keys.begin())];
  }
};

std::uint64_t g_directory_readings = 0;

// The file system's own order (a hash on most) differs between copies of
// one directory; sorting makes the same files give the same listings, and
// the same spelling win among names that differ only in case.
Snapshot ReadSnapshot() {
  ++g_directory_readings;
  Snapshot snap;
  snap.directory = WorkingDirectory();
  DIR* dir = opendir(snap.directory.c_str());
  if (!dir) return snap;
  std::vector<Entry> found;
  struct Sorted {
    NameKey key;
    std::size_t index;  // into found
  };
  std::vector<Sorted> order;
  while (dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (!IsDosName(name)) continue;
    bool regular = entry->d_type == DT_REG;
    if (entry->d_type == DT_UNKNOWN) {
      struct stat st {};
      regular =
          fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
    }
    order.push_back({KeyOf(name), found.size()});
    found.push_back({std::string(name), DosUpper(name), regular});
  }
  if (const int fd = fcntl(dirfd(dir), F_DUPFD_CLOEXEC, 0); fd >= 0) {
    snap.dir_fd = std::shared_ptr<const int>(new int(fd), [](const int* held) {
      ::close(*held);
      delete held;
    });
  }
  closedir(dir);
  // Sorting keys and indexes moves no strings.
  std::sort(order.begin(), order.end(), [&found](const Sorted& a, const Sorted& b) {
    return a.key != b.key ? a.key < b.key : found[a.index].name < found[b.index].name;
  });
  snap.keys.reserve(order.size());
  snap.entries.reserve(order.size());
  for (const Sorted& sorted : order) {
    if (!snap.keys.empty() && snap.keys.back() == sorted.key) continue;  // the first spelling wins
    snap.keys.push_back(sorted.key);
    snap.entries.push_back(std::move(found[sorted.index]));
  }
  return snap;
}

// Alive only while a DirectoryCache is.
std::optional<Snapshot>& Cache() {
  static std::optional<Snapshot> cache;
  return cache;
}

// The cached snapshot when one is alive for this directory, else a fresh one
// held in `fresh`.
const Snapshot& CurrentSnapshot(Snapshot& fresh) {
  std::optional<Snapshot>& cache = Cache();
  if (cache && cache->directory == WorkingDirectory()) {
    if (cache->stale) cache = ReadSnapshot();
    return *cache;
  }
  fresh = ReadSnapshot();
  return fresh;
}

// ---- fault injection --------------------------------------------------------

enum class Op { kOpen, kCreate, kRead, kWrite, kFsync, kRename, kClose };

struct FaultState {
  FileFaults faults;
  std::array<int, 7> calls{};
  bool fired = false;
  std::vector<std::string> made;       // the calls of a safe replace, in order
  std::vector<std::uint64_t> flushed;  // the inode each fsync flushed
};
// Alive only while a FileFaultScope is.
std::optional<FaultState>& Faults() {
  static std::optional<FaultState> faults;
  return faults;
}

// Counts the call; true (with errno set) when it is the one to fail.
bool Injected(Op op) {
  std::optional<FaultState>& state = Faults();
  if (!state) return false;
  const FileFaults& f = state->faults;
  const std::array<int, 7> nth = {f.open, f.create, f.read, f.write, f.fsync, f.rename, f.close};
  const int call = ++state->calls[static_cast<int>(op)];
  if (nth[static_cast<int>(op)] != call) return false;
  state->fired = true;
  errno = f.error;
  return true;
}

void Made(const char* call) {
  if (std::optional<FaultState>& state = Faults()) state->made.push_back(call);
}

// Logs which file an fsync is about to flush, so a test can tell the
// temporary file's flush from the directory's.
void Flushing(int fd) {
  struct stat st {};
  if (std::optional<FaultState>& state = Faults())
    state->flushed.push_back(fstat(fd, &st) == 0 ? st.st_ino : 0);
}

// The system calls of a safe replace, each through the seam: counted, failed
// when the scope says so, and otherwise made and logged.
ssize_t SeamWrite(int fd, std::string_view bytes) {
  if (Injected(Op::kWrite)) return -1;
  Made("write");
  return ::write(fd, bytes.data(), bytes.size());
}

int SeamCreate(int dir, const std::string& name, mode_t mode) {
  const bool open_fails = Injected(Op::kOpen);
  const bool create_fails = Injected(Op::kCreate);  // counted whether or not the open fails
  if (open_fails || create_fails) return -1;
  Made("create");
  return openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

int SeamFsync(int fd) {
  if (Injected(Op::kFsync)) return -1;
  Made("fsync");
  Flushing(fd);
  return fsync(fd);
}

// Closes the descriptor even when the close is made to fail.
int SeamClose(int fd) {
  const bool fails = Injected(Op::kClose);
  Made("close");
  const int result = ::close(fd);
  return fails ? -1 : result;
}

int SeamRename(int dir, const std::string& from, const std::string& to) {
  if (Injected(Op::kRename)) return -1;
  Made("rename");
  return renameat(dir, from.c_str(), dir, to.c_str());
}

// Not a fault point: a directory that cannot be synced fails no write.
void SeamSyncDirectory(int dir) {
  Made("fsync directory");
  Flushing(dir);
  fsync(dir);
}

// ---- writing ----------------------------------------------------------------

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

WriteResult Failed(const std::string& what) {
  return {false, what + ": " + std::strerror(errno)};
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = SeamWrite(fd, bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A dot-name (never listed) that no other entry has, created exclusively.
int CreateTemporary(int dir, const std::string& target, mode_t mode, std::string& temp) {
  static unsigned counter = 0;
  const long name_max = fpathconf(dir, _PC_NAME_MAX);  // the temporary's name must fit
  const std::size_t limit = name_max > 0 ? static_cast<std::size_t>(name_max) : NAME_MAX;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = TemporaryName(target, getpid(), ++counter, limit);
    const int fd = SeamCreate(dir, temp, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The owner's write permission is how a user marks a file or directory
// read-only; it is honoured even where the kernel would let root write.
bool ReadOnly(const struct stat& st) {
  return (st.st_mode & S_IWUSR) == 0;
}

}  // namespace

std::uint64_t DirectoryReadings() {
  return g_directory_readings;
}

bool IsDosName(std::string_view name) {
  return IsValid(name, false);
}
bool IsDosPattern(std::string_view pattern) {
  return IsValid(pattern, true);
}

bool DosMatch(std::string_view pattern, std::string_view name) {
  if (!IsDosPattern(pattern) || !IsDosName(name)) return false;
  const auto p = Expand(pattern);
  const auto n = Expand(name);
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p[i] != '?' && p[i] != n[i]) return false;
  }
  return true;
}

std::string DosUpper(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = Upper(c);
  return out;
}

namespace {

// What `pattern` (a valid pattern) lists in `snap`: a listing kept with the
// snapshot, or for an exact name one made in `exact`.
const std::vector<std::string>& Listing(const Snapshot& snap, std::string_view pattern,
                                        std::vector<std::string>& exact) {
  if (IsDosName(pattern)) {  // an exact name: one lookup
    const Entry* entry = snap.Find(pattern);
    if (entry && entry->regular) exact.push_back(entry->upper);
    return exact;
  }
  const std::string key = DosUpper(pattern);
  if (auto listed = snap.listings.find(key); listed != snap.listings.end()) return listed->second;
  // Entries are valid names already: only their directory forms are matched.
  std::vector<std::string> names;
  const std::array<char, 11> wanted = Expand(pattern);
  for (const Entry& entry : snap.entries) {
    if (!entry.regular) continue;
    const std::array<char, 11> form = Expand(entry.upper);
    bool match = true;
    for (std::size_t i = 0; i < form.size() && match; ++i)
      match = wanted[i] == '?' || wanted[i] == form[i];
    if (match) names.push_back(entry.upper);
  }
  return snap.listings.emplace(key, std::move(names)).first->second;
}

}  // namespace

std::vector<std::string> ListFiles(std::string_view pattern) {
  std::vector<std::string> names;
  if (!IsDosPattern(pattern)) return names;
  Snapshot fresh;
  return Listing(CurrentSnapshot(fresh), pattern, names);
}

std::size_t CountFiles(std::string_view pattern) {
  if (!IsDosPattern(pattern)) return 0;
  Snapshot fresh;
  std::vector<std::string> exact;
  return Listing(CurrentSnapshot(fresh), pattern, exact).size();
}

std::optional<std::string> DirectoryUnreadable() {
  DIR* dir = opendir(WorkingDirectory().c_str());
  if (!dir) return std::string(std::strerror(errno));
  errno = 0;
  const bool read = readdir(dir) != nullptr || errno == 0;
  const int error = errno;
  closedir(dir);
  if (!read) return std::string(std::strerror(error));
  return std::nullopt;
}

std::optional<std::string> FindFile(std::string_view name) {
  if (!IsDosName(name)) return std::nullopt;
  Snapshot fresh;
  const Entry* entry = CurrentSnapshot(fresh).Find(name);
  if (!entry || !entry->regular) return std::nullopt;
  return entry->name;
}

bool FileExists(std::string_view name) {
  return FindFile(name).has_value();
}

namespace {

// The safe replace of `target` in `directory`, whatever its name.
WriteResult ReplaceEntry(const std::string& directory, const std::string& target,
                         std::string_view bytes) {
  Fd dir(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return Failed("cannot open the directory");
  struct stat dir_st {};
  if (fstat(dir.get(), &dir_st) != 0) return Failed("cannot examine the directory");
  if (ReadOnly(dir_st)) {
    errno = EACCES;
    return Failed("the directory is read-only");
  }

  mode_t mode = 0666;  // a new file: the umask applies
  bool replacing = false;
  struct stat st {};
  if (fstatat(dir.get(), target.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (!S_ISREG(st.st_mode)) {
      errno = S_ISDIR(st.st_mode) ? EISDIR : EPERM;
      return Failed(S_ISLNK(st.st_mode) ? "the name is a symbolic link" : "not a regular file");
    }
    if (ReadOnly(st)) {
      errno = EACCES;
      return Failed("the file is read-only");
    }
    mode = st.st_mode & 07777;
    replacing = true;
  } else if (errno != ENOENT) {
    return Failed("cannot examine the file");
  }

  std::string temp;
  Fd out(CreateTemporary(dir.get(), target, replacing ? 0600 : mode, temp));
  if (out.get() < 0) return Failed("cannot create a temporary file");
  auto abandon = [&](const std::string& what) {
    const int saved = errno;
    unlinkat(dir.get(), temp.c_str(), 0);
    errno = saved;
    return Failed(what);
  };
  if (replacing && fchmod(out.get(), mode) != 0) return abandon("cannot set permissions");
  if (!WriteAll(out.get(), bytes)) return abandon("cannot write");
  if (SeamFsync(out.get()) != 0) return abandon("cannot flush to disk");
  if (SeamClose(out.release()) != 0) return abandon("cannot close");
  if (SeamRename(dir.get(), temp, target) != 0) return abandon("cannot replace the file");
  // The new bytes are in place; a directory that cannot be synced (some file
  // systems refuse) does not make the write a failure.
  SeamSyncDirectory(dir.get());
  return {true, {}};
}

}  // namespace

WriteResult ReplaceFile(std::string_view name, std::string_view bytes) {
  if (!IsDosName(name)) {
    errno = EINVAL;
    return Failed("not a plain 8.3 file name");
  }
  // Keep the spelling of an entry that differs only in case.
  Snapshot fresh;
  const Entry* existing = CurrentSnapshot(fresh).Find(name);
  const std::string target = existing ? existing->name : std::string(name);
  const bool created = !existing;
  WriteResult result = ReplaceEntry(WorkingDirectory(), target, bytes);
  std::optional<Snapshot>& cache = Cache();
  if (result.ok && created && cache && cache->directory == WorkingDirectory()) cache->stale = true;
  return result;
}

WriteResult ReplaceHostFile(const std::string& path, std::string_view bytes) {
  const std::size_t slash = path.find_last_of('/');
  const std::string directory = slash == std::string::npos ? "."
                                : slash == 0               ? "/"
                                                           : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") {
    errno = EISDIR;
    return Failed("not a file name");
  }
  return ReplaceEntry(directory, name, bytes);
}

// ---- reading ----------------------------------------------------------------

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
  Snapshot fresh;
  const Snapshot& snap = CurrentSnapshot(fresh);
  const Entry* entry = snap.Find(name);
  if (!entry || !entry->regular) return std::nullopt;
  if (Injected(Op::kOpen)) return std::nullopt;
  constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
  Fd fd(snap.dir_fd ? openat(*snap.dir_fd, entry->name.c_str(), kFlags)
                    : open((WorkingDirectory() + "/" + entry->name).c_str(), kFlags));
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
    if (Injected(Op::kRead)) {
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

// ---- scopes -----------------------------------------------------------------

DirectoryCache::DirectoryCache() {
  if (Cache()) return;
  Cache() = ReadSnapshot();
  owner_ = true;
}

DirectoryCache::~DirectoryCache() {
  if (owner_) Cache().reset();
}

FileFaultScope::FileFaultScope(FileFaults faults) {
  Faults() = FaultState{faults, {}, false, {}, {}};
}

FileFaultScope::~FileFaultScope() {
  Faults().reset();
}

bool FileFaultScope::fired() const {
  return Faults() && Faults()->fired;
}

std::vector<std::string> FileFaultScope::replace_calls() const {
  return Faults() ? Faults()->made : std::vector<std::string>{};
}

std::vector<std::uint64_t> FileFaultScope::flushed_inodes() const {
  return Faults() ? Faults()->flushed : std::vector<std::uint64_t>{};
}

}  // namespace plat
