// List controls: the word wrap, the layout of a long FormList page, and the
// showing of one page of it.
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/driving/window_testing.h"
#include "platform/windows.h"
#include "suite_controls/form_list.h"
#include "tools/bench/bench_support.h"

namespace {

// The width of the main program's lists.
constexpr int kListWidth = 215;

// The word wrap of a long text at the list's width, line after line, with
// every character measured on its own. items/s = characters wrapped per
// second; "lines" is the number of lines the text takes.
void BM_FindLineBreak_LongText(benchmark::State& state) {
    MeasuringDc plain;
    MeasuringDc bold(FW_BOLD);
    const std::string text = ClinicalTextOfSize(static_cast<std::size_t>(state.range(0)));
    int lines = 0;
    for (auto _ : state) {
        lines = 0;
        const char* line = text.c_str();
        while (line != nullptr && *line != '\0') {
            int fits = 0;
            int length = 0;
            int width = 0;
            line = FindLineBreak(line, kListWidth, &fits, &length, kMeasurePlain, &width, lines > 0,
                                 plain.dc(), bold.dc());
            ++lines;
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.counters["lines"] = lines;
}
BENCHMARK(BM_FindLineBreak_LongText)->Arg(2 << 10)->Arg(16 << 10);

// A FormList with the main program's geometry over real measuring contexts,
// filled with a long page of mixed items: headings, check boxes, texts and
// drop-downs, `items` in all.
class LongList {
  public:
    explicit LongList(int items) : bold_(FW_BOLD) {
        host_.measurePlain = plain_.dc();
        host_.measureFontA = bold_.dc();
        list_.top = 28;
        list_.bottom = 285;
        list_.left = 5;
        list_.width = kListWidth;
        list_.lineHeight = 18;
        list_.indent = 3;
        list_.measurePlain = plain_.dc();
        list_.measureA = bold_.dc();
        list_.host = &host_;
        const std::string& text = ClinicalText();
        int line = 0;
        for (int i = 0; i < items; ++i) {
            // Sentences of the clinical text in turn, of varied length.
            const std::size_t start = static_cast<std::size_t>(i * 37) % (text.size() / 2);
            const std::size_t length = 20 + static_cast<std::size_t>(i * 53) % 160;
            const std::string piece = text.substr(start, length);
            characters_ += static_cast<std::int64_t>(piece.size());
            switch (i % 4) {
            case 0:
                FormListAddItem(
                    &list_, {.text = piece.c_str(), .copyText = true, .line = line, .fontA = true});
                break;
            case 1:
            case 2:
                FormListAddItem(&list_, {.kind = kFormCheckBox,
                                         .text = piece.c_str(),
                                         .copyText = true,
                                         .key = static_cast<std::uint64_t>(i),
                                         .line = line,
                                         .x = 10});
                break;
            default: {
                FormItem* item = FormListAddItem(&list_, {.kind = kFormDropDown,
                                                          .text = "Cefazolin",
                                                          .copyText = true,
                                                          .line = line,
                                                          .x = 10});
                FormItemAddOption(item, "Cefazolin", 1, 1, true);
                FormItemAddOption(item, "Vancomycin", 2, 2, true);
                characters_ += 9;
                break;
            }
            }
            ++line;
        }
    }
    ~LongList() { FormListClear(&list_, true); }
    LongList(const LongList&) = delete;
    LongList& operator=(const LongList&) = delete;

    FormList* list() { return &list_; }
    std::int64_t characters() const { return characters_; }

  private:
    MeasuringDc plain_;
    MeasuringDc bold_;
    ListHost host_;
    FormList list_;
    std::int64_t characters_ = 0;
};

// A layout measures one character at a time over all visible text; it runs
// only when the items or their visibility change. items/s = characters laid
// out per second; "display_lines" is the laid-out length.
void BM_FormListLayout_LongPage(benchmark::State& state) {
    LongList long_list(static_cast<int>(state.range(0)));
    FormList* list = long_list.list();
    for (auto _ : state) {
        FormListFreePieces(list);
        FormListLayout(list);
    }
    state.SetItemsProcessed(state.iterations() * long_list.characters());
    state.counters["characters"] = static_cast<double>(long_list.characters());
    state.counters["display_lines"] = list->totalLines;
    state.SetComplexityN(long_list.characters());
}
BENCHMARK(BM_FormListLayout_LongPage)
    ->Arg(40)
    ->Arg(400)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Showing a page without re-layout: only one page of controls exists, and
// the walk stops at the first line that does not fit, so the cost stays that
// of one page however long the list is. The queued paints are handled within
// the loop, as the program's message loop would. items/s = pages shown.
void BM_FormListShowPage_NoRelayout(benchmark::State& state) {
    ResetWindowSystem();
    WNDCLASS wc{};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = u"BENCHPARENT";
    RegisterClass(&wc);
    HWND parent = CreateWindowEx(0, u"BENCHPARENT", u"", WS_VISIBLE, 0, 0, 240, 320, nullptr,
                                 nullptr, nullptr, nullptr);
    {
        LongList long_list(static_cast<int>(state.range(0)));
        FormList* list = long_list.list();
        list->parent = parent;
        FormListShowPage(list, 0, true, false);
        for (auto _ : state) {
            FormListShowPage(list, 0, false, false);
            PumpMessages();
        }
        state.SetItemsProcessed(state.iterations());
        state.counters["display_lines"] = list->totalLines;
        state.counters["lines_per_page"] = FormListLinesPerPage(list);
    }
    DestroyWindow(parent);
    ResetWindowSystem();
}
BENCHMARK(BM_FormListShowPage_NoRelayout)->Arg(40)->Arg(400)->Unit(benchmark::kMicrosecond);

} // namespace
