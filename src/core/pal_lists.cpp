#include "core/pal_lists.h"

#include <algorithm>
#include <optional>

#include "core/globals.h"
#include "core/list_fields.h"
#include "core/palette_file.h"
#include "core/text.h"
#include "platform/dos_files.h"

std::vector<PalFileEntry> PalFileList;

namespace {

// Pads with spaces or cuts to exactly `width` characters.
std::string Fit(std::string text, int width) {
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

PalFileEntry BlankEntry() {
  return {Fit("", kItemNameWidth), Fit("", kItemDescWidth)};
}

// The first text field of a palette file; reports a file that cannot be
// read and gives an empty description for it.
std::string ReadDescription(const std::string& file, ListFillSink& sink) {
  FileResult<ListFieldReader> reader = ListFieldReader::Open(file);
  std::string description;
  if (reader && !reader->AtEnd()) description = reader->ReadText();
  if (!reader || reader->ReadError()) {
    sink.Report(ListFillBox({FileProblemKind::kCannotRead, file}));
    return "";
  }
  return description;
}

// The entry of an order-file name (upper case): its PalFileList entry, or,
// for a palette file beyond the table's 100, one made the same way, so
// that the table's limit never drops a name from the order file at the
// next Save. nullopt for a name that is no palette file.
std::optional<PalFileEntry> SelectedEntry(const std::string& name, ListFillSink& sink) {
  for (std::size_t i = 1; i < PalFileList.size(); ++i) {
    if (plat::DosUpper(TrimRight(PalFileList[i].FileName)) == name) return PalFileList[i];
  }
  if (static_cast<int>(PalFileList.size()) <= kMaxPalFiles ||
      !plat::DosMatch(kPalFilePattern, name))
    return std::nullopt;
  const std::vector<std::string> found = plat::ListFiles(name);
  if (found.empty()) return std::nullopt;
  return PalFileEntry{Fit(found.front(), kItemNameWidth),
                      Fit(ShownDescription(ReadDescription(found.front(), sink)), kItemDescWidth)};
}

}  // namespace

std::string ListItem(const PalFileEntry& entry) {
  return Fit(entry.Description, kItemDescWidth) + Fit(entry.FileName, kItemNameWidth);
}

std::string ItemFileName(const std::string& item) {
  const std::size_t from = item.size() > kItemNameWidth ? item.size() - kItemNameWidth : 0;
  return TrimRight(item.substr(from));
}

std::string ItemDescription(const std::string& item) {
  return TrimRight(item.substr(0, kItemDescWidth));
}

void FillAllPalList(bool warn, ListFillSink& all) {
  // One reading of the directory for the listing and all the opens: each
  // open would otherwise read it all again, 100 times over in a directory of
  // thousands.
  plat::DirectoryCache cache;
  const plat::Listing listed = plat::SharedListing(kPalFilePattern);
  if (static_cast<int>(listed.size()) > kMaxPalFiles && warn)
    all.Report(ListFillBox({FileProblemKind::kTooManyFiles}));
  std::vector<std::string> names;  // the first 100, of thousands maybe
  const auto most = static_cast<std::size_t>(kMaxPalFiles);
  for (std::size_t i = 0; i < listed.size() && names.size() < most; ++i)
    names.emplace_back(listed[i]);

  PalFileList.assign(names.size() + 1, BlankEntry());
  CurPal.fill(0);

  for (std::size_t i = 0; i < names.size(); ++i) {
    PalFileEntry& entry = PalFileList[i + 1];
    entry.FileName = Fit(names[i], kItemNameWidth);
    entry.Description = Fit(ShownDescription(ReadDescription(names[i], all)), kItemDescWidth);
    all.AddItem(ListItem(entry));
  }
}

void FillSelPalList(ListFillSink& sel) {
  // Read as the start-up check reads it, so the names it kept are listed
  // even where its rewrite with CR LF failed.
  const std::optional<LineEnd> line_end = LineEndOf(kOrderFileName);
  FileResult<ListFieldReader> reader =
      line_end ? ListFieldReader::Open(kOrderFileName, *line_end)
               : FileProblem{FileProblemKind::kCannotRead, std::string(kOrderFileName)};
  if (!reader) {
    // A missing order file leaves the list empty; one that is there but
    // cannot be read is worth telling the user before a Save replaces it.
    if (plat::FileExists(kOrderFileName)) sel.Report(ListFillBox(reader.problem()));
    return;
  }
  plat::DirectoryCache cache;  // one reading of the directory for the lookups
  while (!reader->AtEnd()) {
    const std::string name = plat::DosUpper(TrimRight(reader->ReadText()));
    if (const std::optional<PalFileEntry> entry = SelectedEntry(name, sel))
      sel.AddItem(ListItem(*entry));
  }
  // A read that fails looks like the end of the file: the list may be
  // short, and a Save would drop the names it lacks.
  if (std::optional<FileProblem> error = reader->ReadError()) sel.Report(ListFillBox(*error));
}

plat::WriteResult SaveOrderFile(const std::vector<std::string>& items) {
  std::string bytes;
  for (const std::string& item : items) bytes += ItemFileName(item) + "\r\n";
  return plat::ReplaceFile(kOrderFileName, bytes);
}

void ResetPalLists() {
  PalFileList.clear();
}
