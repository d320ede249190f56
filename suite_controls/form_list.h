// FormList: the scrolling list of word-wrapped texts, check boxes, buttons,
// text boxes and drop-downs that fills the list screens. A builder appends
// FormItems; the layout wraps them into display lines (FormLinePieces) of a
// fixed height; a page of those lines is then shown as child controls of the
// owning dialog, which receives their notifications.
#pragma once

#include <cstdint>

#include "platform/window/window_types.h"
#include "suite_controls/list_host.h"

enum FormItemKind : std::uint8_t {
    kFormStaticText = 0, // tappable when the checked flag is set
    kFormCheckBox = 1,
    kFormPushButton = 2, // never wrapped: only its first line is shown
    kFormNotifyingCheckBox = 3,
    kFormTextBox = 4, // read-only when the checked flag is set
    kFormDropDown = 5,
    kFormExclusiveCheckBox = 11,
    kFormDropDownContinuation = 12, // made by the layout only
    kFormLink = 13,                 // gets no child control
    kFormTextBoxAlt = 18,
};

// FormItem flags.
constexpr std::uint8_t kFormFontA = 0x01; // and measured on the font-A context
constexpr std::uint8_t kFormFontB = 0x02;
constexpr std::uint8_t kFormChecked = 0x04;
constexpr std::uint8_t kFormOwnsText = 0x08;
constexpr std::uint8_t kFormVisible = 0x10;

// Extra width of a line: the box of a check box, the arrow of a drop-down.
constexpr int kFormCheckBoxExtra = 21;
constexpr int kFormDropDownExtra = 17;

// Font selectors of FindLineBreak.
constexpr int kMeasurePlain = 1;
constexpr int kMeasureFontA = 2;

struct FormLinePiece {
    HWND window = nullptr;  // the child control; a drop-down's list box
    HWND window2 = nullptr; // a drop-down's arrow button
    std::int16_t x = 0;     // absolute: the list's left plus the item's offset
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::int16_t line = 0; // display line
    std::uint8_t kind = 0; // the kind the piece is shown as
    const char* start = nullptr;
    const char* end = nullptr; // null: up to the terminating zero
    std::uint8_t ownsText = 0; // `start` is a copy owned by the piece
    // `start` is what the user typed into the piece's text box, kept when the
    // box was destroyed for a scroll.
    std::uint8_t typed = 0;
    FormLinePiece* next = nullptr;
};

struct FormOption {
    std::uint64_t key = 0;
    std::uint16_t value = 0;
    std::uint8_t ownsText = 0;
    const char* text = nullptr;
    FormOption* next = nullptr;
};

struct FormItem {
    std::uint64_t key = 0;
    std::int16_t x = -1;      // relative to the list's left; -1 continues the line
    std::int16_t contX = -1;  // x of continuation lines; -1 derived
    std::int16_t height = -1; // -1: the list's line height
    std::int16_t width = -1;  // -1: measured
    std::int16_t line = 0;    // logical line given by the builder
    // The builder's value for this item (a topic id, a group number); what
    // handlers read. The child controls get ids of their own.
    std::uint16_t controlId = 0;
    std::int16_t group = 0; // a drop-down's chosen option (-1 reads as 0)
    const char* text = nullptr;
    std::uint8_t kind = 0;
    std::uint8_t flags = 0;
    FormLinePiece* pieces = nullptr;
    FormOption* options = nullptr;
    FormItem* next = nullptr;
};

struct FormList {
    HINSTANCE instance = nullptr;
    std::uint16_t firstLine = 0;
    std::int16_t top = 0;
    std::int16_t bottom = 0;
    std::int16_t left = 0;
    std::uint16_t width = 0;
    std::int16_t lineHeight = 0;
    std::uint16_t indent = 0;
    FormItem* head = nullptr;
    FormItem* tail = nullptr;
    std::int32_t totalLines = 0;
    HWND parent = nullptr;
    HFONT fontA = nullptr;
    HFONT fontB = nullptr;
    HFONT fontC = nullptr;
    HDC measureA = nullptr;
    HDC measurePlain = nullptr;
    // The host's measuring, drop-down map and open drop-down.
    ListHost* host = nullptr;
    // Next id handed to a generated child control of the shown page.
    std::uint16_t nextControlId = 0;
};

// ---- Items and options ----

// What one item is made of; every field has the value that most items take.
struct FormItemSpec {
    int kind = kFormStaticText; // FormItemKind
    const char* text = nullptr;
    bool copyText = false; // the item keeps its own copy; else `text` must outlive it
    std::uint64_t key = 0;
    int line = 0;      // logical line given by the builder
    int controlId = 0; // the builder's value, read back by handlers
    bool fontA = false;
    bool fontB = false;
    // The item's one flag (kFormChecked), each kind reading it its own way;
    // a kind takes its own and ignores the others.
    bool ticked = false;   // a check box shows its tick
    bool tappable = false; // a static text tells its owner of a tap
    bool readOnly = false; // a text box takes no typing
    int group = 0;
    int x = -1;
    int contX = -1;
    int height = -1;
    int width = -1;
};

// Appends an item; null when it (or its copy of the text) cannot be allocated.
FormItem* FormListAddItem(FormList* list, const FormItemSpec& spec);
FormOption* FormItemAddOption(FormItem* item, const char* text, std::uint64_t key, int value,
                              bool copy);
void FormListClear(FormList* list, bool destroyWindows);
void FormListRemoveItem(FormList* list, FormItem* item);
void FreeLinePieces(FormLinePiece* pieces);
// Frees the pieces of every item, leaving the items in place.
void FormListFreePieces(FormList* list);

