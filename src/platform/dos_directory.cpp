#include "platform/dos_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/directory_lookup.h"
#include "platform/dos_names.h"
#include "platform/working_dir.h"

namespace plat {
namespace {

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

NameKey KeyOf(std::string_view name) {  // name.size() <= kLongestDosName
  std::array<unsigned char, 16> bytes{};
  std::memcpy(bytes.data(), name.data(), name.size());
  for (unsigned char& c : bytes) c = static_cast<unsigned char>(DosUpperChar(static_cast<char>(c)));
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
  bool stale = false;   // an entry was added: read the directory again
  bool reread = false;  // the user was waited for: read it again at the next lookup
  std::vector<Entry> entries;
  std::vector<NameKey> keys;  // keys[i] is that of entries[i]: ascending, unique
  // The listings of wildcard patterns already made from this reading.
  mutable std::unordered_map<std::string, std::vector<std::string>> listings;
  // The directory read, open: its files are opened relative to it.
  std::shared_ptr<const int> dir_fd;

  // `name` is a valid DOS name (every caller checks).
  const Entry* Find(std::string_view name) const {
    if (name.size() > kLongestDosName) return nullptr;
    const NameKey key = KeyOf(name);
    // Work over many files takes them in listing order: the entry after the
    // one found last is tried first.
    std::size_t at = next_hint;
    if (at >= keys.size() || keys[at] != key) {
      const auto it = std::lower_bound(keys.begin(), keys.end(), key);
      if (it == keys.end() || *it != key) return nullptr;
      at = static_cast<std::size_t>(it - keys.begin());
    }
    next_hint = at + 1;
    return &entries[at];
  }
  mutable std::size_t next_hint = 0;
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
  // Names are kept end to end in one string while the directory is read;
  // sorting moves keys and offsets, no strings.
  std::string spellings;
  struct Sorted {
    NameKey key;
    std::uint32_t at;  // the name's offset in spellings
    std::uint8_t size;
    bool regular;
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
    order.push_back({KeyOf(name), static_cast<std::uint32_t>(spellings.size()),
                     static_cast<std::uint8_t>(name.size()), regular});
    spellings += name;
  }
  if (const int fd = fcntl(dirfd(dir), F_DUPFD_CLOEXEC, 0); fd >= 0) {
    snap.dir_fd = std::shared_ptr<const int>(new int(fd), [](const int* held) {
      ::close(*held);
      delete held;
    });
  }
  closedir(dir);
  auto spelling = [&spellings](const Sorted& sorted) {
    return std::string_view(spellings).substr(sorted.at, sorted.size);
  };
  std::sort(order.begin(), order.end(), [&spelling](const Sorted& a, const Sorted& b) {
    if (a.key.high != b.key.high) return a.key.high < b.key.high;
    if (a.key.low != b.key.low) return a.key.low < b.key.low;
    return spelling(a) < spelling(b);
  });
  snap.keys.reserve(order.size());
  snap.entries.reserve(order.size());
  for (const Sorted& sorted : order) {
    if (!snap.keys.empty() && snap.keys.back() == sorted.key) continue;  // the first spelling wins
    snap.keys.push_back(sorted.key);
    const std::string_view name = spelling(sorted);
    snap.entries.push_back({std::string(name), DosUpper(name), sorted.regular});
  }
  return snap;
}

// The directories read while a DirectoryCache is alive, by directory;
// engaged only while one is.
struct SnapshotMap {
  std::unordered_map<std::string, Snapshot> by_directory;
  Snapshot* last = nullptr;  // the one found last: each lookup asks for it again

