// Animal and human bites: antibiotic therapy of the wound, with rabies
// post-exposure advice and tetanus advice in groups of their own.
#include "engine/module_kit.h"
#include "modules/builtin_modules.h"
#include "modules/module_helpers.h"
#include "suite/concept_ids.h"

using namespace concepts;

namespace {

// Note text for rule 67, which fires when a rabies-vaccinated observable animal broke the skin, or
// when a bite by anything but a bat left the skin intact.
constexpr char kNoRabiesProphylaxis[] =
    "Given available data, postexposure rabies prophylaxis not recommended.";
// Rules 65 (observable animal) and 75 (wild animal) share this text for an unvaccinated person.
// Rule 68 uses the same course for bats, but its text does not start with "Clean wound".
constexpr char kFullRabiesProphylaxis[] =
    "Clean wound\n\nAdminister appropriate Human diploid cell vaccine (HDCV), Rabies vaccine "
    "adsorbed (RVA) or Purified chick embryo cell vaccine (PCEV), 1 ml, IM in deltoid area only, "
    "one each on days 0, 3, 7, 14 and 28\n\nAdminister human rabies immune globulin (RIG) 20 "
    "IU/kg, if anatomically feasible, full dose around the wound and any remaining volume IM at "
    "site distant from vaccine administration.";
// Only the 14-day and 7-day durations carry this note. The 3-day course for an uninfected wound
// leaves the note untouched.
constexpr char kLongerDurationNote[] =
    "A longer duration of therapy may be necessary depending on the patient's response to "
    "therapy.";
// The penicillin-allergic variant carries the same coverage text first.
#define HUMAN_BITE_COVERAGE                                                                        \
    "Recommended regimen covers common pathogens (Staphylococcus sp, Streptococcus sp, Eikenella " \
    "corrodens and anaerobes) associated with human bite-related infections."

// The case as the bite rules read it. `skinBroken` and `skinIntact` are the
// two answers of the broken-skin question: neither holds while it is
// unanswered.
struct BiteCase {
    // Each flag is true only when that answer was given to the biting-animal question. Bat, wild
    // animal, rodent and human are outside ObservableAnimal, so each takes its own rabies branches
    // or none.
    bool dog, cat, human, bat, otherAnimal, pasteurellaRiskAnimal, monkey, rodent, wildAnimal;
    // When none of these is set, BiteEmpiricRegimen ends in rule 215 and BiteDuration returns 0.
    bool woundNotInfected, woundMildModerate, woundSevere;
    // A case with no tetanus toxoid allergy and this question unanswered gets 0 from
    // BiteTetanusAdvice, because that function tests the two answers separately.
    bool skinBroken, skinIntact;
    // Rule 86 offers the two tetanus-history factors and rule 88 offers the four wound-risk
    // factors. The wound-risk factors only matter through infectionProne in BiteEmpiricRegimen.
    bool noTetanusPrimary, oldTetanusBooster, crush, riskySite, bone, lymph;
    // These are the rabies factors that rules 107–109 offer. BiteRabiesAdvice and caveat 84 read
    // them.
    bool personVaccinated, batBrain, endemic, abnormalBehavior, animalBrain, observation,
        animalVaccinated;
    // penicillinAllergy chooses between caveats 216 and 217 and enables caveat 220. regimenChosen
    // is true for any non-zero patient value and gates the regimen-coverage caveats 216–220.
    bool toxoidAllergy, penicillinAllergy, regimenChosen;
    // Age in whole years. It splits the tetanus-vaccine caveats at 7: a 7-year-old gets 111, a
    // 6-year-old gets 110.
    std::int64_t years;

