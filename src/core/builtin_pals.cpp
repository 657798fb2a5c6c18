/*
 * Holds the palette table and turns it into files through a writer the caller supplies, so the
 * same code can write to disk or only record. MakeBuiltInPals walks the table in order, formats
 * each entry with PalFileBytes and hands the bytes to the local Write, which turns a failed result
 * into a FileProblem. The order file comes last, so it is never written after a palette file has
 * failed.
 */
#include "core/builtin_pals.h"

#include <string>

#include "platform/dos_files.h"

namespace {

// Components run from 0 to 63, in the order red, green, blue.
constexpr ColourValue C(int red, int green, int blue) {
  return plat::MakeColour(red, green, blue);
}

// An empty result means success, so a caller's if on it is true just when the write failed.
std::optional<FileProblem> Write(const FileWriter& write, std::string_view file,
                                 std::string_view bytes) {
  const plat::WriteResult result = write(file, bytes);
  if (result.ok) return std::nullopt;
  return FileProblem(FileProblemKind::kCannotWrite, std::string(file), 0, result.reason);
}

}  // namespace

// clang-format off
const std::array<BuiltInPal, 10> kBuiltInPals = {{
    {"pal0.tnp", "Grey_Scale",
     {C(11,11,11), C(15,15,15), C(19,19,19), C(23,23,23), C(27,27,27), C(31,31,31), C(35,35,35),
      C(39,39,39), C(43,43,43), C(47,47,47), C(51,51,51), C(55,55,55), C(59,59,59)}},
    {"pal1.tnp", "Std_False_Colour",
     {C(0,0,43), C(23,0,63), C(47,0,63), C(63,0,47), C(63,0,23), C(63,23,0), C(63,43,0),
      C(63,63,0), C(43,63,23), C(23,63,43), C(0,63,56), C(32,63,63), C(51,63,63)}},
    {"pal2.tnp", "Mono_Grey-Blue",
     {C(0,10,23), C(3,16,28), C(8,22,33), C(13,28,38), C(18,34,43), C(23,40,48), C(28,47,53),
      C(33,52,58), C(38,58,63), C(43,59,63), C(48,60,63), C(53,62,63), C(58,63,63)}},
    {"pal3.tnp", "Mono_Grey-Green",
     {C(0,23,10), C(3,28,16), C(8,33,22), C(13,38,28), C(18,43,34), C(23,48,40), C(28,53,47),
      C(33,58,52), C(38,63,58), C(43,63,59), C(48,63,60), C(53,63,61), C(58,63,62)}},
    {"pal4.tnp", "Secondaries",
     {C(27,0,27), C(39,0,39), C(51,23,51), C(63,33,63), C(54,43,63), C(43,53,63), C(33,63,63),
      C(33,63,53), C(43,63,43), C(53,63,33), C(63,63,33), C(63,63,43), C(63,63,53)}},
    {"pal5.tnp", "Primaries",
     {C(27,0,0), C(39,13,0), C(51,23,0), C(63,33,0), C(57,46,3), C(43,53,13), C(33,61,23),
      C(23,56,33), C(13,47,47), C(23,37,53), C(33,33,63), C(43,43,63), C(53,53,63)}},
    {"pal6.tnp", "Saturated_Primaries",
     {C(0,0,27), C(13,0,39), C(23,0,51), C(33,0,63), C(46,3,57), C(53,18,43), C(61,27,33),
      C(63,38,23), C(52,50,13), C(40,56,23), C(33,63,33), C(43,63,43), C(53,63,53)}},
    {"pal7.tnp", "False_1",
     {C(28,0,46), C(48,0,48), C(55,0,33), C(63,0,0), C(63,33,0), C(63,49,0), C(63,63,0),
      C(49,63,0), C(33,63,0), C(0,53,0), C(0,46,45), C(0,50,63), C(0,0,63)}},
    {"pal8.tnp", "False_2",
     {C(63,0,0), C(63,33,0), C(63,49,0), C(63,63,0), C(49,63,0), C(33,63,0), C(0,53,0),
      C(0,46,45), C(0,50,63), C(0,0,63), C(41,0,63), C(50,0,50), C(37,0,37)}},
    {"pal9.tnp", "B-R-G-Y-W",
     {C(0,0,53), C(0,0,63), C(43,0,0), C(53,0,0), C(63,0,0), C(0,43,0), C(0,53,0),
      C(0,63,0), C(43,43,0), C(53,53,0), C(63,63,0), C(43,43,43), C(53,53,53)}},
}};
// clang-format on

std::optional<FileProblem> MakeBuiltInPals(bool orderFileExists, const FileWriter& write) {
  for (const BuiltInPal& pal : kBuiltInPals) {
    // Files written before the failure stay in place; nothing is rolled back.
    if (auto failed = Write(write, pal.file, PalFileBytes(pal.description, pal.colours)))
      return failed;
  }
  // An existing order file is left alone here. The start-up check examines it next and counts the
  // names just written as existing files.
  if (orderFileExists) return std::nullopt;
  std::string order;
  for (const BuiltInPal& pal : kBuiltInPals) {
    order += pal.file;
    // Every name ends with CR LF, the last one too: ten names of 8 characters give 100 bytes.
    order += "\r\n";
  }
  return Write(write, kOrderFileName, order);
}
