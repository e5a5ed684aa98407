// Registry table: moving-average oscillators.
#include "registry_table.hpp"

// The rows between here and TOLVANE_TABLE_END(ma_oscillators) each follow their own header's
// include and give a name, parameter kinds and defaults, with the defaults matching make's
// parameters in order. For Qqe, {14, 5, 4.236} is rsi_period, smoothing and the Real factor. For
// Stc, {23, 50, 10, 0.5} keeps fast 23 below slow 50 and the factor inside (0, 1], so make accepts
// it. For Pmo, {35, 20} passes its check that both values are at least 2. The MACD rows use 12 <
// 26, which passes the check that fast is strictly below slow.
TOLVANE_TABLE_BEGIN(ma_oscillators)

#include "indicators/ma_oscillators/accelerator_oscillator.hpp"
TOLVANE_ROW(ma_oscillators,
            entry<AcceleratorOscillator>("AcceleratorOscillator", {Param::Count, Param::Count, Param::Count},
                                         {5, 34, 5}))

#include "indicators/ma_oscillators/apo.hpp"
TOLVANE_ROW(ma_oscillators, entry<Apo>("Apo", {Param::Count, Param::Count}, {12, 26}))

#include "indicators/ma_oscillators/awesome_oscillator.hpp"
TOLVANE_ROW(ma_oscillators,
            entry<AwesomeOscillator>("AwesomeOscillator", {Param::Count, Param::Count}, {5, 34}))

#include "indicators/ma_oscillators/awesome_oscillator_histogram.hpp"
TOLVANE_ROW(ma_oscillators,
            entry<AwesomeOscillatorHistogram>("AwesomeOscillatorHistogram",
                                              {Param::Count, Param::Count, Param::Count}, {5, 34, 1}))

#include "indicators/ma_oscillators/coppock.hpp"
TOLVANE_ROW(ma_oscillators,
            entry<Coppock>("Coppock", {Param::Count, Param::Count, Param::Count}, {14, 11, 10}))

#include "indicators/ma_oscillators/derivative_oscillator.hpp"
TOLVANE_ROW(ma_oscillators,
            entry<DerivativeOscillator>("DerivativeOscillator",
                                        {Param::Count, Param::Count, Param::Count, Param::Count},
                                        {14, 5, 3, 9}))

#include "indicators/ma_oscillators/dpo.hpp"
TOLVANE_ROW(ma_oscillators, entry<Dpo>("Dpo", {Param::Count}, {20}))

#include "indicators/ma_oscillators/elder_impulse.hpp"
TOLVANE_ROW(ma_oscillators,
            entry<ElderImpulse>("ElderImpulse", {Param::Count, Param::Count, Param::Count, Param::Count},
                                {13, 12, 26, 9}))

#include "indicators/ma_oscillators/elder_ray.hpp"
TOLVANE_ROW(ma_oscillators, entry<ElderRay>("ElderRay", {Param::Count}, {13}))

#include "indicators/ma_oscillators/kst.hpp"
TOLVANE_ROW(ma_oscillators, entry<Kst>("Kst",
                                       {Param::Count, Param::Count, Param::Count, Param::Count, Param::Count,
                                        Param::Count, Param::Count, Param::Count, Param::Count},
                                       {10, 15, 20, 30, 10, 10, 10, 15, 9}))

#include "indicators/ma_oscillators/macd_fix.hpp"
TOLVANE_ROW(ma_oscillators, entry<MacdFix>("MacdFix", {Param::Count}, {9}))

#include "indicators/ma_oscillators/macd_histogram.hpp"
TOLVANE_ROW(ma_oscillators,
            entry<MacdHistogram>("MacdHistogram", {Param::Count, Param::Count, Param::Count}, {12, 26, 9}))

#include "indicators/ma_oscillators/macd_indicator.hpp"
TOLVANE_ROW(ma_oscillators,
            entry<MacdIndicator>("MacdIndicator", {Param::Count, Param::Count, Param::Count}, {12, 26, 9}))

#include "indicators/ma_oscillators/pmo.hpp"
TOLVANE_ROW(ma_oscillators, entry<Pmo>("Pmo", {Param::Count, Param::Count}, {35, 20}))

#include "indicators/ma_oscillators/ppo.hpp"
TOLVANE_ROW(ma_oscillators, entry<Ppo>("Ppo", {Param::Count, Param::Count}, {12, 26}))

#include "indicators/ma_oscillators/ppo_histogram.hpp"
TOLVANE_ROW(ma_oscillators,
            entry<PpoHistogram>("PpoHistogram", {Param::Count, Param::Count, Param::Count}, {12, 26, 9}))

#include "indicators/ma_oscillators/qqe.hpp"
TOLVANE_ROW(ma_oscillators, entry<Qqe>("Qqe", {Param::Count, Param::Count, Param::Real}, {14, 5, 4.236}))

#include "indicators/ma_oscillators/stc.hpp"
TOLVANE_ROW(ma_oscillators,
            entry<Stc>("Stc", {Param::Count, Param::Count, Param::Count, Param::Real}, {23, 50, 10, 0.5}))

#include "indicators/ma_oscillators/trix.hpp"
TOLVANE_ROW(ma_oscillators, entry<Trix>("Trix", {Param::Count}, {15}))

#include "indicators/ma_oscillators/tsi.hpp"
TOLVANE_ROW(ma_oscillators, entry<Tsi>("Tsi", {Param::Count, Param::Count}, {25, 13}))

#include "indicators/ma_oscillators/wave_trend.hpp"
TOLVANE_ROW(ma_oscillators,
            entry<WaveTrend>("WaveTrend", {Param::Count, Param::Count, Param::Count}, {10, 21, 4}))

#include "indicators/ma_oscillators/zero_lag_macd.hpp"
TOLVANE_ROW(ma_oscillators,
            entry<ZeroLagMacd>("ZeroLagMacd", {Param::Count, Param::Count, Param::Count}, {12, 26, 9}))

TOLVANE_TABLE_END(ma_oscillators)
