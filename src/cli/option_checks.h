// Checks of option values shared by the verbs: a value from a list of names,
// and an output file whose extension agrees with what is written to it.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Accepts exactly one of `names`; otherwise "'X' is not one of A, B or C".
CLI::Validator OneOf(const std::vector<std::string>& names);

// Throws a CLI::ValidationError (a usage error) when the extension of the
// output file `out` names another format than `format`: for "png" any
// extension but .png, for the others the extension of another export format
// or of a picture. A name without an extension, and standard output ("" or
// "-"), are always accepted. `writer` names what writes it in the message
// ("render", "--format gpl").
void CheckOutputExtension(std::string_view out, std::string_view format, std::string_view writer);

}  // namespace cli
