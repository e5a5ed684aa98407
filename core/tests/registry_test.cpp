// The registry: the 495 names with their parameter kinds, the two aliases, matching by length then
// bytes, the feed codes, the parameter rules and messages of every kind, and building through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "adapter.hpp"
#include "number_text.hpp"
#include "registry.hpp"
#include "registry_table.hpp"

namespace tolvane {
namespace {

// Quiet NaN and positive infinity, fed both as parameters to reach the "must be finite" messages
// and as closes to reach the update's rejection path.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One expected row: a canonical name and a string whose length is the expected parameter count and
// whose letters, read by kind_of_letter, give each kind in order; an empty string stands for a row
// with no parameters.
struct ExpectedRow {
    const char* name;
    const char* kinds;  // one letter per parameter in position order: Count, Real, I32, U32
};

// Every canonical name with its parameter kinds, family by family, as the library documents them.
const ExpectedRow kExpected[] = {
    // moving averages and price transforms (32)
    {"AdaptiveLaguerreFilter", "C"},
    {"Alma", "CRR"},
    {"AvgPrice", ""},
    {"Dema", "C"},
    {"Ehma", "C"},
    {"Ema", "C"},
    {"Evwma", "C"},
    {"Frama", "C"},
    {"GeneralizedDema", "CR"},
    {"GeometricMa", "C"},
    {"Hma", "C"},
    {"HoltWinters", "RR"},
    {"Jma", "CRU"},
    {"Kama", "CCC"},
    {"MaEnvelope", "CR"},
    {"McGinleyDynamic", "C"},
    {"MedianMa", "C"},
    {"MedianPrice", ""},
    {"MidPoint", "C"},
    {"MidPrice", "C"},
    {"SineWeightedMa", "C"},
    {"Sma", "C"},
    {"Smma", "C"},
    {"T3", "CR"},
    {"Tema", "C"},
    {"Trima", "C"},
    {"TypicalPrice", ""},
    {"Vidya", "CC"},
    {"Vwma", "C"},
    {"WeightedClose", ""},
    {"Wma", "C"},
    {"Zlema", "C"},
    // momentum oscillators (40)
    {"AdaptiveCci", "C"},
    {"AdaptiveRsi", "C"},
    {"AnchoredRsi", ""},
    {"BalanceOfPower", ""},
    {"Cci", "C"},
    {"Cfo", "C"},
    {"Cmo", "C"},
    {"ConnorsRsi", "CCC"},
    {"DisparityIndex", "C"},
    {"DynamicMomentumIndex", "C"},
    {"FisherRsi", "C"},
    {"FisherTransform", "C"},
    {"HeikinAshiOscillator", "C"},
    {"Inertia", "CC"},
    {"IntradayMomentumIndex", "C"},
    {"InverseFisherTransform", "R"},
    {"KasePermissionStochastic", "CC"},
    {"LaguerreRsi", "R"},
    {"Mom", "C"},
    {"Pgo", "C"},
    {"ProjectionOscillator", "C"},
    {"Qstick", "C"},
    {"Rmi", "CC"},
    {"Roc", "C"},
    {"Rocp", "C"},
    {"Rocr", "C"},
    {"Rocr100", "C"},
    {"Rsi", "C"},
    {"Rsx", "C"},
    {"Rvi", "C"},
    {"Smi", "CCC"},
    {"StochRsi", "CC"},
    {"Stochastic", "CC"},
    {"StochasticCci", "C"},
    {"Tii", "CC"},
    {"TsfOscillator", "C"},
    {"UltimateOscillator", "CCC"},
    {"VolumeRsi", "C"},
    {"WavePm", "CC"},
    {"WilliamsR", "C"},
    // moving-average oscillators (22)
    {"AcceleratorOscillator", "CCC"},
    {"Apo", "CC"},
    {"AwesomeOscillator", "CC"},
    {"AwesomeOscillatorHistogram", "CCC"},
    {"Coppock", "CCC"},
    {"DerivativeOscillator", "CCCC"},
    {"Dpo", "C"},
    {"ElderImpulse", "CCCC"},
    {"ElderRay", "C"},
    {"Kst", "CCCCCCCCC"},
    {"MacdFix", "C"},
    {"MacdHistogram", "CCC"},
    {"MacdIndicator", "CCC"},
    {"Pmo", "CC"},
    {"Ppo", "CC"},
    {"PpoHistogram", "CCC"},
    {"Qqe", "CCR"},
    {"Stc", "CCCR"},
    {"Trix", "C"},
    {"Tsi", "CC"},
    {"WaveTrend", "CCC"},
    {"ZeroLagMacd", "CCC"},
    // cycle and spectral filters (24)
    {"AdaptiveCycle", ""},
    {"AutocorrelationPeriodogram", "CC"},
    {"BandpassFilter", "CR"},
    {"CenterOfGravity", "C"},
    {"CyberneticCycle", "C"},
    {"Decycler", "C"},
    {"DecyclerOscillator", "CC"},
    {"EhlersStochastic", "C"},
    {"EmpiricalModeDecomposition", "CR"},
    {"EvenBetterSinewave", "CC"},
    {"Fama", "RR"},
    {"HighpassFilter", "C"},
    {"HilbertDominantCycle", ""},
    {"HtDcPhase", ""},
    {"HtPhasor", ""},
    {"HtTrendMode", ""},
    {"InstantaneousTrendline", "C"},
    {"Mama", "RR"},
    {"Reflex", "C"},
    {"RoofingFilter", "CC"},
    {"SineWave", ""},
    {"SuperSmoother", "C"},
    {"Trendflex", "C"},
    {"UniversalOscillator", "C"},
    // volatility, bands and channels (40)
    {"AccelerationBands", "CR"},
    {"Atr", "C"},
    {"AtrBands", "CR"},
    {"AverageDailyRange", "CI"},
    {"BipowerVariation", "C"},
    {"BollingerBands", "CR"},
    {"BollingerBandwidth", "CR"},
    {"BomarBands", "CR"},
    {"ChaikinVolatility", "CC"},
    {"Donchian", "C"},
    {"DoubleBollinger", "CRR"},
    {"EwmaVolatility", "R"},
    {"FractalChaosBands", "C"},
    {"Garch11", "RRR"},
    {"GarmanKlassVolatility", "CC"},
    {"HighLowRange", ""},
    {"HistoricalVolatility", "CC"},
    {"HurstChannel", "CR"},
    {"JumpIndicator", "CR"},
    {"Keltner", "CCR"},
    {"LinRegChannel", "CR"},
    {"MassIndex", "CC"},
    {"MedianChannel", "CR"},
    {"Natr", "C"},
    {"ParkinsonVolatility", "CC"},
    {"PercentB", "CR"},
    {"ProjectionBands", "C"},
    {"QuartileBands", "C"},
    {"RealizedVolatility", "C"},
    {"RogersSatchellVolatility", "CC"},
    {"RviVolatility", "C"},
    {"StandardErrorBands", "CR"},
    {"StarcBands", "CCR"},
    {"TrueRange", ""},
    {"TtmSqueeze", "CRR"},
    {"UlcerIndex", "C"},
    {"VolatilityCone", "CC"},
    {"VolatilityOfVolatility", "CC"},
    {"VolatilityRatio", "C"},
    {"YangZhangVolatility", "CC"},
    // trend, direction and trailing stops (43)
    {"Adx", "C"},
    {"Adxr", "C"},
    {"Alligator", "CCC"},
    {"Aroon", "C"},
    {"AroonOscillator", "C"},
    {"AtrRatchet", "CRR"},
    {"AtrTrailingStop", "CR"},
    {"ChandeKrollStop", "CRC"},
    {"ChandelierExit", "CR"},
    {"ChoppinessIndex", "C"},
    {"CorrelationTrendIndicator", "C"},
    {"DonchianStop", "C"},
    {"Dx", "C"},
    {"ElderSafeZone", "CR"},
    {"GatorOscillator", "CCC"},
    {"HiLoActivator", "C"},
    {"KaseDevStop", "CR"},
    {"MinusDi", "C"},
    {"MinusDm", "C"},
    {"ModifiedMaStop", "C"},
    {"Nrtr", "R"},
    {"PercentageTrailingStop", "R"},
    {"PivotReversal", "CC"},
    {"PlusDi", "C"},
    {"PlusDm", "C"},
    {"PolarizedFractalEfficiency", "CC"},
    {"Psar", "RRR"},
    {"RegimeLabel", "CC"},
    {"RenkoTrailingStop", "R"},
    {"Rwi", "C"},
    {"SarExt", "RRRRRRRR"},
    {"StepTrailingStop", "R"},
    {"SuperTrend", "CR"},
    {"ThreeLineBreak", "C"},
    {"TimeBasedStop", "C"},
    {"TrendLabel", "C"},
    {"TrendStrengthIndex", "C"},
    {"TtmTrend", "C"},
    {"VerticalHorizontalFilter", "C"},
    {"VoltyStop", "CR"},
    {"Vortex", "C"},
    {"YoyoExit", "CR"},
    {"ZigZag", "R"},
    // volume and money flow (30)
    {"AdOscillator", ""},
    {"Adl", ""},
    {"AnchoredVwap", ""},
    {"BetterVolume", "C"},
    {"CandleVolume", "C"},
    {"ChaikinMoneyFlow", "C"},
    {"ChaikinOscillator", "CC"},
    {"DemandIndex", "C"},
    {"EaseOfMovement", "C"},
    {"Equivolume", "C"},
    {"ForceIndex", "C"},
    {"IntradayIntensity", ""},
    {"Kvo", "CC"},
    {"MarketFacilitationIndex", ""},
    {"Mfi", "C"},
    {"Nvi", ""},
    {"Obv", ""},
    {"Pvi", ""},
    {"RollingVwap", "C"},
    {"TradeVolumeIndex", "R"},
    {"Tsv", "C"},
    {"TwiggsMoneyFlow", "C"},
    {"VolumeOscillator", "CC"},
    {"VolumePriceTrend", ""},
    {"VolumeWeightedMacd", "CCC"},
    {"VolumeWeightedSr", "C"},
    {"Vwap", ""},
    {"VwapStdDevBands", "R"},
    {"Vzo", "C"},
    {"Wad", ""},
    // rolling statistics and regression (26)
    {"Autocorrelation", "CC"},
    {"CoefficientOfVariation", "C"},
    {"DetrendedStdDev", "C"},
    {"HurstExponent", "CC"},
    {"JarqueBera", "C"},
    {"Kurtosis", "C"},
    {"LinRegAngle", "C"},
    {"LinRegIntercept", "C"},
    {"LinRegSlope", "C"},
    {"LinearRegression", "C"},
    {"LogReturn", "C"},
    {"MedianAbsoluteDeviation", "C"},
    {"RSquared", "C"},
    {"RollingIqr", "C"},
    {"RollingMinMaxScaler", "C"},
    {"RollingPercentileRank", "C"},
    {"RollingQuantile", "CR"},
    {"SampleEntropy", "CCR"},
    {"SeasonalZScore", "I"},
    {"ShannonEntropy", "CC"},
    {"Skewness", "C"},
    {"StandardError", "C"},
    {"StdDev", "C"},
    {"Tsf", "C"},
    {"Variance", "C"},
    {"ZScore", "C"},
    // performance and risk ratios (24)
    {"AverageDrawdown", "C"},
    {"BurkeRatio", "C"},
    {"CalmarRatio", "C"},
    {"CommonSenseRatio", "C"},
    {"ConditionalValueAtRisk", "CR"},
    {"Expectancy", "C"},
    {"GainLossRatio", "C"},
    {"GainToPainRatio", "C"},
    {"KRatio", "C"},
    {"KellyCriterion", "C"},
    {"M2Measure", "CRR"},
    {"MartinRatio", "C"},
    {"MaxDrawdown", "C"},
    {"OmegaRatio", "CR"},
    {"PainIndex", "C"},
    {"ProfitFactor", "C"},
    {"RecoveryFactor", ""},
    {"SharpeRatio", "CR"},
    {"SortinoRatio", "CR"},
    {"SterlingRatio", "C"},
    {"TailRatio", "C"},
    {"UpsidePotentialRatio", "CR"},
    {"ValueAtRisk", "CR"},
    {"WinRate", "C"},
    // candlestick patterns (68)
    {"AbandonedBaby", ""},
    {"AdvanceBlock", ""},
    {"BeltHold", ""},
    {"BodySizePct", ""},
    {"Breakaway", ""},
    {"CloseVsOpen", ""},
    {"ClosingMarubozu", ""},
    {"ConcealingBabySwallow", ""},
    {"Counterattack", ""},
    {"Doji", ""},
    {"DojiStar", ""},
    {"DownsideGapThreeMethods", ""},
    {"DragonflyDoji", ""},
    {"Engulfing", ""},
    {"EveningDojiStar", ""},
    {"FallingThreeMethods", ""},
    {"GapSideBySideWhite", ""},
    {"GravestoneDoji", ""},
    {"Hammer", ""},
    {"HangingMan", ""},
    {"Harami", ""},
    {"HaramiCross", ""},
    {"HeikinAshi", ""},
    {"HighWave", ""},
    {"Hikkake", ""},
    {"HikkakeModified", ""},
    {"HomingPigeon", ""},
    {"IdenticalThreeCrows", ""},
    {"InNeck", ""},
    {"InvertedHammer", ""},
    {"Kicking", ""},
    {"KickingByLength", ""},
    {"LadderBottom", ""},
    {"LongLeggedDoji", ""},
    {"LongLine", ""},
    {"Marubozu", ""},
    {"MatHold", ""},
    {"MatchingLow", ""},
    {"MorningDojiStar", ""},
    {"MorningEveningStar", ""},
    {"NewPriceLines", "C"},
    {"OnNeck", ""},
    {"OpeningMarubozu", ""},
    {"PiercingDarkCloud", ""},
    {"RickshawMan", ""},
    {"RisingThreeMethods", ""},
    {"SeparatingLines", ""},
    {"ShootingStar", ""},
    {"ShortLine", ""},
    {"SmoothedHeikinAshi", "C"},
    {"SpinningTop", ""},
    {"StalledPattern", ""},
    {"StickSandwich", ""},
    {"Takuri", ""},
    {"TasukiGap", ""},
    {"ThreeInside", ""},
    {"ThreeLineStrike", ""},
    {"ThreeOutside", ""},
    {"ThreeSoldiersOrCrows", ""},
    {"ThreeStarsInSouth", ""},
    {"Thrusting", ""},
    {"Tristar", ""},
    {"Tweezer", ""},
    {"TwoCrows", ""},
    {"UniqueThreeRiver", ""},
    {"UpsideGapThreeMethods", ""},
    {"UpsideGapTwoCrows", ""},
    {"WickRatio", ""},
    // DeMark indicators (19)
    {"TdCamouflage", ""},
    {"TdClop", ""},
    {"TdClopwin", ""},
    {"TdCombo", "CCCC"},
    {"TdCountdown", "CCCC"},
    {"TdDWave", "C"},
    {"TdDeMarker", "C"},
    {"TdDifferential", ""},
    {"TdLines", "CC"},
    {"TdMovingAverage", "CC"},
    {"TdOpen", ""},
    {"TdPressure", "C"},
    {"TdPropulsion", ""},
    {"TdRangeProjection", ""},
    {"TdRei", "C"},
    {"TdRiskLevel", "CC"},
    {"TdSequential", "CCCC"},
    {"TdSetup", "CC"},
    {"TdTrap", ""},
    // chart, harmonic and Fibonacci patterns and pivots (37)
    {"Abcd", ""},
    {"AndrewsPitchfork", "C"},
    {"AutoFib", ""},
    {"Bat", ""},
    {"Butterfly", ""},
    {"Camarilla", ""},
    {"CentralPivotRange", ""},
    {"ClassicPivots", ""},
    {"Crab", ""},
    {"CupAndHandle", ""},
    {"Cypher", ""},
    {"DemarkPivots", ""},
    {"DoubleTopBottom", ""},
    {"DumplingTop", "C"},
    {"FibArcs", ""},
    {"FibChannel", ""},
    {"FibConfluence", ""},
    {"FibExtension", ""},
    {"FibFan", ""},
    {"FibProjection", ""},
    {"FibRetracement", ""},
    {"FibTimeZones", ""},
    {"FibonacciPivots", ""},
    {"FlagPennant", ""},
    {"FryPanBottom", "C"},
    {"Gartley", ""},
    {"GoldenPocket", ""},
    {"HeadAndShoulders", ""},
    {"MurreyMathLines", "C"},
    {"RectangleRange", ""},
    {"Shark", ""},
    {"ThreeDrives", ""},
    {"TowerTopBottom", ""},
    {"Triangle", ""},
    {"TripleTopBottom", ""},
    {"Wedge", ""},
    {"WoodiePivots", ""},
    // market profile and trading days (16)
    {"CompositeProfile", "CCR"},
    {"HighLowVolumeNodes", "CC"},
    {"InitialBalance", "C"},
    {"NakedPoc", "CC"},
    {"OpeningRange", "C"},
    {"OvernightGap", "I"},
    {"OvernightIntradayReturn", "I"},
    {"ProfileShape", "CC"},
    {"SessionHighLow", "I"},
    {"SessionRange", "I"},
    {"SessionVwap", "I"},
    {"SinglePrints", "CC"},
    {"TpoProfile", "CC"},
    {"TurnOfMonth", "UUI"},
    {"ValueArea", "CCR"},
    {"VolumeProfile", "CC"},
    // order-book and trade-flow (18)
    {"AmihudIlliquidity", "C"},
    {"CumulativeVolumeDelta", ""},
    {"DepthSlope", ""},
    {"EffectiveSpread", ""},
    {"KylesLambda", "C"},
    {"Microprice", ""},
    {"OrderBookImbalanceFull", ""},
    {"OrderBookImbalanceTop1", ""},
    {"OrderBookImbalanceTopN", "C"},
    {"OrderFlowImbalance", "C"},
    {"Pin", "C"},
    {"QuotedSpread", ""},
    {"RealizedSpread", "C"},
    {"RollMeasure", "C"},
    {"SignedVolume", ""},
    {"TradeImbalance", "C"},
    {"TradeSignAutocorrelation", "C"},
    {"Vpin", "RC"},
    // funding and open interest (17)
    {"CalendarSpread", ""},
    {"EstimatedLeverageRatio", ""},
    {"FundingBasis", ""},
    {"FundingImpliedApr", "R"},
    {"FundingRate", ""},
    {"FundingRateMean", "C"},
    {"FundingRateZScore", "C"},
    {"LiquidationFeatures", ""},
    {"LongShortRatio", ""},
    {"OIPriceDivergence", "C"},
    {"OIWeighted", ""},
    {"OiToVolumeRatio", ""},
    {"OpenInterestDelta", ""},
    {"OpenInterestMomentum", "C"},
    {"PerpetualPremiumIndex", ""},
    {"TakerBuySellRatio", ""},
    {"TermStructureBasis", ""},
    // reference-series (pairs) (24)
    {"Alpha", "CR"},
    {"Beta", "C"},
    {"BetaNeutralSpread", "C"},
    {"Cointegration", "CC"},
    {"DistanceSsd", "C"},
    {"GrangerCausality", "CC"},
    {"HasbrouckInformationShare", "C"},
    {"InformationRatio", "C"},
    {"KalmanHedgeRatio", "RR"},
    {"KendallTau", "C"},
    {"LeadLagCrossCorrelation", "CC"},
    {"OuHalfLife", "C"},
    {"PairSpreadZScore", "CC"},
    {"PairwiseBeta", "C"},
    {"PearsonCorrelation", "C"},
    {"RelativeStrengthAB", "CC"},
    {"RollingCorrelation", "C"},
    {"RollingCovariance", "C"},
    {"SpearmanCorrelation", "C"},
    {"SpreadAr1Coefficient", "C"},
    {"SpreadBollingerBands", "CR"},
    {"SpreadHurst", "C"},
    {"TreynorRatio", "CR"},
    {"VarianceRatio", "CC"},
    // market breadth (15)
    {"AbsoluteBreadthIndex", ""},
    {"AdVolumeLine", ""},
    {"AdvanceDecline", ""},
    {"AdvanceDeclineRatio", ""},
    {"BreadthThrust", "C"},
    {"BullishPercentIndex", ""},
    {"CumulativeVolumeIndex", ""},
    {"HighLowIndex", "C"},
    {"McClellanOscillator", ""},
    {"McClellanSummationIndex", ""},
    {"NewHighsNewLows", ""},
    {"PercentAboveMa", ""},
    {"TickIndex", ""},
    {"Trin", ""},
    {"UpDownVolumeRatio", ""},
};

Param kind_of_letter(char c) {
    switch (c) {
        case 'C':
            return Param::Count;
        case 'R':
            return Param::Real;
        case 'I':
            return Param::I32;
        default:
            return Param::U32;
    }
}

// Keeps the rows whose alias_of is empty, in registry order; the tests below expect this to drop
// exactly the two alias rows, 497 down to 495.
std::vector<const RegistryRow*> canonical_rows() {
    std::vector<const RegistryRow*> out;
    for (const RegistryRow* row : all_rows())
        if (row->alias_of.empty()) out.push_back(row);
    return out;
}

// ---- The table -----------------------------------------------------------------------------------

TEST(RegistryTable, HoldsFourHundredNinetyFiveNamesAndTwoAliases) {
    // The expected table is checked for size too, so a name dropped from kExpected cannot let the
    // name-by-name tests pass with fewer rows.
    EXPECT_EQ(std::size(kExpected), 495u);
    EXPECT_EQ(all_rows().size(), 497u);
    EXPECT_EQ(canonical_rows().size(), 495u);
    std::set<std::string_view> names;
    // set::insert reports false in .second for a name already present, so each repeated name,
    // alias or canonical, fails once and is printed.
    for (const RegistryRow* row : all_rows()) EXPECT_TRUE(names.insert(row->name).second) << row->name;
    std::map<std::string_view, std::string_view> aliases;
    // Only alias rows are collected, alias name to target; comparing the whole map checks both
    // that there are exactly two aliases and which row each one points at.
    for (const RegistryRow* row : all_rows())
        if (!row->alias_of.empty()) aliases[row->name] = row->alias_of;
    EXPECT_EQ(aliases, (std::map<std::string_view, std::string_view>{{"Bollinger", "BollingerBands"},
                                                                     {"Macd", "MacdIndicator"}}));
}

// Walks kExpected, finds each name, and compares the parameter count before looking at individual
// kinds, so the per-parameter loop runs only when both lengths agree.
TEST(RegistryTable, EveryNameHasItsParameterKindsInOrder) {
    std::set<std::string_view> expected_names;
    for (const ExpectedRow& e : kExpected) {
        expected_names.insert(e.name);
        // A canonical name must lead to its own row, never to an alias row, which the empty
        // alias_of below confirms.
        const RegistryRow* row = find_row(e.name);
        ASSERT_NE(row, nullptr) << e.name;
        EXPECT_EQ(row->name, e.name);
        EXPECT_TRUE(row->alias_of.empty()) << e.name;
        const std::string_view kinds = e.kinds;
        // ASSERT ends this test at the first count mismatch, since the loop below uses the
        // expected string's length as its bound for row->params.
        ASSERT_EQ(row->param_count, kinds.size()) << e.name;
        for (std::size_t i = 0; i < kinds.size(); ++i)
            EXPECT_EQ(row->params[i], kind_of_letter(kinds[i])) << e.name << " parameter " << i;
    }
    // Both directions: the set size rules out a repeated name in kExpected, and the loop below
    // rules out a canonical row absent from it, so the registry and the table hold the same 495
    // names.
    EXPECT_EQ(expected_names.size(), 495u);
    for (const RegistryRow* row : canonical_rows()) EXPECT_TRUE(expected_names.count(row->name)) << row->name;
}

// The 26-byte upper bound is met by names such as AwesomeOscillatorHistogram and
// EmpiricalModeDecomposition; T3 is a two-byte name at the lower bound. Aliases are held to the
// same rules.
TEST(RegistryTable, NamesAreTwoToTwentySixBytesOfLettersAndDigits) {
    for (const RegistryRow* row : all_rows()) {
        EXPECT_GE(row->name.size(), 2u) << row->name;
        EXPECT_LE(row->name.size(), 26u) << row->name;
        EXPECT_TRUE(std::all_of(row->name.begin(), row->name.end(), [](char c) {
            // The cast to unsigned char keeps isalnum defined for bytes above 127, where a plain
            // char may be negative.
            return std::isalnum(static_cast<unsigned char>(c));
        })) << row->name;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(row->name[0]))) << row->name;
    }
}

