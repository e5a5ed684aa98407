// Shannon entropy, in bits, of a histogram of the last n closes over their own range.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "blocks/extremes.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// With lo and hi the window's extremes: 0 when hi <= lo; otherwise each close falls into the bin
/// floor((x - lo) / ((hi - lo) / bins)), the maximum (and anything rounding past the end) into the
/// last, and the value is -sum p log2 p over the non-empty bins in ascending order, p = count / n.
/// The bins are found by sorting the closes' bin numbers, so the cost follows the window, not the
/// number of bins.
class ShannonEntropy {
  public:
    /// The period has no upper bound: the window grows as it fills.
    static Expected<ShannonEntropy> make(std::uint64_t n, std::uint64_t bins) {
        if (auto err = check_both_non_zero(n, bins)) return *err;
        if (bins < 2) return IndicatorError::invalid_period("Shannon entropy needs bins >= 2");
        if (auto err = check_bounded(bins)) return *err;
        return ShannonEntropy(n, bins);
    }

    std::optional<double> update(double close) {
        closes_.push(close);
        if (!closes_.full()) return std::nullopt;
        const double lo = window_min(closes_);
        const double hi = window_max(closes_);
        if (!(hi > lo)) return 0.0;
        const double width = (hi - lo) / bins_real_;
        bin_of_.clear();
        closes_.for_each([&](double x) {
            const double q = (x - lo) / width;
            // q is never negative; at the top, or NaN/infinite once the range overflows, it goes last.
            bin_of_.push_back(q < bins_real_ ? static_cast<std::uint64_t>(q) : last_bin_);
        });
        std::sort(bin_of_.begin(), bin_of_.end());
        double sum = 0.0;
        for (std::size_t i = 0; i < bin_of_.size();) {
            std::size_t j = i;
            while (j < bin_of_.size() && bin_of_[j] == bin_of_[i]) ++j;
            const double p = static_cast<double>(j - i) / n_real_;
            sum += p * std::log2(p);
            i = j;
        }
        return -sum;
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    ShannonEntropy(std::uint64_t n, std::uint64_t bins)
        : closes_(n),
          n_(n),
          n_real_(static_cast<double>(n)),
          bins_real_(static_cast<double>(bins)),
          last_bin_(bins - 1) {}
    Window<double> closes_;
    std::vector<std::uint64_t> bin_of_;  // reused: grows with the window, then stays
    std::uint64_t n_;
    double n_real_;
    double bins_real_;
    std::uint64_t last_bin_;
};

}  // namespace tolvane
