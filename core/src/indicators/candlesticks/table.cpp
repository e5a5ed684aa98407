// Registry table: candlestick patterns.
#include "registry_table.hpp"

// Opens the candlesticks table, closed by TOLVANE_TABLE_END at the end; each pattern's header is
// included just above its row so the type is declared before entry<T> names it. Each row pairs a
// type with a name string spelled the same as the type. All rows but two pass an empty parameter
// list; NewPriceLines and SmoothedHeikinAshi each take Param::Count, followed by the values 3 and
// 10, and NewPriceLines::make returns an error for a count below 2.
TOLVANE_TABLE_BEGIN(candlesticks)

#include "indicators/candlesticks/abandoned_baby.hpp"
TOLVANE_ROW(candlesticks, entry<AbandonedBaby>("AbandonedBaby", {}))

#include "indicators/candlesticks/advance_block.hpp"
TOLVANE_ROW(candlesticks, entry<AdvanceBlock>("AdvanceBlock", {}))

#include "indicators/candlesticks/belt_hold.hpp"
TOLVANE_ROW(candlesticks, entry<BeltHold>("BeltHold", {}))

#include "indicators/candlesticks/body_size_pct.hpp"
TOLVANE_ROW(candlesticks, entry<BodySizePct>("BodySizePct", {}))

#include "indicators/candlesticks/breakaway.hpp"
TOLVANE_ROW(candlesticks, entry<Breakaway>("Breakaway", {}))

#include "indicators/candlesticks/close_vs_open.hpp"
TOLVANE_ROW(candlesticks, entry<CloseVsOpen>("CloseVsOpen", {}))

#include "indicators/candlesticks/closing_marubozu.hpp"
TOLVANE_ROW(candlesticks, entry<ClosingMarubozu>("ClosingMarubozu", {}))

#include "indicators/candlesticks/concealing_baby_swallow.hpp"
TOLVANE_ROW(candlesticks, entry<ConcealingBabySwallow>("ConcealingBabySwallow", {}))

#include "indicators/candlesticks/counterattack.hpp"
TOLVANE_ROW(candlesticks, entry<Counterattack>("Counterattack", {}))

#include "indicators/candlesticks/doji.hpp"
TOLVANE_ROW(candlesticks, entry<Doji>("Doji", {}))

#include "indicators/candlesticks/doji_star.hpp"
TOLVANE_ROW(candlesticks, entry<DojiStar>("DojiStar", {}))

#include "indicators/candlesticks/downside_gap_three_methods.hpp"
TOLVANE_ROW(candlesticks, entry<DownsideGapThreeMethods>("DownsideGapThreeMethods", {}))

#include "indicators/candlesticks/dragonfly_doji.hpp"
TOLVANE_ROW(candlesticks, entry<DragonflyDoji>("DragonflyDoji", {}))

#include "indicators/candlesticks/engulfing.hpp"
TOLVANE_ROW(candlesticks, entry<Engulfing>("Engulfing", {}))

#include "indicators/candlesticks/evening_doji_star.hpp"
TOLVANE_ROW(candlesticks, entry<EveningDojiStar>("EveningDojiStar", {}))

#include "indicators/candlesticks/falling_three_methods.hpp"
TOLVANE_ROW(candlesticks, entry<FallingThreeMethods>("FallingThreeMethods", {}))

#include "indicators/candlesticks/gap_side_by_side_white.hpp"
TOLVANE_ROW(candlesticks, entry<GapSideBySideWhite>("GapSideBySideWhite", {}))

#include "indicators/candlesticks/gravestone_doji.hpp"
TOLVANE_ROW(candlesticks, entry<GravestoneDoji>("GravestoneDoji", {}))

#include "indicators/candlesticks/hammer.hpp"
TOLVANE_ROW(candlesticks, entry<Hammer>("Hammer", {}))

#include "indicators/candlesticks/hanging_man.hpp"
TOLVANE_ROW(candlesticks, entry<HangingMan>("HangingMan", {}))

