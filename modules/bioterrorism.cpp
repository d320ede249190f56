// Infection by, or exposure to, a biological-weapon agent: plague, anthrax,
// tularemia, botulism and smallpox.
#include "engine/module_kit.h"
#include "modules/builtin_modules.h"
#include "modules/module_helpers.h"
#include "suite/concept_ids.h"

using namespace concepts;

namespace {

constexpr char kSubstituteDoxyLogic[] =
    "In vitro data suggests that levofloxacin or ofloxacin may be substituted for "
    "ciprofloxacin. Doxycycline is the preferred tetracycline due to animal data and ease of "
    "administration.";
constexpr char kInhalationLogic[] =
    "It is recommended that at least 2 drugs, with ciprofloxacin or doxycycline as one of the "
    "drugs, be used as initial therapy. Some experts recommend adding clindamycin to all "
    "regimens, by extrapolation from experience with Group A streptococcus, to decrease exotoxin "
    "production. As the patient improves, therapy may be switched to oral ciprofloxacin or "
    "doxycycline to complete a 60-day course. In vitro data suggests that levofloxacin or "
    "ofloxacin may be substituted for ciprofloxacin. Therapy must be continued for 60 days due to "
    "the possibility of delayed germination.";
constexpr char kVacciniaCaveat[] =
    "Some experts recommend administration of vaccinia immune globulin (VIG), in combination "
    "with vaccination, to minimize complications of the vaccine (such as eczema vaccinatum, "
    "progressive vaccinia and generalized vaccinia) in those at higher risk of vaccination "
    "complications: persons with immune deficiency, persons with exfoliative skin disorders and "
    "pregnant women.";

struct BioterrorismCase {
    // The agent, as a clinical infection or an exposure.
    bool plagueInfection, plagueExposure, anthraxInfection, anthraxExposure;
    bool tularemiaInfection, tularemiaExposure, botulism, smallpox;
    bool noOral, contained, mass, inhalation, cutaneous, gastro, penicillin;
    bool pregnant;
};

BioterrorismCase ReadCase(EngineContext* ctx) {
    auto agent = [ctx](ConceptId answer) { return Answer(ctx, kQuestionKind, answer); };
    return {
        .plagueInfection = agent(kAnswerPlagueClinicalInfection),
        .plagueExposure = agent(kAnswerPlagueExposure),
        .anthraxInfection = agent(kAnswerAnthraxClinicalInfection),
        .anthraxExposure = agent(kAnswerAnthraxExposure),
        .tularemiaInfection = agent(kAnswerTularemiaClinicalInfection),
        .tularemiaExposure = agent(kAnswerTularemiaExposure),
        .botulism = agent(kAnswerBotulism),
        .smallpox = agent(kAnswerSmallpox),
        .noOral = Factor(ctx, kFactorNoOralOrPoorAbsorption),
        .contained = Factor(ctx, kFactorContainedCasualties),
        .mass = Factor(ctx, kFactorMassCasualties),
        .inhalation = Factor(ctx, kFactorInhalation),
        .cutaneous = Factor(ctx, kFactorCutaneous),
        .gastro = Factor(ctx, kFactorGastrointestinal),
        .penicillin = Factor(ctx, kFactorPenicillinSusceptibleStrain),
        .pregnant = GetPatientValue(ctx, kPatientPregnant) != 0,
    };
}

} // namespace

FactorItem* BioterrorismMitigatingFactors(EngineContext* ctx) {
    const BioterrorismCase c = ReadCase(ctx);
    const ConceptId syndrome = ctx->syndromeId;
    FactorItem* items = nullptr;
    RecordFiredRule(ctx, 1233);
    AppendFactorItem(&items, kFactorNoOralOrPoorAbsorption,
                     "Unable to take oral medication or GI absorption is inadequate", syndrome);
    if (c.plagueInfection || c.anthraxInfection || c.tularemiaInfection) {
        RecordFiredRule(ctx, 1234);
        AppendFactorItem(&items, kFactorContainedCasualties, "Contained Casualty Setting",
                         syndrome);
        AppendFactorItem(&items, kFactorMassCasualties, "Mass Casualty Setting", syndrome);
    }
    if (c.anthraxInfection) {
        RecordFiredRule(ctx, 1369);
        AppendFactorItem(&items, kFactorInhalation, "Inhalation", syndrome);
        AppendFactorItem(&items, kFactorCutaneous, "Cutaneous", syndrome);
        AppendFactorItem(&items, kFactorGastrointestinal, "Gastrointestinal or oropharyngeal",
                         syndrome);
    }
    if (c.anthraxExposure) {
        RecordFiredRule(ctx, 1370);
        AppendFactorItem(&items, kFactorPenicillinSusceptibleStrain,
                         "Strain is known to be susceptible to penicillin", syndrome);
    }
    return items;
}

