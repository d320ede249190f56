// The headless backend: the screen is only a framebuffer, the clock is
// virtual and moves only when told, and no input ever arrives by itself.
#include "platform/window/backend.h"

#include <limits>

namespace winsys {

namespace {

class HeadlessBackend : public Backend {
  public:
    std::int64_t Now() override { return now_; }
    void Advance(std::int64_t ms) override {
        if (ms > 0)
            now_ = ms >= kLastClockMs - now_ ? kLastClockMs : now_ + ms;
    }
    bool WaitForInput(std::int64_t) override { return false; }

  private:
    std::int64_t now_ = 0;
};

std::unique_ptr<Backend>& Holder() {
    static std::unique_ptr<Backend> backend = MakeHeadlessBackend();
    return backend;
}

} // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}

Backend& CurrentBackend() {
    return *Holder();
}

void UseBackend(std::unique_ptr<Backend> backend) {
    if (backend)
        Holder() = std::move(backend);
}

std::int64_t NowMs() {
    return CurrentBackend().Now();
}

std::int64_t ClockAfter(std::int64_t now, std::int64_t ms) {
    constexpr std::int64_t last = std::numeric_limits<std::int64_t>::max();
    if (ms <= 0)
        return now;
    return now > last - ms ? last : now + ms;
}

void AdvanceClock(std::int64_t ms) {
    CurrentBackend().Advance(ms);
}

} // namespace winsys
