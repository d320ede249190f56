// A case for the tests of the case screens: an EngineContext with the
// collections a test gives (compiled by kbc), the case lists the screens
// fill, and a FormList without windows made from a builder's rows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_context.h"
#include "main_program/list_rows.h"
#include "suite/concept_list.h"
#include "suite/pdb_file.h"
#include "tests/main_program/screen_test_support.h"
#include "tests/support/kb_fixture.h"

// One line of a classification table.
struct ClassificationLine {
    ConceptId id;
    int kind; // 4 question, 5 answer, 6 sub-answer
    int style;
    int sex; // 1 men, 2 women, 0 everybody
    const char* text;
};

using AnswerPair = std::pair<ConceptId, ConceptId>; // question, answer

// What a test expects of one row a builder composed.
struct ExpectedRow {
    int kind;
    ConceptId key;
    std::string text;
    bool bold = false;
    bool ticked = false;
    int x = -1;
    int contX = -1;
    int value = 0;
    int group = 0;
};

inline void ExpectRows(const std::vector<FormRow>& rows, const std::vector<ExpectedRow>& expected) {
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i) + " " + rows[i].text);
        const ExpectedRow& e = expected[i];
        EXPECT_EQ(rows[i].kind, e.kind);
        EXPECT_EQ(rows[i].key, e.key);
        EXPECT_EQ(rows[i].text, e.text);
        EXPECT_EQ(rows[i].bold, e.bold);
        EXPECT_EQ(rows[i].ticked, e.ticked);
        EXPECT_EQ(rows[i].x, e.x);
        EXPECT_EQ(rows[i].contX, e.contX);
        EXPECT_EQ(rows[i].value, e.value);
        EXPECT_EQ(rows[i].group, e.group);
    }
}

class CaseScreenTest : public ::testing::Test {
  protected:
    CaseScreenTest() { ctx_.male = 1; }
    void TearDown() override { Reset(); }

    void Reset() {
        FormListClear(&list_, false);
        for (ConceptNode** l : {&ctx_.answers, &ctx_.allergies, &ctx_.scoreItems,
                                &ctx_.surgeryItems, &ctx_.cardiacConditions})
            FreeConceptList(l);
        for (KbRecord** r : {&ctx_.kbClassification, &ctx_.kbAllergy, &ctx_.kbQuestion1,
                             &ctx_.kbQuestion2, &ctx_.kbEmgSurg, &ctx_.kbCardiacRisk})
            FreeRecord(r);
        ctx_ = EngineContext{};
        ctx_.male = 1;
    }

    // The syndrome's classification table, and the syndrome chosen.
    void LoadClassification(ConceptId syndrome, const std::vector<ClassificationLine>& lines) {
        KbFixture kb;
        for (const ClassificationLine& l : lines)
            kb.Add("classification", {{"syndrome", syndrome},
                                      {"concept", l.id},
                                      {"kind", l.kind},
                                      {"style", l.style},
                                      {"sex", l.sex},
                                      {"text", l.text}});
        ctx_.kbClassification = kb.Record("classification");
        ASSERT_NE(ctx_.kbClassification, nullptr);
        ctx_.syndromeId = syndrome;
    }

    void Answer(ConceptId question, ConceptId answer) {
        AddConceptPair(&ctx_.answers, question, answer, false);
    }
    std::vector<AnswerPair> Answers() const {
        std::vector<AnswerPair> out;
        for (const ConceptNode* n = ctx_.answers; n != nullptr; n = n->next)
            out.emplace_back(n->key1, n->key2);
        return out;
    }

    // The rows as the screen's list (no windows).
    void Show(const std::vector<FormRow>& rows) {
        FormListClear(&list_, false);
        ASSERT_EQ(AddFormRows(&list_, rows), static_cast<int>(rows.size()));
    }
    FormItem* Item(ConceptId key) const { return FormListFindByKey(&list_, key); }

    EngineContext ctx_{};
    FormList list_{};
};
