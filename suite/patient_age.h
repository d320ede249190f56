// How the suite counts a patient's age: ages are kept in days, and a year of
// age is 365 of them, whole years truncated. Every program and layer that
// turns days into years, or asks whether a patient is an adult, reads it
// here.
#pragma once

#include <cstdint>

inline constexpr std::int32_t kDaysPerYear = 365;

// The age, in whole years and in days, from which a patient is an adult.
inline constexpr std::int32_t kAdultAgeYears = 18;
inline constexpr std::int32_t kAdultFromDays = kAdultAgeYears * kDaysPerYear;
static_assert(kAdultFromDays == 6570);

// The oldest age, in days, that a case may have (130 years).
inline constexpr std::int32_t kOldestPatient = 47450;
