/*
 * Prices a dose line from the price list and turns the price into cost text. OrderPriceList stores
 * in the context an index of row numbers sorted by drug, tagged with the list it was built for.
 * ForEachPriceRow binary-searches that index when the tag matches the loaded list and scans every
 * row otherwise, visiting a drug's rows in list order either way. ComputeDailyCost prices the line
 * from the first fitting row, and FormatCostText writes the result.
 */
#include "engine/drug_cost.h"

#include <algorithm>

#include "engine/kb_entries.h"
#include "suite/allocation.h"
#include "suite/conversion.h"

namespace {

ConceptId RowDrug(const PriceTable& prices, int row) {
    return ReadU64(prices.EntryBytes(row), PriceLayout::kDrug);
}

// Calls `take(row)` for each price row of the drug, in list order, until it
// returns true.
template <typename Take>
void ForEachPriceRow(const EngineContext* ctx, const PriceTable& prices, ConceptId drug,
                     Take take) {
    // A missing index, or one built for another list, falls back to the scan.
    if (ctx->priceOrder == nullptr || ctx->priceOrderOf != ctx->kbPriceList) {
        for (int i = 0; i < prices.Count(); ++i) {
            if (RowDrug(prices, i) == drug && take(prices[i])) {
                return;
            }
        }
        return;
    }
    const std::uint16_t* first = ctx->priceOrder;
    const std::uint16_t* end = first + prices.Count();
    // lower_bound finds the drug's first index entry; ties were sorted by row number, so the loop
    // then visits rows in list order, like the scan.
    const std::uint16_t* row =
        std::lower_bound(first, end, drug, [&](std::uint16_t at, ConceptId sought) {
            return RowDrug(prices, at) < sought;
        });
    for (; row != end && RowDrug(prices, *row) == drug; ++row) {
        if (take(prices[*row])) {
            return;
        }
    }
}

// Only ASCII letters are case-folded, and a null on either side is no match, so a line with no
// frequency text matches no frequency row.
bool SameTextNoCase(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) {
        return false;
    }
    for (;; ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(*a);
        unsigned char y = static_cast<unsigned char>(*b);
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<unsigned char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<unsigned char>(y - 'A' + 'a');
        }
        if (x != y) {
            return false;
        }
        if (x == '\0') {
            return true;
        }
    }
}

double DosesPerDay(const FreqTable& frequencies, const DoseLine* line) {
    // Lines on kRouteOPH or kRouteTOP count as one dose a day, whatever their frequency text.
    if (line->route == kRouteOPH || line->route == kRouteTOP) {
        return 1.0;
    }
    for (int i = 0; i < frequencies.Count(); ++i) {
        FreqEntry entry = frequencies[i];
        if (SameTextNoCase(entry.text, line->frequency)) {
            return entry.dosesPerDay;
        }
    }
    // No matching frequency gives 0, so the daily cost is 0 and FormatCostText writes nothing.
    return 0.0;
}

void AppendMoney(char* text, std::size_t capacity, float amount) {
    char number[kFormatFloatSize];
    FormatFloat(number, &amount, 2);
    AppendBoundedText(text, capacity, number);
}

} // namespace

int OrderPriceList(EngineContext* ctx) {
    FreePriceOrder(ctx);
    const PriceTable prices(ctx->kbPriceList);
    const int count = prices.Count();
    if (count == 0) {
        return 1;
    }
    auto* order = static_cast<std::uint16_t*>(
        SuiteAlloc(static_cast<std::size_t>(count) * sizeof(std::uint16_t)));
    // On allocation failure the order stays null, because FreePriceOrder ran first, so lookups
    // scan.
    if (order == nullptr) {
        return 0;
    }
    // A list counts its rows in 16 bits, so every row has a number here.
    for (int i = 0; i < count; ++i) {
        order[i] = static_cast<std::uint16_t>(i);
    }
    // Breaking ties by row number keeps each drug's rows in list order, so the first-match rule
    // picks the same row as a scan.
    std::sort(order, order + count, [&](std::uint16_t a, std::uint16_t b) {
        const ConceptId drugA = RowDrug(prices, a);
        const ConceptId drugB = RowDrug(prices, b);
        return drugA != drugB ? drugA < drugB : a < b;
    });
    ctx->priceOrder = order;
    ctx->priceOrderOf = ctx->kbPriceList;
    return 1;
}

