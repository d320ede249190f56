// Handle types of the window system as the list controls use them.
#pragma once

#if __has_include("platform/window_types.h")
#include "platform/window_types.h"
#else
struct HWND__;
struct HDC__;
struct HINSTANCE__;
struct HFONT__;
using HWND = HWND__*;
using HDC = HDC__*;
using HINSTANCE = HINSTANCE__*;
using HFONT = HFONT__*;
#endif
