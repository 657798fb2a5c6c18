#include "core/list_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/working_dir.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

TEST(TextToNumber, ConvertsAndRoundsHalvesToEven) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"723723", 723723},
      {" 723723 ", 723723},
      {"12.5", 12},
      {"13.5", 14},
      {"2.5", 2},
      {"-2.5", -2},
      {"1.5", 2},
      {".5", 0},
      {"0.51", 1},
      {"-5", -5},
      {"+7", 7},
      {"4144960", 4144960},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {".", 0},
      {"12abc", 12},
      {" \t\n42", 42},
      {"1E3", 1000},
      {"2.5D1", 25},
      {"1e", 1},
      {"1e+", 1},
      {"15e-1", 2},
      {"1e-999", 0},
      {"&H3F3F3F", 4144959},
      {"&h10", 16},
      {"&HFFZ", 255},
      {"&O17", 15},
      {"&o78", 7},
      {"&H", 0},
      {"&", 0},
      {"&X1", 0},
      {"99999999999", 99999999999.0},
      {"-123456789012345", -123456789012345.0},
      {"12345678901234567", 12345678901234568.0},
      {"1 2", 1},
      {"1,2", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToNumber(c.text), c.value) << '"' << c.text << '"';
  EXPECT_TRUE(std::isinf(TextToNumber("1e999")));
  EXPECT_LT(TextToNumber("-1e999"), 0);
  EXPECT_TRUE(std::signbit(TextToNumber("-0")));
}

class ListFields : public ::testing::Test {
 protected:
  TempDir dir;
  plat::WorkingDirectoryScope working_directory{dir.path()};

  // Every text field up to the end of the file.
  std::vector<std::string> TextFields(const std::string& bytes) {
    dir.Write("f.tnp", bytes);
    auto reader = ListFieldReader::Open("F.TNP");
    EXPECT_TRUE(reader);
    std::vector<std::string> fields;
    while (reader && !reader->AtEnd() && fields.size() < 100) fields.push_back(reader->ReadText());
    return fields;
  }
  std::vector<double> NumberFields(const std::string& bytes) {
    dir.Write("f.tnp", bytes);
    auto reader = ListFieldReader::Open("f.tnp");
    EXPECT_TRUE(reader);
    std::vector<double> fields;
    while (reader && !reader->AtEnd() && fields.size() < 100)
      fields.push_back(reader->ReadNumber());
    return fields;
  }
};

// Plain fields are read in a row up to the first that is not, the end
// mark, or the count asked for.
TEST(PlainNumberText, ReadsFieldsInARowUpToTheFirstOther) {
  struct Case {
    std::string bytes;
    std::size_t asked;
    std::vector<std::int32_t> numbers;
    std::string next;  // the text field read after them
  };
  const Case cases[] = {
      {"1,2\r\n-3 \r\nx\r\n", 5, {1, 2, -3}, "x"},
      {"1\r\n2\r\n3\r\n", 2, {1, 2}, "3"},
      {"1\r\n\x1A"
       "2\r\n",
       5,
       {1},
       ""},
      {"1\r\n2.5\r\n3\r\n", 5, {1}, "2.5"},
      {"x\r\n", 5, {}, "x"},
      // The written layout, another plain form between, the count, the mark.
      {" 11 \r\n+22 \r\n-33 \r\n 44 \r\nx\r\n", 5, {11, 22, -33, 44}, "x"},
      {" 1234567 \r\n 7654321 \r\n 1 \r\n", 2, {1234567, 7654321}, "1"},
      {" 1234567 \r\n\x1A"
       " 2 \r\n",
       5,
       {1234567},
       ""},
      {" 1234567 \r\n 12.5 \r\n 3 \r\n", 5, {1234567}, "12.5"},
  };
  for (const Case& c : cases) {
    ListFieldReader reader = ListFieldReader::OfBytes(c.bytes, "f.tnp");
    std::vector<std::int32_t> numbers(c.asked);
    numbers.resize(reader.ReadPlainNumberTexts(numbers));
    EXPECT_EQ(numbers, c.numbers) << c.bytes;
    EXPECT_EQ(reader.ReadText(), c.next) << c.bytes;
  }
}