// Each row carries what its table and its type say: the family of the table it is in, the input kind
// and the output names of the indicator it builds (an alias carries none of them and answers its
// canonical row's).
TEST(RegistryTable, EveryRowKnowsItsFamilyInputKindAndOutputs) {
    // families catches a family name used twice; rows counts every row across all family tables so
    // the total can be set against the 495 canonical names at the end.
    std::set<std::string_view> families;
    std::size_t rows = 0;
    for (const Family& family : kFamilies) {
        EXPECT_TRUE(families.insert(family.name).second) << family.name;
        EXPECT_FALSE(family.title.empty()) << family.name;
        EXPECT_FALSE(family.rows().empty()) << family.name;
        for (const RegistryRow& row : family.rows()) {
            // Tags every failure raised in this iteration with the row's name, so the checks below
            // need no streamed label of their own.
            SCOPED_TRACE(std::string(row.name));
            ++rows;
            EXPECT_EQ(row.family, family.name);
            // A row taken from a family table resolves to itself, compared by address, since
            // family tables hold no aliases.
            EXPECT_EQ(&canonical(row), &row);
            // The stored feed code has to agree with the code that feed_code_of derives from the
            // row's input kind, so the two cannot drift apart.
            EXPECT_EQ(row.feed, feed_code_of(row.input));
            // Building from the row's own example gives a live indicator; its batch side then
            // reports the input kind and output names, which are compared with what the row stores
            // instead of being taken from it.
            auto built = create_indicator(row.name, row.example_params());
            ASSERT_TRUE(built) << built.error().message;
            // built wraps a handle pointer, so the double dereference reaches the handle itself
            // before batch_of gives its batch view.
            const IndicatorBatch& batch = batch_of(**built);
            EXPECT_EQ(batch.input_kind(), row.input);
            const std::span<const char* const> outputs = batch.output_names();
            // Sizes are asserted first so the loop indexes both spans only within range; names are
            // then compared by content as C strings, not by pointer.
            ASSERT_EQ(row.outputs.size(), outputs.size());
            for (std::size_t i = 0; i < outputs.size(); ++i) EXPECT_STREQ(row.outputs[i], outputs[i]);
        }
    }
    // Seventeen distinct families whose row totals add up to the 495 canonical names.
    EXPECT_EQ(families.size(), 17u);
    EXPECT_EQ(rows, 495u);
    // Alias rows sit in no family table: their family is empty and canonical() leads to the row
    // named by alias_of.
    for (const RegistryRow* row : all_rows()) {
        if (row->alias_of.empty()) continue;
        EXPECT_TRUE(row->family.empty()) << row->name;
        EXPECT_EQ(canonical(*row).name, row->alias_of);
    }
}

