// The texts of every dose line of the demonstration knowledge base agree with
// the line: a text that names a dose or an interval names the one the line
// gives (order entry and pricing read the amount and the frequency, not the
// note), unless a row of kNamedElsewhere says why it differs; and a renal band,
// whose texts replace the item's, keeps the item's instruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/dose_lines.h"
#include "engine/kb_entries.h"
#include "engine/lookups.h"
#include "tests/support/demo_case.h"
#include "tests/support/dosed_items.h"

namespace {

using DemoDoseNotes = DemoKbTest;

// A dose or interval a text names on purpose, not the line's.
struct NamedElsewhere {
    const char* phrase;
    const char* reason;
};
const NamedElsewhere kNamedElsewhere[] = {
    {"2 g first dose", "aztreonam: the full first dose before the reduced ones (label)"},
    {"750 mg first dose", "levofloxacin: the full first dose before the reduced ones (label)"},
    {"500 mg first dose", "levofloxacin: the full first dose before the reduced ones (label)"},
    {"750 mg first, then 500 mg", "levofloxacin: first dose, then the reduced dose (label)"},
    {"Load with 6 mg/kg q12h for the first two doses", "voriconazole: the loading doses (label)"},
    {"clavulanate 125 mg", "the clavulanate of the amoxicillin tablet"},
    {"load 20-35 mg/kg if critically ill", "vancomycin: the loading dose (ASHP/IDSA 2020)"},
    {"Ampicillin 2 g / sulbactam 1 g", "the two parts of the 3 g dose"},
    {"then 200 mg after it", "doxycycline prophylaxis: a second, larger dose after the procedure"},
    {"repeat every 2 hours during the procedure", "cefoxitin: redosing during a long operation"},
    {"On haemodialysis: 30 mg after each session",
     "oseltamivir: the dose on haemodialysis, where the band avoids it without"},
    {"Trimethoprim 160 mg / sulfamethoxazole 800 mg", "the contents of one DS tablet"},
    {"1 g suffices for chlamydia or chancroid",
     "azithromycin: one rule doses 5309's regimen with gentamicin (2 g) and its chlamydia and "
     "chancroid regimens (1 g); no dose class can tell them apart, so the amount errs to 2 g"},
    {"E. faecalis with ampicillin: 2 g q12h; streptococci and HACEK: 2 g q24h",
     "ceftriaxone in endocarditis: the module's streptococcal dose class reaches no ceftriaxone "
     "rule, so one q12h rule serves E. faecalis (q12h) and streptococci (q24h would do)"},
};

// Instructions an item's text gives that a band applying to it must keep.
const char* const kInstructions[] = {"hydrated", "CPK",     "component", "Load",
                                     "tablet",   "capsule", "level"};

bool Contains(const char* text, const char* part) {
    return text != nullptr && std::strstr(text, part) != nullptr;
}

std::string Shown(const DoseLine* line) {
    std::string text;
    for (const char* part : {line->text1, line->text2}) {
        if (part != nullptr && part[0] != '\0') {
            text += (text.empty() ? "" : " | ") + std::string(part);
        }
    }
    return text;
}

bool Near(double a, double b) {
    return std::fabs(a - b) <= 0.011 * std::max(std::fabs(a), std::fabs(b));
}

// What a text names that its line does not give; empty when they agree.
std::vector<std::string> Disagreements(const EngineContext* ctx, const DoseLine* line,
                                       double weightKg) {
    std::string text = Shown(line);
    for (const NamedElsewhere& named : kNamedElsewhere) {
        for (std::size_t at = text.find(named.phrase); at != std::string::npos;
             at = text.find(named.phrase)) {
            text.replace(at, std::strlen(named.phrase), " ");
        }
    }
    std::vector<std::string> wrong;
    const double amount = line->dose / 1000.0; // mg, or MU for unit 3
    const double perDay = DosesPerDay(ctx, line->frequency);
    // A dose, not a concentration or an exposure ("15-20 mcg/mL", "mg*h/L").
    static const std::regex kFigure(R"((\d+(?:,\d{3})*(?:\.\d+)?)\s*(mg/kg|mg|g|MU)(?![\w*/]))");
    for (std::sregex_iterator it(text.begin(), text.end(), kFigure), end; it != end; ++it) {
        std::string number = (*it)[1].str();
        number.erase(std::remove(number.begin(), number.end(), ','), number.end());
        const double value = std::stod(number);
        const std::string unit = (*it)[2].str();
        bool agrees = false;
        if (unit == "mg/kg") {
            agrees = weightKg > 0.0 && Near(value * weightKg, amount);
        } else {
            const double named = unit == "g" ? value * 1000.0 : value;
            agrees = Near(named, amount) || (perDay > 0.0 && Near(named, amount * perDay));
        }
        if (!agrees) {
            wrong.push_back("names " + it->str());
        }
    }
    const std::string frequency = line->frequency != nullptr ? line->frequency : "";
    static const std::regex kInterval(R"(\bq(\d+)h\b|every (\d+) hours)");
    for (std::sregex_iterator it(text.begin(), text.end(), kInterval), end; it != end; ++it) {
        const std::string hours = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
        if (frequency != "q" + hours + "h") {
            wrong.push_back("names " + it->str() + " where the line gives \"" + frequency + "\"");
        }
    }
    static const std::regex kWeekly(R"(weekly|a week|every week)", std::regex::icase);
    if (std::regex_search(text, kWeekly) && frequency.find("week") == std::string::npos &&
        !Contains(line->text1, "CPK") && !Contains(line->text2, "CPK")) {
        wrong.push_back("names a weekly dose where the line gives \"" + frequency + "\"");
    }
    return wrong;
}

// The clearances at which each band of the group applies, and 100.
std::vector<float> ClearancesOfEachBand(const EngineContext* ctx, std::uint16_t group) {
    std::vector<float> clearances = {100.0f};
    const DoseAdjustTable bands(ctx->kbDoseAdjust2);
    for (int i = 0; group != 0 && i < bands.Count(); ++i) {
        if (bands[i].renalAdjustmentId == group) {
            clearances.push_back(static_cast<float>(bands[i].lowestClearance));
        }
    }
    return clearances;
}

TEST_F(DemoDoseNotes, EveryLinesTextNamesTheDoseAndIntervalItGivesAndKeepsItsInstruction) {
    EnterPatient(ctx_, AdultOf70Kg(45, true));
    std::vector<std::string> wrong;
    int lines = 0;
    for (const DosedItem& dosed : DosedItems(ctx_)) {
        const char* name = LookupDrugName(ctx_, dosed.rule.drug, nullptr);
        std::vector<const char*> instructions;
        for (const char* instruction : kInstructions) {
            if (Contains(dosed.item.texts.text1, instruction) ||
                Contains(dosed.item.texts.text2, instruction)) {
                instructions.push_back(instruction);
            }
        }
        for (const float clearance : ClearancesOfEachBand(ctx_, dosed.item.renalAdjustmentId)) {
            ctx_->creatinineClearance = clearance;
            DoseLine* built =
                BuildDoseLines(ctx_, dosed.rule.drug, dosed.rule.route, dosed.rule.doseClass,
                               static_cast<DoseType>(dosed.rule.doseType), ctx_->weightKg, nullptr);
            for (const DoseLine* line = built; line != nullptr; line = line->next) {
                ++lines;
                const std::string what = std::string(name != nullptr ? name : "?") +
                                         ", dose item " + std::to_string(dosed.item.doseItemId) +
                                         " at " + std::to_string(static_cast<int>(clearance)) +
                                         " mL/min (" + line->doseText + " " +
                                         (line->frequency != nullptr ? line->frequency : "") +
                                         " {" + Shown(line) + "}): ";
                const double weight = (line->flags & kDoseWeightBased) != 0 ? ctx_->weightKg : 0.0;
                for (const std::string& disagreement : Disagreements(ctx_, line, weight)) {
                    wrong.push_back(what + disagreement);
                }
                if (line->dose == 0) {
                    continue; // an avoided drug: no line to instruct
                }
                for (const char* instruction : instructions) {
                    if (!Contains(line->text1, instruction) &&
                        !Contains(line->text2, instruction)) {
                        wrong.push_back(what + "the band drops the item's \"" + instruction + "\"");
                    }
                }
            }
            FreeDoseLines(&built);
        }
    }
    EXPECT_GT(lines, 0);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " lines:\n" << JoinLines(wrong);
}

} // namespace
