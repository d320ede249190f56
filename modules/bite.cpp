// Animal and human bites: antibiotic therapy of the wound, with rabies
// post-exposure advice and tetanus advice in groups of their own.
#include "engine/module_kit.h"
#include "modules/builtin_modules.h"
#include "modules/module_helpers.h"
#include "suite/concept_ids.h"

using namespace concepts;

namespace {

constexpr const char* kNoRabiesProphylaxis =
    "Given available data, postexposure rabies prophylaxis not recommended.";
constexpr const char* kFullRabiesProphylaxis =
    "Clean wound\n\nAdminister appropriate Human diploid cell vaccine (HDCV), Rabies vaccine "
    "adsorbed (RVA) or Purified chick embryo cell vaccine (PCEV), 1 ml, IM in deltoid area only, "
    "one each on days 0, 3, 7, 14 and 28\n\nAdminister human rabies immune globulin (RIG) 20 "
    "IU/kg, if anatomically feasible, full dose around the wound and any remaining volume IM at "
    "site distant from vaccine administration.";
constexpr const char* kLongerDurationNote =
    "A longer duration of therapy may be necessary depending on the patient's response to "
    "therapy.";
// The penicillin-allergic variant carries the same coverage text first.
#define HUMAN_BITE_COVERAGE                                                                        \
    "Recommended regimen covers common pathogens (Staphylococcus sp, Streptococcus sp, Eikenella " \
    "corrodens and anaerobes) associated with human bite-related infections."

struct BiteCase {
    bool a1, a2, human, bat, a5, a6, monkey, rodent, a9;
    bool wound1, wound2, wound3, yes, no;
    bool noTetanusPrimary, oldTetanusBooster, crush, riskySite, bone, lymph;
    bool personVaccinated, batBrain, endemic, abnormalBehavior, animalBrain, observation,
        animalVaccinated;
    bool toxoidAllergy, penicillinAllergy, regimenChosen;
    std::int64_t years;

    // The animals whose rabies advice depends on observation and endemicity.
    bool ObservableAnimal() const { return a2 || a1 || a5 || a6 || monkey; }
};

BiteCase ReadCase(EngineContext* ctx) {
    auto answer = [ctx](ConceptId question, ConceptId id) {
        return HasAnswer(ctx, question, id) != 0;
    };
    auto factor = [ctx](ConceptId id) { return HasFactor(ctx, id) != 0; };
    BiteCase c{};
    c.a1 = answer(kQuestionBitingAnimal, kAnswerDog);
    c.a2 = answer(kQuestionBitingAnimal, kAnswerCat);
    c.human = answer(kQuestionBitingAnimal, kAnswerHuman);
    c.bat = answer(kQuestionBitingAnimal, kAnswerBat);
    c.a5 = answer(kQuestionBitingAnimal, kAnswerOtherAnimal);
    c.a6 = answer(kQuestionBitingAnimal, kAnswerOtherAnimalPasteurellaRisk);
    c.monkey = answer(kQuestionBitingAnimal, kAnswerMonkey);
    c.rodent = answer(kQuestionBitingAnimal, kAnswerRodentOrOtherSmallAnimal);
    c.a9 = answer(kQuestionBitingAnimal, kAnswerWildAnimal);
    c.wound1 = answer(kQuestionWound, kAnswerNoSignsInfection);
    c.wound2 = answer(kQuestionWound, kAnswerInfectedMildModerate);
    c.wound3 = answer(kQuestionWound, kAnswerInfectedSevere);
    c.yes = answer(kQuestionSkinBrokenBite, kAnswerYes);
    c.no = answer(kQuestionSkinBrokenBite, kAnswerNo);
    c.noTetanusPrimary = factor(kFactorNoTetanusPrimary);
    c.oldTetanusBooster = factor(kFactorOldTetanusBoosterBite);
    c.crush = factor(kFactorCrushInjury);
    c.riskySite = factor(kFactorHighRiskBiteSite);
    c.bone = factor(kFactorBonePenetration);
    c.lymph = factor(kFactorLymphDrainage);
    c.personVaccinated = factor(kFactorPersonVaccinatedForRabies);
    c.batBrain = factor(kFactorBatBrain);
    c.endemic = factor(kFactorRabiesEndemic);
    c.abnormalBehavior = factor(kFactorAbnormalBehavior);
    c.animalBrain = factor(kFactorAnimalBrain);
    c.observation = factor(kFactorAnimalObservable);
    c.animalVaccinated = factor(kFactorAnimalVaccinatedForRabies);
    c.toxoidAllergy = HasAllergy(ctx, kAllergyTetanusToxoid) != 0;
    c.penicillinAllergy = HasAllergy(ctx, kDrugClassPenicillins) != 0;
    c.regimenChosen = GetPatientValue(ctx, kPatientRegimenChosen) != 0;
    c.years = GetPatientValue(ctx, kPatientAgeYears);
    return c;
}

// An advice rule that fired: its number first, then its note; advice groups
// never carry a ManagementId.
ManagementId Advise(EngineContext* ctx, char** noteText, RuleNumber rule, const char* note) {
    RecordFiredRule(ctx, rule);
    SetNoteText(noteText, note);
    return 0;
}

} // namespace

