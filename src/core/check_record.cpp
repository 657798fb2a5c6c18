/*
 * Keeps boxes and file names in order of arrival, so a check can be read back afterwards.
 */
#include "core/check_record.h"

void CheckRecord::Report(std::string_view file, const BoxText& box) {
  boxes_.push_back({std::string(file), box});
}

plat::WriteResult CheckRecord::Write(std::string_view file, std::string_view bytes) {
  if (writes_ == Writes::kDone) {
    plat::WriteResult result = plat::ReplaceFile(file, bytes);
    if (result.ok) written_.emplace_back(file);
    return result;
  }
  // Success is returned so that the check goes on as if the file existed.
  written_.emplace_back(file);
  return {true, ""};
}

std::vector<std::string> CheckRecord::texts() const {
  std::vector<std::string> texts;
  for (const Box& box : boxes_) texts.push_back(box.box.text);
  return texts;
}