// The one-pass reading of a plain number gives exactly what the text field
// and TextToNumber give (as the nearest 32-bit value), takes the same
// bytes, or takes nothing.
TEST(PlainNumberText, AgreesWithTheTextFieldAndTextToNumber) {
  struct Case {
    std::string bytes;
    LineEnd line_end;
    bool plain;  // read in one pass
  };
  const LineEnd kCr = LineEnd::kCr;
  const LineEnd kLf = LineEnd::kLf;
  const Case cases[] = {
      {" 1376273 \r\nnext", kCr, true},
      {"-16777215 \r\nnext", kCr, true},
      {"+12,next", kCr, true},
      {"-0 \r\nnext", kCr, true},
      {"\n\t 7\r\nnext", kCr, true},
      {"12\rnext", kCr, true},
      {"123456789012345 \r\nnext", kCr, true},
      {"1234567890123456 \r\nnext", kCr, false},
      {std::string(40, '2') + "\r\nnext", kCr, false},
      {"12\r", kCr, false},
      {"12", kCr, false},
      {"12\n34\r\nnext", kCr, false},
      {"12 34\r\nnext", kCr, false},
      {"12\t\r\nnext", kCr, false},
      {"12\x1A", kCr, false},
      {"1.5\r\nnext", kCr, false},
      {"1e3\r\nnext", kCr, false},
      {"&H1F\r\nnext", kCr, false},
      {"-\r\nnext", kCr, false},
      {"--1\r\nnext", kCr, false},
      {"\r\nnext", kCr, false},
      {"\"12\"\r\nnext", kCr, false},
      {"\r 12\n\rnext", kLf, true},
      {"12\nnext", kLf, true},
      {"12\r\nnext", kLf, false},
      // Near the layout palette files are written in: sign, digits, " \r\n".
      {" 12345678 \r\nnext", kCr, true},
      {" 123456789 \r\nnext", kCr, true},
      {" 12345678 \r", kCr, false},
      {" 12345678 \r\n", kCr, true},
      {" 12345 \r\n", kCr, true},
      {" 1234 \r\n", kCr, true},
      {" 1 \r\n", kCr, true},
      {"  12 \r\nnext", kCr, true},
      {" 12  \r\nnext", kCr, true},
      {" 12 \r\rnext", kCr, true},
      {" 12 \n\rnext", kCr, false},
      {" 12 \r\x1A", kCr, true},
      {" 12 ,next", kCr, true},
      {"- 12 \r\nnext", kCr, false},
      {"-12 \r\nnext", kCr, true},
      {" -12 \r\nnext", kCr, true},
      {" 12x \r\nnext", kCr, false},
      {" 12 \r\nnext", kLf, false},
      {" 12 \n\rnext", kLf, true},
      // The ends of the 32-bit range, and past them.
      {" 2147483647 \r\nnext", kCr, true},
      {" 2147483648 \r\nnext", kCr, true},
      {"-2147483648 \r\nnext", kCr, true},
      {"-2147483649 \r\nnext", kCr, true},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // Every count of digits, with eight bytes in view after them and without.
  const std::string digits = "9876543210987654";
  for (std::size_t n = 1; n <= digits.size(); ++n) {
    all.push_back({"-" + digits.substr(0, n) + " \r\nnext", kCr, n <= 15});
    all.push_back({digits.substr(16 - n) + "\r\n", kCr, n <= 15});
    all.push_back({" " + digits.substr(0, n) + " \r\n", kCr, n <= 15});  // a file's last
  }
  for (const Case& c : all) {
    ListFieldReader plain = ListFieldReader::OfBytes(c.bytes, "f.tnp", c.line_end);
    ListFieldReader general = ListFieldReader::OfBytes(c.bytes, "f.tnp", c.line_end);
    std::int32_t number = 0;
    const std::optional<std::int32_t> value =
        plain.ReadPlainNumberTexts({&number, 1}) == 1 ? std::optional(number) : std::nullopt;
    EXPECT_EQ(value.has_value(), c.plain) << c.bytes;
    if (value) {
      const double nearest =
          std::clamp(TextToNumber(general.ReadTextView()), double{INT32_MIN}, double{INT32_MAX});
      EXPECT_EQ(*value, nearest) << c.bytes;
      EXPECT_EQ(plain.crlf_pairs(), general.crlf_pairs()) << c.bytes;
    }
    // Both go on from the same byte.
    EXPECT_EQ(plain.ReadText(), general.ReadText()) << c.bytes;
    EXPECT_EQ(plain.AtEnd(), general.AtEnd()) << c.bytes;
  }
}

TEST_F(ListFields, TextFieldsFollowTheReadingRules) {
  using V = std::vector<std::string>;
  struct Case {
    std::string bytes;
    V fields;
  };
  const Case cases[] = {
      {"", {}},
      {"\x1A", {}},
      {"abc\r\ndef\r\n", {"abc", "def"}},
      {"Grey_Scale,rest\r\n", {"Grey_Scale", "rest"}},
      {"  lead  \r\n", {"lead"}},
      {"\t\ttab x \r\n", {"tab x"}},
      {"\"ab\"cd\r\n", {"ab", "cd"}},
      {"\"a,b \"  ,c\r\n", {"a,b ", "c"}},
      {"\"quoted\"\r\nnext\r\n", {"quoted", "next"}},
      {"\"never closed", {"never closed"}},
      {"line\nfeed\r\n", {"linefeed"}},
      {"cr\rlf\r", {"cr", "lf"}},
      {"\r\n\r\nx\r\n", {"", "", "x"}},
      {"ab\x1A"
       "cd\r\n",
       {"ab"}},
      {"no line end", {"no line end"}},
      // Stops before, at and past the 16th byte of the bytes in view.
      {"fifteen_letters\r\n" + std::string(16, 'x') + "," + std::string(17, 'y') + "\r\nz",
       {"fifteen_letters", std::string(16, 'x'), std::string(17, 'y'), "z"}},
      {std::string(16, 'a') + "\x1A", {std::string(16, 'a')}},
      {std::string(31, 'b') + "\nc\r\n", {std::string(31, 'b') + "c"}},
  };
  for (const Case& c : cases) EXPECT_EQ(TextFields(c.bytes), c.fields) << c.bytes;
}

// LF when no CR LF pair follows the first line and lines end with LF
// alone; CR for every other file. Nothing after an end mark counts.
TEST_F(ListFields, LineEndOfFollowsTheLinesAfterTheFirst) {
  const LineEnd kCr = LineEnd::kCr;
  const LineEnd kLf = LineEnd::kLf;
  const struct {
    std::string bytes;
    LineEnd line_end;
  } cases[] = {
      {"a\r\nb\r\n", kCr},
      {"a\nb\n", kLf},
      {"a\r\nb\nc\n", kLf},  // CR LF only after the first line
      {"a\nb\r\nc\n", kCr},  // a pair after the first line
      {"a\rb\r", kCr},
      {"a\n", kLf},
      {"a\r\n", kCr},
      {"a", kCr},
      {"", kCr},
      {"\x1A"
       "a\nb\n",
       kCr},
      {"a\nb\n\x1A\r\n", kLf},
  };
  for (const auto& c : cases) {
    dir.Write("f.tnp", c.bytes);
    EXPECT_EQ(LineEndOf("F.TNP"), c.line_end) << testing::PrintToString(c.bytes);
  }
  EXPECT_EQ(LineEndOf("NONE.TNP"), std::nullopt);
}

TEST_F(ListFields, NumberFieldsEndAtSpacesCommasAndLineEnds) {
  using V = std::vector<double>;
  struct Case {
    std::string bytes;
    V fields;
  };
  const Case cases[] = {
      {" 723723 \r\n 986895 \r\n", {723723, 986895}},
      {"-5 \r\n", {-5}},
      {"1,2,3\r\n", {1, 2, 3}},
      {"12.5 13.5\r\n", {12, 14}},
      {" 1 \n 2 \n", {1, 2}},
      {" 1 \r 2 \r", {1, 2}},
      {"&H3F x\r\n", {63, 0}},
      {"7\x1A"
       "8",
       {7}},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberFields(c.bytes), c.fields) << c.bytes;
}

TEST_F(ListFields, LongFieldIsCutAndTheReaderStillReachesTheEnd) {
  std::string line(ListFieldReader::kMaxField * 4, 'x');
  line += ",after\r\n";
  const std::vector<std::string> fields = TextFields(line);
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0], std::string(ListFieldReader::kMaxField, 'x'));
  EXPECT_EQ(fields[1], "after");
}

