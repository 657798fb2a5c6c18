/*
 * Checks the file services against real directories: 8.3 names and patterns, listing, opening,
 * reading and replacing. The DosFiles fixture enters a fresh temporary directory, so the services
 * get bare names while the tests prepare and inspect the same entries through TempDir.
 * FileFaultScope makes chosen steps fail or records the calls, and DirectoryReadings shows when a
 * name could be resolved without a listing. After a refused or failed replacement the tests look
 * for the old bytes and for stray temporary files.
 */
#include "platform/dos_files.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/working_dir.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

// Runs the file services in a fresh directory.
class DosFiles : public ::testing::Test {
 protected:
  // Must stand before the scope below, whose initialiser takes its path. Members are destroyed in
  // reverse, so the scope ends while this directory still exists.
  TempDir dir;
  plat::WorkingDirectoryScope working_directory{dir.path()};

  // Entries whose names start with a dot: temporary files left behind.
  std::vector<std::string> DotFiles() const {
    std::vector<std::string> dots;
    for (const std::string& name : dir.Names())
      if (name[0] == '.') dots.push_back(name);
    return dots;
  }
};

TEST(DosNames, ValidityOfNamesAndPatterns) {
  struct Case {
    const char* name;
    bool name_ok;
    bool pattern_ok;
  };
  // A base over 8 is refused even where the whole name fits in 12.
  const Case cases[] = {
      {"PAL0.TNP", true, true},     {"pal0.tnp", true, true},        {"A", true, true},
      {"ABCDEFGH.TNP", true, true}, {"ABCDEFGHI.TNP", false, false}, {"A.TNPX", false, false},
      {"A.", false, false},         {".TNP", false, false},          {"..", false, false},
      {"", false, false},           {"../x.tnp", false, false},      {"/etc/passwd", false, false},
      {"C:X.TNP", false, false},    {"A B.TNP", false, false},       {"A.B.TNP", false, false},
      {"a\\b.tnp", false, false},   {"*.tnp", false, true},          {"PAL?.TNP", false, true},
      {"X~1$#&@.T_-", true, true},  {"\xE9.tnp", false, false},      {"A+B.TNP", false, false},
      {"ABCDEFGHI", false, false},  {"ABCDEFGHI.TN", false, false},  {"ABCDEFGHIJ.T", false, false},
      {"ABCDEFGH.T", true, true},   {"ABCDEFGH?.T", false, false},   {"ABCDEFG?.T", false, true},
  };
  // A wildcard counts as a character of its part: ABCDEFG?.T has a base of eight and is a valid
  // pattern, ABCDEFGH?.T has nine and is not. No row accepts a name but refuses it as a pattern.
  for (const Case& c : cases) {
    EXPECT_EQ(plat::IsDosName(c.name), c.name_ok) << c.name;
    EXPECT_EQ(plat::IsDosPattern(c.name), c.pattern_ok) << c.name;
  }
}

