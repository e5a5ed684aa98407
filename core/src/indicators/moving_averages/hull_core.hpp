// The Hull construction shared by Hma (weighted averages) and Ehma (exponential averages).
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

namespace tolvane {

namespace hull {

/// n / 2, but 1 for n = 1.
inline std::uint64_t half_length(std::uint64_t n) {
    return n == 1 ? 1 : n / 2;
}

/// √n rounded to the nearest integer, halves away from zero, at least 1.
inline std::uint64_t root_length(std::uint64_t n) {
    const auto r = static_cast<std::uint64_t>(std::round(std::sqrt(static_cast<double>(n))));
    return r < 1 ? 1 : r;
}

/// Both Hull averages: two averages of the close (lengths n/2 and n) advanced on every close, and
/// once both produce, an average of length √n of 2 * half - full. `kCheckRaw` drops a non-finite
/// raw value instead of feeding it on.
template <typename Average, bool kCheckRaw>
class HullOf {
  public:
    explicit HullOf(std::uint64_t n)
        : half_(half_length(n)), full_(n), smooth_(root_length(n)), warmup_(n + root_length(n) - 1) {}

    std::optional<double> update(double x) {
        auto h = half_.update(x);
        auto f = full_.update(x);
        if (!h || !f) return std::nullopt;
        const double raw = 2.0 * *h - *f;
        if (kCheckRaw && !std::isfinite(raw)) return std::nullopt;
        return smooth_.update(raw);
    }

    std::uint64_t warmup_period() const { return warmup_; }

  private:
    Average half_;
    Average full_;
    Average smooth_;
    std::uint64_t warmup_;
};

}  // namespace hull

}  // namespace tolvane
