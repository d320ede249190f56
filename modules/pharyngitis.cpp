// Pharyngitis advice: streptococcal, diphtheria, gonococcal, Arcanobacterium
// and viral pharyngitis, with the deep-neck warning signs sent to ENT first.
#include <initializer_list>

#include "engine/lookups.h"
#include "engine/module_kit.h"
#include "modules/builtin_modules.h"
#include "modules/module_helpers.h"
#include "suite/concept_ids.h"

using namespace concepts;

namespace {

constexpr FactorLabel kBulging = {kFactorBulgingPosteriorPharynx, "Bulging posterior pharynx "};
constexpr FactorLabel kAsymmetry = {kFactorTonsilAsymmetry,
                                    "Pronounced asymmetry of tonsils or uvular deviation "};
constexpr FactorLabel kTongue = {kFactorElevatedTongue, "Elevated tongue with firm floor of mouth"};
constexpr FactorLabel kDrooling = {kFactorDrooling, "Drooling or extreme difficulty swallowing"};
constexpr FactorLabel kRheumaticFever = {kFactorRheumaticFever, "History of rheumatic fever"};
constexpr FactorLabel kMembrane = {kFactorPseudomembrane,
                                   "Grayish brown diphtheritic pseudomembrane"};
constexpr FactorLabel kFellatio = {kFactorFellatio, "Practices fellatio (oral sex)"};
constexpr FactorLabel kHivRisk = {kFactorHivRiskPharyngitis, "Patient with HIV risk factors"};
constexpr FactorLabel kRash = {kFactorMaculopapularRash, "Maculopapular rash"};

constexpr char kText1[] =
    "Recommend emergent ENT consultation to evaluate for epiglottitis and radiological evaluation "
    "to rule out abscess/complicated infection.  Caution: Oral pharyngeal manipulation may cause "
    "laryngeal spasming resulting in airway obstruction.";
constexpr char kText2[] = "Recommend ENT consultation to evaluate for retro-pharyngeal abscess and "
                          "radiological evaluation to rule out abscess/complicated infection.";
constexpr char kText3[] = "Recommend ENT consultation to evaluate for peritonsillar abscess and "
                          "radiological evaluation to rule out abscess/complicated infection";
constexpr char kText4[] = "Recommend ENT consultation to evaluate for Ludwigs angina and "
                          "radiological evaluation to rule out abscess/complicated infection";
constexpr char kText5[] =
    "Recommended regimen is the preferred treatment for Corynebacterium diphtheriae pharyngitis";
constexpr char kText6[] =
    "Data indicates increased risk for gonococcal pharyngitis. Obtain throat culture for N. "
    "gonorrhoeae. If result positive and no signs of dissemination then treat per above.";
constexpr char kText7[] =
    "Recommended regimen active against Neisseria gonococcus and Chlamydia trichamonas";
constexpr char kText8[] =
    "Recommend regimen is active against Arcanobacterium haemolyticum pharyngitis ";
constexpr char kText9[] =
    "Recommend rapid strep screen. If strep screen negative, then send a throat culture for group "
    "A Sreptococcus. If either test result is positive, then treat per the above recommendations.";
constexpr char kText10[] = "Recommend regimen is active against streptococcus pyogenes.";
constexpr char kText11[] =
    "Recommend rapid strep screen. If strep screen negative, then diagnostic screening via throat "
    "culture and antimicrobial therapy is not indicated. If rapid strep screen result is positive, "
    "then treat per the above recommendations.";
constexpr char kText12[] = "Recommend evaluation of infectious mononucleosis.  Obtain IgG and IgM "
                           "antibodies to viral capsid antigens";
constexpr char kText13[] =
    "Symptomatic management of infectious mononucleosis includes corticosteroids which produce "
    "symptomatic improvement, but their use in this usually benign and self-limited illness is not "
    "generally recommended. They are indicated if the patient has tonsillar hypertrophy that "
    "threatens to obstruct the airway, severe thrombocytopenia, or hemolytic anemia.";
constexpr char kText14[] = "Consider evaluation of infectious mononucleosis with a mono spot test.";
constexpr char kText15[] =
    "Possible acute HIV associated pharyngitis. Recommend for HIV RNA polymerase chain reaction "
    "(PCR) or DNA PCR testing for HIV detection in serum or plasma.";
constexpr char kText16[] = "Consider possible acute HIV associated pharyngitis. Obtain history to "
                           "assess HIV risk factors.";
constexpr char kText17[] =
    "Available data indicates antimicrobial therapy is not warranted. During the acute phase of "
    "pharyngitis, patients with severe symptoms will benefit from rest, maintenance of an adequate "
    "fluid intake, antipyretic drugs, and gargling with warm salt water. Over-the-counter lozenges "
    "containing menthol and mild local anesthetics also provide temporary relief from severe "
    "throat pain.";
constexpr char kText18[] =
    "Recommend antimicrobial regimen is active against Streptococcus pyogenes.";
constexpr char kText19[] = "7 days";
constexpr char kText20[] =
    "Switch to oral penicillin V (125 to 500 mg qid) or erythromycin estolate or succinate (125 to "
    "500 qid) as soon patient is able to swallow comfortably. ";
constexpr char kText21[] = "14 days";
constexpr char kText22[] = "1 dose";
constexpr char kText23[] = "single IM dose";
constexpr char kText24[] = "10 days";
constexpr char kText101[] = "If work-up for Streptococcal pharyngitis is negative, consider "
                            "performing a Mono-spot test to rule out mononucleosis.";
constexpr char kText102[] =
    "Group A streptococcus is the most common bacterial cause of acute pharyngitis, accounting for "
    "approximately 15 to 30 percent of cases in children and 5 to 10 percent of cases in adults. "
    "(JAMA. 1985 Aug 16;254(7):925-9) (J Gen Intern Med. 1986 Jan-Feb;1(1):1-7)";
constexpr char kText103[] =
    "Unless streptococcal infection can be ruled out with confidence on the basis of clinical and "
    "epidemiologic evidence, patients with acute pharyngitis should be tested for the presence of "
    "group A streptococci in the throat, by means of either a rapid test for group A streptococcal "
    "antigen or if not available, a throat culture.";
constexpr char kText104[] =
    "A properly performed and interpreted throat culture remains the gold standard for the "
    "diagnosis of group A streptococcal pharyngitis. It has a sensitivity of 90% or higher, "
    "according to studies that used duplicate throat cultures.";
constexpr char kText105[] = "Obtaining definitive results from the throat culture takes between 24 "
                            "and 48 hours. Delaying antimicrobial therapy for this period will not "
                            "diminish its efficacy in preventing rheumatic fever.";
constexpr char kText106[] =
    "In patients who appear acutely ill and in whom there is good reason to suspect streptococcal "
    "pharyngitis, it is not unreasonable to initiate antimicrobial therapy while one awaits the "
    "results of a culture. A negative throat culture, however, should dictate the prompt "
    "discontinuation of such therapy.";
constexpr char kText107[] =
    "A positive rapid test can be considered equivalent to a positive throat culture, and if the "
    "rapid test is positive, therapy can be initiated without further microbiologic confirmation. ";
constexpr char kText108[] =
    "Unfortunately, the sensitivity of most of the rapid strep tests ranges, at best, between 80 "
    "and 90 percent when the tests are compared with the blood agar plate culture. For this "
    "reason, national advisory committees recommend that negative results of rapid tests in "
    "children and adolescents be confirmed with a conventional throat culture.";
constexpr char kText109[] =
    "Note: some patients with either a positive Group A Streptococcus culture or rapid test and "
    "sore throat may have viral pharyngitis and coincidental Group A Streptococcus carriage.";
constexpr char kText110[] =
    "The objectives of therapy for group A streptococcal pharyngitis are to prevent suppurative "
    "complications (peritonsillar or retropharyngeal abscess, cervical lymphadenitis, mastoiditis, "
    "sinusitis, and otitis media), prevent rheumatic fever, decrease infectivity so that the "
    "patient can return to school or work, and shorten the clinical course of the disease.";
constexpr char kText111[] =
    "Streptococcal resistance to macrolides develops rapidly with extensive use of these drugs, "
    "which is not the case with penicillin; therefore, the use of newer macrolides, such as "
    "azithromycin, as first-line therapy should be avoided.";
constexpr char kText112[] =
    "The potent toxin elaborated by Corynebacterium diphtheriae may produce cardiac toxicity and "
    "neurotoxicity. The diagnosis, which may be strongly suspected on epidemiologic and clinical "
    "grounds, should be confirmed by culture of the pseudomembrane in Loeffler's or tellurite "
    "selective medium";
constexpr char kText113[] =
    "Arcanobacterium haemolyticum may be detected more readily on human-blood agar plates than on "
    "those containing sheep's blood and thus may be missed on routine cultures.";
constexpr char kText114[] =
    "Gonococcal pharyngitis should be suspected, particularly in women and homosexual men who "
    "practice fellatio. The diagnosis should be confirmed by culture on Thayer-Martin medium. Do "
    "not use a cotton swab to obtain culture samples. Use of a Dacron swab is preferable.";
constexpr char kText115[] =
    "Recommended regimen also covers possible chlamydial coinfection at genitourinary sites. ";
constexpr char kText116[] =
    "Patients with mononucleosis should be cautioned against vigorous activities that might "
    "produce splenic rupture during at least the first month after the onset of illness. ";
constexpr char kText117[] =
    "The administration of an aminopenicillin (i.e., amoxicilin, ampicillin) will provoke a "
    "pruritic maculopapular eruption in nearly all patients with underlying mononucleosis.";
constexpr char kText118[] =
    "Corticosteroids produce symptomatic improvement, but their use in this usually benign and "
    "self-limited illness (mononucleosis) is not generally recommended. They are indicated if the "
    "patient has tonsillar hypertrophy that threatens to obstruct the airway, severe "
    "thrombocytopenia, or hemolytic anemia.";
constexpr char kText119[] =
    "A primary HIV infection can at times resemble infectious mononucleosis, but it can be "
    "differentiated from mononucleosis by its more acute onset; typically tonsillar exudate and "
    "prominent hypertrophy is absence; and often the occurrence of a rash (maculopapular rash is "
    "present in 40 to 80% of patients but is rare in mononucleosis) and mucocutaneous ulceration. ";
constexpr char kText120[] =
    "Data indicates risk factors for an acute primary HIV infection. If clinically relevant, "
    "investigate HIV status. Tests for HIV antibodies are often negative during the acute phase of "
    "illness, but assays for HIV type 1 RNA polymerase chain reaction (PCR) or DNA PCR testing "
    "will confirm the diagnosis. Most authorities favor the initiation of maximally suppressive "
    "combinations of antiretroviral drugs during this acute phase of HIV infection.";
constexpr char kText121[] =
    "Patients with a history of rheumatic fever and assosiated valvular disease should be on "
    "antibiotic prophylaxis until age 40 or for ten years after the initial infection if the "
    "patient is over the age of 40 years.";
constexpr char kText122[] =
    "Obtain cultures at least two weeks after the completion of therapy to ensure eradication of "
    "the organism. Therapy may need to be extended if cultures return positive.";

// Result of one test question: positive, negative or not done.
struct TestResult {
    bool pos;
    bool neg;
    bool notDone;
};

TestResult ReadTest(EngineContext* ctx, ConceptId question) {
    return {HasAnswer(ctx, question, kAnswerPositive) != 0,
            HasAnswer(ctx, question, kAnswerNegative) != 0,
            HasAnswer(ctx, question, kAnswerNotDone) != 0};
}

struct PharyngitisCase {
    EngineContext* ctx;
    TestResult test1;
    TestResult test2;
    TestResult mono;
    bool c1;
    bool c2;
    bool c3;
    int count;
    int monoSigns;
    bool m1;
    bool m2;
    std::int64_t age;
    bool regimen;
    bool bulging;
    bool asymmetry;
    bool tongue;
    bool drooling;
    bool rheumaticFever;
    bool membrane;
    bool fellatio;
    bool hivRisk;
    bool rash;