// The example of every row builds, and its values are of their parameter's kind.
TEST(RegistryTable, EveryExampleBuilds) {
    // Aliases are included: each takes its canonical row's example but is built under its own
    // name, so the alias path through create_indicator also runs with valid parameters.
    for (const RegistryRow* row : all_rows()) {
        const RegistryRow& r = canonical(*row);
        // One example value per declared parameter; since extract_parameters ignores extra values,
        // a longer example would otherwise go unnoticed.
        ASSERT_EQ(r.example_params().size(), r.param_count) << row->name;
        for (std::size_t i = 0; i < r.param_count; ++i)
            EXPECT_TRUE(detail::fits_kind(r.params[i], r.example[i])) << row->name << " parameter " << i;
        auto built = create_indicator(row->name, r.example_params());
        // The ternary reads error() only when the build failed.
        EXPECT_TRUE(built) << row->name << ": " << (built ? "" : built.error().message);
    }
    // What a practitioner starts with.
    const std::pair<const char*, std::vector<double>> typical[] = {
        {"Sma", {14}}, {"BollingerBands", {20, 2}}, {"MacdIndicator", {12, 26, 9}}, {"Stochastic", {14, 3}},
        {"Rsi", {14}},
    };
    // The stored example span is copied into a vector so it can be compared with the listed values
    // element by element.
    for (const auto& [name, params] : typical) {
        const std::span<const double> example = find_row(name)->example_params();
        EXPECT_EQ(std::vector<double>(example.begin(), example.end()), params) << name;
    }
}

