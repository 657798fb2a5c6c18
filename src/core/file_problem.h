// What a reader or the start-up check found wrong with a file. Readers
// return these and change nothing else; the step that shows a message box
// turns one into the box's text (core/file_messages.h).
#pragma once

#include <string>
#include <utility>
#include <variant>

enum class FileProblemKind {
  kCannotRead,        // not opened, or a read failed
  kCannotWrite,       // a rewrite failed; the old file is as it was
  kNoDescription,     // the palette file is empty
  kNoValue,           // `record` is missing
  kLineEndsRepaired,  // lines ended by LF alone, rewritten with CR LF
  kLfLineEnds,        // as kNoValue, in a file whose lines end with LF alone
  kNameNotFound,      // the order file names `detail`, which is no file here
  kTooManyNames,      // the order file names more than 50 files
  kNoNamesInList,     // the order file names no existing file
  kNoPalFiles,        // no palette file in the directory
  kNoFiles,           // neither palette files nor an order file
  kTooManyFiles,      // more than 100 palette files to list
};

struct FileProblem {
  FileProblem(FileProblemKind kind, std::string file = {}, int record = 0, std::string detail = {})
      : kind(kind), file(std::move(file)), record(record), detail(std::move(detail)) {}

  FileProblemKind kind;
  std::string file;
  int record = 0;      // kNoValue, kLfLineEnds: colour number + 2
  std::string detail;  // kNameNotFound: the name as read; write failures: the reason
};

// A value, or the problem that stopped it.
template <class T>
class [[nodiscard]] FileResult {
 public:
  FileResult(T value) : result_(std::move(value)) {}
  FileResult(FileProblem problem) : result_(std::move(problem)) {}

  bool ok() const { return result_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(result_); }
  const T& value() const { return std::get<0>(result_); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  const FileProblem& problem() const { return std::get<1>(result_); }

 private:
  std::variant<T, FileProblem> result_;
};
