// The common presentations of pneumonia, sepsis, the sexually transmitted
// diseases, surgical prophylaxis, surgical site infection and urinary tract
// infection, taken through the real main program to its report: a healthy
// adult without allergy gets the syndrome's first choice, and a patient with
// an immediate penicillin reaction, a pregnancy near term or nursing still
// gets a regimen. A case that the module itself treats with no drug says so.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/demo_device.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/report_script.h"

namespace {

// Taps on Patient Data after "Default Patient" (a man of 45).
const std::string kWoman = "click 1003\n";
const std::string kPregnant = "click 1005\n";
const std::string kLastTrimester = "click 1067\n";
const std::string kNursing = "click 1006\n";
const std::string kPenicillinAnaphylaxis = "Penicillin anaphylaxis";

// One presentation of the syndrome and what "Rx" must show for it.
struct Presentation {
    const char* name;
    std::string steps; // from the first classification page to the report
    // The recommended regimen's drugs, the first one first; empty for a case
    // that the module treats with no drug.
    std::vector<std::string> drugs;
    std::string firstLine = ""; // the text under "RECOMMENDATION:" when there is no drug
    std::string patient = "";   // taps on Patient Data after "Default Patient"
    std::vector<std::string> allergies = {};
    std::string dose = ""; // the first drug's dose text begins so (empty: not checked)
};

// A syndrome's presentations, taken one after the other in one run of the
// program: "Reset" on the report starts the next case, the syndrome that the
// run has used already chosen.
struct SyndromePresentations {
    const char* name;
    int pagesDown; // of the Syndrome screen's list
    std::string syndrome;
    std::vector<Presentation> presentations;
};

void PrintTo(const SyndromePresentations& s, std::ostream* out) {
    *out << s.name;
}

std::string AllergyTaps(const std::vector<std::string>& allergies) {
    std::string taps;
    for (const std::string& allergy : allergies)
        taps += "click-text \"" + allergy + "\"\n";
    return taps;
}

// From the report, through "Reset", to the first classification page of a
// new case of the same syndrome.
std::string NextCase(const Presentation& p) {
    return "click 1033\n" + kNext + "click 1082\n" + p.patient + "click 1000\n" +
           AllergyTaps(p.allergies) + kNext;
}

class FirstChoice : public ::testing::TestWithParam<SyndromePresentations> {};

TEST_P(FirstChoice, EveryCommonPresentationGetsItsRegimen) {
    const SyndromePresentations& s = GetParam();
    std::string script;
    for (const Presentation& p : s.presentations) {
        script += script.empty() ? StartCase(s.pagesDown, s.syndrome, p.allergies, p.patient)
                                 : NextCase(p);
        script += p.steps + "dump\n";
    }
    ReportDevice device;
    const ProgramRun run = device.Run(script + kEnd);
    ExpectClean(run);
    const std::vector<std::string> dumps = Dumps(run);
    ASSERT_EQ(dumps.size(), s.presentations.size()) << run.Lines();
    for (std::size_t i = 0; i < dumps.size(); ++i) {
        const Presentation& p = s.presentations[i];
        SCOPED_TRACE(p.name);
        EXPECT_NE(dumps[i].find("STATIC id=1134 text=\"Summary\""), std::string::npos) << dumps[i];
        const std::vector<ListLine> rx = ListLines(dumps[i]);
        ASSERT_GE(rx.size(), 2u) << dumps[i];
        EXPECT_EQ(rx[0].text, "RECOMMENDATION:");
        if (p.drugs.empty()) {
            std::string text;
            for (std::size_t l = 1; l < rx.size() && rx[l].kind == "STATIC"; ++l)
                text += rx[l].text;
            EXPECT_EQ(text.substr(0, p.firstLine.size()), p.firstLine) << dumps[i];
            continue;
        }
        EXPECT_EQ(rx[1].kind + " " + rx[1].text, "EDIT " + p.drugs.front()) << dumps[i];
        for (const std::string& drug : p.drugs)
            EXPECT_NE(AfterLink(rx, drug), "(no link " + drug + ")") << dumps[i];
        if (!p.dose.empty()) {
            EXPECT_EQ(AfterLink(rx, p.drugs.front()).substr(0, p.dose.size()), p.dose);
        }
    }
}

const std::string kNotAvailable = "Antibiotic recommendations not available for ";

const SyndromePresentations kPneumonia{
    "Pneumonia",
    1,
    "Pneumonia",
    {
        {"CommunityClassOneTwo", kOneNextEach, {"Azithromycin"}},
        {"CommunityClassThreeFour",
         "click-text \"Class III-IV\"\n" + kOneNextEach,
         {"Ceftriaxone", "Azithromycin"}},
        {"CommunityClassFive",
         "click-text \"Class V\"\n" + kOneNextEach,
         {"Ceftriaxone", "Azithromycin"}},
        {"CommunityClassThreeFourPenicillinAnaphylaxis",
         "click-text \"Class III-IV\"\n" + kOneNextEach,
         {"Levofloxacin"},
         "",
         "",
         {kPenicillinAnaphylaxis}},
        {"CommunityClassThreeFourPregnant",
         "click-text \"Class III-IV\"\n" + kOneNextEach,
         {"Ceftriaxone", "Azithromycin"},
         "",
         kPregnant},
        {"LegionellaClassOneTwo",
         kNext + "click-text \"Legionella\"\n" + Nexts(2),
         {"Levofloxacin"}},
        {"HospitalClassThreeFour",
         "click-text \"Hospital-acquired\"\nclick-text \"Class III-IV\"\n" + kOneNextEach,
         {"Cefepime"}},
        {"VentilatedClassFive",
         "click-text \"Hospital-acquired, ventilated\"\nclick-text \"Class V\"\n" + kOneNextEach,
         {"Vancomycin", "Cefepime"}},
        {"VentilatedClassFivePenicillinAnaphylaxis",
         "click-text \"Hospital-acquired, ventilated\"\nclick-text \"Class V\"\n" + kOneNextEach,
         {"Vancomycin", "Aztreonam"},
         "",
         "",
         {kPenicillinAnaphylaxis}},
    }};

// Sepsis: two criteria of the inflammatory response (temperature, heart
// rate), then the evidence of infection, neutropenia and the PORT class, the
// suspected source and the mitigating factors.
const std::string kTwoCriteria = "click-text \"Temperature > 38 C or < 36\"\n"
                                 "click-text \"Heart rate > 90 beats/min\"\n";
std::string Sepsis(const std::string& infection, const std::string& thirdPage,
                   const std::string& source, const std::string& factors = "",
                   const std::string& firstPage = kTwoCriteria) {
    return firstPage + kNext + infection + kNext + thirdPage + kNext + source + kNext + factors +
           kNext;
}
const std::string kSuspected = "click-text \"Suspected infection\"\n";

const SyndromePresentations kSepsis{
    "Sepsis",
    1,
    "Sepsis",
    {
        {"NoSource", Sepsis(kSuspected, "", ""), {"Vancomycin", "Cefepime"}},
        {"NoSourcePenicillinAnaphylaxis",
         Sepsis(kSuspected, "", ""),
         {"Vancomycin", "Aztreonam"},
         "",
         "",
         {kPenicillinAnaphylaxis}},
        {"SepticShockNoSource",
         Sepsis(kSuspected, "", "", "",
                kTwoCriteria + kPageDown + "click-text \"Hypotension despite fluid\"\n"),
         {"Vancomycin", "Cefepime"}},
        {"NeutropenicNoSource",
         Sepsis("", "click-text \"Yes\"\n", "", "", "click-text \"Temperature > 38 C or < 36\"\n"),
         {"Cefepime"}},
        {"Respiratory",
         Sepsis(kSuspected, "", "click-text \"Respiratory tract\"\n"),
         {"Piperacillin-tazobactam"}},
        {"RespiratoryPenicillinAnaphylaxis",
         Sepsis(kSuspected, "", "click-text \"Respiratory tract\"\n"),
         {"Aztreonam", "Levofloxacin"},
         "",
         "",
         {kPenicillinAnaphylaxis}},
        {"RespiratoryClassThreeFour",
         Sepsis(kSuspected, "click-text \"Class III-IV\"\n", "click-text \"Respiratory tract\"\n"),
         {"Ceftriaxone", "Azithromycin"}},
        {"RespiratoryClassThreeFourEarlyAspiration",
         Sepsis(kSuspected, "click-text \"Class III-IV\"\n", "click-text \"Respiratory tract\"\n",
                "click-text \"Aspiration\"\nclick-text \"Interval from admission < 5\"\n"),
         {"Ampicillin-sulbactam"}},
        {"Genitourinary",
         Sepsis(kSuspected, "", "click-text \"Genitourinary tract\"\n"),
         {"Piperacillin-tazobactam"}},
        {"IntraAbdominal",
         Sepsis(kSuspected, "", "click-text \"Intra-abdominal\"\n"),
         {"Piperacillin-tazobactam"}},
        {"IntraAbdominalPenicillinAnaphylaxis",
         Sepsis(kSuspected, "", "click-text \"Intra-abdominal\"\n"),
         {"Ciprofloxacin", "Metronidazole"},
         "",
         "",
         {kPenicillinAnaphylaxis}},
        {"Skin",
         Sepsis(kSuspected, "", "click-text \"Skin, soft tissue or wound\"\n"),
         {"Vancomycin", "Piperacillin-tazobactam"}},
        {"Catheter",
         Sepsis(kSuspected, "", "click-text \"Intravascular catheter\"\n"),
         {"Vancomycin", "Cefepime"}},
        // Criteria without any evidence of infection: the module advises no
        // antimicrobial.
        {"NoEvidenceOfInfection",
         Sepsis("", "", ""),
         {},
         "Given the available data, there is no objective evidence "},
    }};

// The sexually transmitted diseases: the disease, then its stage or
// presentation among the mitigating factors.
std::string Disease(const std::string& disease, const std::string& factors = "") {
    return "click-text \"" + disease + "\"\n" + Nexts(2) + factors + kNext;
}

const SyndromePresentations kSexuallyTransmittedDisease{
    "SexuallyTransmittedDisease",
    1,
    "Sexually Transmitted Disease",
    {
        {"Chancroid", Disease("Chancroid"), {"Ceftriaxone"}},
        {"GonococcalAndChlamydial",
         Disease("Gonococcal and chlamydial"),
         {"Ceftriaxone", "Doxycycline"}},
        {"GonococcalAndChlamydialPregnant",
         Disease("Gonococcal and chlamydial"),
         {"Ceftriaxone", "Amoxicillin"},
         "",
         kPregnant},
        {"GenitalHerpesFirstEpisode",
         Disease("Genital herpes", "click-text \"First episode of herpes\"\n"),
         {"Acyclovir"}},
        {"PrimarySyphilis",
         Disease("Syphilis", "click-text \"Primary syphilis (i.e., ulcer or\"\n"),
         {"Penicillin G benzathine"},
         "",
         "",
         {},
         "Deep IM injection 2.4 MU IM Single dose  x1 dose"},
        {"PrimarySyphilisPenicillinAllergy",
         Disease("Syphilis", "click-text \"Primary syphilis (i.e., ulcer or\"\n"),
         {"Doxycycline"},
         "",
         "",
         {"Penicillins"}},
        {"Trichomoniasis", Disease("Trichomoniasis"), {"Metronidazole"}},
        {"BacterialVaginosis", Disease("Bacterial vaginosis"), {"Metronidazole"}},
        {"Epididymitis", Disease("Epididymitis"), {"Ceftriaxone", "Doxycycline"}},
        {"RecurrentUrethritis", Disease("Recurrent or persistent"), {"Metronidazole"}},
        {"ExternalGenitalWarts",
         Disease("Genital warts", "click-text \"External genitalia\"\n"
                                  "click-text \"Patient is able to identify and\"\n"
                                  "click-text \"Patient is willing and able to\"\n"),
         {"Podofilox"},
         "",
         kWoman},
        // An allergy to the herpes antivirals: the module advises
        // desensitization to acyclovir.
        {"GenitalHerpesAntiviralAllergy",
         Disease("Genital herpes", "click-text \"First episode of herpes\"\n"),
         {},
         "Allergic reactions to acyclovir, ",
         "",
         {"  Others ...  ", "Acyclovir"}},
    }};

// Surgical prophylaxis: the procedure from the drop-down, then its factors.
std::string Procedure(const std::string& procedure, const std::string& factors = "") {
    return "click 40002\nclick-text \"" + procedure + "\"\n" + Nexts(2) + factors + kNext;
}
const std::string kProphylaxisNotRecommended = "Given the available data, antibiotic ";

const SyndromePresentations kSurgicalProphylaxis{
    "SurgicalProphylaxis",
    1,
    "Surgical Prophylaxis",
    {
        {"CardiacSurgery", Procedure("Cardiac surgery (open heart)"), {"Cefazolin"}},
        {"CardiacSurgeryPenicillinAnaphylaxis",
         Procedure("Cardiac surgery (open heart)"),
         {"Vancomycin"},
         "",
         "",
         {kPenicillinAnaphylaxis}},
        {"Colorectal", Procedure("Gastrointestinal: colorectal"), {"Cefazolin", "Metronidazole"}},
        {"ColorectalPenicillinAnaphylaxis",
         Procedure("Gastrointestinal: colorectal"),
         {"Metronidazole", "Levofloxacin"},
         "",
         "",
         {kPenicillinAnaphylaxis}},
        {"Appendectomy", Procedure("Appendectomy"), {"Cefazolin", "Metronidazole"}},
        {"Orthopedic", Procedure("Orthopedic"), {"Cefazolin"}},
        {"Hysterectomy", Procedure("Hysterectomy"), {"Cefazolin"}, "", kWoman},
        {"CesareanSectionInLabor",
         Procedure("Cesarean section", "click-text \"Active labor or premature\"\n"),
         {"Cefazolin"},
         "",
         kPregnant},
        {"UrologicWithBacteriuria",
         Procedure("Urologic", "click-text \"Urine culture positive or\"\n"),
         {"Ciprofloxacin"}},
        // The module gives no prophylaxis for a cesarean section outside labor
        // and for a gastroduodenal procedure without a risk factor.
        {"CesareanSectionOutsideLabor",
         Procedure("Cesarean section"),
         {},
         kProphylaxisNotRecommended,
         kPregnant},
        {"GastroduodenalWithoutRisk",
         Procedure("Gastrointestinal: esophageal or"),
         {},
         kProphylaxisNotRecommended},
    }};

// Surgical site infection: the depth, then the conditions and the operation,
// and the factors.
std::string SiteInfection(const std::string& depth, const std::string& operation,
                          const std::string& factors = "") {
    return "click-text \"" + depth + "\"\n" + kNext + operation + kNext + kNext + factors + kNext;
}
const std::string kDeep = "Deep incisional infection";
const std::string kOrganSpace = "Organ or space infection";

const SyndromePresentations kSurgicalSiteInfection{
    "SurgicalSiteInfection",
    2,
    "Surgical Site Infection",
    {
        {"Superficial", SiteInfection("Superficial infection of the", ""), {"Clindamycin"}},
        {"DeepSternalWound",
         SiteInfection(kDeep, "", "click-text \"Infection involves the sternal\"\n"),
         {"Vancomycin"}},
        {"DeepNeurosurgery", SiteInfection(kDeep, "click-text \"Neurosurgery\"\n"), {"Vancomycin"}},
        {"DeepHeadAndNeck",
         SiteInfection(kDeep, "click-text \"Head and neck surgery\"\n"),
         {"Cefuroxime", "Metronidazole"}},
        {"DeepOrthopedic",
         SiteInfection(kDeep, kPageDown + "click-text \"Orthopedic surgery\"\n"),
         {"Cefazolin"}},
        {"OrganSpaceColorectal",
         SiteInfection(kOrganSpace, "click-text \"Colorectal surgery\"\n"),
         {"Piperacillin-tazobactam"}},
        {"OrganSpaceColorectalPenicillinAnaphylaxis",
         SiteInfection(kOrganSpace, "click-text \"Colorectal surgery\"\n"),
         {"Ciprofloxacin", "Metronidazole"},
         "",
         "",
         {kPenicillinAnaphylaxis}},
        {"DeepUrologic",
         SiteInfection(kDeep, kPageDown + "click-text \"Urologic surgery\"\n"),
         {"Cefepime"}},
        // The module has no regimen for a deep cardiac wound unless the
        // sternum is involved.
        {"DeepCardiacWithoutSternum", SiteInfection(kDeep, ""), {}, kNotAvailable},
    }};

// Urinary tract infection: the presentation, the specimen and the route,
// the organism, and the factors.
std::string Urinary(const std::string& answers, const std::string& organism = "",
                    const std::string& factors = "") {
    return answers + kNext + organism + kNext + factors + kNext;
}
const std::string kUpperTract = "click-text \"Upper tract infection\"\n";
const std::string kIntravenous = kPageDown + "click-text \"Intravenous therapy\"\n";

const SyndromePresentations kUrinaryTractInfection{
    "UrinaryTractInfection",
    2,
    "Urinary Tract Infection",
    {
        {"LowerTract", Urinary(""), {"Sulfamethoxazole/trimethoprim"}},
        {"LowerTractLastTrimester", Urinary(""), {"Cephalexin"}, "", kLastTrimester},
        {"LowerTractNursing", Urinary(""), {"Nitrofurantoin"}, "", kNursing},
        {"LowerTractEscherichiaColi",
         Urinary("", "click-text \"Escherichia coli\"\n"),
         {"Sulfamethoxazole/trimethoprim"}},
        {"LowerTractGramNegativeRods",
         Urinary("", "click-text \"Gram-negative rods (culture\"\n"),
         {"Sulfamethoxazole/trimethoprim"}},
        {"UpperTractOral", Urinary(kUpperTract), {"Ciprofloxacin"}},
        {"UpperTractOralLastTrimester",
         Urinary(kUpperTract),
         {"Amoxicillin-clavulanate"},
         "",
         kLastTrimester},
        {"UpperTractIntravenous", Urinary(kUpperTract + kIntravenous), {"Ceftriaxone"}},
        {"UpperTractIntravenousPregnant",
         Urinary(kUpperTract + kIntravenous),
         {"Ceftriaxone"},
         "",
         kPregnant},
        {"UpperTractAbnormalAnatomy",
         Urinary(kUpperTract, "", "click-text \"Abnormal urologic anatomy\"\n"),
         {"Piperacillin-tazobactam"}},
        {"UpperTractAbnormalAnatomyPenicillinAnaphylaxis",
         Urinary(kUpperTract, "", "click-text \"Abnormal urologic anatomy\"\n"),
         {"Vancomycin", "Aztreonam"},
         "",
         "",
         {kPenicillinAnaphylaxis}},
        // The module advises against treating an asymptomatic infection
        // without an indication.
        {"AsymptomaticWithoutIndication",
         Urinary("click-text \"Asymptomatic\"\n"),
         {},
         "Antibiotic therapy not recommended "},
    }};

INSTANTIATE_TEST_SUITE_P(Demo, FirstChoice,
                         ::testing::Values(kPneumonia, kSepsis, kSexuallyTransmittedDisease,
                                           kSurgicalProphylaxis, kSurgicalSiteInfection,
                                           kUrinaryTractInfection),
                         [](const ::testing::TestParamInfo<SyndromePresentations>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
