// Every renal band of the demonstration knowledge base against the label: at
// each clearance the program can show, the daily amount of every dose item
// that has bands is no more than its drug's label (or the common published
// schedule) gives there. The program rounds the Cockcroft-Gault clearance to
// whole mL/min, so a shown clearance of 10 may be 9.5: a label row that starts
// at 10 holds only from a shown 11, and the row below it holds at 10.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/dose_lines.h"
#include "engine/kb_entries.h"
#include "engine/lookups.h"
#include "suite/calculators.h"
#include "tests/support/demo_case.h"
#include "tests/support/dosed_items.h"

namespace {

using DemoRenalLabels = DemoKbTest;

// What a label row limits: the daily amount as a share of the item's own
// daily amount at normal kidney function, in mg a day, or in mg per kg of
// actual weight a day.
enum class Basis { Share, MgADay, MgPerKgADay };

// The most a day a label gives at a shown clearance above `above` mL/min down
// to the next row's. A row the label starts at b with a row "below b" (or
// "b or below") under it is above b: a shown b may be b - 0.5. A row starting
// at b under a row ending at b - 1 is above b - 1.
struct LabelRow {
    int above;
    double most; // 0: the drug is avoided
};

struct LabelSchedule {
    const char* drug; // as "Name Drug" names it
    int route;        // 0: every route
    // The daily amount at normal function (mg) of the items the schedule is
    // for, where the label gives the drug more than one; 0: every item.
    double fullDailyMg;
    Basis basis;
    std::vector<LabelRow> rows; // highest first; the last row is above -1
    const char* source;
};

constexpr int kAll = -1;
constexpr double kNoLimit = 1e9;

const std::vector<LabelSchedule>& LabelSchedules() {
    static const std::vector<LabelSchedule> schedules = {
        {"Acyclovir",
         kRouteIV,
         0,
         Basis::Share,
         {{50, 1.0}, {25, 0.67}, {10, 0.34}, {kAll, 0.17}},
         "IV label: 25-50 q12h, 10-25 q24h, 0-10 half q24h"},
        {"Acyclovir",
         kRoutePO,
         0,
         Basis::Share,
         {{10, 1.0}, {kAll, 0.5}},
         "oral label: 0-10 mL/min 200 mg q12h for 400 mg doses, 800 mg q12h for 800 mg"},
        {"Amoxicillin",
         0,
         0,
         Basis::MgADay,
         {{30, kNoLimit}, {10, 1000}, {kAll, 500}},
         "label: not the 875 mg tablet below 30; 10-30 250-500 mg q12h, below 10 q24h"},
        {"Amoxicillin-clavulanate",
         0,
         0,
         Basis::MgADay,
         {{30, kNoLimit}, {10, 1000}, {kAll, 500}},
         "label (amoxicillin): no 875 mg tablet below 30; 10-30 500 mg q12h, below 10 q24h"},
        {"Ampicillin",
         0,
         0,
         Basis::MgADay,
         {{50, 12000}, {10, 8000}, {kAll, 4000}},
         "Sanford Guide: 10-50 q6-12h, below 10 q12-24h (2 g doses)"},
        {"Ampicillin-sulbactam",
         0,
         0,
         Basis::Share,
         {{29, 1.0}, {14, 0.5}, {kAll, 0.25}},
         "label: 15-29 q12h, 5-14 q24h"},
        {"Aztreonam",
         0,
         0,
         Basis::Share,
         {{30, 1.0}, {10, 0.5}, {kAll, 0.25}},
         "label: 10-30 half dose, below 10 a quarter"},
        {"Cefazolin",
         0,
         0,
         Basis::Share,
         {{34, 1.0}, {10, 0.34}, {kAll, 0.17}},
         "label: 11-34 half dose q12h, 10 or below half dose q18-24h"},
        {"Cefepime",
         0,
         0,
         Basis::Share,
         {{60, 1.0}, {29, 0.67}, {10, 0.34}, {kAll, 0.17}},
         "label (2 g q8h): 30-60 q12h, 11-29 q24h, 10 or below 1 g q24h"},
        {"Cefixime",
         0,
         0,
         Basis::Share,
         {{60, 1.0}, {20, 0.75}, {kAll, 0.5}},
         "label: 21-60 three quarters of the dose, 20 or below half"},
        {"Cefotaxime", 0, 0, Basis::Share, {{20, 1.0}, {kAll, 0.5}}, "label: below 20 half dose"},
        {"Cefuroxime",
         kRouteIV,
         0,
         Basis::Share,
         {{20, 1.0}, {10, 0.34}, {kAll, 0.17}},
         "IV label: 10-20 750 mg q12h, below 10 750 mg q24h"},
        {"Cefuroxime",
         kRoutePO,
         0,
         Basis::Share,
         {{29, 1.0}, {10, 0.5}, {kAll, 0.25}},
         "oral label: 10-29 q24h, below 10 q48h"},
        {"Cephalexin",
         0,
         0,
         Basis::MgADay,
         {{59, kNoLimit}, {29, 1000}, {14, 750}, {kAll, 250}},
         "label: 30-59 at most 1 g a day, 15-29 250 mg q8-12h, 5-14 250 mg q24h"},
        {"Ciprofloxacin",
         kRouteIV,
         0,
         Basis::MgADay,
         {{50, 1200}, {29, 800}, {kAll, 400}},
         "IV label: 5-29 400 mg q18-24h; Sanford Guide: 30-50 q12h"},
        {"Ciprofloxacin",
         kRoutePO,
         0,
         Basis::MgADay,
         {{50, 1500}, {29, 1000}, {kAll, 667}},
         "oral label: 30-50 250-500 mg q12h, 5-29 250-500 mg q18h"},
        {"Daptomycin", 0, 0, Basis::Share, {{30, 1.0}, {kAll, 0.5}}, "label: below 30 q48h"},
        {"Ertapenem",
         0,
         0,
         Basis::Share,
         {{30, 1.0}, {kAll, 0.5}},
         "label: 30 or below 500 mg a day"},
        {"Famciclovir",
         0,
         750,
         Basis::Share,
         {{59, 1.0}, {39, 0.67}, {20, 0.34}, {kAll, 0.17}},
         "label (q8h doses): 40-59 q12h, 20-39 q24h, below 20 half q24h"},
        {"Famciclovir",
         0,
         500,
         Basis::Share,
         {{39, 1.0}, {20, 0.5}, {kAll, 0.25}},
         "label (suppressive 250 mg q12h): 20-39 125 mg q12h, below 20 125 mg q24h"},
        {"Famciclovir",
         0,
         250,
         Basis::Share,
         {{39, 1.0}, {kAll, 0.5}},
         "label (125 mg q12h): below 40 q24h"},
        {"Fluconazole",
         0,
         0,
         Basis::Share,
         {{50, 1.0}, {kAll, 0.5}},
         "label: 50 or below half dose"},
        // Extended-interval (Hartford nomogram) and conventional q8h doses: the
        // most of either at each clearance, every band followed by levels.
        {"Gentamicin",
         0,
         0,
         Basis::Share,
         {{59, 1.0}, {39, 0.67}, {29, 0.67}, {20, 0.5}, {10, 0.34}, {kAll, 0.17}},
         "Hartford nomogram 40-59 q36h, 20-39 q48h; conventional label interval 8 x serum "
         "creatinine; Sanford Guide 10-19 3 mg/kg q48h, below 10 2 mg/kg q72h"},
        {"Levofloxacin",
         0,
         750,
         Basis::Share,
         {{49, 1.0}, {19, 0.5}, {kAll, 0.34}},
         "label (750 mg): 20-49 q48h, 10-19 500 mg q48h"},
        {"Levofloxacin",
         0,
         500,
         Basis::Share,
         {{49, 1.0}, {19, 0.5}, {kAll, 0.25}},
         "label (500 mg): 20-49 250 mg q24h, 10-19 250 mg q48h"},
        {"Levofloxacin",
         0,
         250,
         Basis::Share,
         {{19, 1.0}, {kAll, 0.5}},
         "label (250 mg): 10-19 q48h"},
        {"Meropenem",
         0,
         0,
         Basis::Share,
         {{50, 1.0}, {25, 0.67}, {10, 0.34}, {kAll, 0.17}},
         "label: 26-50 q12h, 10-25 half q12h, below 10 half q24h"},
        {"Nitrofurantoin",
         0,
         0,
         Basis::Share,
         {{30, 1.0}, {kAll, 0.0}},
         "AGS Beers 2019: avoid below 30 (label: below 60)"},
        {"Ofloxacin",
         0,
         0,
         Basis::Share,
         {{50, 1.0}, {20, 0.5}, {kAll, 0.25}},
         "label: 20-50 q24h, below 20 half q24h"},
        {"Oseltamivir",
         0,
         0,
         Basis::Share,
         {{60, 1.0}, {30, 0.4}, {10, 0.2}, {kAll, 0.0}},
         "label: 31-60 30 mg q12h, 11-30 30 mg q24h, 10 or below not without dialysis"},
        {"Penicillin G",
         0,
         0,
         Basis::Share,
         {{50, 1.0}, {10, 0.5}, {kAll, 0.25}},
         "potassium salt label: above 10 half the dose q4-5h, below 10 half q8-10h"},
        {"Piperacillin-tazobactam",
         0,
         0,
         Basis::Share,
         {{40, 1.0}, {20, 0.75}, {kAll, 0.5}},
         "label: 20-40 3.375 g q6h, below 20 2.25 g q6h"},
        {"Streptomycin",
         0,
         0,
         Basis::Share,
         {{50, 1.0}, {10, 0.5}, {kAll, 0.17}},
         "Sanford Guide: 10-50 q24-72h, below 10 q72-96h"},
        {"Sulfamethoxazole/trimethoprim",
         0,
         0,
         Basis::Share,
         {{30, 1.0}, {15, 0.5}, {kAll, 0.0}},
         "label: 15-30 half dose, below 15 not recommended"},
        {"Valacyclovir",
         0,
         2000,
         Basis::Share,
         {{29, 1.0}, {10, 0.5}, {kAll, 0.25}},
         "label (1 g q12h): 10-29 1 g q24h, below 10 500 mg q24h"},
        {"Valacyclovir",
         0,
         1000,
         Basis::Share,
         {{29, 1.0}, {kAll, 0.5}},
         "label (500 mg q12h, 1 g q24h): below 30 500 mg q24h"},
        // The published schedules give no q8h below 90 and no q12h from 50;
        // the 80 kg review patient accumulates on q24h below 30 (ASHP 2020:
        // AUC 400-600 mg h/L), so the interval is q48h there, redosed by levels.
        {"Vancomycin",
         0,
         0,
         Basis::MgPerKgADay,
         {{90, 45}, {50, 30}, {30, 15}, {kAll, 7.5}},
         "Sanford Guide: above 50-90 15 mg/kg q12h, 10-50 q24-96h; ASHP 2020"},
        {"Voriconazole",
         0,
         0,
         Basis::Share,
         {{kAll, 1.0}},
         "label: no oral or IV dose reduction; IV vehicle accumulates below 50"},
    };
    return schedules;
}

// The schedule of the drug for the route and the item's full daily amount.
const LabelSchedule* FindSchedule(const std::string& drug, int route, double fullDailyMg) {
    const LabelSchedule* found = nullptr;
    for (const LabelSchedule& schedule : LabelSchedules()) {
        if (drug != schedule.drug || (schedule.route != 0 && schedule.route != route)) {
            continue;
        }
        if (schedule.fullDailyMg != 0 && (fullDailyMg < schedule.fullDailyMg * 0.99 ||
                                          fullDailyMg > schedule.fullDailyMg * 1.01)) {
            continue;
        }
        if (found == nullptr || found->route == 0) {
            found = &schedule;
        }
    }
    return found;
}

const LabelRow& RowAt(const LabelSchedule& schedule, int shown) {
    for (const LabelRow& row : schedule.rows) {
        if (shown > row.above) {
            return row;
        }
    }
    return schedule.rows.back();
}

// The clearance the program shows for the review's man of 60, 175 cm and
// 80 kg with a creatinine of 8.0 is 10, though Cockcroft-Gault gives 9.86:
// the bands are read at that rounded value.
TEST_F(DemoRenalLabels, AClearanceJustBelowTenIsShownAsTen) {
    ClearanceInputs in{};
    in.serumCreatinine = 8.0f;
    in.male = true;
    in.ageYears = 60.0f;
    in.actualWeightKg = 80.0f;
    in.heightCm = 175.0f;
    in.idealWeightKg = 70.5f;
    in.bodySurfaceArea = 1.96f;
    const ClearanceResult result = ComputeCreatinineClearance(in);
    ASSERT_TRUE(result.computable);
    EXPECT_EQ(result.value, 10.0f) << result.formula;
}

TEST_F(DemoRenalLabels, NoBandGivesMoreADayThanTheLabelAtAnyShownClearance) {
    EnterPatient(ctx_, AdultOf70Kg(45, true));
    std::vector<std::string> wrong;
    std::set<std::string> missing;
    int checked = 0;
    for (const DosedItem& dosed : ItemsWithBands(ctx_)) {
        const char* drugName = LookupDrugName(ctx_, dosed.rule.drug, nullptr);
        const std::string drug = drugName != nullptr ? drugName : std::to_string(dosed.rule.drug);
        auto dailyAt = [&](float clearance, bool* avoided) {
            ctx_->creatinineClearance = clearance;
            DoseLine* lines =
                BuildDoseLines(ctx_, dosed.rule.drug, dosed.rule.route, dosed.rule.doseClass,
                               static_cast<DoseType>(dosed.rule.doseType), ctx_->weightKg, nullptr);
            *avoided = lines != nullptr && lines->dose == 0;
            const double daily = lines != nullptr ? DailyAmount(ctx_, lines) : -1.0;
            FreeDoseLines(&lines);
            return daily;
        };
        bool avoided = false;
        const double full = dailyAt(100.0f, &avoided);
        const double fullMg =
            dosed.item.unit == kUnitGm || dosed.item.unit <= 2 ? full / 1000.0 : 0;
        const LabelSchedule* schedule = FindSchedule(drug, dosed.rule.route, fullMg);
        const std::string what = drug + ", dose item " + std::to_string(dosed.item.doseItemId) +
                                 " (band group " + std::to_string(dosed.item.renalAdjustmentId) +
                                 ")";
        if (schedule == nullptr) {
            missing.insert(what + ": no label schedule");
            continue;
        }
        const LabelRow* failedRow = nullptr;
        int failedFrom = 0;
        int failedTo = 0;
        std::string failedText;
        auto flush = [&]() {
            if (failedRow != nullptr) {
                wrong.push_back(what + " at " + std::to_string(failedFrom) + "-" +
                                std::to_string(failedTo) + " mL/min: " + failedText + " (" +
                                schedule->source + ")");
                failedRow = nullptr;
            }
        };
        for (int shown = 99; shown >= 0; --shown) {
            const double daily = dailyAt(static_cast<float>(shown), &avoided);
            const LabelRow& row = RowAt(*schedule, shown);
            ++checked;
            double given = daily;
            double most = row.most;
            const char* unit = "";
            switch (schedule->basis) {
            case Basis::Share:
                given = full > 0.0 ? daily / full : 0.0;
                unit = " of the full daily amount";
                break;
            case Basis::MgADay:
                given = daily / 1000.0;
                unit = " mg a day";
                break;
            case Basis::MgPerKgADay:
                given = daily / 1000.0 / static_cast<double>(ctx_->weightKg);
                unit = " mg/kg a day";
                break;
            }
            const bool fails = daily < 0.0 || given > most * 1.01 + 1e-9;
            if (fails && failedRow == &row) {
                failedFrom = shown;
                continue;
            }
            flush();
            if (fails) {
                char text[160];
                std::snprintf(text, sizeof text, "%.3g%s where the label gives at most %.3g%s",
                              given, unit, most, avoided ? " (avoided)" : "");
                failedRow = &row;
                failedFrom = shown;
                failedTo = shown;
                failedText = text;
            }
        }
        flush();
    }
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(missing.empty()) << JoinLines({missing.begin(), missing.end()});
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " ranges:\n" << JoinLines(wrong);
}

} // namespace
