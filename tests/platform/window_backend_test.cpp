// The window backend fed with synthetic window-system events through
// stand-in SDL functions (no library, no display): where the screen shows in
// a window of any size, where taps land, what an expose shows, the title.
#include <SDL.h>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "platform/backends/backend_sdl.h"
#include "platform/backends/window_view.h"
#include "tests/platform/window_test_support.h"

namespace {

using winsys::SdlApi;

TEST(ScreenViewTest, TheScreenKeepsItsShapeCentredInAnyWindow) {
    struct Case {
        int areaWidth, areaHeight;
        ScreenView expected;
    };
    const Case cases[] = {
        {480, 640, {0, 0, 480, 640}},   // the size asked for
        {240, 320, {0, 0, 240, 320}},   // one to one
        {720, 640, {120, 0, 480, 640}}, // wider: bars left and right
        {480, 800, {0, 80, 480, 640}},  // taller: bars above and below
        {500, 700, {0, 17, 500, 666}},  // no whole multiple
        {100, 100, {12, 0, 75, 100}},   // smaller than the screen
        {0, 640, {0, 0, 0, 0}},         // minimised: nothing to draw into
        {-5, 20, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const ScreenView v = FitScreen(240, 320, c.areaWidth, c.areaHeight);
        EXPECT_EQ(v.x, c.expected.x) << c.areaWidth << "x" << c.areaHeight;
        EXPECT_EQ(v.y, c.expected.y) << c.areaWidth << "x" << c.areaHeight;
        EXPECT_EQ(v.width, c.expected.width) << c.areaWidth << "x" << c.areaHeight;
        EXPECT_EQ(v.height, c.expected.height) << c.areaWidth << "x" << c.areaHeight;
    }
}

TEST(ScreenViewTest, WindowPointsMapThroughTheScaleAndOffsetInEffect) {
    struct Case {
        ScreenView view;
        int x, y;
        bool onScreen;
        POINT at;   // when on the screen
        POINT near; // held to the screen
    };
    const Case cases[] = {
        {{0, 0, 480, 640}, 0, 0, true, {0, 0}, {0, 0}},
        {{0, 0, 480, 640}, 479, 639, true, {239, 319}, {239, 319}},
        {{0, 0, 480, 640}, 201, 301, true, {100, 150}, {100, 150}},
        {{120, 0, 480, 640}, 320, 300, true, {100, 150}, {100, 150}},
        {{120, 0, 480, 640}, 119, 300, false, {}, {0, 150}},   // the left bar
        {{120, 0, 480, 640}, 600, 300, false, {}, {239, 150}}, // the right bar
        {{0, 80, 480, 640}, 200, 79, false, {}, {100, 0}},
        {{0, 80, 480, 640}, 200, 720, false, {}, {100, 319}},
        {{0, 17, 500, 666}, 250, 349, true, {120, 159}, {120, 159}},
        {{0, 0, 240, 320}, -3, 400, false, {}, {0, 319}},
    };
    for (const Case& c : cases) {
        const auto at = ScreenPointAt(c.view, 240, 320, c.x, c.y);
        ASSERT_EQ(at.has_value(), c.onScreen) << c.x << "," << c.y;
        if (at) {
            EXPECT_EQ(at->x, c.at.x) << c.x << "," << c.y;
            EXPECT_EQ(at->y, c.at.y) << c.x << "," << c.y;
        }
        const POINT near = ScreenPointNear(c.view, 240, 320, c.x, c.y);
        EXPECT_EQ(near.x, c.near.x) << c.x << "," << c.y;
        EXPECT_EQ(near.y, c.near.y) << c.x << "," << c.y;
    }
}

// The stand-in window system: a window of a size the test sets, events the
// test queues, and the window's image with what was sent of it.
struct FakeSdl {
    int windowWidth = 480, windowHeight = 640;
    std::deque<SDL_Event> events;
    Uint64 ticks = 1000;
    // The window's image: on a high-density display, twice the window's
    // pixels; 32-bit unless a test asks for another format.
    Uint32 format = SDL_PIXELFORMAT_RGB888;
    SDL_PixelFormat pixelFormat{};
    SDL_Surface surface{};
    std::vector<Uint32> image;
    std::vector<SDL_Rect> updates; // the areas sent to the window system
    int presents = 0;
    bool updateFails = false;
    std::string title;
    // Where the window was placed, the desktop's work area (the display less
    // its panels; unknown: none) and the frame the window manager adds.
    int windowX = 0, windowY = 0;
    bool workAreaKnown = true;
    SDL_Rect workArea{0, 0, 1920, 1080};
    int frameTop = 0, frameLeft = 0, frameBottom = 0, frameRight = 0;
    // A display that does not answer the first `refusals` tries (-1: never).
    int refusals = 0;
    int tries = 0;
};

FakeSdl& Fake() {
    static FakeSdl fake;
    return fake;
}

int handleStandIn = 0;
template <typename T> T* Handle() {
    return reinterpret_cast<T*>(&handleStandIn);
}

// The window's image, made anew (as the window system does) when the
// window's size changed.
SDL_Surface* WindowSurface() {
    FakeSdl& f = Fake();
    const int w = f.windowWidth * 2, h = f.windowHeight * 2;
    if (f.surface.w != w || f.surface.h != h || f.pixelFormat.format != f.format) {
        f.pixelFormat.format = f.format;
        f.pixelFormat.BytesPerPixel = static_cast<Uint8>(SDL_BYTESPERPIXEL(f.format));
        f.image.assign(static_cast<std::size_t>(w) * h, 0x12345678u); // not yet drawn
        f.surface.w = w;
        f.surface.h = h;
        f.surface.pitch = w * 4;
        f.surface.pixels = f.image.data();
        f.surface.format = &f.pixelFormat;
    }
    return &f.surface;
}

// A pixel of the window's image, as 0xRRGGBB.
Uint32 ImagePixel(int x, int y) {
    const FakeSdl& f = Fake();
    const Uint32 p = f.image[static_cast<std::size_t>(y) * f.surface.w + x];
    if (f.format == SDL_PIXELFORMAT_RGB565)
        return ((p >> 11 & 31) * 255 / 31) << 16 | ((p >> 5 & 63) * 255 / 63) << 8 |
               (p & 31) * 255 / 31;
    return p & 0xFFFFFFu;
}

SdlApi FakeApi() {
    SdlApi api;
    api.Init = [](Uint32) {
        ++Fake().tries;
        Fake().ticks += 20; // a try takes time
        if (Fake().refusals == 0)
            return 0;
        if (Fake().refusals > 0)
            --Fake().refusals;
        return -1;
    };
    api.Quit = [] {};
    api.SetHint = [](const char*, const char*) { return SDL_TRUE; };
    api.GetError = [] { return ""; };
    api.GetCurrentVideoDriver = [] { return "x11"; };
    api.CreateWindow = [](const char* title, int x, int y, int w, int h, Uint32) {
        Fake().title = title;
        Fake().windowX = x;
        Fake().windowY = y;
        Fake().windowWidth = w;
        Fake().windowHeight = h;
        return Handle<SDL_Window>();
    };
    api.GetDisplayUsableBounds = [](int display, SDL_Rect* area) {
        if (display != 0 || !Fake().workAreaKnown)
            return -1;
        *area = Fake().workArea;
        return 0;
    };
    api.GetWindowBordersSize = [](SDL_Window*, int* top, int* left, int* bottom, int* right) {
        *top = Fake().frameTop;
        *left = Fake().frameLeft;
        *bottom = Fake().frameBottom;
        *right = Fake().frameRight;
        return 0;
    };
    api.SetWindowSize = [](SDL_Window*, int w, int h) {
        Fake().windowWidth = w;
        Fake().windowHeight = h;
    };
    api.SetWindowPosition = [](SDL_Window*, int x, int y) {
        Fake().windowX = x;
        Fake().windowY = y;
    };
    api.DestroyWindow = [](SDL_Window*) {};
    api.SetWindowTitle = [](SDL_Window*, const char* title) { Fake().title = title; };
    api.GetWindowSize = [](SDL_Window*, int* w, int* h) {
        *w = Fake().windowWidth;
        *h = Fake().windowHeight;
    };
    api.GetWindowSurface = [](SDL_Window*) { return WindowSurface(); };
    api.UpdateWindowSurfaceRects = [](SDL_Window*, const SDL_Rect* rects, int count) {
        if (Fake().updateFails)
            return -1;
        Fake().updates.insert(Fake().updates.end(), rects, rects + count);
        ++Fake().presents;
        return 0;
    };
    // Only what the backend needs: 32-bit pixels to 16-bit ones, one a
    // 32-bit slot of the image.
    api.ConvertPixels = [](int w, int h, Uint32 from, const void* in, int inPitch, Uint32 to,
                           void* out, int outPitch) {
        if (from != SDL_PIXELFORMAT_ARGB8888 || to != SDL_PIXELFORMAT_RGB565)
            return -1;
        for (int y = 0; y < h; ++y) {
            const auto* src =
                reinterpret_cast<const Uint32*>(static_cast<const char*>(in) + y * inPitch);
            auto* dst = reinterpret_cast<Uint32*>(static_cast<char*>(out) + y * outPitch);
            for (int x = 0; x < w; ++x)
                dst[x] = (src[x] >> 8 & 0xF800) | (src[x] >> 5 & 0x07E0) | (src[x] >> 3 & 0x1F);
        }
        return 0;
    };
    api.GetTicks64 = [] { return Fake().ticks; };
    api.Delay = [](Uint32 ms) { Fake().ticks += ms; };
    api.StartTextInput = [] {};
    api.WaitEventTimeout = [](SDL_Event* e, int timeout) {
        if (Fake().events.empty()) {
            Fake().ticks += static_cast<Uint64>(timeout);
            return 0;
        }
        *e = Fake().events.front();
        Fake().events.pop_front();
        return 1;
    };
    api.PushEvent = [](SDL_Event* e) {
        Fake().events.push_back(*e);
        return 1;
    };
    api.GetModState = [] { return KMOD_NONE; };
    return api;
}

// The window shows the screen at twice its size where that fits the desktop's
// work area with the window's frame, and else as large as fits, keeping its
// shape, centred in the work area.
TEST(WindowPlacementTest, TheWindowNeverExceedsTheWorkArea) {
    struct Case {
        const char* name;
        int screenWidth, screenHeight;
        SDL_Rect workArea;
        int frameTop, frameSide; // the frame: a title bar, and thin edges
        SDL_Rect window;         // where the window's inside goes
    };
    const Case cases[] = {
        {"the device's screen", 240, 320, {0, 0, 1024, 768}, 0, 0, {272, 64, 480, 640}},
        {"the installer's desktop", 800, 600, {0, 0, 1024, 768}, 0, 0, {0, 0, 1024, 768}},
        {"a panel on top", 800, 600, {0, 28, 1366, 740}, 0, 0, {190, 28, 986, 740}},
        {"a low display", 240, 320, {0, 48, 800, 552}, 0, 0, {193, 48, 414, 552}},
        {"with a frame", 800, 600, {0, 0, 1024, 768}, 30, 2, {21, 30, 981, 736}},
        {"an area away from the origin",
         240,
         320,
         {1920, 0, 1280, 1024},
         24,
         1,
         {2320, 203, 480, 640}},
    };
    for (const Case& c : cases) {
        Fake() = FakeSdl{};
        Fake().workArea = c.workArea;
        Fake().frameTop = c.frameTop;
        Fake().frameLeft = Fake().frameRight = Fake().frameBottom = c.frameSide;
        winsys::SetScreenSize(c.screenWidth, c.screenHeight);
        std::string reason;
        const SdlApi api = FakeApi();
        auto backend = winsys::OpenWindowBackend(api, &reason);
        winsys::SetScreenSize(240, 320);
        ASSERT_NE(backend, nullptr) << reason;
        EXPECT_EQ(Fake().windowX, c.window.x) << c.name;
        EXPECT_EQ(Fake().windowY, c.window.y) << c.name;
        EXPECT_EQ(Fake().windowWidth, c.window.w) << c.name;
        EXPECT_EQ(Fake().windowHeight, c.window.h) << c.name;
    }
    // A work area that cannot be known leaves the window at twice the screen,
    // centred by the window system.
    Fake() = FakeSdl{};
    Fake().workAreaKnown = false;
    std::string reason;
    const SdlApi api = FakeApi();
    auto backend = winsys::OpenWindowBackend(api, &reason);
    ASSERT_NE(backend, nullptr) << reason;
    EXPECT_EQ(Fake().windowX, static_cast<int>(SDL_WINDOWPOS_CENTERED));
    EXPECT_EQ(Fake().windowWidth, 480);
    EXPECT_EQ(Fake().windowHeight, 640);
}

// A display that does not answer at first (one under heavy load) is tried
// again within the wait given, on the window library's clock; with no wait,
// once.
TEST(WindowOpeningTest, ASlowDisplayIsTriedAgainWithinTheWait) {
    struct Case {
        const char* name;
        int refusals;
        winsys::DisplayWait wait;
        bool opens;
        int tries;
        Uint64 waited; // a try takes 20 ms here
    };
    const Case cases[] = {
        {"answers at once", 0, winsys::kExpectedWindowWait, true, 1, 20},
        {"answers on the fourth try", 3, winsys::kExpectedWindowWait, true, 4, 830},
        {"never answers", -1, winsys::kExpectedWindowWait, false, 113, 30020},
        {"not waited for", 3, winsys::DisplayWait{}, false, 1, 20},
        {"a short wait", -1, winsys::DisplayWait{.forMs = 1000, .everyMs = 100}, false, 10, 1020},
    };
    for (const Case& c : cases) {
        Fake() = FakeSdl{};
        Fake().refusals = c.refusals;
        const Uint64 start = Fake().ticks;
        std::string reason;
        const SdlApi api = FakeApi();
        auto backend = winsys::OpenWindowBackend(api, &reason, c.wait);
        EXPECT_EQ(backend != nullptr, c.opens) << c.name;
        EXPECT_EQ(Fake().tries, c.tries) << c.name;
        EXPECT_EQ(Fake().ticks - start, c.waited) << c.name;
        if (!c.opens) {
            EXPECT_EQ(reason.rfind("the display ", 0), 0u) << reason;
            EXPECT_TRUE(reason.ends_with(" does not answer")) << reason;
        }
    }
}

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class WindowBackendTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        Fake() = FakeSdl{};
        std::string reason;
        backend_ = winsys::OpenWindowBackend(api_, &reason);
        ASSERT_NE(backend_, nullptr) << reason;
        window_ = MakeTestWindow();
        PumpMessages();
        Seen().clear();
    }
    void TearDown() override {
        backend_.reset();
        WindowTest::TearDown();
    }
    // Hands the queued events to the backend as its wait for input would
    // get them, then runs what they gave.
    void Deliver() {
        while (!Fake().events.empty())
            backend_->WaitForInput(backend_->Now() + 50);
        PumpMessages();
    }
    // Where the window got the pen, in screen points.
    std::vector<std::pair<UINT, POINT>> Pen() {
        std::vector<std::pair<UINT, POINT>> out;
        for (const SeenMessage& m : Seen())
            if (m.hwnd == window_ && (m.message == WM_LBUTTONDOWN || m.message == WM_LBUTTONUP ||
                                      m.message == WM_MOUSEMOVE))
                out.emplace_back(m.message, POINT{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)});
        return out;
    }

    SdlApi api_ = FakeApi();
    std::unique_ptr<winsys::Backend> backend_;
    HWND window_ = nullptr;
};