#include "indicators/candlesticks/harami.hpp"
TOLVANE_ROW(candlesticks, entry<Harami>("Harami", {}))

#include "indicators/candlesticks/harami_cross.hpp"
TOLVANE_ROW(candlesticks, entry<HaramiCross>("HaramiCross", {}))

#include "indicators/candlesticks/heikin_ashi.hpp"
TOLVANE_ROW(candlesticks, entry<HeikinAshi>("HeikinAshi", {}))

#include "indicators/candlesticks/high_wave.hpp"
TOLVANE_ROW(candlesticks, entry<HighWave>("HighWave", {}))

#include "indicators/candlesticks/hikkake.hpp"
TOLVANE_ROW(candlesticks, entry<Hikkake>("Hikkake", {}))

#include "indicators/candlesticks/hikkake_modified.hpp"
TOLVANE_ROW(candlesticks, entry<HikkakeModified>("HikkakeModified", {}))

#include "indicators/candlesticks/homing_pigeon.hpp"
TOLVANE_ROW(candlesticks, entry<HomingPigeon>("HomingPigeon", {}))

#include "indicators/candlesticks/identical_three_crows.hpp"
TOLVANE_ROW(candlesticks, entry<IdenticalThreeCrows>("IdenticalThreeCrows", {}))

#include "indicators/candlesticks/in_neck.hpp"
TOLVANE_ROW(candlesticks, entry<InNeck>("InNeck", {}))

#include "indicators/candlesticks/inverted_hammer.hpp"
TOLVANE_ROW(candlesticks, entry<InvertedHammer>("InvertedHammer", {}))

#include "indicators/candlesticks/kicking.hpp"
TOLVANE_ROW(candlesticks, entry<Kicking>("Kicking", {}))

#include "indicators/candlesticks/kicking_by_length.hpp"
TOLVANE_ROW(candlesticks, entry<KickingByLength>("KickingByLength", {}))

#include "indicators/candlesticks/ladder_bottom.hpp"
TOLVANE_ROW(candlesticks, entry<LadderBottom>("LadderBottom", {}))

#include "indicators/candlesticks/long_legged_doji.hpp"
TOLVANE_ROW(candlesticks, entry<LongLeggedDoji>("LongLeggedDoji", {}))

#include "indicators/candlesticks/long_line.hpp"
TOLVANE_ROW(candlesticks, entry<LongLine>("LongLine", {}))

#include "indicators/candlesticks/marubozu.hpp"
TOLVANE_ROW(candlesticks, entry<Marubozu>("Marubozu", {}))

#include "indicators/candlesticks/mat_hold.hpp"
TOLVANE_ROW(candlesticks, entry<MatHold>("MatHold", {}))

#include "indicators/candlesticks/matching_low.hpp"
TOLVANE_ROW(candlesticks, entry<MatchingLow>("MatchingLow", {}))

#include "indicators/candlesticks/morning_doji_star.hpp"
TOLVANE_ROW(candlesticks, entry<MorningDojiStar>("MorningDojiStar", {}))

#include "indicators/candlesticks/morning_evening_star.hpp"
TOLVANE_ROW(candlesticks, entry<MorningEveningStar>("MorningEveningStar", {}))

#include "indicators/candlesticks/new_price_lines.hpp"
TOLVANE_ROW(candlesticks, entry<NewPriceLines>("NewPriceLines", {Param::Count}, {3}))

#include "indicators/candlesticks/on_neck.hpp"
TOLVANE_ROW(candlesticks, entry<OnNeck>("OnNeck", {}))

#include "indicators/candlesticks/opening_marubozu.hpp"
TOLVANE_ROW(candlesticks, entry<OpeningMarubozu>("OpeningMarubozu", {}))

#include "indicators/candlesticks/piercing_dark_cloud.hpp"
TOLVANE_ROW(candlesticks, entry<PiercingDarkCloud>("PiercingDarkCloud", {}))

#include "indicators/candlesticks/rickshaw_man.hpp"
TOLVANE_ROW(candlesticks, entry<RickshawMan>("RickshawMan", {}))

