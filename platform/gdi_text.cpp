// Fonts and text: FreeType renders Debian's DejaVu faces; whatever face a
// program names becomes DejaVu Sans (bold, oblique or mono as asked).
// Character advances are cached per font, since layouts measure every
// character on its own. A fixed-width metrics mode gives layout tests whole,
// predictable numbers.
#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/gdi_internal.h"
#include "platform/window_testing.h"

namespace winsys {

namespace {

// Font files are opened from this folder by file name alone, and FontFile picks the name.
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
// Pixel height used when lfHeight is 0.
constexpr int kSystemFontHeight = 14;

// The environment variable is read once, at the first call. SetFixedWidthTextMetrics later
// overwrites the same flag.
bool& FixedMetrics() {
    static bool fixed = std::getenv("CLINAXIS_FIXED_METRICS") != nullptr;
    return fixed;
}

// Initialised once. On failure it stays null, and OpenFont then computes metrics from the LOGFONT
// alone.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0)
            lib = nullptr;
        return lib;
    }();
    return library;
}

std::u16string FaceName(const LOGFONT& lf) {
    std::u16string name;
    for (std::size_t i = 0; i < 32 && lf.lfFaceName[i] != 0; ++i)
        name.push_back(lf.lfFaceName[i]);
    return name;
}

// Example: "Courier New" at weight 700 with lfItalic set gives DejaVuSansMono-BoldOblique.ttf,
// while any other face at weight 400 gives DejaVuSans.ttf.
std::string FontFile(const LOGFONT& lf) {
    std::u16string face = FaceName(lf);
    auto contains = [&](std::u16string_view part) {
        return face.find(part) != std::u16string::npos;
    };
    const bool mono =
        contains(u"Courier") || contains(u"Mono") || (lf.lfPitchAndFamily & 0x3) == FIXED_PITCH;
    const bool bold = lf.lfWeight >= 600;
    const bool italic = lf.lfItalic != 0;
    std::string file = mono ? "DejaVuSansMono" : "DejaVuSans";
    if (bold && italic)
        file += "-BoldOblique";
    else if (bold)
        file += "-Bold";
    else if (italic)
        file += "-Oblique";
    return std::string(kFontFolder) + file + ".ttf";
}

} // namespace

// Coverage holds rows × width bytes from 0 to 255, row by row. Left and top place the bitmap
// relative to the pen and the baseline.
struct Glyph {
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage;
};

// In advances, -1 means not yet measured, for characters below 256. Wider characters and rendered
// glyphs are cached lazily in the maps. Copying is deleted because the instance owns its FreeType
// face and releases it on destruction.
struct FontInstance {
    LOGFONT lf{};
    FT_Face face = nullptr;
    int cell = kSystemFontHeight;
    int ascent = 11;
    int descent = 3;
    int averageWidth = 7;
    int maxWidth = 14;
    std::array<std::int16_t, 256> advances{};
    std::unordered_map<char16_t, int> wideAdvances;
    std::unordered_map<char16_t, Glyph> glyphs;

    FontInstance() { advances.fill(-1); }
    ~FontInstance() {
        if (face != nullptr)
            FT_Done_Face(face);
    }
    FontInstance(const FontInstance&) = delete;
    FontInstance& operator=(const FontInstance&) = delete;

    // Example: a cell of 14 with lfWidth 0 gives 7.
    int FixedWidth() const { return lf.lfWidth > 0 ? lf.lfWidth : std::max(1, cell / 2); }

    // The advance is in 26.6 fixed point, and adding 32 before shifting rounds to the nearest
    // pixel: (448 + 32) >> 6 = 7. A missing face or glyph gives averageWidth.
    int MeasuredAdvance(char16_t c) {
        if (face == nullptr || FT_Load_Char(face, c, FT_LOAD_DEFAULT) != 0)
            return averageWidth;
        return static_cast<int>((face->glyph->advance.x + 32) >> 6);
    }
};

