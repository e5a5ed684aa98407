// Registry table: cycle and spectral filters.
#include "registry_table.hpp"

// Each row follows the include of its header, since the row names the type that header declares;
// entry takes the type, its name, the kind of each parameter and one value per parameter, in the
// order of the type's make. For example, Mama's {0.5, 0.05} are fast_limit then slow_limit, which
// MamaCore::check accepts since 0 < 0.05 <= 0.5 <= 1, and RoofingFilter's {10, 48} are lp_period
// then hp_period, keeping lp_period strictly below hp_period as make demands. Types whose make
// takes no argument, such as HtTrendMode and SineWave, list no kinds and no values.
TOLVANE_TABLE_BEGIN(cycles)

#include "indicators/cycles/adaptive_cycle.hpp"
TOLVANE_ROW(cycles, entry<AdaptiveCycle>("AdaptiveCycle", {}))

#include "indicators/cycles/autocorrelation_periodogram.hpp"
TOLVANE_ROW(cycles, entry<AutocorrelationPeriodogram>("AutocorrelationPeriodogram",
                                                      {Param::Count, Param::Count}, {10, 48}))

#include "indicators/cycles/bandpass_filter.hpp"
TOLVANE_ROW(cycles, entry<BandpassFilter>("BandpassFilter", {Param::Count, Param::Real}, {20, 0.3}))

#include "indicators/cycles/center_of_gravity.hpp"
TOLVANE_ROW(cycles, entry<CenterOfGravity>("CenterOfGravity", {Param::Count}, {10}))

#include "indicators/cycles/cybernetic_cycle.hpp"
TOLVANE_ROW(cycles, entry<CyberneticCycle>("CyberneticCycle", {Param::Count}, {20}))

#include "indicators/cycles/decycler.hpp"
TOLVANE_ROW(cycles, entry<Decycler>("Decycler", {Param::Count}, {60}))

#include "indicators/cycles/decycler_oscillator.hpp"
TOLVANE_ROW(cycles, entry<DecyclerOscillator>("DecyclerOscillator", {Param::Count, Param::Count}, {30, 60}))

#include "indicators/cycles/ehlers_stochastic.hpp"
TOLVANE_ROW(cycles, entry<EhlersStochastic>("EhlersStochastic", {Param::Count}, {20}))

#include "indicators/cycles/empirical_mode_decomposition.hpp"
TOLVANE_ROW(cycles, entry<EmpiricalModeDecomposition>("EmpiricalModeDecomposition",
                                                      {Param::Count, Param::Real}, {20, 0.5}))

#include "indicators/cycles/even_better_sinewave.hpp"
TOLVANE_ROW(cycles, entry<EvenBetterSinewave>("EvenBetterSinewave", {Param::Count, Param::Count}, {40, 10}))

#include "indicators/cycles/fama.hpp"
TOLVANE_ROW(cycles, entry<Fama>("Fama", {Param::Real, Param::Real}, {0.5, 0.05}))

#include "indicators/cycles/highpass_filter.hpp"
TOLVANE_ROW(cycles, entry<HighpassFilter>("HighpassFilter", {Param::Count}, {48}))

#include "indicators/cycles/hilbert_dominant_cycle.hpp"
TOLVANE_ROW(cycles, entry<HilbertDominantCycle>("HilbertDominantCycle", {}))

#include "indicators/cycles/ht_dc_phase.hpp"
TOLVANE_ROW(cycles, entry<HtDcPhase>("HtDcPhase", {}))

#include "indicators/cycles/ht_phasor.hpp"
TOLVANE_ROW(cycles, entry<HtPhasor>("HtPhasor", {}))

#include "indicators/cycles/ht_trend_mode.hpp"
TOLVANE_ROW(cycles, entry<HtTrendMode>("HtTrendMode", {}))

#include "indicators/cycles/instantaneous_trendline.hpp"
TOLVANE_ROW(cycles, entry<InstantaneousTrendline>("InstantaneousTrendline", {Param::Count}, {20}))

#include "indicators/cycles/mama.hpp"
TOLVANE_ROW(cycles, entry<Mama>("Mama", {Param::Real, Param::Real}, {0.5, 0.05}))

#include "indicators/cycles/reflex.hpp"
TOLVANE_ROW(cycles, entry<Reflex>("Reflex", {Param::Count}, {20}))

#include "indicators/cycles/roofing_filter.hpp"
TOLVANE_ROW(cycles, entry<RoofingFilter>("RoofingFilter", {Param::Count, Param::Count}, {10, 48}))

#include "indicators/cycles/sine_wave.hpp"
TOLVANE_ROW(cycles, entry<SineWave>("SineWave", {}))

#include "indicators/cycles/super_smoother.hpp"
TOLVANE_ROW(cycles, entry<SuperSmoother>("SuperSmoother", {Param::Count}, {10}))

#include "indicators/cycles/trendflex.hpp"
TOLVANE_ROW(cycles, entry<Trendflex>("Trendflex", {Param::Count}, {20}))

#include "indicators/cycles/universal_oscillator.hpp"
TOLVANE_ROW(cycles, entry<UniversalOscillator>("UniversalOscillator", {Param::Count}, {20}))

TOLVANE_TABLE_END(cycles)
