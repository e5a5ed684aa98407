// The running lines of the breadth family: a total that starts at 0 and adds one term per panel.
#pragma once

#include <cmath>
#include <optional>

namespace tolvane {

/// Adds the step's term and answers the new line. A term or a line that is not finite (a NaN or
/// infinite volume in the panel, or an overflowing total) gives no value and leaves the line as it
/// was, so that one bad panel does not turn every later value into NaN.
class RunningLine {
  public:
    std::optional<double> add(double term) {
        const double next = line_ + term;
        if (!std::isfinite(next)) return std::nullopt;
        line_ = next;
        return line_;
    }

  private:
    double line_ = 0.0;
};

}  // namespace tolvane
