// Scripted driving: the actions of a CLINAXIS_SCRIPT file run one at a time,
// each when the message queue has nothing left to do.
//   tap X Y | drag X1 Y1 X2 Y2 | pen-down X Y | pen-move X Y | pen-up X Y | click ID |
//   click-text "TEXT" | type "TEXT" | key NAME | answer BUTTON | wait MS |
//   shot FILE.png | dump | expect "TEXT"
// A wait lets every timer that falls due within it run in turn, as the time
// passes, so that a held pen repeats as it would on the device.
// Blank lines and lines starting with # are skipped.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/driving/script.h"
#include "platform/driving/window_observe.h"
#include "platform/gdi/screen_capture.h"
#include "platform/services/process.h"
#include "platform/services/transcript.h"
#include "platform/services/utf8.h"
#include "platform/window/backend.h"
#include "platform/window/input.h"

namespace winsys {

namespace {

struct Action {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
};

struct Script {
    std::vector<Action> actions;
    std::size_t next = 0;
    bool repeat = false;        // the last action asks to run again (a combo box opening)
    std::int64_t waitLeft = -1; // what remains of a wait that let a timer run
};

Script& Current() {
    static Script script;
    return script;
}

std::u16string Widen(const std::string& utf8) {
    return Utf16FromUtf8(utf8);
}

bool Tokenize(const std::string& text, std::vector<std::string>& words) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        std::string word;
        if (text[i] == '"') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char c = text[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < text.size()) {
                    char e = text[i++];
                    word.push_back(e == 'n' ? '\n' : e == 'r' ? '\r' : e);
                } else {
                    word.push_back(c);
                }
            }
            if (!closed)
                return false;
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t')
                word.push_back(text[i++]);
        }
        words.push_back(word);
    }
    return true;
}

// A whole number that fits its type; one that does not is refused, never
// clamped or cut.
template <typename Number> bool ParseInt(const std::string& s, Number& out) {
    const char* first = s.data();
    const char* last = s.data() + s.size();
    if (last - first > 1 && *first == '+' && first[1] >= '0' && first[1] <= '9')
        ++first;
    Number value{};
    const auto [end, error] = std::from_chars(first, last, value);
    if (first == last || error != std::errc{} || end != last)
        return false;
    out = value;
    return true;
}

void Fail(const Action& a, const std::string& why) {
    const std::string line = "script-failed line " + std::to_string(a.line) + ": " + why;
    AppendTranscriptLine(line);
    std::fprintf(stderr, "clinaxis: %s\n", line.c_str());
    ExitProcess(3);
}

struct KeyName {
    const char* name;
    int key;
};

constexpr KeyName kKeys[] = {{"enter", VK_RETURN},  {"return", VK_RETURN}, {"escape", VK_ESCAPE},
                             {"esc", VK_ESCAPE},    {"tab", VK_TAB},       {"backspace", VK_BACK},
                             {"delete", VK_DELETE}, {"up", VK_UP},         {"down", VK_DOWN},
                             {"left", VK_LEFT},     {"right", VK_RIGHT},   {"home", VK_HOME},
                             {"end", VK_END},       {"space", VK_SPACE},   {"pageup", VK_PRIOR},
                             {"pagedown", VK_NEXT}, {"/", VK_OEM_2}};

bool ParseKey(std::string name, int& key, bool& ctrl, bool& shift, bool& alt) {
    ctrl = shift = alt = false;
    for (auto& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (;;) {
        if (name.rfind("ctrl+", 0) == 0) {
            ctrl = true;
            name = name.substr(5);
        } else if (name.rfind("shift+", 0) == 0) {
            shift = true;
            name = name.substr(6);
        } else if (name.rfind("alt+", 0) == 0) {
            alt = true;
            name = name.substr(4);
        } else {
            break;
        }
    }
    for (const KeyName& k : kKeys)
        if (name == k.name) {
            key = k.key;
            return true;
        }
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        key = std::toupper(static_cast<unsigned char>(name[0]));
        return true;
    }
    return false;
}

// Moves the clock to the next due timer within the wait, or to its end; the
// action runs again for what remains once the queue has run the timer.
void Wait(std::int64_t ms) {
    Script& s = Current();
    const std::int64_t now = NowMs();
    const std::int64_t due = NextTimerDue();
    std::int64_t step = ms;
    if (due > now && due - now < ms)
        step = due - now;
    AdvanceClock(step);
    if (step < ms) {
        s.waitLeft = ms - step;
        s.repeat = true;
    }
}

std::string ShotPath(const std::string& file) {
    if (!file.empty() && file[0] == '/')
        return file;
    const char* folder = std::getenv("CLINAXIS_SHOTS");
    if (folder == nullptr || *folder == '\0')
        return file;
    return std::string(folder) + "/" + file;
}

bool ClickText(const Action& a, const std::u16string& text) {
    int line = -1;
    HWND hwnd = FindVisibleText(text, &line);
    Window* w = Find(hwnd);
    if (w == nullptr)
        return false;
    if (line < 0) {
        QueueTapOn(hwnd);
        return true;
    }
    RECT r{};
    if (w->control && w->control->LineRect(line, &r)) {
        POINT o = ClientOrigin(*w);
        QueueTap(o.x + (r.left + r.right) / 2, o.y + (r.top + r.bottom) / 2);
        return true;
    }
    // A closed combo box: open it, then pick the line on the next turn.
    (void)a;
    QueueTapOn(hwnd);
    Current().repeat = true;
    return true;
}

