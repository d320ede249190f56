// Device contexts, pens, brushes, bitmaps and shapes over software surfaces.
// A window's DC draws into the screen surface through a mask of the pixels
// that the window owns (children and windows above it are cut out), so
// drawing never spoils what lies on top of it.
#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/gdi/gdi_internal.h"
#include "platform/window/backend.h"
#include "platform/window/screen_metrics.h"

namespace winsys {

namespace {

// DCs live here keyed by handle value and the map owns them; erasing an entry (ReleaseDC,
// DeleteDC) destroys the DeviceContext, so a pointer from FindDc lasts only as long as its entry.
std::map<Id, std::unique_ptr<DeviceContext>>& Dcs() {
    static std::map<Id, std::unique_ptr<DeviceContext>> dcs;
    return dcs;
}

// Pens, brushes, fonts and bitmaps keyed by handle value; shared ownership lets a DC keep using an
// object after DeleteObject has dropped it from this map.
std::map<Id, std::shared_ptr<GdiObject>>& Objects() {
    static std::map<Id, std::shared_ptr<GdiObject>> objects;
    return objects;
}

// DCs and objects draw from one counter, so a handle value never names both a DC and an object;
// the values start far above 64, which keeps them out of the range BrushColour reads as system
// colour indices.
Id NextGdiHandle() {
    static Id next = 0x40000000;
    return next++;
}

// SetScreenSize replaces the surface object itself, so a reference from ScreenSurface must be
// taken again after a resize.
std::unique_ptr<Surface>& ScreenHolder() {
    static std::unique_ptr<Surface> screen =
        std::make_unique<Surface>(kScreenWidth, kScreenHeight, 0x404040);
    return screen;
}

constexpr COLORREF kDesktopColour = RGB(64, 64, 64);

// Builds one stock object from its GetStockObject index; the caller has already limited `which` to
// brushes, pens or SYSTEM_FONT, and everything that is not a brush or pen becomes the system font.
std::shared_ptr<GdiObject> MakeStock(int which) {
    auto o = std::make_shared<GdiObject>();
    o->stock = true;
    switch (which) {
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH:
    case NULL_BRUSH: {
        // Indexed directly by `which`, so the order must follow the brush constants 0 to 5; the
        // null brush's colour is never painted because nullBrush is set.
        static const COLORREF colours[] = {RGB(255, 255, 255), RGB(192, 192, 192),
                                           RGB(128, 128, 128), RGB(64, 64, 64),
                                           RGB(0, 0, 0),       0};
        o->type = GdiObject::Type::Brush;
        o->colour = colours[which];
        o->nullBrush = which == NULL_BRUSH;
        break;
    }
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN:
        o->type = GdiObject::Type::Pen;
        // NULL_PEN gets black here, but PS_NULL keeps every drawing path from using it.
        o->colour = which == WHITE_PEN ? RGB(255, 255, 255) : RGB(0, 0, 0);
        o->penStyle = which == NULL_PEN ? PS_NULL : PS_SOLID;
        break;
    default:
        o->type = GdiObject::Type::Font;
        o->logFont = SystemLogFont();
        break;
    }
    return o;
}

// One slot per stock index 0 to 13; unused indices stay null because GetStockObject rejects them.
struct Stock {
    HGDIOBJ handles[14] = {};
};

Stock& Stocks() {
    static Stock stock;
    return stock;
}

// A memory DC starts with this 1x1 white surface, so drawing into it before a real bitmap is
// selected touches at most that one pixel.
std::shared_ptr<Surface> DefaultMemorySurface() {
    return std::make_shared<Surface>(1, 1, RGB(255, 255, 255));
}

// Stores the object and the handle it came from in the slot for its type; SelectObject reads the
// old handle before calling this. An unknown handle changes nothing.
void Select(DeviceContext& dc, HGDIOBJ handle) {
    auto o = FindObject(handle);
    if (!o)
        return;
    switch (o->type) {
    case GdiObject::Type::Pen:
        dc.pen = o;
        dc.penHandle = handle;
        break;
    case GdiObject::Type::Brush:
        dc.brush = o;
        dc.brushHandle = handle;
        break;
    case GdiObject::Type::Font:
        dc.font = o;
        dc.fontHandle = handle;
        break;
    case GdiObject::Type::Bitmap:
        dc.bitmap = o;
        dc.bitmapHandle = handle;
        break;
    }
}

// Every new DC starts with the black pen, white brush and system font; GetStockObject creates each
// of them on first use.
void InitDc(DeviceContext& dc) {
    Select(dc, GetStockObject(BLACK_PEN));
    Select(dc, GetStockObject(WHITE_BRUSH));
    Select(dc, GetStockObject(SYSTEM_FONT));
}

// Ownership of the DC passes to the registry; the returned handle is its key.
HDC AddDc(std::unique_ptr<DeviceContext> dc) {
    Id id = NextGdiHandle();
    Dcs()[id] = std::move(dc);
    return reinterpret_cast<HDC>(id);
}

void DrawPenPoint(Canvas& c, int x, int y, const GdiObject& pen) {
    // Widths of one or less plot a single pixel.
    if (pen.penWidth <= 1) {
        c.Plot(x, y, pen.colour);
        return;
    }
    // A square of penWidth pixels around the point; an even width reaches one pixel further up and
    // left, e.g. width 4 gives offsets -2 to 1.
    const int half = pen.penWidth / 2;
    for (int dy = -half; dy < pen.penWidth - half; ++dy)
        for (int dx = -half; dx < pen.penWidth - half; ++dx)
            c.Plot(x + dx, y + dy, pen.colour);
}

// Bresenham; the end point is not drawn.
void DrawLine(Canvas& c, int x0, int y0, int x1, int y1, const GdiObject& pen) {
    if (pen.penStyle == PS_NULL)
        return;
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // err carries the error for both axes, with dy kept negative. Example (0,0) to (3,1): dx 3, dy
    // -1, err starts at 2, and the loop plots (0,0), (1,0), (2,1) and stops on reaching (3,1).
    int err = dx + dy;
    int step = 0;
    while (!(x0 == x1 && y0 == y1)) {
        // PS_DASH counts steps from the start point: 4 drawn, 4 skipped, repeating; every other
        // style draws solid.
        if (pen.penStyle != PS_DASH || (step / 4) % 2 == 0)
            DrawPenPoint(c, x0, y0, pen);
        ++step;
        // e2 >= dy advances x and e2 <= dx advances y; both can hold on the same step, giving a
        // diagonal move.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// A copy between two surfaces, pixel for pixel, within the target's clip
// and mask and the source's bounds. A copy with no pixel inside all of them
// copies nothing.
void CopyPixels(Canvas& dst, int x, int y, int width, int height, const Canvas& src, int sourceX,
                int sourceY) {
    // Wide sums: far-off coordinates must not wrap into the surfaces.
    const long long sx0 = 0LL + sourceX + src.origin.x, sy0 = 0LL + sourceY + src.origin.y;
    // sx0/sy0 and dx0/dy0 are the top-left corners on the source and target surfaces, in surface
    // pixels after adding each canvas origin.
    const long long dx0 = 0LL + x + dst.origin.x, dy0 = 0LL + y + dst.origin.y;
    // Columns and rows that lie inside both the source and the target's clip.
    const long long left = std::max({0LL, -sx0, dst.clip.left - dx0});
    const long long right = std::min({0LL + width, src.surface->width - sx0, dst.clip.right - dx0});
    const long long top = std::max({0LL, -sy0, dst.clip.top - dy0});
    const long long bottom =
        std::min({0LL + height, src.surface->height - sy0, dst.clip.bottom - dy0});
    if (left >= right || top >= bottom)
        return;
    // From here every pixel named lies on both surfaces.
    const auto sourceAt = [&](long long j, long long i) {
        return src.surface->pixels.begin() +
               static_cast<std::ptrdiff_t>((sy0 + j) * src.surface->width + sx0 + i);
    };
    const auto targetAt = [&](long long j, long long i) {
        return dst.surface->pixels.begin() +
               static_cast<std::ptrdiff_t>((dy0 + j) * dst.surface->width + dx0 + i);
    };
    for (long long j = top; j < bottom; ++j) {
        // Without a mask the whole clipped row span is copied at once.
        if (dst.mask == nullptr) {
            std::copy(sourceAt(j, left), sourceAt(j, right), targetAt(j, left));
            continue;
        }
        // The mask is asked about the row in screen coordinates and hands back runs of screen
        // columns; subtracting dx0 turns each run back into copy offsets used on both surfaces.
        dst.mask->ForEachRun(static_cast<int>(dy0 + j), static_cast<int>(dx0 + left),
                             static_cast<int>(dx0 + right), [&](int runFrom, int runTo) {
                                 std::copy(sourceAt(j, runFrom - dx0), sourceAt(j, runTo - dx0),
                                           targetAt(j, runFrom - dx0));
                             });
    }
}

} // namespace

namespace {

// `c` laid over `d` with `a` of 255 coverage.
inline void BlendPixel(COLORREF& d, COLORREF c, unsigned a) {
    // Zero coverage leaves the pixel as it is and 255 or more replaces it, so the mix below only
    // sees 1 to 254.
    if (a == 0)
        return;
    if (a >= 255) {
        d = c;
        return;
    }
    // Each channel is a weighted average rounded to nearest: a of 128 from 0 towards 255 gives
    // (255*128 + 127) / 255 = 128.
    auto mix = [a](unsigned from, unsigned to) { return (from * (255 - a) + to * a + 127) / 255; };
    d = RGB(mix(GetRValue(d), GetRValue(c)), mix(GetGValue(d), GetGValue(c)),
            mix(GetBValue(d), GetBValue(c)));
}

} // namespace

void Canvas::Blend(int x, int y, COLORREF c, unsigned a) {
    // x and y are logical; adding the origin gives the surface pixel, which Writable must accept
    // before it is blended.
    const int sx = x + origin.x, sy = y + origin.y;
    if (a == 0 || !Writable(sx, sy))
        return;
    BlendPixel(surface->pixels[static_cast<std::size_t>(sy) * surface->width + sx], c, a);
}

// coverage is row-major, width bytes per row for rows rows, one coverage value per pixel for
// colour c placed at logical (x, y).
void Canvas::BlendCoverage(int x, int y, int width, int rows, const std::uint8_t* coverage,
                           COLORREF c) {
    const int sx = x + origin.x, sy = y + origin.y;
    // The span is cut to the clip in surface columns; cover[px - sx] still indexes by offset from
    // the block's left edge, so clipped columns are skipped rather than shifted.
    const int left = std::max<int>(sx, clip.left), right = std::min<int>(sx + width, clip.right);
    const int top = std::max<int>(sy, clip.top), bottom = std::min<int>(sy + rows, clip.bottom);
    // An empty column span draws nothing; an empty row span just runs the loop zero times.
    if (left >= right)
        return;
    for (int py = top; py < bottom; ++py) {
        COLORREF* row = &surface->pixels[static_cast<std::size_t>(py) * surface->width];
        const std::uint8_t* cover = coverage + static_cast<std::size_t>(py - sy) * width;
        auto blendRun = [&](int from, int to) {
            for (int px = from; px < to; ++px)
                BlendPixel(row[px], c, cover[px - sx]);
        };
        if (mask == nullptr)
            blendRun(left, right);
        else
            mask->ForEachRun(py, left, right, blendRun);
    }
}

void Canvas::Fill(RECT r, COLORREF c) {
    // The rectangle is logical; it is moved to surface coordinates, then cut to the clip, and an
    // empty result draws nothing.
    OffsetRect(&r, origin.x, origin.y);
    RECT area{};
    if (!IntersectRect(&area, &r, &clip))
        return;
    for (int y = area.top; y < area.bottom; ++y) {
        COLORREF* row = &surface->pixels[static_cast<std::size_t>(y) * surface->width];
        if (mask == nullptr) {
            std::fill(row + area.left, row + area.right, c);
            continue;
        }
        mask->ForEachRun(y, area.left, area.right,
                         [&](int from, int to) { std::fill(row + from, row + to, c); });
    }
}

// Narrows the clip to a logical rectangle and never widens it; a disjoint rectangle leaves an
// empty clip so later drawing does nothing.
void Canvas::Restrict(const RECT& logical) {
    RECT r = logical;
    OffsetRect(&r, origin.x, origin.y);
    if (!IntersectRect(&clip, &clip, &r))
        clip = RECT{};
}

namespace {

// The masks of the windows as the placement of the windows has them: the DCs
// of one window share its mask until a window moves, shows, hides or changes
// its z-order.
struct MaskCache {
    // The value of Sys().geometry when masks was last filled; any difference throws every mask
    // away.
    unsigned generation = 0;
    // Keyed by window id and whether the mask covers the whole window or only its client area.
    std::map<std::pair<Id, bool>, std::shared_ptr<const ScreenMask>> masks;
};

// Returns the cached mask, or computes it on first use after the last geometry change; DCs keep
// their own shared pointer, so a mask dropped from the cache stays alive while a DC still uses it.
std::shared_ptr<const ScreenMask> WindowMask(const Window& w, bool wholeWindow) {
    static MaskCache cache;
    if (cache.generation != Sys().geometry) {
        cache.masks.clear();
        cache.generation = Sys().geometry;
    }
    auto& slot = cache.masks[{w.id, wholeWindow}];
    if (!slot) {
        auto mask = std::make_shared<ScreenMask>();
        ComputeMaskFor(w, wholeWindow, *mask);
        slot = std::move(mask);
    }
    return slot;
}

} // namespace

Surface& ScreenSurface() {
    return *ScreenHolder();
}

int ScreenWidth() {
    return ScreenHolder()->width;
}
int ScreenHeight() {
    return ScreenHolder()->height;
}

// Replaces the screen with a new surface in the desktop colour, losing everything drawn; bumping
// the geometry makes window DCs and cached masks rebuild on their next use.
void SetScreenSize(int width, int height) {
    ScreenHolder() = std::make_unique<Surface>(width, height, kDesktopColour);
    BumpGeometry();
}

// Returns null for a handle that was never issued or has already been released.
DeviceContext* FindDc(HDC hdc) {
    auto it = Dcs().find(reinterpret_cast<Id>(hdc));
    return it == Dcs().end() ? nullptr : it->second.get();
}

std::shared_ptr<GdiObject> FindObject(HGDIOBJ handle) {
    auto it = Objects().find(reinterpret_cast<Id>(handle));
    return it == Objects().end() ? nullptr : it->second;
}

// The registry takes shared ownership; the handle is the key and stays valid until DeleteObject
// removes a non-stock object.
HGDIOBJ AddObject(std::shared_ptr<GdiObject> object) {
    Id id = NextGdiHandle();
    Objects()[id] = std::move(object);
    return reinterpret_cast<HGDIOBJ>(id);
}

// Fills `canvas` for one drawing call and returns false when there is nothing to draw into;
// callers build a fresh Canvas each call, so clip narrowing never carries over between calls.
bool ResolveCanvas(DeviceContext& dc, Canvas& canvas) {
    // A memory DC draws into its selected bitmap with no mask and its whole surface as clip; a
    // bitmap with neither a surface nor a decodable image gives no canvas.
    if (dc.kind == DeviceContext::Kind::Memory) {
        Surface* s = dc.bitmap ? BitmapSurface(*dc.bitmap) : nullptr;
        if (s == nullptr)
            return false;
        canvas.surface = s;
        canvas.origin = POINT{0, 0};
        canvas.mask = nullptr;
        canvas.clip = RECT{0, 0, s->width, s->height};
        return true;
    }
    Surface& screen = ScreenSurface();
    canvas.surface = &screen;
    canvas.clip = RECT{0, 0, screen.width, screen.height};
    // A DC with no window draws on the whole screen with no mask, so it can paint over any window.
    if (dc.window == 0) {
        canvas.origin = POINT{0, 0};
        canvas.mask = nullptr;
        return true;
    }
    // A DC whose window is gone fails every draw, though the DC handle itself stays valid.
    Window* w = Find(dc.window);
    if (w == nullptr)
        return false;
    // Mask and origin are cached on the DC and refreshed only after the window layout changes, so
    // an existing DC follows its window when it moves.
    if (dc.generation != Sys().geometry || !dc.mask) {
        dc.mask = WindowMask(*w, dc.wholeWindow);
        // A whole-window DC has its origin at the window's top-left corner on screen; a client DC
        // has it at the client area's corner.
        if (dc.wholeWindow) {
            RECT r = ScreenRect(*w);
            dc.origin = POINT{r.left, r.top};
        } else {
            dc.origin = ClientOrigin(*w);
        }
        dc.generation = Sys().geometry;
    }
    canvas.origin = dc.origin;
    canvas.mask = dc.mask.get();
    // Nothing outside the window's own pixels can be drawn.
    if (!IntersectRect(&canvas.clip, &canvas.clip, &dc.mask->area))
        canvas.clip = RECT{};
    // A paint DC is further limited to the update rectangle taken by BeginPaint, in the same
    // logical coordinates as the drawing.
    if (dc.paint)
        canvas.Restrict(dc.paintClip);
    return true;
}

// Decodes an image-backed bitmap on first use and drops the encoded image after that attempt; the
// decoded surface is kept on the bitmap.
Surface* BitmapSurface(GdiObject& bitmap) {
    if (!bitmap.surface && bitmap.image) {
        bitmap.surface = DecodedImage(*bitmap.image, bitmap.imageAlpha);
        bitmap.image.reset();
    }
    return bitmap.surface.get();
}

// Gives the colour a handle-based call paints with, and sets *isNull when nothing should be
// painted: for unknown handles, non-brush objects and the null brush.
COLORREF BrushColour(HBRUSH brush, bool* isNull) {
    *isNull = false;
    const Id value = reinterpret_cast<Id>(brush);
    // For example handle value 6 gives GetSysColor(5).
    if (value > 0 && value <= 64) // a system colour index plus one, as classes give it
        return GetSysColor(static_cast<int>(value) - 1);
    auto o = FindObject(brush);
    if (!o || o->type != GdiObject::Type::Brush) {
        *isNull = true;
        return 0;
    }
    *isNull = o->nullBrush;
    return o->colour;
}

// wholeWindow chooses between the window's full rectangle and its client area for origin and mask.
HDC MakeWindowDc(Id window, bool wholeWindow) {
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DeviceContext::Kind::Window;
    dc->window = window;
    dc->wholeWindow = wholeWindow;
    InitDc(*dc);
    return AddDc(std::move(dc));
}

// Repaints the desktop inside `area`, in screen coordinates, only where no window covers it,
// through a mask built for that area.
void PaintDesktop(const RECT& area) {
    ScreenMask mask;
    ComputeDesktopMask(area, mask);
    Canvas c;
    c.surface = &ScreenSurface();
    c.mask = &mask;
    c.clip = mask.area;
    c.Fill(area, kDesktopColour);
}

// Clears the screen to the desktop colour at its current size; DCs, objects and cached masks are
// kept.
void ResetGdiForTests() {
    ScreenHolder()->pixels.assign(ScreenHolder()->pixels.size(), kDesktopColour);
}

} // namespace winsys

using namespace winsys;

// A null handle passes this check; any other handle must name an existing window, else no DC is
// made.
HDC GetDC(HWND hwnd) {
    if (hwnd != nullptr && Find(hwnd) == nullptr)
        return nullptr;
    return MakeWindowDc(ToId(hwnd), false);
}

// The window argument is ignored, so any DC handle is released here, memory and paint DCs
// included; returns 1 only if the handle was live.
int ReleaseDC(HWND, HDC hdc) {
    return Dcs().erase(reinterpret_cast<Id>(hdc)) ? 1 : 0;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    Window* w = Find(hwnd);
    if (w == nullptr || ps == nullptr)
        return nullptr;
    // The DC was just added, so FindDc cannot return null here.
    HDC hdc = MakeWindowDc(w->id, false);
    DeviceContext* dc = FindDc(hdc);
    dc->paint = true;
    // With no pending update the paint clip is empty, and nothing drawn through this DC reaches
    // the screen.
    dc->paintClip = w->hasUpdate ? w->update : RECT{};
    ps->hdc = hdc;
    ps->rcPaint = dc->paintClip;
    ps->fErase = FALSE;
    const bool erase = w->eraseUpdate;
    // The update state is cleared before WM_ERASEBKGND is sent, so any invalidation made by the
    // erase handler is kept for the next paint.
    w->hasUpdate = false;
    w->eraseUpdate = false;
    w->update = RECT{};
    // fErase ends TRUE only when erasing was requested, the paint rectangle is non-empty and the
    // handler returned zero.
    if (erase && !IsRectEmpty(&ps->rcPaint))
        ps->fErase =
            SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    return hdc;
}

// The DC from BeginPaint is destroyed here; ps->hdc must not be used afterwards.
BOOL EndPaint(HWND, const PAINTSTRUCT* ps) {
    if (ps == nullptr)
        return FALSE;
    ReleaseDC(nullptr, ps->hdc);
    return TRUE;
}

// The DC argument is ignored. The starting bitmap is not registered as an object, so it has no
// handle for SelectObject to hand back, and selecting another bitmap drops it.
HDC CreateCompatibleDC(HDC) {
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DeviceContext::Kind::Memory;
    InitDc(*dc);
    auto bitmap = std::make_shared<GdiObject>();
    bitmap->type = GdiObject::Type::Bitmap;
    bitmap->surface = DefaultMemorySurface();
    dc->bitmap = bitmap;
    return AddDc(std::move(dc));
}

// Uses the same registry as ReleaseDC, so either call releases any kind of DC.
BOOL DeleteDC(HDC hdc) {
    return Dcs().erase(reinterpret_cast<Id>(hdc)) ? TRUE : FALSE;
}

// Returns the handle of the same-type object selected before, or null when either handle is
// unknown or a bitmap is offered to a window DC.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    DeviceContext* dc = FindDc(hdc);
    auto o = FindObject(object);
    if (dc == nullptr || !o)
        return nullptr;
    HGDIOBJ previous = nullptr;
    switch (o->type) {
    case GdiObject::Type::Pen:
        previous = dc->penHandle;
        break;
    case GdiObject::Type::Brush:
        previous = dc->brushHandle;
        break;
    case GdiObject::Type::Font:
        previous = dc->fontHandle;
        break;
    case GdiObject::Type::Bitmap:
        if (dc->kind != DeviceContext::Kind::Memory)
            return nullptr;
        previous = dc->bitmapHandle;
        break;
    }
    Select(*dc, object);
    return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
    auto it = Objects().find(reinterpret_cast<Id>(object));
    if (it == Objects().end())
        return FALSE;
    // Stock objects and system colour brushes stay registered, yet TRUE is returned for them as
    // for any other known object.
    if (!it->second->stock)
        Objects().erase(it); // a DC that still holds it keeps it alive
    return TRUE;
}

HGDIOBJ GetStockObject(int which) {
    // Only 0 to 8 and SYSTEM_FONT are valid; for example 10 or 14 gives null.
    if (which < 0 || which >= 14 || (which > NULL_PEN && which != SYSTEM_FONT))
        return nullptr;
    // Each stock object is made once, on first request, and the same handle is returned from then
    // on.
    HGDIOBJ& slot = Stocks().handles[which];
    if (slot == nullptr)
        slot = AddObject(MakeStock(which));
    return slot;
}

int GetObject(HGDIOBJ object, int size, LPVOID out) {
    auto o = FindObject(object);
    if (!o)
        return 0;
    // Bitmaps report 32 bits per pixel with 4 bytes per pixel in a row; the size comes from the
    // decoded surface, else from the still encoded image.
    if (o->type == GdiObject::Type::Bitmap && out != nullptr &&
        size >= static_cast<int>(sizeof(BITMAP))) {
        BITMAP bm{};
        bm.bmWidth = o->surface ? o->surface->width : o->image->width;
        bm.bmHeight = o->surface ? o->surface->height : o->image->height;
        bm.bmWidthBytes = bm.bmWidth * 4;
        bm.bmPlanes = 1;
        bm.bmBitsPixel = 32;
        *static_cast<BITMAP*>(out) = bm;
        return sizeof(BITMAP);
    }
    // Fonts copy their LOGFONT; pens, brushes and too small buffers give 0 and write nothing.
    if (o->type == GdiObject::Type::Font && out != nullptr &&
        size >= static_cast<int>(sizeof(LOGFONT))) {
        *static_cast<LOGFONT*>(out) = o->logFont;
        return sizeof(LOGFONT);
    }
    return 0;
}

HPEN CreatePen(int style, int width, COLORREF colour) {
    auto o = std::make_shared<GdiObject>();
    o->type = GdiObject::Type::Pen;
    o->penStyle = style;
    // Width is at least 1; the style is stored as given, and only PS_DASH and PS_NULL change how
    // lines draw.
    o->penWidth = std::max(width, 1);
    o->colour = colour;
    return static_cast<HPEN>(AddObject(o));
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    auto o = std::make_shared<GdiObject>();
    o->type = GdiObject::Type::Brush;
    o->colour = colour;
    return static_cast<HBRUSH>(AddObject(o));
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    // Each side must be 1 to 8192 pixels; the new surface starts black. The DC argument is
    // ignored.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        return nullptr;
    auto o = std::make_shared<GdiObject>();
    o->type = GdiObject::Type::Bitmap;
    o->surface = std::make_shared<Surface>(width, height, RGB(0, 0, 0));
    return static_cast<HBITMAP>(AddObject(o));
}

// Planes, bit depth and initial bits are ignored; the result is a white bitmap within the same
// size limits.
HBITMAP CreateBitmap(int width, int height, UINT, UINT, LPCVOID) {
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, width, height);
    if (auto o = FindObject(bitmap))
        o->surface->pixels.assign(o->surface->pixels.size(), RGB(255, 255, 255));
    return bitmap;
}

