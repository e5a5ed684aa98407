// Aroon oscillator: Aroon up less Aroon down.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/trend/aroon.hpp"
#include "inputs.hpp"

namespace tolvane {

/// up - down of `Aroon` over the last n + 1 bars.
class AroonOscillator {
  public:
    static Expected<AroonOscillator> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return AroonOscillator(n);
    }

    std::optional<double> update(const Bar& bar) {
        auto a = aroon_.update(bar);
        if (!a) return std::nullopt;
        return (*a)[0] - (*a)[1];
    }

    std::uint64_t warmup_period() const { return aroon_.warmup_period(); }

  private:
    explicit AroonOscillator(std::uint64_t n) : aroon_(n) {}
    Aroon aroon_;
};

}  // namespace tolvane
