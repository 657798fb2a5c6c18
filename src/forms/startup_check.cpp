#include "forms/startup_check.h"

#include <array>
#include <charconv>
#include <string>

#include "core/check_sink.h"
#include "core/config_check.h"
#include "forms/status_form.h"
#include "platform/dos_files.h"
#include "platform/machine.h"
#include "toolkit/toolkit.h"

namespace {

class StatusFormSink : public CheckSink {
 public:
  explicit StatusFormSink(tk::Form& form)
      : message_(form.Get<tk::Label>("LabMessage")),
        progress_(form.Get<tk::Label>("LabProgress")) {}

  void ShowMessage(std::string_view text) override { message_.SetCaption(std::string(text)); }
  void ShowCount(int count) override {
    progress_.SetAlignment(tk::Align::kRight);
    std::array<char, 16> text{' '};
    char* end = std::to_chars(text.data() + 1, text.data() + text.size(), count).ptr;
    Show(std::string(text.data(), end));
    bar_cells_ = -1;
  }
  void ShowBar(int cells) override {
    progress_.SetAlignment(tk::Align::kLeft);
    // The bar grows by a cell every few files of many: the same caption is
    // not built again.
    if (cells != bar_cells_)
      progress_.SetCaption(std::string(static_cast<std::size_t>(cells), kProgressBlock));
    bar_cells_ = cells;
    plat::M().Tick();
  }
  void Report(std::string_view, const BoxText& box) override {
    tk::MsgBox(box.text, tk::kMbOk, box.title);
    showed_box_ = true;
  }
  plat::WriteResult Write(std::string_view file, std::string_view bytes) override {
    return plat::ReplaceFile(file, bytes);
  }
  bool showed_box() const { return showed_box_; }

 private:
  // The labels only mark the form for drawing; this shows the result when a
  // frame is due, so thousands of updates cost a few presents.
  void Show(std::string caption) {
    progress_.SetCaption(std::move(caption));
    plat::M().Tick();
  }
  tk::Label& message_;
  tk::Label& progress_;
  int bar_cells_ = -1;  // the bar's length in its caption, while it shows one
  bool showed_box_ = false;
};

}  // namespace

std::optional<FileProblem> RunStartupCheck() {
  tk::Form& form = tk::Load(CreateStatusForm());
  StatusFormSink sink(form);
  form.Show();
  std::optional<FileProblem> failed = CheckConfigFiles(sink);
  // The check's reading spans its boxes, as its listing does; what follows
  // it sees any change made while one waited.
  if (sink.showed_box()) plat::ForgetDirectoryReading();
  form.Hide();
  tk::Unload(form);
  return failed;
}