// Indices not listed come back black.
COLORREF GetSysColor(int index) {
    switch (index) {
    case COLOR_ACTIVECAPTION:
    case COLOR_HIGHLIGHT:
        return RGB(0, 0, 128);
    case COLOR_CAPTIONTEXT:
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_WINDOW:
    case COLOR_STATIC:
        return RGB(255, 255, 255);
    case COLOR_BTNFACE:
    case COLOR_SCROLLBAR:
        return RGB(212, 208, 200);
    case COLOR_BTNSHADOW:
    case COLOR_GRAYTEXT:
        return RGB(128, 128, 128);
    case COLOR_BACKGROUND:
        return RGB(64, 64, 64);
    default:
        return RGB(0, 0, 0);
    }
}

// One brush per index, made on first request and cached; marked stock so DeleteObject never
// removes it.
HBRUSH GetSysColorBrush(int index) {
    static std::map<int, HBRUSH> brushes;
    auto it = brushes.find(index);
    if (it != brushes.end())
        return it->second;
    auto o = std::make_shared<GdiObject>();
    o->type = GdiObject::Type::Brush;
    o->stock = true;
    o->colour = GetSysColor(index);
    HBRUSH b = static_cast<HBRUSH>(AddObject(o));
    brushes[index] = b;
    return b;
}

