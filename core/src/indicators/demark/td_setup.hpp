// TD Setup: the signed count of the current run of closes below or above the close `lookback` bars
// earlier.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicators/demark/td_setup_countdown.hpp"
#include "inputs.hpp"

namespace tolvane {

/// +count during a buy run, -count during a sell run, 0 after a close equal to its reference; the
/// count is held at `length` while the run goes on. The first value comes at bar lookback + 1.
class TdSetup {
  public:
    static Expected<TdSetup> make(std::uint64_t lookback, std::uint64_t length) {
        if (auto err = check_both_non_zero(lookback, length)) return *err;
        return TdSetup(lookback, length);
    }

    std::optional<double> update(const Bar& bar) {
        if (!setup_.advance(bar.close)) return std::nullopt;
        return setup_.run().value();
    }

    std::uint64_t warmup_period() const { return saturating_add(setup_.lookback(), 1); }

  private:
    TdSetup(std::uint64_t lookback, std::uint64_t length) : setup_(lookback, length) {}
    CloseSetup setup_;
};

}  // namespace tolvane
