// Skin and soft-tissue infections: cellulitis, ecthyma gangrenosum,
// water-borne and saltwater infections, Mycobacterium marinum, necrotizing
// infection with gas formation and decubitus-related cellulitis.
#include "engine/module_kit.h"
#include "modules/builtin_modules.h"
#include "modules/module_helpers.h"
#include "suite/concept_ids.h"

using namespace concepts;

namespace {

constexpr const char* kWaterPathogensLogic =
    "Recommended regimen covers Staphylococcus spp. and Streptococcus spp. as well as Pseudomonas "
    "aeruginosa and other water borne pathogens.";
constexpr const char* kPolymicrobialLogic =
    "The recommended antimicrobial therapy empirically covers polymicrobial infections, including "
    "gram-positive and gram-negative organisms, as well as anaerobes.";
constexpr const char* kLongerDurationNote =
    "A longer duration of therapy may be necessary depending on the patient's response to "
    "therapy.";
constexpr const char* kNecrotizingAdvice =
    "Obtain an emergent surgical consultation for evaluation and probable debridement as well as "
    "an infectious diseases consult. Obtain blood cultures and culture from blisters or purulent "
    "secretions if present.  Obtain all needed culture samples prior to starting antimicrobial "
    "therapy.";

struct SkinCase {
    bool a1, a2, d1, d2, d3, d4, d5, s1, s2, s3, s4, y4, n4, y5, n5, g1, g2;
    int count2, count3;
    bool febrile, oysters, cirrhosis, failedOral, noOral, nodular, saltwater;
    std::int64_t factorCount, years;
    bool regimenChosen;

    bool AnyQuestion3Answer() const { return s1 || s2 || s3 || s4; }
    bool OystersAndCirrhosis() const { return oysters && cirrhosis; }
    bool Vibrio() const { return saltwater || OystersAndCirrhosis(); }
    // Question 2 answered with D2 only among D1-D5, and no shellfish risk.
    bool MarinumPresentation() const {
        return d2 && !d1 && !d3 && !d4 && !d5 && !oysters && !cirrhosis && nodular;
    }
};

SkinCase ReadCase(EngineContext* ctx) {
    auto answer = [ctx](ConceptId question, ConceptId id) {
        return HasAnswer(ctx, question, id) != 0;
    };
    auto factor = [ctx](ConceptId id) { return HasFactor(ctx, id) != 0; };
    SkinCase c{};
    c.a1 = answer(kQuestionSkinSeverity, kAnswerMildOralTherapy);
    c.a2 = answer(kQuestionSkinSeverity, kAnswerModerateSevere);
    c.d1 = answer(kQuestionAssociatedConditions, kAnswerBroadCoverageCondition);
    c.d2 = answer(kQuestionAssociatedConditions, kAnswerFreshOrSaltwaterExposure);
    c.d3 = answer(kQuestionAssociatedConditions, kAnswerDecubitusUlcer);
    c.d4 = answer(kQuestionAssociatedConditions, kAnswerResistantStaphylococciRisk);
    c.d5 = answer(kQuestionAssociatedConditions, kAnswerNeutropenia);
    c.count2 = CountAnswers(ctx, kQuestionAssociatedConditions);
    c.s1 = answer(kQuestionDeepInfectionSigns, kAnswerDeepInfectionSign1);
    c.s2 = answer(kQuestionDeepInfectionSigns, kAnswerDeepInfectionSign2);
    c.s3 = answer(kQuestionDeepInfectionSigns, kAnswerGasInTissue);
    c.s4 = answer(kQuestionDeepInfectionSigns, kAnswerOther);
    c.count3 = CountAnswers(ctx, kQuestionDeepInfectionSigns);
    c.y4 = answer(kQuestionNecrotizingPresentation, kAnswerYes);
    c.n4 = answer(kQuestionNecrotizingPresentation, kAnswerNo);
    c.y5 = answer(kQuestionEcthymaGangrenosum, kAnswerYes);
    c.n5 = answer(kQuestionEcthymaGangrenosum, kAnswerNo);
    c.g1 = answer(kQuestionSkinSite, kAnswerOther);
    c.g2 = answer(kQuestionSkinSite, kAnswerPeriorbitalOrOrbitalArea);
    c.febrile = factor(kFactorFebrile);
    c.oysters = factor(kFactorRawOysters);
    c.cirrhosis = factor(kFactorCirrhosis);
    c.failedOral = factor(kFactorFailedOralAntibiotics);
    c.noOral = factor(kFactorNoOralOrPoorAbsorption);
    c.nodular = factor(kFactorNodularLesions);
    c.saltwater = factor(kFactorSaltwater);
    c.factorCount = GetPatientValue(ctx, kPatientFactorCount);
    c.years = GetPatientValue(ctx, kPatientAgeYears);
    c.regimenChosen = GetPatientValue(ctx, kPatientRegimenChosen) != 0;
    return c;
}

} // namespace