TEST(DosNames, WildcardsMatchAsDosDoes) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // A star swallows the rest of its part, so in P*X.TNP the X after it no longer counts and
  // PALETTE.TNP matches. A question mark at the end of a part may stand for nothing, so PAL?.TNP
  // takes PAL.TNP, but not PAL10.TNP with its two extra characters. A star alone covers only names
  // without an extension.
  const Case cases[] = {
      {"*.tnp", "PAL0.TNP", true},
      {"*.TNP", "pal0.tnp", true},
      {"*.tnp", "PAL0.ORD", false},
      {"*.tnp", "PAL0", false},
      {"*", "PAL0", true},
      {"*", "PAL0.TNP", false},
      {"*.*", "PAL0.TNP", true},
      {"PAL?.TNP", "PAL1.TNP", true},
      {"PAL?.TNP", "PAL.TNP", true},
      {"PAL?.TNP", "PAL10.TNP", false},
      {"P*X.TNP", "PALETTE.TNP", true},
      {"tarnelpl.ord", "TARNELPL.ORD", true},
      {"tarnelpl.ord", "TARNELPL.OR", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(plat::DosMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST_F(DosFiles, ListingShowsOnlyRegularVisible83FilesInByteOrderOfTheirUpperCaseNames) {
  TempDir outside;
  outside.Write("real.tnp", "outside");
  // Written neither in sorted order nor in its reverse, so no file system
  // lists them sorted by chance of its creation order.
  for (const char* name : {"b.tnp", "~1.tnp", "A1.TNP", "Mixed.Tnp", "0.tnp", "_x.tnp", "a.tnp"})
    dir.Write(name, "x");
  dir.Write("longname1.tnp", "x");
  dir.Write("a.tnpx", "x");
  dir.Write(".hidden.tnp", "x");
  dir.Write("other.ord", "x");
  // These four fit *.tnp by name, so only their kind can keep them out: a directory, a fifo, a
  // link to nothing and a link to a regular file elsewhere.
  ASSERT_EQ(mkdir(dir.File("dir.tnp").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo(dir.File("fifo.tnp").c_str(), 0644), 0);
  ASSERT_EQ(symlink("/nonexistent/x", dir.File("dang.tnp").c_str()), 0);
  ASSERT_EQ(symlink(outside.File("real.tnp").c_str(), dir.File("link.tnp").c_str()), 0);

  // The order is that of the upper-case bytes: the dot (2Eh) puts A.TNP before A1.TNP, whose
  // second byte is 31h, and the underscore (5Fh) follows the capital letters. Sorted in lower
  // case, _x.tnp would come before a.tnp.
  EXPECT_EQ(plat::ListFiles("*.tnp"), (std::vector<std::string>{"0.TNP", "A.TNP", "A1.TNP", "B.TNP",
                                                                "MIXED.TNP", "_X.TNP", "~1.TNP"}));
  EXPECT_EQ(plat::ListFiles("a1.tnp"), std::vector<std::string>{"A1.TNP"});
  EXPECT_EQ(plat::ListFiles("*.ORD"), std::vector<std::string>{"OTHER.ORD"});
  // Listing, existence test and opening must agree on each refusal. The name longname1.tnp does
  // exist, but its base has nine characters.
  for (const char* name : {"dir.tnp", "fifo.tnp", "dang.tnp", "link.tnp", "longname1.tnp",
                           "../x.tnp", "/etc/passwd"}) {
    EXPECT_TRUE(plat::ListFiles(name).empty()) << name;
    EXPECT_FALSE(plat::FileExists(name)) << name;
    EXPECT_FALSE(plat::FileReader::Open(name).has_value()) << name;
  }
  EXPECT_TRUE(plat::FileExists("MIXED.TNP"));
}

TEST_F(DosFiles, NamesDifferingInCaseShowOnceAsTheSpellingFirstInByteOrder) {
  // Created in both orders: the spelling seen does not depend on which came first.
  for (const bool upper_first : {false, true}) {
    SCOPED_TRACE(upper_first);
    TempDir other;
    plat::WorkingDirectoryScope in_other(other.path());
    for (int i = 0; i < 2; ++i) {
      // With upper_first false, round 0 writes dup.tnp and round 1 DUP.TNP; with true the two
      // change places.
      if ((i == 0) == upper_first)
        other.Write("DUP.TNP", "upper");
      else
        other.Write("dup.tnp", "lower");
    }
    other.Write("Dup.tnp", "mixed");
    // U (55h) sorts before u (75h) and D (44h) before d (64h), so DUP.TNP comes ahead of Dup.tnp
    // and dup.tnp. Listing, lookup, reading and replacing must all settle on that one, or a
    // program would read one file and overwrite another.
    EXPECT_EQ(plat::ListFiles("*.tnp"), std::vector<std::string>{"DUP.TNP"});
    EXPECT_EQ(plat::FindFile("dup.tnp"), "DUP.TNP");

    auto reader = plat::FileReader::Open("dup.tnp");
    ASSERT_TRUE(reader);
    std::string bytes;
    for (int c; (c = reader->Get()) >= 0;) bytes += static_cast<char>(c);
    EXPECT_EQ(bytes, "upper");

    ASSERT_TRUE(plat::ReplaceFile("dup.tnp", "new").ok);
    EXPECT_EQ(other.Read("DUP.TNP"), "new");
    EXPECT_EQ(other.Read("dup.tnp"), "lower");
    EXPECT_EQ(other.Read("Dup.tnp"), "mixed");
  }
}

TEST_F(DosFiles, ANameIsResolvedWithoutAListingWhereAUsualSpellingIsAnEntry) {
  dir.Write("lower.tnp", "lower");
  dir.Write("UPPER.TNP", "upper");
  dir.Write("Mixed.Tnp", "mixed");
  ASSERT_EQ(mkfifo(dir.File("fifo.tnp").c_str(), 0644), 0);
  const struct Case {
    const char* name;
    const char* bytes;  // nullptr: not a readable file
    // Directory readings that one lookup costs. A row makes two lookups, Open and FileExists,
    // hence the factor 2 in the check.
    std::uint64_t readings;
  } cases[] = {
      {"lower.tnp", "lower", 0}, {"LOWER.TNP", "lower", 0},  {"Lower.Tnp", "lower", 0},
      {"upper.tnp", "upper", 0}, {"FIFO.TNP", nullptr, 0},   {"12345678.123", nullptr, 0},
      {"MIXED.TNP", "mixed", 1}, {"absent.tnp", nullptr, 1},
  };
  // A name costs no reading if an all-lower or all-upper spelling is an entry, even one of the
  // wrong kind such as the fifo. 12345678.123 has no letters and so no other spelling to look for.
  // Mixed.Tnp can only be found by listing, and absent.tnp needs the listing to be sure that no
  // mixed spelling exists.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint64_t before = plat::DirectoryReadings();
    auto reader = plat::FileReader::Open(c.name);
    EXPECT_EQ(plat::FileExists(c.name), c.bytes != nullptr);
    EXPECT_EQ(plat::DirectoryReadings() - before, 2 * c.readings);
    ASSERT_EQ(reader.has_value(), c.bytes != nullptr);
    if (!reader) continue;
    std::string bytes;
    for (int ch; (ch = reader->Get()) >= 0;) bytes += static_cast<char>(ch);
    EXPECT_EQ(bytes, c.bytes);
  }
}

// Sizes about the least buffer (a first read that fills it grows it) and
// past the largest one.
TEST_F(DosFiles, ReaderReadsEveryByteAcrossBufferRefills) {
  for (const std::size_t size : {std::size_t{1023}, std::size_t{1024}, std::size_t{1025},
                                 plat::FileReader::kBufferBytes * 2 + 7}) {
    SCOPED_TRACE(size);
    std::string big(size, '\0');
    // At i = 73 the product is 511, which leaves the byte FFh. Get has to return it as 255, since
    // a -1 would end the loop below too early.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    dir.Write("big.tnp", big);
    auto reader = plat::FileReader::Open("BIG.TNP");
    ASSERT_TRUE(reader);
    std::string read;
    // Peek must not consume: otherwise the loop would gather one byte fewer than big holds. The
    // first byte is 0, which must also stay distinct from the -1 of the end.
    EXPECT_EQ(reader->Peek(), 0);
    for (int c; (c = reader->Get()) >= 0;) read += static_cast<char>(c);
    EXPECT_TRUE(read == big);
    EXPECT_FALSE(reader->failed());
  }
}

// Beyond its first MiB a file counts as ended: a huge file (here a sparse
// one of 10 GiB) costs no more than that.
TEST_F(DosFiles, ReaderEndsAFileAfterItsFirstMebibyte) {
  const std::size_t limit = plat::FileReader::kMaxFileBytes;
  // With "bc" added, over.tnp is one byte longer than the limit: b is the last byte served and c
  // lies beyond it.
  const std::string first(limit - 1, 'a');
  dir.Write("over.tnp", first + "bc");
  dir.Write("sparse.tnp", "");
  // Lengthening by truncate writes no data; the hole reads as zero bytes, which is what the second
  // case expects.
  ASSERT_EQ(truncate(dir.File("sparse.tnp").c_str(), 10LL << 30), 0);

  struct Case {
    const char* name;
    std::string expected;
  } cases[] = {{"over.tnp", first + "b"}, {"sparse.tnp", std::string(limit, '\0')}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto reader = plat::FileReader::Open(c.name);
    ASSERT_TRUE(reader);
    std::string read;
    for (int ch; (ch = reader->Get()) >= 0;) read += static_cast<char>(ch);
    EXPECT_EQ(read.size(), c.expected.size());
    EXPECT_TRUE(read == c.expected);
    // Stopping at the limit looks like an ordinary end: Peek gives -1 and failed() stays false, so
    // a caller cannot tell from these that the file goes on.
    EXPECT_EQ(reader->Peek(), -1);
    EXPECT_FALSE(reader->failed());
  }
}

TEST_F(DosFiles, OpeningAFifoThatReplacedAListedFileDoesNotBlock) {
  dir.Write("swap.tnp", "x");
  plat::DirectoryCache cache;  // still believes swap.tnp is a regular file
  ASSERT_EQ(unlink(dir.File("swap.tnp").c_str()), 0);
  ASSERT_EQ(mkfifo(dir.File("swap.tnp").c_str(), 0644), 0);
  // A plain open of a fifo for reading waits until a writer appears, and none ever does here, so a
  // blocking open would hang the test instead of failing it.
  EXPECT_FALSE(plat::FileReader::Open("swap.tnp").has_value());
}

TEST_F(DosFiles, ReadFaultIsReportedAsFailureNotEnd) {
  dir.Write("a.tnp", "abc");
  plat::FileFaultScope faults({.read = 1});
  auto reader = plat::FileReader::Open("a.tnp");
  ASSERT_TRUE(reader);
  // The file holds three bytes, yet the first Get gives the same -1 as an end of file. Only
  // failed() tells the two apart.
  EXPECT_EQ(reader->Get(), -1);
  EXPECT_TRUE(reader->failed());
}

TEST_F(DosFiles, ReplaceKeepsSpellingAndPermissionsAndLeavesNoTemporary) {
  dir.Write("pal0.tnp", "old");
  // The new contents arrive in another file that is renamed over the old one, so the old mode
  // survives only if it is carried over.
  ASSERT_EQ(chmod(dir.File("pal0.tnp").c_str(), 0640), 0);
  ASSERT_TRUE(plat::ReplaceFile("PAL0.TNP", "new bytes").ok);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"pal0.tnp"});
  EXPECT_EQ(dir.Read("pal0.tnp"), "new bytes");
  struct stat st {};
  ASSERT_EQ(stat(dir.File("pal0.tnp").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // No entry matches this name, so the file gets the spelling of the argument. Empty contents are
  // valid and still make a file.
  ASSERT_TRUE(plat::ReplaceFile("new.tnp", "").ok);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"new.tnp", "pal0.tnp"}));
  EXPECT_EQ(dir.Read("new.tnp"), "");
}