    bool Ent4() const { return bulging || asymmetry || tongue || drooling; }
    bool Ent4OrMembrane() const { return Ent4() || membrane; }
    bool TwoOrThree() const { return count == 2 || count == 3; }
    bool AnyPositive() const { return test1.pos || test2.pos || mono.pos; }
    bool StrepPositive() const { return test1.pos || test2.pos; }
    bool BothStrepNotDone() const { return test1.notDone && test2.notDone; }
    bool AllNotDone() const { return BothStrepNotDone() && mono.notDone; }
    // A negative streptococcal test with a negative mono test.
    bool FellatioTests() const { return (test1.neg || test2.neg) && mono.neg; }
    bool YoungAllNegative() const {
        return age > 12 && age < 30 && !fellatio && test1.neg && test2.neg && mono.neg && c1 && c2;
    }
    // Count 4 without both streptococcal tests negative, or a positive one.
    bool StrepLikely() const {
        return (count == 4 && !(test1.neg && test2.neg)) || StrepPositive();
    }
    // Rash in an older patient or HIV risk.
    bool HivPicture() const { return (rash && age > 25) || hivRisk; }
    // The second streptococcal test negative, or not done in a patient over 20;
    // the mono test negative, or not done in a patient over 25.
    bool HivTests() const {
        return test1.neg && (test2.neg || (test2.notDone && age > 20)) &&
               (mono.neg || (mono.notDone && age > 25));
    }
    bool RegimenHas(ConceptId drug) const { return RegimenHasDrug(ctx, drug, 0) != 0; }
    bool RegimenHasClass(ConceptId drugClass) const {
        return RegimenHasDrug(ctx, drugClass, 1) != 0;
    }
};

PharyngitisCase ReadCase(EngineContext* ctx) {
    PharyngitisCase c{};
    c.ctx = ctx;
    c.test1 = ReadTest(ctx, kQuestionRapidStreptococcalAntigenTest);
    c.test2 = ReadTest(ctx, kQuestionThroatCulture);
    c.mono = ReadTest(ctx, kQuestionMononucleosisSpotTest);
    c.c1 = HasAnswer(ctx, kQuestionKind, kAnswerFever) != 0;
    c.c2 = HasAnswer(ctx, kQuestionKind, kAnswerTonsillarExudate) != 0;
    c.c3 = HasAnswer(ctx, kQuestionKind, kAnswerTenderAnteriorCervicalNodes) != 0;
    c.count = CountAnswers(ctx, kQuestionKind);
    c.monoSigns = CountAnswers(ctx, kQuestionMononucleosisSigns);
    c.m1 =
        HasAnswer(ctx, kQuestionMononucleosisSigns, kAnswerPosteriorCervicalLymphadenopathy) != 0;
    c.m2 = HasAnswer(ctx, kQuestionMononucleosisSigns, kAnswerSplenomegaly) != 0;
    c.age = GetPatientValue(ctx, kPatientAgeYears);
    c.regimen = GetPatientValue(ctx, kPatientRegimenChosen) != 0;
    c.bulging = HasFactor(ctx, kFactorBulgingPosteriorPharynx) != 0;
    c.asymmetry = HasFactor(ctx, kFactorTonsilAsymmetry) != 0;
    c.tongue = HasFactor(ctx, kFactorElevatedTongue) != 0;
    c.drooling = HasFactor(ctx, kFactorDrooling) != 0;
    c.rheumaticFever = HasFactor(ctx, kFactorRheumaticFever) != 0;
    c.membrane = HasFactor(ctx, kFactorPseudomembrane) != 0;
    c.fellatio = HasFactor(ctx, kFactorFellatio) != 0;
    c.hivRisk = HasFactor(ctx, kFactorHivRiskPharyngitis) != 0;
    c.rash = HasFactor(ctx, kFactorMaculopapularRash) != 0;
    return c;
}

void SetStrepDoseClasses(EngineContext* ctx) {
    SetDoseClass(ctx, kDrugPenicillinVPotassium, 3);
    SetDoseClass(ctx, kDrugPenicillinGBenzathine, 3);
}

// A rule that only leaves a note and no regimen.
struct NoteRule {
    RuleNumber rule;
    bool holds;
    const char* note;
};

struct DurationOutcome {
    RuleNumber rule;
    const char* note;
    const char* text;
    std::int16_t days;
};

DurationOutcome FindDuration(const PharyngitisCase& c, ConceptId drug) {
    const bool fellatioCase = c.fellatio && c.FellatioTests() && !c.Ent4();
    if (fellatioCase && (IsConceptA(c.ctx, drug, kDrugClassFluoroquinolones, kDrugHierarchy) != 0 ||
                         IsConceptA(c.ctx, drug, kDrugClassCephalosporins, kDrugHierarchy) != 0 ||
                         drug == kDrugAzithromycin)) {
        return {2472, nullptr, kText22, 1};
    }
    if (fellatioCase && drug == kDrugDoxycycline) {
        return {1438, nullptr, kText19, 7};
    }
    if (c.membrane) {
        const std::initializer_list<ConceptId> longCourse = {
            kDrugPenicillinVPotassium, kDrugErythromycin, kDrugAmoxicillin, kDrugClindamycin};
        for (ConceptId candidate : longCourse) {
            if (c.RegimenHas(candidate) || drug == candidate) {
                return {3350, nullptr, kText21, 14};
            }
        }
        if (c.RegimenHas(kDrugPenicillinGBenzathine) || c.RegimenHas(kDrugPenicillinGProcaine) ||
            IsAnyOf(drug, {kDrugPenicillinGBenzathine, kDrugPenicillinGProcaine})) {
            return {2471, kText20, kText21, 14};
        }
        if (drug == kDrugDiphtheriaAntitoxin) {
            return {1439, nullptr, kText22, 1};
        }
    }
    if (drug == kDrugPenicillinGBenzathine) {
        return {1880, nullptr, kText23, 1};
    }
    if (c.YoungAllNegative() && !c.Ent4() && drug == kDrugPenicillinVPotassium) {
        return {1440, nullptr, kText24, 10};
    }
    if (c.count == 4 || c.StrepPositive()) {
        return {1441, nullptr, kText24, 10};
    }
    if (c.TwoOrThree() && c.AllNotDone()) {
        return {1443, nullptr, kText24, 10};
    }
    return {0, nullptr, nullptr, 0};
}

} // namespace

