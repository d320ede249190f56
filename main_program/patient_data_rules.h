// What the Patient Data screen decides, apart from the controls that show it:
// the texts its fields show, the reading and converting of what was typed,
// the derived body measures, the range checks and their messages, the sex and
// pregnancy interlocks, the default patient and the keypad's moving on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_context.h"
#include "main_program/app_globals.h"
#include "suite/calculators.h"

// The screen's own values in the program record: the unit choices, the height
// and weight as shown (tenths of the chosen unit, -1 when empty) and the state
// of "Default Patient".
struct PatientDisplay {
    std::int32_t heightUnit = kHeightInches;
    std::int32_t weightUnit = kWeightPounds;
    std::int32_t shownHeight = -1;
    std::int32_t shownWeight = -1;
    bool defaultPatientShown = false;
};

// The four edit fields, in the order the keypad walks them.
enum class PatientField { Age, Height, Weight, Creatinine };

// The texts of the four edit fields, narrowed.
struct PatientFieldTexts {
    std::string age;
    std::string height;
    std::string weight;
    std::string creatinine;
};

// One flag per field.
struct PatientFieldSet {
    bool age = false;
    bool height = false;
    bool weight = false;
    bool creatinine = false;
};

// ---- Shown values ----

// Tenths as text with one decimal, a trailing ".0" dropped: 700 is "70", 705 "70.5".
std::string TenthsText(std::int32_t tenths);
// A creatinine with one decimal, a trailing ".0" dropped.
std::string CreatinineText(float creatinine);
// An entered height or weight in tenths, rounded: 70.3 keeps 703.
std::int32_t TenthsOfEntered(float value);
// The texts the four fields show for the case.
PatientFieldTexts ShownPatientTexts(const EngineContext& ctx, const PatientDisplay& display);

// ---- Reading ----

// The typed text without the blanks around it when that is empty or a plain
// number: a sign or none, then digits with at most one decimal point, at least
// one digit, nothing else; a "+" is dropped ("+45" gives "45"). None for
// anything else ("1,9", "35abc", "1.2.3", "-", "5-", "1 9"), which no field
// takes: read as a number it would be another one ("1,9" is 1). A signed
// number is a number: its field's range check answers it.
std::optional<std::string> PlainNumberText(const std::string& typed);

struct PatientFieldsRead {
    // Fields that held a plain number: stored, and range-checked. A field
    // that held text that is no plain number (MalformedFields) is stored as
    // not entered; Next refuses it before it stores anything.
    PatientFieldSet entered;
    bool ageChanged = false; // the selections after the allergies no longer fit the patient
};

// Stores the typed values in engine units (days, cm, kg, mg/dL) and the shown
// height and weight, then the derived values. An age with decimals is taken
// as its whole years.
PatientFieldsRead StorePatientTexts(const PatientFieldTexts& texts, EngineContext& ctx,
                                    PatientDisplay& display);
// The age in days that StorePatientTexts would store for the typed text: -1
// for an empty or malformed one.
std::int32_t TypedAgeDays(const std::string& typed);
// Body surface area, ideal body weight and creatinine clearance from the
// stored values; a derived value whose inputs are missing is cleared.
void ComputeDerivedValues(EngineContext& ctx);
// What the case's creatinine clearance is computed from, for the value the
// engine doses by and for the report's explanation of it alike.
ClearanceInputs CaseClearanceInputs(const EngineContext& ctx);

// ---- Checking ----

struct RangeCheck {
    std::string messages;               // shown under "Out of Range" when not empty
    bool confirmHighCreatinine = false; // ask before a creatinine above 20 is taken
};

// The fields whose text is no plain number.
PatientFieldSet MalformedFields(const PatientFieldTexts& texts);
// What Next says of the fields that held no plain number, each named with the
// form it takes, in the screen's order; empty when there is none.
std::string MalformedFieldsText(const PatientFieldSet& malformed);
RangeCheck CheckPatientRanges(const EngineContext& ctx, const PatientFieldSet& entered);
// The required-field text, or empty when age and sex are given.
std::string MissingFieldsText(const EngineContext& ctx);
// No creatinine and none assumed: the program cannot dose.
bool NeedsDosingNotice(const EngineContext& ctx);
const char* DosingNoticeText();

inline constexpr const char* kMalformedNumberCaption = "Invalid Number";
inline constexpr const char* kOutOfRangeCaption = "Out of Range";
inline constexpr const char* kMissingFieldCaption = "Missing Field";
inline constexpr const char* kHighCreatinineQuestion =
    "Normal serum creatinine level is less than 20 mg/dl.\nAre you sure the level is > 20 mg/dl?";
inline constexpr const char* kHighCreatinineCaption = "Confirm Serum Creatinine";

// ---- Corrections that clear later choices ----

// The question asked before a changed `what` ("age", "gender") clears what
// the clinician chose on later screens, each named on a line of its own;
// empty when nothing would be cleared, and nothing is asked.
std::string ClearingQuestion(const std::string& what, const std::vector<std::string>& cleared);
inline constexpr const char* kClearingCaption = "Are you sure?";

// ---- Sex and pregnancy ----

enum class SexControl { Male, Female, Pregnant, LastTrimester, Nursing };

struct PatientSex {
    bool male = false;
    bool female = false;
    bool pregnant = false;
    bool lastTrimester = false;
    bool nursing = false;
};

struct SexChange {
    PatientSex sex;               // the new flags; the five boxes show them
    bool refused = false;         // the ticked box goes back and the message is shown
    bool clearSelections = false; // the selections after the allergies no longer fit
};

// A female patient on a prostatitis case is refused, also through the
// pregnancy and nursing boxes, which make the patient female.
SexChange ApplySexControl(SexControl control, bool ticked, const PatientSex& current,
                          ConceptId syndromeId);
PatientSex SexOf(const EngineContext& ctx);
void StoreSex(EngineContext& ctx, const PatientSex& sex);

inline constexpr const char* kFemaleProstatitisMessage = "A Female cannot have Prostatitis";
inline constexpr const char* kFemaleProstatitisCaption = "ERROR";

// ---- Default patient ----

// Sets the default patient (kDefaultPatient) or clears the patient; both
// start from inches and pounds with no derived values and no female flags.
void ApplyDefaultPatient(bool set, EngineContext& ctx, PatientDisplay& display);

inline constexpr const char* kChangePatientQuestion =
    "The Patient Information is about to be changed.\r\nAre you sure you want to change that "
    "information?";
inline constexpr const char* kChangePatientCaption = "Are you sure?";

// ---- Keypad ----

// The field the keypad moves on to after a keypad entry left `text` in
// `field`; none while the value may still grow or holds a decimal point.
std::optional<PatientField> KeypadNextField(PatientField field, const std::string& text,
                                            std::int32_t heightUnit, std::int32_t weightUnit);
