/*
 * Runs the window system's message box under scripts and idle handlers, and checks what the box
 * returns, what it writes to the transcript, and what the windows behind it receive while it
 * waits. Each test builds windows through the WindowTest fixture. It then loads a script with
 * Script or installs an idle handler, and the box's wait runs that to get its answer. Tests that
 * run the program's own message loop leave it only by catching ExitTrapped, whose code tells how
 * the script finished. TranscriptFile points the transcript at its file through the
 * CLINAXIS_TRANSCRIPT variable, so it is made before the box or script runs.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/driving/script.h"
#include "tests/platform/window_test_support.h"

namespace {

// Points the transcript at a fresh file for the test's life.
class TranscriptFile {
  public:
    TranscriptFile() {
        // The process id in the name keeps test processes running side by side from sharing one
        // file.
        path_ = std::filesystem::temp_directory_path() /
                ("clinaxis_window_transcript_" + std::to_string(::getpid()) + ".txt");
        // Any file left from an earlier run is removed, so Text sees only this test's lines.
        std::filesystem::remove(path_);
        ::setenv("CLINAXIS_TRANSCRIPT", path_.c_str(), 1);
    }
    // The variable is cleared before the file goes, which leaves later tests with no transcript
    // path.
    ~TranscriptFile() {
        ::unsetenv("CLINAXIS_TRANSCRIPT");
        std::filesystem::remove(path_);
    }
    // Reads the whole file on each call, so a test sees everything written up to that point. A
    // file not yet made gives an empty string.
    std::string Text() const {
        std::ifstream in(path_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

  private:
    std::filesystem::path path_;
};

using WindowMessageBoxTest = WindowTest;

// ASSERT_TRUE in a void helper returns only from Script, not from the calling test, so a refused
// script reports its error but the test carries on.
void Script(const std::string& text) {
    std::string error;
    ASSERT_TRUE(winsys::LoadScriptText(text, &error)) << error;
}

// The script picks No. The box must return IDNO and log its caption, text, buttons and answer as
// one transcript line. Afterwards the owner must be enabled again and no box may be left on top.
TEST_F(WindowMessageBoxTest, TheAnswerChosenIsReturnedAndWrittenDown) {
    TranscriptFile transcript;
    HWND main = MakeTestWindow();
    Script("answer No\n");
    const int answer = MessageBox(main, u"Confirm the serum creatinine?",
                                  u"Confirm Serum Creatinine", MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(answer, IDNO);
    EXPECT_NE(transcript.Text().find("messagebox caption=\"Confirm Serum Creatinine\" "
                                     "text=\"Confirm the serum creatinine?\" buttons=Yes,No "
                                     "answer=No"),
              std::string::npos)
        << transcript.Text();
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(TopMessageBox(), nullptr);
}

// The idle handler runs inside the box's wait. The seen flag limits the checks to the first idle
// turn, and later turns return false.
TEST_F(WindowMessageBoxTest, TopmostBoxStandsAboveATopmostWindowAndShowsItsText) {
    MakeTestWindow(WS_VISIBLE, 0, 0, 240, 320, nullptr, WS_EX_TOPMOST);
    bool seen = false;
    HWND box = nullptr;
    SetIdleHandler([&] {
        if (!seen) {
            seen = true;
            box = TopMessageBox();
            EXPECT_TRUE(TextVisibleOnScreen(u"Unable to launch Sanivor"));
            // (120,160) is the centre of the 240 by 320 topmost window made above. A hit there
            // must land on the box or one of its children to show the box stands above that
            // window.
            POINT centre{120, 160};
            HWND hit = WindowFromPoint(centre);
            EXPECT_TRUE(hit == box || IsChild(box, hit));
            return AnswerMessageBox(u"OK");
        }
        return false;
    });
    EXPECT_EQ(MessageBox(nullptr, u"Unable to launch Sanivor, try re-installing Clinaxis", u"Error",
                         MB_OK | MB_TOPMOST | MB_ICONSTOP),
              IDOK);
    // box is set only inside the idle handler, so this also shows the handler ran.
    EXPECT_NE(box, nullptr);
}

// The message is posted before the box opens and counted on the handler's first turn. A count of 1
// shows the box's wait dispatched it before the answer came.
TEST_F(WindowMessageBoxTest, PostedMessagesAreDispatchedWhileABoxWaits) {
    HWND main = MakeTestWindow();
    PostMessage(main, WM_APP + 1, 0, 0);
    int handledBeforeAnswer = 0;
    SetIdleHandler([&] {
        handledBeforeAnswer = CountSeen(main, WM_APP + 1);
        return AnswerMessageBox(u"OK");
    });
    MessageBox(main, u"Old data", u"Old Data", MB_OK);
    EXPECT_EQ(handledBeforeAnswer, 1);
}

TEST_F(WindowMessageBoxTest, ABoxMayOpenInsideWindowCreation) {
    Script("answer OK\n");
    int answer = 0;
    // The hook sees every message to the test window. On WM_CREATE it opens a box, which the
    // script answers OK, before CreateWindowEx returns.
    WindowHook() = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_CREATE) {
            answer = MessageBox(h, u"The data is 180 days old", u"Old Data", MB_OK);
            // Posted from inside creation, this message must still be delivered once pumping
            // resumes after MakeTestWindow.
            PostMessage(h, WM_SHOW_SCREEN, 0, 0);
        }
        return std::nullopt;
    };
    HWND main = MakeTestWindow();
    EXPECT_EQ(answer, IDOK);
    PumpMessages();
    EXPECT_EQ(CountSeen(main, WM_SHOW_SCREEN), 1);
}

// A 10 ms timer destroys the owner. The idle handler moves the clock on by 20 on each turn, so the
// timer falls due while the box waits. The box must then return 0 and close.
TEST_F(WindowMessageBoxTest, DestroyingTheOwnerEndsTheBoxWithNoAnswer) {
    HWND main = MakeTestWindow();
    SetTimer(main, 1, 10, nullptr);
    WindowHook() = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_TIMER)
            DestroyWindow(h);
        return std::nullopt;
    };
    SetIdleHandler([] {
        AdvanceTime(20);
        return true;
    });
    EXPECT_EQ(MessageBox(main, u"text", u"caption", MB_OK), 0);
    EXPECT_EQ(TopMessageBox(), nullptr);
}

// While a box waits, a tap on a control of the window behind it does
// nothing: the owner's top-level window is disabled with all it holds, and a
// box without an owner blocks every window of the program.
TEST_F(WindowMessageBoxTest, TapsBesideAWaitingBoxReachNothingBehindIt) {
    struct Case {
        const char* name;
        bool owned;
        bool screenIsOwnedPopup; // the tapped button sits in a popup the window owns
    };
    for (const Case& c : {Case{"owned by the window", true, false},
                          Case{"owned by a popup of the window", true, true},
                          Case{"without an owner", false, false}}) {
        // Each case starts over. The fixture resets only once per test, so the loop resets the
        // window system and clears the record itself.
        ResetWindowSystem();
        Seen().clear();
        HWND main = MakeTestWindow();
        HWND screen = c.screenIsOwnedPopup
                          ? MakeTestWindow(WS_VISIBLE | WS_POPUP, 0, 0, 240, 320, main)
                          : main;
        // Button 7 covers (10,10) to (110,30) inside screen, so the tap at (20,15) hits it. The
        // tap at (230,310) lands near the far corner of the 240 by 320 window.
        CreateWindowEx(0, u"BUTTON", u"Default", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 100,
                       20, screen, reinterpret_cast<HMENU>(7), nullptr, nullptr);
        // Both taps arrive while the box waits, so neither may reach the button or the main
        // window. The answer line then closes the box.
        Script("tap 20 15\ntap 230 310\nanswer OK\n");
        // The unowned case passes nullptr, so blocking of every window of the program is what gets
        // checked.
        MessageBox(c.owned ? screen : nullptr, u"Are you sure?", u"Question", MB_OK);
        EXPECT_TRUE(CommandsTo(screen).empty()) << c.name;
        EXPECT_EQ(CountSeen(main, WM_LBUTTONDOWN), 0) << c.name;
        EXPECT_TRUE(IsWindowEnabled(main) && IsWindowEnabled(screen)) << c.name;
        // Once the box has gone, the same tap works again.
        QueueTap(20, 15);
        // This tap is pumped after the box has closed, so it must produce exactly one command from
        // the button.
        PumpMessages();
        EXPECT_EQ(CommandsTo(screen).size(), 1u) << c.name;
    }
}

TEST_F(WindowMessageBoxTest, EnterAnswersWithTheDefaultButton) {
    Script("key enter\n");
    // MB_DEFBUTTON2 makes No the default of a Yes/No box, so Enter gives IDNO.
    EXPECT_EQ(MessageBox(nullptr, u"Proceed?", u"Question", MB_YESNO | MB_DEFBUTTON2), IDNO);
}

// Escape gives a box's cancel answer: Cancel where it offers one, OK where
// OK is all it has; a question without Cancel must be answered.
TEST_F(WindowMessageBoxTest, EscapeGivesTheBoxItsCancelAnswer) {
    struct Case {
        UINT type;
        int answer; // 0: Escape leaves the box open
    };
    for (const Case& c : {Case{MB_OK, IDOK}, Case{MB_OKCANCEL, IDCANCEL},
                          Case{MB_YESNOCANCEL, IDCANCEL}, Case{MB_YESNO, 0}}) {
        // turn counts idle turns for each box. The first turn queues Escape, and later turns
        // answer No, or OK where No is absent.
        int turn = 0;
        SetIdleHandler([&turn] {
            if (turn++ == 0) {
                QueueKey(VK_ESCAPE);
                return true;
            }
            // Still open: answered with a button Escape never gives.
            return AnswerMessageBox(u"No") || AnswerMessageBox(u"OK");
        });
        const int answer = MessageBox(nullptr, u"Proceed?", u"Question", c.type);
        // Cases with answer 0 expect IDNO, which only the handler's second turn can give, once
        // Escape has left the box open.
        EXPECT_EQ(answer, c.answer != 0 ? c.answer : IDNO) << c.type;
        EXPECT_EQ(TopMessageBox(), nullptr);
    }
}

// Runs the program's own message loop under a script that taps the edit, types, clicks the button
// by its caption, checks the text and dumps the windows. The loop never ends by itself, so the
// test leaves it only through ExitTrapped.
TEST_F(WindowMessageBoxTest, ScriptActionsDriveTheScreen) {
    TranscriptFile transcript;
    HWND main = MakeTestWindow();
    HWND edit = CreateWindowEx(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 100, 18,
                               main, reinterpret_cast<HMENU>(5), nullptr, nullptr);
    CreateWindowEx(0, u"BUTTON", u"&Next", WS_CHILD | WS_VISIBLE, 10, 40, 60, 20, main,
                   reinterpret_cast<HMENU>(6), nullptr, nullptr);
    // The script names the button Next without the ampersand its caption carries, yet the click
    // must still reach id 6.
    Script("tap 20 15\ntype \"72\"\nclick-text \"Next\"\nexpect \"72\"\ndump\n");
    MSG msg;
    try {
        while (GetMessage(&msg, nullptr, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        FAIL() << "the loop ended";
    } catch (const ExitTrapped& e) {
        EXPECT_EQ(e.code, 2u); // the script ended while the program waited
    }
    // Eight units leave room for the two typed characters and the terminator.
    char16_t text[8];
    GetWindowText(edit, text, 8);
    EXPECT_EQ(std::u16string(text), u"72");
    auto commands = CommandsTo(main);
    EXPECT_NE(std::find(commands.begin(), commands.end(), std::pair<int, int>{6, BN_CLICKED}),
              commands.end());
    const std::string lines = transcript.Text();
    // A dump is a block: the windows follow on lines of their own, children
    // under their parents.
    EXPECT_NE(lines.find("dump\nTESTWINDOW text=\"test\""), std::string::npos) << lines;
    // The two-space indent marks the edit as a child of the test window.
    EXPECT_NE(lines.find("\n  EDIT id=5 text=\"72\""), std::string::npos) << lines;
    EXPECT_NE(lines.find("script ended while the program waits for input"), std::string::npos);
}

// A failed expect ends the program with code 3, unlike the code 2 of a script that simply runs
// out.
TEST_F(WindowMessageBoxTest, AFailedExpectationEndsTheProgramWithItsOwnCode) {
    MakeTestWindow();
    Script("expect \"Curavant\"\n");
    MSG msg;
    try {
        while (GetMessage(&msg, nullptr, 0, 0))
            DispatchMessage(&msg);
        FAIL() << "the loop ended";
    } catch (const ExitTrapped& e) {
        EXPECT_EQ(e.code, 3u);
    }
}

// A range of 0 to 19 with a page of 12 leaves thumb positions 0 to 8 (19 - 12 + 1 = 8). A drag
// from near the top to far below the bar must end at that last position.
TEST_F(WindowMessageBoxTest, ADragMovesTheScrollThumb) {
    HWND main = MakeTestWindow();
    HWND bar = CreateWindowEx(0, u"SCROLLBAR", u"", WS_CHILD | WS_VISIBLE | SBS_VERT, 222, 28, 13,
                              257, main, reinterpret_cast<HMENU>(30), nullptr, nullptr);
    // In order: size, mask, minimum 0, maximum 19, page 12, position 0, track position 0.
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 19, 12, 0, 0};
    SetScrollInfo(bar, SB_CTL, &si, TRUE);
    Script("drag 228 50 228 400\n");
    // The exit code is not checked here, only the scroll messages the window saw.
    try {
        MSG msg;
        while (GetMessage(&msg, nullptr, 0, 0))
            DispatchMessage(&msg);
    } catch (const ExitTrapped&) {
    }
    // Only the last SB_THUMBPOSITION counts, and its position sits in the high word of wParam. If
    // none came, last stays -1.
    int last = -1;
    for (auto& m : Seen())
        if (m.message == WM_VSCROLL && LOWORD(m.wParam) == SB_THUMBPOSITION)
            last = HIWORD(m.wParam);
    EXPECT_EQ(last, 8);
}

TEST_F(WindowMessageBoxTest, BadScriptsAreRefusedOrEndTheProgramWithTheirLine) {
    std::string error;
    EXPECT_FALSE(winsys::LoadScriptText("tap 1 2\nexpect \"open\n", &error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    // Each of these loads but fails while it runs, ending the program with code 3.
    const char* failing[] = {"jump 1 2\n", "tap one 2\n", "click 4242\n", "answer OK\n",
                             "key hyper\n", "click-text \"Nowhere\"\n", "wait\n",
                             // Numbers that do not fit are refused, not clamped or cut.
                             "wait 9999999999999999999\n", "wait -1\n", "tap 1 4294967336\n",
                             "drag 1 2 3 99999999999\n", "click 4294967297\n"};
    for (const char* script : failing) {
        // A fresh transcript and window system for each script keep one failure's lines out of the
        // next check.
        TranscriptFile transcript;
        ResetWindowSystem();
        MakeTestWindow();
        Script(std::string("# a comment\n\n") + script);
        try {
            MSG msg;
            while (GetMessage(&msg, nullptr, 0, 0))
                DispatchMessage(&msg);
            ADD_FAILURE() << "the loop ended: " << script;
        } catch (const ExitTrapped& e) {
            EXPECT_EQ(e.code, 3u) << script;
        }
        EXPECT_NE(transcript.Text().find("script-failed line 3"), std::string::npos)
            << script << transcript.Text();
    }
}

} // namespace