FactorItem* PharyngitisMitigatingFactors(EngineContext* ctx) {
    const PharyngitisCase c = ReadCase(ctx);
    FactorItem* head = nullptr;
    RecordFiredRule(ctx, 1337);
    AppendFactors(&head, ctx, {kBulging, kAsymmetry, kTongue, kDrooling});
    if (c.test1.pos || (c.TwoOrThree() && !c.mono.pos) || c.test2.pos || c.count == 4) {
        RecordFiredRule(ctx, 1385);
        AppendFactors(&head, ctx, {kRheumaticFever});
    }
    if (c.c1 && !c.AnyPositive()) {
        RecordFiredRule(ctx, 1386);
        AppendFactors(&head, ctx, {kMembrane});
    }
    if ((c.test1.neg || c.test1.notDone) && (c.test2.neg || c.test2.notDone) &&
        (c.mono.neg || c.mono.notDone)) {
        RecordFiredRule(ctx, 1387);
        AppendFactors(&head, ctx, {kFellatio});
    }
    if (c.c2 && c.c3 && c.HivTests()) {
        RecordFiredRule(ctx, 1388);
        AppendFactors(&head, ctx, {kHivRisk});
    }
    if (!c.AnyPositive() && c.c2 && c.c3 && (!c.c1 || c.mono.neg || c.age > 25)) {
        RecordFiredRule(ctx, 1426);
        AppendFactors(&head, ctx, {kRash});
    }
    return head;
}

