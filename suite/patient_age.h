// How the suite counts a patient's age: ages are kept in days, and a year of
// age is 365 of them, whole years truncated. Every program and layer that
// turns days into years, or asks whether a patient is an adult, reads it
// here.
#pragma once

#include <cstdint>

inline constexpr std::int32_t kDaysPerYear = 365;

// Days to years for the calculators' fractional age. It is 1/365 rounded to
// ten digits, not 1.0 / kDaysPerYear: the two give different floats for about
// a third of the ages, and the clearances and ideal weights the program has
// always shown are computed with this one.
inline constexpr double kYearsPerDay = 0.0027397261;
static_assert(kYearsPerDay - 1.0 / kDaysPerYear < 1e-10 &&
              1.0 / kDaysPerYear - kYearsPerDay < 1e-10);

// The age, in whole years and in days, from which a patient is an adult.
inline constexpr std::int32_t kAdultAgeYears = 18;
inline constexpr std::int32_t kAdultFromDays = kAdultAgeYears * kDaysPerYear;
static_assert(kAdultFromDays == 6570);

// The oldest age that a case may have.
inline constexpr std::int32_t kOldestAgeYears = 130;
inline constexpr std::int32_t kOldestPatient = kOldestAgeYears * kDaysPerYear;
static_assert(kOldestPatient == 47450);

// The oldest age at which a pregnancy is taken.
inline constexpr std::int32_t kOldestPregnancyYears = 65;
inline constexpr std::int32_t kOldestPregnancy = kOldestPregnancyYears * kDaysPerYear;
static_assert(kOldestPregnancy == 23725);

// The age of the Patient Data screen's default patient.
inline constexpr std::int32_t kDefaultPatientAgeDays = 45 * kDaysPerYear;

// The age from which the calculators take a child's weights as those of an
// older child (ten years).
inline constexpr std::int32_t kOlderChildFromDays = 10 * kDaysPerYear;
