/*
 * Carries palette files and finished output bytes between the verbs and the disk or standard
 * output. Palette paths are split into directory and last name, and the file calls then work on
 * the bare name while a WorkingDirectoryScope is alive. WritePalette checks the name and reads the
 * bytes back in memory before it touches the target. Failures are printed here through Fail, so
 * callers only pass on kFailed; a failed write to standard output is the exception and returns
 * false without a message.
 */
#include "cli/palette_io.h"

#include <unistd.h>

#include <cstdio>

#include "interchange/shown_text.h"
#include "platform/dos_files.h"
#include "platform/stale_temporaries.h"
#include "platform/working_dir.h"

namespace cli {
namespace {

// Why a palette file could not be read, in one line.
std::string Reason(const FileProblem& problem) {
  const std::string record = std::to_string(problem.record);
  switch (problem.kind) {
    case FileProblemKind::kNoValue:
      return "no value in record " + record + " (the file ends before colour 13)";
    case FileProblemKind::kLfLineEnds:
      return "its lines end with LF alone, not CR LF, so it reads as one long description; "
             "the start-up repairs it (palmaker check shows the repair)";
    default:
      return "cannot be read";
  }
}

// The length must exceed 4, so a bare ".tnp" is refused while "a.tnp" passes. Upper-casing the
// last four characters makes the test ignore case.
bool EndsWithTnp(std::string_view name) {
  return name.size() > 4 && plat::DosUpper(name.substr(name.size() - 4)) == ".TNP";
}

// Why the bytes of a palette file would not read back as what they were
// made from; nullopt when they do.
std::optional<std::string> ReadsBackDifferently(std::string_view bytes,
                                                const std::string& description,
                                                const PalColours& colours) {
  // Only the in-memory bytes are parsed, so this can run before any file exists. The first
  // difference found is the one reported.
  const FileResult<PalFile> read = ReadPalBytes(bytes, "");
  if (!read) return "it would not read back: " + Reason(read.problem());
  if (read->description != description)
    return "it would read back with the description " +
           interchange::QuotedText(interchange::ShownCp437(read->description));
  // The index is zero-based and the message counts from 1, so a mismatch at k = 0 is reported as
  // colour 1.
  for (std::size_t k = 0; k < colours.size(); ++k)
    if (read->colours[k] != colours[k])
      return "it would read back with colour " + std::to_string(k + 1) + " as " +
             std::to_string(read->colours[k]) + ", not " + std::to_string(colours[k]);
  return std::nullopt;
}

constexpr std::string_view kDosNameRule =
    "not a palette file name DOS can use (1 to 8 letters, digits or ! # $ % & ' ( ) - @ ^ _ ` "
    "{ } ~, then .tnp)";

// The temporary files of writes that were killed before they finished, in
// the directory about to be written (the window removes them at its start).
void RemoveKilledWrites(const std::string& directory) {
  plat::RemoveStaleTemporariesIn(directory, "palmaker");
}

}  // namespace

// "a.tnp" gives "." and "a.tnp", and "dir/a.tnp" gives "dir" and "a.tnp". A path ending in a slash
// gives an empty name.
PathParts SplitPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {".", path};
  // For "/a.tnp" the text before the slash is empty, so the root directory has to be named
  // explicitly.
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

int Fail(std::string_view file, std::string_view reason) {
  // A string_view need not end in a null byte, so the lengths are passed as precisions, which
  // printf expects as int.
  std::fprintf(stderr, "palmaker: %.*s: %.*s\n", static_cast<int>(file.size()), file.data(),
               static_cast<int>(reason.size()), reason.data());
  return kFailed;
}

bool ReadPalette(const std::string& path, std::string& description, PalColours& colours) {
  const PathParts parts = SplitPath(path);
  if (!plat::IsDosName(parts.name)) {
    Fail(path, "not a file name DOS can use, so not a palette file");
    return false;
  }
  // FileExists and ReadPalFile below get only the last name, so both depend on this scope still
  // being alive.
  plat::WorkingDirectoryScope scope(parts.directory);
  if (!plat::FileExists(parts.name)) {
    Fail(path, "no such palette file");
    return false;
  }
  FileResult<PalFile> read = ReadPalFile(parts.name);
  if (!read) {
    Fail(path, Reason(read.problem()));
    return false;
  }
  // The outputs are assigned only after a successful read; on every failure the caller's values
  // stay as they were.
  description = read->description;
  colours = read->colours;
  return true;
}

void Warn(std::string_view file, std::string_view text) {
  // Dropping Fail's return value is what makes this a warning: the line looks the same, but the
  // verb's exit status is unaffected.
  Fail(file, text);
}

std::optional<std::string> WritePalette(const std::string& path, const std::string& description,
                                        const PalColours& colours, Replace replace) {
  const PathParts parts = SplitPath(path);
  // Both tests are needed: the first covers the DOS name form, the second the .tnp ending, which
  // ReadPalette does not demand.
  if (!plat::IsDosName(parts.name) || !EndsWithTnp(parts.name)) {
    Fail(path, kDosNameRule);
    return std::nullopt;
  }
  // Must come before the scope below, because a relative parts.directory is meant from the
  // directory the program was started in.
  RemoveKilledWrites(parts.directory);
  plat::WorkingDirectoryScope scope(parts.directory);
  if (replace == Replace::kRefuse &&
      (plat::FileExists(parts.name) || access(path.c_str(), F_OK) == 0)) {
    Fail(path, "already exists; --force replaces it");
    return std::nullopt;
  }
  // Done before WritePalFile, so when the description or a colour would not survive the round
  // trip, a file about to be replaced keeps its contents.
  if (const std::optional<std::string> differs =
          ReadsBackDifferently(PalFileBytes(description, colours), description, colours)) {
    Fail(path, "not written: " + *differs);
    return std::nullopt;
  }
  const plat::WriteResult written = WritePalFile(parts.name, description, colours);
  if (!written.ok) {
    Fail(path, written.reason);
    return std::nullopt;
  }
  // Puts the caller's directory part back in front of the name found on disk: for "out/vga.tnp"
  // the prefix is "out/", and if the entry is spelt VGA.TNP the result is "out/VGA.TNP". The name
  // as given is used when the lookup finds nothing.
  const std::size_t slash = path.find_last_of('/');
  const std::string prefix = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  return prefix + plat::FindFile(parts.name).value_or(parts.name);
}

bool WriteOutput(const std::string& out, std::string_view bytes, OutputKind kind) {
  if (!out.empty() && out != "-") {
    RemoveKilledWrites(SplitPath(out).directory);
    const plat::WriteResult written = plat::ReplaceHostFile(out, bytes);
    if (!written.ok) Fail(out, written.reason);
    return written.ok;
  }
  // The terminal test applies only to standard output; a named file has already returned above.
  if (kind == OutputKind::kBinary && isatty(STDOUT_FILENO)) {
    Fail("standard output", "is a terminal; give -o FILE or send the output to a file or pipe");
    return false;
  }
  // Flushing here brings out errors that buffering would hide until exit. Empty output counts as
  // written, since 0 bytes equal 0 bytes.
  return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
         std::fflush(stdout) == 0;
}

}  // namespace cli