// The LOGFONT is normalised into a zeroed struct: the fields before the face name, then at most 31
// face characters. Its raw bytes can then serve as the cache key even if the caller left garbage
// after the name. Equal keys share one instance for the life of the program.
std::shared_ptr<FontInstance> OpenFont(const LOGFONT& given) {
    LOGFONT lf{};
    std::memcpy(&lf, &given, offsetof(LOGFONT, lfFaceName));
    for (std::size_t i = 0; i < 31 && given.lfFaceName[i] != 0; ++i)
        lf.lfFaceName[i] = given.lfFaceName[i];
    std::string key(reinterpret_cast<const char*>(&lf), sizeof(lf));
    static std::map<std::string, std::shared_ptr<FontInstance>> cache;
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    auto font = std::make_shared<FontInstance>();
    font->lf = lf;
    FT_Face face = nullptr;
    if (Library() != nullptr && FT_New_Face(Library(), FontFile(lf).c_str(), 0, &face) == 0)
        font->face = face;
    // A positive height is the whole cell, so the em is scaled by units per em over ascender minus
    // descender. A negative height is the em size itself. Example: height 14, 2048 units and a
    // span of 2560 give em64 = 716, about 11.2 pixels, since at 72 dpi points equal pixels.
    const long height = lf.lfHeight == 0 ? kSystemFontHeight : lf.lfHeight;
    if (face != nullptr) {
        const long units = face->units_per_EM;
        const long span = face->ascender - face->descender;
        long em64 = height > 0 ? height * 64 * units / span : -height * 64;
        FT_Set_Char_Size(face, 0, em64, 72, 72);
        // A requested width stretches the face horizontally so that the advance of 'x' becomes
        // lfWidth.
        if (lf.lfWidth > 0) {
            const int x = font->MeasuredAdvance(u'x');
            if (x > 0)
                FT_Set_Char_Size(face, em64 * lf.lfWidth / x, em64, 72, 72);
        }
        if (height > 0) {
            font->cell = static_cast<int>(height);
            font->ascent = static_cast<int>((height * face->ascender + span / 2) / span);
        } else {
            // For a negative height the ascent and descent come from the sized face, each rounded
            // up to whole pixels.
            font->ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
            font->cell =
                font->ascent + static_cast<int>((-face->size->metrics.descender + 63) >> 6);
        }
        font->descent = font->cell - font->ascent;
        font->averageWidth = font->MeasuredAdvance(u'x');
        font->maxWidth = static_cast<int>((face->size->metrics.max_advance + 63) >> 6);
    } else {
        // Without a face a fifth of the cell goes to the descent: a cell of 14 gives descent 2 and
        // ascent 12.
        font->cell = static_cast<int>(height > 0 ? height : -height);
        font->ascent = font->cell - font->cell / 5;
        font->descent = font->cell / 5;
        font->averageWidth = font->FixedWidth();
        font->maxWidth = font->FixedWidth();
    }
    cache[key] = font;
    return font;
}

// "Tahoma" contains neither "Courier" nor "Mono", so FontFile maps it to plain DejaVu Sans. The
// copy includes the terminating null.
const LOGFONT& SystemLogFont() {
    static const LOGFONT lf = [] {
        LOGFONT f{};
        f.lfHeight = kSystemFontHeight;
        f.lfWeight = FW_NORMAL;
        const char16_t name[] = u"Tahoma";
        std::copy(std::begin(name), std::end(name), f.lfFaceName);
        return f;
    }();
    return lf;
}

// Control characters below space take no width, so a carriage return or tab adds nothing to a
// measured run. In fixed mode every other character gets the fixed width, and the caches are
// bypassed.
int CharAdvance(FontInstance& font, char16_t c) {
    if (c < 0x20)
        return 0;
    if (FixedMetrics())
        return font.FixedWidth();
    if (c < 256) {
        std::int16_t& slot = font.advances[c];
        if (slot < 0)
            slot = static_cast<std::int16_t>(font.MeasuredAdvance(c));
        return slot;
    }
    auto it = font.wideAdvances.find(c);
    if (it != font.wideAdvances.end())
        return it->second;
    int a = font.MeasuredAdvance(c);
    font.wideAdvances[c] = a;
    return a;
}