TEST_F(WindowBackendTest, TapsLandWhereTheyShowInAWindowOfAnySize) {
    struct Case {
        int windowWidth, windowHeight;
        int x, y; // the window point tapped
        POINT at; // the screen point it shows
    };
    const Case cases[] = {
        {480, 640, 201, 301, {100, 150}}, // the size asked for: twice the screen
        {720, 640, 321, 301, {100, 150}}, // wider: the screen sits 120 in
        {480, 800, 201, 381, {100, 150}}, // taller: 80 down
        {240, 320, 100, 150, {100, 150}}, // a window manager that halved it
        {960, 1280, 402, 602, {100, 150}},
    };
    for (const Case& c : cases) {
        Seen().clear();
        Fake().windowWidth = c.windowWidth;
        Fake().windowHeight = c.windowHeight;
        Fake().events = {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED),
                         Mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y), Mouse(SDL_MOUSEBUTTONUP, c.x, c.y)};
        Deliver();
        const auto pen = Pen();
        ASSERT_EQ(pen.size(), 2u) << c.windowWidth << "x" << c.windowHeight;
        for (const auto& [message, at] : pen) {
            EXPECT_EQ(at.x, c.at.x) << c.windowWidth << "x" << c.windowHeight;
            EXPECT_EQ(at.y, c.at.y) << c.windowWidth << "x" << c.windowHeight;
        }
    }
}