ManagementId BioterrorismEmpiricRegimen(EngineContext* ctx, char** logicText, char** noteText) {
    const BioterrorismCase c = ReadCase(ctx);
    const bool plagueMass = (c.plagueInfection && c.mass) || c.plagueExposure;
    const bool anthraxOral = (c.anthraxInfection && c.mass) || c.anthraxExposure || c.cutaneous;
    if (c.plagueInfection && c.contained && c.pregnant) {
        return RuleWithLogic(
            ctx, 1194, 5344, logicText,
            "In vitro data suggests that levofloxacin or ofloxacin may be substituted "
            "for ciprofloxacin.Doxycycline is the preferred tetracycline due to animal "
            "data and ease of administration.");
    }
    if (plagueMass && c.pregnant) {
        return RuleWithLogic(ctx, 1195, 5345, logicText, kSubstituteDoxyLogic);
    }
    if (c.plagueInfection && c.contained) {
        return RuleWithLogic(ctx, 1196, 5346, logicText, kSubstituteDoxyLogic);
    }
    if (plagueMass) {
        return RuleWithLogic(ctx, 1197, 5347, logicText, kSubstituteDoxyLogic);
    }
    if (c.anthraxInfection && (c.inhalation || c.gastro)) {
        RecordFiredRule(ctx, 1198);
        SetRouteOverride(ctx, 0, kRouteIV);
        SetLogicText(logicText, kInhalationLogic);
        return 5348;
    }
    if (c.anthraxExposure && c.penicillin && c.pregnant) {
        return RuleWithLogic(
            ctx, 1199, 5349, logicText,
            "Doxycycline is the preferred tetracycline due to animal data and ease of "
            "administration. Therapy must be continued for 60 days due to the "
            "possibility of delayed germination.");
    }
    if (c.anthraxExposure && c.penicillin) {
        return RuleWithLogic(
            ctx, 1201, 5350, logicText,
            "Therapy must be continued for 60 days due to the possibility of delayed "
            "germination.");
    }
    if (anthraxOral && c.pregnant) {
        RecordFiredRule(ctx, 1202);
        SetRouteOverride(ctx, 0, kRoutePOIV);
        SetLogicText(logicText,
                     "Cutaneous anthrax is typically treated for 7-10 days.  However, if it is "
                     "the result of a bioterrorist attack, treatment should continue for 60 days "
                     "as there may also have been an aerosol exposure. In vitro data suggests that "
                     "levofloxacin or ofloxacin may be substituted for ciprofloxacin. Therapy must "
                     "be continued for 60 days due to the possibility of delayed germination.");
        return 5351;
    }
    if (anthraxOral) {
        RecordFiredRule(ctx, 1203);
        SetRouteOverride(ctx, 0, kRoutePOIV);
        SetLogicText(logicText,
                     "Cutaneous anthrax is typically treated for 7-10 days.  However, if it is "
                     "the result of a bioterrorist attack, treatment should continue for 60 days "
                     "as there may also have been an aerosol exposure. Doxycycline is the "
                     "preferred tetracycline due to animal data and ease of administration. "
                     "Therapy must be continued for 60 days due to the possibility of delayed "
                     "germination.");
        return 5352;
    }
    if (c.tularemiaInfection && c.contained && c.pregnant) {
        RecordFiredRule(ctx, 1204);
        return 5353;
    }
    if (c.tularemiaInfection && c.contained) {
        RecordFiredRule(ctx, 1205);
        return 5354;
    }
    if ((c.tularemiaInfection && c.mass) || c.tularemiaExposure) {
        RecordFiredRule(ctx, 1206);
        return 5355;
    }
    if (c.botulism) {
        return RuleWithNote(
            ctx, 1207, noteText,
            "Contact your local or state health department to obtain Botulinum antitoxin");
    }
    if (c.smallpox) {
        return RuleWithNote(
            ctx, 2698, noteText,
            "Currently there is no effective antiviral therapy for the treatment of "
            "smallpox.  Treatment consists of supportive care and isolation, preferably "
            "at home to avoid further spread.");
    }
    return 0;
}

