/*
 * Turns words the command line did not understand into messages, with a suggestion when a known
 * name is close. One check looks at the first argument by itself; the other looks at what CLI11
 * left over after parsing. Both build lists of names from the CLI11 objects, so new verbs and
 * options are covered without a change here.
 */
#include "cli/unknown_words.h"

#include <algorithm>
#include <cctype>

namespace cli {
namespace {

// tolower is undefined for negative values other than EOF, so a char above 127 must pass through
// unsigned char first.
char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Optimal string alignment distance, ignoring case.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  // d[i][j] is the number of edits that turn the first i characters of a into the first j of b;
  // row 0 and column 0 are pure insertions and deletions.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // Two neighbouring characters that are swapped cost one edit: "exprot" is 1 from "export",
      // where substitutions alone would make it 2.
      if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) &&
          Lower(a[i - 2]) == Lower(b[j - 1])) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

std::string_view WithoutDashes(std::string_view word) {
  // For a word of dashes only, find_first_not_of gives npos, and substr would throw; the minimum
  // turns that into an empty result.
  return word.substr(std::min(word.find_first_not_of('-'), word.size()));
}

std::vector<std::string> OptionNames(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::Option* option : app.get_options()) {
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
  }
  return names;
}

std::vector<std::string> VerbNames(const CLI::App& app) {
  std::vector<std::string> names;
  // With a filter, CLI11 lists the registered verbs; without one, as in UnexpectedWord, it lists
  // only those that were parsed.
  for (const CLI::App* verb : app.get_subcommands([](const CLI::App*) { return true; })) {
    names.push_back(verb->get_name());
  }
  return names;
}

std::string Unknown(std::string_view kind, std::string_view word,
                    const std::vector<std::string>& names, std::string_view where = "") {
  std::string message = "unknown " + std::string(kind) + " '" + std::string(word) + "'";
  if (!where.empty()) message += " for " + std::string(where);
  const std::string closest = ClosestName(word, names);
  if (!closest.empty()) message += "; did you mean '" + closest + "'?";
  return message;
}

}  // namespace

std::string ClosestName(std::string_view word, const std::vector<std::string>& names) {
  // The limit is 1 edit up to five letters and 2 from six on: "tune" gives 4 / 3 = 1, "report" 6 /
  // 3 = 2, and nine letters give 3, capped at 2. Leading dashes do not count towards the length.
  const std::size_t limit =
      std::min<std::size_t>(2, std::max<std::size_t>(1, WithoutDashes(word).size() / 3));
  std::string best;
  // Starting one above the limit makes the strict comparison accept only names within it; among
  // equally close names the first wins.
  std::size_t best_distance = limit + 1;
  for (const std::string& name : names) {
    const std::size_t distance = EditDistance(word, name);
    if (distance < best_distance) {
      best = name;
      best_distance = distance;
    }
  }
  return best;
}

std::optional<std::string> UnknownFirstWord(const CLI::App& app, std::string_view arg) {
  if (arg == "--") return std::nullopt;  // the end of the options; CLI11 says what follows
  if (arg.starts_with('-')) {
    // "--json=1" is looked up as "--json"; without an equals sign the whole word is kept.
    const std::string_view name = arg.substr(0, arg.find('='));
    const std::vector<std::string> names = OptionNames(app);
    if (std::find(names.begin(), names.end(), name) != names.end()) return std::nullopt;
    return Unknown("option", name, names);
  }
  const std::vector<std::string> verbs = VerbNames(app);
  // This match is exact, while the suggestion ignores case, so "Report" is unknown but leads to
  // "report".
  if (std::find(verbs.begin(), verbs.end(), arg) != verbs.end()) return std::nullopt;
  return Unknown("command", arg, verbs);
}

std::optional<std::string> UnexpectedWord(const CLI::App& app) {
  for (const CLI::App* verb : app.get_subcommands()) {
    const std::vector<std::string> left = verb->remaining();
    if (left.empty()) continue;
    const std::string& word = left.front();
    if (word.starts_with('-') && word != "-" && word != "--") {
      return Unknown("option", word.substr(0, word.find('=')), OptionNames(*verb),
                     verb->get_name());
    }
    return "unexpected argument '" + word + "' for " + verb->get_name();
  }
  // Words left on the app itself are considered only when no parsed verb has any.
  const std::vector<std::string> left = app.remaining();
  if (left.empty()) return std::nullopt;
  return "unexpected argument '" + left.front() + "'";
}

}  // namespace cli
