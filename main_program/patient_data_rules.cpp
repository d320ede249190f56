#include "main_program/patient_data_rules.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "main_program/case_state.h"
#include "suite/calculators.h"
#include "suite/concept_ids.h"
#include "suite/conversion.h"
#include "suite/patient_age.h"

using namespace concepts;

namespace {

constexpr float kNotEntered = -1.0f;
constexpr double kCentimetresPerInch = 2.54;
constexpr double kInchesPerCentimetre = 0.39370078;
constexpr double kKilogramsPerPound = 0.45372051;

// Accepted ranges, in kilograms and centimetres.
constexpr float kLightest = 22.5f, kHeaviest = 227.0f;
constexpr float kShortest = 121.0f, kTallest = 244.0f;
constexpr float kHighestUnconfirmedCreatinine = 20.0f;

// The keypad moves on once a value can no longer be the start of a longer one.
constexpr float kAgeMovesOnAbove = 13.0f;
constexpr float kInchesMoveOnAbove = 9.0f, kCentimetresMoveOnAbove = 24.0f;
constexpr float kPoundsMoveOnAbove = 50.0f, kKilogramsMoveOnAbove = 22.0f;

float Narrow(double value) {
    return static_cast<float>(value);
}

float PoundsToKilograms(double pounds) {
    return Narrow(pounds * kKilogramsPerPound);
}

std::int32_t YearsToDays(std::int32_t years) {
    const std::int64_t days = std::int64_t{years} * kDaysPerYear;
    if (days > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (days < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(days);
}

float AgeYears(const EngineContext& ctx) {
    return Narrow(ctx.ageDays * kYearsPerDay);
}

} // namespace

std::string TenthsText(std::int32_t tenths) {
    return OneDecimalText(Narrow(tenths * 0.1));
}

std::string CreatinineText(float creatinine) {
    return OneDecimalText(creatinine);
}

std::int32_t TenthsOfEntered(float value) {
    return RoundHalfAway(static_cast<double>(value) * 10.0);
}

PatientFieldTexts ShownPatientTexts(const EngineContext& ctx, const PatientDisplay& display) {
    PatientFieldTexts texts;
    if (ctx.ageDays != -1)
        texts.age = std::to_string(ctx.ageDays / kDaysPerYear);
    if (ctx.heightCm != kNotEntered)
        texts.height = TenthsText(display.shownHeight);
    if (ctx.weightKg != kNotEntered)
        texts.weight = TenthsText(display.shownWeight);
    if (ctx.serumCreatinine != kNotEntered)
        texts.creatinine = CreatinineText(ctx.serumCreatinine);
    return texts;
}

std::optional<std::string> PlainNumberText(const std::string& typed) {
    constexpr const char* kBlanks = " \t";
    const std::size_t first = typed.find_first_not_of(kBlanks);
    if (first == std::string::npos)
        return std::string();
    std::string text = typed.substr(first, typed.find_last_not_of(kBlanks) - first + 1);
    const bool hasSign = text[0] == '-' || text[0] == '+';
    int digits = 0;
    int points = 0;
    for (const char c : std::string_view(text).substr(hasSign ? 1 : 0)) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.')
            ++points;
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1)
        return std::nullopt;
    // The number readers take a "-" but no "+".
    if (text[0] == '+')
        text.erase(0, 1);
    return text;
}

PatientFieldsRead StorePatientTexts(const PatientFieldTexts& typed, EngineContext& ctx,
                                    PatientDisplay& display) {
    PatientFieldsRead read;
    // A malformed text is kept as no value at all, never as the number that
    // its first digits make: Back stores what the fields hold unchecked.
    auto plain = [](const std::string& text, bool& entered) {
        const std::optional<std::string> number = PlainNumberText(text);
        entered = number.has_value() && !number->empty();
        return number.value_or(std::string());
    };
    const PatientFieldTexts texts{
        plain(typed.age, read.entered.age),
        plain(typed.height, read.entered.height),
        plain(typed.weight, read.entered.weight),
        plain(typed.creatinine, read.entered.creatinine),
    };

    const std::int32_t age = TypedAgeDays(typed.age);
    read.ageChanged = age != ctx.ageDays;
    ctx.ageDays = age;

    if (read.entered.height) {
        const float value = ParseFloat(texts.height.c_str());
        display.shownHeight = TenthsOfEntered(value);
        ctx.heightCm =
            display.heightUnit == kHeightCentimetres ? value : Narrow(value * kCentimetresPerInch);
    } else {
        display.shownHeight = -1;
        ctx.heightCm = kNotEntered;
    }

    if (read.entered.weight) {
        const float value = ParseFloat(texts.weight.c_str());
        display.shownWeight = TenthsOfEntered(value);
        ctx.weightKg = display.weightUnit == kWeightKilograms ? value : PoundsToKilograms(value);
    } else {
        display.shownWeight = -1;
        ctx.weightKg = kNotEntered;
    }

    ctx.serumCreatinine =
        read.entered.creatinine ? ParseFloat(texts.creatinine.c_str()) : kNotEntered;

    ComputeDerivedValues(ctx);
    return read;
}

std::int32_t TypedAgeDays(const std::string& typed) {
    const std::optional<std::string> number = PlainNumberText(typed);
    if (!number.has_value() || number->empty())
        return -1;
    return YearsToDays(ParseInt(number->c_str()));
}

std::string ClearingQuestion(const std::string& what, const std::vector<std::string>& cleared) {
    if (cleared.empty())
        return {};
    std::string text = "Changing the " + what + " clears what was chosen on later screens:";
    for (const std::string& name : cleared)
        text += "\r\n- " + name;
    return text + "\r\nChange the " + what + "?";
}

void ComputeDerivedValues(EngineContext& ctx) {
    const bool sexKnown = ctx.male != 0 || ctx.female != 0;
    ctx.bsa = ctx.heightCm > 0.0f && ctx.weightKg > 0.0f ? ComputeBsa(ctx.heightCm, ctx.weightKg)
                                                         : kNotEntered;
    ctx.idealWeightKg = ctx.heightCm > 0.0f && sexKnown
                            ? ComputeIdealBodyWeight(Narrow(ctx.heightCm * kInchesPerCentimetre),
                                                     ctx.male != 0, ctx.female != 0, AgeYears(ctx))
                            : kNotEntered;
    ctx.creatinineClearance = sexKnown && ctx.ageDays > 0 && ctx.serumCreatinine > 0.0f
                                  ? ComputeCreatinineClearance(CaseClearanceInputs(ctx)).value
                                  : kNotEntered;
}

ClearanceInputs CaseClearanceInputs(const EngineContext& ctx) {
    return {
        .serumCreatinine = ctx.serumCreatinine,
        .male = ctx.male != 0,
        .female = ctx.female != 0,
        .ageYears = AgeYears(ctx),
        .actualWeightKg = ctx.weightKg,
        .heightCm = ctx.heightCm,
        .idealWeightKg = ctx.idealWeightKg,
        .bodySurfaceArea = ctx.bsa,
    };
}

PatientFieldSet MalformedFields(const PatientFieldTexts& texts) {
    auto malformed = [](const std::string& text) { return !PlainNumberText(text).has_value(); };
    return {malformed(texts.age), malformed(texts.height), malformed(texts.weight),
            malformed(texts.creatinine)};
}

std::string MalformedFieldsText(const PatientFieldSet& malformed) {
    std::string text;
    if (malformed.age)
        text += "Age must be a number of years such as 45.\n";
    if (malformed.height)
        text += "Height must be a number such as 70.5.\n";
    if (malformed.weight)
        text += "Weight must be a number such as 154.5.\n";
    if (malformed.creatinine)
        text += "Creatinine must be a number such as 1.2.\n";
    return text;
}

RangeCheck CheckPatientRanges(const EngineContext& ctx, const PatientFieldSet& entered) {
    RangeCheck check;
    if (entered.age) {
        if (ctx.ageDays < kAdultFromDays || ctx.ageDays > kOldestPatient)
            check.messages += "Only ages " + std::to_string(kAdultAgeYears) + "-" +
                              std::to_string(kOldestAgeYears) + " are supported.\n";
        else if (ctx.pregnant != 0 && ctx.ageDays > kOldestPregnancy)
            check.messages += "Pregnancy only supported for ages " +
                              std::to_string(kAdultAgeYears) + "-" +
                              std::to_string(kOldestPregnancyYears) + ".\n";
    }
    if (entered.weight && !(ctx.weightKg >= kLightest && ctx.weightKg <= kHeaviest))
        check.messages += "Only weights 50-500 lbs are supported.\n";
    if (entered.height && !(ctx.heightCm >= kShortest && ctx.heightCm <= kTallest))
        check.messages += "Only heights 48-96 inches are supported.\n";
    if (entered.creatinine) {
        if (ctx.serumCreatinine > kHighestUnconfirmedCreatinine)
            check.confirmHighCreatinine = check.messages.empty();
        else if (!(ctx.serumCreatinine > 0.0f))
            check.messages += "-Serum Creatinine should be a positive numerical value.\n";
    }
    return check;
}

std::string MissingFieldsText(const EngineContext& ctx) {
    std::string missing;
    if (ctx.ageDays == -1)
        missing += "\n       -Age  ";
    if (ctx.male == 0 && ctx.female == 0)
        missing += "\n       -Gender  ";
    if (missing.empty())
        return missing;
    return "The following fields are required: " + missing;
}

bool NeedsDosingNotice(const EngineContext& ctx) {
    return !(ctx.serumCreatinine > 0.0f) && ctx.assumeScr1 == 0;
}

const char* DosingNoticeText() {
    return "No drug dosing will be given.  To obtain the dosing, please enter the following "
           "patient data:       \n          -Creatinine  ";
}

PatientSex SexOf(const EngineContext& ctx) {
    return {ctx.male != 0, ctx.female != 0, ctx.pregnant != 0, ctx.lastTrimester != 0,
            ctx.nursing != 0};
}

void StoreSex(EngineContext& ctx, const PatientSex& sex) {
    ctx.male = sex.male;
    ctx.female = sex.female;
    ctx.pregnant = sex.pregnant;
    ctx.lastTrimester = sex.lastTrimester;
    ctx.nursing = sex.nursing;
}

SexChange ApplySexControl(SexControl control, bool ticked, const PatientSex& current,
                          ConceptId syndromeId) {
    SexChange change{current};
    PatientSex& sex = change.sex;
    const bool prostatitis = syndromeId == kSyndromeProstatitis;
    // Each of these boxes makes the patient female.
    const bool makesFemale =
        control == SexControl::Female ||
        (ticked && (control == SexControl::Pregnant || control == SexControl::LastTrimester ||
                    control == SexControl::Nursing));
    if (prostatitis && makesFemale) {
        change.refused = true;
        return change;
    }
    switch (control) {
    case SexControl::Male:
        change.clearSelections = true;
        if (ticked)
            sex = PatientSex{true, false, false, false, false};
        else
            sex.male = false;
        break;
    case SexControl::Female:
        change.clearSelections = true;
        if (ticked) {
            sex.male = false;
            sex.female = true;
        } else {
            sex = PatientSex{sex.male, false, false, false, false};
        }
        break;
    case SexControl::Pregnant:
        if (ticked) {
            sex.male = false;
            sex.female = true;
            sex.pregnant = true;
        } else {
            sex.pregnant = false;
            sex.lastTrimester = false;
        }
        break;
    case SexControl::LastTrimester:
        if (ticked) {
            sex.male = false;
            sex.female = true;
            sex.pregnant = true;
            sex.lastTrimester = true;
        } else {
            sex.lastTrimester = false;
        }
        break;
    case SexControl::Nursing:
        if (ticked) {
            sex.male = false;
            sex.female = true;
            sex.nursing = true;
        } else {
            sex.nursing = false;
        }
        break;
    }
    return change;
}

void ApplyDefaultPatient(bool set, EngineContext& ctx, PatientDisplay& display) {
    if (set) {
        ctx.ageDays = kDefaultPatient.ageDays;
        display.shownHeight = kDefaultPatient.shownHeightTenths;
        display.shownWeight = kDefaultPatient.shownWeightTenths;
        ctx.heightCm = kDefaultPatient.heightCm;
        // Stored as well, so that the weight field shows it on a new case.
        ctx.weightKg = PoundsToKilograms(kDefaultPatient.shownWeightTenths * 0.1);
        ctx.serumCreatinine = kDefaultPatient.serumCreatinine;
        ctx.male = kDefaultPatient.male;
    } else {
        ctx.ageDays = -1;
        display.shownHeight = -1;
        display.shownWeight = -1;
        ctx.heightCm = kNotEntered;
        ctx.weightKg = kNotEntered;
        ctx.serumCreatinine = kNotEntered;
        ctx.male = 0;
    }
    display.heightUnit = kHeightInches;
    display.weightUnit = kWeightPounds;
    ctx.idealWeightKg = kNotEntered;
    ctx.bsa = kNotEntered;
    ctx.creatinineClearance = kNotEntered;
    ctx.assumeScr1 = 0;
    ctx.female = 0;
    ctx.pregnant = 0;
    ctx.nursing = 0;
    ctx.lastTrimester = 0;
}

std::optional<PatientField> KeypadNextField(PatientField field, const std::string& text,
                                            std::int32_t heightUnit, std::int32_t weightUnit) {
    if (text.find('.') != std::string::npos)
        return std::nullopt;
    const float value = ParseFloat(text.c_str());
    switch (field) {
    case PatientField::Age:
        if (value > kAgeMovesOnAbove)
            return PatientField::Height;
        break;
    case PatientField::Height:
        if (heightUnit == kHeightInches ? value > kInchesMoveOnAbove
                                        : value > kCentimetresMoveOnAbove)
            return PatientField::Weight;
        break;
    case PatientField::Weight:
        if (weightUnit == kWeightPounds ? value > kPoundsMoveOnAbove
                                        : value > kKilogramsMoveOnAbove)
            return PatientField::Creatinine;
        break;
    case PatientField::Creatinine:
        break;
    }
    return std::nullopt;
}
