// The character set of the data files' texts. The programs widen each byte of
// a text to the character of the same number, so what they draw and search is
// Latin-1; the readable sources are UTF-8.
#pragma once

#include <string>
#include <string_view>

struct Latin1Problem {
    int line = 0; // of the text, from 1
    std::string reason;
};

// The text in Latin-1; false when it is not UTF-8 or holds a character that
// Latin-1 lacks (or one of its control characters 0x80-0x9F), with the line
// and the reason.
bool Latin1FromUtf8(std::string_view utf8, std::string* latin1, Latin1Problem* problem);
