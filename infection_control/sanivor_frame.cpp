// Sanivor's frame: the two records, start-up and shut-down, the full-screen
// main window with its title strip, bottom row and scrolling, the receipt of
// a LaunchRecord, and the screen machine over the registry rows.
#include "infection_control/sanivor_frame.h"

#include <algorithm>
#include <cstring>

#include "infection_control/back_history.h"
#include "infection_control/sanivor_resources.h"
#include "infection_control/topic_screen.h"
#include "infection_control/topic_screen_registry.h"
#include "infection_control/topic_search.h"
#include "platform/services/process.h"
#include "platform/window_narrow.h"
#include "suite_controls/program_frame.h"
#include "suite_controls/screen_registry.h"
#include "suite_controls/shown_text.h"

namespace {

// Shut-down's last step: the records with all they own.
void ReleaseRecords() {
    DeleteRecord(ShellRecordSlot());
    DeleteRecord(ContextRecordSlot());
}

constexpr int kTitleLeft = 30;
constexpr int kTitleTop = 3;
constexpr int kTitleWidth = 170;
constexpr int kTitleHeight = 16;
constexpr std::size_t kTitleMax = 199;
constexpr char kDots[] = "...";

constexpr char16_t kNoMemory[] =
    u"Unable to allocate memory, try again after closing other applications.";
constexpr char16_t kNoRecord[] = u"Unable to find a needed record, try re-installing Clinaxis.";

// Frutiger bold for headings and links; plain texts in Tahoma.
constexpr ListFontsDescription kListFonts{
    .bold = {.face = u"Frutiger Linotype",
             .height = 15,
             .width = 7,
             .weight = FW_BOLD,
             .charSet = DEFAULT_CHARSET},
    .plain = {.face = u"Tahoma", .height = 15},
    .measureWindowStyle = 0,
};

// The seven tables, each the first record of its type; false when any is
// missing.
bool LoadTables(TopicContext* c) {
    using namespace topic_layout;
    const struct {
        int type;
        TopicDbRecord** into;
    } tables[] = {
        {kGroupTable, &c->groupTable},           {kSynonymTable, &c->synonymTable},
        {kPrecautionTable, &c->precautionTable}, {kRelatedItemsTable, &c->relatedItemsTable},
        {kStringPool, &c->stringPoolRecord},     {kAlphaIndex, &c->alphaIndex},
        {kAltNameTable, &c->altNameTable}};
    if (!c->file.Open()) {
        return false;
    }
    for (const auto& t : tables) {
        if (c->file.Read(t.type, 0, 0, t.into) < 0) {
            return false;
        }
    }
    TopicTables& decoded = c->tables;
    decoded.file = &c->file;
    decoded.names = TopicNames(c->stringPoolRecord->Bytes());
    decoded.synonyms = ReadSynonyms(c->synonymTable, decoded.names);
    decoded.precautions = ReadPrecautions(c->precautionTable, decoded.names);
    decoded.groups = ReadGroups(c->groupTable, decoded.names);
    decoded.altNames = ReadAltNames(c->altNameTable, decoded.names);
    decoded.alphaIndex = ReadAlphaIndex(c->alphaIndex, decoded.names);
    decoded.relatedItems = ReadRelatedItems(c->relatedItemsTable);
    // A damaged table would show as a silently shorter one: it is as good as
    // missing.
    const struct {
        const TopicDbRecord* record;
        std::size_t entries;
    } read[] = {{c->groupTable, decoded.groups.size()},
                {c->synonymTable, decoded.synonyms.size()},
                {c->precautionTable, decoded.precautions.size()},
                {c->relatedItemsTable, decoded.relatedItems.size()},
                {c->alphaIndex, decoded.alphaIndex.size()},
                {c->altNameTable, decoded.altNames.size()}};
    return std::all_of(std::begin(read), std::end(read), [](const auto& table) {
        return TopicRecordEntryCount(table.record->Bytes()) == static_cast<int>(table.entries);
    });
}

void SetUpMainList() {
    TopicShellGlobals* s = Shell();
    FormList& list = s->mainList;
    list.instance = s->instance;
    list.left = kListLeft;
    list.top = kListTop;
    list.bottom = static_cast<std::int16_t>(s->screenHeight - kListBottomMargin);
    list.width = kListWidth;
    list.lineHeight = kListLineHeight;
    list.indent = kListGap;
    list.host = &s->listHost;
}

void Scroll(WPARAM wParam) {
    TopicShellGlobals* s = Shell();
    FormList& list = s->mainList;
    int delta = FormListScrollDelta(&list, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
    // The list never moves past either end, whatever the thumb says.
    const int last = std::max(0, list.totalLines - s->linesPerPage);
    delta = std::clamp(list.firstLine + delta, 0, last) - list.firstLine;
    if (delta == 0) {
        return;
    }
    FormListShowPage(&list, delta, false, false);
    SetScrollPos(s->scrollBar, SB_CTL, list.firstLine, TRUE);
}

void Paint(HWND window) {
    TopicShellGlobals* s = Shell();
    RECT update{};
    const bool pending = GetUpdateRect(window, &update, FALSE) && !IsRectEmpty(&update);
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window, &ps);
    if (pending && update.top <= kTitleStripHeight) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, s->bmpTitleStrip.get());
        BitBlt(dc, 0, 0, 240, kTitleStripHeight, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    const int y = s->screenHeight - kListBottomMargin - 1;
    MoveToEx(dc, 2, y, nullptr);
    LineTo(dc, s->screenWidth - 2, y);
    EndPaint(window, &ps);
}

// TRUE when the item was the home picture, which is drawn here.
BOOL DrawHome(const DRAWITEMSTRUCT& item) {
    if (item.CtlID != static_cast<UINT>(kIdHome)) {
        return FALSE;
    }
    HDC memory = CreateCompatibleDC(item.hDC);
    HGDIOBJ old = SelectObject(memory, Shell()->bmpHome.get());
    BitBlt(item.hDC, 0, 0, 15, 17, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    return TRUE;
}

void Back() {
    if (PopCurrentState() == 0) {
        ChangeScreen(kFirstState);
        return;
    }
    PostShowScreen();
}

const char* CategoryTitle(int category) {
    switch (category) {
    case kCategoryInfections:
        return "INFECTIONS AND ORGANISMS";
    case kCategoryGuidelines:
        return "AVAILABLE TOPICS";
    case kCategoryIsolation:
        return "ISOLATION PRECAUTIONS";
    case kCategorySearch:
        return "SEARCH TOPICS";
    default:
        return "NO SELECTION";
    }
}

void ShowScreen(HWND window) {
    TopicShellGlobals* s = Shell();
    TopicContext* c = Context();
    if (c->screenState == kStateLeave) {
        LeaveProgram(true);
        return;
    }
    const TopicScreenRow* row = FindTopicScreenRow(c->screenState);
    if (row == nullptr) {
        return;
    }
    if (row->listScreen) {
        SetTitleText(CategoryTitle(c->category));
        FormListClear(&s->mainList, true);
        if (s->scrollBar != nullptr) {
            ShowWindow(s->scrollBar, SW_HIDE);
        }
        if (s->loadingDialog != nullptr) {
            DestroyWindow(s->loadingDialog);
            s->loadingDialog = nullptr;
        }
    }
    row->build(window);
}

void OnCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (wParam) {
    case kIdBack:
        Back();
        return;
    case kIdHome:
        LeaveProgram(true);
        return;
    case kIdClose:
        LeaveProgram(false);
        return;
    default:
        break;
    }
    const TopicScreenRow* row = FindTopicScreenRow(Context()->screenState);
    if (row == nullptr || row->command == nullptr) {
        return;
    }
    row->command(window, message, wParam, lParam);
    if (IsWindow(window)) {
        InvalidateRect(window, nullptr, FALSE);
    }
}

// The LaunchRecords of the command line; an "SNX:" record names the topic
// to open first, any other record starts at the main menu.
void ReceiveLaunchRecords(LPWSTR commandLine) {
    TopicShellGlobals* s = Shell();
    TopicContext* c = Context();
    s->firstRecord.Reset();
    s->secondRecord.Reset();
    s->incomingRecord = nullptr;
    if (commandLine == nullptr || commandLine[0] == 0) {
        return;
    }
    const std::string narrow = NarrowText(commandLine);
    ParseLaunchCommandLine(narrow.c_str(), &s->firstRecord, &s->secondRecord);
    if (!s->firstRecord) {
        return;
    }
    s->incomingRecord = s->firstRecord;
    const IdLaunchRecord* record = s->firstRecord.Ref().AsId();
    if (LaunchRecordTypeOf(s->firstRecord) != kLaunchSanivor || record == nullptr) {
        return;
    }
    const std::uint64_t key = record->id;
    // The main window's creation has asked for the first screen already.
    SetScreenState(*c, kRecordStartState);
    ShowFirstSection();
    ReadTopicWhere(c->tables, &c->currentTopic,
                   [&](const TopicView& topic) { return topic.key == key; });
}

bool AllocateRecords() {
    ShellRecordSlot() = NewRecord<TopicShellGlobals>();
    ContextRecordSlot() = NewRecord<TopicContext>();
    if (Shell() != nullptr && Context() != nullptr) {
        return true;
    }
    ReleaseRecords();
    return false;
}

bool CreateMainWindow(HINSTANCE instance) {
    TopicShellGlobals* s = Shell();
    RegisterMainWindowClass(instance, u"SANIVOR", MainWndProc);
    s->mainWindow =
        CreateWindowEx(0, u"SANIVOR", u"Sanivor", WS_POPUP | WS_VISIBLE, 0, 0, s->screenWidth,
                       s->screenHeight, nullptr, nullptr, instance, nullptr);
    return s->mainWindow != nullptr;
}

// Everything from the stored instance to the received records; false when
// start-up must stop (already said).
bool StartUp(HINSTANCE instance, LPWSTR commandLine) {
    TopicShellGlobals* s = Shell();
    SetLaunchPathBuffer(&s->launchPath);
    s->instance = instance;
    s->bmpTitleStrip.reset(LoadBitmap(instance, MAKEINTRESOURCE(kBitmapTitleStrip)));
    s->bmpHome.reset(LoadBitmap(instance, MAKEINTRESOURCE(kBitmapHome)));
    if (!InitApp() || !CreateMainWindow(instance)) {
        return false;
    }
    s->mainList.parent = s->mainWindow;
    s->loadingDialog =
        CreateDialog(instance, MAKEINTRESOURCE(kDialogLoading), s->mainWindow, LoadingDlgProc);
    UseListFonts(s->listHost, s->listFonts);
    SHFullScreen(s->mainWindow, SHFS_HIDESIPBUTTON);
    SHFullScreen(s->mainWindow, SHFS_HIDETASKBAR);
    s->titleStatic =
        CreateWindowEx(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE | SS_LEFT, kTitleLeft, kTitleTop,
                       kTitleWidth, kTitleHeight, s->mainWindow, nullptr, instance, nullptr);
    s->homeButton = CreateWindowEx(0, u"BUTTON", u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                                   s->screenWidth - 34, 3, 15, 17, s->mainWindow,
                                   reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kIdHome)),
                                   instance, nullptr);
    s->closeButton = CreateWindowEx(0, u"BUTTON", u"X", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                    s->screenWidth - 15, 3, 14, 17, s->mainWindow,
                                    reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kIdClose)),
                                    instance, nullptr);
    ReceiveLaunchRecords(commandLine);
    return true;
}

