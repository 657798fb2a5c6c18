#include "platform/dos_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/directory_lookup.h"
#include "platform/dos_names.h"
#include "platform/working_dir.h"

namespace plat {
namespace {

// An entry with a valid 8.3 name: its DOS view and case as DosKeyOf gives
// them (the spelling follows from the two), and whether it is a regular file.
struct Entry {
  std::uint64_t high = 0;
  std::uint32_t low = 0;
  std::uint16_t lower = 0;
  bool regular = false;
};
static_assert(sizeof(Entry) == 16);

bool SameName(const Entry& entry, const DosKey& key) {
  return entry.high == key.high && entry.low == key.low;
}
bool NameBefore(const Entry& entry, const DosKey& key) {
  return entry.high < key.high || (entry.high == key.high && entry.low < key.low);
}

// The DOS view of an entry's name, as a listing keeps it.
ListedName ListedNameOf(std::uint64_t high, std::uint32_t low) {
  ListedName name;
  // Names hold no zero byte: the padding starts at the first one.
  name.size = static_cast<std::uint8_t>(low != 0 ? 12 - std::countr_zero(low) / 8
                                                 : 8 - std::countr_zero(high) / 8);
  if constexpr (std::endian::native == std::endian::little) {
    high = __builtin_bswap64(high);
    low = __builtin_bswap32(low);
  }
  std::memcpy(name.bytes.data(), &high, 8);
  std::memcpy(name.bytes.data() + 8, &low, 4);
  return name;
}

// The entry's name as spelt in the directory, ended by a zero byte.
struct Spelling {
  std::array<char, kLongestDosName + 1> text{};
  std::size_t size = 0;
};
Spelling SpellingOf(const Entry& entry) {
  static_assert(std::tuple_size_v<decltype(ListedName::bytes)> == kLongestDosName);
  // Four places of the mask a time, each set bit raising its byte by 'a' - 'A'.
  static constexpr std::array<std::uint32_t, 16> kRaise = [] {
    std::array<std::uint32_t, 16> raise{};
    for (std::uint32_t bits = 0; bits < 16; ++bits)
      for (std::uint32_t bit = 0; bit < 4; ++bit)
        if (bits & 1U << bit) raise[bits] |= std::uint32_t{'a' - 'A'} << 8 * bit;
    return raise;
  }();
  const std::uint64_t high = entry.high + (std::uint64_t{kRaise[entry.lower >> 8 & 15]} << 32 |
                                           kRaise[entry.lower >> 4 & 15]);
  const std::uint32_t low = entry.low + kRaise[entry.lower & 15];
  const ListedName name = ListedNameOf(high, low);
  Spelling spelling;
  std::memcpy(spelling.text.data(), name.bytes.data(), kLongestDosName);
  spelling.size = name.size;
  return spelling;
}

// Sorts entries by name in linear time: a stable radix sort, one pass per
// byte place from the last, leaving out the places where all entries agree
// (the padding of names of one length, a prefix they share): there the AND
// and the OR of all entries hold the same byte.
void SortByName(std::vector<Entry>& entries) {
  if (entries.size() < 2) return;
  std::uint64_t high_and = ~std::uint64_t{0}, high_or = 0;
  std::uint32_t low_and = ~std::uint32_t{0}, low_or = 0;
  for (const Entry& entry : entries) {
    high_and &= entry.high;
    high_or |= entry.high;
    low_and &= entry.low;
    low_or |= entry.low;
  }
  std::vector<Entry> sorted;
  auto pass = [&entries, &sorted](auto byte_of) {
    std::array<std::size_t, 256> count{};
    for (const Entry& entry : entries) ++count[byte_of(entry)];
    std::size_t start = 0;
    for (std::size_t& slot : count) start += std::exchange(slot, start);
    sorted.resize(entries.size());
    for (const Entry& entry : entries) sorted[count[byte_of(entry)]++] = entry;
    entries.swap(sorted);
  };
  for (unsigned shift = 0; shift < 32; shift += 8) {
    if ((low_and ^ low_or) >> shift & 0xFF)
      pass([shift](const Entry& entry) { return entry.low >> shift & 0xFF; });
  }
  for (unsigned shift = 0; shift < 64; shift += 8) {
    if ((high_and ^ high_or) >> shift & 0xFF)
      pass([shift](const Entry& entry) { return entry.high >> shift & 0xFF; });
  }
}

// Of the entries of one name, side by side once sorted, keeps the spelling
// first in byte order: the one with the least mask of lower-case places.
void KeepFirstSpellings(std::vector<Entry>& entries) {
  std::size_t kept = 0;
  for (const Entry& entry : entries) {
    Entry* last = kept > 0 ? &entries[kept - 1] : nullptr;
    if (last && last->high == entry.high && last->low == entry.low) {
      if (entry.lower < last->lower) *last = entry;
      continue;
    }
    entries[kept++] = entry;
  }
  entries.resize(kept);
}

using ListedNames = std::vector<ListedName>;

// What tells whether a directory's entries changed since it was read: an
// entry made, removed or renamed sets the directory's modification time to
// the present. File times come from a clock coarser than the one read here
// (a tick of a few milliseconds), so a change after a reading is sure to
// move the time only where the time seen lay well in the past.
struct DirectoryStamp {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  bool settled = false;  // modified long enough ago for any later change to move it
};
constexpr std::int64_t kSettledNs = 100'000'000;

std::optional<DirectoryStamp> StampOf(const std::string& directory) {
  struct stat st {};
  if (stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const std::int64_t age =
      (static_cast<std::int64_t>(now.tv_sec) - st.st_mtim.tv_sec) * 1'000'000'000 +
      (now.tv_nsec - st.st_mtim.tv_nsec);
  return DirectoryStamp{st.st_dev, st.st_ino, st.st_mtim, age > kSettledNs};
}

bool SameStamp(const DirectoryStamp& a, const DirectoryStamp& b) {
  return a.device == b.device && a.inode == b.inode && a.modified.tv_sec == b.modified.tv_sec &&
         a.modified.tv_nsec == b.modified.tv_nsec;
}

// The entries with valid 8.3 names in byte order of their DOS view, the
// first spelling in byte order of each name only.
struct Snapshot {
  std::string directory;
  bool stale = false;          // an entry was added: read the directory again
  bool reread = false;         // the user was waited for: read it again at the next lookup
  std::vector<Entry> entries;  // ascending by name, one a name
  // The listings of wildcard patterns already made from this reading.
  mutable std::unordered_map<std::string, std::shared_ptr<const ListedNames>> listings;
  // The directory read, open: its files are opened relative to it.
  std::shared_ptr<const int> dir_fd;
  std::optional<DirectoryStamp> stamp;  // taken before the reading

  // The next entry when `name` is its DOS view as it stands: work over many
  // files takes them in listing order, by the names the listing gave.
  const Entry* NextIfNamed(std::string_view name) const {
    if (next_hint >= entries.size()) return nullptr;
    const Entry& next = entries[next_hint];
    if (ListedNameOf(next.high, next.low).view() != name) return nullptr;
    ++next_hint;
    return &next;
  }
  const Entry* Find(const DosKey& key) const {
    // Work over many files takes them in listing order: the entry after the
    // one found last is tried first.
    std::size_t at = next_hint;
    if (at >= entries.size() || !SameName(entries[at], key)) {
      const auto it = std::lower_bound(entries.begin(), entries.end(), key, NameBefore);
      if (it == entries.end() || !SameName(*it, key)) return nullptr;
      at = static_cast<std::size_t>(it - entries.begin());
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
  snap.stamp = StampOf(snap.directory);
  DIR* dir = opendir(snap.directory.c_str());
  if (!dir) return snap;
  while (dirent* entry = readdir(dir)) {
    const std::optional<DosKey> key = DosKeyOf(entry->d_name);
    if (!key) continue;
    bool regular = entry->d_type == DT_REG;
    if (entry->d_type == DT_UNKNOWN) {
      struct stat st {};
      regular =
          fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
    }
    snap.entries.push_back({key->high, key->low, key->lower, regular});
  }
  if (const int fd = fcntl(dirfd(dir), F_DUPFD_CLOEXEC, 0); fd >= 0) {
    snap.dir_fd = std::shared_ptr<const int>(new int(fd), [](const int* held) {
      ::close(*held);
      delete held;
    });
  }
  closedir(dir);
  SortByName(snap.entries);
  KeepFirstSpellings(snap.entries);
  return snap;
}

// The directories read while a DirectoryCache is alive, by directory;
// engaged only while one is.
struct SnapshotMap {
  std::unordered_map<std::string, Snapshot> by_directory;
  // The working directory's, found last, and the count of changes of the
  // working directory it was found at: each lookup asks for it again.
  Snapshot* last = nullptr;
  std::uint64_t last_changes = 0;

  Snapshot* FindCurrent() {
    if (last && last_changes == WorkingDirectoryChanges()) return last;
    const auto it = by_directory.find(WorkingDirectory());
    if (it == by_directory.end()) return nullptr;
    return &Remember(it->second);
  }
  Snapshot& AddCurrent(Snapshot snap) {
    return Remember(by_directory.emplace(WorkingDirectory(), std::move(snap)).first->second);
  }

 private:
  Snapshot& Remember(Snapshot& snap) {
    last = &snap;
    last_changes = WorkingDirectoryChanges();
    return snap;
  }
};
// Constant-initialised: asking for it takes no guard.
constinit std::optional<SnapshotMap> g_cache;
std::optional<SnapshotMap>& Cache() {
  return g_cache;
}

// A reading to be made again after a wait for the user is kept where the
// directory's stamp tells that none of its entries changed meanwhile.
void Refresh(Snapshot& kept) {
  if (kept.stamp && kept.stamp->settled) {
    const std::optional<DirectoryStamp> now = StampOf(kept.directory);
    if (now && SameStamp(*kept.stamp, *now)) {
      kept.reread = false;
      return;
    }
  }
  kept = ReadSnapshot();
}

// The working directory's snapshot kept by a live cache and still current;
// null when there is none.
const Snapshot* CachedSnapshot() {
  std::optional<SnapshotMap>& cache = Cache();
  if (!cache) return nullptr;
  Snapshot* kept = cache->FindCurrent();
  if (kept && kept->reread) Refresh(*kept);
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
  Snapshot* kept = cache->FindCurrent();
  if (!kept) return cache->AddCurrent(ReadSnapshot());
  if (kept->stale)
    *kept = ReadSnapshot();
  else if (kept->reread)
    Refresh(*kept);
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
  const Entry* entry = snap.NextIfNamed(name);
  if (!entry) entry = snap.Find(DosKeyOfValid(name));
  if (!entry) return std::nullopt;
  const Spelling spelling = SpellingOf(*entry);
  return Resolved{std::string(spelling.text.data(), spelling.size), entry->regular, snap.dir_fd};
}

}  // namespace

std::optional<Resolved> Resolve(std::string_view name) {
  if (const Snapshot* cached = CachedSnapshot()) return LookUp(*cached, name);
  std::optional<Resolved> found;
  if (ResolveDirectly(name, found)) return found;
  Snapshot fresh;
  return LookUp(CurrentSnapshot(fresh), name);
}

std::optional<FoundEntry> FindEntry(std::string_view name) {
  if (const Snapshot* cached = CachedSnapshot()) {
    // A name that is the next entry's DOS view is valid.
    const Entry* entry = cached->NextIfNamed(name);
    if (!entry) {
      const std::optional<DosKey> key = DosKeyOf(name);
      if (!key) return std::nullopt;
      entry = cached->Find(*key);
    }
    if (!entry) return std::nullopt;
    return FoundEntry{SpellingOf(*entry).text, entry->regular,
                      cached->dir_fd ? *cached->dir_fd : -1};
  }
  if (!IsDosName(name)) return std::nullopt;
  const std::optional<Resolved> entry = Resolve(name);
  if (!entry) return std::nullopt;
  FoundEntry found{{}, entry->regular, -1};
  entry->name.copy(found.spelling.data(), kLongestDosName);
  return found;
}

void NoteEntryAdded() {
  std::optional<SnapshotMap>& cache = Cache();
  if (!cache) return;
  if (Snapshot* kept = cache->FindCurrent()) kept->stale = true;
}

void ForgetDirectoryReading() {
  std::optional<SnapshotMap>& cache = Cache();
  if (!cache) return;
  if (Snapshot* kept = cache->FindCurrent()) kept->reread = true;
}

std::uint64_t DirectoryReadings() {
  return g_directory_readings;
}

namespace {

// A directory form (base padded to 8, extension to 3) as big-endian words.
struct FormWords {
  std::uint64_t base = 0;
  std::uint32_t ext = 0;  // in the low three bytes
};
FormWords WordsOf(const std::array<char, 11>& form) {
  FormWords words;
  for (std::size_t i = 0; i < 8; ++i)
    words.base = words.base << 8 | static_cast<unsigned char>(form[i]);
  for (std::size_t i = 8; i < form.size(); ++i)
    words.ext = words.ext << 8 | static_cast<unsigned char>(form[i]);
  return words;
}

// 0x80 in each zero byte of a word whose bytes are all below 0x80; shifted
// right by two, a space there.
template <typename Word>
Word ZeroBytes(Word word) {
  constexpr auto kSevens = static_cast<Word>(0x7F7F7F7F7F7F7F7F);
  return ~(((word & kSevens) + kSevens) | word | kSevens);
}

// The directory form of an entry's name, taken from its key: the base is
// the bytes before the dot, the extension the (at most three) after it.
FormWords FormOf(const Entry& entry) {
  const std::uint64_t dots = ZeroBytes(entry.high ^ 0x2E2E2E2E2E2E2E2E);
  std::size_t dot = 8;
  if (dots != 0)
    dot = static_cast<std::size_t>(std::countl_zero(dots)) / 8;
  else if (entry.low >> 24 != '.')  // no extension: the zero padding becomes spaces
    return {entry.high | ZeroBytes(entry.high) >> 2, 0x202020};
  const std::uint64_t kept = ~std::uint64_t{0} << 8 * (8 - dot);
  FormWords form;
  form.base = (entry.high & kept) | (0x2020202020202020 & ~kept);
  const std::uint64_t from_dot =
      dot <= 2 ? entry.high >> 8 * (4 - dot) : (entry.high << 32 | entry.low) >> 8 * (8 - dot);
  const auto ext = static_cast<std::uint32_t>(from_dot & 0xFFFFFF);
  form.ext = ext | (ZeroBytes(ext | 0x01000000U) >> 2);
  return form;
}

// What `pattern` (a valid pattern) lists: for an exact name one lookup;
// else a listing kept with the working directory's snapshot (held in
// `fresh` when no cache is alive).
std::shared_ptr<const ListedNames> MakeListing(std::string_view pattern, Snapshot& fresh) {
  if (const std::optional<DosKey> exact = DosKeyOf(pattern)) {
    auto names = std::make_shared<ListedNames>();
    const std::optional<Resolved> entry = Resolve(pattern);
    if (entry && entry->regular) names->push_back(ListedNameOf(exact->high, exact->low));
    return names;
  }
  const Snapshot& snap = CurrentSnapshot(fresh);
  const std::string key = DosUpper(pattern);
  if (auto listed = snap.listings.find(key); listed != snap.listings.end()) return listed->second;
  // Entries are valid names already: only their directory forms are matched,
  // as two words each, the places holding "?" masked off.
  auto names = std::make_shared<ListedNames>();
  const std::array<char, 11> wanted = DosForm(pattern);
  std::array<char, 11> care;
  for (std::size_t i = 0; i < care.size(); ++i) care[i] = wanted[i] == '?' ? '\0' : '\xFF';
  const FormWords want_words = WordsOf(wanted);
  const FormWords care_words = WordsOf(care);
  for (const Entry& entry : snap.entries) {
    if (!entry.regular) continue;
    const FormWords form = FormOf(entry);
    if (((form.base ^ want_words.base) & care_words.base) == 0 &&
        ((form.ext ^ want_words.ext) & care_words.ext) == 0)
      names->push_back(ListedNameOf(entry.high, entry.low));
  }
  return snap.listings.emplace(key, std::move(names)).first->second;
}

}  // namespace

Listing SharedListing(std::string_view pattern) {
  if (!IsDosPattern(pattern)) return Listing(nullptr);
  Snapshot fresh;
  return Listing(MakeListing(pattern, fresh));
}

std::vector<std::string> ListFiles(std::string_view pattern) {
  const Listing listing = SharedListing(pattern);
  std::vector<std::string> names;
  names.reserve(listing.size());
  for (std::size_t i = 0; i < listing.size(); ++i) names.emplace_back(listing[i]);
  return names;
}

std::size_t CountFiles(std::string_view pattern) {
  return SharedListing(pattern).size();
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
  const std::optional<FoundEntry> entry = FindEntry(name);
  if (!entry || !entry->regular) return std::nullopt;
  return std::string(entry->spelling.data());
}

bool FileExists(std::string_view name) {
  const std::optional<FoundEntry> entry = FindEntry(name);
  return entry && entry->regular;
}

DirectoryCache::DirectoryCache() {
  if (Cache()) return;
  Cache().emplace();
  Cache()->AddCurrent(ReadSnapshot());
  owner_ = true;
}

DirectoryCache::~DirectoryCache() {
  if (owner_) Cache().reset();
}

}  // namespace plat
