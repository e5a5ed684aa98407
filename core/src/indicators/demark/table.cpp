// Registry table: demark indicators.
#include "registry_table.hpp"

// Rows follow the pattern of the cycles table: a header include, then an entry with the type, its
// name, one kind and one value per parameter in make's order. The two-bar qualifiers TdCamouflage,
// TdClop, TdClopwin and TdDifferential, built on BarQualifier, take no parameters and report from
// their second bar. TdLines' {4, 9} are lookback then length, both non-zero as make requires;
// TdDWave's 5 gives a ring of 2 * 5 + 1 = 11 bars, so its warmup_period is 11, and its first swing
// test takes the sixth bar as the middle.
TOLVANE_TABLE_BEGIN(demark)

#include "indicators/demark/td_camouflage.hpp"
TOLVANE_ROW(demark, entry<TdCamouflage>("TdCamouflage", {}))

#include "indicators/demark/td_clop.hpp"
TOLVANE_ROW(demark, entry<TdClop>("TdClop", {}))

#include "indicators/demark/td_clopwin.hpp"
TOLVANE_ROW(demark, entry<TdClopwin>("TdClopwin", {}))

#include "indicators/demark/td_combo.hpp"
TOLVANE_ROW(demark, entry<TdCombo>("TdCombo", {Param::Count, Param::Count, Param::Count, Param::Count},
                                   {4, 9, 2, 13}))

#include "indicators/demark/td_countdown.hpp"
TOLVANE_ROW(demark,
            entry<TdCountdown>("TdCountdown", {Param::Count, Param::Count, Param::Count, Param::Count},
                               {4, 9, 2, 13}))

#include "indicators/demark/td_d_wave.hpp"
TOLVANE_ROW(demark, entry<TdDWave>("TdDWave", {Param::Count}, {5}))

#include "indicators/demark/td_de_marker.hpp"
TOLVANE_ROW(demark, entry<TdDeMarker>("TdDeMarker", {Param::Count}, {14}))

#include "indicators/demark/td_differential.hpp"
TOLVANE_ROW(demark, entry<TdDifferential>("TdDifferential", {}))

#include "indicators/demark/td_lines.hpp"
TOLVANE_ROW(demark, entry<TdLines>("TdLines", {Param::Count, Param::Count}, {4, 9}))

#include "indicators/demark/td_moving_average.hpp"
TOLVANE_ROW(demark, entry<TdMovingAverage>("TdMovingAverage", {Param::Count, Param::Count}, {5, 13}))

#include "indicators/demark/td_open.hpp"
TOLVANE_ROW(demark, entry<TdOpen>("TdOpen", {}))

#include "indicators/demark/td_pressure.hpp"
TOLVANE_ROW(demark, entry<TdPressure>("TdPressure", {Param::Count}, {14}))

#include "indicators/demark/td_propulsion.hpp"
TOLVANE_ROW(demark, entry<TdPropulsion>("TdPropulsion", {}))

#include "indicators/demark/td_range_projection.hpp"
TOLVANE_ROW(demark, entry<TdRangeProjection>("TdRangeProjection", {}))

#include "indicators/demark/td_rei.hpp"
TOLVANE_ROW(demark, entry<TdRei>("TdRei", {Param::Count}, {8}))

#include "indicators/demark/td_risk_level.hpp"
TOLVANE_ROW(demark, entry<TdRiskLevel>("TdRiskLevel", {Param::Count, Param::Count}, {4, 9}))

#include "indicators/demark/td_sequential.hpp"
TOLVANE_ROW(demark,
            entry<TdSequential>("TdSequential", {Param::Count, Param::Count, Param::Count, Param::Count},
                                {4, 9, 2, 13}))

#include "indicators/demark/td_setup.hpp"
TOLVANE_ROW(demark, entry<TdSetup>("TdSetup", {Param::Count, Param::Count}, {4, 9}))

#include "indicators/demark/td_trap.hpp"
TOLVANE_ROW(demark, entry<TdTrap>("TdTrap", {}))

TOLVANE_TABLE_END(demark)
