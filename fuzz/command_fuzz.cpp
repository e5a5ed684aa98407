// Fuzzes the text readers and the dispatcher: any input must give a response (or a spec error),
// never a crash, a leak or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "env.hpp"

namespace {

constexpr std::string_view kSpec =
    R"({"dataset_ref":"d","symbol":"s","observation":{"features":[{"kind":"price","field":"close"},)"
    R"({"kind":"microstructure","field":"imbalance"}],"include_book_levels":2,"include_funding_oi":true},)"
    R"("action_space":{"type":"discrete","n":3},"reward":"sharpe","episode":{"max_steps":50,"warmup":1}})";

// Indicator columns of each input kind and output form, so that fuzzed loads run them over odd bars.
constexpr std::string_view kIndicatorSpec =
    R"({"dataset_ref":"d","symbol":"s","observation":{"features":[)"
    R"({"kind":"indicator","name":"Sma","params":[3]},)"
    R"({"kind":"indicator","name":"MaEnvelope","params":[2,0.1],"field":"upper"},)"
    R"({"kind":"indicator","name":"Bollinger","params":[3,2],"field":"lower"},)"
    R"({"kind":"indicator","name":"Atr","params":[2]},)"
    R"({"kind":"indicator","name":"Kama","params":[3,2,5]},)"
    R"({"kind":"indicator","name":"Vwma","params":[2]},)"
    R"({"kind":"indicator","name":"Alma","params":[3,0.85,6]},)"
    R"({"kind":"indicator","name":"MedianMa","params":[4]},)"
    R"({"kind":"indicator","name":"AverageDailyRange","params":[2,-60]},)"
    R"({"kind":"indicator","name":"YangZhangVolatility","params":[3,252]}]},)"
    R"("action_space":{"type":"continuous","low":-1,"high":1},"reward":"log_return",)"
    R"("episode":{"max_steps":50,"warmup":5}})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<tolvane::gym::Environment> env =
        std::move(*tolvane::gym::create_environment(kSpec));
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto response = tolvane::gym::handle_command(*env, text);
    if (response.empty()) __builtin_trap();
    static std::unique_ptr<tolvane::gym::Environment> indicators =
        std::move(*tolvane::gym::create_environment(kIndicatorSpec));
    if (tolvane::gym::handle_command(*indicators, text).empty()) __builtin_trap();
    // The same bytes as a spec.
    auto spec = tolvane::gym::create_environment(text);
    if (spec) tolvane::gym::handle_command(**spec, R"({"cmd":"spec"})");
    return 0;
}
