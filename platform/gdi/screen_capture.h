// The screen read back: its size, a pixel, a PNG of the whole of it.
#pragma once

#include <string>

#include "platform/window/window_types.h"

int ScreenWidthPixels();
int ScreenHeightPixels();
COLORREF ScreenPixel(int x, int y);
bool SaveScreenshot(const std::string& path);
