// Lo and MacKinlay's variance ratio of the spread's steps over a window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// Vq / (q V1) over the last n spreads s = x - y: V1 is the variance of the n - 1 steps
/// d_k = s_(k+1) - s_k about their mean mu (divided by n - 1), Vq that of the sums of the n - q runs
/// of q consecutive steps about q mu (divided by n - q). 1 when the steps do not vary (V1 <= 0).
class VarianceRatio {
  public:
    static Expected<VarianceRatio> make(std::uint64_t n, std::uint64_t q) {
        if (q < 2) return IndicatorError::invalid_period("variance ratio needs q >= 2");
        if (auto err = check_bounded(q)) return *err;
        if (n < q + 2) return IndicatorError::invalid_period("variance ratio needs period >= q + 2");
        // The period has no bound of its own; its window is reserved now, so it takes the bound of
        // every window length.
        if (auto err = check_bounded(n)) return *err;
        return VarianceRatio(n, q);
    }

    std::optional<double> update(double x, double y) {
        spreads_.push(x - y);
        if (!spreads_.full()) return std::nullopt;
        const std::size_t n = spreads_.size();
        // The n - 1 steps of the window, oldest first, and their sum in that order.
        steps_.clear();
        double sum = 0.0;
        for (std::size_t k = 0; k + 1 < n; ++k) {
            steps_.push_back(spreads_[k + 1] - spreads_[k]);
            sum += steps_.back();
        }
        const double mu = sum / static_cast<double>(n - 1);
        double v1 = 0.0;
        for (double d : steps_) v1 += (d - mu) * (d - mu);
        v1 /= static_cast<double>(n - 1);
        if (!(v1 > 0.0)) return 1.0;
        const double q_mu = static_cast<double>(q_) * mu;
        double vq = 0.0;
        for (std::size_t start = 0; start + q_ < n; ++start) {
            double run = 0.0;
            for (std::size_t j = start; j < start + q_; ++j) run += steps_[j];
            vq += (run - q_mu) * (run - q_mu);
        }
        vq /= static_cast<double>(n - q_);
        return vq / (v1 * static_cast<double>(q_));
    }

    std::uint64_t warmup_period() const { return spreads_.capacity(); }

  private:
    VarianceRatio(std::uint64_t n, std::uint64_t q)
        : spreads_(Window<double>::reserved(n)), q_(static_cast<std::size_t>(q)) {
        steps_.reserve(static_cast<std::size_t>(n - 1));
    }

    Window<double> spreads_;
    std::vector<double> steps_;
    std::size_t q_;
};

}  // namespace tolvane