TEST_F(WindowBackendTest, ThePenGoesDownOnlyOnTheScreenAndLiftsHeldToItsEdge) {
    Fake().windowWidth = 720;
    Fake().windowHeight = 640;
    // Down in the left bar: nothing; its lift is no lift either.
    Fake().events = {Mouse(SDL_MOUSEBUTTONDOWN, 60, 300), Mouse(SDL_MOUSEBUTTONUP, 60, 300)};
    Deliver();
    EXPECT_TRUE(Pen().empty());
    // Down on the screen, dragged out over the right bar and lifted there.
    Fake().events = {Mouse(SDL_MOUSEBUTTONDOWN, 321, 301), Mouse(SDL_MOUSEMOTION, 700, 301),
                     Mouse(SDL_MOUSEBUTTONUP, 700, 700)};
    Deliver();
    const auto pen = Pen();
    ASSERT_EQ(pen.size(), 3u);
    EXPECT_EQ(pen[0].first, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(pen[1].second.x, 239);
    EXPECT_EQ(pen[1].second.y, 150);
    EXPECT_EQ(pen[2].first, static_cast<UINT>(WM_LBUTTONUP));
    EXPECT_EQ(pen[2].second.x, 239);
    EXPECT_EQ(pen[2].second.y, 319);
}

// A red square at (10, 20)-(30, 40) of a white screen.
void DrawRedSquare(HWND window, RECT r = {10, 20, 30, 40}) {
    HDC dc = GetDC(window);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &r, red);
    DeleteObject(red);
    ReleaseDC(window, dc);
}

