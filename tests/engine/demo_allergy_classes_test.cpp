// Every drug class that the Allergies screens offer holds the demonstration
// drugs of its family, so that an allergy to the class excludes them: the
// knowledge base compiled from data/kb, read through the drug hierarchy as
// the contraindication filter reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/candidate_filters.h"
#include "engine/kb_entries.h"
#include "engine/knowledge_base.h"
#include "engine/lookups.h"
#include "suite/concept_ids.h"
#include "suite/concept_list.h"
#include "tests/platform/temp_device_folder.h"
#include "tests/support/demo_case.h"
#include "tools/kbc/kb_compiler.h"

using namespace concepts;

namespace {

namespace fs = std::filesystem;

// A drug belongs to a family when its name holds one of the family's parts
// (compared in lower case); the family is the offered allergy of that name.
struct DrugFamily {
    const char* allergyName;
    std::vector<const char*> nameParts;
};
const std::vector<DrugFamily> kFamilies = {
    {"Penicillins", {"cillin"}},
    {"Cephalosporins", {"cef", "ceph"}},
    {"Sulfonamides", {"sulfa"}},
    {"Macrolides", {"thromycin"}},
    {"Fluoroquinolones", {"floxacin"}},
    {"Tetracyclines", {"cycline"}},
    {"Aminoglycosides", {"micin", "kacin", "streptomycin", "tobramycin", "neomycin", "kanamycin"}},
};

// Offered allergies that are neither a drug family nor a drug of the
// vocabulary: an allergy added to the collection must be one or the other,
// or be named here.
const ConceptId kNotADrugClass[] = {kAllergyNone, kAllergyImmediatePenicillinReaction,
                                    kAllergyTetanusToxoid};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool OfFamily(const DrugFamily& family, const char* drugName) {
    const std::string name = Lower(drugName);
    return std::any_of(family.nameParts.begin(), family.nameParts.end(),
                       [&](const char* part) { return name.find(part) != std::string::npos; });
}

const DrugFamily* FamilyNamed(const char* allergyName) {
    for (const DrugFamily& family : kFamilies) {
        if (std::string(family.allergyName) == allergyName) {
            return &family;
        }
    }
    return nullptr;
}

std::string Named(ConceptId id, const char* name) {
    return "\"" + std::string(name) + "\" (" + std::to_string(id) + ")";
}

// What keeps an allergy to an offered class from excluding the drugs of its
// family, one line each.
std::vector<std::string> AllergyClassSlips(EngineContext* ctx) {
    std::vector<std::string> slips;
    const AllergyTable allergies(ctx->kbAllergy);
    const NameDrugTable names(ctx->kbNameDrug);
    for (int a = 0; a < allergies.Count(); ++a) {
        const AllergyEntry allergy = allergies[a];
        const std::string offered = Named(allergy.conceptId, allergy.name);
        const DrugFamily* family = FamilyNamed(allergy.name);
        if (family == nullptr) {
            const bool known = std::find(std::begin(kNotADrugClass), std::end(kNotADrugClass),
                                         allergy.conceptId) != std::end(kNotADrugClass);
            if (!known && !IsVocabularyDrug(ctx, allergy.conceptId)) {
                slips.push_back(offered + " is neither a drug nor a drug family of this test");
            }
            continue;
        }
        bool holdsADrug = false;
        const ScopedConceptList below(
            CollectDescendants(ctx, allergy.conceptId, kDrugHierarchy, 1));
        for (const ConceptNode* node = below.get(); node != nullptr; node = node->next) {
            holdsADrug = holdsADrug || IsVocabularyDrug(ctx, node->key1);
        }
        if (!holdsADrug) {
            slips.push_back(offered + " holds no drug");
        }
        for (int n = 0; n < names.Count(); ++n) {
            const NameDrugEntry drug = names[n];
            if (IsVocabularyDrug(ctx, drug.drug) && OfFamily(*family, drug.name) &&
                IsConceptA(ctx, drug.drug, allergy.conceptId, kDrugHierarchy) == 0) {
                slips.push_back(Named(drug.drug, drug.name) + " is not beneath " + offered);
            }
        }
    }
    return slips;
}

// Compiles the sources into a fresh device folder and opens them.
class CompiledKnowledgeBase {
  public:
    explicit CompiledKnowledgeBase(const fs::path& sources) {
        KbcError error;
        compiled_ = CompileKnowledgeBase(
            sources.string(), folder_.ProgramFolder() + "/CEGermivexDB-Clnx.pdb", 0, &error);
        EXPECT_TRUE(compiled_) << error.Text();
        char text[kKnowledgeBaseErrorSize];
        opened_ = compiled_ && OpenKnowledgeBase(&ctx_, 0, 1, text, sizeof text) == 1;
        EXPECT_TRUE(!compiled_ || opened_) << text;
    }
    ~CompiledKnowledgeBase() {
        if (opened_) {
            CloseKnowledgeBase(&ctx_);
        }
    }
    CompiledKnowledgeBase(const CompiledKnowledgeBase&) = delete;
    CompiledKnowledgeBase& operator=(const CompiledKnowledgeBase&) = delete;

