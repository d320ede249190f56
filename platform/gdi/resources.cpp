// Resources of the running program: bitmaps and icons (stored decoded, or
// decoded from their PNG data), string tables and accelerator tables.
#include <algorithm>
#include <map>

#include "platform/gdi/gdi_internal.h"
#include "platform/window/backend.h"

namespace winsys {

// Accepts stored pixels only when each side is 1 to 4096 and there is exactly one value per pixel,
// e.g. a 3×2 image needs 6 values. Anything else makes the loader decode the PNG data instead.
bool StoredDecoded(const ResourceImage& image) {
    return image.width > 0 && image.height > 0 && image.width <= 4096 && image.height <= 4096 &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * image.height;
}

// A bitmap is opaque: what is transparent in it shows white.
std::shared_ptr<Surface> DecodedImage(const ResourceImage& image, bool keepAlpha) {
    auto s = std::make_shared<Surface>(0, 0, 0);
    s->width = image.width;
    s->height = image.height;
    s->pixels.resize(image.pixels.size());
    std::transform(image.pixels.begin(), image.pixels.end(), s->pixels.begin(),
                   [](std::uint32_t p) { return p & 0xFFFFFFu; });
    if (keepAlpha) {
        s->alpha.resize(image.pixels.size());
        std::transform(image.pixels.begin(), image.pixels.end(), s->alpha.begin(),
                       [](std::uint32_t p) { return static_cast<std::uint8_t>(p >> 24); });
        return s;
    }
    // Without keepAlpha there is no alpha plane, and each pixel is blended over white. Fully
    // opaque pixels are skipped.
    for (std::size_t i = 0; i < s->pixels.size(); ++i) {
        const unsigned a = image.pixels[i] >> 24;
        if (a == 255)
            continue;
        const COLORREF p = s->pixels[i];
        // Worked example: a = 128 turns c = 0 into (0 + 32385 + 127) / 255 = 127 and c = 255 into
        // 255. Half-transparent black therefore shows mid-grey, and the +127 rounds to nearest.
        auto mix = [a](unsigned c) { return (c * a + 255 * (255 - a) + 127) / 255; };
        s->pixels[i] = RGB(mix(GetRValue(p)), mix(GetGValue(p)), mix(GetBValue(p)));
    }
    return s;
}

} // namespace winsys

namespace {

// Holds the pointer, not a copy, so the registered record must outlive every lookup. It is null
// until a program registers.
const ProgramResources*& Current() {
    static const ProgramResources* resources = nullptr;
    return resources;
}

// Only integer ids (IS_INTRESOURCE) are matched, so a string name yields null. With duplicate ids
// the first entry in the list wins.
template <typename T> const T* FindById(std::span<const T> list, LPCWSTR name) {
    if (!IS_INTRESOURCE(name))
        return nullptr;
    const WORD id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
    for (const T& item : list)
        if (item.id == id)
            return &item;
    return nullptr;
}

struct AcceleratorTable {
    std::vector<ACCEL> entries;
};

// Maps each handle value given out by LoadAccelerators to its own copy of the entries.
std::map<std::uintptr_t, AcceleratorTable>& Tables() {
    static std::map<std::uintptr_t, AcceleratorTable> tables;
    return tables;
}

// A stored-decoded image is kept as it is, with its alpha choice. Otherwise the PNG is decoded
// now, and a failed decode returns null without adding an object.
HGDIOBJ LoadImageResource(std::span<const ResourceImage> list, LPCWSTR name, bool keepAlpha) {
    const ResourceImage* image = FindById(list, name);
    if (image == nullptr)
        return nullptr;
    auto o = std::make_shared<winsys::GdiObject>();
    o->type = winsys::GdiObject::Type::Bitmap;
    if (winsys::StoredDecoded(*image)) {
        o->image = *image;
        o->imageAlpha = keepAlpha;
        return winsys::AddObject(o);
    }
    auto surface = winsys::DecodePng(image->png);
    if (!surface)
        return nullptr;
    // Only a PNG with an alpha plane needs flattening. Every pixel gets the same white blend as in
    // DecodedImage, then the plane is dropped so the surface counts as opaque.
    if (!keepAlpha && !surface->alpha.empty()) {
        // A bitmap is opaque: transparent parts show white.
        for (std::size_t i = 0; i < surface->pixels.size(); ++i) {
            const unsigned a = surface->alpha[i];
            auto mix = [a](unsigned c) { return (c * a + 255 * (255 - a) + 127) / 255; };
            COLORREF p = surface->pixels[i];
            surface->pixels[i] = RGB(mix(GetRValue(p)), mix(GetGValue(p)), mix(GetBValue(p)));
        }
        surface->alpha.clear();
    }
    o->surface = surface;
    return winsys::AddObject(o);
}

} // namespace

