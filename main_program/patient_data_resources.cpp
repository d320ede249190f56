// The dialog templates of the Patient Data screen, its keypad and its dosing
// notice.
#include "main_program/patient_data_resources.h"

#include <array>
#include <string_view>

#include "main_program/resource_ids.h"
#include "suite/patient_age.h"

namespace {

// "Years (18+)", from the adult age.
constexpr auto kAgeUnitLabel = [] {
    static_assert(kAdultAgeYears >= 10 && kAdultAgeYears <= 99);
    constexpr std::u16string_view start = u"Years (";
    std::array<char16_t, start.size() + 5> text{};
    std::size_t n = 0;
    for (const char16_t c : start)
        text[n++] = c;
    text[n++] = static_cast<char16_t>(u'0' + kAdultAgeYears / 10);
    text[n++] = static_cast<char16_t>(u'0' + kAdultAgeYears % 10);
    text[n++] = u'+';
    text[n++] = u')';
    return text;
}();

constexpr WORD kLabelId = 0xFFFF; // labels need no id of their own
constexpr DWORD kLabel = SS_LEFT | WS_VISIBLE;
constexpr DWORD kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kField = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kUnitList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kOwnerDrawn = BS_OWNERDRAW | WS_VISIBLE;
constexpr DWORD kStepButton = kOwnerDrawn | WS_TABSTOP; // Back, Reset, Next

// Earlier controls cover later ones: the buttons and the title come before
// the pictures of the title bar.
const DialogItemTemplate kPatientDataItems[] = {
    {kIdClose, u"BUTTON", BS_PUSHBUTTON | WS_VISIBLE, u"X", 126, 2, 8, 10},
    {kIdHome, u"BUTTON", kOwnerDrawn, u"", 116, 2, 8, 10},
    {kIdTitle, u"STATIC", SS_CENTER | SS_NOTIFY | WS_VISIBLE, u"Patient Data", 21, 3, 91, 8},
    {kIdLogo, u"STATIC", SS_BITMAP | WS_VISIBLE, u"#208", 78, 0, 61, 16},
    {kIdTitlePicture, u"STATIC", SS_BITMAP | SS_NOTIFY | WS_VISIBLE, u"#207", 0, 0, 126, 14},
    {kLabelId, u"STATIC", kLabel, u"Demographics:", 7, 22, 48, 8},
    {kIdDefaultPatient, u"BUTTON", kCheckBox, u"Default Patient", 63, 23, 64, 10},
    {kLabelId, u"STATIC", kLabel, u"Gender:", 7, 45, 26, 10},
    {kIdMale, u"BUTTON", kCheckBox, u"Male", 41, 45, 39, 10},
    {kIdFemale, u"BUTTON", kCheckBox, u"Female", 89, 45, 39, 10},
    {kIdPregnant, u"BUTTON", kCheckBox, u"Pregnant", 19, 59, 45, 10},
    {kIdNursing, u"BUTTON", kCheckBox, u"Nursing", 82, 59, 40, 10},
    {kIdLastTrimester, u"BUTTON", kCheckBox, u"Last Trimester", 19, 69, 61, 10},
    {kLabelId, u"STATIC", kLabel, u"Age:", 18, 86, 16, 8},
    {kLabelId, u"STATIC", kLabel, kAgeUnitLabel.data(), 82, 88, 40, 8},
    {kIdAge, u"EDIT", kField, u"", 37, 84, 40, 12},
    {kLabelId, u"STATIC", kLabel, u"Height:", 9, 99, 24, 8},
    {kIdHeight, u"EDIT", kField, u"", 37, 98, 29, 13},
    {kIdHeightUnit, u"COMBOBOX", kUnitList, u"", 68, 98, 59, 30},
    {kLabelId, u"STATIC", kLabel, u"Weight:", 7, 114, 26, 8},
    {kIdWeight, u"EDIT", kField, u"", 37, 112, 29, 13},
    {kIdWeightUnit, u"COMBOBOX", kUnitList, u"", 68, 112, 59, 30},
    {kLabelId, u"STATIC", kLabel, u"Creatinine:", 7, 136, 36, 8},
    {kLabelId, u"STATIC", kLabel, u"mg/dl", 91, 137, 18, 8},
    {kIdCreatinine, u"EDIT", kField, u"", 46, 134, 40, 12},
    {kIdAssumeCreatinine, u"BUTTON", kCheckBox, u"Assume SCr of 1 mg/dl", 7, 149, 88, 10},
    {kIdPatientBack, u"BUTTON", kStepButton, u"Back", 63, 166, 22, 12},
    {kIdPatientReset, u"BUTTON", kStepButton, u"Reset", 86, 166, 30, 12},
    {kIdPatientNext, u"BUTTON", kStepButton, u"Next", 116, 166, 22, 12},
    {kIdPrint, u"BUTTON", BS_PUSHBUTTON, u"Print", 86, 27, 50, 14},
};
const DialogTemplate kPatientData{WS_POPUP | WS_VISIBLE, u"",       0, 0, 140, 184,
                                  kPatientDataItems,     u"System", 8};

// Keys in a grid of 13 x 13 cells; the keys are drawn by the keypad itself so
// that a tap never takes the focus from the field being typed into.
constexpr short Column(int c) {
    return static_cast<short>(1 + 13 * c);
}
constexpr short Row(int r) {
    return static_cast<short>(1 + 13 * r);
}
const DialogItemTemplate kKeypadItems[] = {
    {kIdKeyOne + 0, u"BUTTON", kOwnerDrawn, u"1", Column(0), Row(0), 13, 13},
    {kIdKeyOne + 1, u"BUTTON", kOwnerDrawn, u"2", Column(1), Row(0), 13, 13},
    {kIdKeyOne + 2, u"BUTTON", kOwnerDrawn, u"3", Column(2), Row(0), 13, 13},
    {kIdKeyOne + 3, u"BUTTON", kOwnerDrawn, u"4", Column(0), Row(1), 13, 13},
    {kIdKeyOne + 4, u"BUTTON", kOwnerDrawn, u"5", Column(1), Row(1), 13, 13},
    {kIdKeyOne + 5, u"BUTTON", kOwnerDrawn, u"6", Column(2), Row(1), 13, 13},
    {kIdKeyOne + 6, u"BUTTON", kOwnerDrawn, u"7", Column(0), Row(2), 13, 13},
    {kIdKeyOne + 7, u"BUTTON", kOwnerDrawn, u"8", Column(1), Row(2), 13, 13},
    {kIdKeyNine, u"BUTTON", kOwnerDrawn, u"9", Column(2), Row(2), 13, 13},
    {kIdKeyZero, u"BUTTON", kOwnerDrawn, u"0", Column(0), Row(3), 13, 13},
    {kIdKeyPoint, u"BUTTON", kOwnerDrawn, u".", Column(1), Row(3), 13, 13},
    {kIdKeyBackspace, u"BUTTON", kOwnerDrawn, u"<", Column(2), Row(3), 13, 13},
    {kIdKeyClose, u"BUTTON", kOwnerDrawn, u"Close", Column(0), Row(4) + 2, 39, 13},
};
// Shown once it has placed itself; it never becomes the active window.
const DialogTemplate kKeypad{WS_POPUP | WS_BORDER,
                             u"",
                             0,
                             0,
                             42,
                             70,
                             kKeypadItems,
                             u"System",
                             8,
                             WS_EX_NOACTIVATE | WS_EX_TOPMOST};

const DialogItemTemplate kDosingNoticeItems[] = {
    {kIdNoticeText, u"STATIC", SS_LEFT | WS_VISIBLE, u"", 7, 7, 111, 66},
    {kIdNoticeBack, u"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, u"Back", 7, 77, 50, 14},
    {kIdNoticeContinue, u"BUTTON", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, u"Continue", 68, 77, 50,
     14},
};
const DialogTemplate kDosingNotice{WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME,
                                   u"Drug Dosing",
                                   5,
                                   50,
                                   126,
                                   95,
                                   kDosingNoticeItems,
                                   u"System",
                                   8};

const ResourceDialog kDialogs[] = {
    {kDialogPatientData, &kPatientData},
    {kDialogKeypad, &kKeypad},
    {kDialogDosingNotice, &kDosingNotice},
};

} // namespace

std::span<const ResourceDialog> PatientDataDialogs() {
    return kDialogs;
}
