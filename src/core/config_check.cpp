#include "core/config_check.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/builtin_pals.h"
#include "core/list_fields.h"
#include "core/palette_file.h"
#include "platform/dos_files.h"

namespace {

// 41 * done / total blocks, rounded to the nearest, ties to even.
int BarCells(int done, int total) {
  const long long scaled = static_cast<long long>(kProgressBarCells) * done;
  long long cells = scaled / total;
  const long long twice_rest = 2 * (scaled % total);
  if (twice_rest > total || (twice_rest == total && cells % 2 == 1)) ++cells;
  return static_cast<int>(std::min<long long>(cells, kProgressBarCells));
}

bool IsListedName(const std::string& name) {
  const std::vector<std::string> found = plat::ListFiles(name);
  return !found.empty() && plat::DosUpper(found.front()) == plat::DosUpper(name);
}

// The check's run over the directory: the sink, and the names it has
// written, which exist from then on even where the sink only records.
class Check {
 public:
  explicit Check(CheckSink& sink) : sink_(sink) {}

  std::optional<FileProblem> Run();

 private:
  plat::WriteResult Write(std::string_view file, std::string_view bytes) {
    const plat::WriteResult result = sink_.Write(file, bytes);
    if (result.ok) written_.insert(plat::DosUpper(file));
    return result;
  }
  // A failed write is reported as Save reports it; the old file stays.
  void WriteOrderFile(std::string_view bytes);
  int CountPalFiles();
  void CheckPalFiles(int n);
  void GenerateOrderFile();
  void CheckAndRewriteOrderFile();

  CheckSink& sink_;
  std::set<std::string> written_;
};

int Check::CountPalFiles() {
  sink_.ShowMessage("Counting Palette Files");
  const int n = static_cast<int>(plat::CountFiles(kPalFilePattern));
  for (int i = 1; i <= n; ++i) sink_.ShowCount(i);
  return n;
}

void Check::CheckPalFiles(int n) {
  sink_.ShowMessage("Checking Palette Files");
  // One listing taken before any repair: every file is examined once.
  const plat::Listing names = plat::SharedListing(kPalFilePattern);
  for (std::size_t i = 0; i < names.size(); ++i) {
    sink_.ShowBar(BarCells(static_cast<int>(i) + 1, n));
    CheckOnePalFile(std::string(names[i]), sink_);
  }
}

void Check::WriteOrderFile(std::string_view bytes) {
  if (!Write(kOrderFileName, bytes).ok) sink_.Report(kOrderFileName, OrderWriteBox(kOrderFileName));
}

// The first 50 palette files in directory order.
void Check::GenerateOrderFile() {
  constexpr auto kMost = static_cast<std::size_t>(kMaxOrderNames);
  const plat::Listing listed = plat::SharedListing(kPalFilePattern);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < listed.size() && names.size() < kMost; ++i)
    names.emplace_back(listed[i]);
  // Files this check wrote are there, unless the sink only records them:
  // those not listed follow the listed ones.
  for (const std::string& name : written_) {
    if (names.size() == kMost) break;
    if (plat::DosMatch(kPalFilePattern, name) &&
        std::find(names.begin(), names.end(), name) == names.end())
      names.push_back(name);
  }
  if (names.empty()) return;
  std::string bytes;
  for (const std::string& name : names) bytes += name + "\r\n";
  WriteOrderFile(bytes);
}

void Check::CheckAndRewriteOrderFile() {
  const OrderFileCheck check = CheckOrderFile(written_);
  for (const FileProblem& finding : check.findings)
    sink_.Report(kOrderFileName, OrderCheckBox(finding));
  // Rewriting from a partial reading would lose names: keep the file.
  if (!check.readable) return;
  if (check.kept.empty()) {
    sink_.Report(kOrderFileName,
                 OrderCheckBox({FileProblemKind::kNoNamesInList, std::string(kOrderFileName)}));
    GenerateOrderFile();
    return;
  }
  if (!check.rewrite) return;
  std::string bytes;
  for (const std::string& name : check.kept) bytes += name + "\r\n";
  WriteOrderFile(bytes);
}

std::optional<FileProblem> Check::Run() {
  plat::DirectoryCache cache;  // one reading of the directory for the whole check
  sink_.ShowMessage("Checking Configuration Files");

  auto make_built_ins = [this](bool order_file_exists) {
    return MakeBuiltInPals(
        order_file_exists,
        [this](std::string_view file, std::string_view bytes) { return Write(file, bytes); });
  };
  const bool order_file_present = plat::CountFiles(kOrderFileName) > 0;
  const bool pal_files_present = plat::CountFiles(kPalFilePattern) > 0;
  if (!order_file_present) {
    if (!pal_files_present) {
      sink_.Report(kPalFilePattern, OrderCheckBox({FileProblemKind::kNoFiles}));
      return make_built_ins(false);
    }
    CheckPalFiles(CountPalFiles());
    GenerateOrderFile();
    return std::nullopt;
  }
  if (!pal_files_present) {
    sink_.Report(kPalFilePattern, OrderCheckBox({FileProblemKind::kNoPalFiles}));
    if (auto failed = make_built_ins(true)) return failed;
  } else {
    CheckPalFiles(CountPalFiles());
  }
  CheckAndRewriteOrderFile();
  return std::nullopt;
}

}  // namespace

OrderFileCheck CheckOrderFile(const std::set<std::string>& written) {
  OrderFileCheck check;
  auto unreadable = [&check] {
    check.findings.push_back({FileProblemKind::kCannotRead, std::string(kOrderFileName)});
    check.readable = false;
    check.kept.clear();
    check.rewrite = false;
    return check;
  };
  // Lines ended by LF alone are read that way; the file is then rewritten
  // with CR LF.
  const std::optional<LineEnd> line_end = LineEndOf(kOrderFileName);
  if (!line_end) return unreadable();
  check.rewrite = *line_end == LineEnd::kLf;
  FileResult<ListFieldReader> reader = ListFieldReader::Open(kOrderFileName, *line_end);
  if (!reader) return unreadable();
  while (!reader->AtEnd()) {
    const std::string name = reader->ReadText();
    if (reader->ReadError()) break;
    if (IsListedName(name) || written.count(plat::DosUpper(name)) != 0) {
      check.kept.push_back(name);
    } else {
      check.findings.push_back(
          {FileProblemKind::kNameNotFound, std::string(kOrderFileName), 0, name});
      check.rewrite = true;
    }
    if (static_cast<int>(check.kept.size()) == kMaxOrderNames && !reader->AtEnd()) {
      check.findings.push_back({FileProblemKind::kTooManyNames, std::string(kOrderFileName)});
      check.rewrite = true;
      break;
    }
  }
  if (reader->ReadError()) return unreadable();
  return check;
}

void CheckOnePalFile(const std::string& file, CheckSink& sink) {
  const PalFileCheck check = CheckPalFile(file);
  for (const FileProblem& finding : check.findings) sink.Report(file, PalCheckBox(finding));
  if (check.rewrite && !sink.Write(file, *check.rewrite).ok)
    sink.Report(file, PalCheckBox({FileProblemKind::kCannotWrite, file}));
}

std::optional<FileProblem> CheckConfigFiles(CheckSink& sink) {
  return Check(sink).Run();
}
