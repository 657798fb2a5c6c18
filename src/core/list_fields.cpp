#include "core/list_fields.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int kEndMark = ListFieldReader::kEndMark;

bool IsDigitIn(char c, int base) {
  if (base == 16) return std::isxdigit(static_cast<unsigned char>(c)) != 0;
  if (base == 8) return c >= '0' && c <= '7';
  return c >= '0' && c <= '9';
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  return (c | 0x20) - 'a' + 10;
}

// &H / &O digits after the prefix; exact up to 2^53, then approximate.
double ReadRadix(std::string_view digits, int base) {
  double value = 0;
  for (char c : digits) {
    if (!IsDigitIn(c, base)) break;
    value = value * base + DigitValue(c);
  }
  return value;
}

void Append(std::string& field, std::string_view run) {
  if (field.size() >= ListFieldReader::kMaxField) return;
  field.append(run.data(), std::min(run.size(), ListFieldReader::kMaxField - field.size()));
}

// The bytes that end a run, the end mark among them: one lookup per byte.
using Stops = std::array<bool, 256>;
constexpr Stops StopsAt(std::string_view bytes) {
  Stops stops{};
  stops[kEndMark] = true;
  for (char c : bytes) stops[static_cast<unsigned char>(c)] = true;
  return stops;
}
constexpr Stops kQuotedStops = StopsAt("\"");
constexpr Stops kTextStops = StopsAt(",\r\n");  // a comma, the line end or its partner
constexpr Stops kNumberStopsCr = StopsAt(" ,\r");
constexpr Stops kNumberStopsLf = StopsAt(" ,\n");

// The length of the run of bytes before the first of `stops`.
std::size_t RunBefore(std::string_view bytes, const Stops& stops) {
  std::size_t i = 0;
  while (i < bytes.size() && !stops[static_cast<unsigned char>(bytes[i])]) ++i;
  return i;
}

// Plain decimal digits, with a sign at most, as every colour is written: the
// value at once, exactly. Longer or other forms take the general way.
std::optional<double> PlainInteger(std::string_view text) {
  std::size_t p = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) p = 1;
  if (p == text.size() || text.size() - p > 15) return std::nullopt;
  std::int64_t value = 0;
  for (; p < text.size(); ++p) {
    const unsigned digit = static_cast<unsigned char>(text[p]) - unsigned{'0'};
    if (digit > 9) return std::nullopt;
    value = value * 10 + digit;
  }
  return negative ? -static_cast<double>(value) : static_cast<double>(value);
}

constexpr std::uint64_t kOnes = 0x0101010101010101;

// The value of up to eight digits held as 0 to 9 in the last bytes of `v`
// (in memory order), zeros before them: pairs, then fours, then all eight
// combined.
std::uint32_t DigitsValue(std::uint64_t v) {
  v = (v * (1 + (10 << 8))) >> 8;
  v = ((v & 0x00FF00FF00FF00FF) * (1 + (100 << 16))) >> 16;
  return static_cast<std::uint32_t>(((v & 0x0000FFFF0000FFFF) * (1 + (10000ULL << 32))) >> 32);
}

// The eight bytes at `p` with '0' to '9' as 0 to 9 (any other byte as a
// value above 9), and how many of them, from the first, are digits.
struct Digits {
  std::uint64_t values;
  std::size_t count;
};
Digits DigitsAt(const char* p) {
  std::uint64_t chunk;
  std::memcpy(&chunk, p, sizeof chunk);
  const std::uint64_t values = chunk ^ (0x30 * kOnes);
  // A value below 10 keeps the high bit clear when 0x76 is added. A carry
  // out of a byte reaches only the bytes after it, past the first that is
  // no digit.
  const std::uint64_t others = (values | (values + 0x76 * kOnes)) & (0x80 * kOnes);
  return {values, static_cast<std::size_t>(std::countr_zero(others)) / 8};  // 64 bits: none
}

