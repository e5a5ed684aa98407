// Building an indicator from a name and a list of real parameters.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "error.hpp"
#include "indicator.hpp"

namespace tolvane {

/// Why `create_indicator` failed.
struct RegistryError {
    enum class Kind : std::uint8_t { UnknownIndicator, InvalidIndicator };
    Kind kind;
    std::string name;     // as passed for UnknownIndicator; the canonical name for InvalidIndicator
    std::string message;  // the parameter message or the constructor's error text; empty when unknown
    /// For a parameter that could not be read: its index (from 0) and what is wrong with it ("must be
    /// a positive integer, got 0", "is missing"), the message without its "parameter #i" prefix.
    std::optional<std::size_t> parameter;
    std::string reason;
};

/// What an indicator reads: 0 bars, 1 trades, 2 order book, 3 trades and order book,
/// 4 funding and open interest, 5 cross-section; 255 for a name the classifier does not know.
using FeedCode = std::uint8_t;
inline constexpr FeedCode kFeedUnknown = 255;

Expected<std::unique_ptr<IndicatorHandle>, RegistryError> create_indicator(std::string_view name,
                                                                           std::span<const double> params);

FeedCode feed_class_of(std::string_view name);

}  // namespace tolvane
