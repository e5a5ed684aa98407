// The checks of a fast and slow pair of lengths, shared by the moving-average oscillators and the
// volume family: every header of both families compiles in one translation unit (each family once
// defined a check of its own under the same name), and the order of the checks holds for members of
// both.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "blocks/parameter_checks.hpp"
#include "indicators/ma_oscillators/accelerator_oscillator.hpp"
#include "indicators/ma_oscillators/apo.hpp"
#include "indicators/ma_oscillators/awesome_oscillator.hpp"
#include "indicators/ma_oscillators/awesome_oscillator_histogram.hpp"
#include "indicators/ma_oscillators/coppock.hpp"
#include "indicators/ma_oscillators/derivative_oscillator.hpp"
#include "indicators/ma_oscillators/dpo.hpp"
#include "indicators/ma_oscillators/elder_impulse.hpp"
#include "indicators/ma_oscillators/elder_ray.hpp"
#include "indicators/ma_oscillators/kst.hpp"
#include "indicators/ma_oscillators/lagged_roc.hpp"
#include "indicators/ma_oscillators/macd_fix.hpp"
#include "indicators/ma_oscillators/macd_histogram.hpp"
#include "indicators/ma_oscillators/macd_indicator.hpp"
#include "indicators/ma_oscillators/pmo.hpp"
#include "indicators/ma_oscillators/ppo.hpp"
#include "indicators/ma_oscillators/ppo_histogram.hpp"
#include "indicators/ma_oscillators/qqe.hpp"
#include "indicators/ma_oscillators/stc.hpp"
#include "indicators/ma_oscillators/trix.hpp"
#include "indicators/ma_oscillators/tsi.hpp"
#include "indicators/ma_oscillators/wave_trend.hpp"
#include "indicators/ma_oscillators/zero_lag_macd.hpp"
#include "indicators/volume/ad_oscillator.hpp"
#include "indicators/volume/adl.hpp"
#include "indicators/volume/anchored_vwap.hpp"
#include "indicators/volume/better_volume.hpp"
#include "indicators/volume/candle_volume.hpp"
#include "indicators/volume/chaikin_money_flow.hpp"
#include "indicators/volume/chaikin_oscillator.hpp"
#include "indicators/volume/demand_index.hpp"
#include "indicators/volume/ease_of_movement.hpp"
#include "indicators/volume/equivolume.hpp"
#include "indicators/volume/force_index.hpp"
#include "indicators/volume/intraday_intensity.hpp"
#include "indicators/volume/kvo.hpp"
#include "indicators/volume/market_facilitation_index.hpp"
#include "indicators/volume/mfi.hpp"
#include "indicators/volume/money_flow.hpp"
#include "indicators/volume/nvi.hpp"
#include "indicators/volume/obv.hpp"
#include "indicators/volume/pvi.hpp"
#include "indicators/volume/relative_volume.hpp"
#include "indicators/volume/rolling_vwap.hpp"
#include "indicators/volume/smoothed_change.hpp"
#include "indicators/volume/trade_volume_index.hpp"
#include "indicators/volume/tsv.hpp"
#include "indicators/volume/twiggs_money_flow.hpp"
#include "indicators/volume/volume_index.hpp"
#include "indicators/volume/volume_oscillator.hpp"
#include "indicators/volume/volume_price_trend.hpp"
#include "indicators/volume/volume_weighted_macd.hpp"
#include "indicators/volume/volume_weighted_sr.hpp"
#include "indicators/volume/vwap.hpp"
#include "indicators/volume/vwap_std_dev_bands.hpp"
#include "indicators/volume/vzo.hpp"
#include "indicators/volume/wad.hpp"

namespace tolvane {
namespace {

const std::string kZero = "period must be greater than zero";
const std::string kBound =
    "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)";

template <typename T>
std::string failure(const Expected<T>& made) {
    return made ? "builds" : made.error().message();
}

// Zero lengths come first, then the ordering with the member's own text, then the bounds.
TEST(ParameterChecks, FastSlowChecksZeroThenOrderThenBounds) {
    struct Case {
        std::uint64_t fast, slow;
        std::string apo, kvo;  // what each member answers
    };
    const Case cases[] = {
        {0, 0, kZero, kZero},
        {5, 0, kZero, kZero},  // a zero slow length before the ordering
        {0, 5, kZero, kZero},
        {5, 5, "invalid period: APO fast period must be strictly less than slow",
         "invalid period: KVO needs fast < slow"},
        {MAX_PERIOD + 2, MAX_PERIOD + 1, "invalid period: APO fast period must be strictly less than slow",
         "invalid period: KVO needs fast < slow"},  // the ordering before the bounds
        {3, MAX_PERIOD + 1, kBound, kBound},
        {3, MAX_PERIOD, "builds", "builds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fast " << c.fast << ", slow " << c.slow);
        EXPECT_EQ(failure(Apo::make(c.fast, c.slow)), c.apo);
        EXPECT_EQ(failure(Kvo::make(c.fast, c.slow)), c.kvo);
    }
}

}  // namespace
}  // namespace tolvane
