// Keyboard and focus rules shared by the text boxes of NewPal and EditPal.
// The key rules are key-press handlers: they may replace the character code;
// 0 refuses the character.
#pragma once

#include "toolkit/toolkit.h"

inline constexpr int kDescLimit = 20;
inline constexpr int kFileNameLimit = 8;

// Digits and letters (upper-cased), at most 8 unless text is selected;
// backspace and 127 pass; everything else, the full stop included, is refused.
void FileNameKeyRule(const tk::TextBox& box, int& key_ascii);
// Digits, letters, the space and | \ / ? ! $ % ^ & ( ) - + = [ ] { } < > . @ ' # ~,
// at most `limit` unless text is selected; backspace and 127 pass; everything
// else is refused, the comma included (a stored comma would shift the file's
// colours when read back).
void DescKeyRule(const tk::TextBox& box, int& key_ascii, int limit = kDescLimit);
// Selects the whole text, so the next typed character replaces it.
void SelectAllOnFocus(tk::TextBox& box);