    // The animals whose rabies advice depends on observation and endemicity.
    bool ObservableAnimal() const {
        // Pasteurella-risk animals count here, but the vaccinated-person rule 66 lists its animals
        // separately and leaves them out.
        return cat || dog || otherAnimal || pasteurellaRiskAnimal || monkey;
    }
};

// Every answer, factor, allergy and patient value the bite rules use is gathered into one snapshot
// here. Each entry point calls this again, so each one sees the state current at the moment it is
// called.
BiteCase ReadCase(EngineContext* ctx) {
    // The lambdas bind the question, so each field below only names its answer.
    auto animal = [ctx](ConceptId id) { return Answer(ctx, kQuestionBitingAnimal, id); };
    auto wound = [ctx](ConceptId id) { return Answer(ctx, kQuestionWound, id); };
    // C++ designated initializers must follow the member declaration order, so a field added to or
    // moved in BiteCase has to be placed to match here.
    return {
        .dog = animal(kAnswerDog),
        .cat = animal(kAnswerCat),
        .human = animal(kAnswerHuman),
        .bat = animal(kAnswerBat),
        .otherAnimal = animal(kAnswerOtherAnimal),
        .pasteurellaRiskAnimal = animal(kAnswerOtherAnimalPasteurellaRisk),
        .monkey = animal(kAnswerMonkey),
        .rodent = animal(kAnswerRodentOrOtherSmallAnimal),
        .wildAnimal = animal(kAnswerWildAnimal),
        .woundNotInfected = wound(kAnswerNoSignsInfection),
        .woundMildModerate = wound(kAnswerInfectedMildModerate),
        .woundSevere = wound(kAnswerInfectedSevere),
        .skinBroken = Answer(ctx, kQuestionSkinBrokenBite, kAnswerYes),
        .skinIntact = Answer(ctx, kQuestionSkinBrokenBite, kAnswerNo),
        .noTetanusPrimary = Factor(ctx, kFactorNoTetanusPrimary),
        .oldTetanusBooster = Factor(ctx, kFactorOldTetanusBoosterBite),
        .crush = Factor(ctx, kFactorCrushInjury),
        .riskySite = Factor(ctx, kFactorHighRiskBiteSite),
        .bone = Factor(ctx, kFactorBonePenetration),
        .lymph = Factor(ctx, kFactorLymphDrainage),
        .personVaccinated = Factor(ctx, kFactorPersonVaccinatedForRabies),
        .batBrain = Factor(ctx, kFactorBatBrain),
        .endemic = Factor(ctx, kFactorRabiesEndemic),
        .abnormalBehavior = Factor(ctx, kFactorAbnormalBehavior),
        .animalBrain = Factor(ctx, kFactorAnimalBrain),
        .observation = Factor(ctx, kFactorAnimalObservable),
        .animalVaccinated = Factor(ctx, kFactorAnimalVaccinatedForRabies),
        .toxoidAllergy = Allergy(ctx, kAllergyTetanusToxoid),
        .penicillinAllergy = Allergy(ctx, kDrugClassPenicillins),
        .regimenChosen = GetPatientValue(ctx, kPatientRegimenChosen) != 0,
        .years = GetPatientValue(ctx, kPatientAgeYears),
    };
}

} // namespace

// Builds the linked list of factors to ask about, group by group. Each group's rule is recorded
// only when the group fires. Returns nullptr when no group applies, for example when the skin
// question is unanswered and the animal is not a bat.
FactorItem* BiteMitigatingFactors(EngineContext* ctx) {
    const BiteCase c = ReadCase(ctx);
    // Each appended item is tagged with the active syndrome.
    const ConceptId syndrome = ctx->syndromeId;
    FactorItem* items = nullptr;
    // items is captured by reference, so every append grows the list this function returns.
    auto item = [&](ConceptId factor, const char* label) {
        AppendFactorItem(&items, factor, label, syndrome);
    };
    // These helpers keep one wording for factors that rules 107, 108 and 109 all offer.
    auto personVaccinated = [&] {
        item(kFactorPersonVaccinatedForRabies, "Exposed person vaccinated against rabies");
    };
    auto endemic = [&] {
        item(kFactorRabiesEndemic,
             "Rabies endemicity for selected animal in area is high or uncertain");
    };
    auto abnormalBehavior = [&] {
        item(kFactorAbnormalBehavior, "Animal behavior abnormal or attack unprovoked");
    };
    auto animalVaccinated = [&] {
        item(kFactorAnimalVaccinatedForRabies, "Animal vaccinated for rabies");
    };

    // With a toxoid allergy, BiteTetanusAdvice goes straight to rule 60 whatever the history, so
    // the tetanus-history factors are only asked otherwise.
    if (!c.toxoidAllergy && c.skinBroken) {
        RecordFiredRule(ctx, 86);
        item(kFactorNoTetanusPrimary,
             "No history of receiving/completing primary tetanus immunization or uncertain");
        item(kFactorOldTetanusBoosterBite,
             "Patient's last tetanus booster given >= 10 years ago or uncertain when last given");
    }
    // Cat, human and monkey bites already count as infection-prone in BiteEmpiricRegimen, and bat
    // and rodent bites are excluded from rule 56. Asking for these factors only changes that
    // rule's outcome for the remaining animals, and only for uninfected broken-skin wounds.
    if (!c.cat && !c.human && !c.monkey && !c.bat && !c.rodent && c.skinBroken &&
        c.woundNotInfected) {
        RecordFiredRule(ctx, 88);
        item(kFactorCrushInjury,
             "Moderate to severe crush injury less than 8 hours old with significant edema");
        item(kFactorHighRiskBiteSite,
             "Bite is located in the hand, genital area or adjacent to a prosthetic joint");
        item(kFactorBonePenetration, "Suspected bone or joint penetration");
        item(kFactorLymphDrainage,
             "History of impaired lymphatic drainage (i.e. s/p mastectomy, s/p "
             "saphenous vein removal)");
    }
    // Bat factors need no broken skin, because the bat rules 68, 69 and 73 in BiteRabiesAdvice do
    // not test the skin.
    if (c.bat) {
        RecordFiredRule(ctx, 107);
        personVaccinated();
        item(kFactorBatBrain, "Bat's brain available for testing");
    }
    // These are the factors that the wild-animal rules 75–78 read.
    if (c.wildAnimal && c.skinBroken) {
        RecordFiredRule(ctx, 108);
        personVaccinated();
        abnormalBehavior();
        item(kFactorAnimalBrain, "Animal's brain available for testing");
        endemic();
        animalVaccinated();
    }
    // The observation factor offered here lets rule 64 defer prophylaxis.
    if (c.ObservableAnimal() && c.skinBroken) {
        RecordFiredRule(ctx, 109);
        item(kFactorAnimalObservable, "Animal available for observation");
        endemic();
        animalVaccinated();
        personVaccinated();
        abnormalBehavior();
    }
    return items;
}

