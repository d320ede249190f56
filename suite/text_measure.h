// Text measuring on a device context, for the programs' own layouts.
#pragma once

#include "platform/windows.h"

// Width in pixels of the first n + 1 characters of a narrow text, widened
// one byte to one unit. The count stops at the text's terminating zero, which
// measures nothing; a null text or a negative count measures 0.
int TextWidth(const char* text, int n, HDC dc);

// Width in pixels of one character (measured as the character and a zero unit).
int CharWidth(char c, HDC dc);
