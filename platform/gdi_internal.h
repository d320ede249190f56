// Internal state of the drawing side: surfaces, objects, device contexts.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_internal.h"

namespace winsys {

// Pixels as COLORREF values; `alpha` is empty for an opaque surface.
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    std::vector<std::uint8_t> alpha;
    Surface(int w, int h, COLORREF fill)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
};

struct FontInstance;

struct GdiObject {
    enum class Type { Pen, Brush, Font, Bitmap };
    Type type = Type::Pen;
    bool stock = false;
    int penStyle = 0;
    int penWidth = 1;
    COLORREF colour = 0;
    bool nullBrush = false;
    LOGFONT logFont{};
    std::shared_ptr<FontInstance> font;
    std::shared_ptr<Surface> surface;
};

struct DeviceContext {
    enum class Kind { Window, Memory };
    Kind kind = Kind::Window;
    Id window = 0;            // window DCs: 0 is the whole screen
    bool wholeWindow = false; // draws the non-client area too
    bool paint = false;
    RECT paintClip{}; // client coordinates
    std::shared_ptr<GdiObject> font, pen, brush, bitmap;
    HGDIOBJ fontHandle = nullptr, penHandle = nullptr, brushHandle = nullptr,
            bitmapHandle = nullptr;
    COLORREF text = 0;
    COLORREF background = 0xFFFFFF;
    int backgroundMode = 2;
    POINT position{};
    unsigned generation = 0;
    std::vector<std::uint8_t> mask;
    POINT origin{};
};

// Where one drawing call lands: a surface, an origin and a clip.
struct Canvas {
    Surface* surface = nullptr;
    POINT origin{};
    const std::uint8_t* mask = nullptr; // indexed like the surface
    RECT clip{};                        // surface coordinates

    bool Writable(int sx, int sy) const {
        return sx >= clip.left && sx < clip.right && sy >= clip.top && sy < clip.bottom &&
               (mask == nullptr || mask[static_cast<std::size_t>(sy) * surface->width + sx]);
    }
    void Plot(int x, int y, COLORREF c) {
        const int sx = x + origin.x, sy = y + origin.y;
        if (Writable(sx, sy))
            surface->pixels[static_cast<std::size_t>(sy) * surface->width + sx] = c;
    }
    void Blend(int x, int y, COLORREF c, unsigned a);
    void Fill(RECT r, COLORREF c);
    void Restrict(const RECT& logical); // narrows the clip to a logical rectangle
};

DeviceContext* FindDc(HDC hdc);
bool ResolveCanvas(DeviceContext& dc, Canvas& canvas);
std::shared_ptr<GdiObject> FindObject(HGDIOBJ handle);
HGDIOBJ AddObject(std::shared_ptr<GdiObject> object);
Surface& ScreenSurface();
COLORREF BrushColour(HBRUSH brush, bool* isNull);
HDC MakeWindowDc(Id window, bool wholeWindow);

// Fonts.
std::shared_ptr<FontInstance> OpenFont(const LOGFONT& lf);
const LOGFONT& SystemLogFont();
int CharAdvance(FontInstance& font, char16_t c);
TEXTMETRIC FontMetrics(FontInstance& font);
void DrawTextRun(Canvas& canvas, FontInstance& font, int x, int y, std::u16string_view text,
                 COLORREF colour);
FontInstance& DcFont(DeviceContext& dc);
// A text broken into the lines DrawText shows with DT_WORDBREAK in `width`.
std::vector<std::u16string> WrapTextLines(HDC hdc, std::u16string_view text, int width);

// Images.
std::shared_ptr<Surface> DecodePng(std::span<const unsigned char> png);
bool WritePng(const Surface& surface, const char* path);

} // namespace winsys