// In fixed mode the ascent and descent are derived from the cell, not the face, using the same
// split as OpenFont's no-face case. The pitch keeps the LOGFONT's family bits and sets
// VARIABLE_PITCH in the low bits.
TEXTMETRIC FontMetrics(FontInstance& font) {
    TEXTMETRIC tm{};
    if (FixedMetrics()) {
        tm.tmHeight = font.cell;
        tm.tmAscent = font.cell - font.cell / 5;
        tm.tmDescent = font.cell / 5;
        tm.tmAveCharWidth = font.FixedWidth();
        tm.tmMaxCharWidth = font.FixedWidth();
    } else {
        tm.tmHeight = font.cell;
        tm.tmAscent = font.ascent;
        tm.tmDescent = font.descent;
        tm.tmAveCharWidth = font.averageWidth;
        tm.tmMaxCharWidth = font.maxWidth;
    }
    tm.tmWeight = font.lf.lfWeight == 0 ? FW_NORMAL : font.lf.lfWeight;
    tm.tmItalic = font.lf.lfItalic;
    tm.tmUnderlined = font.lf.lfUnderline;
    tm.tmStruckOut = font.lf.lfStrikeOut;
    tm.tmCharSet = font.lf.lfCharSet;
    tm.tmPitchAndFamily = static_cast<BYTE>((font.lf.lfPitchAndFamily & 0xF0) | VARIABLE_PITCH);
    return tm;
}

namespace {

// A failed load is cached as an empty glyph too, so each character is loaded at most once per
// font. The returned reference stays valid while the font lives, because unordered_map elements
// keep their address on rehash.
const Glyph& RenderGlyph(FontInstance& font, char16_t c) {
    auto it = font.glyphs.find(c);
    if (it != font.glyphs.end())
        return it->second;
    Glyph g;
    if (font.face != nullptr && FT_Load_Char(font.face, c, FT_LOAD_RENDER) == 0) {
        const FT_Bitmap& bm = font.face->glyph->bitmap;
        g.left = font.face->glyph->bitmap_left;
        g.top = font.face->glyph->bitmap_top;
        g.width = static_cast<int>(bm.width);
        g.rows = static_cast<int>(bm.rows);
        g.coverage.resize(static_cast<std::size_t>(g.width) * g.rows);
        for (int y = 0; y < g.rows; ++y)
            for (int x = 0; x < g.width; ++x) {
                unsigned v = 0;
                // Grey bitmaps are copied as they are. One-bit bitmaps are read most significant
                // bit first and expanded to 0 or 255, and other pixel modes leave the coverage at
                // zero.
                if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
                    v = bm.buffer[y * bm.pitch + x];
                else if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                    v = (bm.buffer[y * bm.pitch + x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
                g.coverage[static_cast<std::size_t>(y) * g.width + x] =
                    static_cast<std::uint8_t>(v);
            }
    }
    return font.glyphs.emplace(c, std::move(g)).first->second;
}

} // namespace

// y is the top of the line, and the baseline sits tmAscent below it. Characters at or below space
// are advanced over but not drawn, and each glyph pixel is blended using its coverage as alpha.
void DrawTextRun(Canvas& canvas, FontInstance& font, int x, int y, std::u16string_view text,
                 COLORREF colour) {
    const TEXTMETRIC tm = FontMetrics(font);
    const int baseline = y + tm.tmAscent;
    int pen = x;
    for (char16_t c : text) {
        const int advance = CharAdvance(font, c);
        if (c > 0x20) {
            const Glyph& g = RenderGlyph(font, c);
            // In the fixed-width mode a glyph is centred in its fixed cell.
            const int shift = FixedMetrics() ? (advance - font.MeasuredAdvance(c)) / 2 : 0;
            for (int row = 0; row < g.rows; ++row)
                for (int col = 0; col < g.width; ++col)
                    canvas.Blend(pen + shift + g.left + col, baseline - g.top + row, colour,
                                 g.coverage[static_cast<std::size_t>(row) * g.width + col]);
        }
        pen += advance;
    }
    // The underline runs one pixel below the baseline across the whole advance of the run, spaces
    // included.
    if (font.lf.lfUnderline)
        for (int px = x; px < pen; ++px)
            canvas.Plot(px, baseline + 1, colour);
}

// Fills in lazily. A context without a font takes the stock SYSTEM_FONT object, and a font object
// without an instance gets one opened from its LOGFONT.
FontInstance& DcFont(DeviceContext& dc) {
    if (!dc.font)
        dc.font = FindObject(GetStockObject(SYSTEM_FONT));
    if (!dc.font->font)
        dc.font->font = OpenFont(dc.font->logFont);
    return *dc.font->font;
}

namespace {

// A negative length means the text ends at its first null.
std::u16string_view ViewOf(LPCWSTR text, int length) {
    if (text == nullptr)
        return {};
    if (length < 0)
        return std::u16string_view(text);
    return std::u16string_view(text, static_cast<std::size_t>(length));
}

int RunWidth(FontInstance& font, std::u16string_view text) {
    int w = 0;
    for (char16_t c : text)
        w += CharAdvance(font, c);
    return w;
}

// Example: "&File && Exit&" becomes "File & Exit", because a lone "&" at the end is dropped.
std::u16string StripPrefixes(std::u16string_view text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i; // "&&" shows one "&"; "&x" shows x
            out.push_back(text[i]);
        } else if (text[i] != u'&') {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Lines of a text for DrawText: hard breaks always (unless single-line), and
// with word break, soft breaks at blanks so each line fits the width. A word
// longer than the width stays whole on its own line.
std::vector<std::u16string> SplitLines(FontInstance& font, std::u16string_view text, int width,
                                       UINT format) {
    std::vector<std::u16string> lines;
    std::vector<std::u16string_view> hard;
    if (format & DT_SINGLELINE) {
        hard.push_back(text);
    } else {
        std::size_t start = 0;
        // The loop runs one past the end so that the last piece is kept. A text ending in a
        // newline thus gets an empty final line: "a\n" gives "a" and "".
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == u'\n') {
                std::u16string_view line = text.substr(start, i - start);
                if (!line.empty() && line.back() == u'\r')
                    line.remove_suffix(1);
                hard.push_back(line);
                start = i + 1;
            }
        }
    }
    for (std::u16string_view line : hard) {
        // Without word break each hard line is kept whole, however wide it is.
        if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) {
            lines.emplace_back(line);
            continue;
        }
        while (true) {
            if (RunWidth(font, line) <= width) {
                lines.emplace_back(line);
                break;
            }
            // Longest prefix that fits, broken after a blank.
            int w = 0;
            std::size_t lastBreak = std::u16string_view::npos;
            std::size_t i = 0;
            // Blanks are recorded as break points even past the width, so only a non-blank beyond
            // the width stops the scan. Example with 7-pixel characters and width 30: "ab cd ef"
            // stops at "d" (35) after a blank at 2, giving "ab", then "cd" and "ef".
            for (; i < line.size(); ++i) {
                w += CharAdvance(font, line[i]);
                if (w > width && line[i] != u' ')
                    break;
                if (line[i] == u' ')
                    lastBreak = i;
            }
            std::size_t cut;
            std::size_t next;
            if (lastBreak != std::u16string_view::npos) {
                cut = lastBreak;
                next = lastBreak + 1;
            } else {
                // With no blank inside the width, the line breaks at its first blank anywhere, so
                // the overlong word stays whole. With no blank at all, the line stays whole.
                cut = line.find(u' ');
                if (cut == std::u16string_view::npos) {
                    lines.emplace_back(line);
                    break;
                }
                next = cut + 1;
            }
            std::u16string_view head = line.substr(0, cut);
            // Blanks around the break are dropped, so neither line starts or ends with one. If
            // only blanks follow the break, the loop ends.
            while (!head.empty() && head.back() == u' ')
                head.remove_suffix(1);
            lines.emplace_back(head);
            line = line.substr(next);
            while (!line.empty() && line.front() == u' ')
                line.remove_prefix(1);
            if (line.empty())
                break;
        }
    }
    return lines;
}

} // namespace

