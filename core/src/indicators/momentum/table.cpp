// Registry table: momentum oscillators.
#include "registry_table.hpp"

// Every row below, and the closing macro, names the same momentum tag, and each row's header is
// included just before it. Each row gives the indicator type, its name, one Param kind per
// argument of its `make` and the default values in the same order. For example, `Rmi` takes {14,
// 5} as n = 14 and lag = 5, so its first value comes at close 19. Rows with {} take no parameters.
// The two Real defaults of 0.5 pass their checks: `InverseFisherTransform` needs a positive finite
// scale, and `LaguerreRsi` needs a gamma in [0, 1].
TOLVANE_TABLE_BEGIN(momentum)

#include "indicators/momentum/adaptive_cci.hpp"
TOLVANE_ROW(momentum, entry<AdaptiveCci>("AdaptiveCci", {Param::Count}, {20}))

#include "indicators/momentum/adaptive_rsi.hpp"
TOLVANE_ROW(momentum, entry<AdaptiveRsi>("AdaptiveRsi", {Param::Count}, {14}))

#include "indicators/momentum/anchored_rsi.hpp"
TOLVANE_ROW(momentum, entry<AnchoredRsi>("AnchoredRsi", {}))

#include "indicators/momentum/balance_of_power.hpp"
TOLVANE_ROW(momentum, entry<BalanceOfPower>("BalanceOfPower", {}))

#include "indicators/momentum/cci.hpp"
TOLVANE_ROW(momentum, entry<Cci>("Cci", {Param::Count}, {20}))

#include "indicators/momentum/cfo.hpp"
TOLVANE_ROW(momentum, entry<Cfo>("Cfo", {Param::Count}, {14}))

#include "indicators/momentum/cmo.hpp"
TOLVANE_ROW(momentum, entry<Cmo>("Cmo", {Param::Count}, {14}))

#include "indicators/momentum/connors_rsi.hpp"
TOLVANE_ROW(momentum,
            entry<ConnorsRsi>("ConnorsRsi", {Param::Count, Param::Count, Param::Count}, {3, 2, 100}))

#include "indicators/momentum/disparity_index.hpp"
TOLVANE_ROW(momentum, entry<DisparityIndex>("DisparityIndex", {Param::Count}, {14}))

#include "indicators/momentum/dynamic_momentum_index.hpp"
TOLVANE_ROW(momentum, entry<DynamicMomentumIndex>("DynamicMomentumIndex", {Param::Count}, {14}))

#include "indicators/momentum/fisher_rsi.hpp"
TOLVANE_ROW(momentum, entry<FisherRsi>("FisherRsi", {Param::Count}, {14}))

#include "indicators/momentum/fisher_transform.hpp"
TOLVANE_ROW(momentum, entry<FisherTransform>("FisherTransform", {Param::Count}, {10}))

#include "indicators/momentum/heikin_ashi_oscillator.hpp"
TOLVANE_ROW(momentum, entry<HeikinAshiOscillator>("HeikinAshiOscillator", {Param::Count}, {14}))

#include "indicators/momentum/inertia.hpp"
TOLVANE_ROW(momentum, entry<Inertia>("Inertia", {Param::Count, Param::Count}, {10, 14}))

#include "indicators/momentum/intraday_momentum_index.hpp"
TOLVANE_ROW(momentum, entry<IntradayMomentumIndex>("IntradayMomentumIndex", {Param::Count}, {14}))

#include "indicators/momentum/inverse_fisher_transform.hpp"
TOLVANE_ROW(momentum, entry<InverseFisherTransform>("InverseFisherTransform", {Param::Real}, {0.5}))

#include "indicators/momentum/kase_permission_stochastic.hpp"
TOLVANE_ROW(momentum,
            entry<KasePermissionStochastic>("KasePermissionStochastic", {Param::Count, Param::Count}, {9, 3}))

#include "indicators/momentum/laguerre_rsi.hpp"
TOLVANE_ROW(momentum, entry<LaguerreRsi>("LaguerreRsi", {Param::Real}, {0.5}))

