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

// Each label pairs a factor concept with the text shown for it; PharyngitisMitigatingFactors
// passes these labels to AppendFactors in groups, and ReadCase reads the same factor ids back as
// booleans.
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

// Result of one test question: positive, negative or not done.
struct TestResult {
    // The three flags come from three separate answer lookups, so nothing here forces exactly one
    // of them to be set; every rule tests pos, neg and notDone on their own.
    bool pos;
    bool neg;
    bool notDone;
};

// Builds the result by asking the same question once for each of the three answer codes.
TestResult ReadTest(EngineContext* ctx, ConceptId question) {
    return {Answer(ctx, question, kAnswerPositive), Answer(ctx, question, kAnswerNegative),
            Answer(ctx, question, kAnswerNotDone)};
}

// Holds everything the pharyngitis rules look at. ReadCase fills it once at the start of each
// public entry point, so all rules within one call see the same reading of the context; the helper
// methods below only combine these fields.
struct PharyngitisCase {
    EngineContext* ctx;
    TestResult rapidStrepTest;
    TestResult throatCulture;
    TestResult mono;
    // The signs of the presentation question and how many were answered.
    bool fever;
    bool tonsillarExudate;
    bool tenderAnteriorNodes;
    // Number of answers given on the presentation question, the same question the three flags
    // above are read from; the rules treat a count of 4 as the full picture and a count of 2 or 3
    // as partial.
    int signCount;
    // Number of answers given on the mononucleosis-signs question; two of those signs are also
    // read individually below.
    int monoSigns;
    bool posteriorCervicalNodes;
    bool splenomegaly;
    // Age in years. The thresholds are applied as written, for example age 20 falls in the "age <=
    // 20" branch of the empiric regimen, and age 21 falls in the "age > 20" branch.
    std::int64_t age;
    // True when the patient value for the chosen regimen is non-zero; several caveats show only
    // when a regimen is, or is not, chosen.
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

    // True when any of the four deep-neck signs is present; these are the same four signs that
    // PharyngitisEmpiricRegimen sends to ENT before anything else.
    bool Ent4() const { return bulging || asymmetry || tongue || drooling; }
    // Adds the diphtheritic membrane to the deep-neck signs; most caveats are suppressed when this
    // holds.
    bool Ent4OrMembrane() const { return Ent4() || membrane; }
    // A partial count of 2 or 3 signs; 1 or 4 signs fail this test.
    bool TwoOrThree() const { return signCount == 2 || signCount == 3; }
    // Any one positive test, whether streptococcal or mono.
    bool AnyPositive() const { return rapidStrepTest.pos || throatCulture.pos || mono.pos; }
    bool StrepPositive() const { return rapidStrepTest.pos || throatCulture.pos; }
    // BothStrepNotDone ignores the mono test, while AllNotDone also requires the mono test not to
    // have been done.
    bool BothStrepNotDone() const { return rapidStrepTest.notDone && throatCulture.notDone; }
    bool AllNotDone() const { return BothStrepNotDone() && mono.notDone; }
    // A negative streptococcal test with a negative mono test.
    bool FellatioTests() const { return (rapidStrepTest.neg || throatCulture.neg) && mono.neg; }
    // The strict bounds admit ages 13 to 29, so age 30 fails. Both streptococcal tests and the
    // mono test must be negative, not merely not done, and fever and exudate must be present. Used
    // for the Arcanobacterium regimen and for the 10-day penicillin V duration.
    bool YoungAllNegative() const {
        return age > 12 && age < 30 && !fellatio && rapidStrepTest.neg && throatCulture.neg &&
               mono.neg && fever && tonsillarExudate;
    }
    // Count 4 without both streptococcal tests negative, or a positive one.
    bool StrepLikely() const {
        // Only two negative streptococcal tests rule out a full count. For example, 4 signs with a
        // negative rapid test and a culture not done still count as likely.
        return (signCount == 4 && !(rapidStrepTest.neg && throatCulture.neg)) || StrepPositive();
    }
    // Rash in an older patient or HIV risk.
    bool HivPicture() const { return (rash && age > 25) || hivRisk; }
    // The second streptococcal test negative, or not done in a patient over 20;
    // the mono test negative, or not done in a patient over 25.
    bool HivTests() const {
        // The rapid test must be negative; not done is not enough. Example: age 21 with the
        // culture not done and the mono test negative passes, while age 20 passes only if the
        // culture is negative.
        return rapidStrepTest.neg && (throatCulture.neg || (throatCulture.notDone && age > 20)) &&
               (mono.neg || (mono.notDone && age > 25));
    }
};

