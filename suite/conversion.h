// Conversions between narrow and wide text and between numbers and decimal
// text, the suite's rounding, its square root and small string operations.
// Destination buffers belong to the caller and are sized by it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// ---- Narrow and wide copies: a byte is one unit, a unit keeps its low byte ----

void NarrowToWide(char16_t* destination, const char* source);
void WideToNarrow(char* destination, const char16_t* source);
// New text from SuiteAlloc (free with SuiteFree); null when it cannot be allocated.
char16_t* NewWideFromNarrow(const char* source);
// Sign-extends bytes 0x80-0xFF; returns the length.
int NarrowToWideSigned(char16_t* destination, const char* source);
int WideToNarrowOrEmpty(char* destination, const char16_t* source);
// The same widening into a string of its own, for the texts that controls
// show; a null text gives an empty string.
std::u16string WideFromNarrow(std::string_view source);
std::u16string WideFromNarrow(const char* source);

// ---- Numbers and text ----

// Longest texts the formatters write, terminator included.
constexpr std::size_t kFormatU64Size = 21;
constexpr std::size_t kFormatFloatSize = 24;

char* FormatU64(char* destination, std::uint64_t value);
// Values beyond the 64-bit range give the largest value.
std::uint64_t ParseU64(const char* text);
// Values beyond the 32-bit range give the nearest 32-bit value.
std::int32_t ParseInt(const char* text);
// Width pads with '0' on the left (before any sign); the separator flag puts
// ',' between groups of three characters from the right.
char* FormatInt(char* destination, std::int32_t value, int width, bool separator);
char* FormatFloat(char* destination, const float* value, int decimals);
char* FormatDouble(char* destination, const double* value, int decimals);
// One decimal, a trailing ".0" dropped: 70.0 reads "70", 70.5 stays "70.5".
std::string OneDecimalText(float value);
std::string OneDecimalText(double value);
float ParseFloat(const char* text);

// ---- Rounding and roots ----

// Halves away from zero; values beyond the 32-bit range give the nearest
// 32-bit value, NaN gives 0.
std::int32_t RoundHalfAway(double value);
unsigned RoundToMultiple(unsigned value, unsigned step);
double RoundToDecimals(double value, int decimals);
float SqrtNewton(float x, float precision);

// ---- Narrow string operations (in place unless a new text is returned) ----

// New copy from SuiteAlloc (free with SuiteFree); null for a null text or
// when it cannot be allocated.
char* CopyText(const char* text);
// Appends `text` to the terminated text in `buffer`, cut to fit `capacity`
// bytes with its terminator.
void AppendBoundedText(char* buffer, std::size_t capacity, const char* text);
void TrimTrailingZeros(char* text);
const char* FindNoCase(const char* text, const char* pattern);
char* FindNoCase(char* text, const char* pattern);
void TrimLeft(char* text);
void TrimRight(char* text);
int CompareNoCaseN(const char* a, const char* b, std::size_t n);
void AppendLineBounded(char* buffer, const char* text, std::size_t bufferSize);
int IsNumber(const char* text);
int KeepDigits(const char* source, char* destination);
int CountFields(const char* text, char separator);
int GetField(const char* text, int n, char* destination, char separator);
int CommaListHasPrefix(const char* list, const char* item);
// New text from SuiteAlloc; null when it cannot be allocated.
char* ReplaceAll(const char* text, const char* pattern, const char* replacement);
void RemoveAll(char* text, const char* pattern);

// ---- Record walking ----

// Moves `offset` past one variable-length entry whose `count` strings start at
// `firstString`, then up to a multiple of 4. When `limit` is given, a string
// not terminated before it leaves the offset unchanged and gives 0.
int NextPackedRecord(std::uint32_t* offset, int step, const char* firstString, int count,
                     const char* limit = nullptr);