// ---- Feed codes ----------------------------------------------------------------------------------

const std::map<FeedCode, std::vector<const char*>> kFeedLists = {
    {1,
     {"AmihudIlliquidity", "CumulativeVolumeDelta", "Pin", "RollMeasure", "SignedVolume", "TradeImbalance",
      "TradeSignAutocorrelation", "Vpin"}},
    {2,
     {"DepthSlope", "Microprice", "OrderBookImbalanceFull", "OrderBookImbalanceTop1",
      "OrderBookImbalanceTopN", "OrderFlowImbalance", "QuotedSpread"}},
    {3, {"EffectiveSpread", "KylesLambda", "RealizedSpread"}},
    {4,
     {"CalendarSpread", "EstimatedLeverageRatio", "FundingBasis", "FundingImpliedApr", "FundingRate",
      "FundingRateMean", "FundingRateZScore", "LiquidationFeatures", "LongShortRatio", "OIPriceDivergence",
      "OIWeighted", "OiToVolumeRatio", "OpenInterestDelta", "OpenInterestMomentum", "PerpetualPremiumIndex",
      "TakerBuySellRatio", "TermStructureBasis"}},
    {5,
     {"AbsoluteBreadthIndex", "AdVolumeLine", "AdvanceDecline", "AdvanceDeclineRatio", "BreadthThrust",
      "BullishPercentIndex", "CumulativeVolumeIndex", "HighLowIndex", "McClellanOscillator",
      "McClellanSummationIndex", "NewHighsNewLows", "PercentAboveMa", "TickIndex", "Trin",
      "UpDownVolumeRatio"}},
};

