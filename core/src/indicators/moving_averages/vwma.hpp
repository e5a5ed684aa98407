// Volume-weighted moving average: sum(close * volume) / sum(volume) over the last n bars.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/running_sum.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// sum(close * volume) / sum(volume) over the last n bars, or the plain mean of the closes when the
/// window holds no volume. The three sums run incrementally and are recomputed exactly from the
/// window every n updates. Whether the window holds any volume is decided by a count of its bars
/// with volume, not by the running volume sum: between recomputations that sum keeps the rounding
/// residue of the volumes that left, a tiny positive or negative number that would otherwise be
/// divided into an equally meaningless price-volume residue (0.0 instead of the mean of the closes).
class Vwma {
  public:
    static Expected<Vwma> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Vwma(n);
    }

    std::optional<double> update(const Bar& bar) {
        const Entry in{bar.close, bar.volume};
        if (bars_.full()) {
            const Entry out = bars_.replace_oldest(in);
            price_volume_.replace(out.close * out.volume, in.close * in.volume);
            volume_.replace(out.volume, in.volume);
            close_.replace(out.close, in.close);
            if (out.volume > 0.0) --with_volume_;
        } else {
            price_volume_.add(in.close * in.volume);
            volume_.add(in.volume);
            close_.add(in.close);
            bars_.push(in);
        }
        if (in.volume > 0.0) ++with_volume_;
        // The three sums count updates together, so one tick decides for all.
        const bool exact = price_volume_.tick();
        volume_.tick();
        close_.tick();
        if (exact) recompute();
        if (with_volume_ == 0) {
            // Every volume in the window is zero, and so are both volume sums exactly.
            price_volume_.reset_to(0.0);
            volume_.reset_to(0.0);
        }
        if (!bars_.full()) return std::nullopt;
        if (with_volume_ > 0 && volume_.value() > 0.0) return price_volume_.value() / volume_.value();
        return close_.value() / n_real_;
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    struct Entry {
        double close;
        double volume;
    };
    explicit Vwma(std::uint64_t n)
        : bars_(Window<Entry>::reserved(n)),
          price_volume_(n),
          volume_(n),
          close_(n),
          n_(n),
          n_real_(static_cast<double>(n)) {}

    void recompute() {
        double pv = 0.0, v = 0.0, c = 0.0;
        bars_.for_each([&](const Entry& e) {
            pv += e.close * e.volume;
            v += e.volume;
            c += e.close;
        });
        price_volume_.reset_to(pv);
        volume_.reset_to(v);
        close_.reset_to(c);
    }

    Window<Entry> bars_;
    RunningSum price_volume_;
    RunningSum volume_;
    RunningSum close_;
    std::uint64_t n_;
    double n_real_;
    std::uint64_t with_volume_ = 0;  // bars of the window whose volume is above zero
};

}  // namespace tolvane
