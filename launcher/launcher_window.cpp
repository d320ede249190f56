// The launcher's window: its program buttons, chosen by the files installed
// under the device's Clinaxis folder, the logo, the About box, and the start
// of the chosen program, after which the launcher ends.
#include "launcher/launcher_window.h"

#include <cstdio>

#include "launcher/about_text.h"
#include "launcher/launcher_resources.h"
#include "launcher/launcher_state.h"
#include "platform/services/files.h"
#include "platform/services/process.h"
#include "suite/launch_records.h"
#include "suite/program_paths.h"
#include "suite/record_file.h"

namespace {

// Control ids of the window's buttons. WM_COMMAND hands them to OnCommand, and ButtonBitmap,
// FailureMessage and StartFor each switch on them.
constexpr int kIdClose = 100;
constexpr int kIdCuravant = 101;
constexpr int kIdDosivar = 102;
constexpr int kIdSusceptra = 103;
constexpr int kIdSanivor = 104;
constexpr int kIdEvaluation = 105;
constexpr int kIdAlerts = 106;
constexpr int kIdAbout = 107;
constexpr int kIdEdition = 109;
constexpr int kIdMonograph = 110;

// Owner-drawn buttons are 25 pixels high and stacked 28 apart, which leaves a 3-pixel gap.
// DrawButton copies exactly this height from the bitmap.
constexpr int kButtonHeight = 25;
constexpr int kButtonStep = 28;

// Order of LauncherState::bitmaps.
constexpr WORD kBitmapIds[kLauncherBitmapCount] = {
    kBitmapLogo,    kBitmapEvaluation, kBitmapCuravant, kBitmapDosivar,      kBitmapSusceptra,
    kBitmapSanivor, kBitmapMonograph,  kBitmapAbout,    kBitmapAboutPressed, kBitmapAlerts,
};

// Set while a start attempt's failure message is open: the launcher must not
// end underneath it, whatever the box's loop hands the window meanwhile.
bool startMessageOpen = false;

// Looks the id up in kBitmapIds, whose order matches LauncherState::bitmaps, and returns the
// bitmap at the same index. Null comes back for an id outside the table, for a slot whose
// LoadBitmap failed and for a slot DeleteBitmaps has cleared.
HBITMAP Bitmap(WORD id) {
    LauncherState* s = Launcher();
    for (int i = 0; i < kLauncherBitmapCount; ++i)
        if (kBitmapIds[i] == id)
            return s->bitmaps[i];
    return nullptr;
}

// Both main-program buttons share one picture. Only the About button has a pressed picture, chosen
// from the ODS_SELECTED flag that DrawButton passes in.
HBITMAP ButtonBitmap(int controlId, bool pressed) {
    switch (controlId) {
    case kIdCuravant:
    case kIdEdition:
        return Bitmap(kBitmapCuravant);
    case kIdMonograph:
        return Bitmap(kBitmapMonograph);
    case kIdDosivar:
        return Bitmap(kBitmapDosivar);
    case kIdSusceptra:
        return Bitmap(kBitmapSusceptra);
    case kIdSanivor:
        return Bitmap(kBitmapSanivor);
    case kIdEvaluation:
        return Bitmap(kBitmapEvaluation);
    case kIdAlerts:
        return Bitmap(kBitmapAlerts);
    case kIdAbout:
        return Bitmap(pressed ? kBitmapAboutPressed : kBitmapAbout);
    default:
        return nullptr;
    }
}

// Tests for existence with a search: a valid handle means at least one match, and the handle is
// closed at once. A search that fails for any reason counts as absent.
bool FileFound(const char16_t* path) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(path, &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    FindClose(find);
    return true;
}

// The alerts file is only measured: opened for reading, never changed.
bool AlertsWaiting() {
    FileOwner file(OpenDeviceFile(kAlertsFilePath, "rb"));
    // A file that cannot be opened counts as no alerts.
    if (!file)
        return false;
    if (std::fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    std::fpos_t position;
    if (std::fgetpos(file.get(), &position) != 0)
        return false;
    // After the seek to the end, ftell gives the file's size in bytes, so any non-empty file means
    // alerts are waiting. A failed seek or fgetpos also counts as none.
    return std::ftell(file.get()) > 0;
}

// Each program button is an owner-drawn child 5 pixels in and kButtonHeight high. Its control id
// travels in the menu argument, as child windows require, so WM_DRAWITEM and WM_COMMAND report
// that id.
void ProgramButton(HWND window, int id, LPCWSTR text, int y, int width) {
    CreateWindowEx(0, u"BUTTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 5, y,
                   width, kButtonHeight, window,
                   reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), Launcher()->instance,
                   nullptr);
}

// `r` is the window rectangle measured before CreateLauncherWindow grew the window. The close
// button therefore sits at its top right, and the About button sits just below its original bottom
// edge.
void CreateButtons(HWND window, const RECT& r) {
    LauncherState* s = Launcher();
    CreateWindowEx(0, u"BUTTON", u"X", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                   r.right - 16, 4, 15, 15, window, reinterpret_cast<HMENU>(kIdClose), s->instance,
                   nullptr);
    // Buttons start 5 pixels in and are 10 pixels narrower than r.right.
    const int width = r.right - 10;
    // Placement starts at 120, below the logo painted from y 10 to 110. Each program found pushes
    // the next button down by kButtonStep. Example: with the main program and the edition both
    // present, the buttons land at 120 and 148, the edition button at 176, and any next one at
    // 204.
    int y = 120;
    if (FileFound(kGermivexProgramPath)) {
        // These flags record which programs were found; of them only editionPresent is read again
        // in this function.
        s->mainProgramPresent = 1;
        ProgramButton(window, kIdCuravant, u"Curavant", 120, width);
        ProgramButton(window, kIdMonograph, u"Monograph View", 148, width);
        y = 176;
    }
    if (FileFound(kEditionGermivexProgramPath)) {
        s->editionPresent = 1;
        ProgramButton(window, kIdEdition, u"Curavant", y, width);
        y += kButtonStep;
    }
    FileFound(kDosivarProgramPath); // looked for; it has no button
    if (FileFound(kSusceptraProgramPath)) {
        s->susceptraPresent = 1;
        ProgramButton(window, kIdSusceptra, u"Susceptra", y, width);
        y += kButtonStep;
    }
    if (FileFound(kSanivorProgramPath)) {
        s->sanivorPresent = 1;
        ProgramButton(window, kIdSanivor, u"Sanivor", y, width);
        y += kButtonStep;
    }
    // The evaluation and alerts buttons appear only when the edition program is present, and the
    // alerts button goes one step below evaluation. y is not advanced after them because no later
    // button uses it.
    if (s->editionPresent) {
        ProgramButton(window, kIdEvaluation, u"CPIS Evaulation", y, width);
        s->evaluationShown = 1;
        if (AlertsWaiting()) {
            ProgramButton(window, kIdAlerts, u"CURRENT ALERTS", y + kButtonStep, width);
            s->alertsShown = 1;
        }
    }
    // The About button is 49 by 21 at r.bottom + 4, inside the 50 pixels that CreateLauncherWindow
    // added to the height.
    CreateWindowEx(0, u"BUTTON", u"ABOUT", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 5,
                   r.bottom + 4, 49, 21, window, reinterpret_cast<HMENU>(kIdAbout), s->instance,
                   nullptr);
}

// Each slot is cleared after its bitmap is deleted, so a second call deletes nothing twice and
// Bitmap then returns null.
void DeleteBitmaps() {
    LauncherState* s = Launcher();
    for (HBITMAP& b : s->bitmaps) {
        if (b != nullptr)
            DeleteObject(b);
        b = nullptr;
    }
}

// Picks the text of the failure box by control id for StartProgramOnce.
const char16_t* FailureMessage(int id) {
    switch (id) {
    case kIdMonograph:
        return u"Unable to launch Monograph Viewer, try re-installing Clinaxis";
    case kIdDosivar:
        return u"Unable to launch Dosivar, try re-installing Clinaxis";
    case kIdSusceptra:
        return u"Unable to launch Susceptra, try re-installing Clinaxis";
    case kIdSanivor:
        return u"Unable to launch Sanivor, try re-installing Clinaxis";
    default: // the main program, whichever button started it
        return u"Unable to launch Germivex, try re-installing Clinaxis";
    }
}

// Maps a button to its suite launch call. The edition, evaluation and alerts buttons all use the
// argument form and differ only in the argument. An unknown id counts as a failed start.
BOOL StartFor(int id) {
    switch (id) {
    case kIdCuravant:
        return LaunchGermivex(nullptr, nullptr);
    case kIdEdition:
        return LaunchGermivexWithArgs(nullptr);
    case kIdMonograph:
        return LaunchMonographViewer(nullptr, nullptr);
    case kIdDosivar:
        return LaunchDosivar(nullptr, nullptr);
    case kIdSusceptra:
        return LaunchSusceptra(nullptr, nullptr);
    case kIdSanivor:
        return LaunchSanivor(nullptr, nullptr);
    case kIdEvaluation:
        return LaunchGermivexWithArgs(u"CPISEVAULATION");
    case kIdAlerts:
        return LaunchGermivexWithArgs(u"CPISALERT");
    default:
        return FALSE;
    }
}

// launchStarted is set before the attempt and never cleared, so only the first attempt of the run
// happens, even if it fails. startMessageOpen brackets the modal box, so LauncherWndProc, which
// ends the process once launchStarted is set, waits until the box is closed.
void StartProgramOnce(HWND window, int id) {
    LauncherState* s = Launcher();
    if (s->launchStarted)
        return;
    s->launchStarted = 1;
    if (StartFor(id))
        return;
    startMessageOpen = true;
    MessageBox(window, FailureMessage(id), u"Error", MB_OK | MB_TOPMOST | MB_ICONSTOP);
    startMessageOpen = false;
}

// The loading box answers nothing itself; TrivialDialogProc handles all its messages.
INT_PTR LoadingDlgProc(HWND, UINT message, WPARAM, LPARAM) {
    return TrivialDialogProc(message);
}

// The loading box goes up for every command, About and unknown ids included, and is torn down
// after the action. SetWindowPos keeps it above the topmost main window, and UpdateWindow paints
// it at once, before the action blocks the loop.
void OnCommand(HWND window, int id) {
    LauncherState* s = Launcher();
    s->loadingDialog =
        CreateDialog(s->instance, MAKEINTRESOURCE(kDialogLoading), window, LoadingDlgProc);
    if (s->loadingDialog != nullptr) {
        SetWindowPos(s->loadingDialog, HWND_TOPMOST, 15, 60, 0, 0, SWP_NOSIZE);
        UpdateWindow(s->loadingDialog);
    }
    switch (id) {
    case kIdClose:
        DeleteBitmaps();
        // Bitmaps are freed here because ExitProcess does not return and WM_DESTROY never arrives.
        ExitProcess(0);
        return;
    case kIdCuravant:
    case kIdDosivar:
    case kIdSusceptra:
    case kIdSanivor:
    case kIdEdition:
    case kIdMonograph:
    case kIdEvaluation:
    case kIdAlerts:
        StartProgramOnce(window, id);
        break;
    case kIdAbout:
        s->aboutDialog =
            CreateDialog(s->instance, MAKEINTRESOURCE(kDialogAbout), window, LauncherAboutDlgProc);
        break;
    default:
        break;
    }
    // This also runs after a failed start, once that start's message box has closed.
    if (s->loadingDialog != nullptr)
        DestroyWindow(s->loadingDialog);
    s->loadingDialog = nullptr;
}

// Draws the 160 by 100 logo at (50, 10) only when the invalid area begins above y 27. The area is
// read before BeginPaint, which validates it. An update lower down paints only the class
// background.
void PaintLogo(HWND window) {
    RECT update{};
    GetUpdateRect(window, &update, FALSE);
    PAINTSTRUCT ps{};
    HDC hdc = BeginPaint(window, &ps);
    if (update.top < 27) {
        HDC memory = CreateCompatibleDC(hdc);
        // The bitmap goes into a memory DC, and the old object is restored before the DC is
        // deleted, so the logo bitmap is not left selected.
        HGDIOBJ old = SelectObject(memory, Bitmap(kBitmapLogo));
        BitBlt(hdc, 50, 10, 160, 100, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    EndPaint(window, &ps);
}

// Every button is filled from the top left of its bitmap, as wide as the main window's client area
// and kButtonHeight high. The pressed state only matters for the About button.
void DrawButton(const DRAWITEMSTRUCT& item) {
    HWND window = Launcher()->mainWindow;
    RECT client{};
    GetClientRect(window, &client);
    HDC memory = CreateCompatibleDC(item.hDC);
    HGDIOBJ old = SelectObject(
        memory, ButtonBitmap(static_cast<int>(item.CtlID), (item.itemState & ODS_SELECTED) != 0));
    BitBlt(item.hDC, 0, 0, client.right, kButtonHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

} // namespace

// Handles painting, owner-draw and commands itself. Everything else goes to DefWindowProc and
// returns at once, so only handled messages reach the exit check below.
LRESULT LauncherWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        break;
    case WM_PAINT:
        PaintLogo(window);
        break;
    case WM_DRAWITEM:
        if (lParam != 0)
            DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        break;
    case WM_COMMAND:
        OnCommand(window, LOWORD(wParam));
        break;
    case WM_LBUTTONDOWN:
        break;
    case WM_DESTROY:
        DeleteBitmaps();
        PostQuitMessage(0);
        break;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
    // Once a start was attempted, the launcher ends after the message that
    // made the attempt, its failure message closed first.
    if (Launcher()->launchStarted && !startMessageOpen) {
        // The process ends here rather than through PostQuitMessage, so WinMain's loop never
        // returns and the record goes with the process.
        DeleteBitmaps();
        ExitProcess(0);
    }
    // Returning TRUE for WM_DRAWITEM reports the item as drawn; every other handled message
    // returns 0.
    return message == WM_DRAWITEM ? TRUE : 0;
}

// Procedure of a modeless box. It closes with DestroyWindow rather than EndDialog and clears
// aboutDialog, so the message loop stops routing keys to it.
INT_PTR LauncherAboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        // Sizes the box in pixels, overriding the template's dialog units, and keeps it above the
        // topmost main window.
        SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 260, 325, 0);
        const std::u16string text = BuildAboutText();
        SetDlgItemText(dialog, kAboutText, text.c_str());
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == kAboutDone) {
            DestroyWindow(dialog);
            Launcher()->aboutDialog = nullptr;
            // Applies to the main window again the taskbar hiding it received at startup.
            SHFullScreen(Launcher()->mainWindow, SHFS_HIDETASKBAR);
            return TRUE;
        }
        return FALSE;
    case WM_CANCELMODE:
        // Escape closes the box as "Done", its only answer, does.
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kAboutDone, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(dialog, kAboutDone)));
        return TRUE;
    default:
        return FALSE;
    }
}

