// MainPal, the palette list form: all palette files, the selected ones in
// the host's order, the list commands, New, Edit, Copy and Exit.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/toolkit.h"

// The form, ready for tk::Load: "MainPal" with LstAllPal, LstSelPal,
// LabCurFileName, LabCurFileCaption, LabHeader, LabDDrop, CmdEditList(0..7),
// CmdEditPal(0..2), Cmdexit and LabGen(0..2). Its load event fills both lists.
std::unique_ptr<tk::Form> CreateMainPal();

// Current file from a list item: LabCurFileName = the item's file name,
// LabCurFileCaption = its description (both without trailing spaces).
void SetCurrentFile(const std::string& item);
// Current file as the New, Edit and Copy commands set it: the name and the
// description exactly as given.
void SetCurrentFile(const std::string& name, const std::string& description);

// The current file's name and description as Current File shows them: the
// name without trailing spaces, the description as shown.
std::string CurrentFile();
std::string CurrentDescription();

// The list form's lists, for the tools that work on them.
tk::ListBox& AllPalList();
tk::ListBox& SelectedPalList();
// The file names of LstSelPal's items, top to bottom.
std::vector<std::string> SelectedNames();

// The list form while it is loaded, else nullptr.
tk::Form* FindMainPal();

// Loads MainPal as it stands once a file is chosen, without reading the
// directory: both lists hold `items` (LstAllPal sorted), and when chosen >= 0
// LstSelPal selects items[chosen], which is the current file. The form stays
// hidden; the tools and the screen pictures start from this state.
void LoadMainPalShowing(const std::vector<std::string>& items, int chosen);

enum class ListsWarning { kWarn, kQuiet };

// Empties and refills both lists (kWarn: warning of too many files);
// LstSelPal is reloaded from the order file on disk, so unsaved list changes
// are dropped.
void RefillLists(ListsWarning warning);