    bool Opened() const { return opened_; }
    EngineContext* Context() { return &ctx_; }

  private:
    TempDeviceFolder folder_;
    EngineContext ctx_{};
    bool compiled_ = false;
    bool opened_ = false;
};

const fs::path kDemoSources = fs::path(CLINAXIS_SOURCE_DIR) / "data" / "kb";

TEST(DemoAllergyClasses, EveryOfferedClassHoldsTheDrugsOfItsFamily) {
    CompiledKnowledgeBase kb(kDemoSources);
    ASSERT_TRUE(kb.Opened());
    EXPECT_EQ(JoinLines(AllergyClassSlips(kb.Context())), "");
    // Every family of this test is offered, so none is checked in vain.
    const AllergyTable allergies(kb.Context()->kbAllergy);
    for (const DrugFamily& family : kFamilies) {
        bool offered = false;
        for (int a = 0; a < allergies.Count(); ++a) {
            offered = offered || std::string(allergies[a].name) == family.allergyName;
        }
        EXPECT_TRUE(offered) << family.allergyName;
    }
}

// After a penicillin allergy, anaphylaxis included, the carbapenems and the
// cephalosporins whose side chain differs from the penicillins' are given;
// those that share one are not, and an allergy to the cephalosporins
// themselves still excludes every one.
struct BetaLactamAfterAllergy {
    const char* drug;
    ConceptId id;
    bool excludedAfterAnaphylaxis;
};
const BetaLactamAfterAllergy kBetaLactams[] = {
    {"cefazolin", kDrugCefazolin, false},   {"cefuroxime", kDrugCefuroxime, false},
    {"cefotaxime", kDrugCefotaxime, false}, {"ceftriaxone", kDrugCeftriaxone, false},
    {"cefixime", kDrugCefixime, false},     {"cefepime", kDrugCefepime, false},
    {"meropenem", kDrugMeropenem, false},   {"ertapenem", 670000003908ULL, false},
    {"cephalexin", kDrugCephalexin, true},  {"cefoxitin", 930000003903ULL, true},
};

std::uint16_t ContraindicationFlags(EngineContext* ctx, ConceptId drug) {
    ScopedConceptList candidates;
    ConceptNode* node = AddConceptTriple(candidates.address(), 1, drug, 0, false);
    node->value1.SetFloat(1.0f);
    ScopedConceptList result;
    ComputeContraindications(ctx, candidates.get(), nullptr, result.address());
    return result.get() == nullptr ? 0 : static_cast<std::uint16_t>(result.get()->value2.AsFloat());
}

TEST(DemoAllergyClasses, BetaLactamsAfterAPenicillinOrCephalosporinAllergy) {
    CompiledKnowledgeBase kb(kDemoSources);
    ASSERT_TRUE(kb.Opened());
    EngineContext* ctx = kb.Context();
    // As the Allergies screen ticks them: the anaphylaxis with the penicillins.
    AddConceptPair(&ctx->allergies, kAllergyImmediatePenicillinReaction, 0, false);
    AddConceptPair(&ctx->allergies, kDrugClassPenicillins, 0, false);
    for (const BetaLactamAfterAllergy& drug : kBetaLactams) {
        EXPECT_EQ(ContraindicationFlags(ctx, drug.id) != 0, drug.excludedAfterAnaphylaxis)
            << drug.drug << " after a penicillin anaphylaxis";
    }
    EXPECT_NE(ContraindicationFlags(ctx, kDrugAmoxicillin), 0);
    FreeConceptList(&ctx->allergies);

    AddConceptPair(&ctx->allergies, kDrugClassCephalosporins, 0, false);
    for (const BetaLactamAfterAllergy& drug : kBetaLactams) {
        const bool cephalosporin = drug.drug[0] == 'c';
        EXPECT_EQ(ContraindicationFlags(ctx, drug.id) != 0, cephalosporin)
            << drug.drug << " after a cephalosporin allergy";
    }
    FreeConceptList(&ctx->allergies);
}

// A copy of the demonstration sources with one file changed: the lines that
// hold `remove` taken out, and `add` appended.
struct SourceSlip {
    const char* name;
    const char* file; // under data/kb
    const char* remove;
    const char* add;
    std::vector<std::string> slips;
};

void PrintTo(const SourceSlip& slip, std::ostream* out) {
    *out << slip.name;
}

class DemoAllergyClassSlips : public ::testing::TestWithParam<SourceSlip> {};

TEST_P(DemoAllergyClassSlips, AreFound) {
    const SourceSlip& slip = GetParam();
    TempDeviceFolder scratch;
    const fs::path sources = fs::path(scratch.DeviceRoot()) / "kb";
    fs::copy(kDemoSources, sources, fs::copy_options::recursive);
    const fs::path file = sources / slip.file;
    std::ifstream in(file);
    std::ostringstream kept;
    int removed = 0;
    for (std::string line; std::getline(in, line);) {
        if (*slip.remove != '\0' && line.find(slip.remove) != std::string::npos) {
            ++removed;
        } else {
            kept << line << "\n";
        }
    }
    in.close();
    ASSERT_EQ(removed > 0, *slip.remove != '\0') << slip.remove;
    std::ofstream(file, std::ios::trunc) << kept.str() << slip.add;

    CompiledKnowledgeBase kb(sources);
    ASSERT_TRUE(kb.Opened());
    EXPECT_EQ(JoinLines(AllergyClassSlips(kb.Context())), JoinLines(slip.slips));
}

INSTANTIATE_TEST_SUITE_P(
    Demo, DemoAllergyClassSlips,
    ::testing::Values(
        SourceSlip{"SulfonamidesWithoutTheirDrug",
                   "drug_hierarchy.tsv",
                   "\tSulfonamides",
                   "",
                   {"\"Sulfonamides\" (21870000003903) holds no drug",
                    "\"Sulfamethoxazole/trimethoprim\" (1230000003909) is not beneath "
                    "\"Sulfonamides\" (21870000003903)"}},
        // The drugs filed only under the modules' own class of the same name.
        SourceSlip{"MacrolidesOfAnotherClass",
                   "drug_hierarchy.tsv",
                   "43010000000904\tMacrolides\t21880000003901",
                   "",
                   {"\"Macrolides\" (21880000003901) holds no drug",
                    "\"Azithromycin\" (900000003909) is not beneath \"Macrolides\" "
                    "(21880000003901)",
                    "\"Erythromycin\" (41840000000908) is not beneath \"Macrolides\" "
                    "(21880000003901)"}},
        SourceSlip{"OneTetracyclineLeftOut",
                   "drug_hierarchy.tsv",
                   "Doxycycline",
                   "",
                   {"\"Doxycycline\" (370000003900) is not beneath \"Tetracyclines\" "
                    "(109970000003905)"}},
        SourceSlip{"AnOfferedClassOfNoKnownFamily",
                   "allergy.tsv",
                   "",
                   "16440000003990\tCarbapenems\n",
                   {"\"Carbapenems\" (16440000003990) is neither a drug nor a drug family "
                    "of this test"}}),
    [](const ::testing::TestParamInfo<SourceSlip>& info) { return std::string(info.param.name); });

} // namespace
