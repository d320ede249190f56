/*
 * Checks the conversion helpers. These cover widening and narrowing between byte and 16-bit text,
 * formatting integers and floats into caller buffers, parsing with clamping, rounding, a Newton
 * square root, C-string utilities for trimming, case-free search, bounded appends, fields and
 * replacement, and NextPackedRecord stepping over packed string records. The local wrappers turn
 * calls that write into a buffer into std::string values, so the tables can compare results
 * directly. Tests that inject allocation failures call FailAllocationAfter(-1) before they end.
 */
#include "suite/allocation.h"
#include "suite/conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace {

std::string Int(std::int32_t value, int width = 0, bool separator = false) {
    char buffer[32];
    // The formatted text is copied into the returned std::string before the stack buffer goes
    // away.
    return FormatInt(buffer, value, width, separator);
}

std::string Float(float value, int decimals) {
    char buffer[kFormatFloatSize];
    return FormatFloat(buffer, &value, decimals);
}

std::string Double(double value, int decimals) {
    char buffer[kFormatFloatSize];
    return FormatDouble(buffer, &value, decimals);
}

// The string is taken by value and trimmed in place; returning c_str() cuts at the first
// terminator the trim wrote, so the result has the trimmed length.
std::string Trimmed(std::string text, void (*trim)(char*)) {
    trim(text.data());
    return text.c_str();
}

} // namespace

TEST(WideText, BytesWidenAndUnitsNarrowToTheirLowByte) {
    char16_t wide[8];
    // Each byte widens as an unsigned value (0xE9 to 0x00E9), and a null source writes an empty
    // string.
    NarrowToWide(wide, "a\xE9\x80");
    EXPECT_EQ(std::u16string(wide), (std::u16string{u'a', 0x00E9, 0x0080}));
    NarrowToWide(wide, nullptr);
    EXPECT_EQ(wide[0], 0);

    char narrow[8] = "keep";
    // A null source leaves the destination untouched.
    WideToNarrow(narrow, nullptr);
    EXPECT_STREQ(narrow, "keep");
    const char16_t source[] = {u'O', 0x01E9, 0xFF41, 0};
    // Each unit keeps only its low byte: 0x01E9 gives 0xE9, and 0xFF41 gives 0x41.
    WideToNarrow(narrow, source);
    EXPECT_EQ(std::string(narrow), "O\xE9\x41");

    // A null source empties the destination and returns 0. Otherwise the return value is the
    // length written, and a null destination gives 0.
    EXPECT_EQ(WideToNarrowOrEmpty(narrow, nullptr), 0);
    EXPECT_STREQ(narrow, "");
    EXPECT_EQ(WideToNarrowOrEmpty(narrow, u"xyz"), 3);
    EXPECT_STREQ(narrow, "xyz");
    EXPECT_EQ(WideToNarrowOrEmpty(nullptr, u"xyz"), 0);
}

TEST(WideText, SignedWideningAndNewCopies) {
    char16_t wide[8];
    // Bytes are sign-extended here, so 0xE9 becomes 0xFFE9. The return value counts the units
    // written.
    EXPECT_EQ(NarrowToWideSigned(wide, "a\xE9"), 2);
    EXPECT_EQ(wide[0], u'a');
    EXPECT_EQ(wide[1], 0xFFE9);
    EXPECT_EQ(wide[2], 0);
    EXPECT_EQ(NarrowToWideSigned(nullptr, "a"), 0);

    // The copy is a new allocation that the caller frees with SuiteFree; if allocation fails, the
    // call returns null.
    char16_t* copy = NewWideFromNarrow("z\xFF");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::u16string(copy), (std::u16string{u'z', 0x00FF}));
    SuiteFree(copy);

    FailAllocationAfter(0);
    EXPECT_EQ(NewWideFromNarrow("x"), nullptr);
    FailAllocationAfter(-1);
}

