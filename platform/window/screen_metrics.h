// The device screen and the measures the list controls share with it.
#pragma once

inline constexpr int kScreenWidth = 240;
inline constexpr int kScreenHeight = 320;

// One line of a list box and of the lists that stand in for one.
inline constexpr int kListLineHeight = 18;
