// Sanivor's shared state: the shell's record (the main window and its
// controls, the fonts, the main list, the search and the history) and the
// topic context (the current topic, the loaded tables and where the user
// is), both owned by the frame. Only what several screens use is here; a
// screen's own state is kept in the screen's file.
#pragma once

#include <array>
#include <cstdint>

#include "infection_control/topic_file.h"
#include "infection_control/topic_screen_ids.h"
#include "infection_control/topic_search.h"
#include "platform/windows.h"
#include "suite/launch_records.h"
#include "suite_controls/form_list.h"
#include "suite_controls/gdi_object.h"
#include "suite_controls/list_fonts.h"

struct HistoryEntry;

enum TopicCategory : std::uint8_t {
    kCategoryInfections = 1,
    kCategoryGuidelines = 3,
    kCategoryIsolation = 4,
    kCategorySearch = 5,
    kCategoryAlphabetical = 6,
};

// The category drop-down's entries, in order, and the category each selects.
enum CategoryEntry : int {
    kEntryInfections = 0,
    kEntryIsolation = 1,
    kEntryGuidelines = 2,
    kEntrySearch = 3,
    kEntryAlphabetical = 4,
};
inline constexpr int kCategoryEntryCount = 5;
inline constexpr const char16_t* kCategoryEntryNames[kCategoryEntryCount] = {
    u"Infections and Organisms", u"Isolation Precautions", u"Guidelines", u"Search",
    u"Alphabetized list"};
inline constexpr std::uint8_t kCategoryOfEntry[kCategoryEntryCount] = {
    kCategoryInfections, kCategoryIsolation, kCategoryGuidelines, kCategorySearch,
    kCategoryAlphabetical};

// Fixed control ids of the main window.
inline constexpr int kIdCombo = 1000; // the category or the section drop-down
inline constexpr int kIdBack = 1002;
inline constexpr int kIdScrollBar = 1003;
inline constexpr int kIdClose = 1004;
inline constexpr int kIdHome = 1006;

inline constexpr int kSectionNameCount = 15;
inline constexpr int kSectionNameSize = 30;
inline constexpr int kSectionSlotCount = 11;

struct TopicShellGlobals {
    HINSTANCE instance = nullptr;
    HWND mainWindow = nullptr;
    HWND backButton = nullptr;
    HWND categoryCombo = nullptr;
    HWND sectionCombo = nullptr;
    HWND scrollBar = nullptr;
    HWND closeButton = nullptr;
    HWND homeButton = nullptr;
    HWND loadingDialog = nullptr;
    HWND titleStatic = nullptr;
    GdiObject<HBITMAP> bmpTitleStrip;
    GdiObject<HBITMAP> bmpHome;
    ListFonts listFonts; // plain: Tahoma
    int screenWidth = 0;
    int screenHeight = 0;
    int linesPerPage = 0;
    ListHost listHost; // the lists' measuring contexts and drop-down map
    FormList mainList;
    TopicSearch search;              // written by the search alone (topic_search.h)
    HistoryEntry* history = nullptr; // written by the back history alone
    LaunchRecordBox firstRecord;
    LaunchRecordBox secondRecord;
    LaunchRecordRef incomingRecord; // firstRecord once it is received
    LaunchPathBuffer launchPath{};

    // The owners above go in reverse order of their declaration (the lists,
    // drawn in listFonts' fonts, before listFonts; the incoming record's view
    // before the records); the history, which its functions keep by address,
    // goes here.
    TopicShellGlobals() = default;
    TopicShellGlobals(const TopicShellGlobals&) = delete;
    TopicShellGlobals& operator=(const TopicShellGlobals&) = delete;
    ~TopicShellGlobals();
};

struct TopicContext {
    TopicDbRecord* currentTopic = nullptr;
    TopicDbRecord* precautionTable = nullptr;
    TopicDbRecord* synonymTable = nullptr;
    TopicDbRecord* groupTable = nullptr;
    TopicDbRecord* relatedItemsTable = nullptr;
    TopicDbRecord* alphaIndex = nullptr;
    TopicDbRecord* altNameTable = nullptr;
    TopicDbRecord* stringPoolRecord = nullptr;
    // Where the user is (the drop-down's entry, the category, the screen, the
    // group): written only through the functions below.
    std::int16_t comboSelection = 0;
    std::uint8_t category = 0;
    std::int8_t screenState = 0;
    std::uint8_t group = 0; // the group the group list shows
    // The topic file, held open from start-up to shut-down; the tables read
    // from it and decoded once.
    TopicFile file;
    TopicTables tables;

    // The records above go with the context.
    TopicContext() = default;
    TopicContext(const TopicContext&) = delete;
    TopicContext& operator=(const TopicContext&) = delete;
    ~TopicContext();
};

// The program's two records while it runs (null before start-up and after
// shut-down).
TopicShellGlobals* Shell();
TopicContext* Context();
// Only the frame and tests set them.
void SetShell(TopicShellGlobals* shell);
void SetContext(TopicContext* context);
// The two pointers themselves, for the frame that allocates and frees the
// records.
TopicShellGlobals*& ShellRecordSlot();
TopicContext*& ContextRecordSlot();

// The one writer of each field of where the user is; the frame's ChangeScreen
// moves to a screen through it, the screens and the back history ask these.
// The screen of `state` becomes the current one.
void SetScreenState(TopicContext& context, std::int8_t state);
// The category shown and the category drop-down's entry, as given.
void SetCategory(TopicContext& context, std::uint8_t category, std::int16_t comboSelection);
// The drop-down's entry (0 to kCategoryEntryCount - 1) with the category it
// selects.
void ChooseCategoryEntry(TopicContext& context, int entry);
// A topic's own category, the drop-down's entry kept.
void ChooseTopicCategory(TopicContext& context, std::uint8_t category);
// The group the group list shows.
void SetGroup(TopicContext& context, std::uint8_t group);

// The current topic's view, or nothing when no intact topic is current.
std::optional<TopicView> CurrentTopicView();
