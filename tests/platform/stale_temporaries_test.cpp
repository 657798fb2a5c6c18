#include "platform/stale_temporaries.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/temporary_name.h"
#include "platform/working_dir.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

// A child process, named `name` when one is given, that waits until the
// test ends it.
class Child {
 public:
  explicit Child(const char* name = nullptr) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      if (name) prctl(PR_SET_NAME, name);
      const char byte = 1;
      if (write(ready[1], &byte, 1) != 1) _exit(1);
      for (;;) pause();
    }
    close(ready[1]);
    char byte;
    if (pid_ > 0 && read(ready[0], &byte, 1) != 1) pid_ = -1;
    close(ready[0]);
  }
  ~Child() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

// The id of a process that has ended.
pid_t EndedPid() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

// The name carries the program's mark, so a user's own dot-file of a like
// form (".backup.2025-01") is never taken for one and removed.
TEST(TemporaryName, NamesTheWriterAndIsReadBack) {
  EXPECT_EQ(plat::TemporaryName("PAL1.TNP", 4321, 7), ".PAL1.TNP.palmaker-4321-7");
  EXPECT_EQ(plat::TemporaryWriter(".PAL1.TNP.palmaker-4321-7"), 4321);
  EXPECT_EQ(plat::TemporaryWriter(".tarnelpl.ord.palmaker-12-1"), 12);
  EXPECT_EQ(plat::TemporaryWriter(".README.palmaker-5-1"), 5);
  EXPECT_EQ(plat::TemporaryWriter(".false-colour.gpl.palmaker-77-1"), 77);  // the verbs' targets
  for (const char* other :
       {"PAL1.TNP.palmaker-4321-7", ".PAL1.TNP.palmaker-4321", ".PAL1.TNP.palmaker--7",
        ".PAL1.TNP.palmaker-43x1-7", ".PAL1.TNP.palmaker-4321-", "..palmaker-5-1", ".hidden",
        ".PAL1.TNP.palmaker-0-1", ".PAL1.TNP.palmaker-99999999999-1", "", ".backup.2025-01",
        ".PAL1.TNP.4321-7", ".notes.txt.palmakerx-12-1"}) {
    EXPECT_FALSE(plat::TemporaryWriter(other).has_value()) << other;
  }
}

// A target near the name limit is cut so the temporary's name fits, never
// inside a UTF-8 character, and stays unique by its writer and count.
TEST(TemporaryName, FitsTheNameLimitAndStaysOurs) {
  const std::string long_target = std::string(254, 'x');
  // 254 bytes, with a two-byte character across the place of the cut.
  std::string accented = std::string(222, 'x');
  for (int i = 0; i < 13; ++i) accented += "\xC3\xA9";
  accented += "xx.gpl";
  ASSERT_EQ(accented.size(), 254u);
  for (const std::string& target : {long_target, accented}) {
    const std::string one = plat::TemporaryName(target, 2147483647, 4294967295u);
    const std::string two = plat::TemporaryName(target, 2147483647, 4294967294u);
    EXPECT_LE(one.size(), 255u);
    EXPECT_NE(one, two);
    EXPECT_EQ(plat::TemporaryWriter(one), 2147483647);
    EXPECT_EQ(one.substr(0, 223), "." + target.substr(0, 222));
    const std::size_t tail = one.rfind('.');
    EXPECT_NE(static_cast<unsigned char>(one[tail - 1]), 0xC3u) << "half a character";
  }
  EXPECT_EQ(plat::TemporaryName("A.TNP", 1, 1, 21), ".A.TNP.palmaker-1-1");
  EXPECT_EQ(plat::TemporaryName("LONGNAME.TNP", 1, 1, 21), ".LONGNAM.palmaker-1-1");
}

// The safe replace of a host file whose name is one short of the limit.
TEST(TemporaryName, AnOutputNameOf254BytesIsWritten) {
  TempDir dir;
  const std::string name = std::string(250, 'p') + ".gpl";
  const plat::WriteResult written = plat::ReplaceHostFile(dir.File(name), "bytes");
  ASSERT_TRUE(written.ok) << written.reason;
  EXPECT_EQ(dir.Read(name), "bytes");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{name});
}