TEST_F(WindowBackendTest, ExposedRestoredOrResizedTheWindowShowsTheCurrentScreenAgain) {
    DrawRedSquare(window_);
    backend_->Present();
    struct Case {
        Uint8 event;
        int windowWidth, windowHeight;
        SDL_Rect view; // in the image's pixels (twice the window's)
    };
    const Case cases[] = {
        {SDL_WINDOWEVENT_EXPOSED, 480, 640, {0, 0, 960, 1280}},
        {SDL_WINDOWEVENT_RESTORED, 480, 640, {0, 0, 960, 1280}},
        {SDL_WINDOWEVENT_SHOWN, 480, 640, {0, 0, 960, 1280}},
        {SDL_WINDOWEVENT_MAXIMIZED, 1000, 640, {520, 0, 960, 1280}},
        {SDL_WINDOWEVENT_SIZE_CHANGED, 720, 640, {240, 0, 960, 1280}},
        {SDL_WINDOWEVENT_RESIZED, 480, 800, {0, 160, 960, 1280}},
        {SDL_WINDOWEVENT_RESIZED, 250, 350, {0, 17, 500, 666}}, // no whole multiple
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.event) + " " + std::to_string(c.windowWidth);
        Fake().presents = 0;
        Fake().updates.clear();
        Fake().windowWidth = c.windowWidth;
        Fake().windowHeight = c.windowHeight;
        Fake().events = {WindowEvent(c.event)};
        Deliver();
        // The whole image again, bars and all, even where the screen did not change.
        ASSERT_EQ(Fake().presents, 1) << name;
        ASSERT_EQ(Fake().updates.size(), 1u) << name;
        const SDL_Rect sent = Fake().updates[0];
        EXPECT_EQ(sent.x, 0) << name;
        EXPECT_EQ(sent.y, 0) << name;
        EXPECT_EQ(sent.w, Fake().surface.w) << name;
        EXPECT_EQ(sent.h, Fake().surface.h) << name;
        // A screen point shows at the centre of its place in the view.
        auto at = [&](int x, int y) {
            return ImagePixel(c.view.x + (2 * x + 1) * c.view.w / 480,
                              c.view.y + (2 * y + 1) * c.view.h / 640);
        };
        EXPECT_EQ(at(15, 25), 0xFF0000u) << name;
        EXPECT_EQ(at(10, 20), 0xFF0000u) << name;
        EXPECT_EQ(at(29, 39), 0xFF0000u) << name;
        EXPECT_EQ(at(9, 25), 0xFFFFFFu) << name;
        EXPECT_EQ(at(30, 40), 0xFFFFFFu) << name;
        EXPECT_EQ(at(239, 319), 0xFFFFFFu) << name;
        // The view's first and last pixels, and the bars beside it.
        EXPECT_EQ(ImagePixel(c.view.x, c.view.y), 0xFFFFFFu) << name;
        EXPECT_EQ(ImagePixel(c.view.x + c.view.w - 1, c.view.y + c.view.h - 1), 0xFFFFFFu) << name;
        const int right = c.view.x + c.view.w, below = c.view.y + c.view.h;
        const Uint32 barLeft = c.view.x > 0 ? ImagePixel(c.view.x - 1, 0) : 0;
        const Uint32 barTop = c.view.y > 0 ? ImagePixel(0, c.view.y - 1) : 0;
        const Uint32 barRight =
            right < Fake().surface.w ? ImagePixel(right, Fake().surface.h - 1) : 0;
        const Uint32 barBelow =
            below < Fake().surface.h ? ImagePixel(Fake().surface.w - 1, below) : 0;
        EXPECT_EQ(barLeft | barTop | barRight | barBelow, 0u) << name;
    }
    // Moving the window loses nothing: no present.
    Fake().presents = 0;
    Fake().events = {WindowEvent(SDL_WINDOWEVENT_MOVED)};
    Deliver();
    EXPECT_EQ(Fake().presents, 0);
}

