// The renal bands and prices of the demonstration knowledge base, as a
// clinician reads them: every band group reaches down to a clearance of 0
// without a gap, so that no patient sicker than the lowest band gets the full
// dose; no drug is reduced above the clearance where its label starts the
// reduction; as the clearance falls the daily amount never rises, unless the
// drug is to be avoided and the band says so; and each dose has one price.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/dose_lines.h"
#include "engine/kb_entries.h"
#include "engine/lookups.h"
#include "suite/concept_ids.h"
#include "tests/support/demo_case.h"

using namespace concepts;

namespace {

using DemoRenalBands = DemoKbTest;

// The engine adjusts no dose at a clearance of 100 mL/min or more.
constexpr float kNoAdjustment = 100.0f;

std::map<std::uint16_t, std::vector<DoseAdjustEntry>> BandGroups(const EngineContext* ctx) {
    std::map<std::uint16_t, std::vector<DoseAdjustEntry>> groups;
    const DoseAdjustTable bands(ctx->kbDoseAdjust2);
    for (int i = 0; i < bands.Count(); ++i) {
        groups[bands[i].renalAdjustmentId].push_back(bands[i]);
    }
    for (auto& [id, group] : groups) {
        std::sort(group.begin(), group.end(), [](const auto& a, const auto& b) {
            return a.highestClearance > b.highestClearance;
        });
    }
    return groups;
}

bool StartsWith(const char* text, const char* start) {
    return text != nullptr && std::strncmp(text, start, std::strlen(start)) == 0;
}

TEST_F(DemoRenalBands, EveryGroupReachesZeroWithoutAGapOrAnOverlap) {
    const auto groups = BandGroups(ctx_);
    ASSERT_FALSE(groups.empty());
    std::vector<std::string> wrong;
    for (const auto& [id, bands] : groups) {
        const std::string group = "group " + std::to_string(id) + ": ";
        for (std::size_t i = 0; i < bands.size(); ++i) {
            const DoseAdjustEntry& band = bands[i];
            if (band.lowestClearance > band.highestClearance) {
                wrong.push_back(group + "a band runs from " + std::to_string(band.lowestClearance) +
                                " up to " + std::to_string(band.highestClearance));
            }
            // The calculator gives whole mL/min: the next band starts one below.
            if (i + 1 < bands.size() && bands[i + 1].highestClearance + 1 != band.lowestClearance) {
                wrong.push_back(group + "the band below " + std::to_string(band.lowestClearance) +
                                " starts at " + std::to_string(bands[i + 1].highestClearance));
            }
        }
        if (bands.back().lowestClearance != 0) {
            wrong.push_back(group + "stops at " + std::to_string(bands.back().lowestClearance) +
                            " mL/min: below it the full dose is given");
        }
    }
    EXPECT_TRUE(wrong.empty()) << JoinLines(wrong);
}

// The dose items of a drug and the rules that give them.
struct DosedItem {
    DoseClassRegEntry rule;
    DoseItemEntry item;
};

std::vector<DosedItem> ItemsWithBands(const EngineContext* ctx) {
    std::vector<DosedItem> dosed;
    const DoseClassRegTable rules(ctx->kbDoseClassReg);
    const DoseItemTable items(ctx->kbDoseItem2);
    std::set<std::pair<ConceptId, std::uint16_t>> seen;
    for (int r = 0; r < rules.Count(); ++r) {
        const DoseClassRegEntry rule = rules[r];
        if (rule.active != 1 || !seen.insert({rule.drug, rule.doseItemId}).second) {
            continue;
        }
        for (int i = 0; i < items.Count(); ++i) {
            if (items[i].doseItemId == rule.doseItemId && items[i].renalAdjustmentId != 0) {
                dosed.push_back({rule, items[i]});
            }
        }
    }
    return dosed;
}

// Where the labels of the demonstration drugs start their renal reduction:
// no band of the drug reaches above it. A drug whose oral and parenteral
// labels differ names the route (0: every route).
struct LabelStart {
    ConceptId drug;
    std::uint16_t highestReducedClearance;
    int route = 0;
};
constexpr LabelStart kLabelStarts[] = {
    {kDrugVancomycin, 50},           {kDrugCefotaxime, 19},           {kDrugCefazolin, 34},
    {kDrugCefuroxime, 20, kRouteIV}, {kDrugCefuroxime, 29, kRoutePO}, {kDrugNearTermAvoided, 29},
    {kDrugDaptomycin, 29},
};

TEST_F(DemoRenalBands, NoDrugIsReducedAboveWhereItsLabelStarts) {
    const auto groups = BandGroups(ctx_);
    std::vector<std::string> wrong;
    int checked = 0;
    for (const DosedItem& dosed : ItemsWithBands(ctx_)) {
        for (const LabelStart& label : kLabelStarts) {
            if (label.drug != dosed.rule.drug ||
                (label.route != 0 && label.route != dosed.rule.route)) {
                continue;
            }
            ++checked;
            const auto& bands = groups.at(dosed.item.renalAdjustmentId);
            if (!bands.empty() && bands.front().highestClearance > label.highestReducedClearance) {
                wrong.push_back(std::string(LookupDrugName(ctx_, label.drug, nullptr)) +
                                ", dose item " + std::to_string(dosed.item.doseItemId) +
                                ": reduced from " + std::to_string(bands.front().highestClearance) +
                                " mL/min, its label from " +
                                std::to_string(label.highestReducedClearance));
            }
        }
    }
    EXPECT_TRUE(wrong.empty()) << JoinLines(wrong);
    EXPECT_GT(checked, 0);
}

double DosesPerDay(const EngineContext* ctx, const char* frequency) {
    const FreqTable table(ctx->kbFreq);
    for (int i = 0; i < table.Count(); ++i) {
        const FreqEntry entry = table[i];
        if (frequency != nullptr && strcasecmp(entry.text, frequency) == 0) {
            return entry.dosesPerDay;
        }
    }
    return -1.0;
}

// The daily amount of a drug's lines in thousandths of a milligram (or of
// the lines' own unit); -1 when a line's frequency is unknown.
double DailyAmount(const EngineContext* ctx, const DoseLine* lines) {
    double daily = 0.0;
    for (const DoseLine* line = lines; line != nullptr; line = line->next) {
        const double perDay = DosesPerDay(ctx, line->frequency);
        if (perDay < 0.0) {
            return -1.0;
        }
        const double grams = line->unit == kUnitGm ? 1000.0 : 1.0;
        daily += static_cast<double>(line->dose) * grams * perDay;
    }
    return daily;
}

TEST_F(DemoRenalBands, AsClearanceFallsTheDailyAmountNeverRisesUnlessTheDrugIsAvoided) {
    const auto groups = BandGroups(ctx_);
    EnterPatient(ctx_, AdultOf70Kg(45, true));
    std::vector<std::string> wrong;
    for (const DosedItem& dosed : ItemsWithBands(ctx_)) {
        std::set<float, std::greater<>> clearances = {kNoAdjustment};
        for (const DoseAdjustEntry& band : groups.at(dosed.item.renalAdjustmentId)) {
            clearances.insert(static_cast<float>(band.highestClearance));
            clearances.insert(static_cast<float>(band.lowestClearance));
        }
        const char* name = LookupDrugName(ctx_, dosed.rule.drug, nullptr);
        const std::string what = std::string(name != nullptr ? name : "?") + ", dose item " +
                                 std::to_string(dosed.item.doseItemId) + ", at ";
        double previous = -1.0;
        for (const float clearance : clearances) {
            ctx_->creatinineClearance = clearance;
            DoseLine* lines =
                BuildDoseLines(ctx_, dosed.rule.drug, dosed.rule.route, dosed.rule.doseClass,
                               static_cast<DoseType>(dosed.rule.doseType), ctx_->weightKg, nullptr);
            const std::string at = what + std::to_string(static_cast<int>(clearance)) + " mL/min";
            if (lines == nullptr) {
                wrong.push_back(at + ": no dose line");
            } else if (lines->dose == 0) {
                if (!StartsWith(lines->text1, "Avoid")) {
                    wrong.push_back(at + ": dose 0 without a band that says \"Avoid\"");
                }
            } else {
                const double daily = DailyAmount(ctx_, lines);
                if (daily < 0.0) {
                    wrong.push_back(at + ": a frequency the \"Freq\" table does not know");
                } else if (previous >= 0.0 && daily > previous) {
                    wrong.push_back(at + ": " + std::to_string(daily / 1000.0) +
                                    " a day, more than the " + std::to_string(previous / 1000.0) +
                                    " above it");
                }
                previous = daily;
            }
            FreeDoseLines(&lines);
        }
    }
    EXPECT_TRUE(wrong.empty()) << JoinLines(wrong);
}

} // namespace

namespace {

using DemoPriceList = DemoKbTest;

// The cost of a dose comes from the first price row of its drug, route and
// unit amount: a second row with another price is never read, and the cost a
// clinician sees would hang on the order of the files.
TEST_F(DemoPriceList, HoldsOnePriceForEachDrugRouteAndUnitAmount) {
    const PriceTable prices(ctx_->kbPriceList);
    ASSERT_GT(prices.Count(), 0);
    std::set<std::tuple<ConceptId, int, std::uint32_t>> seen;
    std::vector<std::string> repeated;
    for (int i = 0; i < prices.Count(); ++i) {
        const PriceEntry price = prices[i];
        if (!seen.insert({price.drug, price.route, price.unitAmount}).second) {
            const char* name = LookupDrugName(ctx_, price.drug, nullptr);
            repeated.push_back(std::string(name != nullptr ? name : "?") + " route " +
                               std::to_string(price.route) + " unit amount " +
                               std::to_string(price.unitAmount / 1000.0));
        }
    }
    EXPECT_TRUE(repeated.empty()) << JoinLines(repeated);
}

} // namespace
