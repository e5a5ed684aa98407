// Registry table: candlestick patterns.
#include "registry_table.hpp"

namespace tolvane {

namespace {

constexpr RegistryRow kRows[] = {
    pending("AbandonedBaby", {}),
    pending("AdvanceBlock", {}),
    pending("BeltHold", {}),
    pending("BodySizePct", {}),
    pending("Breakaway", {}),
    pending("CloseVsOpen", {}),
    pending("ClosingMarubozu", {}),
    pending("ConcealingBabySwallow", {}),
    pending("Counterattack", {}),
    pending("Doji", {}),
    pending("DojiStar", {}),
    pending("DownsideGapThreeMethods", {}),
    pending("DragonflyDoji", {}),
    pending("Engulfing", {}),
    pending("EveningDojiStar", {}),
    pending("FallingThreeMethods", {}),
    pending("GapSideBySideWhite", {}),
    pending("GravestoneDoji", {}),
    pending("Hammer", {}),
    pending("HangingMan", {}),
    pending("Harami", {}),
    pending("HaramiCross", {}),
    pending("HeikinAshi", {}),
    pending("HighWave", {}),
    pending("Hikkake", {}),
    pending("HikkakeModified", {}),
    pending("HomingPigeon", {}),
    pending("IdenticalThreeCrows", {}),
    pending("InNeck", {}),
    pending("InvertedHammer", {}),
    pending("Kicking", {}),
    pending("KickingByLength", {}),
    pending("LadderBottom", {}),
    pending("LongLeggedDoji", {}),
    pending("LongLine", {}),
    pending("Marubozu", {}),
    pending("MatHold", {}),
    pending("MatchingLow", {}),
    pending("MorningDojiStar", {}),
    pending("MorningEveningStar", {}),
    pending("NewPriceLines", {Param::Count}),
    pending("OnNeck", {}),
    pending("OpeningMarubozu", {}),
    pending("PiercingDarkCloud", {}),
    pending("RickshawMan", {}),
    pending("RisingThreeMethods", {}),
    pending("SeparatingLines", {}),
    pending("ShootingStar", {}),
    pending("ShortLine", {}),
    pending("SmoothedHeikinAshi", {Param::Count}),
    pending("SpinningTop", {}),
    pending("StalledPattern", {}),
    pending("StickSandwich", {}),
    pending("Takuri", {}),
    pending("TasukiGap", {}),
    pending("ThreeInside", {}),
    pending("ThreeLineStrike", {}),
    pending("ThreeOutside", {}),
    pending("ThreeSoldiersOrCrows", {}),
    pending("ThreeStarsInSouth", {}),
    pending("Thrusting", {}),
    pending("Tristar", {}),
    pending("Tweezer", {}),
    pending("TwoCrows", {}),
    pending("UniqueThreeRiver", {}),
    pending("UpsideGapThreeMethods", {}),
    pending("UpsideGapTwoCrows", {}),
    pending("WickRatio", {}),
};

}  // namespace

std::span<const RegistryRow> candlestick_rows() {
    return kRows;
}

}  // namespace tolvane