// Walks an ordered list of rules and stops at the first match. Example: a dog bite on the hand,
// uninfected, skin broken: riskySite makes it infection-prone, so rule 56 returns 5173. The same
// dog bite on the arm, with no risk factors, is not prone, not mild-moderate and not severe, so it
// ends in rule 215's no-therapy note.
ManagementId BiteEmpiricRegimen(EngineContext* ctx, char** /*logicText*/, char** noteText) {
    const BiteCase c = ReadCase(ctx);
    // The crush, bone, lymph and riskySite factors are offered only by rule 88, while cat, monkey
    // and human qualify on their own.
    const bool infectionProne =
        c.cat || c.monkey || c.human || c.crush || c.bone || c.lymph || c.riskySite;
    if (!c.bat && !c.rodent && infectionProne && c.woundNotInfected && c.skinBroken) {
        RecordFiredRule(ctx, 56);
        return 5173;
    }
    // An infected mild-moderate wound takes this rule for any animal and any skin answer, unlike
    // rule 56.
    if (c.woundMildModerate) {
        RecordFiredRule(ctx, 57);
        return 5174;
    }
    // Everything that is not severe ends here, including an unanswered wound question.
    if (!c.woundSevere) {
        return RuleWithNote(ctx, 215, noteText,
                            "Given available data, antimicrobial therapy not recommended.\n\n");
    }
    RecordFiredRule(ctx, 58);
    // Only the severe path sets a route override and dose class on ctx. The other paths leave them
    // as they were.
    SetRouteOverride(ctx, 0, kRouteIV);
    SetDoseClass(ctx, kDrugBiteDoseClass, 2);
    return 5175;
}

