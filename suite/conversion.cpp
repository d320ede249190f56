/*
 * Converts between narrow and 16-bit texts, formats and parses integers and fixed-point numbers,
 * rounds, and edits narrow C strings either in place or into new SuiteAlloc buffers that the
 * caller then owns. The unnamed-namespace helpers do the shared work. CopyUnits drives the
 * terminated copies, each with its own per-unit conversion. WriteDigits feeds both FormatSigned
 * and FormatScaled. RoundHalfAway64 is the one rounding step under float formatting and under the
 * 32-bit rounding calls. Many entry points take a null pointer as an empty text or return early
 * without writing.
 */
#include "suite/conversion.h"

#include "suite/allocation.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Folds only ASCII a to z; bytes above 127 pass unchanged, so every case-insensitive match here is
// ASCII-only.
char FoldUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Unsigned so that window sums and byte differences stay non-negative for bytes above 127.
unsigned char FoldedByte(char c) {
    return static_cast<unsigned char>(FoldUpper(c));
}

// Each byte becomes the code unit of the same number, e.g. 0xE9 gives 0x00E9.
char16_t ZeroExtended(char c) {
    return static_cast<char16_t>(static_cast<unsigned char>(c));
}

// Sign-extends through signed char and int16, so bytes from 0x80 up land on 0xFF80 to 0xFFFF; e.g.
// 0xE9 gives 0xFFE9.
char16_t SignExtended(char c) {
    return static_cast<char16_t>(static_cast<std::int16_t>(static_cast<signed char>(c)));
}

// Only the low eight bits survive, e.g. 0x0141 gives 0x41.
char LowByte(char16_t unit) {
    return static_cast<char>(unit & 0xFF);
}

