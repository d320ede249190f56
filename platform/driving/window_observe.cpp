// Observing the screen as a user would: dumps of the visible windows, texts on
// screen, the topmost dialog and the open message box.
#include <string>

#include "platform/driving/window_observe.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/services/transcript.h"
#include "platform/window/input.h"
#include "platform/window/window_internal.h"

namespace winsys {

namespace {

std::string ClassName(const Window& w) {
    if (w.isMessageBox)
        return "MESSAGEBOX";
    if (w.isDialog)
        return "DIALOG";
    return TranscriptText(w.cls ? w.cls->name : std::u16string());
}

void DumpWindow(const Window& w, int depth, std::string& out) {
    if (!(w.style & WS_VISIBLE))
        return;
    RECT r = ScreenRect(w);
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ');
    out += ClassName(w);
    if (w.parent != 0)
        out += " id=" + std::to_string(w.controlId);
    out += " text=" + Quoted(w.text);
    out += " rect=" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom);
    if (w.style & WS_DISABLED)
        out += " disabled";
    if (w.exStyle & WS_EX_TOPMOST)
        out += " topmost";
    if (Sys().focus == w.id)
        out += " focus";
    if (w.control)
        out += w.control->Describe();
    out += "\n";
    for (Id c : w.children)
        if (Window* child = Find(c))
            DumpWindow(*child, depth + 1, out);
}

std::u16string WithoutPrefixes(const std::u16string& text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        out.push_back(text[i]);
    }
    return out;
}

// Depth-first over shown windows, top-level windows from the top, children
// in z-order.
template <typename Visit> Window* Search(Window& w, Visit& visit) {
    if (!(w.style & WS_VISIBLE))
        return nullptr;
    if (visit(w))
        return &w;
    for (Id c : w.children)
        if (Window* child = Find(c))
            if (Window* hit = Search(*child, visit))
                return hit;
    return nullptr;
}

template <typename Visit> Window* SearchScreen(Visit visit) {
    std::vector<Id> tops = Sys().topLevels;
    for (Id id : tops)
        if (Window* t = Find(id))
            if (Window* hit = Search(*t, visit))
                return hit;
    return nullptr;
}

} // namespace

} // namespace winsys

using namespace winsys;

std::string DumpWindows() {
    std::string out;
    for (Id id : Sys().topLevels)
        if (Window* t = Find(id))
            DumpWindow(*t, 0, out);
    ShellState shell = Sys().shell;
    out += std::string("shell taskbar=") + (shell.taskbarHidden ? "hidden" : "shown") +
           " input-panel-button=" + (shell.inputPanelButtonHidden ? "hidden" : "shown") + "\n";
    return out;
}

HWND FindVisibleText(const std::u16string& text, int* lineIndex) {
    int line = -1;
    Window* hit = SearchScreen([&](Window& w) {
        if (w.parent != 0 && (w.text == text || WithoutPrefixes(w.text) == text))
            return true;
        if (w.control) {
            line = w.control->FindLine(text);
            if (line >= 0)
                return true;
        }
        return false;
    });
    if (lineIndex != nullptr)
        *lineIndex = hit ? line : -1;
    return hit ? ToHwnd(hit->id) : nullptr;
}

bool TextVisibleOnScreen(const std::u16string& text) {
    if (FindVisibleText(text, nullptr) != nullptr)
        return true;
    return SearchScreen([&](Window& w) {
               return w.text.find(text) != std::u16string::npos ||
                      WithoutPrefixes(w.text).find(text) != std::u16string::npos;
           }) != nullptr;
}

HWND TopDialog() {
    for (Id id : Sys().topLevels)
        if (Window* t = Find(id); t && (t->style & WS_VISIBLE) && t->isDialog)
            return ToHwnd(id);
    return nullptr;
}

HWND TopMessageBox() {
    for (Id id : Sys().topLevels)
        if (Window* t = Find(id); t && (t->style & WS_VISIBLE) && t->isMessageBox)
            return ToHwnd(id);
    return nullptr;
}

bool AnswerMessageBox(const std::u16string& button) {
    Window* box = Find(TopMessageBox());
    if (box == nullptr)
        return false;
    auto fold = [](std::u16string s) {
        for (auto& c : s)
            if (c >= u'a' && c <= u'z')
                c = static_cast<char16_t>(c - 32);
        return s;
    };
    for (Id c : box->children) {
        Window* w = Find(c);
        if (w != nullptr && w->cls && w->cls->proc == ButtonProc && fold(w->text) == fold(button)) {
            QueueTapOn(ToHwnd(c));
            return true;
        }
    }
    return false;
}

std::u16string PaintedText(HWND hwnd) {
    std::vector<PaintedGlyph> glyphs;
    GlyphRecorder() = &glyphs;
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    GlyphRecorder() = nullptr;
    RECT area{};
    GetWindowRect(hwnd, &area);
    std::u16string text;
    for (const PaintedGlyph& g : glyphs) {
        RECT inside{};
        if (g.whole && IntersectRect(&inside, &g.ink, &area) && EqualRect(&inside, &g.ink))
            text.push_back(g.c);
    }
    return text;
}