// The decimal digits that begin the eight bytes at `p` (0 to 8 of them),
// converted at once: their value in `value`, their count returned.
std::size_t EightDigitsAt(const char* p, std::int64_t& value) {
  if constexpr (std::endian::native != std::endian::little) return 0;
  const Digits digits = DigitsAt(p);
  if (digits.count == 0) return 0;
  // The digits moved up to the last places.
  value = DigitsValue(digits.values << (8 * (8 - digits.count)));
  return digits.count;
}

// A number field as palette files are written, read with CR as the line
// end: a space or minus sign, 1 to 8 digits, a space, CR LF. The bytes it
// takes (its value in `number`), or 0 for any other field. At least nine
// bytes must be in view; it reads none past `end`.
std::size_t WrittenNumberAt(const char* p, const char* end, std::int32_t& number) {
  if constexpr (std::endian::native != std::endian::little) return 0;
  const char sign = p[0];
  if (sign != ' ' && sign != '-') return 0;
  const auto [values, count] = DigitsAt(p + 1);
  if (count == 0 || static_cast<std::size_t>(end - p) < count + 4) return 0;
  // The last digit and the three bytes after it.
  std::uint32_t tail;
  std::memcpy(&tail, p + count, sizeof tail);
  if ((tail >> 8) != (' ' | '\r' << 8 | '\n' << 16)) return 0;
  const auto value = static_cast<std::int32_t>(DigitsValue(values << (8 * (8 - count))));
  number = sign == '-' ? -value : value;
  return count + 4;
}

// Such fields in a row from `at`, into `numbers`: how many; `at` past them.
std::size_t WrittenNumbersAt(const char*& at, const char* end, std::span<std::int32_t> numbers) {
  const char* p = at;
  std::size_t n = 0;
  for (std::size_t taken;
       n < numbers.size() && end - p >= 9 && (taken = WrittenNumberAt(p, end, numbers[n])) > 0; ++n)
    p += taken;
  at = p;
  return n;
}

// The first byte of kTextStops (a comma, CR, LF or the end mark) from `p`
// on, or `end`: sixteen bytes a step while sixteen are in view.
const char* TextStopAt(const char* p, const char* end) {
#if defined(__SSE2__)
  for (; end - p >= 16; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i stops =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')),
                                  _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))),
                     _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')),
                                  _mm_cmpeq_epi8(bytes, _mm_set1_epi8(kEndMark))));
    if (const int found = _mm_movemask_epi8(stops))
      return p + std::countr_zero(static_cast<unsigned>(found));
  }
#endif
  while (p < end && !kTextStops[static_cast<unsigned char>(*p)]) ++p;
  return p;
}

// Every other form: blanks, radix prefixes, fractions and exponents.
double GeneralNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  text.remove_prefix(i);
  if (const std::optional<double> plain = PlainInteger(text)) return *plain;
  if (text.size() >= 2 && text[0] == '&') {
    const char kind = static_cast<char>(text[1] | 0x20);
    if (kind == 'h') return ReadRadix(text.substr(2), 16);
    if (kind == 'o') return ReadRadix(text.substr(2), 8);
    return 0;
  }

  // Take the longest prefix of the form [sign] digits [. digits] [exp], in a
  // form from_chars reads (no plus sign; D exponents become E).
  std::string number;
  std::size_t p = 0;
  bool negative = false;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
  if (negative) number += '-';
  std::size_t digits = 0;
  for (; p < text.size() && IsDigitIn(text[p], 10); ++p, ++digits) number += text[p];
  if (p < text.size() && text[p] == '.') {
    number += text[p++];
    for (; p < text.size() && IsDigitIn(text[p], 10); ++p, ++digits) number += text[p];
  }
  if (digits == 0) return 0;
  bool tiny = false;  // a negative exponent: out of range means underflow
  if (p < text.size() && std::string_view("eEdD").find(text[p]) != std::string_view::npos) {
    std::size_t q = p + 1;
    std::string exponent = "e";
    if (q < text.size() && (text[q] == '+' || text[q] == '-')) {
      tiny = text[q] == '-';
      if (tiny) exponent += '-';
      ++q;
    }
    std::size_t exp_digits = 0;
    for (; q < text.size() && IsDigitIn(text[q], 10); ++q, ++exp_digits) exponent += text[q];
    if (exp_digits > 0)
      number += exponent;
    else
      tiny = false;
  }
  double value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    value = tiny ? 0.0 : (negative ? -HUGE_VAL : HUGE_VAL);
  }
  return std::nearbyint(value);  // the default rounding mode: ties to even
}

}  // namespace

