// Fonts and text: FreeType renders Debian's DejaVu faces; whatever face a
// program names becomes DejaVu Sans (bold or mono as asked; italic is the
// upright face slanted). A face whose file is missing falls back to one that
// exists, and says so once; with no font file at all, characters are drawn as
// boxes rather than not at all. A font file is opened once, and each size of
// it hints its glyphs once: the hinting programs that a size runs before its
// first glyph cost more than many glyphs, so nothing is measured before it
// is needed. Advances are cached per size, since layouts measure every
// character on its own. A fixed-width metrics mode gives layout tests whole,
// predictable numbers.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include "platform/gdi/gdi_internal.h"

namespace winsys {

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr int kSystemFontHeight = 14;
// What a character measures when its glyph cannot be loaded and "x" has not been measured.
constexpr int kDefaultAverageWidth = 7;
// The slant of a drawn italic: x moves right by a fifth of the height above the baseline.
constexpr FT_Fixed kObliqueShear = 0x3333;

bool& FixedMetrics() {
    static bool fixed = std::getenv("CLINAXIS_FIXED_METRICS") != nullptr;
    return fixed;
}

std::string& FontFolder() {
    static std::string folder = kFontFolder;
    return folder;
}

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

// The font files to try for a face, the one it asks for first.
std::vector<std::string> FontFiles(const LOGFONT& lf) {
    std::u16string face = FaceName(lf);
    auto contains = [&](std::u16string_view part) {
        return face.find(part) != std::u16string::npos;
    };
    const bool mono =
        contains(u"Courier") || contains(u"Mono") || (lf.lfPitchAndFamily & 0x3) == FIXED_PITCH;
    const bool bold = lf.lfWeight >= 600;
    const std::string weight = bold ? "-Bold" : "";
    const std::string other = bold ? "" : "-Bold";
    std::vector<std::string> files;
    if (mono)
        files.push_back("DejaVuSansMono" + weight);
    files.push_back("DejaVuSans" + weight);
    files.push_back("DejaVuSans" + other);
    if (!mono) {
        files.push_back("DejaVuSansMono" + weight);
        files.push_back("DejaVuSansMono" + other);
    }
    for (auto& f : files)
        f += ".ttf";
    return files;
}

// A font file opened once: every size drawn from it shares the face.
struct FontFile {
    FT_Face face = nullptr;
    explicit FontFile(FT_Face f) : face(f) {}
    ~FontFile() { FT_Done_Face(face); }
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;
};

std::shared_ptr<FontFile> OpenFontFile(const std::string& path) {
    static std::map<std::string, std::shared_ptr<FontFile>> files;
    if (auto it = files.find(path); it != files.end())
        return it->second;
    FT_Face face = nullptr;
    if (FT_New_Face(Library(), path.c_str(), 0, &face) != 0)
        return nullptr;
    auto file = std::make_shared<FontFile>(face);
    files.emplace(path, file);
    return file;
}

// The first file of the list that exists; says once per missing file which
// one stands in for it.
std::pair<std::string, std::shared_ptr<FontFile>>
OpenFirstFile(const std::vector<std::string>& files) {
    static std::set<std::string> reported;
    if (Library() == nullptr)
        return {};
    for (const std::string& file : files) {
        const std::string path = FontFolder() + file;
        if (auto opened = OpenFontFile(path)) {
            if (file != files.front() && reported.insert(files.front()).second)
                std::fprintf(stderr, "clinaxis: font %s%s is missing; drawing with %s\n",
                             FontFolder().c_str(), files.front().c_str(), file.c_str());
            return {path, opened};
        }
    }
    if (reported.insert(files.front()).second)
        std::fprintf(stderr,
                     "clinaxis: font %s%s is missing and no other font was found there; "
                     "characters are drawn as boxes\n",
                     FontFolder().c_str(), files.front().c_str());
    return {};
}

} // namespace

struct Glyph {
    int advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage;
};

// A face at one size, upright or slanted: FreeType's size object, whose
// hinting programs run when its first glyph loads, and the glyphs and
// advances measured at it. Fonts that differ only in what is drawn around
// the glyphs (an underline, the face name asked for, the character set)
// share one. A width asked for scales the face when the first glyph is
// needed, since finding the scale loads a hinted glyph.
struct ScaledFace {
    std::shared_ptr<FontFile> file; // null: no font file at all
    FT_Size size = nullptr;
    bool italic = false;
    long width = 0; // the width asked for, 0 for the face's own
    long em64 = 0;
    bool widthApplied = false;
    int cell = kSystemFontHeight;
    int ascent = 11;
    int descent = 3;
    int averageWidth = -1; // measured on first use
    std::array<std::int16_t, 256> advances{};
    std::unordered_map<char16_t, int> wideAdvances;
    std::unordered_map<char16_t, Glyph> glyphs;