FactorItem* SkinSoftTissueMitigatingFactors(EngineContext* ctx) {
    const SkinCase c = ReadCase(ctx);
    const ConceptId syndrome = ctx->syndromeId;
    FactorItem* items = nullptr;
    auto item = [&](ConceptId factor, const char* label) {
        AppendFactorItem(&items, factor, label, syndrome);
    };
    if (c.d5 && c.a1 && c.count3 == 0 && !c.d3 && !c.d1) {
        RecordFiredRule(ctx, 567);
        item(kFactorFebrile, "Patient febrile");
    }
    if ((((c.s1 || c.s2) && !c.d5) || (c.d1 && c.d2)) && !c.g2 && !c.d4 && !c.d3) {
        RecordFiredRule(ctx, 1158);
        item(kFactorRawOysters, "Raw oyster consumption");
        item(kFactorCirrhosis,
             "Hepatic cirrhosis or thalassemia or hemochromatosis or history of alcohol abuse");
    }
    if (c.a1 && (c.g1 || (c.g2 && c.d2)) && c.count3 == 0 && !c.d3 && !c.d1 && !c.d5 && !c.d4) {
        RecordFiredRule(ctx, 1159);
        item(kFactorFailedOralAntibiotics, "Failed appropriate oral antibiotics");
        item(kFactorNoOralOrPoorAbsorption,
             "Unable to take oral medication or GI absorption is inadequate");
    }
    if (c.d2 && c.n5 && c.count3 == 0 && !c.d3 && !c.d4 && !c.d1) {
        RecordFiredRule(ctx, 1160);
        item(kFactorNodularLesions, "Nodular or chronic lesions");
    }
    if (c.d2 && !c.d3 && !c.d4 && !c.d5 && (!c.a1 || c.d1)) {
        RecordFiredRule(ctx, 2942);
        item(kFactorSaltwater, "Saltwater injury in the gulf coast region");
    }
    return items;
}