void FreePriceOrder(EngineContext* ctx) {
    SuiteFree(ctx->priceOrder);
    ctx->priceOrder = nullptr;
    ctx->priceOrderOf = nullptr;
}

float ComputeDailyCost(EngineContext* ctx, ConceptId drug, const DoseLine* line, int* formulary,
                       std::uint8_t weightKind) {
    int mark = 1;
    float result = -1.0f;
    FreqTable frequencies(ctx->kbFreq);
    PriceTable prices(ctx->kbPriceList);
    // Without a frequency table or price rows, the result stays -1.0 and the formulary flag stays
    // 1.
    if (ctx->kbFreq != nullptr && prices.Count() > 0) {
        // The first row of the drug, in list order, that prices the line.
        ForEachPriceRow(ctx, prices, drug, [&](const PriceEntry& row) {
            if (row.route != static_cast<std::int8_t>(line->route)) {
                return false;
            }
            float doseCost;
            // Example: price 3000000, dose 250000 and unitAmount 500000 give 1500000; at 4 doses a
            // day, 6000000 × 0.000001 = 6.0 dollars a day.
            if (row.unitAmount == line->baseAmount && row.unitAmount != 0) {
                // A fraction of the unit: a renally reduced dose costs its share.
                doseCost = static_cast<float>(row.price) *
                           (static_cast<float>(line->dose) / static_cast<float>(row.unitAmount));
            } else if (weightKind != 0 && row.unitAmount == 0) {
                doseCost = static_cast<float>(row.price) * static_cast<float>(line->dose) * 0.001f;
            } else {
                // A row on the route whose amount fits neither case is passed over for the drug's
                // next row.
                return false;
            }
            // Bit 0 of the pricing row gives the formulary flag.
            mark = row.flags & 1;
            result = doseCost * static_cast<float>(DosesPerDay(frequencies, line)) * 0.000001f;
            return true;
        });
    }
    if (formulary != nullptr) {
        *formulary = mark;
    }
    return result;
}

void FormatCostText(float dailyCost, std::int16_t durationDays, char* text, std::uint16_t flags,
                    std::size_t capacity) {
    if (text == nullptr || capacity == 0) {
        return;
    }
    // The text is emptied first, so a cost of 0 leaves an empty text.
    text[0] = '\0';
    if (dailyCost == 0.0f) {
        return;
    }
    if (dailyCost < 0.0f) {
        AppendBoundedText(text, capacity, "N/A");
        return;
    }
    const bool perKilogram = (flags & kDosePerKilogram) != 0;
    AppendBoundedText(text, capacity, "$");
    // Two days or more show the total: 6.0 over 10 days gives "$60.00/10 days".
    if (durationDays >= 2) {
        AppendMoney(text, capacity, dailyCost * static_cast<float>(durationDays));
        if (perKilogram) {
            AppendBoundedText(text, capacity, "/kg");
        }
        char days[kFormatU64Size];
        FormatInt(days, durationDays, 0, false);
        AppendBoundedText(text, capacity, "/");
        AppendBoundedText(text, capacity, days);
        AppendBoundedText(text, capacity, " days");
    } else if (durationDays == -1) {
        AppendMoney(text, capacity, dailyCost);
        AppendBoundedText(text, capacity, "/dose");
    } else if (durationDays == -2) {
        AppendMoney(text, capacity, dailyCost);
        AppendBoundedText(text, capacity, "/package");
    } else if (durationDays >= 0) {
        // Durations 0 and 1 show the cost per day; only this form and the total add "/kg".
        AppendMoney(text, capacity, dailyCost);
        if (perKilogram) {
            AppendBoundedText(text, capacity, "/kg");
        }
        AppendBoundedText(text, capacity, "/day");
    }
}