void Run(const Action& a) {
    const auto& args = a.args;
    auto need = [&](std::size_t n) {
        if (args.size() != n)
            Fail(a, "'" + a.verb + "' takes " + std::to_string(n) + " argument(s)");
        return args.size() == n;
    };
    int x = 0, y = 0;
    std::int64_t ms = 0;
    if (a.verb == "tap") {
        if (need(2) && ParseInt(args[0], x) && ParseInt(args[1], y))
            QueueTap(x, y);
        else if (args.size() == 2)
            Fail(a, "tap needs two numbers");
    } else if (a.verb == "drag") {
        int x2 = 0, y2 = 0;
        if (need(4) && ParseInt(args[0], x) && ParseInt(args[1], y) && ParseInt(args[2], x2) &&
            ParseInt(args[3], y2)) {
            QueuePenDown(x, y);
            QueuePenMove(x2, y2);
            QueuePenUp(x2, y2);
        } else if (args.size() == 4) {
            Fail(a, "drag needs four numbers");
        }
    } else if (a.verb == "pen-down" || a.verb == "pen-move" || a.verb == "pen-up") {
        if (need(2) && ParseInt(args[0], x) && ParseInt(args[1], y)) {
            if (a.verb == "pen-down")
                QueuePenDown(static_cast<int>(x), static_cast<int>(y));
            else if (a.verb == "pen-move")
                QueuePenMove(static_cast<int>(x), static_cast<int>(y));
            else
                QueuePenUp(static_cast<int>(x), static_cast<int>(y));
        } else if (args.size() == 2) {
            Fail(a, a.verb + " needs two numbers");
        }
    } else if (a.verb == "click") {
        if (!need(1))
            return;
        if (!ParseInt(args[0], x))
            return Fail(a, "click needs a control id");
        HWND dialog = TopDialog();
        HWND control = dialog ? GetDlgItem(dialog, x) : nullptr;
        if (control == nullptr || !IsWindowVisible(control))
            return Fail(a, "no control " + args[0] + " in the topmost dialog");
        QueueTapOn(control);
    } else if (a.verb == "click-text") {
        if (need(1) && !ClickText(a, Widen(args[0])))
            Fail(a, "no visible \"" + args[0] + "\"");
    } else if (a.verb == "type") {
        if (need(1))
            QueueChars(Widen(args[0]));
    } else if (a.verb == "key") {
        int key = 0;
        bool ctrl = false, shift = false, alt = false;
        if (!need(1))
            return;
        if (!ParseKey(args[0], key, ctrl, shift, alt))
            return Fail(a, "unknown key " + args[0]);
        QueueKey(key, ctrl, shift, alt);
    } else if (a.verb == "answer") {
        if (need(1) && !AnswerMessageBox(Widen(args[0])))
            Fail(a, "no message box with a \"" + args[0] + "\" button");
    } else if (a.verb == "wait") {
        const std::int64_t left = Current().waitLeft;
        Current().waitLeft = -1;
        if (left >= 0)
            Wait(left);
        else if (need(1) && ParseInt(args[0], ms) && ms >= 0)
            Wait(ms);
        else if (args.size() == 1)
            Fail(a, "wait needs milliseconds");
    } else if (a.verb == "shot") {
        if (!need(1))
            return;
        const std::string path = ShotPath(args[0]);
        if (!SaveScreenshot(path))
            return Fail(a, "cannot write " + path);
        AppendTranscriptLine("shot " + args[0]);
    } else if (a.verb == "dump") {
        if (need(0))
            AppendTranscriptBlock("dump", DumpWindows());
    } else if (a.verb == "expect") {
        if (need(1) && !TextVisibleOnScreen(Widen(args[0])))
            Fail(a, "expected \"" + args[0] + "\" on the screen");
    } else {
        Fail(a, "unknown action '" + a.verb + "'");
    }
}

bool RunNext() {
    Script& s = Current();
    if (s.repeat && s.next > 0) {
        s.repeat = false;
        Run(s.actions[s.next - 1]);
        return true;
    }
    if (s.next >= s.actions.size()) {
        // A finished script ends a waiting program in either backend.
        ProgramCannotContinue();
        return false;
    }
    const Action& a = s.actions[s.next++];
    Run(a);
    return true;
}

} // namespace

bool LoadScriptText(const std::string& text, std::string* error) {
    Script script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> words;
        if (!Tokenize(line, words)) {
            if (error)
                *error = "line " + std::to_string(number) + ": unclosed quote";
            return false;
        }
        if (words.empty() || words[0][0] == '#')
            continue;
        Action a;
        a.line = number;
        a.verb = words[0];
        a.args.assign(words.begin() + 1, words.end());
        script.actions.push_back(a);
    }
    Current() = script;
    SetIdle(RunNext);
    return true;
}

bool LoadScriptFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = "cannot read " + path;
        return false;
    }
    std::stringstream all;
    all << in.rdbuf();
    return LoadScriptText(all.str(), error);
}

} // namespace winsys