    ScaledFace() { advances.fill(-1); }
    ~ScaledFace() {
        if (size != nullptr)
            FT_Done_Size(size);
    }
    ScaledFace(const ScaledFace&) = delete;
    ScaledFace& operator=(const ScaledFace&) = delete;

    FT_Face Face() const { return file ? file->face : nullptr; }

    int FixedWidth() const { return width > 0 ? static_cast<int>(width) : std::max(1, cell / 2); }

    // Makes this size the face's present one, slanted as it draws.
    void Activate() {
        FT_Activate_Size(size);
        FT_Matrix slant{0x10000, kObliqueShear, 0, 0x10000};
        FT_Set_Transform(Face(), italic ? &slant : nullptr, nullptr);
    }

    // A character's advance at the present size, measured afresh.
    int RawAdvance(char16_t c, int fallback) {
        if (FT_Load_Char(Face(), c, FT_LOAD_DEFAULT) != 0)
            return fallback;
        return static_cast<int>((Face()->glyph->advance.x + 32) >> 6);
    }

    // Scales the face to the width asked for: the hinted "x" at the face's
    // own proportions gives the ratio.
    void ApplyWidth() {
        if (widthApplied || Face() == nullptr)
            return;
        widthApplied = true;
        if (width <= 0)
            return;
        Activate();
        const int x = RawAdvance(u'x', kDefaultAverageWidth);
        if (x > 0)
            FT_Set_Char_Size(Face(), em64 * width / x, em64, 72, 72);
    }