TEST_F(DosFiles, FailedWritesLeaveTheOldFileAndNoTemporary) {
  struct Case {
    const char* what;
    const char* name;
    plat::FileFaults faults;
  };
  // The first five rows each break one step of the replacement. The last three set no fault and
  // must fail on the name alone.
  const Case cases[] = {
      {"create fails", "t.tnp", {.open = 1}},
      {"write fails", "t.tnp", {.write = 1, .error = ENOSPC}},
      {"fsync fails", "t.tnp", {.fsync = 1}},
      {"close fails", "t.tnp", {.close = 1}},
      {"rename fails", "t.tnp", {.rename = 1}},
      {"path", "../t.tnp", {}},
      {"wildcard", "*.tnp", {}},
      {"not 8.3", "toolongname.tnp", {}},
  };
  for (const Case& c : cases) {
    // Written afresh for each row, and before the faults are in force, so that a row does not
    // depend on the one before it.
    dir.Write("t.tnp", "old");
    plat::FileFaultScope faults(c.faults);
    const plat::WriteResult result = plat::ReplaceFile(c.name, "new");
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_FALSE(result.reason.empty()) << c.what;
    EXPECT_EQ(dir.Read("t.tnp"), "old") << c.what;
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"t.tnp"}) << c.what;
  }
}

