// The table of known palette files behind LstAllPal, the 32-character list
// item shared by both palette lists of MainPal, the two list fillers and the
// writer of the order file. The fillers hand their items and message boxes
// to a sink (forms/list_fill.h puts them in MainPal's list boxes).
#pragma once

#include <string>
#include <vector>

#include "core/file_messages.h"
#include "platform/dos_files.h"

inline constexpr int kMaxPalFiles = 100;     // entries 1..n of PalFileList
inline constexpr int kMaxSelectedPals = 50;  // items of LstSelPal

inline constexpr int kItemDescWidth = 20;
inline constexpr int kItemNameWidth = 12;

struct PalFileEntry {
  std::string FileName;     // 12 characters, space-padded
  std::string Description;  // 20 characters, space-padded, "_" shown as " "
};

// Entries 0..n in directory order; entry 0 stays blank. Rebuilt by every
// FillAllPalList and reset at program start.
extern std::vector<PalFileEntry> PalFileList;

// Description (20) followed by file name (12).
std::string ListItem(const PalFileEntry& entry);
// The last 12 characters without trailing spaces.
std::string ItemFileName(const std::string& item);
// The first 20 characters without trailing spaces.
std::string ItemDescription(const std::string& item);

class ListFillSink {
 public:
  virtual ~ListFillSink() = default;
  // Appends one item to the list being filled.
  virtual void AddItem(const std::string& item) = 0;
  // One message box, answered before the filling goes on.
  virtual void Report(const BoxText& box) = 0;
};

// Rebuilds PalFileList from the "*.tnp" files of the working directory,
// clears CurPal, and gives one item per file. warn gives the "Too many
// Files:" message when more than 100 files are found; a file whose
// description cannot be read is reported and listed without one.
void FillAllPalList(bool warn, ListFillSink& all);
// The item of every order-file name that is a palette file, in order-file
// order: the item of its PalFileList entry, or, for a file left out of a
// table cut to 100, an item made the same way. The order file is read with
// the line end the start-up check reads it with (LineEndOf). An order file
// that is there but cannot be read is reported.
void FillSelPalList(ListFillSink& sel);
// Writes the order file naming the items' files, one a line.
plat::WriteResult SaveOrderFile(const std::vector<std::string>& items);

// Empties PalFileList (program start).
void ResetPalLists();