ManagementId SkinSoftTissueEmpiricRegimen(EngineContext* ctx, char** logicText, char** noteText) {
    const SkinCase c = ReadCase(ctx);
    const bool noFactor = c.factorCount == 0;
    const bool noQuestion3 = c.count3 == 0;
    auto decide = [&](RuleNumber rule, ManagementId id, const char* logic) {
        RecordFiredRule(ctx, rule);
        SetLogicText(logicText, logic);
        return id;
    };
    if (c.a1 && !c.d1 && c.d5 && c.febrile) {
        return decide(272, 5330,
                      "The recommended antimicrobial therapy empirically covers Staphylococcus "
                      "aureus and streptococcus spp. and gram-negative pathogens.  ");
    }
    if (((c.d3 || c.a2 || (c.a1 && c.d1)) && (c.d5 || c.d4) && noQuestion3 && c.n4) ||
        (c.y5 && c.d5)) {
        return decide(2960, 5497,
                      "The recommended antimicrobial therapy empirically covers "
                      "methicillin-resistant Staphylococcus aureus, coagulase-negative "
                      "Staphylococcus, Enterobacteriaceae and Pseudomonas aeruginosa.  ");
    }
    if ((!noQuestion3 || (c.a2 && c.y4) || (c.a1 && c.d1 && c.y4)) && (c.d5 || c.d4) && c.n5 &&
        !c.d3) {
        return decide(3051, 5502,
                      "Recommended regimen covers MRSA, Enterococcus spp., Streptococcus spp., as "
                      "well as gram negative bacilli (e.g., Pseudomonas aeruginosa)");
    }
    if (c.a1 && c.MarinumPresentation()) {
        RecordFiredRule(ctx, 1161);
        SetNoteText(noteText, "Recommend biopsy.");
        SetRouteOverride(ctx, 0, kRoutePOIV);
        SetLogicText(logicText, "Mycobacterium marinum is the pathogen of concern.  The "
                                "recommended antibiotic regimen covers Mycobacterium marinum.");
        return 5362;
    }
    if ((c.d1 || !noQuestion3) && c.Vibrio() && c.n4) {
        return decide(285, 5334,
                      "Vibrio vulnificus is a pathogen of concern in individuals who experience "
                      "an injury which breeches the skin while exposed to saltwater and/or in "
                      "immunocompromised individuals who have consumed raw shellfish.  The "
                      "recommended antibiotic regimen covers Vibrio vulnificus.");
    }
    if (c.a1 && !c.d1 && !c.d5 && ((c.g1 && c.years >= 18) || (c.g2 && c.years < 18)) &&
        !c.noOral && !c.failedOral && noQuestion3 && !c.d3 && !c.d4 && c.n5) {
        RecordFiredRule(ctx, 265);
        SetRouteOverride(ctx, 0, kRoutePO);
        SetLogicText(logicText, "The suggested antibiotic regimen covers the common dermatologic "
                                "pathogens, Streptococcus pyogenes (Group A) and Staphylococcus "
                                "aureus. ");
        return 5323;
    }
    if (c.y5 && noFactor && (c.count2 == 0 || (c.d1 && c.count2 == 1))) {
        return decide(268, 5326,
                      "Pseudomonas aeruginosa is the pathogen of concern in individuals with "
                      "ecthyma gangrenosum.  The antibiotic regimen covers Pseudomonas "
                      "aeruginosa.");
    }
    if (c.d2 && !noQuestion3 && !c.d4 && c.n4) {
        return decide(2962, 5498, kWaterPathogensLogic);
    }
    if (((c.y4 && c.a2 && c.count2 == 0) || (c.d1 && c.count2 == 1) ||
         (c.a2 && c.g2 && !c.d4 && !c.d2)) &&
        noFactor && noQuestion3) {
        return decide(267, 5325,
                      "The suggested antibiotic regimen covers Streptococcus pyogenes (Group A).  "
                      "Clindamycin has been added to decrease the toxin production.");
    }
    if (((!c.d1 || c.y5) && (c.d4 || c.d5) && (c.d3 || c.a2)) || (c.a1 && c.d1 && !c.d3 && c.d4)) {
        return decide(283, 5332,
                      "The recommended antimicrobial therapy empirically covers polymicrobial "
                      "infections, including gram-positive and gram-negative organisms, anaerobes "
                      "and hospital-acquired organisms such as methicillin-resistant "
                      "Staphylococcus aureus.");
    }
    if ((c.a2 && c.count2 == 0 && noQuestion3 && c.n4) ||
        (c.a1 && (c.count2 == 0 || c.d2) && noQuestion3 && c.g1 && (c.failedOral || c.noOral)) ||
        (c.g2 && (c.count2 == 0 || (c.a1 && c.d2)) && noQuestion3 && c.n5) ||
        (c.d5 && !c.d1 && !c.d3 && !c.d4 && !c.febrile && noQuestion3 && c.a1)) {
        return decide(266, 5324,
                      "The suggested antibiotic regimen covers the common dermatologic pathogens, "
                      "Streptococcus pyogenes (Group A) and Staphylococcus aureus.");
    }
    if (((!noQuestion3 && c.count2 == 0) || (c.d1 && !c.d2 && !c.d3 && !c.d4 && !c.d5)) &&
        !c.OystersAndCirrhosis()) {
        return decide(269, 5327,
                      "The recommended antibiotic regimen covers the common dermatologic "
                      "pathogens, Streptococcus pyogenes (Group A) and Staphylococcus aureus.  "
                      "Since no organism has been identified broad empiric coverage is necessary "
                      "until the etiologic organism(s) can be isolated and treatment can be "
                      "guided by susceptibilities.");
    }
    if (c.d2 && (c.d1 || !noQuestion3) && c.y4 && c.n5) {
        return decide(3107, 5503, kWaterPathogensLogic);
    }
    if (noQuestion3 && c.d2 && (c.a2 || c.y5 || (c.a1 && (c.d1 || c.g2)))) {
        return decide(1333, 5392, kWaterPathogensLogic);
    }
    if (c.y4 && c.d3 && !c.d5 && !c.d4 && (c.d1 || c.a2 || !noQuestion3) && !c.saltwater &&
        !c.OystersAndCirrhosis()) {
        return decide(3328, 5507,
                      "Community-acquired cellulitis related to a decubitius ulcer in a "
                      "immunocompetent patient with suspected group A streptococcus and one of "
                      "the following: 1. extensive presentation  2. severe systemic "
                      "toxicity/signs of sepsis  3. signs of necrotizing fasciitis.");
    }
    if (c.y4 && c.Vibrio() && (!noQuestion3 || (c.a2 && c.d1))) {
        return decide(2992, 5501,
                      "Vibrio vulnificus is a pathogen of concern in individuals who experience "
                      "an injury which breeches the skin while exposed to saltwater and/or "
                      "shellfish.  The recommended antibiotic regimen covers Vibrio vulnificus as "
                      "well as other water-borne pathogens, e.g., Pseudomonas aeruginosa and "
                      "Aeromonas spp. Clindamycin has been added to address toxin production "
                      "from suspected Group A Streptococcus.  ");
    }
    if (!c.a2 && !c.d3 && c.d4 && (!c.d5 || !c.febrile)) {
        return decide(284, 5333,
                      "The recommended antimicrobial therapy empirically covers "
                      "methicillin-resistant Staphylococcus aureus and coagulase-negative "
                      "Staphylococcus.");
    }
    if (c.d3 && !c.d4 && !c.d5 && !c.d1) {
        RecordFiredRule(ctx, 282);
        SetRouteOverride(ctx, 0, kRouteIVPO);
        SetLogicText(logicText, kPolymicrobialLogic);
        return 5331;
    }
    if (c.d3 && c.d1 && !c.d4 && !c.d5) {
        return decide(3468, 5331, kPolymicrobialLogic);
    }
    if ((!noQuestion3 && (c.d4 || c.d5)) || ((c.a2 || c.y5) && c.d1 && c.d4)) {
        return decide(270, 5328,
                      "The recommended antibiotic regimen covers the common dermatologic "
                      "pathogens, Streptococcus pyogenes (Group A) and Staphylococcus aureus, as "
                      "well as other atypical pathogens, Staphylococcus epidermidis and MRSA.  "
                      "Since no organism has been identified broad empiric coverage is necessary "
                      "until the etiologic organism(s) can be isolated and treatment can be "
                      "guided by susceptibilities.  Vancomycin has been added to the broad "
                      "empiric coverage until the etiologic organism(s) can be isolated and "
                      "treatment can be guided by susceptibilities.");
    }
    return 0;
}

