// The least-squares line through the last n values, shared by the regression oscillators.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/least_squares.hpp"
#include "blocks/window.hpp"

namespace tolvane {

/// The window of the last n values and its line against position (x = 0 oldest), fitted about the
/// window mean. `n` must be a valid window length.
class RecentFit {
  public:
    explicit RecentFit(std::uint64_t n)
        : values_(Window<double>::reserved(n)), fit_(n), n_(static_cast<double>(n)) {}

    /// Takes a value; the line once n values are held.
    std::optional<PositionFit::Line> push(double x) {
        values_.push(x);
        if (!values_.full()) return std::nullopt;
        return fit_.fit(values_);
    }

    /// The line's value one step past the newest value: slope * n + (mean + intercept).
    double forecast(const PositionFit::Line& line) const {
        return line.slope * n_ + (line.mean + line.intercept);
    }

    std::uint64_t length() const { return values_.capacity(); }

  private:
    Window<double> values_;
    PositionFit fit_;
    double n_;
};

/// (close - fit) * 100 / close, or 0 for a close of exactly 0 (where the ratio has no value).
inline double percent_off_fit(double close, double fit) {
    return close == 0.0 ? 0.0 : (close - fit) * 100.0 / close;
}

}  // namespace tolvane
