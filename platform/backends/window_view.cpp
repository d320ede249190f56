#include "platform/backends/window_view.h"

#include <algorithm>

ScreenView FitScreen(int screenWidth, int screenHeight, int areaWidth, int areaHeight) {
    if (screenWidth <= 0 || screenHeight <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return ScreenView{};
    // The wider of the two ratios decides which side fills the area; compared
    // in whole numbers so that an exact multiple leaves no bar.
    const long long across = static_cast<long long>(areaWidth) * screenHeight;
    const long long down = static_cast<long long>(areaHeight) * screenWidth;
    ScreenView v;
    if (across <= down) {
        v.width = areaWidth;
        v.height = static_cast<int>(across / screenWidth);
    } else {
        v.height = areaHeight;
        v.width = static_cast<int>(down / screenHeight);
    }
    v.width = std::max(v.width, 1);
    v.height = std::max(v.height, 1);
    v.x = (areaWidth - v.width) / 2;
    v.y = (areaHeight - v.height) / 2;
    return v;
}

namespace {

// Scales a window offset into the view to a screen coordinate, rounding down.
int Scaled(int offset, int viewLength, int screenLength) {
    const long long scaled = static_cast<long long>(offset) * screenLength;
    if (scaled < 0)
        return static_cast<int>((scaled - viewLength + 1) / viewLength);
    return static_cast<int>(scaled / viewLength);
}

} // namespace

std::optional<POINT> ScreenPointAt(const ScreenView& view, int screenWidth, int screenHeight, int x,
                                   int y) {
    if (view.width <= 0 || view.height <= 0 || x < view.x || y < view.y ||
        x >= view.x + view.width || y >= view.y + view.height)
        return std::nullopt;
    return POINT{Scaled(x - view.x, view.width, screenWidth),
                 Scaled(y - view.y, view.height, screenHeight)};
}

POINT ScreenPointNear(const ScreenView& view, int screenWidth, int screenHeight, int x, int y) {
    if (view.width <= 0 || view.height <= 0)
        return POINT{0, 0};
    const int sx = Scaled(x - view.x, view.width, screenWidth);
    const int sy = Scaled(y - view.y, view.height, screenHeight);
    return POINT{std::clamp(sx, 0, screenWidth - 1), std::clamp(sy, 0, screenHeight - 1)};
}

WindowPlace PlaceWindow(int screenWidth, int screenHeight, int scale, const RECT& workArea,
                        const FrameBorders& frame) {
    const int areaWidth = workArea.right - workArea.left;
    const int areaHeight = workArea.bottom - workArea.top;
    const int frameWidth = frame.left + frame.right, frameHeight = frame.top + frame.bottom;
    // A work area too small even for the frame still gets the smallest window.
    const ScreenView fit =
        FitScreen(screenWidth, screenHeight,
                  std::clamp(areaWidth - frameWidth, 1, std::max(screenWidth * scale, 1)),
                  std::clamp(areaHeight - frameHeight, 1, std::max(screenHeight * scale, 1)));
    return WindowPlace{.x = workArea.left + (areaWidth - fit.width - frameWidth) / 2 + frame.left,
                       .y = workArea.top + (areaHeight - fit.height - frameHeight) / 2 + frame.top,
                       .width = fit.width,
                       .height = fit.height};
}
