// The window backend: SDL2 shows the framebuffer at twice its size, the mouse
// is the pen (moves count only while the button is down) and the keyboard
// gives keys and characters. Closing the window ends the program.
#include <SDL.h>

#include "platform/backend.h"
#include "platform/gdi_internal.h"
#include "platform/process.h"
#include "platform/window_testing.h"

namespace winsys {

namespace {

constexpr int kScale = 2;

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

class WindowBackend : public Backend {
  public:
    bool Open() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return false;
        const int w = ScreenWidth(), h = ScreenHeight();
        window_ = SDL_CreateWindow("Clinaxis", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   w * kScale, h * kScale, 0);
        if (window_ == nullptr)
            return false;
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (renderer_ == nullptr)
            return false;
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, w, h);
        if (texture_ == nullptr)
            return false;
        start_ = SDL_GetTicks64();
        SDL_StartTextInput();
        return true;
    }
    ~WindowBackend() override {
        if (texture_)
            SDL_DestroyTexture(texture_);
        if (renderer_)
            SDL_DestroyRenderer(renderer_);
        if (window_)
            SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    std::int64_t Now() override {
        return static_cast<std::int64_t>(SDL_GetTicks64() - start_) + offset_;
    }
    void Advance(std::int64_t ms) override {
        if (ms > 0)
            SDL_Delay(static_cast<Uint32>(ms));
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
            if (!SDL_WaitEventTimeout(&e, timeout))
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
        SDL_UpdateTexture(texture_, nullptr, argb.data(), s.width * 4);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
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
            std::u16string text;
            for (const char* p = e.text.text; *p; ++p)
                if (static_cast<unsigned char>(*p) < 0x80)
                    text.push_back(static_cast<char16_t>(*p));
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

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Uint64 start_ = 0;
    std::int64_t offset_ = 0;
    bool down_ = false;
};

} // namespace

std::unique_ptr<Backend> MakeWindowBackend() {
    auto backend = std::make_unique<WindowBackend>();
    if (!backend->Open())
        return nullptr;
    return backend;
}

} // namespace winsys
