// Triple exponential moving average: (3 e1 - 3 e2) + e3 from three chained Emas of one length.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/chain.hpp"
#include "blocks/seeded_average.hpp"
#include "error.hpp"

namespace tolvane {

/// (3 e1 - 3 e2) + e3. First value after 3n - 2 closes.
class Tema {
  public:
    static Expected<Tema> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Tema(n);
    }
    explicit Tema(std::uint64_t n) : chain_(n), n_(n) {}

    std::optional<double> update(double x) {
        auto e = chain_.update(x);
        if (!e) return std::nullopt;
        return (3.0 * (*e)[0] - 3.0 * (*e)[1]) + (*e)[2];
    }

    std::uint64_t warmup_period() const { return 3 * n_ - 2; }

  private:
    Chain<EmaAverage, 3> chain_;  // each stage seeds on the one before; a non-finite stage gives no value
    std::uint64_t n_;
};

}  // namespace tolvane
