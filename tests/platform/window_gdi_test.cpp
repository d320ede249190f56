/*
 * Checks text measuring, pixel drawing, clipping and resource images through the GDI-style calls
 * on test windows and memory contexts. Each test builds its windows with MakeTestWindow and calls
 * PumpMessages before reading pixels, so the windows have painted their background first. Results
 * are read back with ScreenPixel, or with GetPixel for memory contexts. Fonts come from the local
 * Font helper; images come from tables handed to RegisterProgramResources, which the later tests
 * overwrite with their own.
 */
#include <climits>
#include <cstdio>
#include <filesystem>

#include "tests/platform/window_test_support.h"

namespace {

using WindowGdiTest = WindowTest;

// Builds a LOGFONT from height, width and weight only, leaving every other field zero from the
// value-initialization.
LOGFONT Font(LPCWSTR face, int height, int width, int weight) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfWeight = weight;
    // Copies at most 31 characters, so with a 32-element face name the last element keeps the zero
    // from lf{} as the terminator.
    for (int i = 0; face[i] != 0 && i < 31; ++i)
        lf.lfFaceName[i] = face[i];
    return lf;
}

// With fixed metrics every character is exactly the font's width: 7 pixels here, so "Sepsis"
// measures 6 × 7 = 42.
TEST_F(WindowGdiTest, FixedMetricsMeasureEveryCharacterAtTheFontsWidth) {
    HWND w = MakeTestWindow();
    HDC hdc = GetDC(w);
    LOGFONT lf = Font(u"Frutiger Linotype", 15, 7, 700);
    HFONT bold = CreateFontIndirect(&lf);
    SelectObject(hdc, bold);
    int fit = 0;
    int dx[6] = {};
    SIZE size{};
    // A limit of 30 pixels lets four characters fit, since 4 × 7 = 28 ≤ 30 and 5 × 7 = 35 > 30.
    // The running widths in dx are still filled for all six characters, which is why dx[5] is 42.
    ASSERT_TRUE(GetTextExtentExPoint(hdc, u"Sepsis", 6, 30, &fit, dx, &size));
    EXPECT_EQ(size.cx, 42);
    EXPECT_EQ(size.cy, 15);
    EXPECT_EQ(fit, 4);
    EXPECT_EQ(dx[0], 7);
    EXPECT_EQ(dx[5], 42);
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    EXPECT_EQ(tm.tmHeight, 15);
    EXPECT_EQ(tm.tmAveCharWidth, 7);
    EXPECT_EQ(tm.tmWeight, 700);
    ReleaseDC(w, hdc);
    DeleteObject(bold);
}