ManagementId PharyngitisEmpiricRegimen(EngineContext* ctx, char** logicText, char** noteText) {
    const PharyngitisCase c = ReadCase(ctx);
    const NoteRule entRules[] = {
        {1391, c.drooling, kText1},
        {1389, c.bulging, kText2},
        {1390, c.asymmetry, kText3},
        {1392, c.tongue, kText4},
    };
    for (const NoteRule& rule : entRules) {
        if (rule.holds) {
            RecordFiredRule(ctx, rule.rule);
            SetNoteText(noteText, rule.note);
            return 0;
        }
    }
    if (c.membrane) {
        RecordFiredRule(ctx, 1394);
        SetDoseClass(ctx, 0, 3);
        SetLogicText(logicText, kText5);
        return 5415;
    }
    if (c.fellatio && c.FellatioTests()) {
        RecordFiredRule(ctx, 1393);
        SetNoteText(noteText, kText6);
        SetDoseClass(ctx, 0, 14);
        SetLogicText(logicText, kText7);
        return 5414;
    }
    if (c.YoungAllNegative() && !c.m1) {
        RecordFiredRule(ctx, 1395);
        SetDoseClass(ctx, 0, 3);
        SetLogicText(logicText, kText8);
        return 5416;
    }
    if ((c.count == 4 && !c.test1.neg && !c.test2.neg) || c.StrepPositive()) {
        RecordFiredRule(ctx, 1396);
        SetStrepDoseClasses(ctx);
        SetLogicText(logicText, kText18);
        return 5417;
    }
    const bool untested = c.TwoOrThree() && c.BothStrepNotDone() && !c.mono.pos;
    if (c.age <= 20 && untested) {
        RecordFiredRule(ctx, 1398);
        SetStrepDoseClasses(ctx);
        SetNoteText(noteText, kText9);
        SetLogicText(logicText, kText10);
        return 5418;
    }
    if (c.age > 20 && untested && c.monoSigns == 0) {
        RecordFiredRule(ctx, 1453);
        SetNoteText(noteText, kText11);
        SetStrepDoseClasses(ctx);
        return 5422;
    }
    const NoteRule noteRules[] = {
        {1399, c.monoSigns >= 1 && c.mono.neg && !c.StrepPositive() && c.age <= 25, kText12},
        {1401, c.mono.pos, kText13},
        {1402,
         c.monoSigns >= 1 && c.c1 && !c.StrepPositive() && c.mono.notDone && c.age <= 25 &&
             !c.hivRisk,
         kText14},
        {1403, c.test1.neg && !c.test2.pos && c.age > 15 && !c.mono.pos && c.hivRisk, kText15},
        {1881, c.test1.neg && !c.test2.pos && !c.mono.pos && c.rash && c.age > 15 && c.c2 && c.c3,
         kText16},
        {1404, c.count < 4 && !c.AnyPositive() && c.age > 20, kText17},
    };
    for (const NoteRule& rule : noteRules) {
        if (rule.holds) {
            RecordFiredRule(ctx, rule.rule);
            SetNoteText(noteText, rule.note);
            return 0;
        }
    }
    return 0;
}

