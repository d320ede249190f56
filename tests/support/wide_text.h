// Wide texts as the tests compare them: read back from controls and painted
// glyphs, and printed in failure messages.
#pragma once

#include <string>
#include <string_view>

// A unit keeps its low byte, as the programs narrow their texts.
inline std::string Narrow(std::u16string_view wide) {
    std::string out;
    out.reserve(wide.size());
    for (char16_t c : wide)
        out.push_back(static_cast<char>(c & 0xFF));
    return out;
}

// The text without its blanks: painted glyphs show no spaces.
inline std::u16string Blankless(std::u16string_view text) {
    std::u16string out;
    for (char16_t c : text)
        if (c != u' ')
            out.push_back(c);
    return out;
}
