// The previous accepted pair, for the members that work on changes from one pair to the next.
#pragma once

#include <optional>

#include "blocks/paired_moments.hpp"

namespace tolvane {

/// The pair accepted before the current one. The first pair is only stored (no previous pair yet).
class PreviousPair {
  public:
    /// Stores (x, y) as the previous pair and answers the one it replaces, if any.
    std::optional<ValuePair> exchange(double x, double y) {
        const std::optional<ValuePair> before = prev_;
        prev_ = ValuePair{x, y};
        return before;
    }

  private:
    std::optional<ValuePair> prev_;
};

}  // namespace tolvane
