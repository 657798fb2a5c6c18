/*
 * Turns a FileProblem into a box's title and text, with a function for each situation because one
 * kind can need different words: for kNoValue, PalCheckBox offers a default value while
 * ReadPalFileBox says the palette is unchanged. Every switch ends in a general error text, so a
 * kind without its own case still gives a box. Titles are views of string literals and outlive the
 * problem, while texts are built as strings the box owns.
 */
#include "core/file_messages.h"

#include "core/palette_file.h"
#include "platform/dos_files.h"

namespace {

// Record numbers stand with one leading space after "record ".
std::string RecordText(int record) {
  // The callers' text already ends in a space, so record 3 reads "record", two spaces, then "3".
  return " " + std::to_string(record);
}

}  // namespace

BoxText ReadPalFileBox(const FileProblem& problem) {
  const std::string left = "\r\n of file " + problem.file + "\r\nPalette left unchanged.";
  switch (problem.kind) {
    case FileProblemKind::kNoValue:
    case FileProblemKind::kLfLineEnds:
      return {kPalFileErrorTitle, "No Value in record " + RecordText(problem.record) + left};
    default:
      return {kPalFileErrorTitle, "Error Opening File.\r\nfile " + problem.file};
  }
}

BoxText NoReadablePalBox() {
  return {kPalFileErrorTitle, "No palette file in list can be read.\r\nNothing to view."};
}

BoxText PalCheckBox(const FileProblem& problem) {
  switch (problem.kind) {
    case FileProblemKind::kNoDescription:
      return {kPalFileErrorTitle, "No Description in\r\nfile " + problem.file +
                                      "\r\nPress OK to use File Name as description."};
    case FileProblemKind::kNoValue:
      return {kPalFileErrorTitle, "No Value in record " + RecordText(problem.record) +
                                      "\r\n of file " + problem.file +
                                      "\r\nPress OK to use default value."};
    case FileProblemKind::kLineEndsRepaired:
      return {kPalFileErrorTitle,
              "Line ends repaired in\r\nfile " + problem.file + "\r\nLines now end with CR LF."};
    // CheckOnePalFile's kCannotWrite lands here too, so a failed rewrite shows the same text as a
    // failed opening.
    default:
      return {kPalFileErrorTitle, "Error Opening File."};
  }
}

BoxText OrderCheckBox(const FileProblem& problem) {
  switch (problem.kind) {
    // The missing name is in detail, because file holds the order file's own name.
    case FileProblemKind::kNameNotFound:
      return {kListFileErrorTitle,
              "File: " + problem.detail + " does not exist.\r\nPress OK to remove from list."};
    case FileProblemKind::kTooManyNames:
      return {kListFileErrorTitle,
              "More than 50 palette files in list.\r\nList will be truncated.\r\nPress OK to "
              "remove from list."};
    case FileProblemKind::kNoNamesInList:
      return {kListFileErrorTitle,
              "There are no palette files in list.\r\nList will be generated from palette files "
              "available.\r\nPress OK to generate list."};
    case FileProblemKind::kNoFiles:
      return {kFilesMissingTitle,
              "There are no palette files or\r\n   an order file present.\r\n      Click OK to "
              "create them."};
    case FileProblemKind::kNoPalFiles:
      return {kFilesMissingTitle,
              "There are no palette files present.\r\n      Click OK to create them."};
    case FileProblemKind::kCannotWrite:
      return OrderWriteBox(problem.file);
    // An order file that CheckOrderFile could not read (kCannotRead) ends up here.
    default:
      return {kListFileErrorTitle, "Error Opening File."};
  }
}

BoxText ListFillBox(const FileProblem& problem) {
  if (problem.kind == FileProblemKind::kTooManyFiles)
    return {"Too many Files:", "More than 100 Palette Files.\r\nList will be truncated."};
  // Both names are upper-cased, so the order file is recognised in whatever case it is given; any
  // other name gets the palette file title.
  const bool order_file = plat::DosUpper(problem.file) == plat::DosUpper(kOrderFileName);
  return {order_file ? kListFileErrorTitle : kPalFileErrorTitle,
          "Error Opening File.\r\n" + problem.file};
}

BoxText PalWriteBox(std::string_view file) {
  return {kPalFileErrorTitle, "Error Writing File.\r\n" + std::string(file)};
}

BoxText OrderWriteBox(std::string_view file) {
  return {kListFileErrorTitle, "Error Writing File.\r\n" + std::string(file)};
}
