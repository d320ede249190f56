// Every dosing rule of the demonstration knowledge base serves every age that
// the Patient Data screen accepts: a drug dosed by some rule gets a dose line
// with an amount, for the same route, dose class and dose type, at the
// youngest and the oldest accepted age and on both sides of every rule's age
// limits, at every creatinine-clearance band of its dose items and with no
// renal adjustment; only a band that says to avoid the drug gives it no
// amount. And no two rules answer the same request for the same patient.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/dose_lines.h"
#include "engine/kb_entries.h"
#include "engine/lookups.h"
#include "suite/patient_age.h"
#include "tests/support/demo_case.h"

namespace {

using DemoDoseRuleAges = DemoKbTest;

// What the engine asks a drug's dose for, as one rule answers it.
struct DoseRequest {
    ConceptId drug;
    RouteCode route;
    DoseClass doseClass;
    DoseType doseType;

    auto Key() const { return std::tie(drug, route, doseClass, doseType); }
    bool operator<(const DoseRequest& other) const { return Key() < other.Key(); }
};

// The engine adjusts no dose at a clearance of 100 mL/min or more.
constexpr float kNoAdjustment = 100.0f;

bool Answers(const DoseClassRegEntry& rule, const DoseRequest& request) {
    return rule.drug == request.drug && rule.active == 1 && rule.route == request.route &&
           static_cast<DoseType>(rule.doseType) == request.doseType &&
           (request.doseClass == 0 || rule.doseClass == request.doseClass);
}

// The youngest and the oldest accepted age, and the days just outside each
// rule's ages that still are accepted: a gap between rules starts at one of
// them.
std::set<std::int32_t> AgesToTry(const DoseClassRegTable& rules, const DoseRequest& request) {
    std::set<std::int32_t> ages = {kAdultFromDays, kOldestPatient};
    for (int i = 0; i < rules.Count(); ++i) {
        const DoseClassRegEntry rule = rules[i];
        if (!Answers(rule, request)) {
            continue;
        }
        for (const std::int64_t day :
             {std::int64_t{rule.lowestAgeDays} - 1, std::int64_t{rule.highestAgeDays} + 1}) {
            if (day >= kAdultFromDays && day <= kOldestPatient) {
                ages.insert(static_cast<std::int32_t>(day));
            }
        }
    }
    return ages;
}

// No adjustment, and the lowest and highest clearance of every renal band
// of the dose items of the rules that answer the request.
std::set<float> ClearancesToTry(EngineContext* ctx, const DoseRequest& request) {
    std::set<float> clearances = {kNoAdjustment};
    const DoseClassRegTable rules(ctx->kbDoseClassReg);
    const DoseItemTable items(ctx->kbDoseItem2);
    const DoseAdjustTable bands(ctx->kbDoseAdjust2);
    for (int r = 0; r < rules.Count(); ++r) {
        if (!Answers(rules[r], request)) {
            continue;
        }
        for (int i = 0; i < items.Count(); ++i) {
            const DoseItemEntry item = items[i];
            if (item.doseItemId != rules[r].doseItemId || item.renalAdjustmentId == 0) {
                continue;
            }
            for (int b = 0; b < bands.Count(); ++b) {
                const DoseAdjustEntry band = bands[b];
                if (band.renalAdjustmentId == item.renalAdjustmentId) {
                    clearances.insert(static_cast<float>(band.lowestClearance));
                    clearances.insert(static_cast<float>(band.highestClearance));
                }
            }
        }
    }
    return clearances;
}

std::string Described(EngineContext* ctx, const DoseRequest& request) {
    const char* name = LookupDrugName(ctx, request.drug, nullptr);
    char route[kUnitTextSize];
    RouteCodeText(request.route, route);
    return std::string(name != nullptr ? name : "?") + " (" + std::to_string(request.drug) + ") " +
           route + " class " + std::to_string(request.doseClass) + " type " +
           std::to_string(request.doseType);
}

// A line without an amount stands for a band that stops the drug.
bool Avoided(const DoseLine& line) {
    return line.text1 != nullptr && std::strncmp(line.text1, "Avoid", 5) == 0;
}

TEST_F(DemoDoseRuleAges, EveryAcceptedAgeGetsADoseAtEveryClearanceBand) {
    const DoseClassRegTable rules(ctx_->kbDoseClassReg);
    ASSERT_GT(rules.Count(), 0);
    std::set<DoseRequest> requests;
    for (int i = 0; i < rules.Count(); ++i) {
        const DoseClassRegEntry rule = rules[i];
        if (rule.active == 1) {
            requests.insert(
                {rule.drug, rule.route, rule.doseClass, static_cast<DoseType>(rule.doseType)});
        }
    }

    // A man of 175 cm and 70 kg; only the age and the clearance change. A
    // band may stop a drug (dose 0) when its text says to avoid it.
    EnterPatient(ctx_, AdultOf70Kg(45, true));
    std::string missing;
    int bandsTried = 0;
    for (const DoseRequest& request : requests) {
        const std::set<float> clearances = ClearancesToTry(ctx_, request);
        bandsTried += static_cast<int>(clearances.size()) - 1;
        for (const std::int32_t age : AgesToTry(rules, request)) {
            std::string undosed;
            for (const float clearance : clearances) {
                ctx_->ageDays = age;
                ctx_->creatinineClearance = clearance;
                DoseLine* lines =
                    BuildDoseLines(ctx_, request.drug, request.route, request.doseClass,
                                   request.doseType, ctx_->weightKg, nullptr);
                if (lines == nullptr || (lines->dose == 0 && !Avoided(*lines))) {
                    undosed += " " + std::to_string(static_cast<int>(clearance));
                }
                FreeDoseLines(&lines);
            }
            if (!undosed.empty()) {
                missing += Described(ctx_, request) + ", " + std::to_string(age) +
                           " days: no dose at clearance" + undosed + "\n";
            }
        }
    }
    EXPECT_TRUE(missing.empty()) << missing;
    EXPECT_GT(bandsTried, 0);
}

// Of two active rules that answer one request for the same age and weight,
// the engine takes the later one without a word: one of them is never given.
TEST_F(DemoDoseRuleAges, NoTwoRulesAnswerOneRequestForOnePatient) {
    const DoseClassRegTable rules(ctx_->kbDoseClassReg);
    std::vector<std::string> clashes;
    for (int i = 0; i < rules.Count(); ++i) {
        const DoseClassRegEntry a = rules[i];
        for (int j = i + 1; a.active == 1 && j < rules.Count(); ++j) {
            const DoseClassRegEntry b = rules[j];
            const bool sameRequest = b.active == 1 && a.drug == b.drug && a.route == b.route &&
                                     a.doseClass == b.doseClass && a.doseType == b.doseType;
            const bool sharedAges =
                a.lowestAgeDays <= b.highestAgeDays && b.lowestAgeDays <= a.highestAgeDays;
            const bool sharedWeights =
                a.lowestWeightKg <= b.highestWeightKg && b.lowestWeightKg <= a.highestWeightKg;
            if (sameRequest && sharedAges && sharedWeights) {
                clashes.push_back(Described(ctx_, {a.drug, a.route, a.doseClass,
                                                   static_cast<DoseType>(a.doseType)}) +
                                  ": dose items " + std::to_string(a.doseItemId) + " and " +
                                  std::to_string(b.doseItemId));
            }
        }
    }
    EXPECT_TRUE(clashes.empty()) << JoinLines(clashes);
}

} // namespace
