// Registry table: moving-average oscillators.
#include "registry_table.hpp"

TOLVANE_TABLE_BEGIN(ma_oscillators)

TOLVANE_ROW(ma_oscillators, pending("AcceleratorOscillator", {Param::Count, Param::Count, Param::Count}))
TOLVANE_ROW(ma_oscillators, pending("Apo", {Param::Count, Param::Count}))
TOLVANE_ROW(ma_oscillators, pending("AwesomeOscillator", {Param::Count, Param::Count}))
TOLVANE_ROW(ma_oscillators, pending("AwesomeOscillatorHistogram", {Param::Count, Param::Count, Param::Count}))
TOLVANE_ROW(ma_oscillators, pending("Coppock", {Param::Count, Param::Count, Param::Count}))
TOLVANE_ROW(ma_oscillators,
            pending("DerivativeOscillator", {Param::Count, Param::Count, Param::Count, Param::Count}))
TOLVANE_ROW(ma_oscillators, pending("Dpo", {Param::Count}))
TOLVANE_ROW(ma_oscillators, pending("ElderImpulse", {Param::Count, Param::Count, Param::Count, Param::Count}))
TOLVANE_ROW(ma_oscillators, pending("ElderRay", {Param::Count}))
TOLVANE_ROW(ma_oscillators,
            pending("Kst", {Param::Count, Param::Count, Param::Count, Param::Count, Param::Count,
                            Param::Count, Param::Count, Param::Count, Param::Count}))
TOLVANE_ROW(ma_oscillators, pending("MacdFix", {Param::Count}))
TOLVANE_ROW(ma_oscillators, pending("MacdHistogram", {Param::Count, Param::Count, Param::Count}))
TOLVANE_ROW(ma_oscillators, pending("MacdIndicator", {Param::Count, Param::Count, Param::Count}))
TOLVANE_ROW(ma_oscillators, pending("Pmo", {Param::Count, Param::Count}))
TOLVANE_ROW(ma_oscillators, pending("Ppo", {Param::Count, Param::Count}))
TOLVANE_ROW(ma_oscillators, pending("PpoHistogram", {Param::Count, Param::Count, Param::Count}))
TOLVANE_ROW(ma_oscillators, pending("Qqe", {Param::Count, Param::Count, Param::Real}))
TOLVANE_ROW(ma_oscillators, pending("Stc", {Param::Count, Param::Count, Param::Count, Param::Real}))
TOLVANE_ROW(ma_oscillators, pending("Trix", {Param::Count}))
TOLVANE_ROW(ma_oscillators, pending("Tsi", {Param::Count, Param::Count}))
TOLVANE_ROW(ma_oscillators, pending("WaveTrend", {Param::Count, Param::Count, Param::Count}))
TOLVANE_ROW(ma_oscillators, pending("ZeroLagMacd", {Param::Count, Param::Count, Param::Count}))

TOLVANE_TABLE_END(ma_oscillators)