FactorItem* BiteMitigatingFactors(EngineContext* ctx) {
    const BiteCase c = ReadCase(ctx);
    const ConceptId syndrome = ctx->syndromeId;
    FactorItem* items = nullptr;
    auto item = [&](ConceptId factor, const char* label) {
        AppendFactorItem(&items, factor, label, syndrome);
    };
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

    if (!c.toxoidAllergy && c.yes) {
        RecordFiredRule(ctx, 86);
        item(kFactorNoTetanusPrimary,
             "No history of receiving/completing primary tetanus immunization or uncertain");
        item(kFactorOldTetanusBoosterBite,
             "Patient's last tetanus booster given >= 10 years ago or uncertain when last given");
    }
    if (!c.a2 && !c.human && !c.monkey && !c.bat && !c.rodent && c.yes && c.wound1) {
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
    if (c.bat) {
        RecordFiredRule(ctx, 107);
        personVaccinated();
        item(kFactorBatBrain, "Bat's brain available for testing");
    }
    if (c.a9 && c.yes) {
        RecordFiredRule(ctx, 108);
        personVaccinated();
        abnormalBehavior();
        item(kFactorAnimalBrain, "Animal's brain available for testing");
        endemic();
        animalVaccinated();
    }
    if (c.ObservableAnimal() && c.yes) {
        RecordFiredRule(ctx, 109);
        item(kFactorAnimalObservable, "Animal available for observation");
        endemic();
        animalVaccinated();
        personVaccinated();
        abnormalBehavior();
    }
    return items;
}

ManagementId BiteEmpiricRegimen(EngineContext* ctx, char** /*logicText*/, char** noteText) {
    const BiteCase c = ReadCase(ctx);
    const bool infectionProne =
        c.a2 || c.monkey || c.human || c.crush || c.bone || c.lymph || c.riskySite;
    if (!c.bat && !c.rodent && infectionProne && c.wound1 && c.yes) {
        RecordFiredRule(ctx, 56);
        return 5173;
    }
    if (c.wound2) {
        RecordFiredRule(ctx, 57);
        return 5174;
    }
    if (!c.wound3) {
        RecordFiredRule(ctx, 215);
        SetNoteText(noteText, "Given available data, antimicrobial therapy not recommended.\n\n");
        return 0;
    }
    RecordFiredRule(ctx, 58);
    SetRouteOverride(ctx, 0, kRouteIV);
    SetDoseClass(ctx, kDrugBiteDoseClass, 2);
    return 5175;
}

ManagementId BiteRabiesAdvice(EngineContext* ctx, char** /*logicText*/, char** noteText) {
    const BiteCase c = ReadCase(ctx);
    const bool suspicious = c.endemic || c.abnormalBehavior;
    if (c.ObservableAnimal() && c.observation && !c.animalVaccinated && c.yes) {
        return Advise(ctx, noteText, 64,
                      "Rabies prophylaxis may be deferred during period of observation unless the "
                      "animal develops clinical signs of rabies. Isolate animal for 10 days and "
                      "observe for abnormal behavior. During the 10-day observation period, begin "
                      "postexposure prophylaxis at the first sign of rabies in observed animal. At "
                      "the first sign of rabies, the animal should immediately be euthanized and "
                      "tested.");
    }
    if (c.ObservableAnimal() && !c.personVaccinated && !c.observation && suspicious &&
        !c.animalVaccinated && c.yes) {
        return Advise(ctx, noteText, 65, kFullRabiesProphylaxis);
    }
    // The vaccinated-person course is not offered for a6, and needs no broken skin.
    if ((c.a2 || c.a1 || c.a5 || c.monkey) && c.personVaccinated && !c.observation && suspicious &&
        !c.animalVaccinated) {
        return Advise(
            ctx, noteText, 66,
            "Clean wound\n\nAdminister appropriate Human diploid cell vaccine (HDCV), "
            "Rabies vaccine adsorbed (RVA) or Purified chick embryo cell vaccine (PCEV) 1 "
            "ml, IM in deltoid area only, one each on days 0 and 3.\n\nHuman rabies "
            "immune globulin (RIG) should not be administered.");
    }
    if ((c.ObservableAnimal() && c.animalVaccinated && c.yes) || (c.no && !c.bat)) {
        return Advise(ctx, noteText, 67, kNoRabiesProphylaxis);
    }
    if (c.bat && !c.personVaccinated && !c.batBrain) {
        return Advise(ctx, noteText, 68,
                      "Administer appropriate Human diploid cell vaccine (HDCV), Rabies vaccine "
                      "adsorbed (RVA) or Purified chick embryo cell vaccine (PCEV), 1 ml, IM in "
                      "deltoid area only, one each on days 0, 3, 7, 14 and 28\n\nAdminister human "
                      "rabies immune globulin (RIG) 20 IU/kg, if anatomically feasible, full dose "
                      "around the wound and any remaining volume IM at site distant from vaccine "
                      "administration.");
    }
    if (c.bat && c.personVaccinated && !c.batBrain) {
        return Advise(ctx, noteText, 69,
                      "Administer appropriate Human diploid cell vaccine (HDCV), Rabies vaccine "
                      "adsorbed (RVA) or Purified chick embryo cell vaccine (PCEV), 1 ml, IM in "
                      "deltoid area only, one each on days 0 and 3\n\nHuman rabies immune "
                      "globulin (RIG) should not be administered.");
    }
    if (c.bat && c.batBrain) {
        return Advise(ctx, noteText, 73,
                      "Contact and immediately send euthanized specimen to local or state health "
                      "department for rapid diagnostic immunofluorescence testing and determine if "
                      "postexposure rabies prophylaxis warranted according to lab results.");
    }
    if (c.a9 && !c.personVaccinated && !c.animalBrain && suspicious && !c.animalVaccinated &&
        c.yes) {
        return Advise(ctx, noteText, 75, kFullRabiesProphylaxis);
    }
    if (c.a9 && c.personVaccinated && !c.animalBrain && suspicious && !c.animalVaccinated &&
        c.yes) {
        return Advise(ctx, noteText, 76,
                      "Clean wound\n\nAdminister appropriate Human diploid cell vaccine (HDCV), "
                      "Rabies vaccine adsorbed (RVA) or Purified chick embryo cell vaccine (PCEV), "
                      "1 ml, IM in deltoid area only, one each on days 0 and 3\n\nHuman rabies "
                      "immune globulin (RIG) should not be administered");
    }
    if (c.a9 && c.yes && c.animalVaccinated) {
        return Advise(ctx, noteText, 77,
                      "Given available data, do not recommend postexposure rabies prophylaxis.");
    }
    if (c.a9 && c.animalBrain) {
        return Advise(ctx, noteText, 78,
                      "Clean wound, contact and immediately send euthanized specimen to local or "
                      "state health department for rapid diagnostic immunofluorescence testing in "
                      "order to determine if postexposure rabies prophylaxis warranted according "
                      "to lab results");
    }
    if ((c.a1 || c.a2 || c.a6 || c.a9 || c.a5 || c.monkey) && c.yes && !c.animalVaccinated &&
        !c.abnormalBehavior && !c.observation && !c.endemic) {
        return Advise(ctx, noteText, 1536,
                      "The postexposure rabies prophylaxis recommendations are based on local "
                      "endemicity rates for the target animal. Suggest contacting your local "
                      "health department to seek further details on regional recommendations");
    }
    return 0;
}

ManagementId BiteTetanusAdvice(EngineContext* ctx, char** /*logicText*/, char** noteText) {
    const BiteCase c = ReadCase(ctx);
    if (c.toxoidAllergy || c.no) {
        return Advise(ctx, noteText, 60,
                      "Given available data, tetanus immunization not recommended.");
    }
    if (c.yes && c.noTetanusPrimary) {
        return Advise(ctx, noteText, 61,
                      "Give a primary series of tetanus toxoid (Td) 0.5 mL, IM, one each on month "
                      "(0, 3 and 12 months) and human tetanus immune globulin (TIG) 250 units, IM "
                      "at a site separate from vaccination site.");
    }
    if (c.yes && c.oldTetanusBooster) {
        return Advise(ctx, noteText, 62,
                      "Single dose of human tetanus toxoid booster (Td) 0.5 ml IM");
    }
    return 0;
}

std::int16_t BiteDuration(EngineContext* ctx, DurationBuffer text, DurationBuffer note,
                          ConceptId /*drug*/, ConceptId /*drugClass*/, RouteCode /*route*/) {
    const BiteCase c = ReadCase(ctx);
    if (c.yes && c.wound3) {
        RecordFiredRule(ctx, 80);
        CopyDurationText(text, "14 days");
        CopyDurationNote(note, kLongerDurationNote);
        return 14;
    }
    if (c.yes && c.wound2) {
        RecordFiredRule(ctx, 81);
        CopyDurationText(text, "7 days");
        CopyDurationNote(note, kLongerDurationNote);
        return 7;
    }
    if (c.wound1 && c.yes) {
        RecordFiredRule(ctx, 82);
        CopyDurationText(text, "");
        return 3;
    }
    return 0;
}

int BiteCaveats(EngineContext* ctx, char** slots, int slot) {
    const BiteCase c = ReadCase(ctx);
    const CaveatAdder add{ctx, slots, slot};
    add((c.a1 || c.a2 || c.a5 || c.a6) && c.yes && !c.animalBrain && !c.observation, 84,
        "If animal attack occurred outside of North America, then recommend rabies prophylaxis.");
    add(c.monkey && c.yes, 94,
        "Recommend prophylaxis for Herpesvirus simiae infection with acyclovir. Refer to Clinical "
        "Infectious Diseases (CID 20:421,1995) and contact local/state health department for "
        "details.");
    add(c.rodent && c.yes, 95,
        "Small animals or rodents have not been known to cause human rabies in the United States. "
        "State or local health department should be consulted before a decision is made to "
        "initiate postexposure antirabies prophylaxis.");
    add(c.bat && c.yes, 213,
        "Wash the wound thoroughly with soap and water as soon as possible, and notify the local "
        "animal control or health department.");
    add(c.years < 7 && c.yes && c.noTetanusPrimary, 110,
        "Use Diphtheria and tetanus toxoids and whole-cell or acellular pertussis vaccine adsorbed "
        "(DTP or DTaP, respectively) or diphtheria and tetanus toxoids adsorbed (DT) (as "
        "appropriate) for patients less than 7 years old");
    add(c.years >= 7 && c.yes && c.noTetanusPrimary, 111,
        "Use tetanus and diphtheria toxoids adsorbed (Td) for patients greater than 7 years old.");
    add(c.human && c.yes, 112,
        "Consider evaluation for postexposure hepatitis and HIV prophylaxis. See Sanivor for "
        "further details");
    add(c.bat && c.no, 214,
        "From 1980 to 1997, 17 of 32 cases of human rabies in the United States have been "
        "associated with bat-related virus variants. Only one of these patients had a definite "
        "history of a bat bite. Limited or seemingly insignificant physical contact with rabid "
        "bats may cause infection even without a clear history of a bite.");
    add(c.human && c.yes && !c.penicillinAllergy && c.regimenChosen, 216, HUMAN_BITE_COVERAGE);
    add(c.human && c.yes && c.penicillinAllergy && c.regimenChosen, 217,
        HUMAN_BITE_COVERAGE " Eikenella corrodens is resistant to clindamycin, cephalexin, "
                            "oxacillin, erythromycin and metronidazole. Therefore, a quinolone or "
                            "TMP/SMX should be included in order to ensure appropriate empiric "
                            "coverage.");
    add((c.a6 || c.a2) && c.yes && c.regimenChosen, 218,
        "Recommended regimen is active against common pathogens (Staphylococcus sp, Streptococcus "
        "sp, Pasteurella multocida and anaerobes) associated with the indicated animal "
        "bite-related infection.");
    add(c.a1 && c.yes && c.regimenChosen, 219,
        "Recommended regimen is active against common pathogens (Staphylococcus sp, Streptococcus "
        "sp, Pasteurella multocida, EF-4, Capnocytophaga canimorsus and anaerobes) associated with "
        "the indicated animal bite-related infection.Capnocytophaga in splenectomized individuals "
        "may cause local eschar, sepsis with DIC.");
    add((c.a2 || c.a6 || c.a1) && c.penicillinAllergy && c.regimenChosen, 220,
        "Pasteurella multocida is resistant to clindamycin, cephalexin, dicloxacillin and "
        "erythromycin. Therefore, a quinolone or TMP/SMX should be included in order to ensure "
        "appropriate empiric coverage. (AAC 43:1475,1999)");
    add(c.rodent && c.yes, 221,
        "Spirillum minus and Streptobacillus moniliformis are organisms that can be transmitted "
        "by the scratch or bite of rats, mice, squirrels or ferrets (Rat-Bite Fever). Signs and "
        "symptoms include an abrupt onset of fever, chills, headache, nausea, emesis, migratory "
        "arthralgias and myalgias, and a rash of the palms, soles and extremities appearing 2-3 "
        "days after the fever. Symptoms generally present 10 days after exposure (range 1-22 "
        "days).");
    return slot;
}

RouteCode BiteRouteClass(EngineContext* ctx, ConceptId /*drug*/, ConceptId /*drugClass*/) {
    RecordFiredRule(ctx, 964);
    return kRoutePOIV;
}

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
