// Texts from the data files (names, topic and monograph texts) are shown as
// written. A static text or a button takes a single "&" as a mnemonic prefix:
// it would vanish and underline the next letter. Such a control gets every
// "&" doubled; edit boxes and lists show their text as it stands.
#pragma once

#include <string>
#include <string_view>

#include "platform/window/window_types.h"

// The text a static text or a button is given to show `text` as written.
std::u16string TextShownAsWritten(std::string_view text);

// Gives the static text or button `control` the text to show `text` as
// written; false when it is gone.
bool SetTextShownAsWritten(HWND control, std::string_view text);
// A null text shows nothing.
bool SetTextShownAsWritten(HWND control, const char* text);