// Keys go first to the screen shown, which may take one before its window does.
bool CurrentScreenKey(const MSG& msg) {
    const TopicContext* c = Context();
    const TopicScreenRow* row = c != nullptr ? FindTopicScreenRow(c->screenState) : nullptr;
    return row != nullptr && row->key != nullptr && row->key(msg);
}
} // namespace

std::string FitTitle(const char* text, int maxWidth, HDC dc, TextMeasureFn measure) {
    std::string title(text, std::min(std::strlen(text), kTitleMax));
    int fits = 0;
    int length = 0;
    int width = 0;
    if (FindLineBreak(title.c_str(), maxWidth, &fits, &length, kMeasurePlain, &width, false, dc, dc,
                      measure) == nullptr) {
        return title;
    }
    const auto fitsWithDots = [&](std::size_t keep) {
        const std::string cut = title.substr(0, keep) + kDots;
        return MeasureTextWidth(cut.c_str(), static_cast<int>(cut.size()), &dc, measure) <=
               maxWidth;
    };
    std::size_t keep = static_cast<std::size_t>(length < 30 ? length : length - 3);
    if (length == 0 || !fitsWithDots(keep)) {
        // The static wraps what is wider than it and hides the second line,
        // dots and all: cut at the last break that leaves room for them.
        const int dotsWidth = MeasureTextWidth(kDots, 3, &dc, measure);
        FindLineBreak(title.c_str(), maxWidth - dotsWidth, &fits, &length, kMeasurePlain, &width,
                      false, dc, dc, measure);
        keep = static_cast<std::size_t>(length);
    }
    if (keep == 0) {
        // One word too wide: as many of its characters as fit with the dots.
        keep = title.size();
        while (keep > 0 && !fitsWithDots(keep)) {
            --keep;
        }
    }
    return title.substr(0, keep) + kDots;
}

