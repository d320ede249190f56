// The program's frame: WinMain, start-up and shut-down, the main window and
// the screen machine that shows one screen dialog at a time.
#include <cstring>
#include <string>
#include <vector>

#include "engine/knowledge_base.h"
#include "main_program/app_globals.h"
#include "main_program/case_state.h"
#include "main_program/data_age_check.h"
#include "main_program/frame.h"
#include "main_program/general_preferences.h"
#include "main_program/germivex_resources.h"
#include "main_program/list_metrics.h"
#include "main_program/list_screen.h"
#include "main_program/monograph_choice.h"
#include "main_program/resource_ids.h"
#include "main_program/screen_registry.h"
#include "platform/services/process.h"
#include "platform/services/registry.h"
#include "platform/window_narrow.h"
#include "suite/allocation.h"
#include "suite/conversion.h"
#include "suite/pdb_file.h"
#include "suite/program_paths.h"
#include "suite_controls/program_frame.h"
#include "suite_controls/screen_registry.h"

namespace {

// The frame allocates and frees the records that every file reads through
// App() and Engine().
AppGlobals*& app = AppRecordSlot();
EngineContext*& engine = EngineRecordSlot();

constexpr char16_t kClassName[] = u"CLINAXIS";
constexpr char16_t kOutOfMemory[] =
    u"Unable to allocate memory, try closing down other applications.";
constexpr int kCaptionHeight = 25;
constexpr std::int8_t kNameDrugType = 51;

// The bitmaps loaded at start, in the order of AppGlobals::bitmaps; the
// slots after them stay empty (no reachable screen draws those pictures).
constexpr WORD kBitmapIds[] = {
    kBitmapHome,          kBitmapNext,       kBitmapNextPressed,       kBitmapBack,
    kBitmapBackPressed,   kBitmapReset,      kBitmapResetPressed,      kBitmapReturn,
    kBitmapReturnPressed, kBitmapListButton, kBitmapListButtonPressed,
};
static_assert(std::size(kBitmapIds) <= kBitmapCount);

// What of the picture buttons' bitmaps is shown, from their top-left corner.
constexpr int kBigButtonWidth = 137;
constexpr int kBigButtonHeight = 22;
constexpr int kHomeWidth = 20;
constexpr int kHomeHeight = 30;
constexpr int kListButtonWidth = 10;
constexpr int kListButtonHeight = 16;

const char16_t* const kTitleMenuTexts[kTitleMenuEntries] = {
    u"Change Preferences", u"Change Selected Institution", u"Cancel"};

void ReadInstallFolder() {
    HKEY software = nullptr;
    HKEY company = nullptr;
    HKEY suite = nullptr;
    char16_t folder[130] = {};
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software", 0, KEY_READ, &software) == ERROR_SUCCESS &&
        RegOpenKeyExW(software, u"Clinaxis", 0, KEY_READ, &company) == ERROR_SUCCESS &&
        RegOpenKeyExW(company, u"ClinaxisSuite", 0, KEY_READ, &suite) == ERROR_SUCCESS) {
        DWORD size = sizeof(folder);
        DWORD type = 0;
        if (RegQueryValueExW(suite, u"Install_Dir", nullptr, &type,
                             reinterpret_cast<LPBYTE>(folder), &size) != ERROR_SUCCESS)
            folder[0] = 0;
    }
    for (HKEY key : {suite, company, software})
        if (key != nullptr)
            RegCloseKey(key);
    if (folder[0] != 0)
        PutLaunchPath(folder);
}

// Frutiger bold for headings and links; plain texts in Tahoma, underlined.
constexpr ListFontsDescription kListFonts{
    .bold = {.face = u"Frutiger Linotype",
             .height = 15,
             .width = 7,
             .weight = 700,
             .pitchAndFamily = 0x30},
    .plain = {.face = u"Tahoma", .height = 15, .outPrecision = 6, .quality = 1},
    .plainUnderlined = true,
    .pitchFromMeasure = true,
    .measureWindowStyle = WS_CHILD,
};

void CreateListFonts() {
    app->listFonts = CreateListFonts(kListFonts, app->mainWindow, app->instance);
    UseListFonts(app->listHost, app->listFonts);
}