// Durability cannot be seen from a test, but the calls that give it can:
// the bytes reach the disk before the rename makes them the file, and the
// rename itself is flushed with the directory.
TEST_F(DosFiles, ASafeReplaceFlushesTheFileBeforeTheRenameAndTheDirectoryAfter) {
  const std::vector<std::string> order = {"create", "write",  "fsync",
                                          "close",  "rename", "fsync directory"};
  // The new-file pass must come first, because it leaves t.tnp behind in the shared directory.
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "replacing a file" : "a new file");
    if (existing) dir.Write("t.tnp", "old");
    // No fault is set; the scope is here to record the calls and the inodes flushed.
    plat::FileFaultScope seam({});
    ASSERT_TRUE(plat::ReplaceFile("t.tnp", "new bytes").ok);
    EXPECT_EQ(seam.replace_calls(), order);
    EXPECT_EQ(dir.Read("t.tnp"), "new bytes");
    // The renamed temporary file keeps its inode: the first flush was its.
    struct stat file {};
    struct stat directory {};
    ASSERT_EQ(stat(dir.File("t.tnp").c_str(), &file), 0);
    ASSERT_EQ(stat(dir.path().c_str(), &directory), 0);
    EXPECT_EQ(seam.flushed_inodes(), (std::vector<std::uint64_t>{file.st_ino, directory.st_ino}));
  }
}