void SetTitleText(const char* text) {
    TopicShellGlobals* s = Shell();
    if (s == nullptr || s->titleStatic == nullptr || text == nullptr) {
        return;
    }
    const std::string title = FitTitle(text, kTitleWidth, s->listFonts.measurePlain);
    SetTextShownAsWritten(s->titleStatic, title);
}

HBRUSH TitleStripColours(HDC dc, HWND title) {
    TopicShellGlobals* s = Shell();
    RECT area{};
    GetWindowRect(title, &area);
    POINT at{area.left, area.top};
    ScreenToClient(GetParent(title), &at);
    // The strip stands at the top left of the title's parent: the part of
    // it under the title is the title's background.
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, s->bmpTitleStrip.get());
    BitBlt(dc, 0, 0, area.right - area.left, area.bottom - area.top, memory, at.x, at.y, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

void ChangeScreen(std::int8_t state) {
    if (Context() != nullptr) {
        SetScreenState(*Context(), state);
    }
    PostShowScreen();
}

void PostShowScreen() {
    if (Shell() != nullptr) {
        PostMessage(Shell()->mainWindow, WM_SHOW_SCREEN, 0, 0);
    }
}

void ShowInputPanelButton(bool show, bool panelOn) {
    SHFullScreen(Shell()->mainWindow, show ? SHFS_SHOWSIPBUTTON : SHFS_HIDESIPBUTTON);
    if (panelOn) {
        SipShowIM(SIPF_ON);
    }
}

void ShowMainList() {
    TopicShellGlobals* s = Shell();
    FormList& list = s->mainList;
    FormListFreePieces(&list);
    FormListLayout(&list);
    const int last = std::max(0, list.totalLines - s->linesPerPage);
    list.firstLine = static_cast<std::uint16_t>(std::min<int>(list.firstLine, last));
    FormListShowPage(&list, 0, false, false);
    if (s->scrollBar == nullptr) {
        return;
    }
    if (list.totalLines > s->linesPerPage) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = 0;
        info.nMax = list.totalLines - 1;
        info.nPage = static_cast<UINT>(s->linesPerPage);
        info.nPos = list.firstLine;
        SetScrollInfo(s->scrollBar, SB_CTL, &info, TRUE);
        ShowWindow(s->scrollBar, SW_SHOW);
    } else {
        ShowWindow(s->scrollBar, SW_HIDE);
    }
}