// For each of the five non-bar codes, the listed names must report it, the list sizes guard
// kFeedLists against edits, and the reverse grouping built from every canonical row catches a name
// reporting a code it is not listed under.
TEST(FeedClassOf, EachNonBarListExactly) {
    const std::map<FeedCode, std::size_t> sizes = {{1, 8}, {2, 7}, {3, 3}, {4, 17}, {5, 15}};
    std::map<FeedCode, std::set<std::string_view>> actual;
    // Rows reporting 0 are left out; every other code groups its names so each group can be
    // compared with its list as a set.
    for (const RegistryRow* row : canonical_rows())
        if (feed_class_of(row->name) != 0) actual[feed_class_of(row->name)].insert(row->name);
    for (const auto& [code, names] : kFeedLists) {
        EXPECT_EQ(names.size(), sizes.at(code));
        for (const char* name : names) EXPECT_EQ(feed_class_of(name), code) << name;
        // int(code) makes the code stream as a number whatever FeedCode's underlying type is.
        EXPECT_EQ(actual[code], std::set<std::string_view>(names.begin(), names.end()))
            << "code " << int(code);
    }
    // Only the five listed codes occur among canonical rows, so no canonical row reports 255 or
    // some sixth code.
    EXPECT_EQ(actual.size(), 5u);
}

// The complement: every canonical name outside kFeedLists reports 0, and there are 495 - 50 = 445
// of them, where 50 = 8 + 7 + 3 + 17 + 15.
TEST(FeedClassOf, EveryOtherCanonicalNameIsBars) {
    std::set<std::string_view> listed;
    for (const auto& [code, names] : kFeedLists) listed.insert(names.begin(), names.end());
    std::size_t bars = 0;
    for (const ExpectedRow& e : kExpected) {
        if (listed.count(e.name)) continue;
        EXPECT_EQ(feed_class_of(e.name), 0) << e.name;
        ++bars;
    }
    EXPECT_EQ(bars, 495u - 50u);
    // The reference-series names are bars to the classifier.
    for (const char* name :
         {"Alpha", "Beta", "KendallTau", "HasbrouckInformationShare", "SpreadBollingerBands"})
        EXPECT_EQ(feed_class_of(name), 0) << name;
}

