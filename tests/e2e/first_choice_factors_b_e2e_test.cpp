// Pneumonia and sinusitis in the real main program when an allergy, a
// pregnancy or nursing removes the first choice: the regimen "Rx" shows
// instead still covers what the first choice was for (Legionella and the
// atypical organisms beside the beta-lactam, the MRSA agent with two
// antipseudomonal agents, the pneumococcus and Haemophilus in sinusitis).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/first_choice.h"
#include "tests/e2e/report_script.h"

namespace {

// Taps on Patient Data after "Default Patient" (a man of 45).
const std::string kPregnant = "click 1003\nclick 1005\n";
const std::string kNursing = "click 1003\nclick 1006\n";
const std::string kOthers = "  Others ...  ";

const std::string kClassFive = "click-text \"Class V\"\n";
const std::string kClassThreeFour = "click-text \"Class III-IV\"\n";
const std::string kHospitalSevere = "click-text \"Hospital-acquired\"\n" + kClassFive + Nexts(2) +
                                    "click-text \"Clinically severe\"\n" + kNext;

const FirstChoiceRun kPneumonia{
    "Pneumonia",
    1,
    "Pneumonia",
    {},
    {// Influenza with pneumonia: the antibacterials with the antiviral.
     {.name = "InfluenzaClassThreeFour",
      .steps = kClassThreeFour + kNext + "click-text \"Influenza virus\"\n" + Nexts(2),
      .rx = {"Oseltamivir", "Ceftriaxone", "Azithromycin"}},
     // Neither a macrolide nor a fluoroquinolone: doxycycline for the
     // atypical organisms beside the beta-lactam.
     {.name = "CommunityClassFiveMacrolideAndQuinoloneAllergies",
      .steps = kClassFive + kOneNextEach,
      .rx = {"Ceftriaxone", "Doxycycline"},
      .allergies = {"Fluoroquinolones", "Macrolides"}},
     // A cephalosporin allergy in severe CAP: ampicillin-sulbactam with the
     // macrolide.
     {.name = "CommunityClassFiveCephalosporinAllergy",
      .steps = kClassFive + kOneNextEach,
      .rx = {"Ampicillin-sulbactam", "Azithromycin"},
      .allergies = {"Cephalosporins"}},
     // A comorbidity in pregnancy with a penicillin rash: cefuroxime with
     // azithromycin.
     {.name = "CommunityClassOneTwoAlcoholismPregnantPenicillins",
      .steps = Nexts(2) + "click-text \"Alcoholism\"\n" + kNext,
      .rx = {"Cefuroxime", "Azithromycin"},
      .patient = kPregnant,
      .allergies = {"Penicillins"},
      .dose = "500 mg PO q12h"},
     // High-risk HAP without a fluoroquinolone: gentamicin is the second
     // antipseudomonal agent.
     {.name = "HospitalClassFiveClinicallySevereNursing",
      .steps = kHospitalSevere,
      .rx = {"Vancomycin", "Cefepime", "Gentamicin"},
      .patient = kNursing}}};

const std::string kAcuteBacterialSinusitis =
    "click-text \"Acute bacterial sinusitis\"\n" + kOneNextEach;

// Pregnancy excludes doxycycline and the fluoroquinolones that follow a
// penicillin allergy: clindamycin with cefixime.
const FirstChoiceRun kSinusitis{"SinusitisPenicillinAnaphylaxis",
                                1,
                                "Sinusitis",
                                {"Penicillin anaphylaxis"},
                                {{.name = "AcuteBacterialPregnant",
                                  .steps = kAcuteBacterialSinusitis,
                                  .rx = {"Clindamycin", "Cefixime"},
                                  .course = "x10 days",
                                  .patient = kPregnant}}};

INSTANTIATE_TEST_SUITE_P(FactorsGroupB, FirstChoice, ::testing::Values(kPneumonia, kSinusitis),
                         FirstChoiceName);

} // namespace