// A present sends the rows that changed since the last one, and nothing when
// none did; a present the window system refused is not taken as shown.
TEST_F(WindowBackendTest, APresentSendsOnlyTheRowsThatChanged) {
    backend_->Present(); // the window's first image: all of it
    ASSERT_EQ(Fake().updates.size(), 1u);
    EXPECT_EQ(Fake().updates[0].h, 1280);
    Fake().updates.clear();
    backend_->Present();
    EXPECT_TRUE(Fake().updates.empty());

    // Screen rows 20 to 39 and 100 to 101 changed: image rows 80 to 407, across the view.
    DrawRedSquare(window_);
    DrawRedSquare(window_, RECT{200, 100, 201, 102});
    backend_->Present();
    ASSERT_EQ(Fake().updates.size(), 1u);
    const SDL_Rect sent = Fake().updates[0];
    EXPECT_EQ(sent.x, 0);
    EXPECT_EQ(sent.w, 960);
    EXPECT_EQ(sent.y, 80);
    EXPECT_EQ(sent.h, 408 - 80);
    EXPECT_EQ(ImagePixel(4 * 15, 4 * 25), 0xFF0000u);
    EXPECT_EQ(ImagePixel(4 * 200 + 3, 4 * 101 + 3), 0xFF0000u);
    EXPECT_EQ(ImagePixel(4 * 201, 4 * 101), 0xFFFFFFu);

    // Refused (the window changed size in between): the change is sent again,
    // with the whole image.
    DrawRedSquare(window_, RECT{0, 300, 240, 301});
    Fake().updateFails = true;
    backend_->Present();
    Fake().updateFails = false;
    Fake().updates.clear();
    backend_->Present();
    ASSERT_EQ(Fake().updates.size(), 1u);
    EXPECT_EQ(Fake().updates[0].h, 1280);
    EXPECT_EQ(ImagePixel(4 * 100, 4 * 300), 0xFF0000u);
}

