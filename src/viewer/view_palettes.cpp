#include "viewer/viewer.h"

void ViewPalettes() {}
