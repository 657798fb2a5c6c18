// The description of a palette made from outside text (a typed option, the
// name a colour file carries, a file name), by the rule of the description
// boxes: only the characters a description box accepts (IsDescriptionChar),
// at most 20, then stored (no trailing spaces, every space an underscore).
//
// The text is read as UTF-8, or as code page 437 when it is not valid UTF-8.
// An underscore is the stored form of a space and is kept as one. Control
// characters (a tab, a line break) become spaces; a letter with accents
// becomes its plain letter (é e, Ł stays out: it has no plain form in
// Unicode); every other character is left out. What changed is said in
// `changes`, for a message.
#pragma once

#include <string>
#include <string_view>

namespace interchange {

struct MadeDescription {
  std::string stored;   // possibly empty
  std::string changes;  // "" when the text was taken as it stands, else e.g.
                        // "left out '\"' and '☃'; 'é' as 'e'; cut to 20 characters"
};
MadeDescription DescriptionFromText(std::string_view text);

// Code page 437 text (a stored description) as UTF-8, for the files of
// programs that read UTF-8 (GIMP's "Name:").
std::string Utf8FromCp437(std::string_view text);

// A file path's last name without its extension: "dir/sunset.gpl" -> "sunset".
std::string BaseNameOf(std::string_view path);

}  // namespace interchange
