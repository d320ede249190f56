#include "tests/support/dosed_items.h"

#include "engine/dose_lines.h"

#include <strings.h>

#include <set>
#include <utility>

std::vector<DosedItem> DosedItems(const EngineContext* ctx) {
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
            if (items[i].doseItemId == rule.doseItemId) {
                dosed.push_back({rule, items[i]});
            }
        }
    }
    return dosed;
}

std::vector<DosedItem> ItemsWithBands(const EngineContext* ctx) {
    std::vector<DosedItem> banded;
    for (const DosedItem& dosed : DosedItems(ctx)) {
        if (dosed.item.renalAdjustmentId != 0) {
            banded.push_back(dosed);
        }
    }
    return banded;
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
