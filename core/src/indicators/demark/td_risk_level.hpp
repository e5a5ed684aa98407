// TD Risk Level: the stop levels beyond the extreme bar of each completed setup.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/true_range_series.hpp"
#include "error.hpp"
#include "indicators/demark/td_setup_countdown.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The setup count of `TdSetup`, with the lowest low of each buy run and the highest high of each sell
/// run, each with the true range of the bar that made it (a later bar replaces them only with a
/// strictly better price). On every bar where a buy run is complete, "buy_risk" = that low - that
/// range; a complete sell run sets "sell_risk" = that high + that range. Levels persist until
/// replaced; one never set is NaN. No value until a level exists; the value is buy_risk.
class TdRiskLevel {
  public:
    static constexpr std::array<const char*, 2> outputs = {"buy_risk", "sell_risk"};

    static Expected<TdRiskLevel> make(std::uint64_t lookback, std::uint64_t length) {
        if (auto err = check_both_non_zero(lookback, length)) return *err;
        return TdRiskLevel(lookback, length);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        // Every accepted bar has a true range, those that only fill the close ring included, so that
        // the first compared bar measures against the previous close.
        if (!setup_.advance(bar, true_range_.next(bar))) return std::nullopt;
        if (setup_.run().buy_complete()) {
            buy_risk_ = setup_.buy_extreme().price() - setup_.buy_extreme().range();
        }
        if (setup_.run().sell_complete()) {
            sell_risk_ = setup_.sell_extreme().price() + setup_.sell_extreme().range();
        }
        if (std::isnan(buy_risk_) && std::isnan(sell_risk_)) return std::nullopt;
        return std::array<double, 2>{buy_risk_, sell_risk_};
    }

    std::uint64_t warmup_period() const { return saturating_add(setup_.lookback(), 1); }

  private:
    TdRiskLevel(std::uint64_t lookback, std::uint64_t length) : setup_(lookback, length) {}
    TrueRangeSeries true_range_;
    TrackedSetupRun</*kBuyHighest=*/false> setup_;
    double buy_risk_ = std::numeric_limits<double>::quiet_NaN();
    double sell_risk_ = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace tolvane
