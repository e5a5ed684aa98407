// The ranges of the three parts of the local day (Asian, European and US hours) so far today.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "blocks/calendar.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The local day splits by hour into "asia" (0 to 7), "eu" (8 to 15) and "us" (16 to 23). Each part
/// keeps the running high and low of its bars, restarted when a new local date starts; each field is
/// that part's high - low so far today, or 0 while the part has had no bar today.
class SessionRange {
  public:
    static constexpr std::array<const char*, 3> outputs = {"asia", "eu", "us"};

    static Expected<SessionRange> make(std::int32_t offset_minutes) { return SessionRange(offset_minutes); }

    std::optional<std::array<double, 3>> update(const Bar& bar) {
        if (clock_.advance(bar.ts)) parts_.fill(Part{});
        Part& part = parts_[static_cast<std::size_t>(local_hour(bar.ts, offset_minutes_) / 8)];
        part.high = std::max(part.high, bar.high);
        part.low = std::min(part.low, bar.low);
        part.seen = true;
        std::array<double, 3> out{};
        for (std::size_t k = 0; k < 3; ++k) out[k] = parts_[k].seen ? parts_[k].high - parts_[k].low : 0.0;
        return out;
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    explicit SessionRange(std::int32_t offset_minutes)
        : clock_(offset_minutes), offset_minutes_(offset_minutes) {}

    struct Part {
        double high = -std::numeric_limits<double>::infinity();
        double low = std::numeric_limits<double>::infinity();
        bool seen = false;
    };

    TradingDayClock clock_;
    std::int32_t offset_minutes_;
    std::array<Part, 3> parts_{};
};

}  // namespace tolvane