#include "indicators/candlesticks/rising_three_methods.hpp"
TOLVANE_ROW(candlesticks, entry<RisingThreeMethods>("RisingThreeMethods", {}))

#include "indicators/candlesticks/separating_lines.hpp"
TOLVANE_ROW(candlesticks, entry<SeparatingLines>("SeparatingLines", {}))

#include "indicators/candlesticks/shooting_star.hpp"
TOLVANE_ROW(candlesticks, entry<ShootingStar>("ShootingStar", {}))

#include "indicators/candlesticks/short_line.hpp"
TOLVANE_ROW(candlesticks, entry<ShortLine>("ShortLine", {}))

#include "indicators/candlesticks/smoothed_heikin_ashi.hpp"
TOLVANE_ROW(candlesticks, entry<SmoothedHeikinAshi>("SmoothedHeikinAshi", {Param::Count}, {10}))

#include "indicators/candlesticks/spinning_top.hpp"
TOLVANE_ROW(candlesticks, entry<SpinningTop>("SpinningTop", {}))

#include "indicators/candlesticks/stalled_pattern.hpp"
TOLVANE_ROW(candlesticks, entry<StalledPattern>("StalledPattern", {}))

#include "indicators/candlesticks/stick_sandwich.hpp"
TOLVANE_ROW(candlesticks, entry<StickSandwich>("StickSandwich", {}))

#include "indicators/candlesticks/takuri.hpp"
TOLVANE_ROW(candlesticks, entry<Takuri>("Takuri", {}))

#include "indicators/candlesticks/tasuki_gap.hpp"
TOLVANE_ROW(candlesticks, entry<TasukiGap>("TasukiGap", {}))

#include "indicators/candlesticks/three_inside.hpp"
TOLVANE_ROW(candlesticks, entry<ThreeInside>("ThreeInside", {}))

#include "indicators/candlesticks/three_line_strike.hpp"
TOLVANE_ROW(candlesticks, entry<ThreeLineStrike>("ThreeLineStrike", {}))

#include "indicators/candlesticks/three_outside.hpp"
TOLVANE_ROW(candlesticks, entry<ThreeOutside>("ThreeOutside", {}))

#include "indicators/candlesticks/three_soldiers_or_crows.hpp"
TOLVANE_ROW(candlesticks, entry<ThreeSoldiersOrCrows>("ThreeSoldiersOrCrows", {}))

#include "indicators/candlesticks/three_stars_in_south.hpp"
TOLVANE_ROW(candlesticks, entry<ThreeStarsInSouth>("ThreeStarsInSouth", {}))

#include "indicators/candlesticks/thrusting.hpp"
TOLVANE_ROW(candlesticks, entry<Thrusting>("Thrusting", {}))

#include "indicators/candlesticks/tristar.hpp"
TOLVANE_ROW(candlesticks, entry<Tristar>("Tristar", {}))

#include "indicators/candlesticks/tweezer.hpp"
TOLVANE_ROW(candlesticks, entry<Tweezer>("Tweezer", {}))

#include "indicators/candlesticks/two_crows.hpp"
TOLVANE_ROW(candlesticks, entry<TwoCrows>("TwoCrows", {}))

#include "indicators/candlesticks/unique_three_river.hpp"
TOLVANE_ROW(candlesticks, entry<UniqueThreeRiver>("UniqueThreeRiver", {}))

#include "indicators/candlesticks/upside_gap_three_methods.hpp"
TOLVANE_ROW(candlesticks, entry<UpsideGapThreeMethods>("UpsideGapThreeMethods", {}))

#include "indicators/candlesticks/upside_gap_two_crows.hpp"
TOLVANE_ROW(candlesticks, entry<UpsideGapTwoCrows>("UpsideGapTwoCrows", {}))

#include "indicators/candlesticks/wick_ratio.hpp"
TOLVANE_ROW(candlesticks, entry<WickRatio>("WickRatio", {}))

TOLVANE_TABLE_END(candlesticks)