void RegisterProgramResources(const ProgramResources* resources) {
    Current() = resources;
    winsys::ShowProgramTitle();
}

const ProgramResources* CurrentProgramResources() {
    return Current();
}

// The instance handle is ignored. Bitmaps lose their transparency to white, while LoadIcon keeps
// the alpha.
HBITMAP LoadBitmap(HINSTANCE, LPCWSTR name) {
    if (Current() == nullptr)
        return nullptr;
    return static_cast<HBITMAP>(LoadImageResource(Current()->bitmaps, name, false));
}

HICON LoadIcon(HINSTANCE, LPCWSTR name) {
    if (Current() == nullptr)
        return nullptr;
    return static_cast<HICON>(LoadImageResource(Current()->icons, name, true));
}

BOOL DestroyIcon(HICON icon) {
    return DeleteObject(icon);
}

// A valid buffer is emptied first, so it holds an empty string on every later failure. The first
// entry with the id and non-null text is copied, cut to size - 1 characters: "Hello" with size 4
// gives "Hel" and returns 3.
int LoadString(HINSTANCE, UINT id, LPWSTR buffer, int size) {
    if (buffer == nullptr || size <= 0)
        return 0;
    buffer[0] = 0;
    if (Current() == nullptr)
        return 0;
    for (const ResourceString& s : Current()->strings) {
        if (s.id != id || s.text == nullptr)
            continue;
        int n = 0;
        while (s.text[n] != 0 && n < size - 1) {
            buffer[n] = s.text[n];
            ++n;
        }
        buffer[n] = 0;
        return n;
    }
    return 0;
}

// Each call copies the table under a fresh handle value, so loading the same id twice gives two
// distinct handles.
HACCEL LoadAccelerators(HINSTANCE, LPCWSTR name) {
    if (Current() == nullptr)
        return nullptr;
    const ResourceAccelerators* table = FindById(Current()->accelerators, name);
    if (table == nullptr)
        return nullptr;
    static std::uintptr_t next = 0x30000000;
    const std::uintptr_t id = next++;
    Tables()[id].entries.assign(table->entries.begin(), table->entries.end());
    return reinterpret_cast<HACCEL>(id);
}

// Only key-down messages to an existing window are translated. An entry matches only as a
// virtual-key entry for the pressed key whose Control, Shift and Alt flags equal the held keys
// exactly. The first match sends WM_COMMAND with 1 in the high word.
int TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg) {
    if (msg == nullptr || msg->message != WM_KEYDOWN || !IsWindow(hwnd))
        return 0;
    auto it = Tables().find(reinterpret_cast<std::uintptr_t>(table));
    if (it == Tables().end())
        return 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    for (const ACCEL& a : it->second.entries) {
        if (!(a.fVirt & FVIRTKEY) || a.key != msg->wParam)
            continue;
        if (((a.fVirt & FCONTROL) != 0) != ctrl || ((a.fVirt & FSHIFT) != 0) != shift ||
            ((a.fVirt & FALT) != 0) != alt)
            continue;
        SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}
