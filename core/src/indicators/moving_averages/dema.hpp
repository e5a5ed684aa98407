// Double exponential moving average: 2 e1 - e2 from two chained Emas of one length.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/chain.hpp"
#include "blocks/seeded_average.hpp"
#include "error.hpp"

namespace tolvane {

/// 2 e1 - e2: the Ema plus its own lag estimate. First value after 2n - 1 closes.
class Dema {
  public:
    static Expected<Dema> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Dema(n);
    }
    explicit Dema(std::uint64_t n) : chain_(n), n_(n) {}

    std::optional<double> update(double x) {
        auto e = chain_.update(x);
        if (!e) return std::nullopt;
        return 2.0 * (*e)[0] - (*e)[1];
    }

    std::uint64_t warmup_period() const { return 2 * n_ - 1; }

  private:
    Chain<EmaAverage, 2> chain_;  // each stage seeds on the one before; a non-finite stage gives no value
    std::uint64_t n_;
};

}  // namespace tolvane
