// The window system's text: DrawText wrapping a long paragraph, drawing it,
// and scrolling a multi-line text box that holds it.
#include <cstdint>
#include <string>

#include "platform/driving/window_testing.h"
#include "platform/windows.h"
#include "tools/bench/bench_support.h"

namespace {

// A message box's text width on the handheld's screen.
constexpr int kTextWidth = 228;

// One paragraph of clinical text of `characters` characters, no line breaks.
std::u16string Paragraph(std::size_t characters) {
    const std::string text = ClinicalTextOfSize(characters).substr(0, characters);
    std::u16string wide(text.begin(), text.end());
    for (auto& c : wide)
        if (c == u'\n')
            c = u' ';
    return wide;
}

// DT_CALCRECT | DT_WORDBREAK over one paragraph in the system font: the
// layout of the whole text. items/s = characters laid out per second;
// "lines" is the number of lines it takes. The fit over the sizes shows the
// cost grows with the text, not with its square.
void BM_DrawText_WrapParagraph(benchmark::State& state) {
    const std::u16string text = Paragraph(static_cast<std::size_t>(state.range(0)));
    HDC hdc = CreateCompatibleDC(nullptr);
    int height = 0;
    for (auto _ : state) {
        RECT r{0, 0, kTextWidth, 0};
        height = DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &r,
                          DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        benchmark::DoNotOptimize(r);
    }
    DeleteDC(hdc);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.SetComplexityN(state.range(0));
    state.counters["lines"] = height / 14;
}
BENCHMARK(BM_DrawText_WrapParagraph)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Complexity(benchmark::oN);

// The same paragraph drawn on the screen: only the lines that show are drawn.
void BM_DrawText_DrawParagraph(benchmark::State& state) {
    ResetWindowSystem();
    const std::u16string text = Paragraph(static_cast<std::size_t>(state.range(0)));
    HDC hdc = GetDC(nullptr);
    for (auto _ : state) {
        RECT r{6, 0, 6 + kTextWidth, 320};
        benchmark::DoNotOptimize(DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &r,
                                          DT_WORDBREAK | DT_NOPREFIX));
    }
    ReleaseDC(nullptr, hdc);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_DrawText_DrawParagraph)->Arg(30000);

// A read-only multi-line text box holding the paragraph, scrolled by a line
// and repainted: its lines are laid out once, so a scroll costs the same
// however long the text.
void BM_Edit_ScrollLongText(benchmark::State& state) {
    ResetWindowSystem();
    const std::u16string text = Paragraph(static_cast<std::size_t>(state.range(0)));
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = u"BENCHHOST";
    RegisterClass(&wc);
    HWND host = CreateWindow(u"BENCHHOST", u"", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr,
                             nullptr, nullptr);
    HWND edit = CreateWindow(u"EDIT", text.c_str(),
                             WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_VSCROLL, 5, 5,
                             230, 300, host, nullptr, nullptr, nullptr);
    PumpMessages();
    const LRESULT lines = SendMessage(edit, EM_GETLINECOUNT, 0, 0);
    int direction = 1;
    for (auto _ : state) {
        const LRESULT first = SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
        if (first <= 0)
            direction = 1;
        else if (first >= lines - 25)
            direction = -1;
        SendMessage(edit, EM_LINESCROLL, 0, direction);
        UpdateWindow(edit);
    }
    DestroyWindow(host);
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_Edit_ScrollLongText)->Arg(3000)->Arg(30000);

} // namespace
