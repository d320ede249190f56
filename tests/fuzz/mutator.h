// Seeded byte mutations for the fuzz tests: the same seed gives the same
// damaged inputs on every run, so a failure found once is found again.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

class Mutator {
  public:
    explicit Mutator(std::uint32_t seed) : random_(seed) {}

    // A number in [0, bound); 0 for an empty range.
    std::size_t Below(std::size_t bound) {
        return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_);
    }
    std::uint8_t Byte() { return static_cast<std::uint8_t>(Below(256)); }
    bool OneIn(std::size_t n) { return Below(n) == 0; }

    // A 32-bit value worth writing over a count or an offset.
    std::uint32_t Extreme() {
        static constexpr std::uint32_t kValues[] = {
            0,      1,      2,      3,       0x7F,       0x80,       0xFF,       0x100,     0x7FFF,
            0x8000, 0xFFFE, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};
        return OneIn(4) ? static_cast<std::uint32_t>(random_())
                        : kValues[Below(std::size(kValues))];
    }

    // Writes the low `width` bytes of value, little-endian, where they fit.
    template <typename Buffer>
    void Store(Buffer& bytes, std::size_t offset, std::uint32_t value, std::size_t width) {
        for (std::size_t i = 0; i < width && offset + i < bytes.size(); ++i) {
            bytes[offset + i] = static_cast<typename Buffer::value_type>((value >> (8 * i)) & 0xFF);
        }
    }

    // One to a few damages anywhere in the buffer: flipped bits, random or
    // extreme values, cut or extended ends, removed terminators, copied runs.
    template <typename Buffer> void Mutate(Buffer& bytes) {
        std::size_t rounds = 1 + Below(4);
        for (std::size_t r = 0; r < rounds; ++r) {
            MutateOnce(bytes);
        }
    }

    template <typename Buffer> void MutateOnce(Buffer& bytes) {
        using Unit = typename Buffer::value_type;
        switch (Below(9)) {
        case 0: // flip a bit
            if (!bytes.empty()) {
                bytes[Below(bytes.size())] ^= static_cast<Unit>(1u << Below(8));
            }
            break;
        case 1: // a random byte
            if (!bytes.empty()) {
                bytes[Below(bytes.size())] = static_cast<Unit>(Byte());
            }
            break;
        case 2: // an extreme 16-bit value
            if (!bytes.empty()) {
                Store(bytes, Below(bytes.size()), Extreme(), 2);
            }
            break;
        case 3: // an extreme 32-bit value
            if (!bytes.empty()) {
                Store(bytes, Below(bytes.size()), Extreme(), 4);
            }
            break;
        case 4: // cut the end off
            bytes.resize(Below(bytes.size() + 1));
            break;
        case 5: { // extend with random bytes or zeros
            std::size_t extra = 1 + Below(64);
            bool zeros = OneIn(2);
            for (std::size_t i = 0; i < extra; ++i) {
                bytes.push_back(static_cast<Unit>(zeros ? 0 : Byte()));
            }
            break;
        }
        case 6: { // a terminator no more: every zero in a run made non-zero
            if (bytes.empty()) {
                break;
            }
            std::size_t start = Below(bytes.size());
            std::size_t end = std::min(bytes.size(), start + 1 + Below(256));
            for (std::size_t i = start; i < end; ++i) {
                if (bytes[i] == 0) {
                    bytes[i] = static_cast<Unit>('A');
                }
            }
            break;
        }
        case 7: { // a run copied over another place
            if (bytes.size() < 2) {
                break;
            }
            std::size_t from = Below(bytes.size());
            std::size_t to = Below(bytes.size());
            std::size_t length = std::min({Below(64) + 1, bytes.size() - from, bytes.size() - to});
            std::copy_n(bytes.begin() + static_cast<long>(from), length,
                        bytes.begin() + static_cast<long>(to));
            break;
        }
        default: // a run removed from the middle
            if (!bytes.empty()) {
                std::size_t start = Below(bytes.size());
                std::size_t length = std::min(bytes.size() - start, 1 + Below(32));
                bytes.erase(bytes.begin() + static_cast<long>(start),
                            bytes.begin() + static_cast<long>(start + length));
            }
            break;
        }
    }

  private:
    std::mt19937 random_;
};
