#include "tests/main_program/list_screen_fixture.h"

#include <cstring>

#include "engine/knowledge_base.h"
#include "main_program/frame.h"
#include "main_program/germivex_resources.h"
#include "main_program/list_screen.h"
#include "main_program/resource_ids.h"
#include "main_program/screen_registry.h"
#include "platform/driving/window_testing.h"
#include "suite/allocation.h"
#include "suite_controls/screen_registry.h"

namespace {

constexpr char16_t kMainClass[] = u"LISTSCREENTESTMAIN";

} // namespace

RowList::RowList(std::span<const FormRow> rows) {
    AddFormRows(&list, rows);
}

FormItem* RowList::Find(std::uint64_t key, int kind) const {
    for (FormItem* item = list.head; item != nullptr; item = item->next)
        if (item->key == key && item->kind == kind)
            return item;
    return nullptr;
}

std::vector<std::uint64_t> RowList::Marked() const {
    std::vector<std::uint64_t> keys;
    for (const FormItem* item = list.head; item != nullptr; item = item->next)
        if (item->kind == kFormCheckBox && (item->flags & kFormChecked) != 0)
            keys.push_back(item->key);
    return keys;
}

ListScreenTest* ListScreenTest::current_ = nullptr;

LRESULT ListScreenTest::MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SHOW_SCREEN && current_ != nullptr && App() != nullptr) {
        current_->posted_.push_back(App()->screenId);
        // As the frame does: the screen below goes before the next one.
        HWND old = App()->screenDialog;
        App()->screenDialog = nullptr;
        if (old != nullptr)
            DestroyWindow(old);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void ListScreenTest::SetUp() {
    current_ = this;
    ResetWindowSystem();
    SetFixedWidthTextMetrics(true);
    ClearScreenRegistry();
    RegisterAllScreens();
    RegisterGermivexResources();

    app_ = new AppGlobals();
    SetApp(app_);
    app_->screenWidth = GetSystemMetrics(SM_CXSCREEN);
    app_->screenHeight = GetSystemMetrics(SM_CYSCREEN);
    app_->visibleLines = (app_->screenHeight - 63) / 18;
    app_->susceptibilityTitle = SuiteBlock<char>::Allocate(kSusceptibilityTitleSize);
    app_->listFonts.measureBold = kBoldDc;
    app_->listFonts.measurePlain = kPlainDc;
    app_->listHost.measureFontA = kBoldDc;
    app_->listHost.measurePlain = kPlainDc;
    app_->listHost.measureText = FixedMeasure;
    const char16_t* const menu[] = {u"Change Preferences", u"Change Selected Institution",
                                    u"Cancel"};
    for (int i = 0; i < kTitleMenuEntries; ++i)
        std::u16string(menu[i]).copy(app_->titleMenuTexts[i], kTitleMenuTextSize - 1);

    app_->mainWindow = MakeMainWindow(kMainClass, MainProc);
}

void ListScreenTest::TearDown() {
    SetIdleHandler({});
    ResetWindowSystem();
    FormListClear(&app_->mainList, false);
    FormListClear(&app_->popupList, false);
    FreeConceptList(&app_->susceptibilityKnown);
    FreeConceptList(&app_->classificationPages);
    SetApp(nullptr);
    SetEngine(nullptr);
    ctx_.reset();
    delete app_;
    // As the frame does at shut-down: what the screens kept goes.
    ReleaseScreenStates(RegisteredScreens());
    ClearScreenRegistry();
    RegisterProgramResources(nullptr);
    SetFixedWidthTextMetrics(false);
    current_ = nullptr;
}

void ListScreenTest::OpenCase(ConceptId syndrome) {
    ctx_ = kb_.Open();
    ASSERT_EQ(kb_.openResult(), 1) << kb_.openError();
    SetEngine(ctx_.get());
    ctx_->syndromeId = syndrome;
    LoadSyndromeRecords(ctx_.get(), syndrome);
}

HWND ListScreenTest::Show(ScreenId screen, bool forward) {
    app_->screenId = screen;
    app_->travelForward = forward ? 1 : 0;
    app_->reachedBySkip = 0;
    return ShowPosted();
}

HWND ListScreenTest::ShowPosted() {
    const ScreenRow* row = FindScreen(app_->screenId);
    const DLGPROC procedure =
        row != nullptr && row->procedure != nullptr ? row->procedure : ScreenDlgProc;
    HWND dialog =
        CreateDialog(nullptr, MAKEINTRESOURCE(kDialogListScreen), app_->mainWindow, procedure);
    screen_ = dialog != nullptr && IsWindow(dialog) ? dialog : nullptr;
    app_->screenDialog = screen_;
    PumpMessages();
    return screen_;
}

FormItem* ListScreenTest::Item(std::uint64_t key, int kind, bool popup) const {
    const FormList& list = popup ? app_->popupList : app_->mainList;
    for (FormItem* item = list.head; item != nullptr; item = item->next)
        if (item->key == key && item->kind == kind)
            return item;
    return nullptr;
}

void ListScreenTest::Tap(const FormItem* item) {
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->pieces, nullptr);
    ASSERT_NE(item->pieces->window, nullptr);
    QueueTapOn(item->pieces->window);
    PumpMessages();
}

void ListScreenTest::TapArrow(const FormItem* item) {
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->pieces, nullptr);
    ASSERT_NE(item->pieces->window2, nullptr);
    QueueTapOn(item->pieces->window2);
    PumpMessages();
}

void ListScreenTest::PickLine(const FormItem* item, const std::u16string& text) {
    ASSERT_NE(item, nullptr);
    HWND listBox = item->pieces->window;
    const auto index =
        static_cast<int>(SendMessage(listBox, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(text.c_str())));
    ASSERT_GE(index, 0);
    const auto top = static_cast<int>(SendMessage(listBox, LB_GETTOPINDEX, 0, 0));
    RECT r{};
    GetWindowRect(listBox, &r);
    QueueTap(r.left + 8, r.top + (index - top) * 18 + 9);
    PumpMessages();
}

void ListScreenTest::TapControl(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    ASSERT_NE(control, nullptr) << id;
    QueueTapOn(control);
    PumpMessages();
}

void ListScreenTest::Press(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    ASSERT_NE(control, nullptr) << id;
    QueueTapOn(control);
}

bool ListScreenTest::BoxTicked(const FormItem* item) const {
    return item != nullptr && item->pieces != nullptr && item->pieces->window != nullptr &&
           SendMessage(item->pieces->window, BM_GETCHECK, 0, 0) == BST_CHECKED;
}
