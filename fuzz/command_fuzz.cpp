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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<tolvane::gym::Environment> env =
        std::move(*tolvane::gym::create_environment(kSpec));
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto response = tolvane::gym::handle_command(*env, text);
    if (response.empty()) __builtin_trap();
    // The same bytes as a spec.
    auto spec = tolvane::gym::create_environment(text);
    if (spec) tolvane::gym::handle_command(**spec, R"({"cmd":"spec"})");
    return 0;
}