TEST(WideText, WideStringsKeepEveryByteAsOneUnit) {
    // Each byte becomes one unsigned unit, and a null pointer gives an empty string.
    EXPECT_EQ(WideFromNarrow(std::string("a\xE9\x80")), (std::u16string{u'a', 0x00E9, 0x0080}));
    EXPECT_EQ(WideFromNarrow("z\xFF"), (std::u16string{u'z', 0x00FF}));
    EXPECT_EQ(WideFromNarrow(""), u"");
    EXPECT_EQ(WideFromNarrow(static_cast<const char*>(nullptr)), u"");
    // A sized text keeps what follows a zero byte; a terminated one ends there.
    EXPECT_EQ(WideFromNarrow(std::string_view("a\0b", 3)), (std::u16string{u'a', 0, u'b'}));
    EXPECT_EQ(WideFromNarrow("a\0b"), u"a");
}

TEST(FormatInt, Table) {
    struct Case {
        std::int32_t value;
        int width;
        bool separator;
        const char* expected;
    };
    // Width pads with zeros on the left and counts the sign, so -5 at width 4 is "00-5". Commas
    // are inserted every three digits after padding, so 5 at width 4 becomes "0005" and then
    // "0,005". A width below the digit count never cuts digits.
    const Case cases[] = {
        {0, 0, false, "0"},
        {-5, 4, false, "00-5"},
        {7, 2, false, "07"},
        {123, 2, false, "123"},
        {3, 0, false, "3"},
        {999999999, 0, false, "999999999"},
        // Ten digits and the lowest value come out whole.
        {1000000000, 0, false, "1000000000"},
        {2147483647, 0, false, "2147483647"},
        {-2147483647 - 1, 0, false, "-2147483648"},
        {1234, 0, true, "1,234"},
        {123, 0, true, "123"},
        {1234567, 0, true, "1,234,567"},
        {-1234, 0, true, "-1,234"},
        {5, 4, true, "0,005"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Int(c.value, c.width, c.separator), c.expected) << c.value;
    }
}

TEST(FormatU64, DigitsWithoutSign) {
    char buffer[kFormatU64Size];
    // kFormatU64Size holds the 20 digits of the largest value plus the terminator.
    EXPECT_STREQ(FormatU64(buffer, 0), "0");
    EXPECT_STREQ(FormatU64(buffer, 12345678901234ull), "12345678901234");
    EXPECT_STREQ(FormatU64(buffer, std::numeric_limits<std::uint64_t>::max()),
                 "18446744073709551615");
}

