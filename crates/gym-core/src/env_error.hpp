// The environment's only failure value.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "error.hpp"  // the library's Expected

namespace tolvane::gym {

struct EnvError {
    enum class Kind : std::uint8_t {
        Parse,
        Indicator,
        Feed,
        Spec,
        Action,
        Data,
        NoData,
        NotReset,
        EpisodeDone
    };
    Kind kind;
    std::string text;         // Parse/Spec/Action/Data text; Indicator and Feed: the indicator name
    std::string feed_word;    // Feed only
    std::string feed_reason;  // Feed only

    static EnvError parse(std::string t) { return {Kind::Parse, std::move(t), {}, {}}; }
    static EnvError indicator(std::string name) { return {Kind::Indicator, std::move(name), {}, {}}; }
    static EnvError feed(std::string name, std::string word, std::string reason) {
        return {Kind::Feed, std::move(name), std::move(word), std::move(reason)};
    }
    static EnvError spec(std::string t) { return {Kind::Spec, std::move(t), {}, {}}; }
    static EnvError action(std::string t) { return {Kind::Action, std::move(t), {}, {}}; }
    static EnvError data(std::string t) { return {Kind::Data, std::move(t), {}, {}}; }
    static EnvError no_data() { return {Kind::NoData, {}, {}, {}}; }
    static EnvError not_reset() { return {Kind::NotReset, {}, {}, {}}; }
    static EnvError episode_done() { return {Kind::EpisodeDone, {}, {}, {}}; }

    /// The display text, e.g. "bad spec: unknown cmd: Reset" or "no data loaded".
    std::string message() const;
};

template <typename T>
using Expected = tolvane::Expected<T, EnvError>;

}  // namespace tolvane::gym
