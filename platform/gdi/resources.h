// Program resources held as C++ data: dialog templates, strings, images and
// accelerator tables. Each program registers one ProgramResources record
// before its WinMain runs; resource ids are looked up there.
#pragma once

#include <cstdint>
#include <span>

#include "platform/window/window_types.h"

// One control of a dialog template; rectangle in dialog units.
struct DialogItemTemplate {
    WORD id;
    LPCWSTR className;
    DWORD style;
    LPCWSTR text;
    short x;
    short y;
    short cx;
    short cy;
    DWORD exStyle = 0;
};

// A dialog template; rectangle in dialog units (see MapDialogRect). A
// picture control (SS_ICON, SS_BITMAP) names its image as "#id" in its text.
struct DialogTemplate {
    DWORD style;
    LPCWSTR caption;
    short x;
    short y;
    short cx;
    short cy;
    std::span<const DialogItemTemplate> items;
    LPCWSTR fontFace = nullptr;
    short fontPoints = 0;
    DWORD exStyle = 0;
};

struct ResourceDialog {
    WORD id;
    const DialogTemplate* dialog;
};

struct ResourceString {
    WORD id;
    LPCWSTR text;
};

// A bitmap or an icon: decoded pixels, row by row, each 0xAABBGGRR (a
// COLORREF with its alpha in the top byte), as clinaxis_embed_images stores
// them when the program is built; or else PNG data, decoded when loaded.
struct ResourceImage {
    WORD id;
    std::span<const unsigned char> png;
    int width = 0;
    int height = 0;
    std::span<const std::uint32_t> pixels = {};
};

struct ResourceAccelerators {
    WORD id;
    std::span<const ACCEL> entries;
};

struct ProgramResources {
    std::span<const ResourceDialog> dialogs = {};
    std::span<const ResourceString> strings = {};
    std::span<const ResourceImage> bitmaps = {};
    std::span<const ResourceImage> icons = {};
    std::span<const ResourceAccelerators> accelerators = {};
    // A desktop program gets a desktop-sized screen instead of the handheld's.
    bool desktop = false;
    // The name of the program's desktop window.
    LPCWSTR title = nullptr;
};

// Makes these the resources of the running program (the last call wins).
void RegisterProgramResources(const ProgramResources* resources);
const ProgramResources* CurrentProgramResources();

// Registers at static initialisation: `static ProgramResourcesRegistration r{&kResources};`
struct ProgramResourcesRegistration {
    explicit ProgramResourcesRegistration(const ProgramResources* resources) {
        RegisterProgramResources(resources);
    }
};

HBITMAP LoadBitmap(HINSTANCE instance, LPCWSTR name);
HICON LoadIcon(HINSTANCE instance, LPCWSTR name);
BOOL DestroyIcon(HICON icon);
int LoadString(HINSTANCE instance, UINT id, LPWSTR buffer, int size);
HACCEL LoadAccelerators(HINSTANCE instance, LPCWSTR name);
int TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg);

#define LoadBitmapW LoadBitmap
#define LoadIconW LoadIcon
#define LoadStringW LoadString
#define LoadAcceleratorsW LoadAccelerators
#define TranslateAcceleratorW TranslateAccelerator
