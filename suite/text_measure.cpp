#include "suite/text_measure.h"

#include <algorithm>
#include <cstring>
#include <string>

int TextWidth(const char* text, int n, HDC dc) {
    if (text == nullptr || n < 0)
        return 0;
    // Never past the terminator, which is the last unit measured.
    const std::size_t length = std::strlen(text);
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(n) + 1, length + 1);
    std::u16string wide(count, u'\0');
    for (std::size_t i = 0; i < count && i < length; ++i)
        wide[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
    SIZE size{};
    if (!GetTextExtentExPoint(dc, wide.c_str(), static_cast<int>(count), 0, nullptr, nullptr,
                              &size))
        return 0;
    return size.cx;
}

int CharWidth(char c, HDC dc) {
    const char16_t pair[2] = {static_cast<char16_t>(static_cast<unsigned char>(c)), 0};
    SIZE size{};
    if (!GetTextExtentExPoint(dc, pair, 2, 0, nullptr, nullptr, &size))
        return 0;
    return size.cx;
}
