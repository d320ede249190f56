// The first choice that the real main program recommends, headless, for the
// common presentations of every syndrome on the demonstration data: a
// healthy adult never gets "All regimens contraindicated", and a patient with
// an allergy, a pregnancy or nursing gets a regimen that suits. A case that
// the module itself answers with a note and no drug (a consult, no
// antibiotic indicated) is listed with its note.
//
// One table, in a file per group of syndromes:
//
//   const FirstChoiceRun kRuns[] = {
//       {"Meningitis", 1, "Meningitis", {},
//        {{.name = "Adult", .steps = kOneNextEach, .rx = {"Vancomycin", "Ceftriaxone"}}}}};
//   INSTANTIATE_TEST_SUITE_P(GroupB, FirstChoice, ::testing::ValuesIn(kRuns), FirstChoiceName);
//
// One run of the program takes the cases of a run one after the other:
// "Reset" on the report starts the next case with the syndrome still chosen.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// One presentation and what "Rx" must show for it.
struct FirstChoiceCase {
    const char* name;
    std::string steps; // from the first classification page to the report
    // The drugs of the recommended regimen, in the order "Rx" shows them; none
    // for a case that the module answers with a note.
    std::vector<std::string> rx;
    std::string course = "";  // the first drug's line holds it ("x3 weeks")
    std::string note = "";    // the module's note, for a case without a drug
    std::string patient = ""; // taps on Patient Data after "Default Patient" (a man of 45)
    std::vector<std::string> allergies = {}; // besides the run's
    std::string dose = "";                   // the first drug's line begins so
    int pages = 1;                           // of the report read
};

// The cases of one syndrome taken in one run of the program.
struct FirstChoiceRun {
    const char* name;
    int pagesDown; // of the Syndrome screen's list
    std::string syndrome;
    std::vector<std::string> allergies; // of every case of the run
    std::vector<FirstChoiceCase> cases;
    // The syndrome the program starts with chosen: a tap would take it back.
    bool chosenAtStart = false;
};

void PrintTo(const FirstChoiceRun& run, std::ostream* out);
std::string FirstChoiceName(const ::testing::TestParamInfo<FirstChoiceRun>& info);

class FirstChoice : public ::testing::TestWithParam<FirstChoiceRun> {};