    // A character's glyph and advance, loaded once: measuring a character
    // renders it too, since what is measured is mostly drawn.
    const Glyph& LoadGlyph(char16_t c) {
        auto it = glyphs.find(c);
        if (it != glyphs.end())
            return it->second;
        Glyph g;
        g.advance = AverageWidth();
        if (Face() != nullptr) {
            ApplyWidth();
            Activate();
            if (FT_Load_Char(Face(), c, FT_LOAD_RENDER) == 0) {
                const FT_GlyphSlot slot = Face()->glyph;
                const FT_Bitmap& bm = slot->bitmap;
                g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
                g.left = slot->bitmap_left;
                g.top = slot->bitmap_top;
                g.width = static_cast<int>(bm.width);
                g.rows = static_cast<int>(bm.rows);
                g.coverage.resize(static_cast<std::size_t>(g.width) * g.rows);
                for (int y = 0; y < g.rows; ++y)
                    for (int x = 0; x < g.width; ++x) {
                        unsigned v = 0;
                        if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
                            v = bm.buffer[y * bm.pitch + x];
                        else if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                            v = (bm.buffer[y * bm.pitch + x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
                        g.coverage[static_cast<std::size_t>(y) * g.width + x] =
                            static_cast<std::uint8_t>(v);
                    }
            }
        }
        return glyphs.emplace(c, std::move(g)).first->second;
    }

    int MeasuredAdvance(char16_t c) { return LoadGlyph(c).advance; }

    // The advance of "x", which a glyph that does not load takes too.
    int AverageWidth() {
        if (averageWidth >= 0)
            return averageWidth;
        if (Face() == nullptr) {
            averageWidth = FixedWidth();
            return averageWidth;
        }
        // Loading "x" needs a stand-in should it fail.
        averageWidth = kDefaultAverageWidth;
        averageWidth = MeasuredAdvance(u'x');
        return averageWidth;
    }

    int MaxWidth() {
        if (Face() == nullptr)
            return FixedWidth();
        ApplyWidth();
        return static_cast<int>((size->metrics.max_advance + 63) >> 6);
    }
};

namespace {

// The face of `path` at a height (in pixels: the cell when positive, the em
// when negative) and width, upright or slanted, made once.
std::shared_ptr<ScaledFace> FindScaledFace(const std::string& path, std::shared_ptr<FontFile> file,
                                           long height, long width, bool italic) {
    using Key = std::tuple<std::string, long, long, bool>;
    static std::map<Key, std::shared_ptr<ScaledFace>> scaled;
    Key key{path, height, width, italic};
    if (auto it = scaled.find(key); it != scaled.end())
        return it->second;
    auto s = std::make_shared<ScaledFace>();
    s->italic = italic;
    s->width = width;
    FT_Face face = file ? file->face : nullptr;
    if (face != nullptr && FT_New_Size(face, &s->size) != 0)
        face = nullptr;
    if (face != nullptr) {
        s->file = std::move(file);
        s->Activate();
        const long units = face->units_per_EM;
        const long span = face->ascender - face->descender;
        s->em64 = height > 0 ? height * 64 * units / span : -height * 64;
        FT_Set_Char_Size(face, 0, s->em64, 72, 72);
        if (height > 0) {
            s->cell = static_cast<int>(height);
            s->ascent = static_cast<int>((height * face->ascender + span / 2) / span);
        } else {
            s->ascent = static_cast<int>((s->size->metrics.ascender + 63) >> 6);
            s->cell = s->ascent + static_cast<int>((-s->size->metrics.descender + 63) >> 6);
        }
        s->descent = s->cell - s->ascent;
    } else {
        s->cell = static_cast<int>(height > 0 ? height : -height);
        s->ascent = s->cell - s->cell / 5;
        s->descent = s->cell / 5;
    }
    scaled.emplace(std::move(key), s);
    return s;
}

} // namespace

struct FontInstance {
    LOGFONT lf{};
    std::shared_ptr<ScaledFace> scaled;
};

std::shared_ptr<FontInstance> OpenFont(const LOGFONT& given) {
    LOGFONT lf{};
    std::memcpy(&lf, &given, offsetof(LOGFONT, lfFaceName));
    for (std::size_t i = 0; i < 31 && given.lfFaceName[i] != 0; ++i)
        lf.lfFaceName[i] = given.lfFaceName[i];
    std::string key(reinterpret_cast<const char*>(&lf), sizeof(lf));
    key += FontFolder();
    static std::map<std::string, std::shared_ptr<FontInstance>> cache;
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    auto font = std::make_shared<FontInstance>();
    font->lf = lf;
    auto [path, file] = OpenFirstFile(FontFiles(lf));
    const long height = lf.lfHeight == 0 ? kSystemFontHeight : lf.lfHeight;
    font->scaled =
        FindScaledFace(path, std::move(file), height, std::max<long>(lf.lfWidth, 0), lf.lfItalic);
    cache[key] = font;
    return font;
}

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

int CharAdvance(FontInstance& font, char16_t c) {
    if (c == u'\t')
        c = u' ';
    if (c < 0x20)
        return 0;
    ScaledFace& s = *font.scaled;
    if (FixedMetrics())
        return s.FixedWidth();
    if (c < 256) {
        std::int16_t& slot = s.advances[c];
        if (slot < 0)
            slot = static_cast<std::int16_t>(s.MeasuredAdvance(c));
        return slot;
    }
    auto it = s.wideAdvances.find(c);
    if (it != s.wideAdvances.end())
        return it->second;
    int a = s.MeasuredAdvance(c);
    s.wideAdvances[c] = a;
    return a;
}

LineMetrics FontLineMetrics(const FontInstance& font) {
    const ScaledFace& s = *font.scaled;
    if (FixedMetrics())
        return LineMetrics{s.cell, s.cell - s.cell / 5};
    return LineMetrics{s.cell, s.ascent};
}

TEXTMETRIC FontMetrics(FontInstance& font) {
    ScaledFace& s = *font.scaled;
    TEXTMETRIC tm{};
    if (FixedMetrics()) {
        tm.tmHeight = s.cell;
        tm.tmAscent = s.cell - s.cell / 5;
        tm.tmDescent = s.cell / 5;
        tm.tmAveCharWidth = s.FixedWidth();
        tm.tmMaxCharWidth = s.FixedWidth();
    } else {
        tm.tmHeight = s.cell;
        tm.tmAscent = s.ascent;
        tm.tmDescent = s.descent;
        tm.tmAveCharWidth = s.AverageWidth();
        tm.tmMaxCharWidth = s.MaxWidth();
    }
    tm.tmWeight = font.lf.lfWeight == 0 ? FW_NORMAL : font.lf.lfWeight;
    tm.tmItalic = font.lf.lfItalic;
    tm.tmUnderlined = font.lf.lfUnderline;
    tm.tmStruckOut = font.lf.lfStrikeOut;
    tm.tmCharSet = font.lf.lfCharSet;
    tm.tmPitchAndFamily = static_cast<BYTE>((font.lf.lfPitchAndFamily & 0xF0) | VARIABLE_PITCH);
    return tm;
}

int TabStopWidth(FontInstance& font) {
    return std::max(8 * static_cast<int>(FontMetrics(font).tmAveCharWidth), 1);
}

int AdvanceAt(FontInstance& font, char16_t c, int x, int tabStop) {
    if (c == u'\t' && tabStop > 0)
        return tabStop - ((x % tabStop) + tabStop) % tabStop;
    return CharAdvance(font, c);
}

int RunWidth(FontInstance& font, std::u16string_view text, int tabStop) {
    int w = 0;
    for (char16_t c : text)
        w += AdvanceAt(font, c, w, tabStop);
    return w;
}

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// Breaks one hard line, text[from, to), into lines of at most `width`.
// Blanks never overflow a line; a break after blanks is taken when a word
// does not fit, and a word wider than the whole line breaks where it
// overflows. Each character is measured at most twice.
void WrapHardLine(FontInstance& font, std::u16string_view text, std::size_t from, std::size_t to,
                  std::size_t after, int width, int tabStop, std::vector<TextLine>& lines) {
    std::size_t pos = from;
    for (;;) {
        int x = 0;
        std::size_t breakAt = std::u16string_view::npos; // first blank after a word
        std::size_t i = pos;
        bool overflow = false;
        for (; i < to; ++i) {
            const char16_t c = text[i];
            const int advance = AdvanceAt(font, c, x, tabStop);
            if (IsBlank(c)) {
                if (i > pos && !IsBlank(text[i - 1]))
                    breakAt = i;
                x += advance;
                continue;
            }
            if (x + advance > width && i > pos &&
                (breakAt != std::u16string_view::npos || width > 0)) {
                overflow = true;
                break;
            }
            x += advance;
        }
        if (!overflow) {
            std::size_t end = to;
            while (end > pos && IsBlank(text[end - 1]))
                --end;
            lines.push_back(TextLine{pos, end - pos, after});
            return;
        }
        std::size_t end = i;
        std::size_t next = i;
        if (breakAt != std::u16string_view::npos) {
            end = breakAt;
            next = breakAt;
            while (next < to && IsBlank(text[next]))
                ++next;
        }
        lines.push_back(TextLine{pos, end - pos, next});
        pos = next;
        if (pos >= to) {
            lines.back().next = after;
            return;
        }
    }
}

} // namespace

std::vector<TextLine> LayoutTextLines(FontInstance& font, std::u16string_view text, int width,
                                      UINT format) {
    std::vector<TextLine> lines;
    const bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
    const int tabStop = (format & DT_EXPANDTABS) ? TabStopWidth(font) : 0;
    if (format & DT_SINGLELINE) {
        lines.push_back(TextLine{0, text.size(), text.size()});
        return lines;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\n')
            continue;
        std::size_t end = i;
        if (end > start && text[end - 1] == u'\r')
            --end;
        const std::size_t after = i < text.size() ? i + 1 : i;
        if (wrap)
            WrapHardLine(font, text, start, end, after, width, tabStop, lines);
        else
            lines.push_back(TextLine{start, end - start, after});
        start = i + 1;
    }
    return lines;
}

namespace {

// With no font file at all a character still shows, as the outline of its cell.
void DrawBoxGlyph(Canvas& canvas, int x, int top, int baseline, int advance, COLORREF colour) {
    const int right = x + std::max(advance - 2, 1);
    for (int px = x + 1; px <= right; ++px) {
        canvas.Plot(px, top, colour);
        canvas.Plot(px, baseline - 1, colour);
    }
    for (int py = top; py < baseline; ++py) {
        canvas.Plot(x + 1, py, colour);
        canvas.Plot(right, py, colour);
    }
}

void RecordGlyph(const Canvas& canvas, char16_t c, RECT ink) {
    std::vector<PaintedGlyph>* recorder = GlyphRecorder();
    if (recorder == nullptr || canvas.surface != &ScreenSurface())
        return;
    OffsetRect(&ink, canvas.origin.x, canvas.origin.y);
    bool whole = true;
    for (int sy = ink.top; sy < ink.bottom && whole; ++sy)
        for (int sx = ink.left; sx < ink.right && whole; ++sx)
            whole = canvas.Writable(sx, sy);
    recorder->push_back(PaintedGlyph{c, ink, whole});
}

} // namespace

std::vector<PaintedGlyph>*& GlyphRecorder() {
    static std::vector<PaintedGlyph>* recorder = nullptr;
    return recorder;
}

void DrawTextRun(Canvas& canvas, FontInstance& font, int x, int y, std::u16string_view text,
                 COLORREF colour, const RunStyle& style) {
    const LineMetrics line = FontLineMetrics(font);
    const int baseline = y + line.ascent;
    int pen = x;
    std::size_t nextUnderline = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const int advance = AdvanceAt(font, c, pen - x, style.tabStop);
        const bool shown =
            !style.wholeCharacters || (pen >= style.clipLeft && pen + advance <= style.clipRight);
        if (c > 0x20 && shown) {
            if (font.scaled->Face() == nullptr) {
                DrawBoxGlyph(canvas, pen, y + line.height / 4, baseline, advance, colour);
                RecordGlyph(canvas, c,
                            RECT{pen + 1, y + line.height / 4, pen + std::max(advance - 2, 1) + 1,
                                 baseline});
            } else {
                const Glyph& g = font.scaled->LoadGlyph(c);
                // In the fixed-width mode a glyph is centred in its fixed cell.
                const int shift = FixedMetrics() ? (advance - g.advance) / 2 : 0;
                const int left = pen + shift + g.left;
                const int top = baseline - g.top;
                canvas.BlendCoverage(left, top, g.width, g.rows, g.coverage.data(), colour);
                // A stroke that overhangs the character's cell is no part of it.
                RecordGlyph(canvas, c,
                            RECT{std::max(left, pen), top, std::min(left + g.width, pen + advance),
                                 top + g.rows});
            }
        }
        while (nextUnderline < style.underlined.size() && style.underlined[nextUnderline] < i)
            ++nextUnderline;
        if (shown && nextUnderline < style.underlined.size() &&
            style.underlined[nextUnderline] == i)
            for (int px = pen; px < pen + advance; ++px)
                canvas.Plot(px, baseline + 1, colour);
        pen += advance;
    }
    if (font.lf.lfUnderline)
        for (int px = x; px < pen; ++px)
            canvas.Plot(px, baseline + 1, colour);
}

