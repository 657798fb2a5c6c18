// The list-field reader and the text-to-number rule on any bytes: the rule
// gives a whole number (or an infinity), never NaN; the reader ends, takes
// at least one byte per field and keeps its fields within bounds.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  CheckNumber(TextToNumber(text), text);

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
