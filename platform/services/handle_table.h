// Objects behind handles. A handle is an id that is never given out twice,
// so a stale or made-up handle finds nothing instead of another object.
#pragma once

#include <cstdint>
#include <map>

template <typename Object> class HandleTable {
  public:
    explicit HandleTable(std::uintptr_t firstId) : nextId_(firstId) {}

    std::uintptr_t Add(Object object) {
        std::uintptr_t id = nextId_++;
        objects_.emplace(id, std::move(object));
        return id;
    }

    Object* Find(std::uintptr_t id) {
        auto found = objects_.find(id);
        return found == objects_.end() ? nullptr : &found->second;
    }

    bool Remove(std::uintptr_t id) { return objects_.erase(id) > 0; }

  private:
    std::uintptr_t nextId_;
    std::map<std::uintptr_t, Object> objects_;
};
