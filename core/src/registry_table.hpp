// The registry as data: one row per name, one table per family. A family file lists its names with
// the type of each, their parameter kinds and an example set of parameters; everything else (the
// constructor call, the adapter, the input kind and feed code, the output names) is read off the
// type, and the family off the table. The rows are the one list of the library's indicators: the
// listing for Python, the reference page, the property suite and the benchmarks are all read off
// them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "adapter.hpp"
#include "error.hpp"
#include "indicator.hpp"
#include "registry.hpp"

namespace tolvane {

/// How a parameter is read from the caller's list of reals.
enum class Param : std::uint8_t { Count, Real, I32, U32 };

/// One extracted parameter, typed by its kind.
union ParamValue {
    std::uint64_t count;
    double real;
    std::int32_t i32;
    std::uint32_t u32;
};

inline constexpr std::size_t kMaxParams = 9;

/// Builds the indicator from its extracted parameters (in row order), or returns the constructor's
/// error.
using Builder = Expected<std::unique_ptr<IndicatorHandle>> (*)(const ParamValue* params);

struct RegistryRow {
    std::string_view name;
    std::array<Param, kMaxParams> params{};
    std::uint8_t param_count = 0;
    /// Typical parameters, one per kind: what a practitioner would start with (`Sma` 14,
    /// `BollingerBands` 20, 2), for listings, examples and benchmarks.
    std::array<double, kMaxParams> example{};
    FeedCode feed = 0;
    InputKind input = InputKind::Close;      // what `update` reads from a step
    std::span<const char* const> outputs{};  // the output names in order; none for a single output
    std::string_view family{};               // the folder of the row's table; empty for an alias
    Builder build = nullptr;      // set on every row but an alias's, which builds its canonical row
    std::string_view alias_of{};  // the canonical name, for an alias spelling