// The rabies rules are ordered, the first match wins, and 0 is returned when none applies.
// Example: a dog that broke the skin in an endemic area, with the person and the dog both
// unvaccinated and no observation possible, fails rule 64 and takes rule 65.
ManagementId BiteRabiesAdvice(EngineContext* ctx, char** /*logicText*/, char** noteText) {
    const BiteCase c = ReadCase(ctx);
    // With neither flag set, the broken-skin cases fall through to rule 1536's advice to contact
    // the health department.
    const bool suspicious = c.endemic || c.abnormalBehavior;
    // Rule 64 is tested first, so an animal available for observation defers prophylaxis whether
    // or not the person is vaccinated and whether or not the case is suspicious.
    if (c.ObservableAnimal() && c.observation && !c.animalVaccinated && c.skinBroken) {
        return RuleWithNote(
            ctx, 64, noteText,
            "Rabies prophylaxis may be deferred during period of observation unless the "
            "animal develops clinical signs of rabies. Isolate animal for 10 days and "
            "observe for abnormal behavior. During the 10-day observation period, begin "
            "postexposure prophylaxis at the first sign of rabies in observed animal. At "
            "the first sign of rabies, the animal should immediately be euthanized and "
            "tested.");
    }
    // This is the full course for an unvaccinated person when no observation is possible and
    // endemicity or behavior raises suspicion.
    if (c.ObservableAnimal() && !c.personVaccinated && !c.observation && suspicious &&
        !c.animalVaccinated && c.skinBroken) {
        return RuleWithNote(ctx, 65, noteText, kFullRabiesProphylaxis);
    }
    // The vaccinated-person course is not offered for the animals of Pasteurella
    // risk, and needs no broken skin.
    if ((c.cat || c.dog || c.otherAnimal || c.monkey) && c.personVaccinated && !c.observation &&
        suspicious && !c.animalVaccinated) {
        return RuleWithNote(
            ctx, 66, noteText,
            "Clean wound\n\nAdminister appropriate Human diploid cell vaccine (HDCV), "
            "Rabies vaccine adsorbed (RVA) or Purified chick embryo cell vaccine (PCEV) 1 "
            "ml, IM in deltoid area only, one each on days 0 and 3.\n\nHuman rabies "
            "immune globulin (RIG) should not be administered.");
    }
    // Intact skin ends rabies advice for every animal except bats, including humans and rodents,
    // whose broken-skin bites reach no rule and get 0.
    if ((c.ObservableAnimal() && c.animalVaccinated && c.skinBroken) || (c.skinIntact && !c.bat)) {
        return RuleWithNote(ctx, 67, noteText, kNoRabiesProphylaxis);
    }
    // The bat rules ignore the skin answer. Rules 68 and 69 split on the person's vaccination when
    // no brain is available, and rule 73 takes over once the bat's brain can be tested.
    if (c.bat && !c.personVaccinated && !c.batBrain) {
        return RuleWithNote(
            ctx, 68, noteText,
            "Administer appropriate Human diploid cell vaccine (HDCV), Rabies vaccine "
            "adsorbed (RVA) or Purified chick embryo cell vaccine (PCEV), 1 ml, IM in "
            "deltoid area only, one each on days 0, 3, 7, 14 and 28\n\nAdminister human "
            "rabies immune globulin (RIG) 20 IU/kg, if anatomically feasible, full dose "
            "around the wound and any remaining volume IM at site distant from vaccine "
            "administration.");
    }
    if (c.bat && c.personVaccinated && !c.batBrain) {
        return RuleWithNote(
            ctx, 69, noteText,
            "Administer appropriate Human diploid cell vaccine (HDCV), Rabies vaccine "
            "adsorbed (RVA) or Purified chick embryo cell vaccine (PCEV), 1 ml, IM in "
            "deltoid area only, one each on days 0 and 3\n\nHuman rabies immune "
            "globulin (RIG) should not be administered.");
    }
    if (c.bat && c.batBrain) {
        return RuleWithNote(
            ctx, 73, noteText,
            "Contact and immediately send euthanized specimen to local or state health "
            "department for rapid diagnostic immunofluorescence testing and determine if "
            "postexposure rabies prophylaxis warranted according to lab results.");
    }
    // Rules 75–78 mirror the observable-animal rules, with brain testing in place of observation.
    // Because rule 77 is tested before rule 78, a vaccinated wild animal gets rule 77 even when
    // its brain is available.
    if (c.wildAnimal && !c.personVaccinated && !c.animalBrain && suspicious &&
        !c.animalVaccinated && c.skinBroken) {
        return RuleWithNote(ctx, 75, noteText, kFullRabiesProphylaxis);
    }
    if (c.wildAnimal && c.personVaccinated && !c.animalBrain && suspicious && !c.animalVaccinated &&
        c.skinBroken) {
        return RuleWithNote(
            ctx, 76, noteText,
            "Clean wound\n\nAdminister appropriate Human diploid cell vaccine (HDCV), "
            "Rabies vaccine adsorbed (RVA) or Purified chick embryo cell vaccine (PCEV), "
            "1 ml, IM in deltoid area only, one each on days 0 and 3\n\nHuman rabies "
            "immune globulin (RIG) should not be administered");
    }
    if (c.wildAnimal && c.skinBroken && c.animalVaccinated) {
        return RuleWithNote(
            ctx, 77, noteText,
            "Given available data, do not recommend postexposure rabies prophylaxis.");
    }
    if (c.wildAnimal && c.animalBrain) {
        return RuleWithNote(
            ctx, 78, noteText,
            "Clean wound, contact and immediately send euthanized specimen to local or "
            "state health department for rapid diagnostic immunofluorescence testing in "
            "order to determine if postexposure rabies prophylaxis warranted according "
            "to lab results");
    }
    // This is reached when the skin is broken, the animal is unvaccinated, and neither suspicion
    // nor observation applies. Example: a cat bite with broken skin and no factors set fails every
    // earlier rule and lands here.
    if ((c.dog || c.cat || c.pasteurellaRiskAnimal || c.wildAnimal || c.otherAnimal || c.monkey) &&
        c.skinBroken && !c.animalVaccinated && !c.abnormalBehavior && !c.observation &&
        !c.endemic) {
        return RuleWithNote(
            ctx, 1536, noteText,
            "The postexposure rabies prophylaxis recommendations are based on local "
            "endemicity rates for the target animal. Suggest contacting your local "
            "health department to seek further details on regional recommendations");
    }
    // For example, a human or rodent bite with broken skin.
    return 0;
}