  Snapshot* Find(const std::string& directory) {
    if (last && last->directory == directory) return last;
    const auto it = by_directory.find(directory);
    if (it == by_directory.end()) return nullptr;
    return last = &it->second;
  }
  Snapshot& Add(const std::string& directory, Snapshot snap) {
    return *(last = &by_directory.emplace(directory, std::move(snap)).first->second);
  }
};
// Constant-initialised: asking for it takes no guard.
constinit std::optional<SnapshotMap> g_cache;
std::optional<SnapshotMap>& Cache() {
  return g_cache;
}

// The working directory's snapshot kept by a live cache and still current;
// null when there is none.
const Snapshot* CachedSnapshot() {
  std::optional<SnapshotMap>& cache = Cache();
  if (!cache) return nullptr;
  Snapshot* kept = cache->Find(WorkingDirectory());
  if (kept && kept->reread) *kept = ReadSnapshot();
  return kept && !kept->stale ? kept : nullptr;
}

// The working directory's snapshot: kept by a live cache (read now if it has
// none or its own is stale), else a fresh one held in `fresh`.
const Snapshot& CurrentSnapshot(Snapshot& fresh) {
  std::optional<SnapshotMap>& cache = Cache();
  if (!cache) {
    fresh = ReadSnapshot();
    return fresh;
  }
  Snapshot* kept = cache->Find(WorkingDirectory());
  if (!kept) return cache->Add(WorkingDirectory(), ReadSnapshot());
  if (kept->stale || kept->reread) *kept = ReadSnapshot();
  return *kept;
}

}  // namespace

std::string PathOf(std::string_view spelling) {
  const std::string& directory = WorkingDirectory();
  if (directory == ".") return std::string(spelling);
  return directory + "/" + std::string(spelling);
}

namespace {

// Tries the spellings a name most often has (upper case, as given, lower
// case) without reading the directory. The upper-case spelling comes first:
// it is first in byte order, so where it exists it is the one a listing
// shows. Gives false when none of them is an entry (or the directory cannot
// be searched): only a listing can tell then.
bool ResolveDirectly(std::string_view name, std::optional<Resolved>& found) {
  const std::string spellings[] = {DosUpper(name), std::string(name), DosLower(name)};
  for (std::size_t i = 0; i < std::size(spellings); ++i) {
    const std::string& spelling = spellings[i];
    if (i > 0 && (spelling == spellings[0] || (i == 2 && spelling == spellings[1]))) continue;
    struct stat st {};
    if (fstatat(AT_FDCWD, PathOf(spelling).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      found = Resolved{spelling, S_ISREG(st.st_mode), nullptr};
      return true;
    }
    if (errno != ENOENT) return false;
  }
  // Without letters every spelling is the same one: it is not there.
  if (DosUpper(name) == DosLower(name)) {
    found.reset();
    return true;
  }
  return false;
}

}  // namespace

namespace {

std::optional<Resolved> LookUp(const Snapshot& snap, std::string_view name) {
  const Entry* entry = snap.Find(name);
  if (!entry) return std::nullopt;
  return Resolved{entry->name, entry->regular, snap.dir_fd};
}

}  // namespace

std::optional<Resolved> Resolve(std::string_view name) {
  if (const Snapshot* cached = CachedSnapshot()) return LookUp(*cached, name);
  std::optional<Resolved> found;
  if (ResolveDirectly(name, found)) return found;
  Snapshot fresh;
  return LookUp(CurrentSnapshot(fresh), name);
}

void NoteEntryAdded() {
  std::optional<SnapshotMap>& cache = Cache();
  if (!cache) return;
  if (Snapshot* kept = cache->Find(WorkingDirectory())) kept->stale = true;
}

void ForgetDirectoryReading() {
  std::optional<SnapshotMap>& cache = Cache();
  if (!cache) return;
  if (Snapshot* kept = cache->Find(WorkingDirectory())) kept->reread = true;
}

std::uint64_t DirectoryReadings() {
  return g_directory_readings;
}

namespace {

// The directory form of a valid name already in upper case: DosForm without
// its wildcards and case.
std::array<char, 11> FormOfUpper(std::string_view upper) {
  std::array<char, 11> form;
  form.fill(' ');
  std::size_t i = 0;
  for (; i < upper.size() && upper[i] != '.'; ++i) form[i] = upper[i];
  for (std::size_t j = i + 1; j < upper.size(); ++j) form[8 + j - i - 1] = upper[j];
  return form;
}

struct FormWords {
  std::uint64_t high = 0;
  std::uint64_t low = 0;  // the last three bytes
};
FormWords WordsOf(const std::array<char, 11>& form) {
  FormWords words;
  std::memcpy(&words.high, form.data(), 8);
  std::memcpy(&words.low, form.data() + 8, 3);
  return words;
}

// What `pattern` (a valid pattern) lists: for an exact name one lookup, made
// in `exact`; else a listing kept with the working directory's snapshot
// (held in `fresh` when no cache is alive).
const std::vector<std::string>& Listing(std::string_view pattern, std::vector<std::string>& exact,
                                        Snapshot& fresh) {
  if (IsDosName(pattern)) {
    const std::optional<Resolved> entry = Resolve(pattern);
    if (entry && entry->regular) exact.push_back(DosUpper(pattern));
    return exact;
  }
  const Snapshot& snap = CurrentSnapshot(fresh);
  const std::string key = DosUpper(pattern);
  if (auto listed = snap.listings.find(key); listed != snap.listings.end()) return listed->second;
  // Entries are valid names already: only their directory forms are matched,
  // as two words each, the places holding "?" masked off.
  std::vector<std::string> names;
  const std::array<char, 11> wanted = DosForm(pattern);
  std::array<char, 11> care;
  for (std::size_t i = 0; i < care.size(); ++i) care[i] = wanted[i] == '?' ? '\0' : '\xFF';
  const FormWords want_words = WordsOf(wanted);
  const FormWords care_words = WordsOf(care);
  for (const Entry& entry : snap.entries) {
    if (!entry.regular) continue;
    const FormWords form = WordsOf(FormOfUpper(entry.upper));
    if (((form.high ^ want_words.high) & care_words.high) == 0 &&
        ((form.low ^ want_words.low) & care_words.low) == 0)
      names.push_back(entry.upper);
  }
  return snap.listings.emplace(key, std::move(names)).first->second;
}

}  // namespace

std::vector<std::string> ListFiles(std::string_view pattern) {
  std::vector<std::string> names;
  if (!IsDosPattern(pattern)) return names;
  Snapshot fresh;
  return Listing(pattern, names, fresh);
}

std::size_t CountFiles(std::string_view pattern) {
  if (!IsDosPattern(pattern)) return 0;
  std::vector<std::string> exact;
  Snapshot fresh;
  return Listing(pattern, exact, fresh).size();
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
  std::optional<Resolved> entry = Resolve(name);
  if (!entry || !entry->regular) return std::nullopt;
  return std::move(entry->name);
}

bool FileExists(std::string_view name) {
  return FindFile(name).has_value();
}

DirectoryCache::DirectoryCache() {
  if (Cache()) return;
  Cache().emplace();
  Cache()->Add(WorkingDirectory(), ReadSnapshot());
  owner_ = true;
}

DirectoryCache::~DirectoryCache() {
  if (owner_) Cache().reset();
}

}  // namespace plat
