// What each section of the recommendation report shows, row by row, for a
// computed result: the recommended regimen ("Rx"), the alternative and the
// contraindicated regimens, the decision logic, the caveats and the summary
// of the case, and what the contraindication details popup lists. Nothing
// here touches a window; report_screen.cpp shows the rows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_context.h"
#include "main_program/patient_data_rules.h"
#include "main_program/report_rows.h"

// Items of this therapy line and above are not offered.
inline constexpr int kNotOfferedLine = 9;

// The value a section drop-down entry stands for.
enum class ReportSection : int {
    kNone = 0,
    kRx = 1,
    kAlternatives = 2,
    kContraindicated = 3,
    kDecisionLogic = 4,
    kSummary = 6,
    kCaveats = 7,
};

// The entry text of a section ("Rx", "Decision Logic", ...), and back; an
// unknown text is kNone.
const char* SectionEntryText(ReportSection section);
ReportSection SectionOfEntry(std::string_view text);

// What the result offers beside "Rx" and "Summary".
struct SectionOffers {
    bool logic = false;           // some group has a LogicText
    bool caveats = false;         // the caveats run gave a text
    int regimens = 0;             // regimens of the first group
    bool contraindicated = false; // the contraindicated list is not empty
};
// The drop-down's entries in their order.
std::vector<ReportSection> OfferedSections(const SectionOffers& offers);
bool AnyLogicText(const RegimenGroup* groups);

// The regimen "Rx" shows: its first item and the item after its last one.
// A null `first` shows no regimen.
struct ChosenRegimen {
    const RegimenItem* first = nullptr;
    const RegimenItem* end = nullptr;
};

// Whether "Rx" shows only the first group's NoteText: the result has items
// but offers none of them. A result without items (every regimen
// contraindicated, or a module's note alone) is a report of its own: its
// evaluation notes, its NoteTexts and the disclaimer, whether just computed
// or kept.
bool ShowsNoteOnly(const RegimenGroup* groups, const ChosenRegimen& chosen);

struct RxInput {
    const RegimenGroup* groups = nullptr;
    ChosenRegimen chosen;
    std::vector<std::string> evaluationNotes;
    std::string durationNote;
    bool hideNonFormulary = false;
};

inline constexpr char kRecommendationHeading[] = "RECOMMENDATION:";
inline constexpr char kNonFormularyMark[] = " NF";
inline constexpr char kRenalFootnote[] = "* Adjusted for patient's renal function";
inline constexpr char kWeightFootnote[] =
    "** Caution: Height information is required for proper dosing.  Displayed dose may be "
    "inappropriate especially if patient's weight is > 30% above ideal body weight.";
inline constexpr char kDisclaimer[] =
    "This information is advisory only and is not intended to replace sound clinical judgment "
    "or individualized patient care in the delivery of health care services. ";
inline constexpr char kLongSeparator[] = "---------------------------------------------";
inline constexpr char kShortSeparator[] = "--------------------";
inline constexpr char kSelectText[] = " Select ";
inline constexpr char kDetailsText[] = "  details  ";
inline constexpr char kUnknownName[] = "Unknown";
inline constexpr char kDetailsTitle[] = "Contraindication Details:";

std::vector<FormRow> BuildRxSection(const RxInput& input);
// What every section shows once the case or a step of its report ran out of
// memory: the failure, never a result missing what could not be made.
std::vector<FormRow> BuildOutOfMemoryForm();
std::vector<FormRow> BuildDecisionLogicSection(const RegimenGroup* groups);
std::vector<FormRow> BuildCaveatsSection(const std::vector<std::string>& caveats);
std::vector<FormRow> BuildAlternativesSection(EngineContext* ctx, RegimenGroup* groups);
std::vector<FormRow> BuildContraindicatedSection(EngineContext* ctx, const RegimenGroup* groups);
// The height and weight show what the clinician typed in inches and pounds
// (`display`); turning the stored centimetres and kilograms back would not
// give the typed value again.
std::vector<FormRow> BuildSummarySection(EngineContext* ctx, const PatientDisplay& display);
// The popup's rows for the regimen whose "  details  " button was tapped.
std::vector<FormRow> BuildContraindicationDetails(EngineContext* ctx, const RegimenGroup* groups,
                                                  std::uint16_t regimenId);

// Whether "Rx" shows the item. With "Hide Non-Formulary" on, a drug the
// price list marks non-formulary is left out only where a formulary drug
// stands in for it: an item of the same regimen and the same AND-group with
// dose lines that are all formulary. A combination never loses a part.
bool PassesFormularyFilter(const RegimenItem& item, const RegimenItem* firstGroupItems,
                           bool hideNonFormulary);
