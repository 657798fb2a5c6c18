// The description of a palette made from outside text (a typed option, the
// name a colour file carries, a file name), in the form palette files store:
// UTF-8 turned into code page 437 ("?" for what it lacks; bytes that are not
// UTF-8 are kept as they are), control characters as spaces, commas left out
// (a comma would end the description on reading), cut to 20 characters, then
// trailing spaces removed and every space an underscore.
#pragma once

#include <string>
#include <string_view>

namespace interchange {

inline constexpr std::size_t kDescriptionLength = 20;

std::string DescriptionFromText(std::string_view text);

// Code page 437 text (a stored description) as UTF-8, for the files of
// programs that read UTF-8 (GIMP's "Name:").
std::string Utf8FromCp437(std::string_view text);

// A file path's last name without its extension: "dir/sunset.gpl" -> "sunset".
std::string BaseNameOf(std::string_view path);

}  // namespace interchange