// Opens the knowledge base with the saved institution. A saved institution
// whose price list the knowledge base lacks would stop every later start,
// so the program falls back to none, says so once and saves that.
bool OpenKnowledgeBaseFor(InstitutionId institution, bool load) {
    char error[kKnowledgeBaseErrorSize] = {};
    if (OpenKnowledgeBase(engine, institution, load ? 1 : 0, error, sizeof(error)) == 1)
        return true;
    if (load && institution != 0 && std::strstr(error, "Other Record") != nullptr) {
        CloseKnowledgeBase(engine);
        char retryError[kKnowledgeBaseErrorSize] = {};
        if (OpenKnowledgeBase(engine, 0, 1, retryError, sizeof(retryError)) == 1) {
            MessageBox(nullptr,
                       u"The price list of the saved institution is not installed. Prices are "
                       u"now shown without an institution.",
                       u"Curavant", MB_OK | MB_TOPMOST | MB_ICONINFORMATION);
            // Shut-down may have run while the box waited.
            if (app == nullptr)
                return false;
            WriteGeneralPreferences({0, app->hideNonFormulary});
            return true;
        }
        std::memcpy(error, retryError, sizeof(error));
        // The start fails all the same: the saved choice is written back.
        engine->institutionId = institution;
    }
    // Memory that ran out is no fault of the file: that message stands alone.
    std::string text = error;
    if (text != kOutOfMemoryMessage)
        text += ", try re-installing Clinaxis.";
    ShowStartupError(WideFromNarrow(text).c_str());
    return false;
}

void LoadBitmaps() {
    for (std::size_t i = 0; i < std::size(kBitmapIds); ++i)
        app->bitmaps[i].reset(LoadBitmap(app->instance, MAKEINTRESOURCE(kBitmapIds[i])));
}

bool LoadNameDrug() {
    KbRecord* record = FindKnowledgeBaseRecord(engine, kNameDrugType, 0, 0);
    if (record == nullptr)
        return false;
    FreeRecord(&engine->kbNameDrug);
    engine->kbNameDrug = record;
    return true;
}

void ReceiveLaunchRecords(LPCWSTR commandLine) {
    if (commandLine == nullptr || commandLine[0] == 0)
        return;
    const std::string narrow = NarrowText(commandLine);
    const LaunchRecordType type =
        ParseLaunchCommandLine(narrow.c_str(), &app->firstRecord, &app->secondRecord);
    if (!app->firstRecord)
        return;
    if (type == kLaunchMonograph)
        app->monographRecord = app->firstRecord;
    else
        app->callerRecord = app->firstRecord;
}

void StartLauncherProgram() {
    PutLaunchPath(kLauncherProgramPath);
    PROCESS_INFORMATION info{};
    CreateProcessW(CurrentLaunchPathBuffer()->path, nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                   nullptr, nullptr, &info);
}

void EndProgram() {
    ShutdownApplication();
    ExitProcess(0);
}

void ShowCurrentScreen() {
    if (app->screenDialog != nullptr) {
        HWND old = app->screenDialog;
        app->screenDialog = nullptr;
        DestroyWindow(old);
    }
    switch (app->screenId) {
    case kScreenLauncher:
        StartLauncherProgram();
        EndProgram();
        return;
    case kScreenExit:
        EndProgram();
        return;
    default:
        break;
    }
    const ScreenRow* row = FindScreen(app->screenId);
    if (row == nullptr)
        return;
    const DLGPROC procedure = row->procedure != nullptr ? row->procedure : ScreenDlgProc;
    const WORD id = row->dialogId != 0 ? row->dialogId : kDialogListScreen;
    HWND dialog = CreateDialog(app->instance, MAKEINTRESOURCE(id), app->mainWindow, procedure);
    // A screen skipped, or one that sent the user elsewhere, while it was
    // being created is gone already.
    if (dialog == nullptr || !IsWindow(dialog) || App() == nullptr)
        return;
    app->screenDialog = dialog;
    if (row->dialogId == 0 && row->title != nullptr)
        SetDlgItemText(dialog, kIdTitle, row->title);
}

bool AllocateRecords() {
    app = NewRecord<AppGlobals>();
    engine = NewRecord<EngineContext>();
    if (app != nullptr && engine != nullptr)
        return true;
    DeleteRecord(app);
    DeleteRecord(engine);
    return false;
}

// Shut-down's last step: the records, the case's knowledge base with its
// record.
void ReleaseRecords() {
    DeleteRecord(app);
    if (engine != nullptr)
        CloseKnowledgeBase(engine);
    DeleteRecord(engine);
}