void BioterrorismDoseSetup(EngineContext* ctx) {
    RecordFiredRule(ctx, 1251);
    SetDefaultDoseClass(ctx, kDrugStreptomycin, 0, 2);
    RecordFiredRule(ctx, 1252);
    SetDefaultDoseClass(ctx, kDrugClassDoseClassTarget, 0, 2);
    RecordFiredRule(ctx, 1253);
    SetDefaultDoseClass(ctx, kDrugChloramphenicol, 0, 1);
}

std::int16_t BioterrorismDuration(EngineContext* ctx, DurationBuffer text, DurationBuffer /*note*/,
                                  ConceptId drug, ConceptId /*drugClass*/, RouteCode /*route*/) {
    const BioterrorismCase c = ReadCase(ctx);
    const bool shortCourseDrug = drug == kDrugStreptomycin || drug == kDrugGentamicin ||
                                 drug == kDrugCiprofloxacin || drug == kDrugOfloxacin ||
                                 drug == kDrugLevofloxacin;
    const bool longCourseDrug = drug == kDrugSyphilisOralAlternative || drug == kDrugDoxycycline ||
                                drug == kDrugChloramphenicol;
    auto decide = [&](RuleNumber rule, std::int16_t days, const char* words) {
        RecordFiredRule(ctx, rule);
        CopyDurationText(text, words);
        return days;
    };
    if (c.plagueInfection && (c.contained || c.mass)) {
        return decide(1208, 10, "");
    }
    if (c.plagueExposure) {
        return decide(1209, 7, "");
    }
    if (c.anthraxInfection || c.anthraxExposure) {
        return decide(1210, 60, "");
    }
    if (c.tularemiaInfection && c.contained && shortCourseDrug) {
        return decide(1211, 10, "");
    }
    if (c.tularemiaInfection && c.contained && longCourseDrug) {
        return decide(1212, 14, "14 - 21 days");
    }
    if ((c.tularemiaInfection && c.mass) || c.tularemiaExposure) {
        return decide(1220, 14, "");
    }
    return 0;
}

int BioterrorismEvaluationNotes(EngineContext* ctx, char** slots, int slot) {
    const BioterrorismCase c = ReadCase(ctx);
    auto note = [&](RuleNumber rule, const char* words) {
        RecordFiredRule(ctx, rule);
        return SetEvaluationSlot(slots, slot, words);
    };
    if (c.inhalation || c.gastro) {
        return note(
            1371,
            "As part of initial evaluation obtain WBC, chest radiograph (widened mediastinum, "
            "pleural effusion), and blood cultures (encapsulated, gram-positive bacillus on "
            "gram stain; growth on sheep's-blood agar plate).  If respiratory symptoms, a "
            "sputum sample may also be collected for gram stain and culture.  Consider "
            "obtaining a chest CT if the chest radiograph is normal.");
    }
    if (c.cutaneous) {
        return note(
            1372, "As part of initial evaluation obtain gram stain and culture of the skin lesion "
                  "(dry swab for unroofed vesicle fluid or wet swab for base of ulcer or "
                  "edges/underneath eschar) and blood cultures.");
    }
    if (c.plagueInfection || c.plagueExposure) {
        return note(
            1373, "As part of initial evaluation obtain sputum, blood, or lymph node aspirate for "
                  "gram stain (gram-negative bacilli with characteristic 'safety pin' appearance) "
                  "and culture (blood agar or MacConkey agar plate); as well as a chest radiograph "
                  "(infiltrates, lobar consolidation).");
    }
    if (c.tularemiaInfection || c.tularemiaExposure) {
        return note(1374,
                    "As part of initial evaluation obtain, sputum, tracheobronchial secretions and "
                    "blood culture using cysteine-enriched medium.  Direct fluorescent antibody, "
                    "polymerase chain reaction, or antigen detection may provide rapid "
                    "identification.");
    }
    return slot;
}