TEST_F(DosFiles, NamesThatAreNotWritableRegularFilesAreRefused) {
  TempDir outside;
  outside.Write("real.tnp", "outside");
  ASSERT_EQ(mkdir(dir.File("dir.tnp").c_str(), 0755), 0);
  ASSERT_EQ(symlink(outside.File("real.tnp").c_str(), dir.File("link.tnp").c_str()), 0);
  ASSERT_EQ(symlink("/nonexistent/x", dir.File("dang.tnp").c_str()), 0);
  ASSERT_EQ(mkfifo(dir.File("fifo.tnp").c_str(), 0644), 0);
  dir.Write("ro.tnp", "read-only");
  // A rename needs write permission on the directory, not on the file it replaces, so the file's
  // own mode has to be looked at for this one to be refused.
  ASSERT_EQ(chmod(dir.File("ro.tnp").c_str(), 0444), 0);

  for (const char* name : {"DIR.TNP", "link.tnp", "DANG.TNP", "fifo.tnp", "ro.tnp"}) {
    // The probe refuses it for the same reason, without writing.
    const plat::WriteResult probe = plat::ProbeReplaceFile(name);
    const plat::WriteResult written = plat::ReplaceFile(name, "new");
    EXPECT_FALSE(written.ok) << name;
    EXPECT_FALSE(probe.ok) << name;
    EXPECT_EQ(probe.reason, written.reason) << name;
  }
  // Even where the probe says yes it may not leave the file behind, as the next line checks.
  EXPECT_TRUE(plat::ProbeReplaceFile("new.tnp").ok);
  EXPECT_FALSE(dir.Exists("new.tnp"));
  EXPECT_EQ(outside.Read("real.tnp"), "outside");
  EXPECT_EQ(dir.Read("ro.tnp"), "read-only");
  // readlink adds no terminator, so the buffer is zeroed and its last byte is withheld from the
  // call. The link must still be there with its old target, not replaced by a file.
  char target[64] = {};
  ASSERT_GT(readlink(dir.File("dang.tnp").c_str(), target, sizeof target - 1), 0);
  EXPECT_STREQ(target, "/nonexistent/x");
  for (const std::string& name : dir.Names()) EXPECT_NE(name[0], '.') << name;
}