FontInstance& DcFont(DeviceContext& dc) {
    if (!dc.font)
        dc.font = FindObject(GetStockObject(SYSTEM_FONT));
    if (!dc.font->font)
        dc.font->font = OpenFont(dc.font->logFont);
    return *dc.font->font;
}

std::vector<TextLine> LayoutTextLines(HDC hdc, std::u16string_view text, int width, UINT format) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr)
        return {};
    return LayoutTextLines(DcFont(*dc), text, width, format);
}

namespace {

std::u16string_view ViewOf(LPCWSTR text, int length) {
    if (text == nullptr)
        return {};
    if (length < 0)
        return std::u16string_view(text);
    return std::u16string_view(text, static_cast<std::size_t>(length));
}

// "&x" shows x underlined, "&&" shows one "&" and a last lone "&" nothing.
std::u16string StripPrefixes(std::u16string_view text, std::vector<std::size_t>& underlined) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 1 >= text.size())
            break;
        ++i;
        if (text[i] != u'&')
            underlined.push_back(out.size());
        out.push_back(text[i]);
    }
    return out;
}

constexpr std::u16string_view kEllipsis = u"...";

// A line as DrawText shows it: cut with "..." when DT_END_ELLIPSIS asks and
// it is wider than `width`.
struct ShownLine {
    std::u16string_view text;
    int width = 0;
    bool ellipsis = false;
};

