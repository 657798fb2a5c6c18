// The table of known palette files behind LstAllPal, the 32-character list
// item shared by both palette lists of MainPal, the two list fillers and the
// writer of the order file.
#pragma once

#include <string>
#include <vector>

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

// Rebuilds PalFileList from the "*.tnp" files of the working directory,
// clears CurPal, and appends one item per file to LstAllPal of MainPal
// (callers empty it first). warn shows the "Too many Files:" message when
// more than 100 files are found.
void FillAllPalList(bool warn);
// Appends to LstSelPal the item of every order-file name that is a palette
// file, in order-file order (callers empty it first): the item of its
// PalFileList entry, or, for a file left out of a table cut to 100, an item
// made the same way.
void FillSelPalList();
// Writes the order file from the items of LstSelPal. On failure reports
// "List File Error:" naming the file, leaves the old file as it was and
// returns false.
bool SaveOrderFile();

// Empties PalFileList (program start).
void ResetPalLists();
