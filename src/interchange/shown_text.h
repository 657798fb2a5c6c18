// Text as the command line prints it (on a terminal, in a log, in JSON),
// always valid UTF-8 and free of control bytes that a terminal would obey.
#pragma once

#include <string>
#include <string_view>

namespace interchange {

// Code page 437 text (a description, a name from an order file) as UTF-8,
// each byte the character the window shows for it: the IBM PC's symbols for
// the control codes 1 to 31 and 127, "\x00" for NUL (which shows nothing).
std::string ShownCp437(std::string_view text);

// Outside text (a line of another program's file, a typed option) as it
// stands where it is valid UTF-8; control characters (C0, DEL and C1) as
// \t, \n, \r or \xNN for each of their bytes, and each byte that is not
// UTF-8 as \xNN.
std::string EscapedText(std::string_view text);
// The same between double quotes, with \" for a quote and \\ for a backslash.
std::string QuotedText(std::string_view text);

}  // namespace interchange