// Value-initialises the case, so any field not assigned below stays zero or false. Then it reads
// the three tests, the sign answers, age, the regimen flag and the nine factors from the context.
PharyngitisCase ReadCase(EngineContext* ctx) {
    PharyngitisCase c{};
    c.ctx = ctx;
    c.rapidStrepTest = ReadTest(ctx, kQuestionRapidStreptococcalAntigenTest);
    c.throatCulture = ReadTest(ctx, kQuestionThroatCulture);
    c.mono = ReadTest(ctx, kQuestionMononucleosisSpotTest);
    c.fever = Answer(ctx, kQuestionKind, kAnswerFever);
    c.tonsillarExudate = Answer(ctx, kQuestionKind, kAnswerTonsillarExudate);
    c.tenderAnteriorNodes = Answer(ctx, kQuestionKind, kAnswerTenderAnteriorCervicalNodes);
    // Counts every answer on the presentation question, not only the three read above.
    c.signCount = CountAnswers(ctx, kQuestionKind);
    c.monoSigns = CountAnswers(ctx, kQuestionMononucleosisSigns);
    c.posteriorCervicalNodes =
        Answer(ctx, kQuestionMononucleosisSigns, kAnswerPosteriorCervicalLymphadenopathy);
    c.splenomegaly = Answer(ctx, kQuestionMononucleosisSigns, kAnswerSplenomegaly);
    c.age = GetPatientValue(ctx, kPatientAgeYears);
    c.regimen = GetPatientValue(ctx, kPatientRegimenChosen) != 0;
    c.bulging = Factor(ctx, kFactorBulgingPosteriorPharynx);
    c.asymmetry = Factor(ctx, kFactorTonsilAsymmetry);
    c.tongue = Factor(ctx, kFactorElevatedTongue);
    c.drooling = Factor(ctx, kFactorDrooling);
    c.rheumaticFever = Factor(ctx, kFactorRheumaticFever);
    c.membrane = Factor(ctx, kFactorPseudomembrane);
    c.fellatio = Factor(ctx, kFactorFellatio);
    c.hivRisk = Factor(ctx, kFactorHivRiskPharyngitis);
    c.rash = Factor(ctx, kFactorMaculopapularRash);
    return c;
}

// Both the streptococcal regimen and the untested paths call this, so the two penicillins always
// get the same dose class on each of those paths.
void SetStrepDoseClasses(EngineContext* ctx) {
    SetDoseClass(ctx, kDrugPenicillinVPotassium, 3);
    SetDoseClass(ctx, kDrugPenicillinGBenzathine, 3);
}

// A rule that only leaves a note and no regimen.
struct NoteRule {
    RuleNumber rule;
    // Evaluated when the rule table is initialised, so every condition in a table is computed even
    // though only the first one that holds is used.
    bool holds;
    const char* note;
};

// A rule of 0 means no duration matched; note is nullptr when there is no extra note; text and
// days describe the course.
struct DurationOutcome {
    RuleNumber rule;
    const char* note;
    const char* text;
    std::int16_t days;
};