// Splits with the context's current font. An unknown context gives no lines.
std::vector<std::u16string> WrapTextLines(HDC hdc, std::u16string_view text, int width) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr)
        return {};
    return SplitLines(DcFont(*dc), text, width, DT_WORDBREAK);
}

} // namespace winsys

using namespace winsys;

// The object keeps the LOGFONT as given, while its font instance is shared through OpenFont's
// cache.
HFONT CreateFontIndirect(const LOGFONT* font) {
    if (font == nullptr)
        return nullptr;
    auto o = std::make_shared<GdiObject>();
    o->type = GdiObject::Type::Font;
    o->logFont = *font;
    o->font = OpenFont(*font);
    return static_cast<HFONT>(AddObject(o));
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || metrics == nullptr)
        return FALSE;
    *metrics = FontMetrics(DcFont(*dc));
    return TRUE;
}

// fit counts the leading characters whose running total stays within maxExtent, and stops growing
// once one exceeds it. Example: advances of 7 and maxExtent 20 give totals 7, 14, 21 and fit 2. dx
// receives running totals, not single widths.
BOOL GetTextExtentExPoint(HDC hdc, LPCWSTR text, int length, int maxExtent, int* fit, int* dx,
                          SIZE* size) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || (text == nullptr && length > 0) || length < 0)
        return FALSE;
    FontInstance& font = DcFont(*dc);
    int total = 0;
    int fitted = 0;
    for (int i = 0; i < length; ++i) {
        total += CharAdvance(font, text[i]);
        if (dx != nullptr)
            dx[i] = total;
        if (total <= maxExtent && fitted == i)
            fitted = i + 1;
    }
    if (fit != nullptr)
        *fit = fitted;
    if (size != nullptr)
        *size = SIZE{total, FontMetrics(font).tmHeight};
    return TRUE;
}