double TextToNumber(std::string_view text) {
  if (const std::optional<double> plain = PlainInteger(text)) return *plain;
  return GeneralNumber(text);
}

std::optional<LineEnd> LineEndOf(std::string_view name) {
  std::optional<plat::FileReader> file = plat::FileReader::Open(name);
  if (!file) return std::nullopt;
  // The end mark ends the file for every later read too.
  bool ended = false;
  auto next = [&file, &ended] {
    if (ended) return -1;
    const int c = file->Get();
    ended = c < 0 || c == kEndMark;
    return ended ? -1 : c;
  };
  int c = next();
  while (c >= 0 && c != '\r' && c != '\n') c = next();
  const LineEnd first = c == '\n' ? LineEnd::kLf : LineEnd::kCr;
  if (c == '\r' && file->Peek() == '\n') file->Get();
  bool lf = false;
  bool cr = false;
  for (int previous = -1; (c = next()) >= 0; previous = c) {
    if (c == '\n' && previous == '\r') return LineEnd::kCr;
    lf = lf || c == '\n';
    cr = cr || c == '\r';
  }
  if (file->failed()) return std::nullopt;
  if (lf) return LineEnd::kLf;
  if (cr) return LineEnd::kCr;
  return first;
}

FileResult<ListFieldReader> ListFieldReader::Open(std::string_view name, LineEnd line_end) {
  ListFieldReader reader(name, line_end);
  if (!reader.opened()) return FileProblem{FileProblemKind::kCannotRead, std::string(name)};
  return reader;
}

std::optional<FileProblem> ListFieldReader::ReadError() const {
  if (!file_.failed()) return std::nullopt;
  return FileProblem{FileProblemKind::kCannotRead, std::string(name_)};
}

void ListFieldReader::SkipBlanks() {
  for (int c = Peek(); c == ' ' || c == '\t' || c == other_; c = Peek()) file_.Get();
}

void ListFieldReader::EndLine() {
  if (Peek() == other_) {
    file_.Get();
    if (end_ == '\r') ++crlf_pairs_;
  }
}

void ListFieldReader::SkipSpaces() {
  while (Peek() == ' ') file_.Get();
}

void ListFieldReader::EndField() {
  SkipSpaces();
  const int c = Peek();
  if (c == ',' || c == other_) {  // a lone line feed ends a line of a file written elsewhere
    file_.Get();
  } else if (c == end_) {
    file_.Get();
    EndLine();
  }
}

std::string_view ListFieldReader::ReadTextView() {
  const std::string_view run = file_.Buffered();
  const char* const begin = run.data();
  const char* const end = begin + run.size();
  const char* start = begin;
  while (start < end && (*start == ' ' || *start == '\t' || *start == other_)) ++start;
  const char* const stop = TextStopAt(start, end);
  // Nearly every field is unquoted and ends, with its line end, inside the
  // bytes read ahead: it is seen where it lies.
  if (start == end || *start == '"' || end - stop < 2 || *stop == other_) {
    file_.Skip(static_cast<std::size_t>(start - begin));
    SkipBlanks();  // any past the bytes in view
    return ReadTextInto(field_);
  }
  std::size_t taken = static_cast<std::size_t>(stop - begin);
  if (*stop == ',') {
    ++taken;
  } else if (*stop == end_) {
    ++taken;
    if (stop[1] == other_) {
      ++taken;
      if (end_ == '\r') ++crlf_pairs_;
    }
  }  // else the end mark, which stays
  file_.Skip(taken);
  std::size_t n = std::min(static_cast<std::size_t>(stop - start), kMaxField);
  while (n > 0 && start[n - 1] == ' ') --n;
  return {start, n};
}

