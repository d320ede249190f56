// Host file names, transcript lines, scripts and the window's typing are UTF-8.
#pragma once

#include <string>
#include <string_view>

void AppendUtf8(std::string& out, char32_t point);

// UTF-8 as wide text: a character beyond 16 bits, and a broken sequence,
// become "?".
std::u16string Utf16FromUtf8(std::string_view utf8);