TEST(StaleTemporaries, OnlyFilesOfWritersThatNoLongerRunAreRemoved) {
  TempDir dir;
  plat::WorkingDirectoryScope working_directory(dir.path());
  const Child palmaker("palmaker");
  const Child other_program;
  ASSERT_GT(palmaker.pid(), 0);
  ASSERT_GT(other_program.pid(), 0);
  auto temp = [](const char* target, pid_t pid) { return plat::TemporaryName(target, pid, 1); };

  const std::vector<std::string> stale = {
      temp("PAL1.TNP", EndedPid()), temp("tarnelpl.ord", EndedPid()),
      temp("PAL2.TNP", other_program.pid()),  // its id now belongs to another program
      temp("false-colour.gpl", EndedPid()),   // a verb's output
  };
  const std::vector<std::string> kept = {
      temp("PAL3.TNP", palmaker.pid()),
      temp("PAL4.TNP", getpid()),  // this process's own
      "PAL5.TNP",
      ".hidden",
      ".PAL6.TNP.x-1",
      ".backup.2025-01",  // a user's own file
      temp("out.gpl", palmaker.pid()),
  };
  for (const std::string& name : stale) dir.Write(name, "partial");
  for (const std::string& name : kept) dir.Write(name, "keep");
  const std::string dead_dir = temp("PAL7.TNP", EndedPid());
  const std::string dead_link = temp("PAL8.TNP", EndedPid());
  ASSERT_EQ(mkdir(dir.File(dead_dir).c_str(), 0755), 0);
  ASSERT_EQ(symlink("PAL5.TNP", dir.File(dead_link).c_str()), 0);

  EXPECT_EQ(plat::RemoveStaleTemporaries("palmaker"), static_cast<int>(stale.size()));

  std::vector<std::string> expected = kept;
  expected.push_back(dead_dir);
  expected.push_back(dead_link);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dir.Names(), expected);
}

// A writer of another user cannot be signalled (EPERM), yet it runs: its
// file stays while a dead writer's goes. The check runs in a child that has
// given up root, so the live writer (still root) belongs to another user.
TEST(StaleTemporaries, AWriterOfAnotherUserThatRunsKeepsItsFile) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run a writer under another user";
  TempDir dir;
  ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);  // the checker may remove entries
  const Child palmaker("palmaker");
  ASSERT_GT(palmaker.pid(), 0);
  const std::string live = plat::TemporaryName("PAL1.TNP", palmaker.pid(), 1);
  const std::string dead = plat::TemporaryName("PAL2.TNP", EndedPid(), 1);
  dir.Write(live, "partial");
  dir.Write(dead, "partial");
  std::optional<plat::WorkingDirectoryScope> in_dir(dir.path());
  const pid_t child = fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    _exit(plat::RemoveStaleTemporaries("palmaker") == 1 ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  in_dir.reset();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not one file removed; 2: could not give up root";
  EXPECT_EQ(dir.Names(), std::vector<std::string>{live});
}

// A listing of a directory that cannot be read looks empty: the reason is
// told instead. Root reads any directory, so as root the check runs in a
// child that has given up root.
TEST(UnreadableDirectory, TheReasonIsGiven) {
  TempDir dir;
  EXPECT_EQ(plat::DirectoryUnreadable(), std::nullopt);
  const std::string locked = dir.File("locked");
  ASSERT_EQ(mkdir(locked.c_str(), 0300), 0);
  ASSERT_EQ(chmod(dir.path().c_str(), 0711), 0);
  std::optional<plat::WorkingDirectoryScope> in_locked(locked);
  const pid_t child = fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
    const std::optional<std::string> reason = plat::DirectoryUnreadable();
    _exit(reason == std::optional<std::string>("Permission denied") ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  in_locked.reset();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no or another reason; 2: could not give up root";
}

}  // namespace
