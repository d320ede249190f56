#include "main_program/screen_registry.h"

#include "suite_controls/screen_registry.h"

using Screens = ScreenRegistry<ScreenRow>;

void RegisterScreen(const ScreenRow& row) {
    Screens::Register(row);
}

const ScreenRow* FindScreen(ScreenId id) {
    return Screens::Find(id);
}

void ClearScreenRegistry() {
    Screens::Clear();
}

std::span<const ScreenRow> RegisteredScreens() {
    return Screens::All();
}
