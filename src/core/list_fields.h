// Reads a file of the working directory as a stream of list fields, the way
// palette files and the order file are read.
//
// - A byte 1A, or the physical end, ends the file.
// - Text field: spaces, tabs and line feeds before it are skipped; it ends
//   at the first comma or carriage return (a line feed right after the
//   carriage return belongs to the line end); other line feeds are dropped;
//   trailing spaces are removed. A field that starts with a double quote
//   runs to the next double quote and keeps everything between; after the
//   closing quote, spaces and one comma or line end are consumed.
// - Number field: spaces, tabs and line feeds before it are skipped; it ends
//   at a space, comma or carriage return; after it, spaces and one comma or
//   line end (CR LF, CR, or a lone LF) are consumed. Its text goes through
//   TextToNumber.
// - Memory is bounded: a field longer than kMaxField bytes is cut (the rest
//   is read and dropped), so time stays linear in the file's size.
// - Line ends. The rules above take CR as the line end. A file written
//   elsewhere may end its lines with LF alone: opened with LineEnd::kLf,
//   the roles of CR and LF are swapped in every rule.
// - The bytes come from a file of the working directory, or from memory
//   (a file about to be written, read back first by the same rules).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/file_problem.h"
#include "platform/dos_files.h"

// Text to number: leading spaces, tabs and line feeds skipped; an optional
// sign, digits, an optional decimal point with digits and an optional
// exponent (E or D), or &H hexadecimal or &O octal digits; reading stops at
// the first character that does not fit; no number gives 0. The result is
// rounded to the nearest integer, ties to the even one. It may lie outside
// the 32-bit range (or be infinite); callers decide what that means.
double TextToNumber(std::string_view text);

enum class LineEnd : char { kCr = '\r', kLf = '\n' };

// The line end a file is read with, judged up to its end mark. kLf for a
// file written elsewhere: no CR LF pair after its first line, and its lines
// end with LF alone (after the first line, or, in a file of one line, that
// line). kCr, the rules as they stand, for every other file: CR LF, and CR
// alone, which the rules read as it is meant. nullopt when it cannot be
// read.
std::optional<LineEnd> LineEndOf(std::string_view name);

// What a ListFieldReader reads: a file of the directory, or bytes held by
// the caller (which must outlive the reader). The calls are those of
// plat::FileReader. The bytes read ahead are scanned through a window of
// plain pointers into the reader's buffer (or the caller's bytes), which
// moves keep in place.
class FieldSource {
 public:
  struct File {
    std::string_view name;
  };
  // Opens the file where the source lies (no move of the open file); a
  // file that does not open reads as empty and opened() is false.
  explicit FieldSource(File file)
      : file_(plat::FileReader::Open(file.name)), opened_(file_.has_value()) {}
  explicit FieldSource(std::string_view bytes)
      : begin_(bytes.data()), next_(bytes.data()), end_(bytes.data() + bytes.size()) {}
  bool opened() const { return opened_; }
  int Peek() { return next_ < end_ || Refill() ? static_cast<unsigned char>(*next_) : -1; }
  int Get() { return next_ < end_ || Refill() ? static_cast<unsigned char>(*next_++) : -1; }
  std::string_view Buffered() {
    if (next_ >= end_ && !Refill()) return {};
    return {next_, static_cast<std::size_t>(end_ - next_)};
  }
  // The bytes in view without reading further: views returned before stay
  // valid.
  std::string_view InView() const { return {next_, static_cast<std::size_t>(end_ - next_)}; }
  void Skip(std::size_t n) { next_ += n; }
  bool failed() const { return file_ && file_->failed(); }

 private:
  // The window is used up: hands it back to the file and takes the next.
  bool Refill() {
    if (!file_) return false;
    file_->Skip(static_cast<std::size_t>(end_ - begin_));
    const std::string_view ahead = file_->Buffered();
    begin_ = next_ = ahead.data();
    end_ = ahead.data() + ahead.size();
    return !ahead.empty();
  }
  std::optional<plat::FileReader> file_;
  bool opened_ = true;
  const char* begin_ = nullptr;  // the window taken from the file, or the bytes
  const char* next_ = nullptr;
  const char* end_ = nullptr;
};

class ListFieldReader {
 public:
  static constexpr std::size_t kMaxField = 64 * 1024;
  static constexpr int kEndMark = 0x1A;

  // `name` must outlive the reader (it names the file in ReadError()).
  // kCannotRead when the name does not resolve to a readable regular file.
  static FileResult<ListFieldReader> Open(std::string_view name, LineEnd line_end = LineEnd::kCr);
  // The same, opened where the reader lies: when opened() is false, the
  // name did not resolve to a readable regular file and the reader reads
  // an empty file.
  explicit ListFieldReader(std::string_view name, LineEnd line_end = LineEnd::kCr)
      : ListFieldReader(FieldSource::File{name}, name, line_end) {}
  bool opened() const { return file_.opened(); }
  // Reads `bytes` as if they were the file `name`; both must outlive the
  // reader.
  static ListFieldReader OfBytes(std::string_view bytes, std::string_view name,
                                 LineEnd line_end = LineEnd::kCr) {
    return ListFieldReader(bytes, name, line_end);
  }
  // How many CR LF pairs ended the fields read so far.
  int crlf_pairs() const { return crlf_pairs_; }

  // End-of-file mark 1A or physical end (or a read error: see ReadError()).
  bool AtEnd() { return Peek() < 0; }
  std::string ReadText();
  // The same field, seen in place: valid until the next call of any member.
  std::string_view ReadTextView();
  double ReadNumber();
  // Up to numbers.size() fields in a row, each read as
  // TextToNumber(ReadTextView()) would read it and held as the nearest
  // 32-bit value, in one pass over the bytes in view, while each is plainly
  // written (blanks, a sign at most, 1 to 15 digits, spaces, then a comma
  // or a line end): how many were. The first field that is not, the end
  // and the end mark stay to be read. Reads nothing further from the file,
  // so a view returned before stays valid.
  std::size_t ReadPlainNumberTexts(std::span<std::int32_t> numbers);
  // kCannotRead once a read has failed; the fields read since may be short.
  std::optional<FileProblem> ReadError() const;
  bool failed() const { return file_.failed(); }

 private:
  template <class Source>  // FieldSource::File, or the bytes
  ListFieldReader(Source source, std::string_view name, LineEnd line_end)
      : file_(source),
        name_(name),
        end_(static_cast<char>(line_end)),
        other_(line_end == LineEnd::kCr ? '\n' : '\r') {}
  std::string_view ReadTextInto(std::string& field);  // a field the view cannot show
  // A plain number field at `at` within the bytes up to `end`: its value,
  // `at` past it. False, `at` as it was, for any other field.
  bool PlainNumberAt(const char*& at, const char* end, std::int32_t& number);
  int Peek() {  // -1 at the end, including at a 1A
    const int c = file_.Peek();
    return c == kEndMark ? -1 : c;
  }
  void SkipBlanks();
  void SkipSpaces();
  void EndField();  // spaces, then one comma or line end
  void EndLine();   // after the line-end byte: its partner, if it follows
  FieldSource file_;
  std::string_view name_;
  char end_;    // the byte that ends a line (CR in the rules above)
  char other_;  // its partner (LF): belongs to the line end right after it
  int crlf_pairs_ = 0;
  std::string field_;  // a field that had to be copied, reused
};
