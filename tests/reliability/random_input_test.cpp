// The whole program on a long random script in a directory of good and
// damaged files, with a symlink pointing out of it and a sentinel file
// beside it. Checked throughout and at the end: every palette file is in
// the 14-line layout or, damaged and never repaired, as it was; the order
// file names at most 50 files; no temporary is left; nothing outside the
// directory changes; the program never crashes, hangs or runs out of input.
//
// The seed is fixed so that every run of the suite is the same run;
// PALMAKER_RANDOM_SEED picks another (each run prints its own);
// PALMAKER_RANDOM_ACTIONS sets the length (default 3000; 100000 for the
// long run by hand).
#include "random_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "core/list_fields.h"
#include "core/palette_file.h"
#include "file_layout.h"
#include "support/temp_dir.h"

namespace {

using reliability::IsPalFileLayout;
using reliability::Screen;
using Files = std::map<std::string, std::string>;

std::uint32_t SeedFromEnvironment() {
  if (const char* text = std::getenv("PALMAKER_RANDOM_SEED"))
    return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 0));
  return 20261222;
}

int ActionsFromEnvironment() {
  const char* text = std::getenv("PALMAKER_RANDOM_ACTIONS");
  return text ? std::atoi(text) : 3000;
}

PalColours Ramp(int step) {
  PalColours colours{};
  for (int k = 0; k < 13; ++k) colours[k] = plat::MakeColour(k * step % 64, 63 - k, k * 2);
  return colours;
}

std::string Lines(int count, const std::string& value) {
  std::string text;
  for (int i = 0; i < count; ++i) text += value + "\r\n";
  return text;
}

// The working directory "work" inside `parent`, beside the sentinel.
class Setting {
 public:
  Setting() : work_(parent_.File("work")) {
    std::filesystem::create_directory(work_);
    parent_.Write("outside.tnp", PalFileBytes("Outside", Ramp(3)));
    Put("GREY.TNP", PalFileBytes("Grey_Scale", DefaultGreyPalette()));
    for (int i = 1; i <= 6; ++i)
      Put("P" + std::to_string(i) + ".TNP", PalFileBytes("Pal_" + std::to_string(i), Ramp(i)));
    Put("EMPTY.TNP", "");
    Put("SHORT.TNP", "Short\r\n 1 \r\n 2 \r\n");
    Put("GAP.TNP", "Gap\r\n 1 \r\n\r\n 3 \r\n");
    Put("COMMA.TNP", "One, two\r\n" + Lines(13, " 7 "));  // passes the check as it is
    Put("LONG.TNP", "Fifteen\r\n" + Lines(14, " 9 "));    // passes the check as it is
    Put("ODD.TNP", "Odd\r\nletters\r\n 12.5 \r\n&H3F3F3F\r\n 99999999999 \r\n" + Lines(9, "-4"));
    Put("QUOTE.TNP", "\"Two\r\nlines\r\n 5 \r\n");
    std::string garbage(700, '\0');
    std::mt19937 bytes(11);
    for (char& c : garbage) c = static_cast<char>(bytes());
    Put("JUNK.TNP", garbage);
    Put("RO.TNP", PalFileBytes("Read_only", Ramp(5)));
    chmod(Path("RO.TNP").c_str(), 0444);
    mkfifo(Path("FIFO.TNP").c_str(), 0644);
    std::filesystem::create_directory(Path("DIR.TNP"));
    const auto link = [&](const std::string& target, const std::string& name) {
      EXPECT_EQ(symlink(target.c_str(), Path(name).c_str()), 0)
          << name << ": " << std::strerror(errno);
    };
    link("../outside.tnp", "LINK.TNP");
    link(parent_.File("nothing.tnp"), "GONE.TNP");
    link(parent_.path(), "UP");
    // 55 lines: names that do not exist, a path, the symlink, then more than
    // 50 valid ones.
    std::string order = "gone.tnp\r\n../outside.tnp\r\nLINK.TNP\r\nup/outside.tnp\r\n";
    for (int i = 0; i < 51; ++i) order += "P" + std::to_string(1 + i % 6) + ".TNP\r\n";
    Put("tarnelpl.ord", order);
    original_ = Read();
    outside_ = Outside();
  }

  const std::string& work() const { return work_; }