// Aliases are unknown here, although find_row and create_indicator accept them; the list also
// covers case changes, surrounding spaces, short prefixes, an extra byte, an embedded NUL, and a
// known name with two bytes appended.
TEST(FeedClassOf, AliasesAndUnknownNamesAre255) {
    const std::string_view unknown[] = {
        "Macd",
        "Bollinger",
        "",
        "S",
        "T",
        "sma",
        "SMA",
        "Sma ",
        " Sma",
        "Sm",
        "Smaa",
        std::string_view("Sma\0", 4),
        "NotAnIndicator",
        "HasbrouckInformationShareXY" /* 27 bytes */,
        std::string(27, 'A'),
        std::string(300, 'S'),
    };
    // Confirms the appended name is 27 bytes, one past the longest allowed, so it probes both the
    // length bound and a prefix that is a real name.
    EXPECT_EQ(std::string_view("HasbrouckInformationShareXY").size(), 27u);
    // kFeedUnknown is what a name without a canonical row gets; the quotes make leading and
    // trailing spaces visible in a failure message.
    for (std::string_view name : unknown) EXPECT_EQ(feed_class_of(name), kFeedUnknown) << "'" << name << "'";
    EXPECT_EQ(feed_class_of("MacdIndicator"), 0);
    EXPECT_EQ(feed_class_of("BollingerBands"), 0);
    EXPECT_EQ(kFeedUnknown, 255);
}

// ---- Name matching ---------------------------------------------------------------------------------

TEST(FindRow, MatchesWholeNamesExactly) {
    // find_row must return the very row held in the table, by pointer equality, for aliases as
    // well as canonical names.
    for (const RegistryRow* row : all_rows()) {
        const RegistryRow* found = find_row(row->name);
        ASSERT_NE(found, nullptr) << row->name;
        EXPECT_EQ(found, row);
        // A copy of the name in other storage matches too: the bytes decide, not the address.
        const std::string copy(row->name);
        EXPECT_EQ(find_row(copy), row);
    }
    EXPECT_EQ(find_row("T3")->name, "T3");  // two bytes, the shortest names
    EXPECT_EQ(find_row("Rocr100")->name, "Rocr100");
    EXPECT_EQ(find_row("OIWeighted")->name, "OIWeighted");
    // Near misses all fail: case changes, a trailing space, one byte short or long (Rocr10,
    // Rocr1000), the empty name and single letters, so matching is whole-name and case-sensitive.
    for (std::string_view name :
         {"sma", "Sma ", "SMa", "Sm", "Smaa", "", "S", "t3", "T", "Rocr10", "Rocr1000"})
        EXPECT_EQ(find_row(name), nullptr) << "'" << name << "'";
    // A 27-byte name of one repeated letter misses, its length alone exceeding every name in the
    // table.
    EXPECT_EQ(find_row(std::string(27, 'S')), nullptr);
}

// ---- Parameters --------------------------------------------------------------------------------------

// The values handed to the constructor, as text: counts and 32-bit kinds as decimal integers, reals in
// their shortest form.
std::vector<std::string> extracted_texts(const RegistryRow& row, const ParamValue* values) {
    // Reads from each ParamValue the member that matches the parameter's kind, the one the
    // constructor will read; plain_text gives reals their shortest form, so -0.0 comes out as
    // "-0".
    std::vector<std::string> out;
    for (std::size_t i = 0; i < row.param_count; ++i) {
        switch (row.params[i]) {
            case Param::Count:
                out.push_back(std::to_string(values[i].count));
                break;
            case Param::Real:
                out.push_back(plain_text(values[i].real));
                break;
            case Param::I32:
                out.push_back(std::to_string(values[i].i32));
                break;
            case Param::U32:
                out.push_back(std::to_string(values[i].u32));
                break;
        }
    }
    return out;
}

// One table-driven case: params go to extract_parameters as given, message is its expected result,
// and values is compared only when no message is expected.
struct ParamCase {
    const char* row;
    std::vector<double> params;
    std::optional<std::string> message;    // the first failure's message, or none
    std::vector<std::string> values = {};  // what the constructor gets, when all are read
};

// 2^64, the first double past the u64 range; counts at or above it saturate to
// 18446744073709551615 in the cases below.
const double kTwo64 = 18446744073709551616.0;
// Still below 2^64 and exactly representable as a u64, so it is read unchanged rather than
// saturated.
const double kBelowTwo64 = std::nextafter(kTwo64, 0.0);  // 18446744073709549568
// The double epsilon 2^-52: 1 + kEps is the next double above 1 and is still read as the count 1,
// while 1 + 2 * kEps is rejected as not whole.
const double kEps = 2.220446049250313e-16;

