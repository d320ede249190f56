// What a patient gets first in sepsis, meningitis, diverticulitis and a
// diabetic foot infection after an allergy, a pregnancy, nursing or two of
// them: the regimen keeps the organisms that made the plain case's first
// choice right. Each row enters the first path that reaches the management
// on the demonstration screens, with the patient factors of the row.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/kb_entries.h"
#include "engine/regimen_pipeline.h"
#include "suite/concept_ids.h"
#include "tests/support/demo_case.h"
#include "tests/support/demo_paths.h"

using namespace concepts;

namespace {

// The patient: allergies by their names on the Allergies screens ("Penicillin
// anaphylaxis" ticks the penicillins too), and a pregnancy or nursing.
struct Patient {
    std::vector<std::string> allergies = {};
    bool pregnant = false;
    bool lastTrimester = false;
    bool nursing = false;
};

struct FactorCase {
    const char* name;
    ConceptId syndrome;
    ManagementId management;
    Patient patient;
    // The drugs of the first regimen the report shows; none when every
    // regimen is contraindicated and the report recommends a consultation.
    std::set<ConceptId> firstRegimen;
};

const Patient kPregnant = {.pregnant = true};
const Patient kNursing = {.nursing = true};
constexpr ConceptId kDrugErtapenem = kDrugSurgicalAlternate;
constexpr ConceptId kDrugPenicillinG = kDrugPenicillin;

const FactorCase kCases[] = {
    // Neutropenic and healthcare-associated urosepsis: an antipseudomonal
    // beta-lactam beside vancomycin, cefepime after a penicillin allergy.
    {"SepsisUrinaryMrsaRisk",
     kSyndromeSepsis,
     5369,
     {},
     {kDrugVancomycin, kDrugPiperacillinTazobactam}},
    {"SepsisUrinaryMrsaRiskPenicillinAllergy",
     kSyndromeSepsis,
     5369,
     {{"Penicillins"}},
     {kDrugVancomycin, kDrugCefepime}},
    {"SepsisUrinaryGramPositiveCocci",
     kSyndromeSepsis,
     5381,
     {},
     {kDrugVancomycin, kDrugPiperacillinTazobactam}},
    {"SepsisUrinaryGramPositiveCocciVancomycinAllergy",
     kSyndromeSepsis,
     5381,
     {{"Vancomycin"}},
     {kDrugLinezolid, kDrugPiperacillinTazobactam}},
    {"SepsisUrinaryPenicillinAnaphylaxis",
     kSyndromeSepsis,
     5255,
     {{"Penicillin anaphylaxis"}},
     {kDrugVancomycin, kDrugCefepime}},
    {"SepsisUrinaryPenicillinAndCephalosporinAllergies",
     kSyndromeSepsis,
     5255,
     {{"Penicillins", "Cephalosporins"}},
     {kDrugVancomycin, kDrugAztreonam}},
    {"SepsisSkinPenicillinAllergy",
     kSyndromeSepsis,
     5368,
     {{"Penicillins"}},
     {kDrugVancomycin, kDrugCefepime}},
    // Severe respiratory sepsis keeps Legionella covered.
    {"SepsisRespiratoryQuinoloneAllergy",
     kSyndromeSepsis,
     5359,
     {{"Fluoroquinolones"}},
     {kDrugCefepime, kDrugAzithromycin}},
    {"SepsisRespiratoryNursing",
     kSyndromeSepsis,
     5359,
     kNursing,
     {kDrugCefepime, kDrugAzithromycin}},
    {"SepsisRespiratoryMacrolideAndQuinoloneAllergies",
     kSyndromeSepsis,
     5359,
     {{"Macrolides", "Fluoroquinolones"}},
     {kDrugCefepime, kDrugDoxycycline}},
    {"SepsisRespiratoryMrsaLegionellaPregnantVancomycinAllergy",
     kSyndromeSepsis,
     5358,
     {.allergies = {"Vancomycin"}, .pregnant = true},
     {kDrugLinezolid, kDrugCefepime, kDrugAzithromycin}},
    {"SepsisRespiratoryMrsaLegionellaMacrolideAndQuinoloneAllergies",
     kSyndromeSepsis,
     5358,
     {{"Macrolides", "Fluoroquinolones"}},
     {kDrugVancomycin, kDrugCefepime, kDrugDoxycycline}},
    // No Legionella agent is left in pregnancy after a macrolide allergy.
    {"SepsisRespiratoryMrsaLegionellaPregnantMacrolideAllergy",
     kSyndromeSepsis,
     5358,
     {.allergies = {"Macrolides"}, .pregnant = true},
     {}},
    // Carbapenems after penicillin anaphylaxis.
    {"SepsisAbdominalPenicillinAnaphylaxisMetronidazoleAllergy",
     kSyndromeSepsis,
     5254,
     {{"Penicillin anaphylaxis", "Metronidazole"}},
     {kDrugMeropenem}},
    {"SepsisCnsListeriaPenicillinAnaphylaxisSulfonamideAllergy",
     kSyndromeSepsis,
     5363,
     {{"Penicillin anaphylaxis", "Sulfonamides"}},
     {kDrugVancomycin, kDrugMeropenem}},
    {"MeningitisCellularImmunityPenicillinAnaphylaxisSulfonamideAllergy",
     kSyndromeMeningitis,
     5684,
     {{"Penicillin anaphylaxis", "Sulfonamides"}},
     {kDrugVancomycin, kDrugMeropenem}},
    {"MeningitisListeriaPenicillinAnaphylaxisSulfonamideAllergy",
     kSyndromeMeningitis,
     5692,
     {{"Penicillin anaphylaxis", "Sulfonamides"}},
     {kDrugMeropenem}},
    {"MeningitisListeriaNursingPenicillinAllergy",
     kSyndromeMeningitis,
     5692,
     {.allergies = {"Penicillins"}, .nursing = true},
     {kDrugMeropenem}},
    // A resistant pneumococcus: moxifloxacin after a vancomycin allergy,
    // meropenem beside vancomycin where neither a cephalosporin nor a
    // fluoroquinolone may be given.
    {"MeningitisResistantPneumococcusVancomycinAllergy",
     kSyndromeMeningitis,
     5689,
     {{"Vancomycin"}},
     {kDrugMoxifloxacin}},
    {"MeningitisResistantPneumococcusPregnantCephalosporinAllergy",
     kSyndromeMeningitis,
     5689,
     {.allergies = {"Cephalosporins"}, .pregnant = true},
     {kDrugVancomycin, kDrugMeropenem}},
    // Cocci not yet named after a vancomycin allergy: linezolid keeps MRSA
    // covered beside meropenem.
    {"MeningitisGramPositiveCocciVancomycinAllergy",
     kSyndromeMeningitis,
     5690,
     {{"Vancomycin"}},
     {kDrugLinezolid, kDrugMeropenem}},
    // The meningococcus near term after a cephalosporin allergy: no
    // chloramphenicol.
    {"MeningitisGramNegativeDiplococciLastTrimesterCephalosporinAllergy",
     kSyndromeMeningitis,
     5691,
     {.allergies = {"Cephalosporins"}, .pregnant = true, .lastTrimester = true},
     {kDrugMeropenem}},
    {"MeningitisSusceptibleMeningococcusCephalosporinAllergy",
     kSyndromeMeningitis,
     5697,
     {{"Cephalosporins"}},
     {kDrugPenicillinG}},
    // Diverticulitis: ertapenem, not meropenem, for a mild to moderate
    // infection; by mouth, cefuroxime with metronidazole.
    {"DiverticulitisAdmittedPregnant", kSyndromeDiverticulitis, 5438, kPregnant, {kDrugErtapenem}},
    {"DiverticulitisAdmittedMetronidazoleAllergy",
     kSyndromeDiverticulitis,
     5438,
     {{"Metronidazole"}},
     {kDrugErtapenem}},
    {"DiverticulitisMildNursingPenicillinAnaphylaxis",
     kSyndromeDiverticulitis,
     5437,
     {.allergies = {"Penicillin anaphylaxis"}, .nursing = true},
     {kDrugCefuroxime, kDrugMetronidazole}},
    {"DiverticulitisMildPregnantPenicillinAllergy",
     kSyndromeDiverticulitis,
     5437,
     {.allergies = {"Penicillins"}, .pregnant = true},
     {}},
    {"DiverticulitisSeverePenicillinAnaphylaxisMetronidazoleAllergy",
     kSyndromeDiverticulitis,
     5441,
     {{"Penicillin anaphylaxis", "Metronidazole"}},
     {kDrugMeropenem}},
    // Diabetic foot with MRSA risk: ampicillin-sulbactam beside vancomycin.
    {"DiabeticFootMrsaRisk",
     kSyndromeDiabeticFoot,
     5425,
     {},
     {kDrugVancomycin, kDrugAmpicillinSulbactam}},
    {"DiabeticFootMrsaRiskPenicillinAllergy",
     kSyndromeDiabeticFoot,
     5425,
     {{"Penicillins"}},
     {kDrugVancomycin, kDrugMeropenem}},
    {"DiabeticFootTreatedMildLastTrimesterPenicillinAnaphylaxis",
     kSyndromeDiabeticFoot,
     1461,
     {.allergies = {"Penicillin anaphylaxis"}, .pregnant = true, .lastTrimester = true},
     {kDrugCefuroxime, kDrugMetronidazole}},
};

void PrintTo(const FactorCase& row, std::ostream* out) {
    *out << row.name;
}

class DemoFactorCasesC : public DemoKbTest, public ::testing::WithParamInterface<FactorCase> {
  protected:
    std::vector<ConceptId> Allergies(const std::vector<std::string>& names) {
        std::vector<ConceptId> allergies;
        const AllergyTable table(ctx_->kbAllergy);
        for (const std::string& name : names) {
            for (int i = 0; i < table.Count(); ++i) {
                if (name == table[i].name) {
                    allergies.push_back(table[i].conceptId);
                    if (table[i].conceptId == kAllergyImmediatePenicillinReaction) {
                        allergies.push_back(kDrugClassPenicillins);
                    }
                }
            }
        }
        EXPECT_GE(allergies.size(), names.size()) << "an allergy the screens do not offer";
        return allergies;
    }
};

TEST_P(DemoFactorCasesC, FirstRegimenKeepsTheCover) {
    const FactorCase& row = GetParam();
    const DemoPathSurvey& survey = SurveyDemoPaths(ctx_, row.syndrome);
    const auto found = survey.firstPaths.find(row.management);
    ASSERT_NE(found, survey.firstPaths.end()) << "no path reaches " << row.management;
    DemoPath path = found->second;
    path.input.allergies = Allergies(row.patient.allergies);
    path.pregnant = row.patient.pregnant;
    path.lastTrimester = row.patient.lastTrimester;
    path.nursing = row.patient.nursing;
    if (path.pregnant || path.nursing) {
        path.input.patient.male = 0;
        path.input.patient.female = 1;
    }
    EnterDemoPath(ctx_, path);
    // The factors screen offers again what the changed patient allows.
    const std::vector<ConceptId> offered = OfferedFactors(ctx_);
    std::vector<ConceptId>& ticked = path.input.factors;
    ticked.erase(std::remove_if(ticked.begin(), ticked.end(),
                                [&](ConceptId f) {
                                    return std::find(offered.begin(), offered.end(), f) ==
                                           offered.end();
                                }),
                 ticked.end());
    EnterDemoPath(ctx_, path);
    const int success = Compute();
    ASSERT_NE(groups_, nullptr);
    EXPECT_EQ(groups_->managementId, row.management);
    if (row.firstRegimen.empty()) {
        EXPECT_NE(success, 1);
        ExpectStartsWith(groups_->noteText, kAllContraindicatedMessage);
        return;
    }
    ASSERT_EQ(success, 1) << (groups_->noteText != nullptr ? groups_->noteText : "");
    ASSERT_NE(groups_->items, nullptr);
    std::set<ConceptId> first;
    for (const RegimenItem* item = groups_->items;
         item != nullptr && item->regimenId == groups_->items->regimenId; item = item->next) {
        first.insert(item->drugId);
        EXPECT_NE(item->doses, nullptr) << item->drugName << " has no dose line";
    }
    EXPECT_EQ(first, row.firstRegimen) << "first regimen " << groups_->items->regimenId;
}

std::string FactorCaseName(const ::testing::TestParamInfo<FactorCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(GroupC, DemoFactorCasesC, ::testing::ValuesIn(kCases), FactorCaseName);

} // namespace
