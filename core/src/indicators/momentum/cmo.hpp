// Chande momentum oscillator of the close.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/chande_momentum.hpp"
#include "error.hpp"

namespace tolvane {

/// (up_sum - down_sum) * 100 / (up_sum + down_sum) over the last n close-to-close moves, or 0 when
/// the close did not move; the first value comes at the (n + 1)-th close.
class Cmo {
  public:
    static Expected<Cmo> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Cmo(n);
    }

    std::optional<double> update(double x) { return cmo_.update(x); }

    std::uint64_t warmup_period() const { return cmo_.warmup_period(); }

  private:
    explicit Cmo(std::uint64_t n) : cmo_(n) {}
    ChandeMomentum cmo_;
};

}  // namespace tolvane