ShownLine Shape(FontInstance& font, std::u16string_view line, int width, UINT format, int tabStop) {
    ShownLine shown{line, RunWidth(font, line, tabStop), false};
    // A rectangle with no width only measures.
    if (!(format & DT_END_ELLIPSIS) || width <= 0 || shown.width <= width)
        return shown;
    const int dots = RunWidth(font, kEllipsis, 0);
    int x = 0;
    std::size_t keep = 0;
    while (keep < line.size()) {
        const int advance = AdvanceAt(font, line[keep], x, tabStop);
        if (x + advance + dots > width)
            break;
        x += advance;
        ++keep;
    }
    shown.text = line.substr(0, keep);
    shown.width = x + dots;
    shown.ellipsis = true;
    return shown;
}

} // namespace

int DrawTextWith(HDC hdc, std::u16string_view given, RECT* rect, UINT format,
                 bool wholeCharacters) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || rect == nullptr)
        return 0;
    FontInstance& font = DcFont(*dc);
    const int lineHeight = FontLineMetrics(font).height;
    std::vector<std::size_t> underlined;
    const std::u16string text =
        (format & DT_NOPREFIX) ? std::u16string(given) : StripPrefixes(given, underlined);
    const int width = rect->right - rect->left;
    const int tabStop = (format & DT_EXPANDTABS) ? TabStopWidth(font) : 0;
    const std::vector<TextLine> lines = LayoutTextLines(font, text, width, format);
    const int height = lineHeight * static_cast<int>(lines.size());
    const std::u16string_view all(text);
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const TextLine& l : lines)
            widest = std::max(
                widest, Shape(font, all.substr(l.start, l.length), width, format, tabStop).width);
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
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = rect->bottom - lineHeight;
    }
    const int offset = y - rect->top;
    RunStyle style;
    style.tabStop = tabStop;
    style.wholeCharacters = wholeCharacters && !(format & DT_NOCLIP);
    style.clipLeft = rect->left;
    style.clipRight = rect->right;
    std::size_t firstUnderline = 0;
    std::vector<std::size_t> lineUnderlines;
    for (const TextLine& l : lines) {
        // Lines above or below what can be drawn cost nothing more.
        if (y + c.origin.y >= c.clip.bottom)
            break;
        if (y + lineHeight + c.origin.y <= c.clip.top) {
            y += lineHeight;
            continue;
        }
        const ShownLine shown = Shape(font, all.substr(l.start, l.length), width, format, tabStop);
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (width - shown.width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - shown.width;
        if (dc->backgroundMode == OPAQUE)
            c.Fill(RECT{x, y, x + shown.width, y + lineHeight}, dc->background);
        lineUnderlines.clear();
        while (firstUnderline < underlined.size() && underlined[firstUnderline] < l.start)
            ++firstUnderline;
        for (std::size_t k = firstUnderline;
             k < underlined.size() && underlined[k] < l.start + shown.text.size(); ++k)
            lineUnderlines.push_back(underlined[k] - l.start);
        style.underlined = lineUnderlines;
        DrawTextRun(c, font, x, y, shown.text, dc->text, style);
        if (shown.ellipsis) {
            RunStyle plain;
            plain.wholeCharacters = style.wholeCharacters;
            plain.clipLeft = style.clipLeft;
            plain.clipRight = style.clipRight;
            DrawTextRun(c, font, x + shown.width - RunWidth(font, kEllipsis, 0), y, kEllipsis,
                        dc->text, plain);
        }
        y += lineHeight;
    }
    return offset + height;
}

} // namespace winsys