// Setters return the previous value, or CLR_INVALID for an unknown DC.
COLORREF SetTextColor(HDC hdc, COLORREF colour) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr)
        return CLR_INVALID;
    COLORREF old = dc->text;
    dc->text = colour;
    return old;
}

COLORREF GetTextColor(HDC hdc) {
    DeviceContext* dc = FindDc(hdc);
    return dc ? dc->text : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF colour) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr)
        return CLR_INVALID;
    COLORREF old = dc->background;
    dc->background = colour;
    return old;
}

COLORREF GetBkColor(HDC hdc) {
    DeviceContext* dc = FindDc(hdc);
    return dc ? dc->background : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
    DeviceContext* dc = FindDc(hdc);
    // Only TRANSPARENT and OPAQUE are accepted; any other mode leaves the DC as it was and returns
    // 0.
    if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    int old = dc->backgroundMode;
    dc->backgroundMode = mode;
    return old;
}

int GetBkMode(HDC hdc) {
    DeviceContext* dc = FindDc(hdc);
    return dc ? dc->backgroundMode : 0;
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr)
        return FALSE;
    // The old position is written out before the new one is set.
    if (previous != nullptr)
        *previous = dc->position;
    dc->position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr)
        return FALSE;
    Canvas c;
    // Nothing is drawn when the canvas cannot be resolved or no pen is selected, but the current
    // position still moves to (x, y).
    if (ResolveCanvas(*dc, c) && dc->pen)
        DrawLine(c, dc->position.x, dc->position.y, x, y, *dc->pen);
    dc->position = POINT{x, y};
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || points == nullptr || count < 2)
        return FALSE;
    Canvas c;
    // Each segment leaves out its own end point, which the next segment starts from, so shared
    // points are drawn once. The current position is neither used nor moved.
    if (ResolveCanvas(*dc, c) && dc->pen) {
        for (int i = 1; i < count; ++i)
            DrawLine(c, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, *dc->pen);
        // Polyline draws its last point, unlike LineTo.
        DrawLine(c, points[count - 1].x, points[count - 1].y, points[count - 1].x + 1,
                 points[count - 1].y, *dc->pen);
    }
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr)
        return FALSE;
    Canvas c;
    if (!ResolveCanvas(*dc, c))
        return TRUE;
    // Corners given in either order are swapped so left <= right and top <= bottom.
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    // With a visible pen the brush fills only the inside, one pixel in from each edge: for
    // (0,0,4,3) it fills (1,1,3,2).
    if (dc->brush && !dc->brush->nullBrush)
        c.Fill(RECT{left + 1, top + 1, right - 1, bottom - 1}, dc->brush->colour);
    if (dc->pen && dc->pen->penStyle != PS_NULL) {
        const GdiObject& pen = *dc->pen;
        // The outline runs along the last column and row inside right and bottom; each line leaves
        // out its end, which is the next line's start, so every corner is drawn once.
        DrawLine(c, left, top, right - 1, top, pen);
        DrawLine(c, right - 1, top, right - 1, bottom - 1, pen);
        DrawLine(c, right - 1, bottom - 1, left, bottom - 1, pen);
        DrawLine(c, left, bottom - 1, left, top, pen);
    } else if (dc->brush && !dc->brush->nullBrush) {
        c.Fill(RECT{left, top, right, bottom}, dc->brush->colour);
    }
    return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr)
        return FALSE;
    Canvas c;
    // Shapes under 2 pixels wide or tall draw nothing but still return TRUE.
    if (!ResolveCanvas(*dc, c) || right - left < 2 || bottom - top < 2)
        return TRUE;
    // The centre sits between the first and last pixel; for (0,0,10,6) it is (4.5, 2.5) with radii
    // 5 and 3.
    const double cx = (left + right - 1) / 2.0, cy = (top + bottom - 1) / 2.0;
    const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
    auto inside = [&](int x, int y) {
        const double nx = (x - cx) / rx, ny = (y - cy) / ry;
        return nx * nx + ny * ny <= 1.0;
    };
    const bool outline = dc->pen && dc->pen->penStyle != PS_NULL;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (!inside(x, y))
                continue;
            // A pixel is on the edge when it is inside but one of its four neighbours is not;
            // without a visible pen, edge pixels get the brush colour instead.
            const bool edge =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            if (edge && outline)
                c.Plot(x, y, dc->pen->colour);
            else if (dc->brush && !dc->brush->nullBrush)
                c.Plot(x, y, dc->brush->colour);
        }
    }
    return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || rect == nullptr)
        return 0;
    bool isNull = false;
    COLORREF colour = BrushColour(brush, &isNull);
    Canvas c;
    // A null or unknown brush draws nothing, yet the call still returns 1 as a fill that drew
    // would.
    if (!isNull && ResolveCanvas(*dc, c))
        c.Fill(*rect, colour);
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || rect == nullptr)
        return 0;
    bool isNull = false;
    COLORREF colour = BrushColour(brush, &isNull);
    Canvas c;
    if (isNull || !ResolveCanvas(*dc, c))
        return 1;
    const RECT& r = *rect;
    // Four one-pixel strips along the edges; the corners are covered twice with the same colour.
    c.Fill(RECT{r.left, r.top, r.right, r.top + 1}, colour);
    c.Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, colour);
    c.Fill(RECT{r.left, r.top, r.left + 1, r.bottom}, colour);
    c.Fill(RECT{r.right - 1, r.top, r.right, r.bottom}, colour);
    return 1;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || rect == nullptr)
        return FALSE;
    Canvas c;
    if (!ResolveCanvas(*dc, c) || IsRectEmpty(rect))
        return TRUE;
    // Only pixels whose logical x + y is even are touched, giving the dotted pattern; XOR with
    // white inverts the colour and the mask drops any top byte.
    auto invert = [&](int x, int y) {
        if ((x + y) % 2 != 0)
            return;
        const int sx = x + c.origin.x, sy = y + c.origin.y;
        if (c.Writable(sx, sy)) {
            COLORREF& p = c.surface->pixels[static_cast<std::size_t>(sy) * c.surface->width + sx];
            p = (p ^ 0xFFFFFFu) & 0xFFFFFFu;
        }
    };
    const RECT& r = *rect;
    // Top and bottom rows include the corners and the side loop skips those rows, so no pixel is
    // inverted twice; a one-row or one-column rectangle is handled by the checks that skip the
    // second edge.
    for (int x = r.left; x < r.right; ++x) {
        invert(x, r.top);
        if (r.bottom - 1 > r.top)
            invert(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        invert(r.left, y);
        if (r.right - 1 > r.left)
            invert(r.right - 1, y);
    }
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour) {
    DeviceContext* dc = FindDc(hdc);
    Canvas c;
    if (dc == nullptr || !ResolveCanvas(*dc, c))
        return CLR_INVALID;
    // The colour asked for is returned even when Plot clipped the pixel away.
    c.Plot(x, y, colour);
    return colour;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    DeviceContext* dc = FindDc(hdc);
    Canvas c;
    if (dc == nullptr || !ResolveCanvas(*dc, c))
        return CLR_INVALID;
    // Only the surface bounds are checked, not the clip or mask, so a window DC can read pixels of
    // windows that cover it.
    const int sx = x + c.origin.x, sy = y + c.origin.y;
    if (sx < 0 || sy < 0 || sx >= c.surface->width || sy >= c.surface->height)
        return CLR_INVALID;
    return c.surface->pixels[static_cast<std::size_t>(sy) * c.surface->width + sx];
}