// At 7 pixels a character, a 70-pixel rectangle holds ten characters, so the words wrap as "one
// two" (49) and "three four" (70).
TEST_F(WindowGdiTest, DrawTextMeasuresWrappedLines) {
    HWND w = MakeTestWindow();
    HDC hdc = GetDC(w); // the system font: 14 high, 7 wide here
    RECT r{0, 0, 70, 0};
    // DT_CALCRECT only measures and returns the height: two lines of 14 give 28. The right edge
    // stays 70 because no line is wider.
    const int height = DrawText(hdc, u"one two three four", -1, &r, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(height, 28); // "one two" / "three four"
    EXPECT_EQ(r.bottom, 28);
    EXPECT_EQ(r.right, 70);
    RECT single{0, 0, 10, 0};
    DrawText(hdc, u"abc", -1, &single, DT_CALCRECT | DT_SINGLELINE);
    // On a single line, DT_CALCRECT widens the rectangle to fit the text: 3 × 7 = 21, past the
    // given right edge of 10.
    EXPECT_EQ(single.right, 21);
    RECT lines{0, 0, 200, 0};
    // Both "\r\n" and a bare "\n" break a line, so the three lines give 3 × 14 = 42.
    EXPECT_EQ(DrawText(hdc, u"a\r\nb\nc", -1, &lines, DT_CALCRECT), 42);
    ReleaseDC(w, hdc);
}

// WM_SETFONT on the window does not change what a new context from GetDC starts with. Only the
// context that had the font selected measures with it.
TEST_F(WindowGdiTest, AFreshDcHasTheSystemFontAndAKeptDcKeepsItsFont) {
    HWND w = MakeTestWindow();
    LOGFONT lf = Font(u"Tahoma", 20, 10, 400);
    HFONT big = CreateFontIndirect(&lf);
    SendMessage(w, WM_SETFONT, reinterpret_cast<WPARAM>(big), 0);
    HDC kept = GetDC(w);
    SelectObject(kept, big);
    HDC fresh = GetDC(w);
    SIZE a{}, b{};
    // "ab" is 2 × 10 = 20 with the selected font and 2 × 7 = 14 with the system font. After the
    // window is gone, "abc" gives 3 × 10 = 30.
    GetTextExtentPoint32(kept, u"ab", 2, &a);
    GetTextExtentPoint32(fresh, u"ab", 2, &b);
    EXPECT_EQ(a.cx, 20);
    EXPECT_EQ(b.cx, 14);
    ReleaseDC(w, fresh);
    DestroyWindow(w); // a kept context still measures after its window is gone
    GetTextExtentPoint32(kept, u"abc", 3, &a);
    EXPECT_EQ(a.cx, 30);
    // The window is already destroyed, so this context is released with no window.
    ReleaseDC(nullptr, kept);
}

TEST_F(WindowGdiTest, RealGlyphsHaveTheirOwnWidths) {
    // Switches text measuring from the fixed 7-pixel metrics to real glyph widths for the rest of
    // this test.
    SetFixedWidthTextMetrics(false);
    HDC hdc = GetDC(nullptr);
    SIZE wide{}, narrow{};
    GetTextExtentPoint32(hdc, u"WWW", 3, &wide);
    GetTextExtentPoint32(hdc, u"iii", 3, &narrow);
    EXPECT_GT(wide.cx, narrow.cx);
    EXPECT_GT(narrow.cx, 0);
    ReleaseDC(nullptr, hdc);
}

// The window's coordinates equal screen coordinates here. So (15,15) lies in the child, (60,60)
// under the window above, and (140,140) is outside "below" altogether.
TEST_F(WindowGdiTest, DrawingIsClippedToWhatTheWindowShows) {
    HWND below = MakeTestWindow(WS_VISIBLE, 0, 0, 100, 100);
    HWND child = MakeTestWindow(WS_VISIBLE | WS_CHILD, 10, 10, 20, 20, below);
    HWND above = MakeTestWindow(WS_VISIBLE, 50, 50, 100, 100);
    // Lets the windows paint before the fill, so uncovered areas read as the painted white.
    PumpMessages();
    HDC hdc = GetDC(below);
    RECT all{0, 0, 100, 100};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(hdc, &all, red);
    EXPECT_EQ(ScreenPixel(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(ScreenPixel(15, 15), RGB(255, 255, 255)); // the child keeps its pixels
    EXPECT_EQ(ScreenPixel(60, 60), RGB(255, 255, 255)); // so does the window above
    // This point lies outside the 100 × 100 window, so the fill did not reach it even though the
    // rectangle was drawn through its context.
    EXPECT_EQ(ScreenPixel(140, 140), RGB(255, 255, 255));
    ReleaseDC(below, hdc);
    DeleteObject(red);
    (void)child;
    (void)above;
}

TEST_F(WindowGdiTest, ShapesAndPens) {
    HWND w = MakeTestWindow();
    PumpMessages();
    HDC hdc = GetDC(w);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(150, 150, 150));
    HGDIOBJ old = SelectObject(hdc, pen);
    // LineTo draws from the current position up to, but not including, the end point, so x runs 10
    // to 19.
    MoveToEx(hdc, 10, 10, nullptr);
    LineTo(hdc, 20, 10);
    EXPECT_EQ(ScreenPixel(10, 10), RGB(150, 150, 150));
    EXPECT_EQ(ScreenPixel(19, 10), RGB(150, 150, 150));
    EXPECT_EQ(ScreenPixel(20, 10), RGB(255, 255, 255)); // the end point stays undrawn
    SelectObject(hdc, GetStockObject(BLACK_PEN));
    SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    // The outline uses the right and bottom edges exclusively: with a 1-pixel pen the border is at
    // 30 and 39. The white brush fills the inside.
    Rectangle(hdc, 30, 30, 40, 40);
    EXPECT_EQ(ScreenPixel(30, 30), RGB(0, 0, 0));
    EXPECT_EQ(ScreenPixel(39, 39), RGB(0, 0, 0));
    EXPECT_EQ(ScreenPixel(35, 35), RGB(255, 255, 255));
    SelectObject(hdc, old);
    DeleteObject(pen);
    ReleaseDC(w, hdc);
}

// The copy asks for 400 × 400 but is clipped twice: to the 10 × 10 source bitmap and to the 100 ×
// 50 window.
TEST_F(WindowGdiTest, BitBltFromAMemoryContextIsClippedToItsTarget) {
    HWND w = MakeTestWindow(WS_VISIBLE, 0, 0, 100, 50);
    PumpMessages();
    HDC hdc = GetDC(w);
    HDC memory = CreateCompatibleDC(hdc);
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, 10, 10);
    SelectObject(memory, bitmap);
    RECT r{0, 0, 10, 10};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(memory, &r, blue);
    // Only x and y 5 to 14 come from the source. Anything past 15 keeps its white, and anything
    // below the window's 50 rows is left untouched.
    BitBlt(hdc, 5, 5, 400, 400, memory, 0, 0, SRCCOPY);
    EXPECT_EQ(ScreenPixel(5, 5), RGB(0, 0, 255));
    EXPECT_EQ(ScreenPixel(14, 14), RGB(0, 0, 255));
    EXPECT_EQ(ScreenPixel(15, 15), RGB(255, 255, 255)); // beyond the source
    EXPECT_EQ(ScreenPixel(5, 60), RGB(64, 64, 64));     // beyond the window
    BITMAP bm{};
    // Selecting and copying from the bitmap leaves its reported size at the 10 it was created
    // with.
    GetObject(bitmap, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 10);
    DeleteDC(memory);
    DeleteObject(bitmap);
    DeleteObject(blue);
    ReleaseDC(w, hdc);
}

// A 2 x 1 PNG: one red pixel, one transparent one.
const unsigned char kTinyPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4,
    0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00, 0x0f, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
    0xcf, 0xc0, 0x00, 0x44, 0x0c, 0x0c, 0x00, 0x0c, 0xfc, 0x01, 0xff, 0x5c, 0xfd, 0x14, 0x95,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Loads an image and a string from registered resources, draws the image, then saves a screenshot
// to a temporary file.
TEST_F(WindowGdiTest, ResourceBitmapsAndScreenshots) {
    static const ResourceImage bitmaps[] = {{110, kTinyPng}};
    static const ResourceString strings[] = {{1, u"Clinaxis Launching"}};
    // The tables are static because RegisterProgramResources keeps the pointer for use after this
    // line.
    static const ProgramResources resources{{}, strings, bitmaps, {}, {}};
    RegisterProgramResources(&resources);
    HBITMAP bitmap = LoadBitmap(nullptr, MAKEINTRESOURCE(110));
    // An id with no entry in the image table loads nothing.
    EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(111)), nullptr);
    char16_t text[8];
    // With a buffer of 8, LoadString copies 7 characters plus the terminator and returns the 7 it
    // copied.
    EXPECT_EQ(LoadString(nullptr, 1, text, 8), 7);
    EXPECT_EQ(std::u16string(text), u"Clinaxi");
    ASSERT_NE(bitmap, nullptr);
    {
        BITMAP bm{};
        GetObject(bitmap, sizeof(bm), &bm);
        EXPECT_EQ(bm.bmWidth, 2);
        HWND w = MakeTestWindow();
        PumpMessages();
        HDC hdc = GetDC(w);
        HDC memory = CreateCompatibleDC(hdc);
        SelectObject(memory, bitmap);
        // Copies the 2 × 1 image onto the window through a memory context, the same path a program
        // would use.
        BitBlt(hdc, 0, 0, 2, 1, memory, 0, 0, SRCCOPY);
        EXPECT_EQ(ScreenPixel(0, 0), RGB(255, 0, 0));
        EXPECT_EQ(ScreenPixel(1, 0), RGB(255, 255, 255)); // transparency shows white
        DeleteDC(memory);
        ReleaseDC(w, hdc);
    }
    // The file is written to the temporary directory, checked only for being non-empty, and then
    // removed.
    const auto path = std::filesystem::temp_directory_path() / "clinaxis_window_shot.png";
    ASSERT_TRUE(SaveScreenshot(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    std::filesystem::remove(path);
}

// A STATIC control whose text is "#110" shows the resource with that number. SS_BITMAP takes it
// from the image table in the third place, SS_ICON from the one in the fourth.
TEST_F(WindowGdiTest, PictureStaticsShowTheirResourceImage) {
    static const ResourceImage images[] = {{110, kTinyPng}};
    static const ProgramResources resources{{}, {}, images, images, {}};
    RegisterProgramResources(&resources);
    HWND parent = MakeTestWindow();
    HWND picture = CreateWindowEx(0, u"STATIC", u"#110", WS_CHILD | WS_VISIBLE | SS_BITMAP, 10, 10,
                                  2, 1, parent, nullptr, nullptr, nullptr);
    HWND icon = CreateWindowEx(0, u"STATIC", u"#110", WS_CHILD | WS_VISIBLE | SS_ICON, 20, 10, 2, 1,
                               parent, nullptr, nullptr, nullptr);
    PumpMessages();
    EXPECT_EQ(ScreenPixel(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(ScreenPixel(20, 10), RGB(255, 0, 0));
    EXPECT_EQ(ScreenPixel(21, 10),
              RGB(255, 255, 255)); // the icon's clear pixel shows the background
    // A new compatible bitmap is black. Handing it over with STM_SETIMAGE returns the image shown
    // before, which is nonzero because the resource was loaded.
    HBITMAP other = CreateCompatibleBitmap(nullptr, 2, 1); // black
    const LRESULT old =
        SendMessage(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(other));
    // The control repaints with the new image only after the messages are pumped.
    EXPECT_NE(old, 0);
    PumpMessages();
    EXPECT_EQ(ScreenPixel(10, 10), RGB(0, 0, 0));
    (void)icon;
}

// Images stored decoded, as the programs embed them: 0xAABBGGRR.
TEST_F(WindowGdiTest, ImagesStoredDecodedShowOpaqueOnWhiteOrKeepTheirClearPixels) {
    // Read as 0xAABBGGRR: an opaque red, a fully clear white, and a blue at alpha 0x80.
    static const std::uint32_t pixels[] = {0xFF0000FF, 0x00FFFFFF, 0x80FF0000};
    // No PNG here: the entry gives width 3, height 1 and the pixel array directly.
    static const ResourceImage images[] = {{120, {}, 3, 1, pixels}};
    static const ProgramResources resources{{}, {}, images, images, {}};
    RegisterProgramResources(&resources);
    HBITMAP bitmap = LoadBitmap(nullptr, MAKEINTRESOURCE(120));
    ASSERT_NE(bitmap, nullptr);
    BITMAP bm{};
    ASSERT_NE(GetObject(bitmap, sizeof(bm), &bm), 0); // before it was ever drawn
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(bm.bmHeight, 1);
    HWND w = MakeTestWindow();
    HWND icon = CreateWindowEx(0, u"STATIC", u"#120", WS_CHILD | WS_VISIBLE | SS_ICON, 20, 20, 3, 1,
                               w, nullptr, nullptr, nullptr);
    PumpMessages();
    HDC hdc = GetDC(w);
    RECT all{0, 0, 240, 320};
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(hdc, &all, green);
    HDC memory = CreateCompatibleDC(hdc);
    SelectObject(memory, bitmap);
    // The window is first filled green, so the results show that a copied bitmap does not blend
    // with what lay below. Clear pixels come out white instead.
    BitBlt(hdc, 0, 0, 3, 1, memory, 0, 0, SRCCOPY);
    EXPECT_EQ(ScreenPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(ScreenPixel(1, 0), RGB(255, 255, 255)); // clear shows white, not what lay below
    // Blending with white at alpha 128 keeps 255 × 127 / 255 = 127 in red and green while blue
    // stays 255.
    EXPECT_EQ(ScreenPixel(2, 0), RGB(127, 127, 255)); // half clear: half white
    DeleteDC(memory);
    ReleaseDC(w, hdc);
    DeleteObject(green);
    InvalidateRect(icon, nullptr, TRUE);
    PumpMessages();
    EXPECT_EQ(ScreenPixel(20, 20), RGB(255, 0, 0));
    EXPECT_EQ(ScreenPixel(21, 20),
              RGB(255, 255, 255)); // the icon's clear pixel shows the background
    DeleteObject(bitmap);
}

// A window's pixels end exactly where the windows over it begin, whatever
// column they begin at.
TEST_F(WindowGdiTest, FillsAndCopiesStopAtEveryColumnWhereAWindowAboveBegins) {
    // The children below are placed so their left or right edges fall on many different columns.
    // Each must cut the parent's drawing off exactly there.
    HWND parent = MakeTestWindow(WS_VISIBLE, 0, 0, 240, 100);
    // Rectangles in parent coordinates. The one at {200,10,240,60} spans the first three checked
    // rows; the last one spans row 75 from column 1 to 238.
    const RECT children[] = {{0, 10, 1, 20},     {62, 10, 66, 20},   {63, 30, 64, 40},
                             {64, 30, 130, 40},  {127, 50, 129, 60}, {191, 50, 192, 60},
                             {200, 10, 240, 60}, {1, 70, 239, 80}};
    for (const RECT& r : children)
        MakeTestWindow(WS_VISIBLE | WS_CHILD, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       parent);
    PumpMessages();
    // Mirrors the children's rectangles so each pixel's expected color can be worked out
    // independently of the window system.
    auto covered = [&](int x, int y) {
        for (const RECT& r : children)
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
                return true;
        return false;
    };
    HDC hdc = GetDC(parent);
    RECT all{0, 0, 240, 100};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(hdc, &all, red);
    HDC memory = CreateCompatibleDC(hdc);
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, 240, 10);
    SelectObject(memory, bitmap);
    RECT band{0, 0, 240, 10};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(memory, &band, blue);
    // The blue band lands on rows 35 to 44 of the parent, so among the checked rows only 35 is
    // blue where nothing covers it.
    BitBlt(hdc, 0, 35, 240, 10, memory, 0, 0, SRCCOPY);
    // One row in each band of children. Covered pixels stay white, row 35 is blue, and every other
    // uncovered pixel is red from the fill.
    for (int y : {15, 35, 55, 75})
        for (int x = 0; x < 240; ++x) {
            const COLORREF want = covered(x, y) ? RGB(255, 255, 255)
                                  : y == 35     ? RGB(0, 0, 255)
                                                : RGB(255, 0, 0);
            // ASSERT stops at the first wrong pixel instead of reporting up to 960 of them.
            ASSERT_EQ(ScreenPixel(x, y), want) << x << "," << y;
        }
    DeleteDC(memory);
    DeleteObject(bitmap);
    DeleteObject(blue);
    DeleteObject(red);
    ReleaseDC(parent, hdc);
}

// Copies between two 10 x 10 memory contexts, red onto white: whatever part
// lies outside the target or the source is left out, and a copy with no part
// inside both changes nothing.
TEST_F(WindowGdiTest, CopiesBetweenMemoryContextsKeepToBothSurfaces) {
    // Both surfaces are 10 × 10 bitmaps in memory contexts, so GetPixel reads back the target
    // bitmap itself.
    HDC screen = GetDC(nullptr);
    HDC target = CreateCompatibleDC(screen);
    HDC source = CreateCompatibleDC(screen);
    HBITMAP targetBitmap = CreateCompatibleBitmap(screen, 10, 10);
    HBITMAP sourceBitmap = CreateCompatibleBitmap(screen, 10, 10);
    SelectObject(target, targetBitmap);
    SelectObject(source, sourceBitmap);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    RECT all{0, 0, 10, 10};
    FillRect(source, &all, red);
    // Each case copies red from the source onto a freshly whitened target and names the rectangle
    // expected to turn red.
    struct Case {
        int x, y, width, height, sourceX, sourceY;
        DWORD rop; // 0: BitBlt; else a stretch of the same size with this one
        RECT red;  // what turns red in the target
    };
    // Worked examples: {8,8} is clipped to {8,8,10,10}; {-3,2} keeps target columns 0–1 to give
    // {0,2,2,7}. A source at (-3,8) has only columns 0–1 and rows 8–9 inside it, which land at
    // target {3,0,5,2}. SRCAND of red onto white is red. The INT_MAX and INT_MIN cases expect
    // nothing to change.
    const Case cases[] = {
        {20, 0, 5, 5, 0, 0, 0, {}},            // wholly right of the target
        {-20, 0, 5, 5, 0, 0, 0, {}},           // left of it
        {0, 20, 5, 5, 0, 0, 0, {}},            // below it
        {0, -20, 5, 5, 0, 0, 0, {}},           // above it
        {10, 10, 5, 5, 0, 0, 0, {}},           // at its corner
        {0, 0, 5, 5, 20, 0, 0, {}},            // from beyond the source
        {0, 0, 5, 5, -20, -20, 0, {}},         // from before it
        {20, 0, 5, 5, 0, 0, SRCCOPY, {}},      // a stretch of the same size
        {INT_MAX, INT_MAX, 5, 5, 0, 0, 0, {}}, // as far off as coordinates go
        {INT_MIN, INT_MIN, 5, 5, 0, 0, 0, {}},
        {0, 0, 5, 5, INT_MIN, INT_MAX, 0, {}},
        {INT_MAX, 0, 5, 5, 0, 0, SRCAND, {}},
        {0, 0, 5, 5, INT_MAX, 0, SRCAND, {}},
        {8, 8, 5, 5, 0, 0, 0, {8, 8, 10, 10}},
        {-3, 2, 5, 5, 0, 0, 0, {0, 2, 2, 7}},
        {0, 0, 5, 5, -3, 8, 0, {3, 0, 5, 2}},
        {2, 3, 4, 4, 0, 0, SRCCOPY, {2, 3, 6, 7}},
        {-2, 0, 4, 4, 0, 0, SRCAND, {0, 0, 2, 4}},
    };
    // The target is refilled white for each case, so every case starts from the same state.
    for (const Case& c : cases) {
        FillRect(target, &all, white);
        // A nonzero rop runs StretchBlt with the same size on both sides. This is expected to
        // match BitBlt's clipping.
        if (c.rop != 0)
            StretchBlt(target, c.x, c.y, c.width, c.height, source, c.sourceX, c.sourceY, c.width,
                       c.height, c.rop);
        else
            BitBlt(target, c.x, c.y, c.width, c.height, source, c.sourceX, c.sourceY, SRCCOPY);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                // Every pixel of the target is checked, so a copy that strays outside its
                // rectangle also fails.
                const bool inside =
                    x >= c.red.left && x < c.red.right && y >= c.red.top && y < c.red.bottom;
                ASSERT_EQ(GetPixel(target, x, y), inside ? RGB(255, 0, 0) : RGB(255, 255, 255))
                    << c.x << "," << c.y << " from " << c.sourceX << "," << c.sourceY << " at " << x
                    << "," << y;
            }
    }
    DeleteDC(target);
    DeleteDC(source);
    DeleteObject(targetBitmap);
    DeleteObject(sourceBitmap);
    DeleteObject(red);
    DeleteObject(white);
    ReleaseDC(nullptr, screen);
}

} // namespace
