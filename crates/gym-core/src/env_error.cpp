/*
 * Builds an EnvError's display text from its kind and its stored strings; a Feed error joins the
 * indicator name, the feed word and the reason.
 */
#include "env_error.hpp"

namespace tolvane::gym {

std::string EnvError::message() const {
    switch (kind) {
        case Kind::Parse:
            return "parse: " + text;
        case Kind::Indicator:
            return "unknown indicator: " + text;
        case Kind::Feed:
            return text + " needs the " + feed_word + " feed: " + feed_reason;
        case Kind::Spec:
            return "bad spec: " + text;
        case Kind::Action:
            return "bad action: " + text;
        case Kind::Data:
            return "data: " + text;
        case Kind::NoData:
            return "no data loaded";
        case Kind::NotReset:
            return "not reset";
        case Kind::EpisodeDone:
            return "episode done";
    }
    // Reached only for a kind value outside the enumerators, and it yields an empty message.
    return {};
}

}  // namespace tolvane::gym