// A toxoid allergy or intact skin gives rule 60. Broken skin then picks the primary series with
// TIG (61) before the booster (62), so a patient lacking both the primary series and a recent
// booster gets 61. With the skin question unanswered and no allergy, 0 is returned.
ManagementId BiteTetanusAdvice(EngineContext* ctx, char** /*logicText*/, char** noteText) {
    const BiteCase c = ReadCase(ctx);
    if (c.toxoidAllergy || c.skinIntact) {
        return RuleWithNote(ctx, 60, noteText,
                            "Given available data, tetanus immunization not recommended.");
    }
    if (c.skinBroken && c.noTetanusPrimary) {
        return RuleWithNote(
            ctx, 61, noteText,
            "Give a primary series of tetanus toxoid (Td) 0.5 mL, IM, one each on month "
            "(0, 3 and 12 months) and human tetanus immune globulin (TIG) 250 units, IM "
            "at a site separate from vaccination site.");
    }
    if (c.skinBroken && c.oldTetanusBooster) {
        return RuleWithNote(ctx, 62, noteText,
                            "Single dose of human tetanus toxoid booster (Td) 0.5 ml IM");
    }
    return 0;
}

// The drug, class and route are ignored, so every drug gets the same days for a case: 14 for a
// severe wound, 7 for a mild-moderate one and 3 for an uninfected one, each only with broken skin.
// Any other case gets 0.
std::int16_t BiteDuration(EngineContext* ctx, DurationBuffer text, DurationBuffer note,
                          ConceptId /*drug*/, ConceptId /*drugClass*/, RouteCode /*route*/) {
    const BiteCase c = ReadCase(ctx);
    if (c.skinBroken && c.woundSevere) {
        RecordFiredRule(ctx, 80);
        CopyDurationText(text, "14 days");
        CopyDurationNote(note, kLongerDurationNote);
        return 14;
    }
    if (c.skinBroken && c.woundMildModerate) {
        RecordFiredRule(ctx, 81);
        CopyDurationText(text, "7 days");
        CopyDurationNote(note, kLongerDurationNote);
        return 7;
    }
    if (c.woundNotInfected && c.skinBroken) {
        RecordFiredRule(ctx, 82);
        // The uninfected course returns 3 days with empty text and no note.
        CopyDurationText(text, "");
        return 3;
    }
    return 0;
}