// A window image of another format than 32-bit RGB gets the pixels converted.
TEST_F(WindowBackendTest, AWindowImageOfAnotherFormatGetsThePixelsConverted) {
    Fake().format = SDL_PIXELFORMAT_RGB565;
    Fake().windowWidth = 720; // bars left and right
    Fake().events = {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)};
    Deliver();
    DrawRedSquare(window_);
    backend_->Present();
    EXPECT_EQ(ImagePixel(240 + 4 * 15, 4 * 25), 0xFF0000u);
    EXPECT_EQ(ImagePixel(240 + 4 * 5, 4 * 5), 0xFFFFFFu);
    EXPECT_EQ(ImagePixel(0, 4 * 25), 0u);
    EXPECT_EQ(ImagePixel(1439, 4 * 25), 0u);
}

SDL_Event KeyDown(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event Text(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
    return e;
}

// The window system sends a key both as a key and as the text it types; the
// program gets each once: Space as a key (a focused button presses on it) that
// types its blank, a letter as its text alone.
TEST_F(WindowBackendTest, KeysReachTheProgramOnceAsTheDeviceSendsThem) {
    SetFocus(window_);
    Seen().clear();
    Fake().events = {KeyDown(SDLK_SPACE), Text(" "), KeyDown(SDLK_a), Text("a")};
    Deliver();
    std::vector<std::pair<UINT, WPARAM>> keys;
    for (const SeenMessage& m : Seen())
        if (m.hwnd == window_ && (m.message == WM_KEYDOWN || m.message == WM_CHAR))
            keys.emplace_back(m.message, m.wParam);
    const std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_KEYDOWN, VK_SPACE}, {WM_CHAR, u' '}, {WM_CHAR, u'a'}};
    EXPECT_EQ(keys, expected);
}

TEST_F(WindowBackendTest, TheWindowCarriesTheProgramsName) {
    EXPECT_EQ(Fake().title, "Clinaxis"); // until the program names itself
    backend_->SetTitle(u"Curavant");
    EXPECT_EQ(Fake().title, "Curavant");
}

} // namespace
