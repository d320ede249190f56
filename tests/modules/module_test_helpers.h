// Small readers and expectations shared by the syndrome-module tests.
#pragma once

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/module_harness.h"

// A group text that must be absent (null start) or begin with `start`.
inline void ExpectTextStart(const std::optional<std::string>& text, const char* start) {
    if (start == nullptr) {
        EXPECT_FALSE(text.has_value()) << *text;
    } else {
        ASSERT_TRUE(text.has_value());
        EXPECT_THAT(*text, ::testing::StartsWith(start));
    }
}

// The factors of a checklist, in the order offered.
inline std::vector<ConceptId> FactorIds(const std::vector<FactorView>& items) {
    std::vector<ConceptId> ids;
    for (const FactorView& item : items) {
        ids.push_back(item.factor);
    }
    return ids;
}

// Exactly `rule` fired, or none when `rule` is 0.
inline void ExpectOnlyRule(const ModuleCase& c, RuleNumber rule) {
    if (rule != 0) {
        EXPECT_THAT(c.FiredRules(), ::testing::ElementsAre(rule));
    } else {
        EXPECT_THAT(c.FiredRules(), ::testing::IsEmpty());
    }
}

// A group decided by one rule of a first-that-holds table.
inline void ExpectDecidedGroup(const ModuleCase& c, const GroupView& group, RuleNumber rule,
                               ManagementId id, const char* logic, const char* note) {
    EXPECT_EQ(group.managementId, id);
    ExpectOnlyRule(c, rule);
    ExpectTextStart(group.logicText, logic);
    ExpectTextStart(group.noteText, note);
}

// A parameterised case's name with every character a test name cannot hold
// turned into '_'.
template <typename Param> std::string CaseName(const ::testing::TestParamInfo<Param>& info) {
    std::string name;
    for (const char* p = info.param.name; *p != '\0'; ++p) {
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    }
    return name;
}