// The count cases trace the reader's conversion: 1e-300 is accepted and read as 0 (the constructor
// rejects it later, see SmaWindowLengthLimits), 9007199254740993 is already 2^53 once stored as a
// double, and an i32 or u32 of -1e-300 either reads as 0 or is refused, depending on its kind.
TEST(ExtractParameters, EveryKindEveryMessage) {
    // Messages write numbers in plain decimal, as the 1e21 and -1e300 cases also show, so 1e-300
    // appears as "0." then 299 zeros then "1".
    const std::string tiny_negative = "-0." + std::string(299, '0') + "1";  // -1e-300
    const ParamCase cases[] = {
        // count
        {"Sma", {14.0}, std::nullopt, {"14"}},
        {"Sma", {14, 99}, std::nullopt, {"14"}},                    // extra parameters are ignored
        {"Sma", {14, kNaN, -1}, std::nullopt, {"14"}},              // ... without any check
        {"Sma", {1e-300}, std::nullopt, {"0"}},                     // tiny positive: integral part 0
        {"Sma", {1 + kEps}, std::nullopt, {"1"}},                   // within the tolerance of 1
        {"Sma", {kTwo64}, std::nullopt, {"18446744073709551615"}},  // saturated
        {"Sma", {1e300}, std::nullopt, {"18446744073709551615"}},
        {"Sma", {kBelowTwo64}, std::nullopt, {"18446744073709549568"}},
        {"Sma", {9007199254740993.0}, std::nullopt, {"9007199254740992"}},  // the real read is 2^53
        {"Sma", {14.5}, "parameter #0 must be a positive integer, got 14.5"},
        {"Sma", {2.5}, "parameter #0 must be a positive integer, got 2.5"},
        {"Sma", {-2}, "parameter #0 must be a positive integer, got -2"},
        {"Sma", {-3}, "parameter #0 must be a positive integer, got -3"},
        {"Sma", {0}, "parameter #0 must be a positive integer, got 0"},
        {"Sma", {-0.0}, "parameter #0 must be a positive integer, got -0"},
        {"Sma", {0.1}, "parameter #0 must be a positive integer, got 0.1"},
        {"Sma", {1 + 2 * kEps}, "parameter #0 must be a positive integer, got 1.0000000000000004"},
        {"Sma", {3 - 2 * kEps}, "parameter #0 must be a positive integer, got 2.9999999999999996"},
        {"Sma", {-1e-300}, "parameter #0 must be a positive integer, got " + tiny_negative},
        {"Sma", {kNaN}, "parameter #0 must be finite"},
        {"Sma", {kInf}, "parameter #0 must be finite"},
        {"Sma", {-kInf}, "parameter #0 must be finite"},
        {"Sma", {}, "missing parameter #0"},
        // real
        {"Alma", {9, 0.85, 6}, std::nullopt, {"9", "0.85", "6"}},
        {"Alma", {9, -0.0, -1e300}, std::nullopt, {"9", "-0", "-1" + std::string(300, '0')}},
        {"Alma", {9, kNaN, 6}, "parameter #1 must be finite"},
        {"Alma", {9, 0.85, -kInf}, "parameter #2 must be finite"},
        {"Alma", {9, 0.85}, "missing parameter #2"},
        {"Alma", {9.5, kNaN}, "parameter #0 must be a positive integer, got 9.5"},  // first failure wins
        {"SarExt",
         {0.02, 0.02, 0.2, 0.02, 0.02, 0.2, 0, -1e-9},
         std::nullopt,
         {"0.02", "0.02", "0.2", "0.02", "0.02", "0.2", "0", "-0.000000001"}},
        {"SarExt", {0.02, 0.02, 0.2, 0.02, 0.02, kNaN, 0, 0}, "parameter #5 must be finite"},
        {"SarExt", {0.02, 0.02, 0.2, 0.02, 0.02, 0.2, 0}, "missing parameter #7"},
        // i32
        {"SeasonalZScore", {-2147483648.0}, std::nullopt, {"-2147483648"}},
        {"SeasonalZScore", {2147483647.0}, std::nullopt, {"2147483647"}},
        {"SeasonalZScore", {-1e-300}, std::nullopt, {"0"}},
        {"SeasonalZScore", {-3}, std::nullopt, {"-3"}},
        {"SeasonalZScore", {2147483648.0}, "parameter #0 must be an i32, got 2147483648"},
        {"SeasonalZScore", {-2147483649.0}, "parameter #0 must be an i32, got -2147483649"},
        {"SeasonalZScore", {1e21}, "parameter #0 must be an i32, got 1000000000000000000000"},
        {"SeasonalZScore", {2.5}, "parameter #0 must be an i32, got 2.5"},
        {"SeasonalZScore", {0.1}, "parameter #0 must be an i32, got 0.1"},
        {"SeasonalZScore", {kNaN}, "parameter #0 must be finite"},
        {"SeasonalZScore", {}, "missing parameter #0"},
        {"AverageDailyRange", {14, -5}, std::nullopt, {"14", "-5"}},
        {"AverageDailyRange", {14, 0.1}, "parameter #1 must be an i32, got 0.1"},
        {"AverageDailyRange", {0, 0.1}, "parameter #0 must be a positive integer, got 0"},
        {"AverageDailyRange", {14}, "missing parameter #1"},
        // u32 (and an i32 on the same row)
        {"TurnOfMonth", {4294967295.0, 0, -2147483648.0}, std::nullopt, {"4294967295", "0", "-2147483648"}},
        {"TurnOfMonth", {-0.0, 1e-300, 5}, std::nullopt, {"0", "0", "5"}},
        {"TurnOfMonth", {-1, 2, 0}, "parameter #0 must be a u32, got -1"},
        {"TurnOfMonth", {-1e-300, 2, 0}, "parameter #0 must be a u32, got " + tiny_negative},
        {"TurnOfMonth", {4294967296.0, 2, 0}, "parameter #0 must be a u32, got 4294967296"},
        {"TurnOfMonth", {1, 2.5, 0}, "parameter #1 must be a u32, got 2.5"},
        {"TurnOfMonth", {1, 2, 2147483648.0}, "parameter #2 must be an i32, got 2147483648"},
        {"TurnOfMonth", {1, kInf, 0}, "parameter #1 must be finite"},
        {"TurnOfMonth", {1, 2}, "missing parameter #2"},
        {"Jma", {7, 0.5, 3}, std::nullopt, {"7", "0.5", "3"}},
        {"Jma", {7, 0.5, -1}, "parameter #2 must be a u32, got -1"},
        {"Jma", {7, -kInf, -1}, "parameter #1 must be finite"},
        // nine counts
        {"Kst",
         {10, 15, 20, 30, 10, 10, 10, 15, 9},
         std::nullopt,
         {"10", "15", "20", "30", "10", "10", "10", "15", "9"}},
        {"Kst", {10, 15, 20, 30, 10, 10, 10, 15, 0}, "parameter #8 must be a positive integer, got 0"},
        {"Kst", {10, 15, 20, 30, 10, 10, 10, 15}, "missing parameter #8"},
        {"Kst",
         {10, 15, 20, 30, 10, 10, 10, 15, 9, 1000},
         std::nullopt,
         {"10", "15", "20", "30", "10", "10", "10", "15", "9"}},
    };
    // Each case finds its row, runs the reader into an array of kMaxParams slots, and labels any
    // failure with the row name and the parameters written as plain text.
    for (const ParamCase& c : cases) {
        const RegistryRow* row = find_row(c.row);
        ASSERT_NE(row, nullptr) << c.row;
        ParamValue values[kMaxParams];
        // An empty optional means success; otherwise it holds only the first failure in parameter
        // order, as the Alma case with 9.5 then NaN shows.
        const auto msg = extract_parameters(*row, c.params, values);
        std::string label = std::string(c.row) + " [";
        for (double p : c.params) label += plain_text(p) + ",";
        label += "]";
        EXPECT_EQ(msg, c.message) << label;
        // Converted values are compared only when both sides agree the read succeeded; after a
        // failure the array is not inspected.
        if (!msg && !c.message) {
            EXPECT_EQ(extracted_texts(*row, values), c.values) << label;
        }
    }
}

// ---- Building --------------------------------------------------------------------------------------

std::unique_ptr<IndicatorHandle> build(std::string_view name, std::vector<double> params) {
    // On failure this records a non-fatal failure with the error message and returns null, so
    // callers check the pointer before use.
    auto made = create_indicator(name, params);
    if (!made) {
        ADD_FAILURE() << name << ": " << made.error().message;
        return nullptr;
    }
    return std::move(*made);
}

// The reverse of build: a successful build is a failure, answered with a default-constructed
// RegistryError whose fields the callers then compare.
RegistryError failure(std::string_view name, std::vector<double> params) {
    auto made = create_indicator(name, params);
    if (made) {
        ADD_FAILURE() << name << " was built";
        return {};
    }
    return made.error();
}

// Parameter errors carry the canonical name rather than the name passed, which is what lets
// expect_alias check that an alias's errors name its target.
void expect_invalid(std::string_view name, std::vector<double> params, std::string_view canonical,
                    std::string_view message) {
    const RegistryError err = failure(name, params);
    EXPECT_EQ(err.kind, RegistryError::Kind::InvalidIndicator) << name;
    EXPECT_EQ(err.name, canonical) << name;
    EXPECT_EQ(err.message, message) << name;
}