void SkinSoftTissueDoseSetup(EngineContext* ctx) {
    const SkinCase c = ReadCase(ctx);
    if (c.a2 || c.d1 || c.d5 || c.count3 > 0) {
        RecordFiredRule(ctx, 2973);
        SetDefaultDoseClass(ctx, 0, 0, 2);
    }
}

std::int16_t SkinSoftTissueDuration(EngineContext* ctx, DurationBuffer text, DurationBuffer note,
                                    ConceptId /*drug*/, ConceptId /*drugClass*/,
                                    RouteCode /*route*/) {
    const SkinCase c = ReadCase(ctx);
    auto decide = [&](RuleNumber rule, std::int16_t days, const char* words,
                      const char* noteWords) {
        RecordFiredRule(ctx, rule);
        CopyDurationText(text, words);
        if (noteWords != nullptr) {
            CopyDurationNote(note, noteWords);
        }
        return days;
    };
    if (c.a1 && !c.g2 && c.count2 == 0 && c.factorCount == 0 && c.count3 == 0 && c.n5) {
        return decide(293, 7, "7 days", kLongerDurationNote);
    }
    if (c.a1 && c.MarinumPresentation()) {
        return decide(1250, 30, "3 months", nullptr);
    }
    if (c.d5 && c.regimenChosen) {
        return decide(2948, 14, "14 days",
                      "A longer duration may be needed. Duration is dependent on the patient's "
                      "response to therapy and absolute neutrophil count. If patient both febrile "
                      "and absolute neutrophil count < 500 cells/mm3, see Neutropenic Fever "
                      "module for further details.");
    }
    return decide(292, 14, "14 days", kLongerDurationNote);
}

