// A CheckSink that shows nothing: it keeps every message box, ignores the
// progress, and either writes the files or only records what it would
// write (a read-only check).
#pragma once

#include <string>
#include <vector>

#include "core/check_sink.h"

class CheckRecord : public CheckSink {
 public:
  enum class Writes { kDone, kRecorded };

  struct Box {
    std::string file;
    BoxText box;
  };

  explicit CheckRecord(Writes writes) : writes_(writes) {}

  void ShowMessage(std::string_view) override {}
  void ShowCount(int) override {}
  void ShowBar(int) override {}
  void Report(std::string_view file, const BoxText& box) override;
  plat::WriteResult Write(std::string_view file, std::string_view bytes) override;

  const std::vector<Box>& boxes() const { return boxes_; }
  // The boxes' texts, in order.
  std::vector<std::string> texts() const;
  // The files written, or that would be written, in order.
  const std::vector<std::string>& written() const { return written_; }

 private:
  Writes writes_;
  std::vector<Box> boxes_;
  std::vector<std::string> written_;
};