// Every condition below is tested. None of them excludes another, so one case can collect several
// caveats, for example a human bite with broken skin and a chosen regimen gets 112 plus either 216
// or 217.
int BiteCaveats(EngineContext* ctx, char** slots, int slot) {
    const BiteCase c = ReadCase(ctx);
    const CaveatAdder add{ctx, slots, slot};
    // Caveat 84 is withheld once the animal's brain or observation is available.
    add((c.dog || c.cat || c.otherAnimal || c.pasteurellaRiskAnimal) && c.skinBroken &&
            !c.animalBrain && !c.observation,
        84,
        "If animal attack occurred outside of North America, then recommend rabies prophylaxis.");
    add(c.monkey && c.skinBroken, 94,
        "Recommend prophylaxis for Herpesvirus simiae infection with acyclovir. Refer to Clinical "
        "Infectious Diseases (CID 20:421,1995) and contact local/state health department for "
        "details.");
    add(c.rodent && c.skinBroken, 95,
        "Small animals or rodents have not been known to cause human rabies in the United States. "
        "State or local health department should be consulted before a decision is made to "
        "initiate postexposure antirabies prophylaxis.");
    add(c.bat && c.skinBroken, 213,
        "Wash the wound thoroughly with soap and water as soon as possible, and notify the local "
        "animal control or health department.");
    // Caveats 110 and 111 split on years < 7, so exactly one of them applies whenever the skin is
    // broken and the primary series is missing.
    add(c.years < 7 && c.skinBroken && c.noTetanusPrimary, 110,
        "Use Diphtheria and tetanus toxoids and whole-cell or acellular pertussis vaccine adsorbed "
        "(DTP or DTaP, respectively) or diphtheria and tetanus toxoids adsorbed (DT) (as "
        "appropriate) for patients less than 7 years old");
    add(c.years >= 7 && c.skinBroken && c.noTetanusPrimary, 111,
        "Use tetanus and diphtheria toxoids adsorbed (Td) for patients greater than 7 years old.");
    add(c.human && c.skinBroken, 112,
        "Consider evaluation for postexposure hepatitis and HIV prophylaxis. See Sanivor for "
        "further details");
    add(c.bat && c.skinIntact, 214,
        "From 1980 to 1997, 17 of 32 cases of human rabies in the United States have been "
        "associated with bat-related virus variants. Only one of these patients had a definite "
        "history of a bat bite. Limited or seemingly insignificant physical contact with rabid "
        "bats may cause infection even without a clear history of a bite.");
    // Caveats 216 and 217 are complementary on penicillin allergy. Caveat 217 appends its
    // resistance sentence to the same macro text through string-literal concatenation.
    add(c.human && c.skinBroken && !c.penicillinAllergy && c.regimenChosen, 216,
        HUMAN_BITE_COVERAGE);
    add(c.human && c.skinBroken && c.penicillinAllergy && c.regimenChosen, 217,
        HUMAN_BITE_COVERAGE " Eikenella corrodens is resistant to clindamycin, cephalexin, "
                            "oxacillin, erythromycin and metronidazole. Therefore, a quinolone or "
                            "TMP/SMX should be included in order to ensure appropriate empiric "
                            "coverage.");
    add((c.pasteurellaRiskAnimal || c.cat) && c.skinBroken && c.regimenChosen, 218,
        "Recommended regimen is active against common pathogens (Staphylococcus sp, Streptococcus "
        "sp, Pasteurella multocida and anaerobes) associated with the indicated animal "
        "bite-related infection.");
    add(c.dog && c.skinBroken && c.regimenChosen, 219,
        "Recommended regimen is active against common pathogens (Staphylococcus sp, Streptococcus "
        "sp, Pasteurella multocida, EF-4, Capnocytophaga canimorsus and anaerobes) associated with "
        "the indicated animal bite-related infection.Capnocytophaga in splenectomized individuals "
        "may cause local eschar, sepsis with DIC.");
    // Unlike caveats 216–219, caveat 220 does not require broken skin.
    add((c.cat || c.pasteurellaRiskAnimal || c.dog) && c.penicillinAllergy && c.regimenChosen, 220,
        "Pasteurella multocida is resistant to clindamycin, cephalexin, dicloxacillin and "
        "erythromycin. Therefore, a quinolone or TMP/SMX should be included in order to ensure "
        "appropriate empiric coverage. (AAC 43:1475,1999)");
    add(c.rodent && c.skinBroken, 221,
        "Spirillum minus and Streptobacillus moniliformis are organisms that can be transmitted "
        "by the scratch or bite of rats, mice, squirrels or ferrets (Rat-Bite Fever). Signs and "
        "symptoms include an abrupt onset of fever, chills, headache, nausea, emesis, migratory "
        "arthralgias and myalgias, and a rash of the palms, soles and extremities appearing 2-3 "
        "days after the fever. Symptoms generally present 10 days after exposure (range 1-22 "
        "days).");
    return slot;
}

// The route class does not depend on the drug or class, and rule 964 is recorded on every call.
RouteCode BiteRouteClass(EngineContext* ctx, ConceptId /*drug*/, ConceptId /*drugClass*/) {
    RecordFiredRule(ctx, 964);
    return kRoutePOIV;
}

// constinit forces constant initialization, so the module is complete before any dynamic
// initialization runs. Handler fields not named here, such as directedRegimen, get their default
// initial value.
extern constinit const SyndromeModule BiteModule =
    DirectModule(kSyndromeBite, "Bite", BiteMitigatingFactors,
                 {
                     .empiricRegimen = BiteEmpiricRegimen,
                     .duration = BiteDuration,
                     .caveats = BiteCaveats,
                     .routeClass = BiteRouteClass,
                     .rabiesAdvice = BiteRabiesAdvice,
                     .tetanusAdvice = BiteTetanusAdvice,
                 });
