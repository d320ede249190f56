// The main program's one shared record, owned by the frame: allocated at
// start by NewRecord (zero but for the member initialisers), destroyed at
// shut-down with all it owns. It holds only what several screens share, in
// groups: the frame, navigation, the patient, the case as screens hand it on,
// the monograph shown, the lists, and the start-up records. A screen's own
// state stays in a struct in that screen's file. Screens reach the record
// through App() and the case through Engine(); neither is touched before
// start-up or after shut-down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/engine_context.h"
#include "main_program/monograph_file.h"
#include "main_program/screen_ids.h"
#include "platform/windows.h"
#include "suite/concept_list.h"
#include "suite/launch_records.h"
#include "suite/suite_block.h"
#include "suite_controls/form_list.h"
#include "suite_controls/gdi_object.h"
#include "suite_controls/list_fonts.h"
#include "suite_controls/list_host.h"
#include "suite_controls/text_grid.h"

inline constexpr int kBitmapCount = 21;
inline constexpr int kTitleMenuEntries = 3;
inline constexpr int kTitleMenuTextSize = 100;
inline constexpr int kMonographTitleSize = 100;
inline constexpr int kSusceptibilityTitleSize = 500;

// Height units of the patient-data screen (index of its drop-down).
inline constexpr std::int32_t kHeightInches = 0;
inline constexpr std::int32_t kHeightCentimetres = 1;
// Weight units.
inline constexpr std::int32_t kWeightPounds = 0;
inline constexpr std::int32_t kWeightKilograms = 1;

struct AppGlobals {
    // The frame: the program, its window, the screen shown and what every
    // screen draws with.
    HINSTANCE instance;
    HWND mainWindow;
    HWND screenDialog;                        // the current screen; null while none exists
    GdiObject<HBITMAP> bitmaps[kBitmapCount]; // in the order of kBitmapIds (germivex_frame.cpp)
    std::int32_t screenWidth;
    std::int32_t screenHeight;

    // Navigation, set by the screen machine alone (frame.h).
    ScreenId screenId;
    // How the current screen was reached: by Next (an empty screen skips
    // forward), and by a skip past a screen that had nothing to show.
    std::uint8_t travelForward;
    std::uint8_t reachedBySkip;
    ScreenId previousScreenId; // where the title-menu screens go back to (SetPreviousScreen)

    // The patient, as Patient Data takes it and the report sums it up; the
    // writers in case_state.h alone change it.
    std::int32_t weightUnit;  // kWeightPounds or kWeightKilograms; SetPatientUnits sets them
    std::int32_t heightUnit;  // kHeightInches or kHeightCentimetres; SetPatientUnits sets them
    std::int32_t shownHeight; // tenths of the chosen unit; -1 empty
    std::int32_t shownWeight; // tenths of the chosen unit; -1 empty
    std::uint8_t defaultPatientShown;
    std::uint8_t patientEdited;

    // Titles the screens and their popups show, made at start-up.
    SuiteBlock<char> monographTitle; // kMonographTitleSize bytes

    // The case as its screens hand it on to each other: the classification's
    // sub-answer, the scores, the organism whose susceptibilities are asked,
    // the classification's pages, the regimen chosen on the report, and the
    // formulary setting. Each has one writer, in case_state.h or
    // classification_pages.h, or is written by one screen alone.
    ConceptId popupQuestion;
    ConceptId popupAnswer;
    std::uint8_t scoreReturnsToClassification;
    std::int32_t fineScorePoints;
    std::int32_t portTotal;
    std::int8_t portClass;
    std::int8_t cardiacRiskCategory;
    SuiteBlock<char> susceptibilityTitle; // kSusceptibilityTitleSize bytes
    ConceptId susceptibilityOrganism;
    ConceptNode* susceptibilityKnown = nullptr;
    std::int32_t classificationPageStart;
    ConceptNode* classificationPages = nullptr; // stack of page starts (key1), top first
    std::uint16_t chosenRegimen;
    std::uint8_t hideNonFormulary;

    // The monograph shown, shared by the viewer, its table viewer, the
    // report that opens one and a start for one (ChooseMonograph).
    ConceptId monographKey; // 0: the monograph index
    std::uint8_t monographShown;
    std::int16_t monographSection;
    // The monograph shown, kept while its tables are viewed; reset when the
    // viewer is left for the report.
    std::optional<MonographRecord> monographText;
    std::uint8_t sectionListOpened;
    // The section chooser had the focus when its choice rebuilt the screen:
    // the rebuilt screen gives it back.
    std::uint8_t sectionListFocused;
    std::size_t tableText; // where the table's title stands inside monographText
    // Where the Monograph Viewer was opened from (kScreenSummary when the
    // report opened it); the title menu never changes it.
    ScreenId monographOpenedFrom = kScreenFailedStart;
    std::uint8_t knowledgeBaseLoaded; // 0 on a monograph-only start

    // The lists every list screen and popup shows.
    std::int32_t visibleLines; // list lines that fit on a screen
    ListFonts listFonts;       // plain: Tahoma underlined
    // The list controls' host: measuring contexts, the drop-down map and the
    // drop-down whose option list is open.
    ListHost listHost;
    FormList mainList;
    FormList popupList;
    std::int32_t listLineCount;
    std::uint8_t firstPaintPending;
    char16_t titleMenuTexts[kTitleMenuEntries][kTitleMenuTextSize];

    // The records the program was started with.
    LaunchRecordBox secondRecord;    // the second LaunchRecord received, or none
    LaunchRecordBox firstRecord;     // the first LaunchRecord received, or none
    LaunchRecordRef callerRecord;    // firstRecord unless it is a monograph record
    LaunchRecordRef monographRecord; // firstRecord when it is a monograph record

    // Screens are shown only once start-up is complete; a screen asked for
    // earlier (inside a start-up message's loop) waits until then.
    std::uint8_t startupComplete;
    std::uint8_t screenPending;
    LaunchPathBuffer launchPath;

    // What the record holds goes with it: the owners above in reverse order
    // of their declaration (the lists' host, which measures on listFonts'
    // contexts, before listFonts; the record views before the records), and
    // the case lists, which screens hand on by address, here.
    ~AppGlobals() {
        FreeConceptList(&classificationPages);
        FreeConceptList(&susceptibilityKnown);
    }
};

// The program's records while it runs; null before start-up and after
// shut-down.
AppGlobals* App();
EngineContext* Engine();
// Only the frame and tests set them.
void SetApp(AppGlobals* app);
void SetEngine(EngineContext* ctx);
// The two pointers themselves, for the frame that allocates and frees the
// records.
AppGlobals*& AppRecordSlot();
EngineContext*& EngineRecordSlot();