// The first matching branch wins, so order matters. Example: benzathine penicillin with a membrane
// returns 14 days from the membrane block and never reaches the single IM dose branch.
DurationOutcome FindDuration(const PharyngitisCase& c, ConceptId drug) {
    // Excludes the deep-neck signs but not the membrane. With both fellatio and a membrane, a
    // cephalosporin is therefore still given 1 dose before the membrane block is checked.
    const bool fellatioCase = c.fellatio && c.FellatioTests() && !c.Ent4();
    // IsConceptA is treated as true when non-zero; it checks class membership within the drug
    // hierarchy.
    if (fellatioCase && (IsConceptA(c.ctx, drug, kDrugClassFluoroquinolones, kDrugHierarchy) != 0 ||
                         IsConceptA(c.ctx, drug, kDrugClassCephalosporins, kDrugHierarchy) != 0 ||
                         drug == kDrugAzithromycin)) {
        return {2472, nullptr, "1 dose", 1};
    }
    if (fellatioCase && drug == kDrugDoxycycline) {
        return {1438, nullptr, "7 days", 7};
    }
    if (c.membrane) {
        // Checks the regimen as well as the drug asked about. If penicillin V is in the regimen,
        // every drug queried, including the antitoxin, gets 14 days.
        const std::initializer_list<ConceptId> longCourse = {
            kDrugPenicillinVPotassium, kDrugErythromycin, kDrugAmoxicillin, kDrugClindamycin};
        for (ConceptId candidate : longCourse) {
            if (RegimenHas(c.ctx, candidate) || drug == candidate) {
                return {3350, nullptr, "14 days", 14};
            }
        }
        // The parenteral penicillins also get 14 days, but with a note to switch to an oral drug
        // once the patient can swallow.
        if (RegimenHas(c.ctx, kDrugPenicillinGBenzathine) ||
            RegimenHas(c.ctx, kDrugPenicillinGProcaine) ||
            IsAnyOf(drug, {kDrugPenicillinGBenzathine, kDrugPenicillinGProcaine})) {
            return {2471,
                    "Switch to oral penicillin V (125 to 500 mg qid) or erythromycin estolate or "
                    "succinate (125 to 500 qid) as soon patient is able to swallow comfortably. ",
                    "14 days", 14};
        }
        // The antitoxin gets a single dose only when none of the oral or parenteral drugs above is
        // in the regimen.
        if (drug == kDrugDiphtheriaAntitoxin) {
            return {1439, nullptr, "1 dose", 1};
        }
    }
    // Outside the membrane case, benzathine penicillin is a single IM dose; this check comes
    // before the 10-day streptococcal branch.
    if (drug == kDrugPenicillinGBenzathine) {
        return {1880, nullptr, "single IM dose", 1};
    }
    // The Arcanobacterium course applies only to penicillin V; other drugs fall through to the
    // later branches.
    if (c.YoungAllNegative() && !c.Ent4() && drug == kDrugPenicillinVPotassium) {
        return {1440, nullptr, "10 days", 10};
    }
    // No drug check here: any drug queried with a full count or a positive streptococcal test gets
    // 10 days.
    if (c.signCount == 4 || c.StrepPositive()) {
        return {1441, nullptr, "10 days", 10};
    }
    if (c.TwoOrThree() && c.AllNotDone()) {
        return {1443, nullptr, "10 days", 10};
    }
    // No match. The caller then returns 0 without recording a rule.
    return {0, nullptr, nullptr, 0};
}

} // namespace