BOOL StretchBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rop) {
    DeviceContext* to = FindDc(target);
    DeviceContext* from = FindDc(source);
    if (to == nullptr || from == nullptr || width <= 0 || height <= 0 || sourceWidth <= 0 ||
        sourceHeight <= 0)
        return FALSE;
    // Only the target size is clamped; the source is then scaled to the clamped size.
    width = std::min(width, 8192);
    height = std::min(height, 8192);
    Canvas dst, src;
    if (!ResolveCanvas(*to, dst) || !ResolveCanvas(*from, src))
        return TRUE;
    // Same size, plain copy and distinct surfaces take the row copy; anything else samples pixel
    // by pixel.
    if (width == sourceWidth && height == sourceHeight && rop == SRCCOPY &&
        dst.surface != src.surface) {
        CopyPixels(dst, x, y, width, height, src, sourceX, sourceY);
        return TRUE;
    }
    // Read everything first: source and target may be the same surface.
    std::vector<COLORREF> pixels(static_cast<std::size_t>(width) * height);
    std::vector<std::uint8_t> valid(pixels.size(), 0);
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            // Nearest-neighbour sampling: with width 4 and sourceWidth 2, columns 0 to 3 read
            // source columns 0, 0, 1, 1.
            const long long sx = 0LL + sourceX + 1LL * i * sourceWidth / width + src.origin.x;
            const long long sy = 0LL + sourceY + 1LL * j * sourceHeight / height + src.origin.y;
            // Samples outside the source surface stay invalid and leave their target pixel as it
            // was.
            if (sx < 0 || sy < 0 || sx >= src.surface->width || sy >= src.surface->height)
                continue;
            const std::size_t k = static_cast<std::size_t>(j) * width + i;
            pixels[k] = src.surface->pixels[static_cast<std::size_t>(sy * src.surface->width + sx)];
            valid[k] = 1;
        }
    }
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            const std::size_t k = static_cast<std::size_t>(j) * width + i;
            if (!valid[k])
                continue;
            const long long wideX = 0LL + x + i + dst.origin.x, wideY = 0LL + y + j + dst.origin.y;
            // The clip is tested on the wide values, so far-off target positions cannot wrap
            // before the cast to int.
            if (wideX < dst.clip.left || wideX >= dst.clip.right || wideY < dst.clip.top ||
                wideY >= dst.clip.bottom)
                continue;
            const int dx = static_cast<int>(wideX), dy = static_cast<int>(wideY);
            if (!dst.Writable(dx, dy))
                continue;
            COLORREF& d =
                dst.surface->pixels[static_cast<std::size_t>(dy) * dst.surface->width + dx];
            switch (rop) {
            case SRCAND:
                d &= pixels[k];
                break;
            case SRCPAINT:
                d |= pixels[k];
                break;
            case SRCINVERT:
                d = (d ^ pixels[k]) & 0xFFFFFF;
                break;
            // Any raster operation other than the three above copies the source pixel.
            default:
                d = pixels[k];
                break;
            }
        }
    }
    return TRUE;
}

BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop) {
    // A blit is a stretch with equal source and target sizes, so with SRCCOPY between different
    // surfaces it takes the row-copy path.
    return StretchBlt(target, x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    DeviceContext* dc = FindDc(hdc);
    auto o = FindObject(icon);
    Canvas c;
    if (dc == nullptr || !o || o->type != GdiObject::Type::Bitmap || !ResolveCanvas(*dc, c) ||
        BitmapSurface(*o) == nullptr)
        return FALSE;
    // Each icon pixel is blended at logical (x + i, y + j) with its own alpha, or fully opaque
    // when the surface has no alpha.
    const Surface& s = *o->surface;
    for (int j = 0; j < s.height; ++j)
        for (int i = 0; i < s.width; ++i) {
            const std::size_t k = static_cast<std::size_t>(j) * s.width + i;
            c.Blend(x + i, y + j, s.pixels[k], s.alpha.empty() ? 255 : s.alpha[k]);
        }
    return TRUE;
}
