#include "platform/window_narrow.h"

#include <string>

namespace {

// A resource number passes through; a text is widened byte by byte.
struct Widened {
    std::u16string text;
    LPCWSTR pointer = nullptr;
    explicit Widened(LPCSTR s) {
        if (s == nullptr)
            return;
        if (reinterpret_cast<std::uintptr_t>(s) <= 0xFFFF) {
            pointer = reinterpret_cast<LPCWSTR>(s);
            return;
        }
        for (const char* p = s; *p != '\0'; ++p)
            text.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
        pointer = text.c_str();
    }
};

} // namespace

std::string NarrowText(std::u16string_view wide) {
    std::string narrow;
    for (const char16_t unit : wide) {
        if (unit == 0)
            break;
        narrow.push_back(static_cast<char>(unit & 0xFF));
    }
    return narrow;
}

int NarrowText(std::u16string_view wide, char* buffer, int size) {
    if (buffer == nullptr || size <= 0)
        return 0;
    int n = 0;
    for (; n < size - 1 && n < static_cast<int>(wide.size()) && wide[n] != 0; ++n)
        buffer[n] = static_cast<char>(wide[n] & 0xFF);
    buffer[n] = '\0';
    return n;
}

ATOM RegisterClassA(const WNDCLASSA* wc) {
    if (wc == nullptr)
        return 0;
    Widened name(wc->lpszClassName);
    WNDCLASS wide{wc->style, wc->lpfnWndProc, wc->cbClsExtra,    wc->cbWndExtra, wc->hInstance,
                  wc->hIcon, wc->hCursor,     wc->hbrBackground, nullptr,        name.pointer};
    return RegisterClass(&wide);
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
    Widened cls(className), name(windowName);
    return CreateWindowEx(exStyle, cls.pointer, name.pointer, style, x, y, width, height, parent,
                          menu, instance, param);
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    Widened t(text), c(caption);
    return MessageBox(owner, t.pointer, c.pointer, type);
}

int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
    if (buffer == nullptr || size <= 0)
        return 0;
    std::u16string wide(static_cast<std::size_t>(size), u'\0');
    const int n = LoadString(instance, id, wide.data(), size);
    return NarrowText(std::u16string_view(wide).substr(0, static_cast<std::size_t>(n)), buffer,
                      size);
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
    Widened t(text);
    return SetWindowText(hwnd, t.pointer);
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
    if (buffer == nullptr || size <= 0)
        return 0;
    std::u16string wide(static_cast<std::size_t>(size), u'\0');
    const int n = GetWindowText(hwnd, wide.data(), size);
    return NarrowText(std::u16string_view(wide).substr(0, static_cast<std::size_t>(n)), buffer,
                      size);
}

HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name) {
    return LoadBitmap(instance, Widened(name).pointer);
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    return LoadIcon(instance, Widened(name).pointer);
}

HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name) {
    return LoadAccelerators(instance, Widened(name).pointer);
}

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param) {
    return DialogBoxParam(instance, Widened(name).pointer, parent, proc, param);
}

INT_PTR DialogBoxA(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc) {
    return DialogBoxParamA(instance, name, parent, proc, 0);
}
