#include "core/config_check.h"

#include <optional>
#include <string>
#include <vector>

#include "core/builtin_pals.h"
#include "core/list_fields.h"
#include "core/palette_file.h"
#include "forms/status_form.h"
#include "platform/dos_files.h"
#include "platform/machine.h"
#include "platform/toolkit/toolkit.h"

namespace {

constexpr std::string_view kFilesMissing = "Files Missing.";
constexpr std::string_view kListFileError = "List File Error:";

tk::Label& StatusLabel(std::string_view name) {
  return tk::ControlOf<tk::Label>("StatusForm", name);
}

void SetMessage(std::string_view text) {
  StatusLabel("LabMessage").SetCaption(std::string(text));
}

// The labels only mark the form for drawing; this shows the result when a
// frame is due, so thousands of updates cost a few presents.
void ShowProgress(std::string caption) {
  StatusLabel("LabProgress").SetCaption(std::move(caption));
  plat::M().Tick();
}

// 41 * done / total blocks, rounded to the nearest, ties to even.
int BarCells(int done, int total) {
  const long long scaled = static_cast<long long>(kProgressBarCells) * done;
  long long cells = scaled / total;
  const long long twice_rest = 2 * (scaled % total);
  if (twice_rest > total || (twice_rest == total && cells % 2 == 1)) ++cells;
  return static_cast<int>(std::min<long long>(cells, kProgressBarCells));
}

int CountPalFiles() {
  SetMessage("Counting Palette Files");
  StatusLabel("LabProgress").SetAlignment(tk::Align::kRight);
  const int n = static_cast<int>(plat::ListFiles(kPalFilePattern).size());
  for (int i = 1; i <= n; ++i) ShowProgress(" " + std::to_string(i));
  return n;
}

void CheckPalFiles(int n) {
  SetMessage("Checking Palette Files");
  StatusLabel("LabProgress").SetAlignment(tk::Align::kLeft);
  // One listing taken before any repair: every file is examined once.
  const std::vector<std::string> names = plat::ListFiles(kPalFilePattern);
  for (std::size_t i = 0; i < names.size(); ++i) {
    ShowProgress(std::string(BarCells(static_cast<int>(i) + 1, n), kProgressBlock));
    CheckPalFile(names[i]);
  }
}

// The first 50 palette files in directory order; a failed write is silent.
void GenerateOrderFile() {
  const std::vector<std::string> names = plat::ListFiles(kPalFilePattern);
  if (names.empty()) return;
  std::string bytes;
  for (std::size_t i = 0; i < names.size() && i < kMaxOrderNames; ++i) bytes += names[i] + "\r\n";
  plat::WriteFileReplacing(kOrderFileName, bytes);
}

bool IsListedName(const std::string& name) {
  const std::vector<std::string> found = plat::ListFiles(name);
  return !found.empty() && plat::DosUpper(found.front()) == plat::DosUpper(name);
}

struct OrderCheck {
  bool readable = true;
  std::vector<std::string> kept;  // exactly as read
  bool rewrite = false;
};

OrderCheck CheckOrderFile() {
  OrderCheck check;
  std::optional<ListFieldReader> reader = ListFieldReader::Open(kOrderFileName);
  if (!reader) {
    check.readable = false;
    return check;
  }
  while (!reader->AtEnd()) {
    const std::string name = reader->ReadText();
    if (reader->failed()) break;
    if (IsListedName(name)) {
      check.kept.push_back(name);
    } else {
      tk::MsgBox("File: " + name + " does not exist.\r\nPress OK to remove from list.", tk::kMbOk,
                 kListFileError);
      check.rewrite = true;
    }
    if (static_cast<int>(check.kept.size()) == kMaxOrderNames && !reader->AtEnd()) {
      tk::MsgBox(
          "More than 50 palette files in list.\r\nList will be truncated.\r\nPress OK to remove "
          "from list.",
          tk::kMbOk, kListFileError);
      check.rewrite = true;
      break;
    }
  }
  if (reader->failed()) check.readable = false;
  return check;
}

void CheckAndRewriteOrderFile() {
  const OrderCheck check = CheckOrderFile();
  if (!check.readable) {
    // Rewriting from a partial reading would lose names: keep the file.
    tk::MsgBox("Error Opening File.", tk::kMbOk, kListFileError);
    return;
  }
  if (check.kept.empty()) {
    tk::MsgBox(
        "There are no palette files in list.\r\nList will be generated from palette files "
        "available.\r\nPress OK to generate list.",
        tk::kMbOk, kListFileError);
    GenerateOrderFile();
    return;
  }
  if (!check.rewrite) return;
  std::string bytes;
  for (const std::string& name : check.kept) bytes += name + "\r\n";
  plat::WriteFileReplacing(kOrderFileName, bytes);
}

}  // namespace

void CheckConfigFiles() {
  plat::DirectoryCache cache;  // one reading of the directory for the whole check
  tk::Form& form = tk::Load(CreateStatusForm());
  SetMessage("Checking Configuration Files");
  form.Show();

  const bool order_file_present = !plat::ListFiles(kOrderFileName).empty();
  const bool pal_files_present = !plat::ListFiles(kPalFilePattern).empty();
  if (!order_file_present) {
    if (!pal_files_present) {
      tk::MsgBox(
          "There are no palette files or\r\n   an order file present.\r\n      Click OK to create "
          "them.",
          tk::kMbOk, kFilesMissing);
      MakeBuiltInPals(false);
    } else {
      CheckPalFiles(CountPalFiles());
      GenerateOrderFile();
    }
  } else {
    if (!pal_files_present) {
      tk::MsgBox("There are no palette files present.\r\n      Click OK to create them.", tk::kMbOk,
                 kFilesMissing);
      MakeBuiltInPals(true);
    } else {
      CheckPalFiles(CountPalFiles());
    }
    CheckAndRewriteOrderFile();
  }
  form.Hide();
  tk::Unload(form);
}
