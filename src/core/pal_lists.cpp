#include "core/pal_lists.h"

#include <algorithm>
#include <optional>

#include "core/file_messages.h"
#include "core/globals.h"
#include "core/list_fields.h"
#include "core/palette_file.h"
#include "core/text.h"
#include "platform/dos_files.h"
#include "platform/toolkit/toolkit.h"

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

tk::ListBox& MainPalList(std::string_view name) {
  return tk::ControlOf<tk::ListBox>("MainPal", name);
}

// The first text field of a palette file; reports a file that cannot be
// read and gives an empty description for it.
std::string ReadDescription(const std::string& file) {
  FileResult<ListFieldReader> reader = ListFieldReader::Open(file);
  std::string description;
  if (reader && !reader->AtEnd()) description = reader->ReadText();
  if (!reader || reader->ReadError()) {
    tk::MsgBox("Error Opening File.\r\n" + file, tk::kMbOk, "Palette File Error:");
    return "";
  }
  return description;
}

// The entry of an order-file name (upper case): its PalFileList entry, or,
// for a palette file beyond the table's 100, one made the same way, so
// that the table's limit never drops a name from the order file at the
// next Save. nullopt for a name that is no palette file.
std::optional<PalFileEntry> SelectedEntry(const std::string& name) {
  for (std::size_t i = 1; i < PalFileList.size(); ++i) {
    if (plat::DosUpper(TrimRight(PalFileList[i].FileName)) == name) return PalFileList[i];
  }
  if (static_cast<int>(PalFileList.size()) <= kMaxPalFiles ||
      !plat::DosMatch(kPalFilePattern, name))
    return std::nullopt;
  const std::vector<std::string> found = plat::ListFiles(name);
  if (found.empty()) return std::nullopt;
  return PalFileEntry{Fit(found.front(), kItemNameWidth),
                      Fit(ShownDescription(ReadDescription(found.front())), kItemDescWidth)};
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

void FillAllPalList(bool warn) {
  std::vector<std::string> names = plat::ListFiles(kPalFilePattern);
  if (static_cast<int>(names.size()) > kMaxPalFiles) {
    if (warn) {
      tk::MsgBox("More than 100 Palette Files.\r\nList will be truncated.", tk::kMbOk,
                 "Too many Files:");
    }
    names.resize(kMaxPalFiles);
  }

  PalFileList.assign(names.size() + 1, BlankEntry());
  CurPal.fill(0);

  tk::ListBox& all = MainPalList("LstAllPal");
  // One reading of the directory for all the opens: each open would
  // otherwise read it all again, 100 times over in a directory of thousands.
  plat::DirectoryCache cache;
  for (std::size_t i = 0; i < names.size(); ++i) {
    PalFileEntry& entry = PalFileList[i + 1];
    entry.FileName = Fit(names[i], kItemNameWidth);
    entry.Description = Fit(ShownDescription(ReadDescription(names[i])), kItemDescWidth);
    all.AddItem(ListItem(entry));
  }
}

void FillSelPalList() {
  FileResult<ListFieldReader> reader = ListFieldReader::Open(kOrderFileName);
  if (!reader) {
    // A missing order file leaves the list empty; one that is there but
    // cannot be read is worth telling the user before a Save replaces it.
    if (plat::FileExists(kOrderFileName)) {
      tk::MsgBox("Error Opening File.\r\n" + std::string(kOrderFileName), tk::kMbOk,
                 "List File Error:");
    }
    return;
  }
  tk::ListBox& sel = MainPalList("LstSelPal");
  plat::DirectoryCache cache;  // one reading of the directory for the lookups
  while (!reader->AtEnd()) {
    const std::string name = plat::DosUpper(TrimRight(reader->ReadText()));
    if (const std::optional<PalFileEntry> entry = SelectedEntry(name))
      sel.AddItem(ListItem(*entry));
  }
  // A read that fails looks like the end of the file: the list may be
  // short, and a Save would drop the names it lacks.
  if (reader->ReadError()) {
    tk::MsgBox("Error Opening File.\r\n" + std::string(kOrderFileName), tk::kMbOk,
               "List File Error:");
  }
}

bool SaveOrderFile() {
  const tk::ListBox& sel = MainPalList("LstSelPal");
  std::string bytes;
  for (int i = 0; i < sel.ListCount(); ++i) bytes += ItemFileName(sel.List(i)) + "\r\n";
  const plat::WriteResult result = plat::ReplaceFile(kOrderFileName, bytes);
  if (!result.ok) {
    const BoxText box = OrderWriteBox(kOrderFileName);
    tk::MsgBox(box.text, tk::kMbOk, box.title);
    return false;
  }
  return true;
}

void ResetPalLists() {
  PalFileList.clear();
}
