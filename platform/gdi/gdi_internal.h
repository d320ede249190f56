// Internal state of the drawing side: surfaces, objects, device contexts.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/resources.h"
#include "platform/window/window_internal.h"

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
    // A bitmap stored decoded in the program gets its surface when it is
    // first drawn: a program loads bitmaps that its first screen never shows.
    std::optional<ResourceImage> image;
    bool imageAlpha = false;
};

// A bitmap's pixels, made from its resource on first use.
Surface* BitmapSurface(GdiObject& bitmap);
// Whether an image is stored decoded: pixels that match its size.
bool StoredDecoded(const ResourceImage& image);
// The surface of an image stored decoded: opaque on white unless `keepAlpha`.
std::shared_ptr<Surface> DecodedImage(const ResourceImage& image, bool keepAlpha);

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
    std::shared_ptr<const ScreenMask> mask; // shared by the window's DCs
    POINT origin{};
};

// Where one drawing call lands: a surface, an origin and a clip.
struct Canvas {
    Surface* surface = nullptr;
    POINT origin{};
    const ScreenMask* mask = nullptr; // the clip lies within its area
    RECT clip{};                      // surface coordinates

    bool Writable(int sx, int sy) const {
        return sx >= clip.left && sx < clip.right && sy >= clip.top && sy < clip.bottom &&
               (mask == nullptr || mask->Owns(sx, sy));
    }
    void Plot(int x, int y, COLORREF c) {
        const int sx = x + origin.x, sy = y + origin.y;
        if (Writable(sx, sy))
            surface->pixels[static_cast<std::size_t>(sy) * surface->width + sx] = c;
    }
    void Blend(int x, int y, COLORREF c, unsigned a);
    // Blends a glyph's coverage, `width` by `rows` row by row, with its top left at (x, y).
    void BlendCoverage(int x, int y, int width, int rows, const std::uint8_t* coverage, COLORREF c);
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
// A character's advance; a tab measures as a blank, other control characters
// as nothing.
int CharAdvance(FontInstance& font, char16_t c);
TEXTMETRIC FontMetrics(FontInstance& font);
// What placing lines of text needs, known without measuring a glyph.
struct LineMetrics {
    int height = 0;
    int ascent = 0;
};
LineMetrics FontLineMetrics(const FontInstance& font);
FontInstance& DcFont(DeviceContext& dc);

// Text layout. A tab expands to the next tab stop (counted from the start of
// its line) when tabStop > 0, and measures as a blank otherwise.
int TabStopWidth(FontInstance& font); // DT_EXPANDTABS: eight average characters
int AdvanceAt(FontInstance& font, char16_t c, int x, int tabStop);
int RunWidth(FontInstance& font, std::u16string_view text, int tabStop);

// One line of a laid-out text: text[start, start + length) shows; the next
// line starts at `next` (after the blanks or the line break that ended it).
struct TextLine {
    std::size_t start = 0;
    std::size_t length = 0;
    std::size_t next = 0;
};
// The lines DrawText shows: hard breaks ("\n", "\r\n") unless DT_SINGLELINE;
// with DT_WORDBREAK soft breaks after blanks so each line fits `width`, and
// inside a word that is wider than the whole line. One pass over the text.
std::vector<TextLine> LayoutTextLines(FontInstance& font, std::u16string_view text, int width,
                                      UINT format);
std::vector<TextLine> LayoutTextLines(HDC hdc, std::u16string_view text, int width, UINT format);

struct RunStyle {
    int tabStop = 0;
    // Only characters whose whole cell lies in [clipLeft, clipRight) are drawn.
    bool wholeCharacters = false;
    int clipLeft = 0;
    int clipRight = 0;
    // Characters of the run drawn underlined (mnemonics).
    std::span<const std::size_t> underlined;
};
void DrawTextRun(Canvas& canvas, FontInstance& font, int x, int y, std::u16string_view text,
                 COLORREF colour, const RunStyle& style = {});

// What a test reads of the text painted on the screen: each glyph drawn while
// a recorder is set, with its ink within its cell in screen coordinates and
// whether every pixel of that ink could be drawn (not clipped, not covered).
struct PaintedGlyph {
    char16_t c = 0;
    RECT ink{};
    bool whole = false;
};
std::vector<PaintedGlyph>*& GlyphRecorder();

// DrawText as the controls use it: `wholeCharacters` cuts a line that does
// not fit at a character boundary instead of through a glyph.
int DrawTextWith(HDC hdc, std::u16string_view text, RECT* rect, UINT format, bool wholeCharacters);

// Images.
std::shared_ptr<Surface> DecodePng(std::span<const unsigned char> png);
bool WritePng(const Surface& surface, const char* path);

} // namespace winsys
