#include "engine/drug_cost.h"

#include "engine/kb_entries.h"
#include "suite/conversion.h"

namespace {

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
    if (line->route == kRouteOPH || line->route == kRouteTOP) {
        return 1.0;
    }
    for (int i = 0; i < frequencies.Count(); ++i) {
        FreqEntry entry = frequencies[i];
        if (SameTextNoCase(entry.text, line->frequency)) {
            return entry.dosesPerDay;
        }
    }
    return 0.0;
}

void AppendMoney(char* text, std::size_t capacity, float amount) {
    char number[kFormatFloatSize];
    FormatFloat(number, &amount, 2);
    AppendBoundedText(text, capacity, number);
}

} // namespace

float ComputeDailyCost(EngineContext* ctx, ConceptId drug, const DoseLine* line, int* formulary,
                       std::uint8_t weightKind) {
    int mark = 1;
    float result = -1.0f;
    FreqTable frequencies(ctx->kbFreq);
    PriceTable prices(ctx->kbPriceList);
    if (ctx->kbFreq != nullptr && prices.Count() > 0) {
        const float perDay = static_cast<float>(DosesPerDay(frequencies, line));
        for (int i = 0; i < prices.Count(); ++i) {
            PriceEntry row = prices[i];
            if (row.drug != drug || row.route != static_cast<std::int8_t>(line->route)) {
                continue;
            }
            float doseCost;
            if (row.unitAmount == line->baseAmount && row.unitAmount != 0) {
                // A fraction of the unit: a renally reduced dose costs its share.
                doseCost = static_cast<float>(row.price) *
                           (static_cast<float>(line->dose) / static_cast<float>(row.unitAmount));
            } else if (weightKind != 0 && row.unitAmount == 0) {
                doseCost = static_cast<float>(row.price) * static_cast<float>(line->dose) * 0.001f;
            } else {
                continue;
            }
            mark = row.flags & 1;
            result = doseCost * perDay * 0.000001f;
            break;
        }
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
        AppendMoney(text, capacity, dailyCost);
        if (perKilogram) {
            AppendBoundedText(text, capacity, "/kg");
        }
        AppendBoundedText(text, capacity, "/day");
    }
}
