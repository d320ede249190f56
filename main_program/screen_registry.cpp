#include "main_program/screen_registry.h"

#include <vector>

namespace {

std::vector<ScreenRow>& Rows() {
    static std::vector<ScreenRow> rows;
    return rows;
}

} // namespace

void RegisterScreen(const ScreenRow& row) {
    for (ScreenRow& existing : Rows()) {
        if (existing.id == row.id) {
            existing = row;
            return;
        }
    }
    Rows().push_back(row);
}

const ScreenRow* FindScreen(ScreenId id) {
    for (const ScreenRow& row : Rows())
        if (row.id == id)
            return &row;
    return nullptr;
}

void ClearScreenRegistry() {
    Rows().clear();
}

std::span<const ScreenRow> RegisteredScreens() {
    return Rows();
}