void CreateScreenControls() {
    TopicShellGlobals* s = Shell();
    const int w = s->screenWidth;
    const int h = s->screenHeight;
    if (s->backButton == nullptr) {
        s->backButton = CreateWindowEx(0, u"BUTTON", u"Back", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                       w - 72, h - 22, 40, 20, s->mainWindow,
                                       reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kIdBack)),
                                       s->instance, nullptr);
    }
    if (s->scrollBar == nullptr) {
        s->scrollBar = CreateWindowEx(
            0, u"SCROLLBAR", u"", WS_CHILD | SBS_VERT, w - 17, kListTop, 15, h - 57, s->mainWindow,
            reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kIdScrollBar)), s->instance,
            nullptr);
    }
    InvalidateRect(s->mainWindow, nullptr, FALSE);
}

void DestroyScreenControls(bool back) {
    TopicShellGlobals* s = Shell();
    if (back && s->backButton != nullptr) {
        DestroyWindow(s->backButton);
        s->backButton = nullptr;
    }
    if (s->scrollBar != nullptr) {
        DestroyWindow(s->scrollBar);
        s->scrollBar = nullptr;
    }
    HDC dc = GetDC(s->mainWindow);
    HGDIOBJ old = SelectObject(dc, GetStockObject(WHITE_PEN));
    const int y = s->screenHeight - kListBottomMargin - 1;
    MoveToEx(dc, 2, y, nullptr);
    LineTo(dc, s->screenWidth - 2, y);
    SelectObject(dc, old);
    ReleaseDC(s->mainWindow, dc);
}

