// TEMPORARY probe (not committed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/kb_entries.h"
#include "engine/regimen_pipeline.h"
#include "suite/calculators.h"
#include "suite/concept_ids.h"
#include "tests/support/demo_case.h"
#include "tests/support/demo_paths.h"

using namespace concepts;

namespace {
struct PF {
    std::string name;
    std::vector<ConceptId> allergies = {};
    bool pregnant = false, last = false, nursing = false, low = false;
};
PF Both(const PF& a, const PF& b) {
    PF r = a;
    r.name += " + " + b.name;
    for (ConceptId x : b.allergies)
        if (std::find(r.allergies.begin(), r.allergies.end(), x) == r.allergies.end())
            r.allergies.push_back(x);
    r.pregnant |= b.pregnant;
    r.last |= b.last;
    r.nursing |= b.nursing;
    return r;
}
DemoPatient WithClearance(DemoPatient patient, float clearance) {
    for (int tenths = 10; tenths <= 200; ++tenths) {
        const float creatinine = static_cast<float>(tenths) / 10.0f;
        const ClearanceResult result = ComputeCreatinineClearance(
            {.serumCreatinine = creatinine, .male = patient.male != 0, .female = patient.female != 0,
             .ageYears = static_cast<float>(patient.ageDays / 365), .actualWeightKg = patient.weightKg,
             .heightCm = patient.heightCm, .idealWeightKg = patient.idealWeightKg,
             .bodySurfaceArea = ComputeBsa(patient.heightCm, patient.weightKg)});
        if (result.value <= clearance) {
            patient.serumCreatinine = creatinine;
            patient.creatinineClearance = result.value;
            return patient;
        }
    }
    return patient;
}
class ZzProbe : public DemoKbTest {
  protected:
    std::string Run(DemoPath path, const PF& f) {
        path.input.allergies = f.allergies;
        if (f.pregnant || f.nursing) {
            path.input.patient.male = 0;
            path.input.patient.female = 1;
        }
        path.pregnant = f.pregnant;
        path.lastTrimester = f.last;
        path.nursing = f.nursing;
        if (f.low) path.input.patient = WithClearance(path.input.patient, 10.0f);
        EnterDemoPath(ctx_, path);
        const std::vector<ConceptId> offered = OfferedFactors(ctx_);
        auto& ticked = path.input.factors;
        auto it = std::remove_if(ticked.begin(), ticked.end(), [&](ConceptId x) {
            return std::find(offered.begin(), offered.end(), x) == offered.end();
        });
        if (it != ticked.end()) {
            ticked.erase(it, ticked.end());
            EnterDemoPath(ctx_, path);
        }
        const int ok = Compute();
        std::string out = "[" + std::to_string(groups_ ? groups_->managementId : 0) + "] ";
        if (ok != 1 || !groups_ || !groups_->items) {
            const char* n = groups_ && groups_->noteText ? groups_->noteText : "";
            return out + "NOTHING: " + std::string(n, std::min<size_t>(80, std::strcspn(n, "\n")));
        }
        int shown = 0;
        std::uint16_t reg = 0;
        for (const RegimenItem* i = groups_->items; i; i = i->next) {
            if (i->regimenId != reg) {
                if (++shown > 2) break;
                reg = i->regimenId;
                out += (shown > 1 ? "  ||  " : "") + std::to_string(reg) + " L" +
                       std::to_string(i->line) + "." + std::to_string(i->preference) + ": ";
            } else {
                out += " + ";
            }
            out += i->drugName ? i->drugName : "?";
            if (shown == 1 && i->doses) {
                out += std::string(" (") + i->doses->doseText + " " +
                       (i->doses->frequency ? i->doses->frequency : "") + ")";
            }
        }
        return out;
    }
};
TEST_F(ZzProbe, Dump) {
    const char* which = std::getenv("PROBE_SYND");
    if (!which) GTEST_SKIP();
    const char* pairsEnv = std::getenv("PROBE_PAIRS");
    const char* mgEnv = std::getenv("PROBE_MGMT");
    ConceptId synd = std::strtoull(which, nullptr, 10);
    std::vector<PF> single;
    const AllergyTable allergies(ctx_->kbAllergy);
    PF anaph;
    for (int i = 0; i < allergies.Count(); ++i) {
        const AllergyEntry e = allergies[i];
        if (e.conceptId == kAllergyNone) continue;
        if (e.conceptId == kAllergyImmediatePenicillinReaction) {
            anaph = {.name = "anaph", .allergies = {kAllergyImmediatePenicillinReaction, kDrugClassPenicillins}};
            single.push_back(anaph);
        } else {
            single.push_back({.name = std::string("A:") + e.name, .allergies = {e.conceptId}});
        }
    }
    std::vector<PF> fs = {{.name = "none"}};
    for (auto& s : single) fs.push_back(s);
    for (auto& s : single)
        if (s.name != "anaph" && s.name != "A:Penicillins") fs.push_back(Both(anaph, s));
    PF women[] = {{.name = "pregnant", .pregnant = true},
                  {.name = "lasttri", .pregnant = true, .last = true},
                  {.name = "nursing", .nursing = true}};
    for (auto& w : women) fs.push_back(w);
    fs.push_back({.name = "crcl10", .low = true});
    if (pairsEnv) {
        for (auto& w : women)
            for (auto& s : single) fs.push_back(Both(w, s));
        for (size_t i = 0; i < single.size(); ++i)
            for (size_t j = i + 1; j < single.size(); ++j)
                if (single[i].name != "anaph" && single[j].name != "anaph") fs.push_back(Both(single[i], single[j]));
    }
    const DemoPathSurvey& survey = SurveyDemoPaths(ctx_, synd);
    for (const auto& [m, path] : survey.firstPaths) {
        if (mgEnv && std::string(mgEnv).find(std::to_string(m)) == std::string::npos) continue;
        std::printf("=== %u %s\n", static_cast<unsigned>(m), DescribeDemoPath(path).c_str());
        for (auto& f : fs) std::printf("%u | %s | %s\n", static_cast<unsigned>(m), f.name.c_str(), Run(path, f).c_str());
    }
}
} // namespace
