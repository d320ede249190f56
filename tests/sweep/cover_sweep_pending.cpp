#include "tests/sweep/cover_sweep_tables.h"

#include "suite/concept_ids.h"

using namespace concepts;

// Generated from the sweep's own output ("Rows for kPendingCoverCases"): each
// row is a (management, factors) case whose first regimen misses part of the
// cover or lists nothing. A data fix removes its rows; a row left behind
// after the fix is reported as stale.
// clang-format off
const std::vector<KeptCoverCase> kPendingCoverCases = {
    {kSyndromeEndocarditis, 1319, "allergy Cephalosporins + Fluoroquinolones", kNotYetReviewed},
    {kSyndromeEndocarditis, 1319, "last trimester + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 1319, "nursing + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 1319, "pregnant + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5529, "allergy Cephalosporins + Fluoroquinolones", kNotYetReviewed},
    {kSyndromeEndocarditis, 5529, "last trimester + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5529, "nursing + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5529, "pregnant + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5560, "allergy Cephalosporins + Aminoglycosides", kNotYetReviewed},
    {kSyndromeEndocarditis, 5560, "allergy Cephalosporins + Fluoroquinolones", kNotYetReviewed},
    {kSyndromeEndocarditis, 5560, "last trimester + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5560, "nursing + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5560, "pregnant + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5561, "Penicillin anaphylaxis + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5561, "allergy Penicillins + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5562, "allergy Cephalosporins + Fluoroquinolones", kNotYetReviewed},
    {kSyndromeEndocarditis, 5562, "last trimester + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5562, "nursing + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5562, "pregnant + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5563, "allergy Cephalosporins + Aminoglycosides", kNotYetReviewed},
    {kSyndromeEndocarditis, 5563, "allergy Cephalosporins + Fluoroquinolones", kNotYetReviewed},
    {kSyndromeEndocarditis, 5563, "last trimester + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5563, "nursing + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5563, "pregnant + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5564, "allergy Cephalosporins + Aminoglycosides", kNotYetReviewed},
    {kSyndromeEndocarditis, 5564, "allergy Cephalosporins + Fluoroquinolones", kNotYetReviewed},
    {kSyndromeEndocarditis, 5564, "last trimester + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5564, "nursing + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5564, "pregnant + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5566, "allergy Cephalosporins + Fluoroquinolones", kNotYetReviewed},
    {kSyndromeEndocarditis, 5566, "last trimester + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5566, "nursing + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5566, "pregnant + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5567, "allergy Cephalosporins + Fluoroquinolones", kNotYetReviewed},
    {kSyndromeEndocarditis, 5567, "last trimester + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5567, "nursing + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5567, "pregnant + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5568, "allergy Cephalosporins + Fluoroquinolones", kNotYetReviewed},
    {kSyndromeEndocarditis, 5568, "last trimester + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5568, "nursing + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5568, "pregnant + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5569, "allergy Cephalosporins + Aminoglycosides", kNotYetReviewed},
    {kSyndromeEndocarditis, 5569, "allergy Cephalosporins + Fluoroquinolones", kNotYetReviewed},
    {kSyndromeEndocarditis, 5569, "last trimester + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5569, "nursing + Cephalosporins", kNotYetReviewed},
    {kSyndromeEndocarditis, 5569, "pregnant + Cephalosporins", kNotYetReviewed},
};
// clang-format on