bool ListFieldReader::PlainNumberAt(const char*& at, const char* end, std::int32_t& number) {
  const char* p = at;
  while (p < end && (*p == ' ' || *p == '\t' || *p == other_)) ++p;
  if (p == end) return false;
  const bool negative = *p == '-';
  if (negative || *p == '+') ++p;
  const char* const digits = p;
  std::int64_t value = 0;
  if (end - p >= 8) p += EightDigitsAt(p, value);
  // More digits, or too few bytes in view for eight; a 16th digit is enough
  // to leave the field to the general way.
  if (p - digits == 8 || end - digits < 8) {
    for (unsigned digit; p < end && p - digits <= 15 &&
                         (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9;
         ++p)
      value = value * 10 + digit;
  }
  if (p == digits || p - digits > 15) return false;
  while (p < end && *p == ' ') ++p;
  // A comma, or the line end with the byte after it in view (its partner
  // belongs to it); anything else is read the general way.
  if (p == end) return false;
  if (*p == end_) {
    if (end - p < 2) return false;
    if (p[1] == other_) {
      ++p;
      if (end_ == '\r') ++crlf_pairs_;
    }
  } else if (*p != ',') {
    return false;
  }
  at = p + 1;
  number = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(negative ? -value : value, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()));
  return true;
}

std::size_t ListFieldReader::ReadPlainNumberTexts(std::span<std::int32_t> numbers) {
  const std::string_view run = file_.InView();
  const char* const begin = run.data();
  const char* const end = begin + run.size();
  const char* p = begin;
  std::size_t n = 0;
  while (n < numbers.size()) {
    if (end_ == '\r') {
      const std::size_t written = WrittenNumbersAt(p, end, numbers.subspan(n));
      n += written;
      crlf_pairs_ += static_cast<int>(written);
      if (n == numbers.size()) break;
    }
    // Before each field, as AtEnd: the end mark ends the file.
    if (p == end || *p == kEndMark || !PlainNumberAt(p, end, numbers[n])) break;
    ++n;
  }
  file_.Skip(static_cast<std::size_t>(p - begin));
  return n;
}

std::string ListFieldReader::ReadText() {
  return std::string(ReadTextView());
}

std::string_view ListFieldReader::ReadTextInto(std::string& field) {
  field.clear();
  int c = Peek();
  if (c == '"') {
    file_.Get();
    for (std::string_view run; !(run = file_.Buffered()).empty();) {
      const std::size_t n = RunBefore(run, kQuotedStops);
      Append(field, run.substr(0, n));
      file_.Skip(n);
      if (n < run.size()) break;
    }
    if (Peek() == '"') file_.Get();
    EndField();
    return field;
  }
  // Runs up to a comma, a line end, a dropped partner byte or the end.
  for (std::string_view run; !(run = file_.Buffered()).empty();) {
    const std::size_t n = RunBefore(run, kTextStops);
    Append(field, run.substr(0, n));
    file_.Skip(n);
    if (n == run.size()) continue;
    if (run[n] != other_) break;
    file_.Skip(1);
  }
  c = Peek();
  if (c == ',') {
    file_.Get();
  } else if (c == end_) {
    file_.Get();
    EndLine();
  }
  while (!field.empty() && field.back() == ' ') field.pop_back();
  return field;
}

double ListFieldReader::ReadNumber() {
  SkipBlanks();
  std::string field;
  for (std::string_view run; !(run = file_.Buffered()).empty();) {
    const std::size_t n = RunBefore(run, end_ == '\r' ? kNumberStopsCr : kNumberStopsLf);
    Append(field, run.substr(0, n));
    file_.Skip(n);
    if (n < run.size()) break;
  }
  EndField();
  return TextToNumber(field);
}
