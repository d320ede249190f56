#include "suite_controls/shown_text.h"

#include "platform/windows.h"

std::u16string TextShownAsWritten(std::string_view text) {
    std::u16string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        shown.push_back(static_cast<unsigned char>(c));
        if (c == '&') {
            shown.push_back(u'&');
        }
    }
    return shown;
}

bool SetTextShownAsWritten(HWND control, std::string_view text) {
    return SetWindowText(control, TextShownAsWritten(text).c_str()) != FALSE;
}

bool SetTextShownAsWritten(HWND control, const char* text) {
    return SetTextShownAsWritten(control, std::string_view(text != nullptr ? text : ""));
}
