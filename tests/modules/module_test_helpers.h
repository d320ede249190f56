// Small readers and expectations shared by the syndrome-module tests.
#pragma once

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/module_harness.h"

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

// A parameterised case's name with every character a test name cannot hold
// turned into '_'.
template <typename Param> std::string CaseName(const ::testing::TestParamInfo<Param>& info) {
    std::string name;
    for (const char* p = info.param.name; *p != '\0'; ++p) {
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    }
    return name;
}