TEST_F(DosFiles, ReadOnlyDirectoryIsNotWritten) {
  dir.Write("t.tnp", "old");
  // The mode of t.tnp is left alone, so the refusal comes from the directory, where an ordinary
  // user can now neither create a temporary file nor rename one.
  ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
  EXPECT_FALSE(plat::ProbeReplaceFile("t.tnp").ok);
  EXPECT_FALSE(plat::ProbeReplaceFile("u.tnp").ok);
  EXPECT_FALSE(plat::ReplaceFile("t.tnp", "new").ok);
  EXPECT_FALSE(plat::ReplaceFile("u.tnp", "new").ok);
  // An ordinary user can delete the entries again only once the directory's write bit is back.
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  EXPECT_EQ(dir.Read("t.tnp"), "old");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"t.tnp"});
}

// Mounts a tiny tmpfs for the length of a test (root only).
class SmallTmpfs {
 public:
  explicit SmallTmpfs(const std::string& path) : path_(path) {
    // A failed mount, as for a user without the privilege, is only remembered, so that the test
    // can skip itself.
    mounted_ = mount("tmpfs", path.c_str(), "tmpfs", 0, "size=16k") == 0;
  }
  ~SmallTmpfs() {
    // Only a mount made here is undone; otherwise the call would be aimed at whatever else is at
    // the path.
    if (mounted_) umount(path_.c_str());
  }
  bool mounted() const { return mounted_; }

 private:
  std::string path_;
  bool mounted_ = false;
};

TEST_F(DosFiles, FullDiskLeavesTheOldFile) {
  TempDir mount_point;
  SmallTmpfs tmpfs(mount_point.path());
  if (!tmpfs.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs: " << std::strerror(errno);
  // Declared last so that it is destroyed first: the process leaves the tmpfs, then it is
  // unmounted, then the mount point goes. A working directory still inside would keep the mount
  // busy.
  plat::WorkingDirectoryScope on_tmpfs(mount_point.path());
  ASSERT_TRUE(plat::ReplaceFile("t.tnp", "old").ok);
  // 64 KiB cannot fit in a file system of 16 KiB, while the three bytes of the old file did, so
  // the error comes from the system itself and not from an injected fault.
  const plat::WriteResult result = plat::ReplaceFile("t.tnp", std::string(64 * 1024, 'x'));
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.reason.find("No space"), std::string::npos) << result.reason;
  EXPECT_EQ(mount_point.Read("t.tnp"), "old");
  EXPECT_EQ(mount_point.Names(), std::vector<std::string>{"t.tnp"});
}

TEST_F(DosFiles, CacheServesOneReadingUntilTheProgramAddsAnEntry) {
  dir.Write("b.tnp", "x");
  plat::DirectoryCache cache;
  dir.Write("a.tnp", "x");  // made behind the program's back
  EXPECT_EQ(plat::ListFiles("*.tnp"), std::vector<std::string>{"B.TNP"});
  EXPECT_FALSE(plat::FileExists("A.TNP"));
  // Replacing an existing file adds no name, so the cached reading is kept and a.tnp stays unseen.
  ASSERT_TRUE(plat::ReplaceFile("b.tnp", "replaced").ok);
  EXPECT_FALSE(plat::FileExists("A.TNP"));

  // A new name makes the reading stale. The directory is read again, and a.tnp turns up together
  // with c.tnp.
  ASSERT_TRUE(plat::ReplaceFile("c.tnp", "x").ok);
  EXPECT_EQ(plat::ListFiles("*.tnp"), (std::vector<std::string>{"A.TNP", "B.TNP", "C.TNP"}));
}

}  // namespace
