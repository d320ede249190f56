// The rows of a program's screens, one per screen id, kept for the frame to
// look up the row of the screen it shows. Each program has its own row type
// (with an `id` member) and so its own registry.
#pragma once

#include <span>
#include <vector>

template <typename Row> class ScreenRegistry {
  public:
    using Id = decltype(Row::id);

    // Adds or replaces the row of `row.id`.
    static void Register(const Row& row) {
        for (Row& existing : Rows()) {
            if (existing.id == row.id) {
                existing = row;
                return;
            }
        }
        Rows().push_back(row);
    }
    // The row of a screen, or null when no screen file registered one.
    static const Row* Find(Id id) {
        for (const Row& row : Rows())
            if (row.id == id)
                return &row;
        return nullptr;
    }
    static void Clear() { Rows().clear(); }
    static std::span<const Row> All() { return Rows(); }

  private:
    static std::vector<Row>& Rows() {
        static std::vector<Row> rows;
        return rows;
    }
};

// Frees what each screen of `rows` keeps between its showings: the frames
// call it at shut-down, while what that state was drawn in still lives.
template <typename Row> void ReleaseScreenStates(std::span<const Row> rows) {
    for (const Row& row : rows)
        if (row.release != nullptr)
            row.release();
}