// The default {14} suits a single count, so only the name should cause the failure; the name comes
// back exactly as passed, bytes included, with an empty message.
void expect_unknown(std::string_view name, std::vector<double> params = {14}) {
    const RegistryError err = failure(name, params);
    EXPECT_EQ(err.kind, RegistryError::Kind::UnknownIndicator) << name;
    EXPECT_EQ(err.name, name);
    EXPECT_TRUE(err.message.empty());
}

// Wraps close in a flat bar whose prices all equal close, sets only the candle in an otherwise
// default FeedContext, and turns an empty update result into NaN so the tests compare plain
// doubles.
double feed(IndicatorHandle& h, double close) {
    Bar bar{0, close, close, close, close, 1.0};
    FeedContext ctx;
    ctx.candle = &bar;
    return h.update(ctx).value_or(kNaN);
}

// Sma of 3 gives two NaNs while warming up, then (1 + 2 + 3) / 3 = 2; the NaN close is refused
// without entering the window, so the next value is (2 + 3 + 4) / 3 = 3.
TEST(CreateIndicator, SmaBuildsAndRunsBehindTheHandle) {
    auto h = build("Sma", {3});
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->warmup_period(), 3u);
    EXPECT_TRUE(std::isnan(feed(*h, 1)));
    EXPECT_TRUE(std::isnan(feed(*h, 2)));
    EXPECT_EQ(feed(*h, 3), 2.0);
    EXPECT_TRUE(std::isnan(feed(*h, kNaN)));  // rejected, state untouched
    EXPECT_EQ(feed(*h, 4), 3.0);
    // Sma reports no named outputs; its value comes only from update().
    EXPECT_TRUE(h->output_values().empty());
    // Forms that the reader accepts still build: the real 14.0, an ignored extra parameter, and a
    // value within epsilon of 1.
    ASSERT_NE(build("Sma", {14.0}), nullptr);
    ASSERT_NE(build("Sma", {14, 99}), nullptr);
    ASSERT_NE(build("Sma", {1 + kEps}), nullptr);
}

// Two layers of checks: the reader rejects 0 with its own message, while 1e-300 passes the reader
// as 0 and fails in the window-length check with a different one. 16777217 = 2^24 + 1 is one past
// the largest accepted length, and 2^64 saturates to the u64 maximum and fails the same way.
TEST(CreateIndicator, SmaWindowLengthLimits) {
    expect_invalid("Sma", {0}, "Sma", "parameter #0 must be a positive integer, got 0");
    expect_invalid("Sma", {1e-300}, "Sma", "period must be greater than zero");
    expect_invalid("Sma", {16777217}, "Sma",
                   "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)");
    expect_invalid("Sma", {kTwo64}, "Sma",
                   "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)");
    // 2^24 itself builds, and its warm-up spans that many updates.
    auto largest = build("Sma", {16777216});
    ASSERT_NE(largest, nullptr);
    EXPECT_EQ(largest->warmup_period(), 16777216u);
}

// Each reader message reaches the caller unchanged, under InvalidIndicator and the name as passed.
TEST(CreateIndicator, ParameterFailuresCarryTheNameAndMessage) {
    expect_invalid("Sma", {14.5}, "Sma", "parameter #0 must be a positive integer, got 14.5");
    expect_invalid("Sma", {-2}, "Sma", "parameter #0 must be a positive integer, got -2");
    expect_invalid("Sma", {}, "Sma", "missing parameter #0");
    expect_invalid("Sma", {kNaN}, "Sma", "parameter #0 must be finite");
}

// Case changes, spaces, a short prefix, an embedded NUL and names over 26 bytes all fail as
// unknown and are echoed back unchanged.
TEST(CreateIndicator, UnknownNamesAsPassed) {
    for (std::string_view name :
         {"sma", "Sma ", "SMA", "", "S", "NotAnIndicator", "HasbrouckInformationShareXY"})
        expect_unknown(name);
    expect_unknown(std::string_view("Sma\0", 4));
    expect_unknown(std::string(27, 'S'));
}

// An alias builds exactly what its canonical name builds, and its errors carry the canonical name.
void expect_alias(std::string_view alias, std::string_view canonical, std::vector<double> params) {
    // Alias and canonical handles get the same 60 closes, a sine around 100 on a slow rise, and
    // must agree at each step in the main value (NaN against NaN, since NaN never equals itself)
    // and in every named output.
    auto a = build(alias, params);
    auto c = build(canonical, params);
    ASSERT_TRUE(a && c);
    EXPECT_EQ(a->warmup_period(), c->warmup_period());
    for (int i = 0; i < 60; ++i) {
        const double close = 100.0 + 10.0 * std::sin(i * 0.7) + i * 0.1;
        const double va = feed(*a, close), vc = feed(*c, close);
        if (std::isnan(vc))
            EXPECT_TRUE(std::isnan(va)) << i;
        else
            EXPECT_EQ(va, vc) << i;
        const auto oa = a->output_values(), oc = c->output_values();
        ASSERT_EQ(oa.size(), oc.size());
        for (std::size_t k = 0; k < oa.size(); ++k) {
            EXPECT_STREQ(oa[k].name, oc[k].name);
            // Exact double equality: the two handles must compute identically, not merely closely.
            EXPECT_EQ(oa[k].value, oc[k].value);
        }
    }
    // With no parameters at all, the error already names the canonical indicator, not the alias.
    expect_invalid(alias, {}, canonical, "missing parameter #0");
    std::vector<double> zero = params;
    zero[0] = 1e-300;  // a zero window length, rejected by the constructor
    const RegistryError err = failure(alias, zero);
    EXPECT_EQ(err.kind, RegistryError::Kind::InvalidIndicator);
    EXPECT_EQ(err.name, canonical);
    // The message is compared with the canonical name's own failure rather than with fixed text,
    // so the same check holds whatever each constructor says.
    EXPECT_EQ(err.message, failure(canonical, zero).message);
}

TEST(CreateIndicator, Aliases) {
    expect_alias("Bollinger", "BollingerBands", {20, 2});
    expect_alias("Macd", "MacdIndicator", {12, 26, 9});
}

// Two Sma(2) handles fed in turn keep separate windows: a sees 1 then 3 for 2, b sees 10 then 20
// for 15, and a's next value (3 + 5) / 2 = 4 shows b's updates left a's window alone.
TEST(CreateIndicator, HandlesAreIndependent) {
    auto a = build("Sma", {2});
    auto b = build("Sma", {2});
    ASSERT_TRUE(a && b);
    feed(*a, 1);
    EXPECT_EQ(feed(*a, 3), 2.0);
    feed(*b, 10);
    EXPECT_EQ(feed(*b, 20), 15.0);
    EXPECT_EQ(feed(*a, 5), 4.0);
}

}  // namespace
}  // namespace tolvane
