// The window backend: SDL2 shows the framebuffer at twice its size, the mouse
// is the pen (moves count only while the button is down) and the keyboard
// gives keys and characters. Closing the window ends the program.
//
// The SDL library (with its audio, X11 and Wayland dependencies) is loaded
// only when a window is opened, so headless runs and the tests never load
// it. Only the display the environment names is tried: a display that does
// not answer gives no window, not an invisible off-screen one.
#include <dlfcn.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/gdi_internal.h"
#include "platform/process.h"
#include "platform/utf8.h"
#include "platform/window_testing.h"

namespace winsys {

namespace {

constexpr int kScale = 2;
constexpr const char* kLibrary = "libSDL2-2.0.so.0";

// The SDL functions the window uses, looked up in the loaded library.
struct SdlApi {
    decltype(&SDL_Init) Init = nullptr;
    decltype(&SDL_Quit) Quit = nullptr;
    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_GetError) GetError = nullptr;
    decltype(&SDL_GetCurrentVideoDriver) GetCurrentVideoDriver = nullptr;
    decltype(&SDL_CreateWindow) CreateWindow = nullptr;
    decltype(&SDL_DestroyWindow) DestroyWindow = nullptr;
    decltype(&SDL_CreateRenderer) CreateRenderer = nullptr;
    decltype(&SDL_DestroyRenderer) DestroyRenderer = nullptr;
    decltype(&SDL_CreateTexture) CreateTexture = nullptr;
    decltype(&SDL_DestroyTexture) DestroyTexture = nullptr;
    decltype(&SDL_UpdateTexture) UpdateTexture = nullptr;
    decltype(&SDL_RenderClear) RenderClear = nullptr;
    decltype(&SDL_RenderCopy) RenderCopy = nullptr;
    decltype(&SDL_RenderPresent) RenderPresent = nullptr;
    decltype(&SDL_GetTicks64) GetTicks64 = nullptr;
    decltype(&SDL_Delay) Delay = nullptr;
    decltype(&SDL_StartTextInput) StartTextInput = nullptr;
    decltype(&SDL_WaitEventTimeout) WaitEventTimeout = nullptr;
    decltype(&SDL_GetModState) GetModState = nullptr;
};

template <typename F> bool Resolve(void* library, const char* name, F& slot) {
    slot = reinterpret_cast<F>(dlsym(library, name));
    return slot != nullptr;
}

// Loads the library once; null, with the reason, when it cannot be had.
const SdlApi* LoadSdl(std::string* reason) {
    static SdlApi api;
    static bool loaded = false;
    static std::string failure;
    if (loaded)
        return failure.empty() ? &api : (*reason = failure, nullptr);
    loaded = true;
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        failure = std::string("the window library ") + kLibrary + " cannot be loaded";
        *reason = failure;
        return nullptr;
    }
    const bool all = Resolve(library, "SDL_Init", api.Init) &&
                     Resolve(library, "SDL_Quit", api.Quit) &&
                     Resolve(library, "SDL_SetHint", api.SetHint) &&
                     Resolve(library, "SDL_GetError", api.GetError) &&
                     Resolve(library, "SDL_GetCurrentVideoDriver", api.GetCurrentVideoDriver) &&
                     Resolve(library, "SDL_CreateWindow", api.CreateWindow) &&
                     Resolve(library, "SDL_DestroyWindow", api.DestroyWindow) &&
                     Resolve(library, "SDL_CreateRenderer", api.CreateRenderer) &&
                     Resolve(library, "SDL_DestroyRenderer", api.DestroyRenderer) &&
                     Resolve(library, "SDL_CreateTexture", api.CreateTexture) &&
                     Resolve(library, "SDL_DestroyTexture", api.DestroyTexture) &&
                     Resolve(library, "SDL_UpdateTexture", api.UpdateTexture) &&
                     Resolve(library, "SDL_RenderClear", api.RenderClear) &&
                     Resolve(library, "SDL_RenderCopy", api.RenderCopy) &&
                     Resolve(library, "SDL_RenderPresent", api.RenderPresent) &&
                     Resolve(library, "SDL_GetTicks64", api.GetTicks64) &&
                     Resolve(library, "SDL_Delay", api.Delay) &&
                     Resolve(library, "SDL_StartTextInput", api.StartTextInput) &&
                     Resolve(library, "SDL_WaitEventTimeout", api.WaitEventTimeout) &&
                     Resolve(library, "SDL_GetModState", api.GetModState);
    if (!all) {
        failure = std::string("the window library ") + kLibrary + " lacks a function it needs";
        *reason = failure;
        return nullptr;
    }
    return &api;
}

int KeyOf(SDL_Keycode k) {
    switch (k) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return VK_RETURN;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_DELETE:
        return VK_DELETE;
    case SDLK_UP:
        return VK_UP;
    case SDLK_DOWN:
        return VK_DOWN;
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_HOME:
        return VK_HOME;
    case SDLK_END:
        return VK_END;
    case SDLK_PAGEUP:
        return VK_PRIOR;
    case SDLK_PAGEDOWN:
        return VK_NEXT;
    case SDLK_SLASH:
        return VK_OEM_2;
    default:
        if (k >= SDLK_a && k <= SDLK_z)
            return 'A' + (k - SDLK_a);
        if (k >= SDLK_0 && k <= SDLK_9)
            return '0' + (k - SDLK_0);
        return 0;
    }
}

std::string DisplayName() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland != nullptr && *wayland != '\0')
        return wayland;
    const char* x = std::getenv("DISPLAY");
    return x != nullptr && *x != '\0' ? x : "(none)";
}

