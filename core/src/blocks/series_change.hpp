// The change of a series from one accepted input to the next.
#pragma once

#include <optional>

namespace tolvane {

/// x - previous for every input but the first, which only becomes the previous value.
class SeriesChange {
  public:
    std::optional<double> next(double x) {
        const double previous = previous_;
        previous_ = x;
        if (!has_previous_) [[unlikely]] {
            has_previous_ = true;
            return std::nullopt;
        }
        return x - previous;
    }

  private:
    double previous_ = 0.0;
    bool has_previous_ = false;
};

}  // namespace tolvane
