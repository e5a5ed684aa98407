// Kyle's lambda: the price impact per unit of signed volume, the least-squares slope of mid changes
// on signed trade sizes over the last `window` prints.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/microstructure/trade_flow.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The first trade ever only records the reference mid. Each later trade enters the window as
/// (x, y) = (signed size, mid - previously recorded mid), and records the mid again (so only the
/// first trade of a step sees the mid move). Once the window is full the value is cov(x, y) / var(x)
/// with population moments, or 0 when var(x) is 0. A step with an unusable mid, or holding a print
/// whose size is not finite, gives nothing and changes nothing (prices are not read).
///
/// The sums are held on values less a reference pair (the first pair ever, then every `window`
/// additions the window means, when the sums are also recomputed from the window oldest first), so
/// that sizes and mid moves far from zero keep their variance instead of losing it to cancellation.
class KylesLambda {
  public:
    static Expected<KylesLambda> make(std::uint64_t window) {
        if (window < 2) return IndicatorError::invalid_period("kyle's lambda needs window >= 2");
        if (auto err = check_bounded(window)) return *err;
        return KylesLambda(window);
    }

    std::optional<double> update(std::span<const Trade> trades, const OrderBook* book, double close) {
        if (!sizes_finite(trades)) return std::nullopt;
        const std::optional<double> mid = reference_mid(book, close);
        if (!mid) return std::nullopt;
        for (const Trade& t : trades) {
            if (has_mid_) push({signed_size(t), *mid - mid_});
            mid_ = *mid;
            has_mid_ = true;
        }
        if (!pairs_.full()) return std::nullopt;
        const double x_mean = sx_ / n_;
        const double y_mean = sy_ / n_;
        const double var = std::max(sxx_ / n_ - x_mean * x_mean, 0.0);
        const double cov = sxy_ / n_ - x_mean * y_mean;
        if (var == 0.0) return 0.0;
        return cov / var;
    }

    std::uint64_t warmup_period() const { return saturating_add(pairs_.capacity(), 1); }

  private:
    struct Pair {
        double x;
        double y;
    };

    explicit KylesLambda(std::uint64_t window)
        : pairs_(Window<Pair>::reserved(window)), n_(static_cast<double>(window)) {}

    void push(Pair p) {
        if (!has_reference_) {
            reference_ = p;
            has_reference_ = true;
        }
        const double dx = p.x - reference_.x;
        const double dy = p.y - reference_.y;
        if (pairs_.full()) {
            // The evicted pair leaves first, then the new pair enters, as with every running sum.
            const Pair old = pairs_.replace_oldest(p);
            const double ox = old.x - reference_.x;
            const double oy = old.y - reference_.y;
            sx_ = (sx_ - ox) + dx;
            sy_ = (sy_ - oy) + dy;
            sxx_ = (sxx_ - ox * ox) + dx * dx;
            sxy_ = (sxy_ - ox * oy) + dx * dy;
        } else {
            pairs_.push(p);
            sx_ += dx;
            sy_ += dy;
            sxx_ += dx * dx;
            sxy_ += dx * dy;
        }
        if (++since_recentre_ >= pairs_.capacity()) recentre();
    }

    /// The reference moves to the window means and the sums are taken afresh, oldest first.
    void recentre() {
        double x_total = 0.0;
        double y_total = 0.0;
        pairs_.for_each([&](const Pair& p) {
            x_total += p.x;
            y_total += p.y;
        });
        const double count = static_cast<double>(pairs_.size());
        reference_ = {x_total / count, y_total / count};
        sx_ = sy_ = sxx_ = sxy_ = 0.0;
        pairs_.for_each([&](const Pair& p) {
            const double dx = p.x - reference_.x;
            const double dy = p.y - reference_.y;
            sx_ += dx;
            sy_ += dy;
            sxx_ += dx * dx;
            sxy_ += dx * dy;
        });
        since_recentre_ = 0;
    }

    Window<Pair> pairs_;
    double n_;
    Pair reference_{0.0, 0.0};
    bool has_reference_ = false;
    double sx_ = 0.0;
    double sy_ = 0.0;
    double sxx_ = 0.0;
    double sxy_ = 0.0;
    std::uint64_t since_recentre_ = 0;
    double mid_ = 0.0;
    bool has_mid_ = false;
};

}  // namespace tolvane