class WindowBackend : public Backend {
  public:
    explicit WindowBackend(const SdlApi& sdl) : sdl_(sdl) {}

    bool Open(std::string* reason) {
        // Unless told which video driver to use, SDL may settle for one that
        // shows nothing; only the display the environment names will do.
        const char* forced = std::getenv("SDL_VIDEODRIVER");
        const bool chosen = forced != nullptr && *forced != '\0';
        if (!chosen) {
            const char* wayland = std::getenv("WAYLAND_DISPLAY");
            sdl_.SetHint(SDL_HINT_VIDEODRIVER,
                         wayland != nullptr && *wayland != '\0' ? "wayland,x11" : "x11");
        }
        if (sdl_.Init(SDL_INIT_VIDEO) != 0) {
            *reason = "the display " + DisplayName() + " does not answer";
            return false;
        }
        initialised_ = true;
        const std::string driver = sdl_.GetCurrentVideoDriver() ? sdl_.GetCurrentVideoDriver() : "";
        if (!chosen && driver != "x11" && driver != "wayland") {
            *reason = "the display " + DisplayName() + " does not answer";
            return false;
        }
        const int w = ScreenWidth(), h = ScreenHeight();
        window_ = sdl_.CreateWindow("Clinaxis", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    w * kScale, h * kScale, 0);
        if (window_ != nullptr)
            renderer_ = sdl_.CreateRenderer(window_, -1, 0);
        if (renderer_ != nullptr)
            texture_ = sdl_.CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STREAMING, w, h);
        if (texture_ == nullptr) {
            *reason = std::string("no window could be opened on the display ") + DisplayName() +
                      " (" + sdl_.GetError() + ")";
            return false;
        }
        start_ = sdl_.GetTicks64();
        sdl_.StartTextInput();
        return true;
    }
    ~WindowBackend() override {
        if (texture_)
            sdl_.DestroyTexture(texture_);
        if (renderer_)
            sdl_.DestroyRenderer(renderer_);
        if (window_)
            sdl_.DestroyWindow(window_);
        if (initialised_)
            sdl_.Quit();
    }

    std::int64_t Now() override {
        return static_cast<std::int64_t>(sdl_.GetTicks64() - start_) + offset_;
    }
    void Advance(std::int64_t ms) override {
        if (ms > 0)
            sdl_.Delay(static_cast<Uint32>(std::min<std::int64_t>(ms, UINT32_MAX)));
    }
    bool WaitForInput(std::int64_t due) override {
        for (;;) {
            int timeout = 100;
            if (due >= 0) {
                const std::int64_t left = due - Now();
                if (left <= 0)
                    return true;
                timeout = static_cast<int>(std::min<std::int64_t>(left, 100));
            }
            SDL_Event e;
            if (!sdl_.WaitEventTimeout(&e, timeout))
                continue;
            if (Handle(e))
                return true;
        }
    }
    void Present() override {
        Surface& s = ScreenSurface();
        std::vector<Uint32> argb(s.pixels.size());
        for (std::size_t i = 0; i < argb.size(); ++i) {
            const COLORREF c = s.pixels[i];
            argb[i] = 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
        sdl_.UpdateTexture(texture_, nullptr, argb.data(), s.width * 4);
        sdl_.RenderClear(renderer_);
        sdl_.RenderCopy(renderer_, texture_, nullptr, nullptr);
        sdl_.RenderPresent(renderer_);
    }

  private:
    bool Handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT:
            ExitProcess(0);
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT)
                return false;
            down_ = true;
            QueuePenDown(e.button.x / kScale, e.button.y / kScale);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || !down_)
                return false;
            down_ = false;
            QueuePenUp(e.button.x / kScale, e.button.y / kScale);
            return true;
        case SDL_MOUSEMOTION:
            if (!down_)
                return false;
            QueuePenMove(e.motion.x / kScale, e.motion.y / kScale);
            return true;
        case SDL_TEXTINPUT: {
            // Alt with a letter is a mnemonic, already sent as a key.
            if (sdl_.GetModState() & KMOD_ALT)
                return false;
            const std::u16string text = Utf16FromUtf8(e.text.text);
            QueueChars(text);
            return !text.empty();
        }
        case SDL_KEYDOWN: {
            const bool ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
            const int key = KeyOf(e.key.keysym.sym);
            // Letters and digits arrive as text unless Ctrl makes them a command.
            const bool printable =
                (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') || key == VK_OEM_2;
            if (key == 0 || (printable && !ctrl && !(e.key.keysym.mod & KMOD_ALT)))
                return false;
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            QueueKey(key, ctrl, (e.key.keysym.mod & KMOD_SHIFT) != 0, alt);
            return true;
        }
        default:
            return false;
        }
    }

    const SdlApi& sdl_;
    bool initialised_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Uint64 start_ = 0;
    std::int64_t offset_ = 0;
    bool down_ = false;
};

} // namespace

std::unique_ptr<Backend> MakeWindowBackend(std::string* reason) {
    const SdlApi* sdl = LoadSdl(reason);
    if (sdl == nullptr)
        return nullptr;
    auto backend = std::make_unique<WindowBackend>(*sdl);
    if (!backend->Open(reason))
        return nullptr;
    return backend;
}

} // namespace winsys

bool WindowLibraryLoaded() {
    void* loaded = dlopen(winsys::kLibrary, RTLD_NOW | RTLD_NOLOAD);
    if (loaded == nullptr)
        return false;
    dlclose(loaded);
    return true;
}
