// The SDL functions the window backend uses, looked up in the library when a
// window is opened. Tests and benchmarks may hand the backend functions of
// their own in place of the library's, to feed it events.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/window/backend.h"

namespace winsys {

struct SdlApi {
    decltype(&SDL_Init) Init = nullptr;
    decltype(&SDL_Quit) Quit = nullptr;
    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_GetError) GetError = nullptr;
    decltype(&SDL_GetCurrentVideoDriver) GetCurrentVideoDriver = nullptr;
    decltype(&SDL_CreateWindow) CreateWindow = nullptr;
    decltype(&SDL_DestroyWindow) DestroyWindow = nullptr;
    decltype(&SDL_SetWindowTitle) SetWindowTitle = nullptr;
    decltype(&SDL_GetWindowSize) GetWindowSize = nullptr;
    decltype(&SDL_GetWindowSurface) GetWindowSurface = nullptr;
    decltype(&SDL_UpdateWindowSurfaceRects) UpdateWindowSurfaceRects = nullptr;
    decltype(&SDL_ConvertPixels) ConvertPixels = nullptr;
    decltype(&SDL_GetTicks64) GetTicks64 = nullptr;
    decltype(&SDL_Delay) Delay = nullptr;
    decltype(&SDL_StartTextInput) StartTextInput = nullptr;
    decltype(&SDL_WaitEventTimeout) WaitEventTimeout = nullptr;
    decltype(&SDL_PushEvent) PushEvent = nullptr;
    decltype(&SDL_GetModState) GetModState = nullptr;
    decltype(&SDL_GetDisplayUsableBounds) GetDisplayUsableBounds = nullptr;
    decltype(&SDL_GetWindowBordersSize) GetWindowBordersSize = nullptr;
    decltype(&SDL_SetWindowSize) SetWindowSize = nullptr;
    decltype(&SDL_SetWindowPosition) SetWindowPosition = nullptr;
};

// Loads the library once; null, with the reason, when it cannot be had.
const SdlApi* LoadSdl(std::string* reason);

// Opens the window through these functions, trying again within `wait` on
// their clock; null, with the reason, when no window can be had.
std::unique_ptr<Backend> OpenWindowBackend(const SdlApi& sdl, std::string* reason,
                                           DisplayWait wait = {});

} // namespace winsys