    std::span<const Param> kinds() const { return {params.data(), param_count}; }
    std::span<const double> example_params() const { return {example.data(), param_count}; }
};

namespace detail {

template <typename A>
constexpr Param param_kind_of() {
    if constexpr (std::is_same_v<A, std::uint64_t>)
        return Param::Count;
    else if constexpr (std::is_same_v<A, double>)
        return Param::Real;
    else if constexpr (std::is_same_v<A, std::int32_t>)
        return Param::I32;
    else if constexpr (std::is_same_v<A, std::uint32_t>)
        return Param::U32;
    else
        static_assert(sizeof(A) == 0, "constructor parameters are uint64_t, double, int32_t or uint32_t");
}

template <typename A>
A param_as(const ParamValue& v) {
    if constexpr (std::is_same_v<A, std::uint64_t>)
        return v.count;
    else if constexpr (std::is_same_v<A, double>)
        return v.real;
    else if constexpr (std::is_same_v<A, std::int32_t>)
        return v.i32;
    else
        return v.u32;
}

template <typename F>
struct MakeSignature;
template <typename R, typename... A>
struct MakeSignature<R (*)(A...)> {
    using Args = std::tuple<A...>;
};
template <typename R, typename... A>
struct MakeSignature<R (*)(A...) noexcept> : MakeSignature<R (*)(A...)> {};

template <typename T>
using MakeArgs = typename MakeSignature<decltype(&T::make)>::Args;

/// The output names of T: `T::outputs` for a multi-output indicator, none otherwise.
template <typename T>
constexpr const char* const* output_names() {
    if constexpr (output_count_v<T> > 0) {
        static_assert(std::tuple_size_v<decltype(T::outputs)> == output_count_v<T>,
                      "T::outputs must name every output of update()");
        return T::outputs.data();
    } else {
        return nullptr;
    }
}

template <typename T, std::size_t... I>
Expected<std::unique_ptr<IndicatorHandle>> build_with(const ParamValue* params, std::index_sequence<I...>) {
    auto made = T::make(param_as<std::tuple_element_t<I, MakeArgs<T>>>(params[I])...);
    if (!made) return made.take_error();
    return std::unique_ptr<IndicatorHandle>(new Adapter<T>(std::move(*made), output_names<T>()));
}

template <typename T>
Expected<std::unique_ptr<IndicatorHandle>> build(const ParamValue* params) {
    return build_with<T>(params, std::make_index_sequence<std::tuple_size_v<MakeArgs<T>>>{});
}

template <typename T, std::size_t... I>
constexpr bool kinds_match(std::initializer_list<Param> kinds, std::index_sequence<I...>) {
    if (kinds.size() != sizeof...(I)) return false;
    const Param* k = kinds.begin();
    return ((k[I] == param_kind_of<std::tuple_element_t<I, MakeArgs<T>>>()) && ...);
}

/// Whether `v` is a value the registry reads as a parameter of kind `kind` (as `extract_parameters`
/// does, without the tolerance for values a rounding away from an integer).
constexpr bool fits_kind(Param kind, double v) {
    switch (kind) {
        case Param::Real:
            return v - v == 0.0;  // finite: false for NaN and the infinities
        case Param::Count:
            return v >= 1.0 && v < 18446744073709551616.0 &&
                   v == static_cast<double>(static_cast<std::uint64_t>(v));
        case Param::I32:
            return v >= -2147483648.0 && v <= 2147483647.0 &&
                   v == static_cast<double>(static_cast<std::int32_t>(v));
        case Param::U32:
            return v >= 0.0 && v <= 4294967295.0 && v == static_cast<double>(static_cast<std::uint32_t>(v));
    }
    return false;
}

}  // namespace detail

/// The row of indicator T. The listed kinds must be exactly the parameters of `T::make`, and the
/// example must give one value of its kind for each (both checked at compile time); the input kind
/// and feed code follow from `T::update`, the output names from `T::outputs`.
template <typename T>
consteval RegistryRow entry(std::string_view name, std::initializer_list<Param> kinds,
                            std::initializer_list<double> example = {}) {
    if (kinds.size() > kMaxParams) throw "at most nine parameters";
    if (!detail::kinds_match<T>(kinds, std::make_index_sequence<std::tuple_size_v<detail::MakeArgs<T>>>{}))
        throw "the row's parameter kinds differ from the constructor's parameters";
    if (example.size() != kinds.size()) throw "the example gives one value for every parameter";
    RegistryRow row{};
    row.name = name;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const Param kind = kinds.begin()[i];
        const double value = example.begin()[i];
        if (!detail::fits_kind(kind, value)) throw "an example value is not one of its parameter's kind";
        row.params[i] = kind;
        row.example[i] = value;
    }
    row.param_count = static_cast<std::uint8_t>(kinds.size());
    row.input = input_kind_v<T>;
    row.feed = feed_code_of(row.input);
    row.outputs = std::span<const char* const>(detail::output_names<T>(), output_count_v<T>);
    row.build = &detail::build<T>;
    return row;
}

// Every family, in the order the registry lists them: its folder under indicators/ (where its
// table.cpp defines `<folder>_rows()`) and its title. This is the one list of the families; the
// registry, the listing for Python, the property suite and the benchmarks expand it.
#define TOLVANE_FAMILIES(X)                                                \
    X(moving_averages, "Moving averages and price transforms")             \
    X(momentum, "Momentum oscillators")                                    \
    X(cycles, "Cycle and spectral filters")                                \
    X(ma_oscillators, "Moving-average oscillators")                        \
    X(volatility, "Volatility, bands and channels")                        \
    X(trend, "Trend, direction and trailing stops")                        \
    X(volume, "Volume and money flow")                                     \
    X(statistics, "Rolling statistics and regression")                     \
    X(risk, "Performance and risk ratios")                                 \
    X(candlesticks, "Candlestick patterns")                                \
    X(demark, "DeMark indicators")                                         \
    X(chart_patterns, "Chart, harmonic and Fibonacci patterns and pivots") \
    X(market_profile, "Market profile and trading days")                   \
    X(microstructure, "Order-book and trade-flow indicators")              \
    X(derivatives, "Funding and open-interest indicators")                 \
    X(pairs, "Reference-series (pairs) indicators")                        \
    X(breadth, "Market-breadth indicators")