#include "indicators/momentum/mom.hpp"
TOLVANE_ROW(momentum, entry<Mom>("Mom", {Param::Count}, {10}))

#include "indicators/momentum/pgo.hpp"
TOLVANE_ROW(momentum, entry<Pgo>("Pgo", {Param::Count}, {14}))

#include "indicators/momentum/projection_oscillator.hpp"
TOLVANE_ROW(momentum, entry<ProjectionOscillator>("ProjectionOscillator", {Param::Count}, {14}))

#include "indicators/momentum/qstick.hpp"
TOLVANE_ROW(momentum, entry<Qstick>("Qstick", {Param::Count}, {14}))

#include "indicators/momentum/rmi.hpp"
TOLVANE_ROW(momentum, entry<Rmi>("Rmi", {Param::Count, Param::Count}, {14, 5}))

#include "indicators/momentum/roc.hpp"
TOLVANE_ROW(momentum, entry<Roc>("Roc", {Param::Count}, {10}))

#include "indicators/momentum/rocp.hpp"
TOLVANE_ROW(momentum, entry<Rocp>("Rocp", {Param::Count}, {10}))

#include "indicators/momentum/rocr.hpp"
TOLVANE_ROW(momentum, entry<Rocr>("Rocr", {Param::Count}, {10}))

#include "indicators/momentum/rocr100.hpp"
TOLVANE_ROW(momentum, entry<Rocr100>("Rocr100", {Param::Count}, {10}))

#include "indicators/momentum/rsi.hpp"
TOLVANE_ROW(momentum, entry<Rsi>("Rsi", {Param::Count}, {14}))

#include "indicators/momentum/rsx.hpp"
TOLVANE_ROW(momentum, entry<Rsx>("Rsx", {Param::Count}, {14}))

#include "indicators/momentum/rvi.hpp"
TOLVANE_ROW(momentum, entry<Rvi>("Rvi", {Param::Count}, {10}))

#include "indicators/momentum/smi.hpp"
TOLVANE_ROW(momentum, entry<Smi>("Smi", {Param::Count, Param::Count, Param::Count}, {10, 3, 3}))

#include "indicators/momentum/stoch_rsi.hpp"
TOLVANE_ROW(momentum, entry<StochRsi>("StochRsi", {Param::Count, Param::Count}, {14, 14}))

#include "indicators/momentum/stochastic.hpp"
TOLVANE_ROW(momentum, entry<Stochastic>("Stochastic", {Param::Count, Param::Count}, {14, 3}))

#include "indicators/momentum/stochastic_cci.hpp"
TOLVANE_ROW(momentum, entry<StochasticCci>("StochasticCci", {Param::Count}, {14}))

#include "indicators/momentum/tii.hpp"
TOLVANE_ROW(momentum, entry<Tii>("Tii", {Param::Count, Param::Count}, {60, 30}))

#include "indicators/momentum/tsf_oscillator.hpp"
TOLVANE_ROW(momentum, entry<TsfOscillator>("TsfOscillator", {Param::Count}, {14}))

#include "indicators/momentum/ultimate_oscillator.hpp"
TOLVANE_ROW(momentum, entry<UltimateOscillator>("UltimateOscillator",
                                                {Param::Count, Param::Count, Param::Count}, {7, 14, 28}))

#include "indicators/momentum/volume_rsi.hpp"
TOLVANE_ROW(momentum, entry<VolumeRsi>("VolumeRsi", {Param::Count}, {14}))

#include "indicators/momentum/wave_pm.hpp"
TOLVANE_ROW(momentum, entry<WavePm>("WavePm", {Param::Count, Param::Count}, {14, 5}))

#include "indicators/momentum/williams_r.hpp"
TOLVANE_ROW(momentum, entry<WilliamsR>("WilliamsR", {Param::Count}, {14}))

TOLVANE_TABLE_END(momentum)