TEST_F(ListFields, FieldsReadTheSameWhereverTheBytesReadAheadEnd) {
  // A file over the reader's buffer is read in parts: the end of the first
  // part moves through the fields, the line ends and a quoted field.
  const std::string tail = "\r\n ab ,c\nd\r\n\"q,\" \r\n12\r\n";
  for (std::size_t k = 0; k <= tail.size(); ++k) {
    const std::string pad(plat::FileReader::kBufferBytes - k, 'p');
    EXPECT_EQ(TextFields(pad + tail), (std::vector<std::string>{pad, "ab", "cd", "q,", "12"}))
        << "part ends " << k << " bytes before the tail";
  }
}

TEST_F(ListFields, AFileEndsAfterItsFirstMebibyte) {
  std::string line(5 * 1024 * 1024, 'x');
  line += ",after\r\n";
  EXPECT_EQ(TextFields(line),
            std::vector<std::string>{std::string(ListFieldReader::kMaxField, 'x')});
}

TEST_F(ListFields, BinaryGarbageEndsWithBoundedFields) {
  std::mt19937 random(12345);
  std::string bytes(300000, '\0');
  for (char& b : bytes) {
    b = static_cast<char>(random() % 256);
    if (b == '\x1A') b = 0;  // read it all, not up to the end mark
  }
  dir.Write("g.tnp", bytes);
  auto reader = ListFieldReader::Open("g.tnp");
  ASSERT_TRUE(reader);
  std::size_t reads = 0;
  while (!reader->AtEnd() && reads <= bytes.size()) {
    EXPECT_LE((reads % 2 ? reader->ReadText() : std::to_string(reader->ReadNumber())).size(),
              ListFieldReader::kMaxField);
    ++reads;
  }
  EXPECT_LE(reads, bytes.size());  // each read takes at least one byte
  EXPECT_FALSE(reader->ReadError());
}

TEST_F(ListFields, ReadFaultIsVisible) {
  dir.Write("f.tnp", "abc\r\n");
  plat::FileFaultScope faults({.read = 1});
  auto reader = ListFieldReader::Open("f.tnp");
  ASSERT_TRUE(reader);
  EXPECT_TRUE(reader->AtEnd());
  const std::optional<FileProblem> error = reader->ReadError();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind, FileProblemKind::kCannotRead);
  EXPECT_EQ(error->file, "f.tnp");
}

}  // namespace