// Always records its base rule and offers the four deep-neck factors. Each further factor is
// offered only when its test and sign condition holds. The list starts empty and is extended in
// place through &head.
FactorItem* PharyngitisMitigatingFactors(EngineContext* ctx) {
    const PharyngitisCase c = ReadCase(ctx);
    FactorItem* head = nullptr;
    RecordFiredRule(ctx, 1337);
    AppendFactors(&head, ctx, {kBulging, kAsymmetry, kTongue, kDrooling});
    // Offers rheumatic fever when streptococcal infection is plausible: a positive streptococcal
    // test, 4 signs, or 2 to 3 signs without a positive mono test.
    if (c.rapidStrepTest.pos || (c.TwoOrThree() && !c.mono.pos) || c.throatCulture.pos ||
        c.signCount == 4) {
        RecordFiredRule(ctx, 1385);
        AppendFactors(&head, ctx, {kRheumaticFever});
    }
    // The membrane is asked about only with fever and no positive test of any kind.
    if (c.fever && !c.AnyPositive()) {
        RecordFiredRule(ctx, 1386);
        AppendFactors(&head, ctx, {kMembrane});
    }
    // Fellatio is asked about only when no test is positive, that is, when each test is either
    // negative or not done.
    if ((c.rapidStrepTest.neg || c.rapidStrepTest.notDone) &&
        (c.throatCulture.neg || c.throatCulture.notDone) && (c.mono.neg || c.mono.notDone)) {
        RecordFiredRule(ctx, 1387);
        AppendFactors(&head, ctx, {kFellatio});
    }
    // The HIV risk question needs exudate and tender anterior nodes plus the test pattern in
    // HivTests.
    if (c.tonsillarExudate && c.tenderAnteriorNodes && c.HivTests()) {
        RecordFiredRule(ctx, 1388);
        AppendFactors(&head, ctx, {kHivRisk});
    }
    // Example: with fever at age 22 and the mono test not done, the rash is not offered; at age 26
    // it is.
    if (!c.AnyPositive() && c.tonsillarExudate && c.tenderAnteriorNodes &&
        (!c.fever || c.mono.neg || c.age > 25)) {
        RecordFiredRule(ctx, 1426);
        AppendFactors(&head, ctx, {kRash});
    }
    return head;
}