void CreateMainWindow(HINSTANCE instance) {
    RegisterMainWindowClass(instance, kClassName, ShellWndProc);
    app->mainWindow = CreateWindowEx(
        0, kClassName, u"", WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 0, -kCaptionHeight,
        app->screenWidth, app->screenHeight + kCaptionHeight, nullptr, nullptr, instance, nullptr);
}

// Everything from the stored instance to the first screen's go-ahead; false
// when start-up must stop (already said).
bool StartUp(HINSTANCE instance, LPWSTR commandLine) {
    SetLaunchPathBuffer(&app->launchPath);
    app->instance = instance;
    app->screenWidth = GetSystemMetrics(SM_CXSCREEN);
    app->screenHeight = GetSystemMetrics(SM_CYSCREEN);
    app->visibleLines = (app->screenHeight - kListFrameHeight) / kListLineHeight;
    CreateMainWindow(instance);

    // The launcher's "CPISEVAULATION" and "CPISALERT" carry no record, so they
    // change nothing here.
    ReceiveLaunchRecords(commandLine);
    bool loaded = true;
    if (const IdLaunchRecord* record = app->monographRecord.AsId()) {
        ChooseMonograph(record->id, kScreenFailedStart);
        app->screenId = kRecordStartScreen;
        loaded = false;
    }
    // A start-up box may have outlived the program's globals; shut-down
    // then ran already and runs only once.
    if (!InitApplication(loaded) || app == nullptr)
        return false;
    LoadBitmaps();
    for (int i = 0; i < kTitleMenuEntries; ++i)
        std::u16string_view(kTitleMenuTexts[i])
            .copy(app->titleMenuTexts[i], kTitleMenuTextSize - 1);
    if (!LoadNameDrug()) {
        ShowStartupError(u"Unable to find a needed record, try re-installing Clinaxis.");
        return false;
    }

    app->startupComplete = 1;
    if (app->screenPending != 0)
        PostMessage(app->mainWindow, WM_SHOW_SCREEN, 0, 0);
    return true;
}

// Once shut-down has run, messages are only translated and dispatched.
HWND CurrentScreenDialog() {
    return app != nullptr ? app->screenDialog : nullptr;
}

void MoveToScreen(HWND dialog, ScreenId next, bool forward, bool skipped) {
    if (app == nullptr)
        return;
    if (dialog != nullptr && IsWindow(dialog))
        DestroyWindow(dialog);
    if (app->screenDialog == dialog)
        app->screenDialog = nullptr;
    app->screenId = next;
    app->travelForward = forward ? 1 : 0;
    app->reachedBySkip = skipped ? 1 : 0;
    PostMessage(app->mainWindow, WM_SHOW_SCREEN, 0, 0);
}

} // namespace

void ChangeScreen(HWND dialog, ScreenId next, bool forward) {
    MoveToScreen(dialog, next, forward, false);
}

void SkipScreen(HWND dialog, ScreenId next) {
    if (app != nullptr)
        MoveToScreen(dialog, next, app->travelForward != 0, true);
}

void SetTravelDirection(bool forward) {
    if (app != nullptr)
        app->travelForward = forward ? 1 : 0;
}

void PostScreen(ScreenId next) {
    if (app == nullptr)
        return;
    app->screenId = next;
    app->reachedBySkip = 0;
    PostMessage(app->mainWindow, WM_SHOW_SCREEN, 0, 0);
}

void ResetCase() {
    if (Engine() == nullptr || app == nullptr)
        return;
    ClearCase();
    PostScreen(kFirstScreen);
    app->travelForward = 0;
}

void EnterFullScreen(HWND window) {
    SHFullScreen(window, SHFS_HIDESIPBUTTON);
    SHFullScreen(window, SHFS_HIDETASKBAR);
}

void CoverScreen(HWND dialog) {
    MoveWindow(dialog, 0, 0, app->screenWidth, app->screenHeight, FALSE);
}

HBITMAP AppBitmap(WORD id) {
    if (app == nullptr)
        return nullptr;
    for (std::size_t i = 0; i < std::size(kBitmapIds); ++i)
        if (kBitmapIds[i] == id)
            return app->bitmaps[i].get();
    return nullptr;
}

