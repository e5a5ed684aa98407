// Moving median.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "blocks/quantile.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// The median of the last n closes (the midpoint of the two middle values for an even n), from a
/// sorted scratch copy of the window that is reused at every close.
class MedianMa {
  public:
    static Expected<MedianMa> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return MedianMa(n);
    }

    std::optional<double> update(double x) {
        closes_.push(x);
        if (!closes_.full()) return std::nullopt;
        return scratch_.median(closes_);
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    explicit MedianMa(std::uint64_t n) : closes_(Window<double>::reserved(n)), n_(n) {
        scratch_.reserve(static_cast<std::size_t>(n));
    }
    Window<double> closes_;
    SortScratch scratch_;
    std::uint64_t n_;
};

}  // namespace tolvane
