/*
 * Stages a viewer session in two phases. Palette files and the list are set up at once, while
 * keys, clicks and checks are appended to the backend's script and take effect when Run() enters
 * ViewPalettes(). A check therefore sees the state left by the steps queued before it, and
 * whatever it captures by reference must live until Run() returns.
 */
#include "viewer/viewer_rig.h"

#include "forms/main_pal.h"
#include "mouse/mouse.h"
#include "support/script_steps.h"
#include "viewer/viewer.h"

namespace viewer_test {
namespace {

// Longer text is cut to the width too, so in an item the file name starts at offset 20 whatever
// the description's length.
std::string Pad(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

}  // namespace

std::string Item(const std::string& description, const std::string& file_name) {
  return Pad(description, 20) + Pad(file_name, 12);
}

Colours TestColours(int seed) {
  Colours colours{};
  for (int k = 1; k <= 13; ++k) colours[k - 1] = plat::MakeColour(k, 4 * seed, 63 - k);
  return colours;
}

std::string PalBytes(const std::string& description, const Colours& colours) {
  std::string bytes = description + "\r\n";
  // The minus sign takes the place of the leading space: 5 gives " 5 " and -1 gives "-1 ".
  // Widening before the negation keeps the lowest 32-bit value from overflowing.
  for (ColourValue v : colours)
    bytes += (v < 0 ? "-" : " ") + std::to_string(v < 0 ? -static_cast<long long>(v) : v) + " \r\n";
  return bytes;
}

ViewerRig::ViewerRig(plat::MouseHardware hardware) : ProgramRig(hardware) {
  if (hardware == plat::MouseHardware::kPresent) MouseInit();
}

void ViewerRig::WritePal(const std::string& file, const std::string& description,
                         const Colours& colours) const {
  dir.Write(file, PalBytes(description, colours));
}

void ViewerRig::LoadList(const std::vector<std::string>& items, int selected) {
  LoadMainPalShowing(items, selected);
  tk::ListBox& list = List();
  // The capture copies the present handler before the assignment replaces it, so the wrapper calls
  // that one and not itself.
  list.on_click = [this, handler = list.on_click] {
    ++handler_runs;
    handler();
  };
  handler_runs = 0;
}

ViewerRig& ViewerRig::Key(char c) {
  script().Key(c);
  return Settle();
}

ViewerRig& ViewerRig::Settle() {
  script().Idle().Idle();
  return *this;
}

ViewerRig& ViewerRig::Click(std::uint8_t buttons) {
  script().Press(buttons).Wait(30).Release(buttons);
  return *this;
}

ViewerRig& ViewerRig::Check(std::function<void(plat::Machine&)> check) {
  script().Call(std::move(check));
  return *this;
}

void ViewerRig::Run(Steps steps) {
  ViewPalettes();
  if (steps == Steps::kAllRun) {
    EXPECT_TRUE(testing_support::AllStepsRan(backend));
  }
}

tk::ListBox& ViewerRig::List() const {
  return SelectedPalList();
}

std::string ViewerRig::FileLabel() const {
  return CurrentFile();
}

std::string ViewerRig::CaptionLabel() const {
  return CurrentDescription();
}

Colours ViewerRig::PaletteRegisters() const {
  Colours colours{};
  for (int k = 2; k <= 14; ++k) colours[k - 2] = machine.graphics.Register(k);
  return colours;
}

}  // namespace viewer_test
