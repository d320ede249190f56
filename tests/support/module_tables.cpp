#include "tests/support/module_tables.h"

#include <optional>
#include <string>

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

} // namespace

void ExpectRegimen(const ModuleCase& c, const RegimenOutcome& outcome, const RegimenCase& test,
                   TextMatch match) {
    EXPECT_THAT(c.FiredRules(), ::testing::ElementsAreArray(test.rules));
    EXPECT_THAT(c.DoseClasses(), ::testing::ElementsAreArray(test.doseClasses));
    EXPECT_THAT(c.RouteOverrides(), ::testing::ElementsAreArray(test.routes));
    if (outcome.groups.empty()) {
        ADD_FAILURE() << "no regimen group";
        return;
    }
    EXPECT_EQ(outcome.groups[0].managementId, test.id);
    ExpectText(outcome.groups[0].logicText, test.logic, match, "LogicText");
    ExpectText(outcome.groups[0].noteText, test.note, match, "NoteText");
}

RegimenOutcome ExpectEmpiric(ModuleCase& c, const RegimenCase& test, TextMatch match) {
    RegimenOutcome outcome = c.Empiric();
    EXPECT_EQ(outcome.result, test.id != 0 ? 1 : 0);
    ExpectRegimen(c, outcome, test, match);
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
