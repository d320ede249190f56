// The headless backend: the screen is only a framebuffer, the clock is
// virtual and moves only when told, and no input ever arrives by itself.
#include "platform/backend.h"

namespace winsys {

namespace {

class HeadlessBackend : public Backend {
  public:
    std::int64_t Now() override { return now_; }
    void Advance(std::int64_t ms) override {
        if (ms > 0)
            now_ += ms;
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

void AdvanceClock(std::int64_t ms) {
    CurrentBackend().Advance(ms);
}

} // namespace winsys
