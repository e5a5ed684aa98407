// McGinley dynamic.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"

namespace tolvane {

/// The mean of the first n closes, then md += (close - md) / ((close / md)^4 * 0.6 n), which speeds
/// up when the price runs away from md. The step needs a positive close and md; otherwise md stays.
class McGinleyDynamic {
  public:
    static Expected<McGinleyDynamic> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return McGinleyDynamic(n);
    }

    std::optional<double> update(double x) {
        if (seen_ < n_) {
            md_ = x + md_;  // the seed sum, in arrival order
            if (++seen_ < n_) return std::nullopt;
            md_ = md_ / n_real_;
            return md_;
        }
        if (x > 0.0 && md_ > 0.0) {
            const double r = (x / md_) * (x / md_);
            md_ = md_ + (x - md_) / (r * r * (n_real_ * 0.6));
        }
        return md_;
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    explicit McGinleyDynamic(std::uint64_t n) : n_(n), n_real_(static_cast<double>(n)) {}
    std::uint64_t n_;
    std::uint64_t seen_ = 0;
    double n_real_;
    double md_ = 0.0;  // the seed sum until n closes are seen
};

}  // namespace tolvane
