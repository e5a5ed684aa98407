// Registry table: chart, harmonic and fibonacci patterns and pivots.
#include "registry_table.hpp"

// Each row includes a member's header just before naming that member, then registers it under its
// type name with a list of parameter kinds and a matching list of defaults. Four members take a
// Param::Count: AndrewsPitchfork with a default of 5, DumplingTop and FryPanBottom with 20, and
// MurreyMathLines with 64. FryPanBottom's 20 clears the period >= 5 that RoundedTurn::make
// requires. The rows run in byte order of their names, which is why FibTimeZones comes before
// FibonacciPivots.
TOLVANE_TABLE_BEGIN(chart_patterns)

#include "indicators/chart_patterns/abcd.hpp"
TOLVANE_ROW(chart_patterns, entry<Abcd>("Abcd", {}))

#include "indicators/chart_patterns/andrews_pitchfork.hpp"
TOLVANE_ROW(chart_patterns, entry<AndrewsPitchfork>("AndrewsPitchfork", {Param::Count}, {5}))

#include "indicators/chart_patterns/auto_fib.hpp"
TOLVANE_ROW(chart_patterns, entry<AutoFib>("AutoFib", {}))

#include "indicators/chart_patterns/bat.hpp"
TOLVANE_ROW(chart_patterns, entry<Bat>("Bat", {}))

#include "indicators/chart_patterns/butterfly.hpp"
TOLVANE_ROW(chart_patterns, entry<Butterfly>("Butterfly", {}))

#include "indicators/chart_patterns/camarilla.hpp"
TOLVANE_ROW(chart_patterns, entry<Camarilla>("Camarilla", {}))

#include "indicators/chart_patterns/central_pivot_range.hpp"
TOLVANE_ROW(chart_patterns, entry<CentralPivotRange>("CentralPivotRange", {}))

#include "indicators/chart_patterns/classic_pivots.hpp"
TOLVANE_ROW(chart_patterns, entry<ClassicPivots>("ClassicPivots", {}))

#include "indicators/chart_patterns/crab.hpp"
TOLVANE_ROW(chart_patterns, entry<Crab>("Crab", {}))

#include "indicators/chart_patterns/cup_and_handle.hpp"
TOLVANE_ROW(chart_patterns, entry<CupAndHandle>("CupAndHandle", {}))

#include "indicators/chart_patterns/cypher.hpp"
TOLVANE_ROW(chart_patterns, entry<Cypher>("Cypher", {}))

#include "indicators/chart_patterns/demark_pivots.hpp"
TOLVANE_ROW(chart_patterns, entry<DemarkPivots>("DemarkPivots", {}))

#include "indicators/chart_patterns/double_top_bottom.hpp"
TOLVANE_ROW(chart_patterns, entry<DoubleTopBottom>("DoubleTopBottom", {}))

#include "indicators/chart_patterns/dumpling_top.hpp"
TOLVANE_ROW(chart_patterns, entry<DumplingTop>("DumplingTop", {Param::Count}, {20}))

#include "indicators/chart_patterns/fib_arcs.hpp"
TOLVANE_ROW(chart_patterns, entry<FibArcs>("FibArcs", {}))

#include "indicators/chart_patterns/fib_channel.hpp"
TOLVANE_ROW(chart_patterns, entry<FibChannel>("FibChannel", {}))

#include "indicators/chart_patterns/fib_confluence.hpp"
TOLVANE_ROW(chart_patterns, entry<FibConfluence>("FibConfluence", {}))

#include "indicators/chart_patterns/fib_extension.hpp"
TOLVANE_ROW(chart_patterns, entry<FibExtension>("FibExtension", {}))

#include "indicators/chart_patterns/fib_fan.hpp"
TOLVANE_ROW(chart_patterns, entry<FibFan>("FibFan", {}))

#include "indicators/chart_patterns/fib_projection.hpp"
TOLVANE_ROW(chart_patterns, entry<FibProjection>("FibProjection", {}))

#include "indicators/chart_patterns/fib_retracement.hpp"
TOLVANE_ROW(chart_patterns, entry<FibRetracement>("FibRetracement", {}))

#include "indicators/chart_patterns/fib_time_zones.hpp"
TOLVANE_ROW(chart_patterns, entry<FibTimeZones>("FibTimeZones", {}))

#include "indicators/chart_patterns/fibonacci_pivots.hpp"
TOLVANE_ROW(chart_patterns, entry<FibonacciPivots>("FibonacciPivots", {}))

#include "indicators/chart_patterns/flag_pennant.hpp"
TOLVANE_ROW(chart_patterns, entry<FlagPennant>("FlagPennant", {}))

#include "indicators/chart_patterns/fry_pan_bottom.hpp"
TOLVANE_ROW(chart_patterns, entry<FryPanBottom>("FryPanBottom", {Param::Count}, {20}))

#include "indicators/chart_patterns/gartley.hpp"
TOLVANE_ROW(chart_patterns, entry<Gartley>("Gartley", {}))

#include "indicators/chart_patterns/golden_pocket.hpp"
TOLVANE_ROW(chart_patterns, entry<GoldenPocket>("GoldenPocket", {}))

#include "indicators/chart_patterns/head_and_shoulders.hpp"
TOLVANE_ROW(chart_patterns, entry<HeadAndShoulders>("HeadAndShoulders", {}))

#include "indicators/chart_patterns/murrey_math_lines.hpp"
TOLVANE_ROW(chart_patterns, entry<MurreyMathLines>("MurreyMathLines", {Param::Count}, {64}))

#include "indicators/chart_patterns/rectangle_range.hpp"
TOLVANE_ROW(chart_patterns, entry<RectangleRange>("RectangleRange", {}))

#include "indicators/chart_patterns/shark.hpp"
TOLVANE_ROW(chart_patterns, entry<Shark>("Shark", {}))

#include "indicators/chart_patterns/three_drives.hpp"
TOLVANE_ROW(chart_patterns, entry<ThreeDrives>("ThreeDrives", {}))

#include "indicators/chart_patterns/tower_top_bottom.hpp"
TOLVANE_ROW(chart_patterns, entry<TowerTopBottom>("TowerTopBottom", {}))

#include "indicators/chart_patterns/triangle.hpp"
TOLVANE_ROW(chart_patterns, entry<Triangle>("Triangle", {}))

#include "indicators/chart_patterns/triple_top_bottom.hpp"
TOLVANE_ROW(chart_patterns, entry<TripleTopBottom>("TripleTopBottom", {}))

#include "indicators/chart_patterns/wedge.hpp"
TOLVANE_ROW(chart_patterns, entry<Wedge>("Wedge", {}))

#include "indicators/chart_patterns/woodie_pivots.hpp"
TOLVANE_ROW(chart_patterns, entry<WoodiePivots>("WoodiePivots", {}))

TOLVANE_TABLE_END(chart_patterns)