int BioterrorismCaveats(EngineContext* ctx, char** slots, int slot) {
    const BioterrorismCase c = ReadCase(ctx);
    const CaveatAdder add{ctx, slots, slot};
    add(c.plagueInfection || c.anthraxInfection || c.tularemiaInfection, 1221,
        "Treatment should be initiated as soon as diagnosis is suspected; DO NOT delay for "
        "confirmatory testing");
    add(c.plagueInfection, 1222,
        "If clinical deterioration or no clinical improvement, consider for antimicrobial "
        "resistance.");
    add(c.anthraxInfection || c.anthraxExposure, 1375, "Consider an Infectious Disease consult.");
    add(!c.botulism && !c.smallpox && RegimenHasRoute(ctx, kRoutePO) == 0, 1223,
        "IV/IM antibiotics should be switched to PO antibiotics as soon as clinically indicated.");
    add(c.inhalation, 1376,
        "Consider the addition of steroids for those patients with meningitis or severe "
        "symptoms.");
    add(c.inhalation, 1377,
        "Doxycycline has limited penetration into the CNS and may not be optimal therapy in those "
        "patients with meningitis.");
    add(c.anthraxExposure && c.pregnant && RegimenHas(ctx, kDrugDoxycycline), 1378,
        "Ciprofloxacin is the antimicrobial of choice for pregnant patients.  Doxycycline use "
        "should be reserved for those patients when the patient is unable to take a quinolone.  "
        "The risk to bone and teeth development in the fetus is dose related and more likely to "
        "occur with therapy that exceeds 14 days.");
    add(c.cutaneous, 1379,
        "If blood cultures are positive for Bacillus anthracis, patient should be treated as for "
        "inhalation anthrax.");
    add(c.plagueInfection || c.plagueExposure, 1224,
        "The clinician is referred to our Plague as a Biological Weapon Brevarium for further "
        "information");
    add(c.anthraxInfection || c.anthraxExposure, 1225,
        "The clinician is referred to our Anthrax as a Biological Weapon Brevarium for further "
        "information.");
    add(c.tularemiaInfection || c.tularemiaExposure, 1226,
        "The clinician is referred to our Tularemia as a Biological Weapon Brevarium for further "
        "information");
    add(c.botulism, 1227,
        "Botulinum antitoxin should be administered as soon as possible after clinical diagnosis "
        "is made.  Review the package insert before administering the antitoxin");
    add(c.botulism, 1228,
        "Botulism patients require supportive care including ICU monitoring, mechanical "
        "ventilation, and enteral or parenteral nutrition");
    add(c.botulism, 1229,
        "The clinician is referred to our Botulism as a Biological Weapon Brevarium for further "
        "information.");
    add(c.smallpox, 1231,
        "Those individuals exposed to smallpox but not yet suspected to have smallpox should be "
        "vaccinated and placed under surveillance");
    if (c.smallpox) {
        RecordFiredRule(ctx, 1232);
        slot = SetCaveatSlot(slots, slot, kVacciniaCaveat);
        slot = SetCaveatSlot(slots, slot,
                             "The clinician is referred to our Smallpox as a Biological Weapon "
                             "Brevarium for further information.");
    }
    const bool pregnancyRiskDrug = RegimenHasClass(ctx, kDrugClassFluoroquinolones) ||
                                   RegimenHas(ctx, kDrugSyphilisOralAlternative) ||
                                   RegimenHas(ctx, kDrugDoxycycline);
    add(c.pregnant && pregnancyRiskDrug, 1319,
        "Fluoroquinolones and tetracyclines are generally not recommended for pregnant patients.  "
        "However, experts believe the risks associated with the disease far outweigh the risks of "
        "the medications.");
    RecordFiredRule(ctx, 1527);
    add(c.anthraxInfection && (c.inhalation || c.gastro), 1528,
        "Some experts extrapolate from experience with Group A streptococcus and recommend the "
        "addition of clindamycin to all regimens to decrease exotoxin production.  ");
    return slot;
}

RouteCode BioterrorismRouteClass(EngineContext* ctx, ConceptId drug, ConceptId /*drugClass*/) {
    if (drug == kDrugStreptomycin) {
        RecordFiredRule(ctx, 3013);
        return kRouteIM;
    }
    const BioterrorismCase c = ReadCase(ctx);
    if (c.contained || c.noOral) {
        RecordFiredRule(ctx, 3014);
        return kRouteIV;
    }
    RecordFiredRule(ctx, 3015);
    return kRoutePOIV;
}

extern constinit const SyndromeModule BioterrorismModule =
    DirectModule(kSyndromeBioterrorism, "Bioterrorism", BioterrorismMitigatingFactors,
                 {
                     .empiricRegimen = BioterrorismEmpiricRegimen,
                     .doseSetup = BioterrorismDoseSetup,
                     .duration = BioterrorismDuration,
                     .evaluationNotes = BioterrorismEvaluationNotes,
                     .caveats = BioterrorismCaveats,
                     .routeClass = BioterrorismRouteClass,
                 });
