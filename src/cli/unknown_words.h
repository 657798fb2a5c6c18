// Usage errors that name the word the command line did not understand and,
// where a known one is close to it, suggest that one.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// The name of `names` nearest to `word` (ignoring case; a swap of two
// neighbouring letters counts as one edit), or "" when none is within two
// edits and a third of the word's length.
std::string ClosestName(std::string_view word, const std::vector<std::string>& names);

// For the first argument of `palmaker ARG...`: "unknown command 'ARG'" or
// "unknown option 'ARG'" (with "; did you mean 'NAME'?" where one is close)
// when `app` has no verb or option of that name; nothing when it has.
std::optional<std::string> UnknownFirstWord(const CLI::App& app, std::string_view arg);

// After CLI11 found arguments it did not expect: "unknown option '--x' for
// VERB" or "unexpected argument 'x'", from what `app` left unparsed.
std::optional<std::string> UnexpectedWord(const CLI::App& app);

}  // namespace cli