// Returns a management id, or 0 when only a note is given. Branches are tried in a fixed order:
// ENT signs, diphtheria, gonococcal, Arcanobacterium, streptococcal, untested, then the note-only
// rules. The first match records its rule and returns, and the texts go out through logicText and
// noteText.
ManagementId PharyngitisEmpiricRegimen(EngineContext* ctx, char** logicText, char** noteText) {
    const PharyngitisCase c = ReadCase(ctx);
    // Drooling comes first because its advice is emergent. Only the first sign present sets a
    // note, so drooling together with bulging gives only the drooling note.
    const NoteRule entRules[] = {
        {1391, c.drooling,
         "Recommend emergent ENT consultation to evaluate for epiglottitis and radiological "
         "evaluation to rule out abscess/complicated infection.  Caution: Oral pharyngeal "
         "manipulation may cause laryngeal spasming resulting in airway obstruction."},
        {1389, c.bulging,
         "Recommend ENT consultation to evaluate for retro-pharyngeal abscess and radiological "
         "evaluation to rule out abscess/complicated infection."},
        {1390, c.asymmetry,
         "Recommend ENT consultation to evaluate for peritonsillar abscess and radiological "
         "evaluation to rule out abscess/complicated infection"},
        {1392, c.tongue,
         "Recommend ENT consultation to evaluate for Ludwigs angina and radiological evaluation to "
         "rule out abscess/complicated infection"},
    };
    for (const NoteRule& rule : entRules) {
        if (rule.holds) {
            RecordFiredRule(ctx, rule.rule);
            SetNoteText(noteText, rule.note);
            return 0;
        }
    }
    // The membrane is checked before fellatio, so diphtheria advice takes precedence over
    // gonococcal advice.
    if (c.membrane) {
        RecordFiredRule(ctx, 1394);
        SetDoseClass(ctx, 0, 3);
        SetLogicText(logicText, "Recommended regimen is the preferred treatment for "
                                "Corynebacterium diphtheriae pharyngitis");
        return 5415;
    }
    // The deep-neck signs were already handled above, so unlike FindDuration no separate Ent4
    // check is needed here.
    if (c.fellatio && c.FellatioTests()) {
        RecordFiredRule(ctx, 1393);
        SetNoteText(noteText, "Data indicates increased risk for gonococcal pharyngitis. Obtain "
                              "throat culture for N. gonorrhoeae. If result positive and no signs "
                              "of dissemination then treat per above.");
        SetDoseClass(ctx, 0, 14);
        SetLogicText(
            logicText,
            "Recommended regimen active against Neisseria gonococcus and Chlamydia trichamonas");
        return 5414;
    }
    // Posterior cervical nodes exclude the Arcanobacterium regimen even when YoungAllNegative
    // holds.
    if (c.YoungAllNegative() && !c.posteriorCervicalNodes) {
        RecordFiredRule(ctx, 1395);
        SetDoseClass(ctx, 0, 3);
        SetLogicText(
            logicText,
            "Recommend regimen is active against Arcanobacterium haemolyticum pharyngitis ");
        return 5416;
    }
    // With 4 signs, this branch needs neither streptococcal test to be negative. So 4 signs with a
    // negative rapid test do not reach it, even though StrepLikely would count that case.
    if ((c.signCount == 4 && !c.rapidStrepTest.neg && !c.throatCulture.neg) || c.StrepPositive()) {
        RecordFiredRule(ctx, 1396);
        SetStrepDoseClasses(ctx);
        SetLogicText(logicText,
                     "Recommend antimicrobial regimen is active against Streptococcus pyogenes.");
        return 5417;
    }
    // Here the mono test may be negative or not done, but not positive. The split at age 20 then
    // chooses between the two screening notes.
    const bool untested = c.TwoOrThree() && c.BothStrepNotDone() && !c.mono.pos;
    if (c.age <= 20 && untested) {
        RecordFiredRule(ctx, 1398);
        SetStrepDoseClasses(ctx);
        SetNoteText(noteText, "Recommend rapid strep screen. If strep screen negative, then send a "
                              "throat culture for group A Sreptococcus. If either test result is "
                              "positive, then treat per the above recommendations.");
        SetLogicText(logicText, "Recommend regimen is active against streptococcus pyogenes.");
        return 5418;
    }
    // Patients over 20 who have any mono sign skip this branch and fall through to the note rules.
    if (c.age > 20 && untested && c.monoSigns == 0) {
        RecordFiredRule(ctx, 1453);
        SetNoteText(
            noteText,
            "Recommend rapid strep screen. If strep screen negative, then diagnostic screening via "
            "throat culture and antimicrobial therapy is not indicated. If rapid strep screen "
            "result is positive, then treat per the above recommendations.");
        SetStrepDoseClasses(ctx);
        return 5422;
    }
    // The first condition that holds wins. Example: a positive mono test with HIV risk gives rule
    // 1401, not 1403.
    const NoteRule noteRules[] = {
        {1399, c.monoSigns >= 1 && c.mono.neg && !c.StrepPositive() && c.age <= 25,
         "Recommend evaluation of infectious mononucleosis.  Obtain IgG and IgM antibodies to "
         "viral capsid antigens"},
        {1401, c.mono.pos,
         "Symptomatic management of infectious mononucleosis includes corticosteroids which "
         "produce symptomatic improvement, but their use in this usually benign and self-limited "
         "illness is not generally recommended. They are indicated if the patient has tonsillar "
         "hypertrophy that threatens to obstruct the airway, severe thrombocytopenia, or hemolytic "
         "anemia."},
        {1402,
         c.monoSigns >= 1 && c.fever && !c.StrepPositive() && c.mono.notDone && c.age <= 25 &&
             !c.hivRisk,
         "Consider evaluation of infectious mononucleosis with a mono spot test."},
        {1403,
         c.rapidStrepTest.neg && !c.throatCulture.pos && c.age > 15 && !c.mono.pos && c.hivRisk,
         "Possible acute HIV associated pharyngitis. Recommend for HIV RNA polymerase chain "
         "reaction (PCR) or DNA PCR testing for HIV detection in serum or plasma."},
        {1881,
         c.rapidStrepTest.neg && !c.throatCulture.pos && !c.mono.pos && c.rash && c.age > 15 &&
             c.tonsillarExudate && c.tenderAnteriorNodes,
         "Consider possible acute HIV associated pharyngitis. Obtain history to assess HIV risk "
         "factors."},
        {1404, c.signCount < 4 && !c.AnyPositive() && c.age > 20,
         "Available data indicates antimicrobial therapy is not warranted. During the acute phase "
         "of pharyngitis, patients with severe symptoms will benefit from rest, maintenance of an "
         "adequate fluid intake, antipyretic drugs, and gargling with warm salt water. "
         "Over-the-counter lozenges containing menthol and mild local anesthetics also provide "
         "temporary relief from severe throat pain."},
    };
    for (const NoteRule& rule : noteRules) {
        if (rule.holds) {
            RecordFiredRule(ctx, rule.rule);
            SetNoteText(noteText, rule.note);
            return 0;
        }
    }
    // Nothing matched: no regimen, no note and no rule recorded.
    return 0;
}

