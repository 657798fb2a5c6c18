/*
 * Builds the welcome form and the text it shows. The button and the timer share one Close, which
 * looks the form up by its name and hides it, so either may come first and a call without the form
 * does nothing. Close does not unload the form; that is left to the code that showed it.
 */
#include "forms/pal_intro.h"

#include "forms/form_layout.h"

namespace {

using namespace form_layout;

constexpr const char* kWelcomeLines[] = {
    "Welcome to the Tarnel Computer Model",
    "Palette Maker v1.10 for the Three Dimensional",
    "Optimisation of the computer model.",
    "",
    "This program allows you to create, edit",
    "and manage your own palettes so that you",
    "can make the computer model output look just",
    "the way that you want it.",
    "",
    "Like the other palettes, on the model,",
    "you simply toggle between them by pressing ",
    "the [SpaceBar].",
    "",
    "This program is for the Tarnel",
    "Computer Model Version 4.40 and later.",
    "",
    "Written by the Palette Maker developers.",
    "Copyright (C) the Palette Maker developers.",
    "All rights reserved.",
    "",
    "Please send fault reports and suggestions",
    "to the project's issue tracker.",
};

void Close() {
  if (tk::Form* form = tk::FindForm("PalIntro")) form->Hide();
}

}  // namespace

std::string WelcomeText() {
  // The first line is taken outside the loop, so CR LF stands only between lines, with none after
  // the last.
  std::string text = kWelcomeLines[0];
  for (std::size_t i = 1; i < std::size(kWelcomeLines); ++i)
    text += std::string("\r\n") + kWelcomeLines[i];
  return text;
}

std::unique_ptr<tk::Form> CreatePalIntro() {
  auto form = std::make_unique<tk::Form>("PalIntro");
  SetUp(*form, "Tarnel Computer Model Palette Maker", {10, 15, 29, 51}, tk::Border::kSingle);
  tk::Form& f = *form;

  auto& text = Place<tk::Label>(f, "Labtop", -1, {1, 0, 23, 49});
  text.SetAlignment(tk::Align::kCentre);
  auto& ok = Place<tk::CommandButton>(f, "CmdOK", -1, {24, 37, 3, 12});
  ok.SetCaption("&OK");
  ok.on_click = Close;
  auto& timer = Place<tk::Timer>(f, "Timer1", -1, {0, 0, 1, 1});
  timer.interval_ms = kIntroTimeoutMs;
  timer.timer_enabled = true;
  // The timer is placed like the other controls but has nothing to show, so it is hidden.
  timer.SetVisible(false);
  timer.on_timer = Close;

  // The text is filled in when the form loads, not when it is created. The lambda refers to a
  // label of this same form.
  f.on_load = [&text] { text.SetCaption(WelcomeText()); };
  return form;
}
