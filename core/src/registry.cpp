// Matching names against the family tables, reading parameters by kind, and building the handle.
#include "registry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "number_text.hpp"
#include "registry_table.hpp"

namespace tolvane {

namespace {

constexpr std::size_t kMinNameLength = 2;
constexpr std::size_t kMaxNameLength = 26;

// The two alias spellings; they build exactly the canonical row and are unknown to `feed_class_of`.
constexpr RegistryRow alias(std::string_view name, std::string_view canonical) {
    RegistryRow row{};
    row.name = name;
    row.alias_of = canonical;
    return row;
}
constexpr RegistryRow kAliases[] = {
    alias("Macd", "MacdIndicator"),
    alias("Bollinger", "BollingerBands"),
};

// Shorter names first, then bytewise: the order the lookup searches in.
bool name_before(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

struct Index {
    std::vector<const RegistryRow*> rows;    // families in order, then aliases
    std::vector<const RegistryRow*> sorted;  // by length, then bytes

    Index() {
        for (const Family& family : kFamilies)
            for (const RegistryRow& row : family.rows()) rows.push_back(&row);
        for (const RegistryRow& row : kAliases) rows.push_back(&row);
        sorted = rows;
        std::sort(sorted.begin(), sorted.end(),
                  [](const RegistryRow* a, const RegistryRow* b) { return name_before(a->name, b->name); });
    }
};

const Index& index() {
    static const Index idx;
    return idx;
}

// The largest real whose integral part fits in 64 bits is just below 2^64; from 2^64 up the count
// saturates.
constexpr double kTwoTo64 = 18446744073709551616.0;
constexpr double kIntegralTolerance = 2.220446049250313e-16;

constexpr const char* kMissing = "is missing";

std::string param_reason(const char* rule, double value, bool with_value) {
    std::string reason = rule;
    if (with_value) append_plain(reason, value);
    return reason;
}

/// The message of parameter `index` that could not be read for `reason`.
std::string param_message(std::size_t index, const std::string& reason) {
    if (reason == kMissing) return "missing parameter #" + std::to_string(index);
    return "parameter #" + std::to_string(index) + " " + reason;
}

bool near_integral(double v) {
    return std::fabs(v - std::trunc(v)) <= kIntegralTolerance;
}

// Reads parameter `i` of kind `kind` from `values`; on failure returns what is wrong with it.
std::optional<std::string> extract(Param kind, std::span<const double> values, std::size_t i,
                                   ParamValue& out) {
    if (i >= values.size()) return std::string(kMissing);
    const double v = values[i];
    if (!std::isfinite(v)) return param_reason("must be finite", v, false);
    switch (kind) {
        case Param::Real:
            out.real = v;
            return std::nullopt;
        case Param::Count:
            if (!(v > 0.0) || !near_integral(v))
                return param_reason("must be a positive integer, got ", v, true);
            out.count = v >= kTwoTo64 ? std::numeric_limits<std::uint64_t>::max()
                                      : static_cast<std::uint64_t>(std::trunc(v));
            return std::nullopt;
        case Param::I32:
            if (!near_integral(v) || v < -2147483648.0 || v > 2147483647.0)
                return param_reason("must be an i32, got ", v, true);
            out.i32 = static_cast<std::int32_t>(std::trunc(v));
            return std::nullopt;
        case Param::U32:
            if (v < 0.0 || !near_integral(v) || v > 4294967295.0)
                return param_reason("must be a u32, got ", v, true);
            out.u32 = static_cast<std::uint32_t>(std::trunc(v));
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> extract_parameters(const RegistryRow& row, std::span<const double> params,
                                              ParamValue* out) {
    for (std::size_t i = 0; i < row.param_count; ++i)
        if (auto reason = extract(row.params[i], params, i, out[i])) return param_message(i, *reason);
    return std::nullopt;
}

std::span<const RegistryRow* const> all_rows() {
    return index().rows;
}

const RegistryRow& canonical(const RegistryRow& row) {
    return row.alias_of.empty() ? row : *find_row(row.alias_of);
}

const RegistryRow* find_row(std::string_view name) {
    if (name.size() < kMinNameLength || name.size() > kMaxNameLength) return nullptr;
    const auto& sorted = index().sorted;
    auto it = std::lower_bound(
        sorted.begin(), sorted.end(), name,
        [](const RegistryRow* row, std::string_view n) { return name_before(row->name, n); });
    if (it == sorted.end() || (*it)->name != name) return nullptr;
    return *it;
}

Expected<std::unique_ptr<IndicatorHandle>, RegistryError> create_indicator(std::string_view name,
                                                                           std::span<const double> params) {
    const std::string_view as_passed = name;
    const RegistryRow* row = find_row(name);
    // An alias starts again with its canonical name; from here on errors carry that name.
    if (row != nullptr && !row->alias_of.empty()) {
        name = row->alias_of;
        row = find_row(name);
    }
    // Unknown names are reported exactly as the caller passed them.
    if (row == nullptr)
        return RegistryError{
            RegistryError::Kind::UnknownIndicator, std::string(as_passed), {}, std::nullopt, {}};

    ParamValue values[kMaxParams];
    for (std::size_t i = 0; i < row->param_count; ++i) {
        if (auto reason = extract(row->params[i], params, i, values[i]))
            return RegistryError{RegistryError::Kind::InvalidIndicator, std::string(name),
                                 param_message(i, *reason), i, std::move(*reason)};
    }
    auto built = row->build(values);
    if (!built)
        return RegistryError{RegistryError::Kind::InvalidIndicator,
                             std::string(name),
                             built.error().message(),
                             std::nullopt,
                             {}};
    return std::move(*built);
}

FeedCode feed_class_of(std::string_view name) {
    const RegistryRow* row = find_row(name);
    if (row == nullptr || !row->alias_of.empty()) return kFeedUnknown;
    return row->feed;
}

}  // namespace tolvane