// Ignores the drug class and route. Returns the course length in days, or 0 without recording a
// rule when FindDuration finds nothing. The note is copied only when the outcome carries one.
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

// Unlike the empiric regimen, every caveat whose condition holds is passed on, in table order, to
// AddCaveats starting at firstFreeSlot; its result is returned as is.
int PharyngitisCaveats(EngineContext* ctx, char** slots, int firstFreeSlot) {
    const PharyngitisCase c = ReadCase(ctx);
    // Also requires the mono test to be not done, unlike the untested flag in
    // PharyngitisEmpiricRegimen.
    const bool untestedTwoOrThree = c.TwoOrThree() && c.AllNotDone();
    // Shared by the three culture caveats that apply to patients aged 15 or younger.
    const bool young15 = untestedTwoOrThree && c.age <= 15 && !c.Ent4OrMembrane();
    // A positive mono test, or more than one mono sign with no positive streptococcal test, a mono
    // test not negative, and age up to 25.
    const bool monoPicture =
        c.mono.pos || (c.monoSigns > 1 && !c.StrepPositive() && !c.mono.neg && c.age <= 25);
    // All conditions are computed here, when the table is built.
    const RuleText caveats[] = {
        {1454,
         c.age <= 20 && c.AllNotDone() && ((c.TwoOrThree() && c.monoSigns >= 1) || c.fever) &&
             !c.Ent4OrMembrane() && c.regimen,
         "If work-up for Streptococcal pharyngitis is negative, consider performing a Mono-spot "
         "test to rule out mononucleosis."},
        {1405, c.StrepLikely() && !c.Ent4OrMembrane(),
         "Group A streptococcus is the most common bacterial cause of acute pharyngitis, "
         "accounting for approximately 15 to 30 percent of cases in children and 5 to 10 percent "
         "of cases in adults. (JAMA. 1985 Aug 16;254(7):925-9) (J Gen Intern Med. 1986 "
         "Jan-Feb;1(1):1-7)"},
        {1406,
         untestedTwoOrThree && !c.Ent4OrMembrane() && !c.posteriorCervicalNodes && !c.splenomegaly,
         "Unless streptococcal infection can be ruled out with confidence on the basis of clinical "
         "and epidemiologic evidence, patients with acute pharyngitis should be tested for the "
         "presence of group A streptococci in the throat, by means of either a rapid test for "
         "group A streptococcal antigen or if not available, a throat culture."},
        {1407, young15,
         "A properly performed and interpreted throat culture remains the gold standard for the "
         "diagnosis of group A streptococcal pharyngitis. It has a sensitivity of 90% or higher, "
         "according to studies that used duplicate throat cultures."},
        {1408, young15,
         "Obtaining definitive results from the throat culture takes between 24 and 48 hours. "
         "Delaying antimicrobial therapy for this period will not diminish its efficacy in "
         "preventing rheumatic fever."},
        {1409, young15,
         "In patients who appear acutely ill and in whom there is good reason to suspect "
         "streptococcal pharyngitis, it is not unreasonable to initiate antimicrobial therapy "
         "while one awaits the results of a culture. A negative throat culture, however, should "
         "dictate the prompt discontinuation of such therapy."},
        {1410,
         c.TwoOrThree() && !c.rapidStrepTest.neg && c.throatCulture.notDone && !c.mono.pos &&
             !c.Ent4OrMembrane() && !c.posteriorCervicalNodes && !c.splenomegaly,
         "A positive rapid test can be considered equivalent to a positive throat culture, and if "
         "the rapid test is positive, therapy can be initiated without further microbiologic "
         "confirmation. "},
        {1411, untestedTwoOrThree && c.age <= 15 && !c.Ent4(),
         "Unfortunately, the sensitivity of most of the rapid strep tests ranges, at best, between "
         "80 and 90 percent when the tests are compared with the blood agar plate culture. For "
         "this reason, national advisory committees recommend that negative results of rapid tests "
         "in children and adolescents be confirmed with a conventional throat culture."},
        {1412,
         c.TwoOrThree() && !c.membrane && !c.fellatio && c.monoSigns == 0 && !c.Ent4() &&
             !c.rapidStrepTest.neg && !c.throatCulture.neg,
         "Note: some patients with either a positive Group A Streptococcus culture or rapid test "
         "and sore throat may have viral pharyngitis and coincidental Group A Streptococcus "
         "carriage."},
        {1413, c.StrepLikely() && !c.Ent4OrMembrane(),
         "The objectives of therapy for group A streptococcal pharyngitis are to prevent "
         "suppurative complications (peritonsillar or retropharyngeal abscess, cervical "
         "lymphadenitis, mastoiditis, sinusitis, and otitis media), prevent rheumatic fever, "
         "decrease infectivity so that the patient can return to school or work, and shorten the "
         "clinical course of the disease."},
        {1414, c.StrepLikely() && RegimenHasClass(c.ctx, kDrugClassMacrolides) && !c.membrane,
         "Streptococcal resistance to macrolides develops rapidly with extensive use of these "
         "drugs, which is not the case with penicillin; therefore, the use of newer macrolides, "
         "such as azithromycin, as first-line therapy should be avoided."},
        {1415, c.membrane,
         "The potent toxin elaborated by Corynebacterium diphtheriae may produce cardiac toxicity "
         "and neurotoxicity. The diagnosis, which may be strongly suspected on epidemiologic and "
         "clinical grounds, should be confirmed by culture of the pseudomembrane in Loeffler's or "
         "tellurite selective medium"},
        {1416,
         c.YoungAllNegative() && !c.Ent4() && !c.hivRisk && !c.posteriorCervicalNodes &&
             !c.membrane,
         "Arcanobacterium haemolyticum may be detected more readily on human-blood agar plates "
         "than on those containing sheep's blood and thus may be missed on routine cultures."},
        {1417, c.fellatio && !c.membrane,
         "Gonococcal pharyngitis should be suspected, particularly in women and homosexual men who "
         "practice fellatio. The diagnosis should be confirmed by culture on Thayer-Martin medium. "
         "Do not use a cotton swab to obtain culture samples. Use of a Dacron swab is preferable."},
        {1418,
         (RegimenHas(c.ctx, kDrugAzithromycin) || RegimenHas(c.ctx, kDrugDoxycycline)) &&
             c.fellatio && !c.Ent4OrMembrane(),
         "Recommended regimen also covers possible chlamydial coinfection at genitourinary "
         "sites. "},
        {1420,
         (c.mono.pos || (c.monoSigns > 1 && c.rapidStrepTest.neg && c.throatCulture.neg &&
                         c.mono.notDone && c.age <= 25)) &&
             !c.Ent4OrMembrane(),
         "Patients with mononucleosis should be cautioned against vigorous activities that might "
         "produce splenic rupture during at least the first month after the onset of illness. "},
        {1419,
         monoPicture && !c.Ent4() && !Allergy(ctx, kDrugClassPenicillins) &&
             RegimenHasClass(c.ctx, kDrugClassAminopenicillins),
         "The administration of an aminopenicillin (i.e., amoxicilin, ampicillin) will provoke a "
         "pruritic maculopapular eruption in nearly all patients with underlying mononucleosis."},
        {1421,
         ((c.mono.pos && !c.throatCulture.neg && !c.rapidStrepTest.neg) ||
          (c.monoSigns > 1 && c.signCount != 4 && !c.StrepPositive() && !c.mono.neg)) &&
             !c.Ent4OrMembrane() && !c.rash && !c.hivRisk,
         "Corticosteroids produce symptomatic improvement, but their use in this usually benign "
         "and self-limited illness (mononucleosis) is not generally recommended. They are "
         "indicated if the patient has tonsillar hypertrophy that threatens to obstruct the "
         "airway, severe thrombocytopenia, or hemolytic anemia."},
        {1422,
         c.HivPicture() && c.tonsillarExudate && c.tenderAnteriorNodes && c.HivTests() &&
             !c.Ent4OrMembrane() && !c.fellatio && !c.regimen,
         "A primary HIV infection can at times resemble infectious mononucleosis, but it can be "
         "differentiated from mononucleosis by its more acute onset; typically tonsillar exudate "
         "and prominent hypertrophy is absence; and often the occurrence of a rash (maculopapular "
         "rash is present in 40 to 80% of patients but is rare in mononucleosis) and mucocutaneous "
         "ulceration. "},
        {1423,
         c.HivPicture() && !c.AnyPositive() && c.tonsillarExudate && c.tenderAnteriorNodes &&
             !c.Ent4(),
         "Data indicates risk factors for an acute primary HIV infection. If clinically relevant, "
         "investigate HIV status. Tests for HIV antibodies are often negative during the acute "
         "phase of illness, but assays for HIV type 1 RNA polymerase chain reaction (PCR) or DNA "
         "PCR testing will confirm the diagnosis. Most authorities favor the initiation of "
         "maximally suppressive combinations of antiretroviral drugs during this acute phase of "
         "HIV infection."},
        {1424, c.rheumaticFever && !c.membrane && c.regimen,
         "Patients with a history of rheumatic fever and assosiated valvular disease should be on "
         "antibiotic prophylaxis until age 40 or for ten years after the initial infection if the "
         "patient is over the age of 40 years."},
        {3349, c.membrane && RegimenHas(c.ctx, kDrugDiphtheriaAntitoxin),
         "Obtain cultures at least two weeks after the completion of therapy to ensure eradication "
         "of the organism. Therapy may need to be extended if cultures return positive."},
    };
    // Passes the whole table; AddCaveats receives every entry, including those whose condition
    // does not hold.
    return AddCaveats(ctx, slots, firstFreeSlot, caveats);
}

// The three injectables listed here plus the antitoxin are IM, and every other drug is oral; a
// rule is recorded either way.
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

// Registers the module by wiring the factor, regimen, duration, caveat and route entry points
// through DirectModule; constinit requires this to be initialised at compile time.
extern constinit const SyndromeModule PharyngitisModule =
    DirectModule(kSyndromePharyngitis, "Pharyngitis", PharyngitisMitigatingFactors,
                 {
                     .empiricRegimen = PharyngitisEmpiricRegimen,
                     .duration = PharyngitisDuration,
                     .caveats = PharyngitisCaveats,
                     .routeClass = PharyngitisRouteClass,
                 });