BOOL GetTextExtentPoint32(HDC hdc, LPCWSTR text, int length, SIZE* size) {
    return GetTextExtentExPoint(hdc, text, length, 0, nullptr, nullptr, size);
}

BOOL GetTextExtentPoint(HDC hdc, LPCWSTR text, int length, SIZE* size) {
    return GetTextExtentPoint32(hdc, text, length, size);
}

// The options and spacing array are ignored, and the rectangle only narrows the clip. When
// ResolveCanvas fails, the call still returns TRUE without drawing. In opaque mode the background
// fills only the text's own box.
BOOL ExtTextOut(HDC hdc, int x, int y, UINT, const RECT* rect, LPCWSTR text, UINT length,
                const int*) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr)
        return FALSE;
    Canvas c;
    if (!ResolveCanvas(*dc, c))
        return TRUE;
    FontInstance& font = DcFont(*dc);
    std::u16string_view view = ViewOf(text, static_cast<int>(length));
    const int width = RunWidth(font, view);
    if (rect != nullptr)
        c.Restrict(*rect);
    if (dc->backgroundMode == OPAQUE)
        c.Fill(RECT{x, y, x + width, y + FontMetrics(font).tmHeight}, dc->background);
    DrawTextRun(c, font, x, y, view, dc->text);
    return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, LPCWSTR text, int length) {
    if (length < 0)
        return FALSE;
    return ExtTextOut(hdc, x, y, 0, nullptr, text, static_cast<UINT>(length), nullptr);
}

int DrawText(HDC hdc, LPCWSTR text, int length, RECT* rect, UINT format) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || rect == nullptr)
        return 0;
    FontInstance& font = DcFont(*dc);
    const int lineHeight = FontMetrics(font).tmHeight;
    // Prefix markers are stripped before splitting, so widths are measured on the text as shown.
    std::u16string shown = (format & DT_NOPREFIX) ? std::u16string(ViewOf(text, length))
                                                  : StripPrefixes(ViewOf(text, length));
    const int width = rect->right - rect->left;
    std::vector<std::u16string> lines = SplitLines(font, shown, width, format);
    const int height = lineHeight * static_cast<int>(lines.size());
    // With DT_CALCRECT nothing is drawn. bottom gets the total height, and right moves to the
    // widest line unless word break is on and every line fits.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (auto& l : lines)
            widest = std::max(widest, RunWidth(font, l));
        if (!(format & DT_WORDBREAK) || widest > width)
            rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }
    Canvas c;
    if (!ResolveCanvas(*dc, c))
        return height;
    if (!(format & DT_NOCLIP))
        c.Restrict(*rect);
    int y = rect->top;
    // Vertical centring and bottom alignment apply only to single-line text. Example: top 0,
    // bottom 30 and line height 14 centre the line at y = 8.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = rect->bottom - lineHeight;
    }
    // The result runs from the rectangle's top to the bottom of the last line, which is 8 + 14 =
    // 22 in that example.
    const int offset = y - rect->top;
    for (auto& line : lines) {
        const int w = RunWidth(font, line);
        int x = rect->left;
        // A centred or right-aligned line wider than the rectangle starts left of it.
        if (format & DT_CENTER)
            x = rect->left + (width - w) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - w;
        if (dc->backgroundMode == OPAQUE)
            c.Fill(RECT{x, y, x + w, y + lineHeight}, dc->background);
        DrawTextRun(c, font, x, y, line, dc->text);
        y += lineHeight;
    }
    return offset + height;
}

// Cached advances are kept. In fixed mode CharAdvance only bypasses them, so switching back
// restores the measured widths.
void SetFixedWidthTextMetrics(bool on) {
    FixedMetrics() = on;
}
bool FixedWidthTextMetrics() {
    return FixedMetrics();
}
