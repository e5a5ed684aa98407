// The registry as data: one row per name, one table per family. A family file lists its names with
// their parameter kinds and the type of each, and everything else (the constructor call, the adapter,
// the feed code, the output names) is read off that type.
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
    FeedCode feed = 0;
    Builder build = nullptr;      // set on every row but an alias's, which builds its canonical row
    std::string_view alias_of{};  // the canonical name, for an alias spelling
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
const char* const* output_names() {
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

constexpr RegistryRow make_row(std::string_view name, std::initializer_list<Param> kinds, FeedCode feed,
                               Builder build) {
    RegistryRow row{};
    row.name = name;
    for (Param k : kinds) row.params[row.param_count++] = k;
    row.feed = feed;
    row.build = build;
    return row;
}

}  // namespace detail

/// The row of a built indicator T. The listed kinds must be exactly the parameters of `T::make`
/// (checked at compile time), and the feed code follows from the input kind of `T::update`.
template <typename T>
consteval RegistryRow entry(std::string_view name, std::initializer_list<Param> kinds) {
    if (kinds.size() > kMaxParams) throw "at most nine parameters";
    if (!detail::kinds_match<T>(kinds, std::make_index_sequence<std::tuple_size_v<detail::MakeArgs<T>>>{}))
        throw "the row's parameter kinds differ from the constructor's parameters";
    return detail::make_row(name, kinds, feed_code_of(input_kind_v<T>), &detail::build<T>);
}

/// The family tables, one per folder under indicators/ (its table.cpp).
std::span<const RegistryRow> moving_averages_rows();
std::span<const RegistryRow> momentum_rows();
std::span<const RegistryRow> cycles_rows();
std::span<const RegistryRow> ma_oscillators_rows();
std::span<const RegistryRow> volatility_rows();
std::span<const RegistryRow> trend_rows();
std::span<const RegistryRow> volume_rows();
std::span<const RegistryRow> statistics_rows();
std::span<const RegistryRow> risk_rows();
std::span<const RegistryRow> candlesticks_rows();
std::span<const RegistryRow> demark_rows();
std::span<const RegistryRow> chart_patterns_rows();
std::span<const RegistryRow> market_profile_rows();
std::span<const RegistryRow> microstructure_rows();
std::span<const RegistryRow> derivatives_rows();
std::span<const RegistryRow> pairs_rows();
std::span<const RegistryRow> breadth_rows();

/// Every row of every family, then the aliases, for lookups and tests.
std::span<const RegistryRow* const> all_rows();

/// Reads the row's parameters from `params` into `out` (at least `row.param_count` slots) in
/// position order; the first failure's message, or nothing when all are read.
std::optional<std::string> extract_parameters(const RegistryRow& row, std::span<const double> params,
                                              ParamValue* out);

/// The row named exactly `name` (matched by length, then bytes), or null.
const RegistryRow* find_row(std::string_view name);

namespace table {

/// Row I of a family's table; the family's TOLVANE_ROW lines specialise it, in order from 0.
template <typename Family, int I>
inline constexpr RegistryRow row{};

template <typename Family, int... I>
constexpr std::array<RegistryRow, sizeof...(I)> collect(std::integer_sequence<int, I...>) {
    return {row<Family, I>...};
}

}  // namespace table

}  // namespace tolvane

// A family's table is a run of rows at file scope, each right below the include of the header that
// defines its type, so that a row names its file:
//
//     TOLVANE_TABLE_BEGIN(moving_averages)
//
//     #include "indicators/moving_averages/sma.hpp"
//     TOLVANE_ROW(moving_averages, entry<Sma>("Sma", {Param::Count}))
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
            return __VA_ARGS__;                                                                              \
        }();

#define TOLVANE_TABLE_END(family)                                                                 \
    std::span<const tolvane::RegistryRow> tolvane::family##_rows() {                              \
        static constexpr auto rows = tolvane::table::collect<tolvane::table::family>(             \
            std::make_integer_sequence<int, __COUNTER__ - tolvane::table::family##_first - 1>{}); \
        return rows;                                                                              \
    }
