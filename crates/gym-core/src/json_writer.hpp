// Compact JSON output into one reused buffer.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "number_text.hpp"

namespace tolvane::gym {

class JsonWriter {
  public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    /// Appends text that is already JSON (punctuation, keys known to need no escaping).
    JsonWriter& raw(std::string_view s) {
        out_.append(s);
        return *this;
    }
    JsonWriter& string(std::string_view s);
    JsonWriter& real(double v) {
        char buf[40];
        out_.append(buf, write_json_real(buf, v));
        return *this;
    }
    JsonWriter& integer(std::uint64_t v) {
        out_ += std::to_string(v);
        return *this;
    }
    JsonWriter& boolean(bool b) { return raw(b ? "true" : "false"); }
    /// A JSON array of reals.
    JsonWriter& reals(std::span<const double> values);

  private:
    std::string& out_;
};

}  // namespace tolvane::gym
