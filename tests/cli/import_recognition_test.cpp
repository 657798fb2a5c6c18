// How far import trusts a file: a colour table only by its size and as the
// last guess, two colours at least, UTF-8 only in its shortest forms, and a
// warning for neighbours the samples made alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "interchange/rgb_list.h"
#include "support/temp_dir.h"

namespace cli_test {
namespace {

using testing_support::TempDir;

std::string ActTable(std::size_t trailing_count) {
  std::string table;
  for (int k = 0; k < 256; ++k) table += {static_cast<char>(k), static_cast<char>(255 - k), 0};
  if (trailing_count > 0)
    table += {static_cast<char>(trailing_count >> 8), static_cast<char>(trailing_count & 0xFF),
              '\xFF', '\xFF'};
  return table;
}

TEST(ImportRecognition, AColourTableIsTheLastGuessAndSaysSo) {
  std::string text_of_768(768, 'x');
  for (std::size_t at = 60; at < text_of_768.size(); at += 61) text_of_768[at] = '\n';
  std::string count_zero = ActTable(256);
  count_zero[768] = count_zero[769] = 0;
  struct Case {
    const char* name;
    std::string input;
    int status;
    std::string said;  // on standard error
  };
  const std::vector<Case> cases = {
      {"768 bytes of text", text_of_768, 0,
       "read as an Adobe colour table by its size alone (768 bytes)"},
      {"a table with its count", ActTable(13), 0,
       "read as an Adobe colour table by its size alone (772 bytes)"},
      {"a count of 0", count_zero, 1, "not a colour file this program reads"},
      {"a count above 256", ActTable(257), 1, "not a colour file this program reads"},
      {"one colour", "#FF0000\n", 1, "holds only one colour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.Write("in", c.input);
    const CliOutcome outcome = RunCli({"import", dir.File("in"), "-o", dir.File("new.tnp")});
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    EXPECT_EQ(dir.Exists("new.tnp"), c.status == 0);
    EXPECT_NE(outcome.err.find(dir.File("in") + ": " + c.said), std::string::npos) << outcome.err;
  }
  EXPECT_EQ(interchange::SelectionText(interchange::RgbList(1)), "13 samples of its 1 colour");
}

// Overlong forms and surrogates are not UTF-8: such a text is read as code
// page 437, byte by byte, like any other text that is not UTF-8.
TEST(ImportRecognition, UndecodableUtf8IsReadAsCodePage437) {
  struct Case {
    const char* name;
    std::string text;
    std::string stored;
  };
  const std::vector<Case> cases = {
      // C1 a box piece (left out), 81 u-umlaut.
      {"overlong A",
       "\xC1\x81"
       "BC",
       "uBC"},
      // E0 alpha and AF a guillemet (left out), 80 C-cedilla.
      {"overlong slash",
       "\xE0\x80\xAF"
       "X",
       "CX"},
      // ED phi (left out), A0 a-acute, 80 C-cedilla.
      {"a surrogate",
       "\xED\xA0\x80"
       "X",
       "aCX"},
      {"shortest forms", "\xC3\xA9t\xC3\xA9", "ete"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.Write("in.hex", "#102030\n#405060\n");
    const CliOutcome outcome =
        RunCli({"import", dir.File("in.hex"), "-o", dir.File("new.tnp"), "--description", c.text});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(dir.Read("new.tnp").starts_with(c.stored + "\r\n")) << dir.Read("new.tnp");
  }
}

TEST(ImportRecognition, NeighboursWithinOneUnitOfCiede2000AreNamedAndTheFileWritten) {
  // 27 greys from black to white: the samples take the first and the last.
  std::string greys;
  for (int k = 0; k < 27; ++k) {
    char line[16];
    const int v = k * 255 / 26;
    std::snprintf(line, sizeof line, "#%02X%02X%02X\n", v, v, v);
    greys += line;
  }
  TempDir dir;
  dir.Write("greys.hex", greys);
  const CliOutcome outcome = RunCli({"import", dir.File("greys.hex"), "-o", dir.File("greys.tnp")});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_TRUE(dir.Exists("greys.tnp"));
  EXPECT_NE(outcome.err.find(dir.File("greys.tnp") +
                             ": neighbours that differ by less than CIEDE2000 1.0, hard to tell "
                             "apart: black and 1 (0.00), 13 and white (0.00)\n"),
            std::string::npos)
      << outcome.err;
}

}  // namespace
}  // namespace cli_test
