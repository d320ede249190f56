// Where the screen shows in a desktop window of any size, and which screen
// point a window point stands for: the screen keeps its aspect ratio, as
// large as the window allows, centred between bars (letterbox).
#pragma once

#include <optional>

#include "platform/window/window_types.h"

struct ScreenView {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The screen's place in a window area; an empty area gives an empty view.
ScreenView FitScreen(int screenWidth, int screenHeight, int areaWidth, int areaHeight);

// The screen point under a window point, or nothing when the point lies in a
// bar or outside the window.
std::optional<POINT> ScreenPointAt(const ScreenView& view, int screenWidth, int screenHeight, int x,
                                   int y);

// The same, held to the screen's edge: a pen that leaves the screen while
// down still moves and lifts on it.
POINT ScreenPointNear(const ScreenView& view, int screenWidth, int screenHeight, int x, int y);

// The frame a window manager draws around a window, each side's thickness.
struct FrameBorders {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A desktop window's inside, in desktop coordinates.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Where a window that shows the screen goes: `scale` times the screen's
// size, or less, keeping its shape, where the window with its frame would
// not fit the work area; centred in the work area.
WindowPlace PlaceWindow(int screenWidth, int screenHeight, int scale, const RECT& workArea,
                        const FrameBorders& frame);