// Copies unit by unit up to the terminator and terminates; returns the length.
template <typename To, typename From, typename Convert>
int CopyUnits(To* destination, const From* source, Convert convert) {
    // The destination must hold length plus one units; its size is not checked here.
    int length = 0;
    for (; source[length] != From{}; ++length) {
        destination[length] = convert(source[length]);
    }
    destination[length] = To{};
    return length;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Carriage returns, form feeds and vertical tabs are not among the trimmed blanks.
bool IsTrimmedBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// Halves away from zero into 64 bits; beyond the range the nearest value, NaN 0.
std::int64_t RoundHalfAway64(double value) {
    // The compare uses 2^63 itself because the int64 maximum has no exact double and would round
    // up to it.
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    if (std::isnan(value)) {
        return 0;
    }
    // Adding or subtracting a half, then truncating toward zero, rounds halves away from zero: 2.5
    // gives 3.0 then 3, -2.5 gives -3.0 then -3.
    double shifted = value >= 0.0 ? value + 0.5 : value - 0.5;
    if (shifted >= kLimit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (shifted <= -kLimit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(shifted);
}

// Writes the digits of a magnitude, most significant first; returns the count.
int WriteDigits(char* destination, std::uint64_t magnitude) {
    // Twenty places hold the longest uint64, 18446744073709551615.
    char reversed[20];
    int count = 0;
    // A do-while so that zero still writes one digit, "0".
    do {
        reversed[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    for (int i = 0; i < count; ++i) {
        destination[i] = reversed[count - 1 - i];
    }
    destination[count] = '\0';
    return count;
}

std::uint64_t Magnitude(std::int64_t value) {
    // Negating in unsigned arithmetic turns the lowest int64 into 2^63 with no signed overflow.
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

void FormatSigned(char* destination, std::int64_t value, int width, bool separator) {
    char text[32];
    int length = 0;
    if (value < 0) {
        text[length++] = '-';
    }
    length += WriteDigits(text + length, Magnitude(value));

    // The fill goes in front of everything, a minus sign included.
    int fill = width > length ? width - length : 0;
    int out = 0;
    int total = fill + length;
    for (int i = 0; i < total; ++i) {
        char c = i < fill ? '0' : text[i - fill];
        // fromRight counts the characters from this one to the end, so a comma goes before each
        // position that leaves a multiple of three; 1234567 with no width traces to commas before
        // the 2 and the 5, giving 1,234,567.
        int fromRight = total - i;
        if (separator && i > 0 && fromRight % 3 == 0) {
            destination[out++] = ',';
        }
        destination[out++] = c;
    }
    destination[out] = '\0';
}

// Writes a scaled integer with `decimals` digits after the point and at least
// one before it; the zeros that make up the digits go after any sign.
char* FormatScaled(char* destination, std::int64_t scaled, int decimals) {
    // Twenty-four places cover the twenty digits of any magnitude plus the terminator.
    char digits[24];
    int count = WriteDigits(digits, Magnitude(scaled));
    // At least decimals + 1 digits keep one before the point: scaled 5 with 2 decimals gives count
    // 1, total 3, two zeros, and writes 0.05; scaled -1234 with 2 decimals writes -12.34.
    int total = count > decimals + 1 ? count : decimals + 1;
    int zeros = total - count;
    int out = 0;
    if (scaled < 0) {
        destination[out++] = '-';
    }
    for (int i = 0; i < total; ++i) {
        // The point goes before the last `decimals` digits; with 0 decimals none is written.
        if (decimals > 0 && i == total - decimals) {
            destination[out++] = '.';
        }
        destination[out++] = i < zeros ? '0' : digits[i - zeros];
    }
    destination[out] = '\0';
    return destination;
}

// Decimals beyond what a 64-bit scaled value can carry are not offered.
int ClampDecimals(int decimals) {
    // 10^18 is the largest power of ten that still fits in an int64.
    return decimals < 0 ? 0 : (decimals > 18 ? 18 : decimals);
}

} // namespace

// ---- Narrow and wide copies ----

void NarrowToWide(char16_t* destination, const char* source) {
    // A null destination is left alone; a null source writes an empty text.
    if (destination == nullptr) {
        return;
    }
    if (source == nullptr) {
        destination[0] = u'\0';
        return;
    }
    CopyUnits(destination, source, ZeroExtended);
}

void WideToNarrow(char* destination, const char16_t* source) {
    // Unlike NarrowToWide, a null source leaves the destination unwritten.
    if (destination == nullptr || source == nullptr) {
        return;
    }
    CopyUnits(destination, source, LowByte);
}

char16_t* NewWideFromNarrow(const char* source) {
    if (source == nullptr) {
        return nullptr;
    }
    std::size_t length = std::strlen(source);
    // Room for length + 1 units keeps the terminator; on allocation failure null comes back and
    // nothing is written.
    auto* wide = static_cast<char16_t*>(SuiteAlloc((length + 1) * sizeof(char16_t)));
    if (wide != nullptr) {
        CopyUnits(wide, source, ZeroExtended);
    }
    return wide;
}

std::u16string WideFromNarrow(std::string_view source) {
    std::u16string wide;
    // One unit per byte and no terminator inside the string, so the size equals the byte count.
    wide.reserve(source.size());
    for (char c : source) {
        wide.push_back(ZeroExtended(c));
    }
    return wide;
}

std::u16string WideFromNarrow(const char* source) {
    return source != nullptr ? WideFromNarrow(std::string_view(source)) : std::u16string();
}

int NarrowToWideSigned(char16_t* destination, const char* source) {
    if (destination == nullptr) {
        return 0;
    }
    // A null source copies as an empty text and returns 0; otherwise the count of units copied,
    // terminator excluded.
    return CopyUnits(destination, source != nullptr ? source : "", SignExtended);
}

int WideToNarrowOrEmpty(char* destination, const char16_t* source) {
    if (destination == nullptr) {
        return 0;
    }
    // Same contract as NarrowToWideSigned, in the narrowing direction via LowByte.
    return CopyUnits(destination, source != nullptr ? source : u"", LowByte);
}

// ---- Numbers and text ----

char* FormatU64(char* destination, std::uint64_t value) {
    // The destination needs room for up to twenty digits and the terminator.
    WriteDigits(destination, value);
    return destination;
}

std::uint64_t ParseU64(const char* text) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    if (text == nullptr) {
        return 0;
    }
    for (; IsDigit(*text); ++text) {
        auto digit = static_cast<std::uint64_t>(*text - '0');
        // value * 10 + digit exceeds the maximum exactly when value > (max - digit) / 10, so a
        // longer number saturates at the maximum instead of wrapping. Reading stops at the first
        // non-digit; no sign or blank is skipped, so text with no leading digit gives 0.
        if (value > (kMax - digit) / 10) {
            return kMax;
        }
        value = value * 10 + digit;
    }
    return value;
}

std::int32_t ParseInt(const char* text) {
    // 2^31 is both the bound past which positive values saturate and the magnitude of the lowest
    // int32.
    constexpr std::int64_t kBeyond = std::int64_t{1} << 31; // magnitude of the lowest value
    if (text == nullptr) {
        return 0;
    }
    bool negative = *text == '-';
    if (negative) {
        ++text;
    }
    std::int64_t magnitude = 0;
    for (; IsDigit(*text); ++text) {
        // Growth stops once the magnitude passes 2^31, so at most 2^31 * 10 + 9 is ever held while
        // the loop still consumes the remaining digits; "-2147483648" gives the lowest value,
        // "2147483648" saturates to the highest.
        if (magnitude <= kBeyond) {
            magnitude = magnitude * 10 + (*text - '0');
        }
    }
    if (negative) {
        return magnitude >= kBeyond ? std::numeric_limits<std::int32_t>::min()
                                    : static_cast<std::int32_t>(-magnitude);
    }
    return magnitude >= kBeyond ? std::numeric_limits<std::int32_t>::max()
                                : static_cast<std::int32_t>(magnitude);
}

char* FormatInt(char* destination, std::int32_t value, int width, bool separator) {
    // The int32 widens into FormatSigned; the destination must hold the digits, any fill from
    // width, the sign and the commas.
    FormatSigned(destination, value, width, separator);
    return destination;
}

char* FormatFloat(char* destination, const float* value, int decimals) {
    decimals = ClampDecimals(decimals);
    // scale becomes 10^decimals; the product is rounded to a scaled integer and printed with
    // FormatScaled, e.g. 3.14159 with 2 decimals scales to about 314.159, rounds to 314 and prints
    // 3.14.
    float scale = 1.0f;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10.0f;
    }
    float scaled = *value * scale;
    return FormatScaled(destination, RoundHalfAway64(static_cast<double>(scaled)), decimals);
}

char* FormatDouble(char* destination, const double* value, int decimals) {
    decimals = ClampDecimals(decimals);
    // Same path as FormatFloat, with the scale and product kept in double.
    double scale = 1.0;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10.0;
    }
    return FormatScaled(destination, RoundHalfAway64(*value * scale), decimals);
}

float ParseFloat(const char* text) {
    // Null or empty text gives 0.
    if (text == nullptr || *text == '\0') {
        return 0.0f;
    }
    bool negative = *text == '-';
    if (negative) {
        ++text;
    }
    float value = 0.0f;
    // A float scale stays exact for every place a 32-bit count could reach and
    // goes to infinity, adding nothing, beyond them.
    float scale = 0.0f;
    bool afterPoint = false;
    for (; *text != '\0'; ++text) {
        // Digits before a point build the whole part by times ten; each digit after it is divided
        // by a growing power of ten, so "12.5" gives 12, then 12 + 5/10 = 12.5. Parsing stops at
        // the first character that is neither a digit nor a point.
        if (*text == '.') {
            afterPoint = true;
            scale = 1.0f;
        } else if (IsDigit(*text)) {
            auto digit = static_cast<float>(*text - '0');
            if (afterPoint) {
                scale *= 10.0f;
                value += digit / scale;
            } else {
                value = value * 10.0f + digit;
            }
        } else {
            break;
        }
    }
    return negative ? value * -1.0f : value;
}

// ---- Rounding and roots ----

std::int32_t RoundHalfAway(double value) {
    // Rounding in 64 bits first lets values outside int32 clamp to its limits instead of
    // overflowing; NaN gives 0.
    std::int64_t rounded = RoundHalfAway64(value);
    if (rounded > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (rounded < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(rounded);
}

unsigned RoundToMultiple(unsigned value, unsigned step) {
    if (step == 0) {
        return value;
    }
    // Rounds down to a multiple of step, then up one step when the remainder reaches the integer
    // half of step; with step 5, 18 gives 15 plus 5 = 20, 16 gives 15.
    unsigned result = value / step * step;
    if (value % step >= step / 2) {
        result += step;
    }
    return result;
}

double RoundToDecimals(double value, int decimals) {
    // A decimals count below 1 leaves scale at 1, so the value rounds to a whole number; 1.25 with
    // 1 decimal scales to 12.5, rounds to 13 and gives 1.3.
    double scale = 1.0;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10.0;
    }
    return RoundHalfAway(value * scale) / scale;
}

float SqrtNewton(float x, float precision) {
    // Newton's steps from x / 2 settle long before this on every finite input;
    // the bound only stops a precision that two neighbouring floats never meet.
    constexpr int kMaxSteps = 1000;
    float guess = x * 0.5f;
    // A precision that adding 1 cannot move, such as NaN, infinity or any float of 2^24 or more,
    // returns x / 2 untouched.
    if (!(precision + 1.0f > precision)) {
        return guess;
    }
    // Zero, negatives and NaN all give 0.
    if (!(x > 0.0f)) {
        return 0.0f;
    }
    // Infinity returns as is, since x / guess would be NaN.
    if (std::isinf(x)) {
        return x;
    }
    float next = guess;
    for (int step = 0; step < kMaxSteps; ++step) {
        // Newton's step averages guess and x / guess; x 9 goes 4.5, 3.25, about 3.0096, then about
        // 3.0000.
        next = (x / guess + guess) * 0.5f;
        if (std::fabs(next - guess) <= precision) {
            return next;
        }
        guess = next;
    }
    return next;
}

// ---- Narrow string operations ----

void TrimTrailingZeros(char* text) {
    // Only texts with a point are trimmed, so the zeros of a whole number like 100 stay.
    if (text == nullptr || std::strchr(text, '.') == nullptr) {
        return;
    }
    // Clears zeros from the end, and the point too once reached: 2.500 becomes 2.5, 3.000 becomes
    // 3. The loop stops at i 1, so the first character is never cleared.
    for (std::size_t i = std::strlen(text); i > 1; --i) {
        char& c = text[i - 1];
        if (c == '0') {
            c = '\0';
        } else {
            if (c == '.') {
                c = '\0';
            }
            return;
        }
    }
}

const char* FindNoCase(const char* text, const char* pattern) {
    if (text == nullptr || pattern == nullptr) {
        return nullptr;
    }
    std::size_t patternLength = std::strlen(pattern);
    std::size_t textLength = std::strlen(text);
    if (textLength < patternLength) {
        return nullptr;
    }
    // Sums of folded bytes over the pattern and over a sliding window of the text act as a filter:
    // only windows with the pattern's sum are compared char by char. An empty pattern matches at
    // the start.
    std::size_t patternSum = 0;
    std::size_t windowSum = 0;
    for (std::size_t i = 0; i < patternLength; ++i) {
        patternSum += FoldedByte(pattern[i]);
        windowSum += FoldedByte(text[i]);
    }
    for (std::size_t at = 0;; ++at) {
        if (windowSum == patternSum) {
            std::size_t i = 0;
            while (i < patternLength && FoldUpper(text[at + i]) == FoldUpper(pattern[i])) {
                ++i;
            }
            if (i == patternLength) {
                return text + at;
            }
        }
        // Stops once the window reaches the text's end; otherwise slides one byte by dropping the
        // leftmost and adding the next.
        if (at + patternLength >= textLength) {
            return nullptr;
        }
        windowSum -= FoldedByte(text[at]);
        windowSum += FoldedByte(text[at + patternLength]);
    }
}

char* FindNoCase(char* text, const char* pattern) {
    // Lets a mutable text get a mutable match pointer back.
    return const_cast<char*>(FindNoCase(static_cast<const char*>(text), pattern));
}

void TrimLeft(char* text) {
    if (text == nullptr) {
        return;
    }
    std::size_t skip = 0;
    // Counts the leading blanks, then shifts the rest down, terminator included, with memmove
    // since the ranges overlap.
    while (IsTrimmedBlank(text[skip])) {
        ++skip;
    }
    if (skip > 0) {
        std::memmove(text, text + skip, std::strlen(text + skip) + 1);
    }
}

void TrimRight(char* text) {
    if (text == nullptr) {
        return;
    }
    std::size_t length = std::strlen(text);
    while (length > 0 && IsTrimmedBlank(text[length - 1])) {
        text[--length] = '\0';
    }
}

int CompareNoCaseN(const char* a, const char* b, std::size_t n) {
    if (a == nullptr) {
        a = "";
    }
    if (b == nullptr) {
        b = "";
    }
    // An n of 0 means no limit. A shorter text sorts first, "ab" against "abc" gives -1; otherwise
    // the result is the difference of the first unequal folded bytes, "a" against "C" gives 'A' -
    // 'C' = -2.
    for (std::size_t i = 0; n == 0 || i < n; ++i) {
        if (a[i] == '\0' && b[i] == '\0') {
            return 0;
        }
        if (a[i] == '\0') {
            return -1;
        }
        if (b[i] == '\0') {
            return 1;
        }
        int difference = FoldedByte(a[i]) - FoldedByte(b[i]);
        if (difference != 0) {
            return difference;
        }
    }
    return 0;
}

void AppendLineBounded(char* buffer, const char* text, std::size_t bufferSize) {
    if (buffer == nullptr || text == nullptr) {
        return;
    }
    std::size_t used = std::strlen(buffer);
    std::size_t added = std::strlen(text);
    // The buffer must already hold a terminated text; the text, the two line-break bytes and a
    // terminator must all fit, or nothing is appended.
    if (used + added + 2 + 1 > bufferSize) {
        return;
    }
    std::memcpy(buffer + used, text, added);
    // Three bytes copy the line break together with its terminator.
    std::memcpy(buffer + used + added, "\r\n", 3);
}

char* CopyText(const char* text) {
    if (text == nullptr) {
        return nullptr;
    }
    std::size_t length = std::strlen(text);
    auto* copy = static_cast<char*>(SuiteAlloc(length + 1));
    if (copy != nullptr) {
        std::memcpy(copy, text, length + 1);
    }
    return copy;
}

void AppendBoundedText(char* buffer, std::size_t capacity, const char* text) {
    if (buffer == nullptr || capacity == 0 || text == nullptr) {
        return;
    }
    // strnlen caps the scan at capacity - 1, so a buffer with no terminator in range counts as
    // full; the last byte stays for the terminator. capacity 8 holding "abc" leaves room 4, and
    // appending "defgh" gives "abcdefg".
    std::size_t used = strnlen(buffer, capacity - 1);
    std::size_t room = capacity - 1 - used;
    std::size_t length = strnlen(text, room);
    std::memcpy(buffer + used, text, length);
    buffer[used + length] = '\0';
}

int IsNumber(const char* text) {
    if (text == nullptr || *text == '\0') {
        return 0;
    }
    bool point = false;
    for (std::size_t i = 0; text[i] != '\0'; ++i) {
        char c = text[i];
        // Accepts a minus only in first position and one point anywhere; any other character, a
        // second point or a blank, gives 0.
        if (c == '-' && i == 0) {
            continue;
        }
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!IsDigit(c)) {
            return 0;
        }
    }
    return 1;
}

int KeepDigits(const char* source, char* destination) {
    if (source == nullptr) {
        if (destination != nullptr) {
            destination[0] = '\0';
        }
        return 0;
    }
    int length = 0;
    int kept = 0;
    // The return is the length of source, not the digits kept: "a1b2" writes "12" and returns 4. A
    // null destination only measures.
    for (; source[length] != '\0'; ++length) {
        if (IsDigit(source[length]) && destination != nullptr) {
            destination[kept++] = source[length];
        }
    }
    if (destination != nullptr) {
        destination[kept] = '\0';
    }
    return length;
}

int CountFields(const char* text, char separator) {
    if (text == nullptr) {
        return 0;
    }
    // Separators plus one, so an empty text has one field and "a,,b" has three.
    int fields = 1;
    for (; *text != '\0'; ++text) {
        fields += *text == separator ? 1 : 0;
    }
    return fields;
}

int GetField(const char* text, int n, char* destination, char separator) {
    if (destination == nullptr) {
        return 0;
    }
    destination[0] = '\0';
    if (text == nullptr || n < 0) {
        return 0;
    }
    // Skips n separators to reach field n, counted from 0: "a,b,c" with n 1 copies "b" and returns
    // 1. A missing or empty last field writes "" and returns 0, while an empty middle field
    // returns 1; a null separator gives only field 0.
    for (int field = 0; field < n; ++field) {
        text = std::strchr(text, separator);
        if (text == nullptr || separator == '\0') {
            return 0;
        }
        ++text;
    }
    if (*text == '\0') {
        return 0;
    }
    std::size_t length = 0;
    while (text[length] != '\0' && text[length] != separator) {
        destination[length] = text[length];
        ++length;
    }
    destination[length] = '\0';
    return 1;
}

int CommaListHasPrefix(const char* list, const char* item) {
    if (list == nullptr || item == nullptr || *item == '\0') {
        return 0;
    }
    std::size_t itemLength = std::strlen(item);
    for (const char* element = list;;) {
        const char* end = std::strchr(element, ',');
        std::size_t elementLength =
            end != nullptr ? static_cast<std::size_t>(end - element) : std::strlen(element);
        // Matches when some element starts with item, case-sensitively and with no blanks trimmed:
        // "red,green" with "gre" gives 1.
        if (elementLength >= itemLength && std::strncmp(element, item, itemLength) == 0) {
            return 1;
        }
        if (end == nullptr) {
            return 0;
        }
        element = end + 1;
    }
}

char* ReplaceAll(const char* text, const char* pattern, const char* replacement) {
    if (text == nullptr) {
        return nullptr;
    }
    if (replacement == nullptr) {
        replacement = "";
    }
    std::size_t textLength = std::strlen(text);
    std::size_t patternLength = pattern != nullptr ? std::strlen(pattern) : 0;
    std::size_t replacementLength = std::strlen(replacement);
    // The first pass counts non-overlapping matches so the result can be allocated at its exact
    // length; "aaa" with "aa" counts once. A null or empty pattern copies the text; a null
    // replacement removes each match.
    std::size_t occurrences = 0;
    if (patternLength > 0) {
        for (const char* at = std::strstr(text, pattern); at != nullptr;
             at = std::strstr(at + patternLength, pattern)) {
            ++occurrences;
        }
    }
    // Text length minus the removed bytes plus the inserted ones: "a-b-c" with "-" to "--" gives 5
    // - 2 + 4 = 7.
    std::size_t length = textLength - occurrences * patternLength + occurrences * replacementLength;
    auto* result = static_cast<char*>(SuiteAlloc(length + 1));
    if (result == nullptr) {
        return nullptr;
    }
    char* out = result;
    const char* rest = text;
    if (patternLength > 0) {
        // Mirrors the counting pass, copying the span before each match, then the replacement, and
        // resuming after the match, so the bytes written equal the allocation.
        for (const char* at = std::strstr(rest, pattern); at != nullptr;
             at = std::strstr(rest, pattern)) {
            std::size_t before = static_cast<std::size_t>(at - rest);
            std::memcpy(out, rest, before);
            out += before;
            std::memcpy(out, replacement, replacementLength);
            out += replacementLength;
            rest = at + patternLength;
        }
    }
    // The tail after the last match carries the terminator.
    std::memcpy(out, rest, std::strlen(rest) + 1);
    return result;
}

void RemoveAll(char* text, const char* pattern) {
    if (text == nullptr || pattern == nullptr || *pattern == '\0') {
        return;
    }
    std::size_t patternLength = std::strlen(pattern);
    // Separate read and write cursors work in place; the text only shrinks, so writes never pass
    // reads. Matches do not overlap: removing "aa" from "aaa" leaves "a".
    char* out = text;
    const char* in = text;
    while (*in != '\0') {
        if (std::strncmp(in, pattern, patternLength) == 0) {
            in += patternLength;
        } else {
            *out++ = *in++;
        }
    }
    *out = '\0';
}

// ---- Record walking ----

int NextPackedRecord(std::uint32_t* offset, int step, const char* firstString, int count,
                     const char* limit) {
    // Sums count consecutive terminated strings from firstString, terminators included, then sets
    // offset to offset + step - 1 + those bytes rounded up to a multiple of 4; offset 8, step 5,
    // strings "ab" and "c" give 17, rounded to 20.
    if (offset == nullptr || firstString == nullptr) {
        return 0;
    }
    std::uint32_t stringBytes = 0;
    const char* at = firstString;
    for (int i = 0; i < count; ++i) {
        std::size_t length;
        // With a limit each string must end before it; reaching it without a terminator returns 0
        // with offset unchanged. Without a limit strlen is trusted to find the end.
        if (limit != nullptr) {
            if (at >= limit) {
                return 0;
            }
            std::size_t room = static_cast<std::size_t>(limit - at);
            const void* terminator = std::memchr(at, '\0', room);
            if (terminator == nullptr) {
                return 0;
            }
            length = static_cast<std::size_t>(static_cast<const char*>(terminator) - at);
        } else {
            length = std::strlen(at);
        }
        stringBytes += static_cast<std::uint32_t>(length + 1);
        at += length + 1;
    }
    std::uint32_t next = *offset + static_cast<std::uint32_t>(step) - 1 + stringBytes;
    *offset = (next + 3) & ~std::uint32_t{3};
    return 1;
}

namespace {

std::string WithoutZeroDecimal(std::string shown) {
    // Drops a trailing ".0" so whole values print bare: 3.0 becomes "3", 3.5 stays.
    if (shown.size() >= 2 && shown.compare(shown.size() - 2, 2, ".0") == 0) {
        shown.resize(shown.size() - 2);
    }
    return shown;
}

} // namespace

// One decimal, rounded half away from zero: 2.25 scales to exactly 22.5, rounds to 23 and shows
// "2.3".
std::string OneDecimalText(float value) {
    char text[kFormatFloatSize];
    FormatFloat(text, &value, 1);
    return WithoutZeroDecimal(text);
}

std::string OneDecimalText(double value) {
    char text[kFormatFloatSize];
    FormatDouble(text, &value, 1);
    return WithoutZeroDecimal(text);
}
