// The list-field reader and the text-to-number rule on any bytes: the rule
// gives a whole number (or an infinity), never NaN; the reader ends, takes
// at least one byte per field and keeps its fields within bounds; its
// one-pass reading of plain number fields reads what the text field and
// the rule read.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/list_fields.h"
#include "core/palette_file.h"
#include "fuzz_support.h"

namespace {

void CheckNumber(double number, std::string_view from) {
  if (std::isnan(number) || number != std::nearbyint(number))
    fuzz::Fail("TextToNumber gave a value that is not whole for \"" + std::string(from) + "\"");
  const ColourValue colour = ToColourValue(number);
  if (std::isfinite(number) && std::fabs(number) < 2147483647.0 && colour != number)
    fuzz::Fail("ToColourValue changed a value in range");
}

// Plain fields read in a row give the values (as the nearest 32-bit
// value) and line ends that text fields and TextToNumber give, and both
// readings go on from the same byte.
void CheckPlainReading(std::string_view text, LineEnd line_end) {
  ListFieldReader plain = ListFieldReader::OfBytes(text, "F.TNP", line_end);
  ListFieldReader general = ListFieldReader::OfBytes(text, "F.TNP", line_end);
  std::array<std::int32_t, 13> numbers;
  while (!plain.AtEnd()) {
    const std::size_t n = plain.ReadPlainNumberTexts(numbers);
    for (std::size_t k = 0; k < n; ++k) {
      const std::string_view field = general.ReadTextView();
      if (field.empty()) fuzz::Fail("an empty field read as a plain number");
      if (numbers[k] != ToColourValue(TextToNumber(field)))
        fuzz::Fail("a plain field read as another value than \"" + std::string(field) + "\"");
    }
    if (plain.crlf_pairs() != general.crlf_pairs())
      fuzz::Fail("plain fields counted other line ends");
    if (plain.AtEnd() != general.AtEnd()) fuzz::Fail("plain fields ended elsewhere");
    if (!plain.AtEnd() && plain.ReadText() != general.ReadText())
      fuzz::Fail("plain fields went on from another byte");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  CheckNumber(TextToNumber(text), text);
  CheckPlainReading(text, LineEnd::kCr);
  CheckPlainReading(text, LineEnd::kLf);

  fuzz::Environment& env = fuzz::Environment::Get();
  env.WriteFile("F.TNP", text);
  FileResult<ListFieldReader> reader = ListFieldReader::Open("F.TNP");
  if (!reader) fuzz::Fail("a regular file did not open");
  // The bytes choose the kind of each field: text or number.
  std::size_t fields = 0;
  while (!reader->AtEnd()) {
    if (++fields > size) fuzz::Fail("more fields than bytes: a field took nothing");
    if (data[fields % size] & 1) {
      const std::string field = reader->ReadText();
      if (field.size() > ListFieldReader::kMaxField) fuzz::Fail("text field over the bound");
      CheckNumber(TextToNumber(field), field);
    } else {
      const double number = reader->ReadNumber();
      CheckNumber(number, "a number field");
    }
  }
  if (reader->ReadError()) fuzz::Fail("a read failed without a fault");
  return 0;
}