int SkinSoftTissueEvaluationNotes(EngineContext* ctx, char** slots, int slot) {
    const SkinCase c = ReadCase(ctx);
    if (c.AnyQuestion3Answer() && c.d1 && c.g1) {
        RecordFiredRule(ctx, 2978);
        slot = SetEvaluationSlot(slots, slot, kNecrotizingAdvice);
    }
    if (c.g2 && ((c.d1 && c.a2) || c.count3 > 0)) {
        RecordFiredRule(ctx, 3109);
        slot = SetEvaluationSlot(slots, slot,
                                 "Obtain an emergent ophthalmology consultation for evaluation "
                                 "and possible surgical intervention. Obtain blood cultures, as "
                                 "well as cultures of lesion, prior to starting antimicrobial "
                                 "therapy.");
    }
    return slot;
}

int SkinSoftTissueCaveats(EngineContext* ctx, char** slots, int slot) {
    const SkinCase c = ReadCase(ctx);
    const bool noQuestion3 = c.count3 == 0;
    const CaveatAdder add{ctx, slots, slot};
    add(c.AnyQuestion3Answer() && !c.g2 && !c.d1, 573, kNecrotizingAdvice);
    add(c.a2 && c.g2 && noQuestion3, 576,
        "Obtain blood cultures and if blisters or purulent secretions present, obtain "
        "cultures/susceptibility testing prior to starting antimicrobial therapy. Obtain an "
        "immediate Infectious diseases, otorhinolaryngological and ophthalmological consultation.");
    add((c.a2 || c.y5) && !c.g2 && noQuestion3, 577,
        "Obtain blood cultures and if blisters or purulent secretions present, obtain "
        "cultures/susceptibility testing prior to starting antimicrobial therapy. Probe for "
        "fluctuance that may indicate abscess formation or necrosis. If necrotic tissue "
        "indicated, obtain an immediate surgical consultation as well as the appropriate imaging "
        "studies.");
    add(c.a1 && !c.g2 && !c.d1 && !c.d5 && !c.d2 && !c.d4 &&
            (c.factorCount == 0 || (c.factorCount == 1 && c.noOral)) && noQuestion3 && c.n4,
        578,
        "Obtain cultures/sensitivity testing if blisters or purulent secretion present. Cultures "
        "of biopsy specimens or fine needle aspirates usually negative. Blood cultures are not "
        "routinely recommended.\n Please note: If patient with progressively worsening systemic "
        "signs and symptoms with or without a rapidly progressing lesion, consider early toxic "
        "shock syndrome. Closely follow the patients progress and have a low threshold to admit "
        "the patient for further evaluation and management.");
    add(c.s3 && !c.d5, 2991,
        "Individuals with evidence of gas formation is concerning for Clostridium spp.  Optimal "
        "empiric therapy should include coverage of Clostridium.");
    add(c.d1 && noQuestion3 && !c.g2 && !c.a2 && c.n5, 2980,
        "Obtain blood cultures and if blisters or purulent secretions present, obtain "
        "cultures/susceptibility testing prior to starting antimicrobial therapy. Consider an "
        "infectious diseases consultation.");
    add(c.MarinumPresentation() && noQuestion3 && c.n4, 586,
        "Due to the extended incubation period prior to presentation, Mycobacterium marinum is a "
        "pathogen of concern. Infection can follow a minor skin trauma while exposed to salt "
        "water (such as cleaning an aquarium, a fish spine injury or a fish nip). If the patient "
        "responds poorly to therapy, a skin biopsy should guide therapy, with evaluation for "
        "surgical excision.");
    if (!c.d1 && c.g1 && c.n5 && !c.d3 && noQuestion3 && !c.nodular && !c.saltwater &&
        !c.OystersAndCirrhosis()) {
        RecordFiredRule(ctx, 2958);
        slot = SetCaveatSlot(slots, slot,
                             "When applicable, examine feet and hands for fissuring of skin "
                             "between the digits. These fissures can result from superficial "
                             "fungal infections such as tinea pedis and act as portals of entry "
                             "for bacteria; these and other portals of entry (such as stasis "
                             "ulcers and eczema) should be treated to avoid recurrence.");
        slot = SetCaveatSlot(slots, slot,
                             "The following additional measures are recommended:\n 1. "
                             "Immobilization and elevation of affected area whenever possible.\n "
                             "2. Moist heat compresses to areas where signs of fluctuation "
                             "develop. \n 3. Debridement and drainage when abscess, bullae or "
                             "necrosis present.");
    }
    add(c.g2, 2961,
        "If any signs or symptoms of direct ocular involvement present, consider sinus CT scan to "
        "rule out orbital involvement. Perform thorough eye exam.");
    add(((c.a1 && c.d1) || c.a2) && noQuestion3 && c.n5 && c.n4 && !c.d3 && c.g1, 2976,
        "Unilateral swelling of an extremity with an associated cellulitic component may indicate "
        "an underlying venous thrombosis. Consider ultrasound to rule out thrombophlebitis.");
    add(!noQuestion3 && !c.d1 && !c.g2, 2977,
        "Consider MRI or CT scan to investigate extent of fascial involvement or abscess. If "
        "unable to obtain MRI or CT scan, then consider x-ray to rule out gas.");
    add(c.a1 && c.d3 && c.d4 && noQuestion3 && c.n5 && c.n4 && !c.d1 && !c.d5, 2979,
        "Obtain cultures/susceptibility testing prior to starting antimicrobial therapy. Probe "
        "for fluctuance that may indicate abscess formation or necrosis. If necrotic tissue "
        "indicated, consider surgical consultation for further evaluation.");
    add(c.a1 && c.d5 && c.nodular, 3050,
        "Consider biopsy to rule out atypical pathogen. (e.g., fungi, mycobacterium spp.)");
    add(RegimenHasDrug(ctx, kDrugClindamycin, 0) != 0 && (!noQuestion3 || c.y4), 3105,
        "Clindamycin has been added to the recommended antimicrobial coverage to specifically "
        "reduce production of streptococcal exotoxins.");
    return slot;
}

RouteCode SkinSoftTissueRouteClass(EngineContext* ctx, ConceptId /*drug*/,
                                   ConceptId /*drugClass*/) {
    RecordFiredRule(ctx, 3001);
    return kRouteIV;
}

extern constinit const SyndromeModule SkinSoftTissueModule =
    DirectModule(kSyndromeSkinSoftTissue, "Skin and soft tissue", SkinSoftTissueMitigatingFactors,
                 {
                     .empiricRegimen = SkinSoftTissueEmpiricRegimen,
                     .doseSetup = SkinSoftTissueDoseSetup,
                     .duration = SkinSoftTissueDuration,
                     .evaluationNotes = SkinSoftTissueEvaluationNotes,
                     .caveats = SkinSoftTissueCaveats,
                     .routeClass = SkinSoftTissueRouteClass,
                 });
