// Pieces the tests of the main program's screens share: the frame window the
// screens are children of, a count of the screen changes they ask for, steps
// run while the program waits in a modal loop, a transcript file of the
// test's own, and the keys of a concept list.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/driving/window_testing.h"
#include "platform/windows.h"
#include "suite/concept_ids.h"
#include "suite/concept_list.h"

// The keys of a concept list (key1), in list order.
inline std::vector<ConceptId> Keys(const ConceptNode* list) {
    std::vector<ConceptId> keys;
    for (const ConceptNode* node = list; node != nullptr; node = node->next)
        keys.push_back(node->key1);
    return keys;
}

// The frame window as the program places it: the whole screen, its caption
// above the top edge; of a class the test names, with the test's procedure.
inline HWND MakeMainWindow(const char16_t* className, WNDPROC proc) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = className;
    RegisterClass(&wc);
    return CreateWindowEx(0, className, u"", WS_VISIBLE | WS_CAPTION, 0, -25, 240, 345, nullptr,
                          nullptr, nullptr, nullptr);
}

// The screen changes (WM_SHOW_SCREEN) that CountingMainProc received.
inline int& ScreenChangesPosted() {
    static int count = 0;
    return count;
}

// A frame that counts the screen changes and shows none.
inline LRESULT CountingMainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SHOW_SCREEN) {
        ++ScreenChangesPosted();
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Each time the program waits in a modal loop, the next step runs.
inline void WhenWaiting(std::deque<std::function<void()>> steps) {
    auto left = std::make_shared<std::deque<std::function<void()>>>(std::move(steps));
    SetIdleHandler([left] {
        if (left->empty())
            return false;
        auto step = left->front();
        left->pop_front();
        step();
        return true;
    });
}

// A transcript file named in CLINAXIS_TRANSCRIPT while it lives.
class TranscriptFile {
  public:
    explicit TranscriptFile(const std::string& stem)
        : path_(std::filesystem::temp_directory_path() /
                (stem + "_" + std::to_string(::getpid()) + ".txt")) {
        std::filesystem::remove(path_);
        ::setenv("CLINAXIS_TRANSCRIPT", path_.c_str(), 1);
    }
    ~TranscriptFile() {
        ::unsetenv("CLINAXIS_TRANSCRIPT");
        std::filesystem::remove(path_);
    }
    TranscriptFile(const TranscriptFile&) = delete;
    TranscriptFile& operator=(const TranscriptFile&) = delete;

    std::string Text() const {
        std::ifstream in(path_);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

  private:
    std::filesystem::path path_;
};
