#include "editor/editor.h"

void EditPalette() {}