TEST(FormatFloat, Table) {
    struct Case {
        float value;
        int decimals;
        const char* expected;
    };
    // Halves round away from zero (2.5 to "3", -2.5 to "-3", 0.25 to "0.3"), and zero decimals
    // print no point.
    const Case cases[] = {
        {0.05f, 2, "0.05"},
        {3.14159f, 2, "3.14"},
        {2.5f, 0, "3"},
        {0.25f, 1, "0.3"},
        {-1.0f, 1, "-1.0"},
        {0.0f, 1, "0.0"},
        {120.0f, 0, "120"},
        {0.5f, 0, "1"},
        {104.0f, 0, "104"},
        {1.84f, 2, "1.84"},
        {12.5f, 3, "12.500"},
        {-2.5f, 0, "-3"},
        // Scaled beyond 32 bits: a large dose in thousandths still formats.
        {50000000.0f, 2, "50000000.00"},
        {3000000.0f, 3, "3000000.000"},
        {-50000000.0f, 2, "-50000000.00"},
        // Below one in magnitude, negative: the zeros go after the sign.
        {-0.05f, 2, "-0.05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Float(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
    }
}

TEST(FormatFloat, OutOfRangeValuesStayDefined) {
    EXPECT_EQ(Float(std::numeric_limits<float>::infinity(), 2), "92233720368547758.07")
        << "saturates";
    // A NaN formats as zero with the requested decimals.
    EXPECT_EQ(Float(std::nanf(""), 1), "0.0");
}

TEST(FormatDouble, SameRulesInDoublePrecision) {
    // 0.125 is exact in binary, so "0.13" shows the half rounded away from zero; the last case
    // shows double precision keeping eleven integer digits and the fraction.
    EXPECT_EQ(Double(0.125, 2), "0.13");
    EXPECT_EQ(Double(-1.0, 1), "-1.0");
    EXPECT_EQ(Double(7.0, 0), "7");
    EXPECT_EQ(Double(12345678901.5, 1), "12345678901.5");
}

TEST(ParseInt, Table) {
    struct Case {
        const char* text;
        std::int32_t expected;
    };
    // An optional leading '-' and then digits are read up to the first other character. A '+' is
    // not accepted, so "+5" gives 0, and a lone "-" gives 0.
    const Case cases[] = {
        {"12ab", 12},
        {"-", 0},
        {"+5", 0},
        {"", 0},
        {"-42", -42},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        // Beyond 32 bits: the nearest 32-bit value.
        {"2147483648", 2147483647},
        {"99999999999999999999", 2147483647},
        {"-2147483649", -2147483647 - 1},
        {"-99999999999999999999", -2147483647 - 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseInt(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(ParseInt(nullptr), 0);
}

TEST(ParseU64, Table) {
    struct Case {
        const char* text;
        std::uint64_t expected;
    };
    // No sign is accepted, so "-5" gives 0, and values past the 64-bit range clamp to its maximum.
    const Case cases[] = {
        {"12345678901234", 12345678901234ull},
        {"42x7", 42},
        {"abc", 0},
        {"-5", 0},
        {"18446744073709551615", std::numeric_limits<std::uint64_t>::max()},
        {"18446744073709551616", std::numeric_limits<std::uint64_t>::max()},
        {"999999999999999999999999", std::numeric_limits<std::uint64_t>::max()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseU64(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(ParseU64(nullptr), 0u);
}

TEST(ParseFloat, Table) {
    struct Case {
        const char* text;
        float expected;
    };
    // Digits may be missing on either side of the point, and text after the number is ignored.
    const Case cases[] = {
        {"-0.5", -0.5f},
        {".5", 0.5f},
        {"7.", 7.0f},
        {"abc", 0.0f},
        {"", 0.0f},
        {"72.5kg", 72.5f},
        // A second point starts the tenths again: 1.2 + 0.3.
        {"1.2.3", 1.5f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ParseFloat(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(ParseFloat(nullptr), 0.0f);
}

TEST(ParseFloat, LongInputsStayDefined) {
    // Far more places after the point than any count could hold.
    std::string manyPlaces = "1." + std::string(60, '3');
    EXPECT_FLOAT_EQ(ParseFloat(manyPlaces.c_str()), 4.0f / 3.0f);
    // A tiny fraction still comes out close, within 1e-16.
    EXPECT_NEAR(ParseFloat("0.000000000001"), 1e-12, 1e-16);
    std::string manyDigits(60, '9');
    // Sixty integer digits overflow the float to infinity, with no clamp as in the integer
    // parsers.
    EXPECT_TRUE(std::isinf(ParseFloat(manyDigits.c_str())));
}

TEST(Rounding, RoundHalfAway) {
    struct Case {
        double value;
        std::int32_t expected;
    };
    // Ties go away from zero for both signs. Values past the 32-bit range clamp to its limits, and
    // NaN gives 0.
    const Case cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {-0.4, 0},
        {-0.5, -1},
        {0.49999, 0},
        {1e12, 2147483647},
        {-1e12, -2147483647 - 1},
        {std::nan(""), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundHalfAway(c.value), c.expected) << c.value;
    }
}

TEST(Rounding, RoundToMultiple) {
    struct Case {
        unsigned value;
        unsigned step;
        unsigned expected;
    };
    // A remainder of at least step/2, with the half taken by integer division, rounds up. With
    // step 250, 124 goes down and 125 goes up; with step 5 the half is 2, so 12 becomes 15 while
    // 11 becomes 10. Step 0 returns the value unchanged.
    const Case cases[] = {
        {374, 250, 250}, {375, 250, 500}, {12, 5, 15}, {0, 250, 0},
        {500, 250, 500}, {11, 5, 10},     {7, 0, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToMultiple(c.value, c.step), c.expected) << c.value << "/" << c.step;
    }
}

TEST(Rounding, RoundToDecimals) {
    // Halves round away from zero here too, so 0.125 becomes 0.13.
    EXPECT_DOUBLE_EQ(RoundToDecimals(1.2345, 2), 1.23);
    EXPECT_DOUBLE_EQ(RoundToDecimals(-2.5, 0), -3.0);
    EXPECT_DOUBLE_EQ(RoundToDecimals(0.125, 2), 0.13);
}

TEST(SqrtNewton, ConvergesAndAlwaysEnds) {
    // The first guess for 16 is 8, as the infinite-precision case shows, and each case must end
    // near the true root within its precision.
    EXPECT_NEAR(SqrtNewton(3.4027777f, 0.01f), 1.8447, 0.01);
    EXPECT_NEAR(SqrtNewton(100.0f, 0.01f), 10.0, 0.01);
    EXPECT_NEAR(SqrtNewton(0.25f, 0.0001f), 0.5, 0.0001);
    // An infinite precision returns the first guess.
    EXPECT_EQ(SqrtNewton(16.0f, std::numeric_limits<float>::infinity()), 8.0f);
    // Inputs with no root, and a precision no float step meets, still return.
    EXPECT_EQ(SqrtNewton(0.0f, 0.01f), 0.0f);
    EXPECT_EQ(SqrtNewton(-4.0f, 0.01f), 0.0f);
    // A precision of zero still ends, near the square root of two.
    EXPECT_NEAR(SqrtNewton(2.0f, 0.0f), 1.41421, 0.0001);
    // An input close to the float maximum gives a finite root without overflowing.
    EXPECT_NEAR(SqrtNewton(3e38f, 0.01f), 1.732e19, 1e16);
}

TEST(StringOps, Trimming) {
    // Zeros after the point are removed, then a bare point, and a number without a point stays as
    // it is.
    EXPECT_EQ(Trimmed("0.0", TrimTrailingZeros), "0");
    EXPECT_EQ(Trimmed("5.000", TrimTrailingZeros), "5");
    EXPECT_EQ(Trimmed("5.10", TrimTrailingZeros), "5.1");
    EXPECT_EQ(Trimmed("100", TrimTrailingZeros), "100");
    EXPECT_EQ(Trimmed("104.25", TrimTrailingZeros), "104.25");
    // Spaces, tabs and newlines are trimmed, but a carriage return stops the trim on either side;
    // text made only of spaces becomes empty.
    EXPECT_EQ(Trimmed(" \t\n\rab ", TrimLeft), "\rab ");
    EXPECT_EQ(Trimmed("ab \r \t\n", TrimRight), "ab \r");
    EXPECT_EQ(Trimmed("   ", TrimRight), "");
    EXPECT_EQ(Trimmed("   ", TrimLeft), "");
}

TEST(StringOps, FindNoCase) {
    const char* text = "Staphylococcus";
    // The result points into the text at the match. An empty pattern matches at the start, and a
    // pattern longer than the text gives null.
    EXPECT_EQ(FindNoCase(text, "COCCUS"), text + 8);
    EXPECT_EQ(FindNoCase(text, "staph"), text);
    EXPECT_EQ(FindNoCase(text, "Staphylococcus aureus"), nullptr);
    EXPECT_EQ(FindNoCase(text, "rod"), nullptr);
    EXPECT_EQ(FindNoCase(text, ""), text);
    // Same folded sum, different letters.
    EXPECT_EQ(FindNoCase("ad", "BC"), nullptr);
    const char* later = "xxad bc";
    // The same-sum pair at the start is passed over, and the real match is at offset 5.
    EXPECT_EQ(FindNoCase(later, "BC"), later + 5);
}

TEST(StringOps, CompareNoCaseN) {
    // A limit of 0 compares whole strings, and a limit of 3 ignores what follows. Differing
    // letters return their folded difference ('a' minus 'c' is -2), while a length mismatch
    // returns only 1 or -1.
    EXPECT_EQ(CompareNoCaseN("abc", "ABC", 0), 0);
    EXPECT_EQ(CompareNoCaseN("abcd", "ABCx", 3), 0);
    EXPECT_EQ(CompareNoCaseN("abcd", "abc", 0), 1);
    EXPECT_EQ(CompareNoCaseN("ab", "abc", 0), -1);
    EXPECT_EQ(CompareNoCaseN("b", "A", 0), 1);
    EXPECT_EQ(CompareNoCaseN("a", "c", 0), -2);
}

TEST(StringOps, AppendLineBounded) {
    char buffer[8] = "ab";
    // The text and CRLF are added only if all of it fits with the terminator, and a null buffer is
    // ignored.
    AppendLineBounded(buffer, "cd", sizeof buffer); // 2 + 2 + 2 + 1 = 7
    EXPECT_STREQ(buffer, "abcd\r\n");
    AppendLineBounded(buffer, "", sizeof buffer); // would need 9
    EXPECT_STREQ(buffer, "abcd\r\n");
    AppendLineBounded(nullptr, "x", 10);
}

TEST(StringOps, AppendBoundedTextCutsToTheCapacity) {
    struct Case {
        const char* start;
        std::size_t capacity;
        const char* text;
        const char* expected;
    };
    // The capacity counts the terminator, so "ab" plus "cdef" in 5 bytes keeps "abcd". A null text
    // or a capacity of 0 leaves the buffer as it was.
    const Case cases[] = {
        {"ab", 8, "cd", "abcd"},    {"ab", 5, "cdef", "abcd"}, {"abcd", 5, "x", "abcd"},
        {"", 1, "x", ""},           {"ab", 8, nullptr, "ab"},  {"ab", 0, "cd", "ab"},
        {"abcdefg", 4, "x", "abc"}, // a start past the capacity is cut to it
    };
    for (const Case& c : cases) {
        char buffer[16] = {};
        std::strcpy(buffer, c.start);
        AppendBoundedText(buffer, c.capacity, c.text);
        EXPECT_STREQ(buffer, c.expected) << c.start << " + " << (c.text ? c.text : "null");
    }
    AppendBoundedText(nullptr, 8, "x");
}

TEST(StringOps, CopyTextOwnsANewCopy) {
    const char text[] = "Rabies Treatment";
    // The copy is a new allocation, freed with SuiteFree; a null source or a failed allocation
    // gives null.
    char* copy = CopyText(text);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, text);
    EXPECT_STREQ(copy, text);
    SuiteFree(copy);
    EXPECT_EQ(CopyText(nullptr), nullptr);

    FailAllocationAfter(0);
    EXPECT_EQ(CopyText("x"), nullptr);
    FailAllocationAfter(-1);
}

TEST(StringOps, IsNumber) {
    struct Case {
        const char* text;
        int expected;
    };
    // An optional leading '-', at most one '.', and digits everywhere else are accepted. No digit
    // is required, so "-", "." and "-." pass, while an empty string fails.
    const Case cases[] = {{"12", 1}, {"-1.5", 1},  {"-", 1},   {".", 1},   {"-.", 1},
                          {"", 0},   {"1.2.3", 0}, {"1-2", 0}, {"--1", 0}, {"1a", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsNumber(c.text), c.expected) << c.text;
    }
}

TEST(StringOps, DigitsAndFields) {
    char out[32];
    // Only digits are written to out, and the return value is 10, the input's length, not 6, the
    // count of digits kept.
    EXPECT_EQ(KeepDigits("(555) 12-3", out), 10);
    EXPECT_STREQ(out, "555123");

    // Separators plus one is the count, so empty text counts as one field and null counts as zero.
    EXPECT_EQ(CountFields("a,b,,c", ','), 4);
    EXPECT_EQ(CountFields("", ','), 1);
    EXPECT_EQ(CountFields(nullptr, ','), 0);

    struct Case {
        const char* text;
        int n;
        int expected;
        const char* field;
    };
    // The chosen field is copied to out and the call returns 1. A missing field clears out and
    // returns 0, and this includes the empty field after a trailing comma and field 0 of empty
    // text, although an empty field between commas returns 1.
    const Case cases[] = {
        {"a,bc,,d", 0, 1, "a"}, {"a,bc,,d", 1, 1, "bc"}, {"a,bc,,d", 2, 1, ""},
        {"a,bc,,d", 3, 1, "d"}, {"a,bc,,d", 4, 0, ""},   {"a,b,", 2, 0, ""},
        {"", 0, 0, ""},
    };
    for (const Case& c : cases) {
        std::strcpy(out, "junk");
        EXPECT_EQ(GetField(c.text, c.n, out, ','), c.expected) << c.text << " " << c.n;
        EXPECT_STREQ(out, c.field) << c.text << " " << c.n;
    }
}

TEST(StringOps, CommaListHasPrefix) {
    // An entry counts when it starts with the prefix, so "POINJ" matches. A space before the
    // entry, an entry shorter than the prefix, an empty prefix, or a prefix that holds a comma
    // gives 0.
    EXPECT_EQ(CommaListHasPrefix("IV,PO,IM", "PO"), 1);
    EXPECT_EQ(CommaListHasPrefix("IV,POINJ", "PO"), 1);
    EXPECT_EQ(CommaListHasPrefix("IV, PO", "PO"), 0);
    EXPECT_EQ(CommaListHasPrefix("IV,P", "PO"), 0);
    EXPECT_EQ(CommaListHasPrefix("IV,PO", ""), 0);
    EXPECT_EQ(CommaListHasPrefix("IV,PO", "IV,PO"), 0);
}

TEST(StringOps, ReplaceAndRemove) {
    struct Case {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* expected;
    };
    // Matches are replaced left to right without overlap, so "aaa" with "aa" gives "ba", and an
    // empty pattern returns an unchanged copy.
    const Case cases[] = {
        {"a-b-c", "-", "--", "a--b--c"}, {"aaa", "aa", "b", "ba"},  {"none", "x", "y", "none"},
        {"xyxy", "xy", "", ""},          {"keep", "", "z", "keep"},
    };
    for (const Case& c : cases) {
        // Each result is a new allocation freed with SuiteFree, and a failed allocation gives
        // null.
        char* result = ReplaceAll(c.text, c.pattern, c.replacement);
        ASSERT_NE(result, nullptr);
        EXPECT_STREQ(result, c.expected) << c.text;
        SuiteFree(result);
    }
    FailAllocationAfter(0);
    EXPECT_EQ(ReplaceAll("a", "a", "b"), nullptr);
    FailAllocationAfter(-1);

    char text[] = "abcxyz";
    // RemoveAll works in place, with the same left-to-right matching, so "xxxx-xx" leaves "-".
    RemoveAll(text, "xy");
    EXPECT_STREQ(text, "abcz");
    char repeated[] = "xxxx-xx";
    RemoveAll(repeated, "xx");
    EXPECT_STREQ(repeated, "-");
}

TEST(NextPackedRecord, StepsPastTheStringsToAMultipleOfFour) {
    // "Abcdefg" and its terminator take 8 bytes and "Hi" takes 3, which are the string byte counts
    // in the sums below.
    const char strings[] = "Abcdefg\0Hi\0";
    std::uint32_t offset = 0;
    // 0 + 10 - 1 + 8 = 17, raised to 20
    EXPECT_EQ(NextPackedRecord(&offset, 10, strings, 1), 1);
    EXPECT_EQ(offset, 20u);
    // 20 + 14 - 1 + 8 + 3 = 44
    EXPECT_EQ(NextPackedRecord(&offset, 14, strings, 2), 1);
    EXPECT_EQ(offset, 44u);
}

TEST(NextPackedRecord, AStringRunningPastTheLimitIsRefused) {
    const char bytes[] = {'a', 'b', '\0', 'c', 'd'};
    std::uint32_t offset = 8;
    // The last argument bounds the string scan, and "ab" with its terminator ends inside it.
    EXPECT_EQ(NextPackedRecord(&offset, 10, bytes, 1, bytes + sizeof bytes), 1);
    EXPECT_EQ(offset, 20u); // 8 + 9 + 3 = 20
    offset = 8;
    // The second string "cd" has no terminator before the bound, so the call returns 0 and the
    // offset stays 8.
    EXPECT_EQ(NextPackedRecord(&offset, 10, bytes, 2, bytes + sizeof bytes), 0);
    EXPECT_EQ(offset, 8u);
    // With the bound at the first byte, even the first string is refused.
    EXPECT_EQ(NextPackedRecord(&offset, 10, bytes, 1, bytes), 0);
}