INT_PTR LoadingDlgProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

bool InitApp() {
    TopicShellGlobals* s = Shell();
    TopicContext* c = Context();
    SetCategory(*c, kCategoryInfections, 0);
    SetScreenState(*c, kFirstState);
    s->screenWidth = GetSystemMetrics(SM_CXSCREEN);
    s->screenHeight = GetSystemMetrics(SM_CYSCREEN);
    s->linesPerPage = (s->screenHeight - 55) / kListLineHeight;
    // The main window comes later: the measuring windows have no parent.
    s->listFonts = CreateListFonts(kListFonts, s->mainWindow, s->instance);
    SetUpMainList();
    if (!LoadTables(c)) {
        ShowStartupError(kNoRecord);
        return false;
    }
    UseListFonts(s->mainList, s->listFonts);
    return true;
}

TopicShellGlobals::~TopicShellGlobals() {
    ClearHistory(&history);
}

TopicContext::~TopicContext() {
    for (TopicDbRecord** r : {&groupTable, &synonymTable, &precautionTable, &relatedItemsTable,
                              &currentTopic, &stringPoolRecord, &alphaIndex, &altNameTable}) {
        FreeTopicDbRecord(r);
    }
}

void ShutdownApp() {
    TopicShellGlobals* s = Shell();
    if (s != nullptr) {
        SHFullScreen(s->mainWindow, SHFS_SHOWTASKBAR);
        FormListClear(&s->mainList, false);
        ReleaseScreenStates(RegisteredTopicScreens());
        SetLaunchPathBuffer(nullptr);
    }
    ReleaseRecords();
}

void LeaveProgram(bool startLauncher) {
    ShutdownApp();
    if (startLauncher) {
        StartProgram(kLauncherProgramPath, nullptr);
    }
    ExitProcess(0);
}

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TopicShellGlobals* s = Shell();
    if (s == nullptr || Context() == nullptr) {
        return message == WM_DESTROY ? (PostQuitMessage(0), 0)
                                     : DefWindowProc(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_CREATE:
        PostMessage(window, WM_SHOW_SCREEN, 0, 0);
        return 0;
    case WM_DESTROY:
        FormListClear(&s->mainList, false);
        ShutdownApp();
        PostQuitMessage(0);
        return 0;
    case WM_ACTIVATE:
        SHFullScreen(window, SHFS_HIDESIPBUTTON);
        SHFullScreen(window, SHFS_HIDETASKBAR);
        return 0;
    case WM_PAINT:
        Paint(window);
        return 0;
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) == s->titleStatic) {
            return reinterpret_cast<LRESULT>(
                TitleStripColours(reinterpret_cast<HDC>(wParam), s->titleStatic));
        }
        return DefWindowProc(window, message, wParam, lParam);
    case WM_DRAWITEM:
        return lParam != 0 ? DrawHome(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) : FALSE;
    case WM_VSCROLL:
        Scroll(wParam);
        return 1;
    case WM_COMMAND:
        OnCommand(window, message, wParam, lParam);
        return 0;
    case WM_SHOW_SCREEN:
        ShowScreen(window);
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

int SanivorMain(HINSTANCE instance, LPWSTR commandLine) {
    RegisterAllTopicScreens();
    RegisterSanivorResources();
    return RunProgram({.allocateRecords = AllocateRecords,
                       .outOfMemory = kNoMemory,
                       .startUp = StartUp,
                       .shutDown = ShutdownApp,
                       .keyFirst = CurrentScreenKey},
                      instance, commandLine);
}