  // Files whose bytes differ from the start, or that are new.
  int Changed() const {
    int changed = 0;
    for (const auto& [name, bytes] : Read()) {
      const auto before = original_.find(name);
      changed += before == original_.end() || before->second != bytes;
    }
    return changed;
  }

  // The invariants; a description of what is broken, or "".
  std::string Broken() const {
    std::string broken;
    const Files now = Read();
    for (const auto& [name, bytes] : now) {
      if (name[0] == '.') broken += "a temporary is left: " + name + "\n";
      const bool palette = name.size() > 4 && (name.substr(name.size() - 4) == ".TNP" ||
                                               name.substr(name.size() - 4) == ".tnp");
      if (!palette) continue;
      const auto before = original_.find(name);
      const bool untouched = before != original_.end() && before->second == bytes;
      if (!untouched && !IsPalFileLayout(bytes))
        broken += name + " is neither as it was nor in the file layout\n";
    }
    // The damaged order file may name more until the start-up check
    // rewrites it.
    if (now.count("tarnelpl.ord") && now.at("tarnelpl.ord") != original_.at("tarnelpl.ord")) {
      const int names = OrderFileNames();
      if (names > 50) broken += "the order file names " + std::to_string(names) + " files\n";
    }
    if (Outside() != outside_) broken += "something outside the working directory changed\n";
    return broken;
  }

 private:
  std::string Path(const std::string& name) const { return work_ + "/" + name; }
  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  // The regular files of the working directory and their bytes.
  Files Read() const {
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(work_)) {
      if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(entry.path())))
        continue;
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] =
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
  }
  // What lies beside the working directory, and where its symlinks point.
  std::string Outside() const {
    std::string state;
    for (const auto& entry : std::filesystem::directory_iterator(parent_.path()))
      state += entry.path().filename().string() + ";";
    state += parent_.Read("outside.tnp");
    for (const char* link : {"LINK.TNP", "GONE.TNP", "UP"}) {
      std::error_code ec;
      state += ";" + std::filesystem::read_symlink(Path(link), ec).string();
    }
    return state;
  }
  // Names read from the order file by the program's own reading rules.
  int OrderFileNames() const {
    FileResult<ListFieldReader> reader = ListFieldReader::Open("tarnelpl.ord");
    int names = 0;
    while (reader && !reader->AtEnd()) {
      reader->ReadText();
      ++names;
    }
    return names;
  }

  testing_support::TempDir parent_;
  std::string work_;
  Files original_;
  std::string outside_;
};

TEST(RandomInput, TheProgramKeepsWorkingAndKeepsTheFilesWhole) {
  reliability::RandomRunOptions options;
  options.seed = SeedFromEnvironment();
  options.actions = ActionsFromEnvironment();
  std::cout << "random-input run: PALMAKER_RANDOM_SEED=" << options.seed
            << " PALMAKER_RANDOM_ACTIONS=" << options.actions << std::endl;
  SCOPED_TRACE("PALMAKER_RANDOM_SEED=" + std::to_string(options.seed));

  Setting setting;
  int checks = 0;
  reliability::RandomRunResult result = reliability::RunRandomInput(setting.work(), options, [&] {
    ++checks;
    const std::string broken = setting.Broken();
    if (!broken.empty()) FAIL() << broken;  // ends this check only; the run goes on
  });
  EXPECT_FALSE(result.exhausted) << "the program waited for input the run never gave";
  EXPECT_TRUE(result.finished) << "the program ended before its last action";
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(setting.Broken(), "");
  EXPECT_GE(checks, options.actions / options.check_every);

  std::cout << "  " << result.events << " input events, " << result.sessions
            << " start(s) of the program, " << setting.Changed()
            << " files changed or made; actions per screen:";
  for (const auto& [screen, count] : result.actions_on)
    std::cout << " " << reliability::ScreenName(screen) << " " << count << " in "
              << result.visits[screen] << " visits;";
  std::cout << std::endl;
  // The script is biased so that every screen is reached.
  for (Screen screen : {Screen::kListForm, Screen::kDialog, Screen::kMessageBox, Screen::kEditor,
                        Screen::kInterpolatePanel, Screen::kGammaPanel, Screen::kViewer})
    EXPECT_GT(result.actions_on[screen], 0) << reliability::ScreenName(screen) << " never reached";
}

}  // namespace