// ---- Measuring and word wrap ----

// `measure` substitutes the platform's text extent (a host's ListHost::measureText).
int MeasureTextWidth(const char* text, int n, const HDC* dc, TextMeasureFn measure = nullptr);
int MeasureCharWidth(char c, const HDC* dc, TextMeasureFn measure = nullptr);
int WidthToFirstBlank(const char* text, HDC dc, TextMeasureFn measure = nullptr);
int LastBreakBefore(const char* text, int n);
// Lines that the text takes at `maxWidth`, words cut where nothing else fits.
int CountWrappedLines(const char* text, int maxWidth, HDC dc, TextMeasureFn measure = nullptr);

// The start of the next line, or null when the whole text fits in `maxWidth`.
const char* FindLineBreak(const char* text, int maxWidth, int* fits, int* lineLength,
                          int fontSelector, int* width, bool hardBreak, HDC plainDc, HDC fontADc,
                          TextMeasureFn measure = nullptr);

// ---- Layout ----

void LayoutFormItem(FormList* list, FormItem* item, int* displayLine, int* runningX,
                    int* continuationX);
void FormListLayout(FormList* list);
// The option at an index of a drop-down, or null.
const FormOption* FormItemOptionAt(const FormItem* item, int index);

// ---- Display and input ----

// Control ids of the generated child controls: a range of their own, apart
// from every dialog's fixed ids, so that no item can pass for a dialog button.
constexpr int kFormListFirstControlId = 40000;
constexpr int kFormListControlIdCount = 1000;
constexpr bool IsFormListControlId(int id) {
    return id >= kFormListFirstControlId && id < kFormListFirstControlId + kFormListControlIdCount;
}

// The text a search box starts with; such a box always has a border. The
// prompt only sizes the box: the box holds what the user types, never it.
inline constexpr char kSearchBoxPrompt[] = "Enter your Search Here";
// The most characters a search box takes: all that its search reads.
inline constexpr int kSearchBoxMaxChars = 19;

// Drop-down modes.
constexpr int kDropDownApply = 1;
constexpr int kDropDownOpen = 2;

// The farthest offset from the list's left at which a drop-down shows its
// widest option, `widestOption` pixels wide, on one line.
int FormDropDownLastOffset(const FormList& list, int widestOption);
// Shows one page from `firstLine` + `lineDelta`: 1 when content remains below it.
int FormListShowPage(FormList* list, int lineDelta, bool relayout, bool keepWindows);
// Destroys the child controls of every piece (link items keep theirs); an
// editable text box's piece keeps what the user typed, to show it again.
void FormListDestroyWindows(FormList* list);
int FormListUpdateScrollBar(HWND scrollBar, const FormList* list);
// Lines of a page: (bottom - top) / lineHeight.
int FormListLinesPerPage(const FormList* list);
// Lines to move for a scroll-bar code (SB_LINEUP ... SB_THUMBTRACK), kept
// within the list: 0 when the list stays.
int FormListScrollDelta(const FormList* list, int code, int thumbPosition);
// Scrolls the list as a WM_VSCROLL (`wParam`) from the scroll bar
// `scrollBarId` of `dialog` asks, and moves the bar along.
void FormListScrollFromBar(FormList* list, HWND dialog, int scrollBarId, WPARAM wParam);
bool FormListSyncChecks(FormList* list);
int FormListDropDown(FormItem* item, const FormOption** chosen, const FormOption** applied,
                     int mode, ListHost* host);
// The drop-down of `list` whose option list is open, or null when none of
// its items has one open (the host may have one open in another list).
FormItem* FormListOpenDropDown(const FormList* list);
// A key for the option list that `list` has open: Up and Down move its
// highlight to the option above or below and pick nothing; Enter tells the
// list's owner of a tap on the highlighted line. False when `list` has no
// option list open or the key is none of these.
bool FormListDropDownKey(FormList* list, int key);

// ---- Keyboard ----

// The list is one Tab stop: of the shown controls that take input (check
// boxes, buttons, boxes to type into, drop-downs' arrows), the one with the
// focus, else the first. FormListShowPage calls it for every page.
void FormListMarkTabStop(FormList* list);
// Up or Down with the focus on a control of the list: the focus goes to the
// control of the item above or below that takes input, the list scrolling
// (as its scroll bar `scrollBarId` of `dialog` would) until it shows; at the
// ends it stays. False when the focus is on none of the list's controls.
bool FormListMoveFocus(FormList* list, int key, HWND dialog, int scrollBarId);

FormItem* FormListFindByKey(const FormList* list, std::uint64_t key);
FormItem* FormListFindByWindow(const FormList* list, HWND window);
FormItem* FormListFindByGroup(const FormList* list, int group);
FormItem* FormListFindById(const FormList* list, int controlId);

void FormListCheck(FormList* list, std::uint64_t key);
void FormListUncheck(FormList* list, std::uint64_t key);
void FormListShowItem(FormList* list, std::uint64_t key);
void FormListHideItem(FormList* list, std::uint64_t key);
void FormListUncheckAll(FormList* list);
void FormListShowAll(FormList* list);
void FormListShowById(FormList* list, int controlId);
void FormListHideById(FormList* list, int controlId);
int FormListCountGroup(const FormList* list, int group);
void FormItemSetText(FormItem* item, const char* text, bool copy);
// Sets or clears the item's mark; the control shows it at the next sync.
void FormItemSetChecked(FormItem* item, bool checked);
int CountLinePieces(const FormLinePiece* pieces);
int CountFollowingPieces(const FormLinePiece* piece);
bool StartsOnPreviousLine(const FormItem* firstItem, const FormItem* item);
