// The first choice of the bioterrorism, bite, catheter-related bacteremia,
// skin and soft-tissue, diabetic foot, diverticulitis, endocarditis and
// endocarditis prophylaxis syndromes in the real main program: the common
// presentations of a healthy adult without allergy, a nursing mother bitten by
// a dog and a few patients with an allergy or a pregnancy each reach the drug
// a clinician expects in "Rx", and none is told that every regimen is
// contraindicated. A case that the module itself treats with no drug, or
// sends elsewhere, shows its own note instead.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/demo_device.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/report_script.h"

namespace {

struct FirstChoiceCase {
    const char* name;
    int pagesDown; // of the Syndrome screen's list
    std::string syndrome;
    std::string patient; // taps on Patient Data after "Default Patient"
    std::vector<std::string> allergies;
    std::string steps;     // from the first classification page to the report
    int backs;             // Back taps from the report to Patient Data
    std::string drug;      // the drug "Rx" names first ("": the module gives none)
    std::string dose = ""; // the text after the drug's link begins so ("": any)
    std::string note = ""; // without a drug: the note "Rx" shows
    int reportPages = 1;   // pages of the report read
};

const std::string kBack = "click 1031\n";
const std::string kSyndromeScreen = "click 1001\n"; // Back on Patient Data

// A woman of 30 instead of the default man of 45.
const std::string kWomanOf30 =
    "click 1004\nclick 1055\nclick 1055\n" + KeypadKeys("30") + kCloseKeypad + "click 1003\n";
const std::string kNursing = "click 1006\n";
const std::string kPregnant = "click 1005\n";

// The susceptibility popup with its first `count` drugs (a row each, from
// the top) entered as susceptible: each drop-down opened by a tap, walked
// one line down from "Select" and taken.
std::string FirstResultsSusceptible(int count) {
    std::string script = "click-text \"Yes\"\n";
    for (int row = 0; row < count; ++row)
        script += "tap 150 " + std::to_string(90 + 18 * row) + "\nkey Down\nkey Return\n";
    return script + "click 1034\n";
}

const std::string kEndocarditisNative = "click-text \"Native valve, requiring\"\n";

const FirstChoiceCase kCases[] = {
    // Bites: amoxicillin-clavulanate, ampicillin-sulbactam IV when severe.
    {"BitesNursingMotherDogInfected",
     0,
     "Bites",
     kWomanOf30 + kNursing,
     {},
     "click-text \"Infected: mild to moderate\"\n" + kOneNextEach,
     5,
     "Amoxicillin-clavulanate",
     "Amoxicillin 875 mg / clavulanate 125 mg tablet 875 mg PO q12h  x7 days"},
    {"BitesDogInfectedSevere",
     0,
     "Bites",
     "",
     {},
     "click-text \"Infected: severe\"\n" + kOneNextEach,
     5,
     "Ampicillin-sulbactam",
     "Ampicillin 2 g / sulbactam 1 g 3 gm IV q6h  x14 days"},
    {"BitesDogHandNotYetInfected",
     0,
     "Bites",
     "",
     {},
     Nexts(2) + "click-text \"Bite is located in the hand,\"\n" + kNext,
     5,
     "Amoxicillin-clavulanate",
     "Amoxicillin 875 mg / clavulanate 125 mg tablet 875 mg PO q12h  x3 days"},
    {"BitesDogInfectedPenicillins",
     0,
     "Bites",
     "",
     {"Penicillins"},
     "click-text \"Infected: mild to moderate\"\n" + kOneNextEach,
     5,
     "Clindamycin"},
    // The module gives no antibiotic to a wound without signs of infection
    // or risk.
    {"BitesDogNotInfected",
     0,
     "Bites",
     "",
     {},
     kOneNextEach,
     5,
     "",
     "",
     "Given available data, antimicrobial therapy not recommended."},

    // Bioterrorism: the agent's regimens; no antibiotic for botulism and
    // smallpox, whose notes say what to do.
    {"BioterrorismPlague",
     0,
     "Bioterrorism",
     "",
     {},
     "click-text \"Plague: clinical infection\"\n" + kOneNextEach,
     5,
     "Streptomycin"},
    {"BioterrorismAnthraxInhalation",
     0,
     "Bioterrorism",
     "",
     {},
     "click-text \"Anthrax: clinical infection\"\n" + kOneNextEach,
     5,
     "Ciprofloxacin",
     "",
     "",
     2},
    {"BioterrorismTularemiaExposure",
     0,
     "Bioterrorism",
     "",
     {},
     "click-text \"Tularemia: exposure\"\n" + kOneNextEach,
     5,
     "Doxycycline"},
    {"BioterrorismBotulism",
     0,
     "Bioterrorism",
     "",
     {},
     "click-text \"Botulism\"\n" + kOneNextEach,
     5,
     "",
     "",
     "Contact your local or state health department to obtain Botulinum antitoxin"},
    {"BioterrorismSmallpox",
     0,
     "Bioterrorism",
     "",
     {},
     "click-text \"Smallpox\"\n" + kOneNextEach,
     5,
     "",
     "",
     "Currently there is no effective antiviral therapy for the treatment of smallpox."},

    // Catheter-related bacteremia: by organism; while the blood cultures are
    // pending the module sends the clinician to the sepsis module.
    {"CatheterBloodCulturesPending",
     0,
     "Catheter-Related Bacteremia",
     "",
     {},
     Nexts(3),
     5,
     "",
     "",
     "For treatment recommendations of suspected catheter-related bloodstream infection when "
     "blood cultures are still pending, please go to the sepsis module."},
    {"CatheterStaphylococcusAureus",
     0,
     "Catheter-Related Bacteremia",
     "",
     {},
     kNext + "click-text \"Staphylococcus aureus\"\n" + Nexts(2),
     5,
     "Vancomycin"},
    {"CatheterEscherichiaColi",
     0,
     "Catheter-Related Bacteremia",
     "",
     {},
     kNext + kPageDown + "click-text \"Escherichia coli\"\n" + Nexts(2),
     5,
     "Ceftriaxone"},
    {"CatheterCandida",
     0,
     "Catheter-Related Bacteremia",
     "",
     {},
     kNext + "click-text \"Candida\"\n" + Nexts(2),
     5,
     "Micafungin",
     "100 mg IV q24h  x3 weeks"},

    // Skin and soft tissue: cephalexin by mouth, cefazolin IV.
    {"SkinMildCellulitis", 1, "Skin and Soft-Tissue Infection", "", {}, Nexts(5), 7, "Cephalexin"},
    {"SkinModerateToSevereCellulitis",
     1,
     "Skin and Soft-Tissue Infection",
     "",
     {},
     "click-text \"Moderate to severe\"\n" + Nexts(5),
     7,
     "Cefazolin"},

    // Diabetic foot.
    {"DiabeticFootMild",
     0,
     "Diabetic Foot Infection",
     "",
     {},
     "click-text \"Mild\"\n" + Nexts(4),
     6,
     "Cephalexin"},
    {"DiabeticFootSevere",
     0,
     "Diabetic Foot Infection",
     "",
     {},
     "click-text \"Severe\"\n" + Nexts(4),
     6,
     "Meropenem"},

    // Diverticulitis: amoxicillin-clavulanate by mouth (in pregnancy too),
    // ceftriaxone with metronidazole when admitted, meropenem when severe.
    {"DiverticulitisMild", 0, "Diverticulitis", "", {}, kOneNextEach, 5, "Amoxicillin-clavulanate"},
    {"DiverticulitisMildPregnant",
     0,
     "Diverticulitis",
     kWomanOf30 + kPregnant,
     {},
     kOneNextEach,
     5,
     "Amoxicillin-clavulanate"},
    {"DiverticulitisUrgentSurgicalConsultation",
     0,
     "Diverticulitis",
     "",
     {},
     "click-text \"Moderate (urgent surgical\"\n" + kOneNextEach,
     5,
     "Ceftriaxone"},
    {"DiverticulitisEmergentSurgicalConsultation",
     0,
     "Diverticulitis",
     "",
     {},
     "click-text \"Severe (emergent surgical\"\n" + kOneNextEach,
     5,
     "Meropenem"},

    // Endocarditis: a prosthetic valve gets empiric therapy; a native valve
    // without organism gets the module's note to obtain blood cultures; the
    // organisms and their results give the directed regimens.
    {"EndocarditisProstheticValve", 0, "Endocarditis", "", {}, kOneNextEach, 5, "Vancomycin"},
    {"EndocarditisNativeValveNoOrganism",
     0,
     "Endocarditis",
     "",
     {},
     kEndocarditisNative + kOneNextEach,
     5,
     "",
     "",
     "Microbiologic diagnosis is imperative;"},
    {"EndocarditisStaphylococcusAureusOxacillinSusceptible",
     0,
     "Endocarditis",
     "",
     {},
     kEndocarditisNative + kNext + "click-text \"Staphylococcus aureus\"\n" + kNext +
         FirstResultsSusceptible(1) + Nexts(2),
     6,
     "Cefazolin"},
    // Penicillin, ampicillin and gentamicin susceptible (vancomycin too, the
    // popup's second drug): six weeks of ampicillin with gentamicin.
    {"EndocarditisEnterococcusFaecalisSusceptible",
     0,
     "Endocarditis",
     "",
     {},
     kEndocarditisNative + kNext + "click-text \"Enterococcus faecalis\"\n" + kNext +
         FirstResultsSusceptible(4) + Nexts(2),
     6,
     "Ampicillin",
     "2 gm IV q4h  x6 weeks"},
    {"EndocarditisStreptococcusBovisPenicillinSusceptible",
     0,
     "Endocarditis",
     "",
     {},
     kEndocarditisNative + kNext + kPageDown + "click-text \"Streptococcus bovis\"\n" + kNext +
         FirstResultsSusceptible(1) + Nexts(2),
     6,
     "Ceftriaxone"},

    // Endocarditis prophylaxis of a high-risk patient: amoxicillin before a
    // dental procedure (clindamycin after a penicillin anaphylaxis),
    // ampicillin with gentamicin before a genitourinary one; none when the
    // risk is negligible.
    {"EndocarditisProphylaxisDental",
     1,
     "Endocarditis Prophylaxis",
     "",
     {},
     "click-text \"Dental procedure\"\nclick-text \"Dental procedure 1 (H)\"\nclick 1076\n"
     "click-text \"High risk\"\n" +
         kOneNextEach,
     5,
     "Amoxicillin"},
    {"EndocarditisProphylaxisDentalPenicillinAnaphylaxis",
     1,
     "Endocarditis Prophylaxis",
     "",
     {"Penicillin anaphylaxis"},
     "click-text \"Dental procedure\"\nclick-text \"Dental procedure 1 (H)\"\nclick 1076\n"
     "click-text \"High risk\"\n" +
         kOneNextEach,
     5,
     "Clindamycin",
     "One hour before the procedure 600 mg PO Single dose"},
    {"EndocarditisProphylaxisGenitourinary",
     1,
     "Endocarditis Prophylaxis",
     "",
     {},
     "click-text \"Genitourinary tract procedure\"\n"
     "click-text \"Genitourinary procedure 1 (H)\"\nclick 1076\nclick-text \"High risk\"\n" +
         kOneNextEach,
     5,
     "Ampicillin"},
    {"EndocarditisProphylaxisNegligibleRisk",
     1,
     "Endocarditis Prophylaxis",
     "",
     {},
     "click-text \"Dental procedure\"\nclick-text \"Dental procedure 1 (H)\"\nclick 1076\n"
     "click-text \"Negligible risk\"\n" +
         kOneNextEach,
     5,
     "",
     "",
     "Antibiotics are not typically recommended in this clinical scenario"},
};

// The cases in the order of the run: a syndrome at a time in turn, so that no
// case taps the syndrome that the case before it left chosen (the tap would
// take it back). The program starts with the first syndrome of the list
// chosen, which no case takes first.
std::vector<const FirstChoiceCase*> RunOrder() {
    std::vector<std::string> syndromes;
    std::map<std::string, std::vector<const FirstChoiceCase*>> bySyndrome;
    for (const FirstChoiceCase& c : kCases) {
        if (bySyndrome[c.syndrome].empty())
            syndromes.push_back(c.syndrome);
        bySyndrome[c.syndrome].push_back(&c);
    }
    std::vector<const FirstChoiceCase*> order;
    for (std::size_t turn = 0; order.size() < std::size(kCases); ++turn)
        for (const std::string& syndrome : syndromes)
            if (turn < bySyndrome[syndrome].size())
                order.push_back(bySyndrome[syndrome][turn]);
    return order;
}

// The report's list, its texts joined as the list wrapped them.
std::string Joined(const std::vector<ListLine>& lines) {
    std::string text;
    for (const ListLine& line : lines)
        text += line.text;
    return text;
}

TEST(FirstChoiceGroupA, EveryCaseReachesItsDrugOrTheModulesOwnNote) {
    const std::vector<const FirstChoiceCase*> order = RunOrder();
    std::string script;
    std::string chosen = "Bioterrorism";
    std::size_t pages = 0;
    for (const FirstChoiceCase* c : order) {
        ASSERT_NE(c->syndrome, chosen) << c->name << " would take back the syndrome chosen";
        chosen = c->syndrome;
        script +=
            StartCase(c->pagesDown, c->syndrome, c->allergies, c->patient) + c->steps + "dump\n";
        for (int page = 1; page < c->reportPages; ++page)
            script += kPageDown + "dump\n";
        pages += static_cast<std::size_t>(c->reportPages);
        for (int i = 0; i < c->backs; ++i)
            script += kBack;
        script += "expect \"Patient Data\"\n" + kSyndromeScreen;
    }
    ReportDevice device;
    const ProgramRun run = device.Run(script + kEnd);
    ExpectClean(run);
    const std::vector<std::string> dumps = Dumps(run);
    ASSERT_EQ(dumps.size(), pages) << run.Lines();
    auto page = dumps.begin();
    for (const FirstChoiceCase* row : order) {
        const FirstChoiceCase& c = *row;
        SCOPED_TRACE(c.name);
        const std::vector<std::string> report(page, page + c.reportPages);
        page += c.reportPages;
        EXPECT_TRUE(Has(report[0], "STATIC id=1134 text=\"Summary\"")) << report[0];
        const std::vector<ListLine> rx = ReportLines(report);
        ASSERT_GE(rx.size(), 2u) << report[0];
        EXPECT_EQ(rx[0].text, "RECOMMENDATION:");
        const std::string shown = Joined(rx);
        EXPECT_FALSE(Has(shown, "All regimens contraindicated")) << shown;
        EXPECT_FALSE(Has(shown, "not available")) << shown;
        if (c.drug.empty()) {
            EXPECT_EQ(shown.rfind("RECOMMENDATION:" + c.note, 0), 0u) << shown;
            continue;
        }
        // Evaluation notes may stand before the regimen: its first link.
        const auto link = std::find_if(rx.begin(), rx.end(),
                                       [](const ListLine& line) { return line.kind == "EDIT"; });
        ASSERT_NE(link, rx.end()) << shown;
        EXPECT_EQ(link->text, c.drug) << shown;
        EXPECT_EQ(AfterLink(rx, c.drug).rfind(c.dose, 0), 0u) << AfterLink(rx, c.drug);
    }
}

} // namespace