using namespace winsys;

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
        *size = SIZE{total, FontLineMetrics(font).height};
    return TRUE;
}

BOOL GetTextExtentPoint32(HDC hdc, LPCWSTR text, int length, SIZE* size) {
    return GetTextExtentExPoint(hdc, text, length, 0, nullptr, nullptr, size);
}

BOOL GetTextExtentPoint(HDC hdc, LPCWSTR text, int length, SIZE* size) {
    return GetTextExtentPoint32(hdc, text, length, size);
}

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
    const int width = RunWidth(font, view, 0);
    if (rect != nullptr)
        c.Restrict(*rect);
    if (dc->backgroundMode == OPAQUE)
        c.Fill(RECT{x, y, x + width, y + FontLineMetrics(font).height}, dc->background);
    DrawTextRun(c, font, x, y, view, dc->text);
    return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, LPCWSTR text, int length) {
    if (length < 0)
        return FALSE;
    return ExtTextOut(hdc, x, y, 0, nullptr, text, static_cast<UINT>(length), nullptr);
}

int DrawText(HDC hdc, LPCWSTR text, int length, RECT* rect, UINT format) {
    return DrawTextWith(hdc, ViewOf(text, length), rect, format, false);
}

// Settings of tests (declared in driving/window_testing.h).
void SetFixedWidthTextMetrics(bool on) {
    FixedMetrics() = on;
}
bool FixedWidthTextMetrics() {
    return FixedMetrics();
}

void SetFontFolder(const std::string& folder) {
    FontFolder() = folder.empty() ? std::string(kFontFolder) : folder;
    if (!FontFolder().empty() && FontFolder().back() != '/')
        FontFolder() += '/';
}
