// The library's error value and the small result type every constructor returns.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace tolvane {

/// The largest window length any constructor accepts (2^24).
inline constexpr std::uint64_t MAX_PERIOD = 16777216;

/// The library's only error value: eleven kinds, some carrying a fixed text chosen by the raiser.
struct IndicatorError {
    enum class Kind : std::uint8_t {
        PeriodZero,
        InvalidPeriod,
        NonFiniteInput,
        InvalidCandle,
        InvalidTick,
        MultiplierNotPositive,
        InvalidOrderBook,
        InvalidTrade,
        InvalidDerivativesTick,
        InvalidCrossSection,
        InvalidParameter,
    };
    Kind kind;
    std::string text;  // empty for the kinds that carry none

    static IndicatorError period_zero() { return {Kind::PeriodZero, {}}; }
    static IndicatorError invalid_period(std::string t) { return {Kind::InvalidPeriod, std::move(t)}; }
    static IndicatorError multiplier_not_positive() { return {Kind::MultiplierNotPositive, {}}; }
    static IndicatorError invalid_parameter(std::string t) { return {Kind::InvalidParameter, std::move(t)}; }

    /// The display text, e.g. "period must be greater than zero" or "invalid period: ...".
    std::string message() const;
};

/// A value or an error. `E` defaults to the library's error.
template <typename T, typename E = IndicatorError>
class Expected {
  public:
    Expected(T value) : v_(std::in_place_index<0>, std::move(value)) {}
    Expected(E error) : v_(std::in_place_index<1>, std::move(error)) {}

    bool has_value() const { return v_.index() == 0; }
    explicit operator bool() const { return has_value(); }
    T& value() & { return std::get<0>(v_); }
    T&& value() && { return std::get<0>(std::move(v_)); }
    const T& value() const& { return std::get<0>(v_); }
    T& operator*() & { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const E& error() const { return std::get<1>(v_); }
    E&& take_error() { return std::get<1>(std::move(v_)); }

  private:
    std::variant<T, E> v_;
};

/// The window-length check every constructor with a length makes first: zero, then above MAX_PERIOD.
std::optional<IndicatorError> check_window_length(std::uint64_t n);

}  // namespace tolvane
