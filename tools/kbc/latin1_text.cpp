/*
 * Converts UTF-8 source text to one byte per character. ASCII bytes are copied as they are; each
 * longer sequence is decoded by DecodeUtf8 and kept only when its code point lies in U+00A0 to
 * U+00FF, and then it is stored as that single byte. A running count of newlines gives the line of
 * the first bad byte or character, and conversion stops there.
 */
#include "tools/kbc/latin1_text.h"

#include <cstdio>

namespace {

constexpr char32_t kFirstShown = 0xA0; // 0x80-0x9F are control characters
constexpr char32_t kLastLatin1 = 0xFF;

// Uses at least four hex digits, e.g. "U+0085"; 16 bytes are enough for the longest, "U+10FFFF".
std::string CodeOf(char32_t point) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(point));
    return code;
}

// The character that starts at `at` and how many bytes it takes; 0 bytes when
// they are not UTF-8 (a stray continuation byte, a sequence cut short, an
// overlong form, a surrogate or a number beyond U+10FFFF).
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t* point) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t smallest = 0;
    // Lead bytes 0xC0 and 0xC1 and lead bytes from 0xF5 up fail here. Example: "é" is C3 A9, which
    // gives (0x03 << 6) | 0x29 = 0xE9.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        *point = lead & 0x1Fu;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        *point = lead & 0x0Fu;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        *point = lead & 0x07u;
        smallest = 0x10000;
    } else {
        return 0;
    }
    // The caller keeps `at` inside the text, so this subtraction cannot wrap; a sequence cut off
    // by the end of the text fails here.
    if (text.size() - at < length) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0u) != 0x80u) {
            return 0;
        }
        *point = (*point << 6) | (next & 0x3Fu);
    }
    const bool surrogate = *point >= 0xD800 && *point <= 0xDFFF;
    // `smallest` refuses overlong forms, e.g. E0 80 80 for U+0000.
    return *point < smallest || surrogate || *point > 0x10FFFF ? 0 : length;
}

} // namespace

bool Latin1FromUtf8(std::string_view utf8, std::string* latin1, Latin1Problem* problem) {
    latin1->clear();
    latin1->reserve(utf8.size());
    int line = 1;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[at]);
        // ASCII control characters, tab and CR among them, are copied; only 0x80-0x9F are refused
        // as control characters.
        if (byte < 0x80) {
            line += byte == '\n' ? 1 : 0;
            latin1->push_back(static_cast<char>(byte));
            ++at;
            continue;
        }
        char32_t point = 0;
        const std::size_t length = DecodeUtf8(utf8, at, &point);
        // The message names the byte at `at`, which is the lead byte, even when the fault is in a
        // later continuation byte.
        if (length == 0) {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02X", byte);
            *problem = {line, std::string("byte ") + code + " is not UTF-8 text"};
            return false;
        }
        if (point < kFirstShown) {
            *problem = {line, "character " + CodeOf(point) + " is a control character"};
            return false;
        }
        if (point > kLastLatin1) {
            *problem = {line, "character '" + std::string(utf8.substr(at, length)) + "' (" +
                                  CodeOf(point) +
                                  ") is not among the Latin-1 characters the programs show"};
            return false;
        }
        // Each accepted character takes one byte, so the output is never longer than the input and
        // the reserve above covers it.
        latin1->push_back(static_cast<char>(static_cast<unsigned char>(point)));
        at += length;
    }
    return true;
}
