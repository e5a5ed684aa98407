// The members that publish a statistic of the mean and population variance of the last n closes.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/rolling_moments.hpp"
#include "error.hpp"

namespace tolvane {

/// A `RollingMoments` window of n closes; once full, every close yields `Rule::value(moments)`.
template <typename Rule>
class MomentsMember {
  public:
    static Expected<MomentsMember> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return MomentsMember(n);
    }

    std::optional<double> update(double close) {
        moments_.push(close);
        if (!moments_.full()) return std::nullopt;
        return Rule::value(moments_);
    }

    std::uint64_t warmup_period() const { return moments_.length(); }

  private:
    explicit MomentsMember(std::uint64_t n) : moments_(n) {}
    RollingMoments moments_;
};

}  // namespace tolvane
