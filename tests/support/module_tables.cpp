#include "tests/support/module_tables.h"

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

void ExpectText(const std::optional<std::string>& text, const char* expected, TextMatch match,
                const char* what) {
    SCOPED_TRACE(what);
    if (expected == nullptr) {
        EXPECT_FALSE(text.has_value()) << *text;
    } else if (!text.has_value()) {
        ADD_FAILURE() << "no text, expected " << expected;
    } else if (match == TextMatch::Whole) {
        EXPECT_EQ(*text, expected);
    } else {
        EXPECT_THAT(*text, ::testing::StartsWith(expected));
    }
}

// The ModuleResult's management ids and caveats against the row.
void ExpectResultLists(const ModuleCase& c, const RegimenCase& test, TextMatch match) {
    std::vector<ManagementId> ids;
    if (test.id != 0) {
        ids.push_back(test.id);
    }
    ids.insert(ids.end(), test.moreIds.begin(), test.moreIds.end());
    EXPECT_THAT(c.ManagementIds(), ::testing::ElementsAreArray(ids));
    const std::vector<std::string> caveats = c.TextsOf(kCaveat);
    ASSERT_EQ(caveats.size(), test.caveats.size()) << ::testing::PrintToString(caveats);
    for (std::size_t i = 0; i < caveats.size(); ++i) {
        ExpectText(caveats[i], test.caveats[i], match, "caveat");
    }
}

} // namespace

void PrintTo(const RegimenCase& test, std::ostream* out) {
    *out << test.name;
}

void ExpectRegimen(const ModuleCase& c, const RegimenOutcome& outcome, const RegimenCase& test,
                   RegimenChecks checks) {
    EXPECT_THAT(c.FiredRules(), ::testing::ElementsAreArray(test.rules));
    if (checks.delivery == Delivery::Result) {
        EXPECT_THAT(c.ResultDoseClasses(), ::testing::ElementsAreArray(test.doseClasses));
        EXPECT_THAT(c.ResultRoutes(), ::testing::ElementsAreArray(test.routes));
        ExpectResultLists(c, test, checks.texts);
    } else {
        EXPECT_THAT(c.DoseClasses(), ::testing::ElementsAreArray(test.doseClasses));
        EXPECT_THAT(c.RouteOverrides(), ::testing::ElementsAreArray(test.routes));
    }
    if (outcome.groups.empty()) {
        ADD_FAILURE() << "no regimen group";
        return;
    }
    EXPECT_EQ(outcome.groups[0].managementId, test.id);
    ExpectText(outcome.groups[0].logicText, test.logic, checks.texts, "LogicText");
    ExpectText(outcome.groups[0].noteText, test.note, checks.texts, "NoteText");
}

RegimenOutcome ExpectEmpiric(ModuleCase& c, const RegimenCase& test, RegimenChecks checks) {
    RegimenOutcome outcome = c.Empiric();
    EXPECT_EQ(outcome.result, test.id != 0 ? 1 : 0);
    ExpectRegimen(c, outcome, test, checks);
    return outcome;
}

void ExpectDuration(ModuleCase& c, ConceptId drug, const DurationCase& test) {
    const DurationOutcome duration = c.Duration(drug);
    EXPECT_EQ(duration.days, test.days);
    EXPECT_EQ(duration.text, test.text);
    EXPECT_EQ(duration.note, test.note);
    if (test.rule != 0) {
        EXPECT_THAT(c.FiredRules(), ::testing::ElementsAre(test.rule));
    } else {
        EXPECT_THAT(c.FiredRules(), ::testing::IsEmpty());
    }
}

void ExpectChecklists(ConceptId syndromeId, std::span<const ChecklistCase> cases) {
    for (const ChecklistCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(syndromeId);
        c.Fill(test.facts);
        std::vector<ConceptId> items;
        for (const FactorView& item : c.MitigatingFactors()) {
            items.push_back(item.factor);
        }
        EXPECT_THAT(items, ::testing::ElementsAreArray(test.items));
        EXPECT_THAT(c.FiredRules(), ::testing::ElementsAreArray(test.rules));
    }
}

void ExpectDurations(ConceptId syndromeId, ConceptId drug, std::span<const DurationCase> cases) {
    for (const DurationCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(syndromeId);
        c.Fill(test.facts);
        ExpectDuration(c, drug, test);
    }
}

void ExpectCaveatRules(ConceptId syndromeId, std::span<const CaveatCase> cases) {
    for (const CaveatCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(syndromeId);
        c.Fill(test.facts);
        EXPECT_EQ(c.Caveats().size(), test.rules.size());
        EXPECT_THAT(c.FiredRules(), ::testing::ElementsAreArray(test.rules));
    }
}