std::int16_t PharyngitisDuration(EngineContext* ctx, DurationBuffer text, DurationBuffer note,
                                 ConceptId drug, ConceptId drugClass, RouteCode route) {
    (void)drugClass;
    (void)route;
    const DurationOutcome outcome = FindDuration(ReadCase(ctx), drug);
    if (outcome.rule == 0) {
        return 0;
    }
    RecordFiredRule(ctx, outcome.rule);
    if (outcome.note != nullptr) {
        CopyDurationNote(note, outcome.note);
    }
    CopyDurationText(text, outcome.text);
    return outcome.days;
}

int PharyngitisCaveats(EngineContext* ctx, char** slots, int firstFreeSlot) {
    const PharyngitisCase c = ReadCase(ctx);
    const bool untestedTwoOrThree = c.TwoOrThree() && c.AllNotDone();
    const bool young15 = untestedTwoOrThree && c.age <= 15 && !c.Ent4OrMembrane();
    const bool monoPicture =
        c.mono.pos || (c.monoSigns > 1 && !c.StrepPositive() && !c.mono.neg && c.age <= 25);
    const RuleText caveats[] = {
        {1454,
         c.age <= 20 && c.AllNotDone() && ((c.TwoOrThree() && c.monoSigns >= 1) || c.c1) &&
             !c.Ent4OrMembrane() && c.regimen,
         kText101},
        {1405, c.StrepLikely() && !c.Ent4OrMembrane(), kText102},
        {1406, untestedTwoOrThree && !c.Ent4OrMembrane() && !c.m1 && !c.m2, kText103},
        {1407, young15, kText104},
        {1408, young15, kText105},
        {1409, young15, kText106},
        {1410,
         c.TwoOrThree() && !c.test1.neg && c.test2.notDone && !c.mono.pos && !c.Ent4OrMembrane() &&
             !c.m1 && !c.m2,
         kText107},
        {1411, untestedTwoOrThree && c.age <= 15 && !c.Ent4(), kText108},
        {1412,
         c.TwoOrThree() && !c.membrane && !c.fellatio && c.monoSigns == 0 && !c.Ent4() &&
             !c.test1.neg && !c.test2.neg,
         kText109},
        {1413, c.StrepLikely() && !c.Ent4OrMembrane(), kText110},
        {1414, c.StrepLikely() && c.RegimenHasClass(kDrugClassMacrolides) && !c.membrane, kText111},
        {1415, c.membrane, kText112},
        {1416, c.YoungAllNegative() && !c.Ent4() && !c.hivRisk && !c.m1 && !c.membrane, kText113},
        {1417, c.fellatio && !c.membrane, kText114},
        {1418,
         (c.RegimenHas(kDrugAzithromycin) || c.RegimenHas(kDrugDoxycycline)) && c.fellatio &&
             !c.Ent4OrMembrane(),
         kText115},
        {1420,
         (c.mono.pos ||
          (c.monoSigns > 1 && c.test1.neg && c.test2.neg && c.mono.notDone && c.age <= 25)) &&
             !c.Ent4OrMembrane(),
         kText116},
        {1419,
         monoPicture && !c.Ent4() && HasAllergy(ctx, kDrugClassPenicillins) == 0 &&
             c.RegimenHasClass(kDrugClassAminopenicillins),
         kText117},
        {1421,
         ((c.mono.pos && !c.test2.neg && !c.test1.neg) ||
          (c.monoSigns > 1 && c.count != 4 && !c.StrepPositive() && !c.mono.neg)) &&
             !c.Ent4OrMembrane() && !c.rash && !c.hivRisk,
         kText118},
        {1422,
         c.HivPicture() && c.c2 && c.c3 && c.HivTests() && !c.Ent4OrMembrane() && !c.fellatio &&
             !c.regimen,
         kText119},
        {1423, c.HivPicture() && !c.AnyPositive() && c.c2 && c.c3 && !c.Ent4(), kText120},
        {1424, c.rheumaticFever && !c.membrane && c.regimen, kText121},
        {3349, c.membrane && c.RegimenHas(kDrugDiphtheriaAntitoxin), kText122},
    };
    return AddCaveats(ctx, slots, firstFreeSlot, caveats);
}

RouteCode PharyngitisRouteClass(EngineContext* ctx, ConceptId drug, ConceptId drugClass) {
    (void)drugClass;
    if (IsAnyOf(drug, {kDrugPenicillinGBenzathine, kDrugPenicillinGProcaine,
                       kDrugDiphtheriaAntitoxin, kDrugCeftriaxone})) {
        RecordFiredRule(ctx, 3022);
        return kRouteIM;
    }
    RecordFiredRule(ctx, 3023);
    return kRoutePO;
}

extern constinit const SyndromeModule PharyngitisModule =
    DirectModule(kSyndromePharyngitis, "Pharyngitis", PharyngitisMitigatingFactors,
                 {
                     .empiricRegimen = PharyngitisEmpiricRegimen,
                     .duration = PharyngitisDuration,
                     .caveats = PharyngitisCaveats,
                     .routeClass = PharyngitisRouteClass,
                 });