// Class name and title come from the string table, so RegisterLauncherResources must already have
// run.
HWND CreateLauncherWindow() {
    LauncherState* s = Launcher();
    char16_t className[32];
    char16_t title[64];
    LoadString(s->instance, kStringClass, className, 32);
    LoadString(s->instance, kStringTitle, title, 64);
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = LauncherWndProc;
    wc.hInstance = s->instance;
    wc.hIcon = LoadIcon(s->instance, MAKEINTRESOURCE(kIconLauncher));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = className;
    RegisterClass(&wc);
    HWND window =
        CreateWindowEx(0, className, title, WS_VISIBLE | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT,
                       CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, s->instance, nullptr);
    if (window == nullptr)
        return nullptr;
    s->mainWindow = window;
    // The window takes the whole screen: the input-panel button and the taskbar are hidden.
    SHFullScreen(window, SHFS_HIDESIPBUTTON);
    SHFullScreen(window, SHFS_HIDETASKBAR);
    RECT r{};
    GetWindowRect(window, &r);
    // Passing r.right and r.bottom as width and height keeps the old size only when the window
    // starts at (0, 0). The extra 50 pixels make room for the About button below the old bottom
    // edge.
    SetWindowPos(window, HWND_TOPMOST, r.left, r.top, r.right, r.bottom + 50, 0);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    // Buttons are made after the window is shown, from the rectangle measured before it grew.
    CreateButtons(window, r);
    return window;
}

// Must run after state->instance is set and before the window first paints, since painting reads
// these handles. A failed load leaves null in its slot.
void LoadLauncherBitmaps() {
    LauncherState* s = Launcher();
    for (int i = 0; i < kLauncherBitmapCount; ++i)
        s->bitmaps[i] = LoadBitmap(s->instance, MAKEINTRESOURCE(kBitmapIds[i]));
}