/// The family tables, one per folder under indicators/ (its table.cpp).
#define TOLVANE_DECLARE_ROWS(family, title) std::span<const RegistryRow> family##_rows();
TOLVANE_FAMILIES(TOLVANE_DECLARE_ROWS)
#undef TOLVANE_DECLARE_ROWS

/// One family: its folder name, its title and its table.
struct Family {
    std::string_view name;
    std::string_view title;
    std::span<const RegistryRow> (*rows)();
};

#define TOLVANE_FAMILY_ENTRY(family, title) Family{#family, title, family##_rows},
inline constexpr Family kFamilies[] = {TOLVANE_FAMILIES(TOLVANE_FAMILY_ENTRY)};
#undef TOLVANE_FAMILY_ENTRY

/// Every row of every family, then the aliases, for lookups and tests.
std::span<const RegistryRow* const> all_rows();

/// The row an alias spells (the row itself for a canonical name).
const RegistryRow& canonical(const RegistryRow& row);

/// Reads the row's parameters from `params` into `out` (at least `row.param_count` slots) in
/// position order; the first failure's message, or nothing when all are read.
std::optional<std::string> extract_parameters(const RegistryRow& row, std::span<const double> params,
                                              ParamValue* out);

/// The row named exactly `name` (matched by length, then bytes), or null.
const RegistryRow* find_row(std::string_view name);

namespace table {

/// Row I of a family's table; the family's TOLVANE_ROW lines specialise it, in order from 0.
template <typename Tag, int I>
inline constexpr RegistryRow row{};

template <typename Tag, int... I>
constexpr std::array<RegistryRow, sizeof...(I)> collect(std::integer_sequence<int, I...>) {
    return {row<Tag, I>...};
}

/// `row` as a row of the table of `family`.
constexpr RegistryRow in_family(RegistryRow row, std::string_view family) {
    row.family = family;
    return row;
}

}  // namespace table

}  // namespace tolvane

// A family's table is a run of rows at file scope, each right below the include of the header that
// defines its type, so that a row names its file:
//
//     TOLVANE_TABLE_BEGIN(moving_averages)
//
//     #include "indicators/moving_averages/sma.hpp"
//     TOLVANE_ROW(moving_averages, entry<Sma>("Sma", {Param::Count}, {14}))
//
//     TOLVANE_TABLE_END(moving_averages)        // defines moving_averages_rows()
//
// Rows are numbered by the preprocessor's counter from the BEGIN line on; each table is its own
// translation unit with its own family tag, so the numbering never crosses tables.
#define TOLVANE_TABLE_BEGIN(family)                    \
    namespace tolvane::table {                         \
    struct family;                                     \
    inline constexpr int family##_first = __COUNTER__; \
    }

#define TOLVANE_ROW(family, ...)                                                                             \
    template <>                                                                                              \
    inline constexpr tolvane::RegistryRow                                                                    \
        tolvane::table::row<tolvane::table::family, __COUNTER__ - tolvane::table::family##_first - 1> = [] { \
            using namespace tolvane;                                                                         \
            return tolvane::table::in_family(__VA_ARGS__, #family);                                          \
        }();

#define TOLVANE_TABLE_END(family)                                                                 \
    std::span<const tolvane::RegistryRow> tolvane::family##_rows() {                              \
        static constexpr auto rows = tolvane::table::collect<tolvane::table::family>(             \
            std::make_integer_sequence<int, __COUNTER__ - tolvane::table::family##_first - 1>{}); \
        return rows;                                                                              \
    }