void DrawButtonBitmap(const DRAWITEMSTRUCT& item, WORD released, WORD pressed, int width,
                      int height) {
    HBITMAP bitmap = AppBitmap((item.itemState & ODS_SELECTED) != 0 ? pressed : released);
    if (bitmap == nullptr)
        return;
    HDC memory = CreateCompatibleDC(item.hDC);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(item.hDC, 0, 0, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

void DrawPictureButton(const DRAWITEMSTRUCT& item, PictureButton button) {
    switch (button) {
    case PictureButton::kNext:
        DrawButtonBitmap(item, kBitmapNext, kBitmapNextPressed, kBigButtonWidth, kBigButtonHeight);
        break;
    case PictureButton::kBack:
        DrawButtonBitmap(item, kBitmapBack, kBitmapBackPressed, kBigButtonWidth, kBigButtonHeight);
        break;
    case PictureButton::kReset:
        DrawButtonBitmap(item, kBitmapReset, kBitmapResetPressed, kBigButtonWidth,
                         kBigButtonHeight);
        break;
    case PictureButton::kReturn:
        DrawButtonBitmap(item, kBitmapReturn, kBitmapReturnPressed, kBigButtonWidth,
                         kBigButtonHeight);
        break;
    case PictureButton::kHome:
        DrawButtonBitmap(item, kBitmapHome, kBitmapHome, kHomeWidth, kHomeHeight);
        break;
    case PictureButton::kListButton:
        DrawButtonBitmap(item, kBitmapListButton, kBitmapListButtonPressed, kListButtonWidth,
                         kListButtonHeight);
        break;
    }
}

bool DrawPictureButtonOf(const DRAWITEMSTRUCT& item, std::span<const PictureButtonId> buttons) {
    for (const PictureButtonId& button : buttons) {
        if (static_cast<UINT>(button.controlId) == item.CtlID) {
            DrawPictureButton(item, button.button);
            return true;
        }
    }
    return false;
}

bool InitApplication(bool loadKnowledgeBase) {
    bool ok = true;
    ReadInstallFolder();
    if (loadKnowledgeBase)
        app->screenId = kFirstScreen;
    SetScoreClasses(0, 0, 0);
    ForgetOpenDropDown(&app->listHost);
    SetChosenRegimen(0);
    FormListClear(&app->mainList, true);
    FormListClear(&app->popupList, true);
    app->susceptibilityTitle = SuiteBlock<char>::Allocate(kSusceptibilityTitleSize);
    app->monographTitle = SuiteBlock<char>::Allocate(kMonographTitleSize);
    if (!app->susceptibilityTitle || !app->monographTitle) {
        ShowStartupError(kOutOfMemory);
        if (app == nullptr)
            return false;
        ok = false;
    }
    const GeneralPrefRecord prefs = ReadGeneralPreferences();
    SetHideNonFormulary(prefs.hideNonFormulary != 0);
    if (!ok) {
        // Shut-down writes the settings back: keep the saved institution.
        engine->institutionId = prefs.institutionId;
        return false;
    }
    if (!OpenKnowledgeBaseFor(prefs.institutionId, loadKnowledgeBase))
        return false;
    app->knowledgeBaseLoaded = loadKnowledgeBase ? 1 : 0;
    CreateListFonts();
    ClearPatientValues();
    SetShownMeasures(0, 0);
    SetPatientUnits(kHeightInches, kWeightPounds);
    engine->syndromeId = 0;
    return true;
}

void ShutdownApplication() {
    if (app == nullptr) {
        ReleaseRecords();
        return;
    }
    AppGlobals* a = app;
    // The settings are saved before anything they come from is released.
    if (engine != nullptr)
        WriteGeneralPreferences({engine->institutionId, a->hideNonFormulary});
    // The lists' items and windows go while the fonts they are drawn in live.
    FormListClear(&a->mainList, true);
    FormListClear(&a->popupList, true);
    ReleaseScreenStates(RegisteredScreens());
    SetLaunchPathBuffer(nullptr);
    ReleaseRecords();
}

LRESULT ShellWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        RunDataAgeCheck(window);
        PostMessage(window, WM_SHOW_SCREEN, 0, 0);
        return 0;
    case WM_ACTIVATE:
        EnterFullScreen(window);
        return 0;
    case WM_LBUTTONDOWN:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        ShutdownApplication();
        PostQuitMessage(0);
        return 0;
    case WM_SHOW_SCREEN:
        if (app == nullptr)
            return 0;
        if (app->startupComplete == 0)
            app->screenPending = 1;
        else
            ShowCurrentScreen();
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
    RegisterAllScreens();
    RegisterGermivexResources();
    return RunProgram({.allocateRecords = AllocateRecords,
                       .outOfMemory = kOutOfMemory,
                       .startUp = StartUp,
                       .shutDown = ShutdownApplication,
                       .dialogFirst = CurrentScreenDialog},
                      instance, commandLine);
}
