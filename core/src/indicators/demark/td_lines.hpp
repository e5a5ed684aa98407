// TD Lines: the resistance and support lines that completed setups leave behind.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicators/demark/td_setup_countdown.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The setup count of `TdSetup`, with the highest high of each buy run and the lowest low of each
/// sell run. On every bar where a buy run's count is at `length`, "resistance" becomes the run's
/// highest high; a completed sell run sets "support" to its lowest low. Lines persist until replaced;
/// one never set is NaN. No value until a line exists; the value is the resistance.
class TdLines {
  public:
    static constexpr std::array<const char*, 2> outputs = {"resistance", "support"};

    static Expected<TdLines> make(std::uint64_t lookback, std::uint64_t length) {
        if (auto err = check_both_non_zero(lookback, length)) return *err;
        return TdLines(lookback, length);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        if (!setup_.advance(bar, 0.0)) return std::nullopt;
        if (setup_.run().buy_complete()) resistance_ = setup_.buy_extreme().price();
        if (setup_.run().sell_complete()) support_ = setup_.sell_extreme().price();
        if (std::isnan(resistance_) && std::isnan(support_)) return std::nullopt;
        return std::array<double, 2>{resistance_, support_};
    }

    std::uint64_t warmup_period() const { return saturating_add(setup_.lookback(), 1); }

  private:
    TdLines(std::uint64_t lookback, std::uint64_t length) : setup_(lookback, length) {}
    TrackedSetupRun</*kBuyHighest=*/true> setup_;
    double resistance_ = std::numeric_limits<double>::quiet_NaN();
    double support_ = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace tolvane
