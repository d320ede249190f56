// The title bar of the list screen and of its popups. Earlier controls lie
// on top: "X", the home picture and the title are made before the bar's
// picture and the logo that they overlap, so that they show and take their
// taps.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>

#include "main_program/resource_ids.h"
#include "platform/gdi/resources.h"

inline constexpr DialogItemTemplate kTitleBarItems[] = {
    {kIdClose, u"BUTTON", BS_PUSHBUTTON | WS_VISIBLE, u"X", 126, 2, 8, 10},
    {kIdHome, u"STATIC", SS_BITMAP | SS_NOTIFY | WS_VISIBLE, u"#206", 115, 2, 9, 10},
    {kIdTitle, u"STATIC", SS_CENTER | SS_NOTIFY | WS_VISIBLE, u"", 21, 3, 91, 8},
    {kIdLogo, u"STATIC", SS_BITMAP | WS_VISIBLE, u"#208", 78, 0, 61, 16},
    {kIdTitlePicture, u"STATIC", SS_BITMAP | SS_NOTIFY | WS_VISIBLE, u"#207", 0, 0, 126, 14},
};

// The title bar followed by a dialog's own controls.
template <std::size_t N>
constexpr std::array<DialogItemTemplate, std::size(kTitleBarItems) + N>
WithTitleBar(const DialogItemTemplate (&own)[N]) {
    std::array<DialogItemTemplate, std::size(kTitleBarItems) + N> items{};
    std::size_t i = 0;
    for (const DialogItemTemplate& item : kTitleBarItems)
        items[i++] = item;
    for (const DialogItemTemplate& item : own)
        items[i++] = item;
    return items;
}
