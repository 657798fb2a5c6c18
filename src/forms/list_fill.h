// The palette lists of MainPal filled from the directory and the order
// file, with the fillers' message boxes shown, and the order file saved
// from LstSelPal.
#pragma once

// Appends one item per palette file to LstAllPal (callers empty it first);
// warn shows the "Too many Files:" message when more than 100 are found.
void FillAllPalList(bool warn);
// Appends to LstSelPal the item of every order-file name found in
// PalFileList, in order-file order (callers empty it first).
void FillSelPalList();
// Writes the order file from the items of LstSelPal. On failure reports
// "List File Error:" naming the file, leaves the old file as it was and
// returns false.
bool SaveOrderFile();
