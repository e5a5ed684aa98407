// Using the indicator library and the environment core from C++, without Python:
//   1. reads bars from a CSV file (ts,open,high,low,close,volume);
//   2. runs two indicators over them one bar at a time, built by name from the registry;
//   3. loads the bars into a batched environment of 8 episode slots and steps them with a fixed
//      policy (long while the close is above its 14-bar average, short below it) until 16 episodes
//      have ended, with a trading cost and random starts.
// Usage: tolvane_example bars.csv
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "batch_env.hpp"
#include "load.hpp"
#include "registry.hpp"

namespace {

// Holds each bar field in its own column. After a successful read, all six vectors hold one entry
// per data row.
struct Csv {
    std::vector<std::int64_t> ts;
    std::vector<double> open, high, low, close, volume;
};

// Returns false with error set when the file cannot be opened or a row fails to convert. The first
// line is dropped as the header and blank lines are skipped.
bool read_csv(const char* path, Csv& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = std::string("cannot open ") + path;
        return false;
    }
    std::string line;
    std::getline(in, line);  // the header
    // row counts the lines after the header, blank ones included, so an error names the line's
    // place in the file.
    for (std::size_t row = 1; std::getline(in, line); ++row) {
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string cell[6];
        // Only the first six comma-separated cells are read. A missing cell stays empty and makes
        // stoll or stod throw, which reports the row.
        for (std::string& c : cell) std::getline(fields, c, ',');
        try {
            out.ts.push_back(std::stoll(cell[0]));
            out.open.push_back(std::stod(cell[1]));
            out.high.push_back(std::stod(cell[2]));
            out.low.push_back(std::stod(cell[3]));
            out.close.push_back(std::stod(cell[4]));
            out.volume.push_back(std::stod(cell[5]));
        } catch (const std::exception&) {
            error =
                std::string(path) + ": row " + std::to_string(row) + " is not ts,open,high,low,close,volume";
            return false;
        }
    }
    return true;
}

}  // namespace

// Exits with 2 on wrong usage and with 1 on any read, registry or environment error.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tolvane_example bars.csv\n";
        return 2;
    }
    Csv csv;
    std::string error;
    if (!read_csv(argv[1], csv, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    const std::size_t n = csv.close.size();
    std::cout << "read " << n << " bars\n";

    // --- indicators, one bar at a time ---------------------------------------------------------------
    auto rsi = tolvane::create_indicator("Rsi", std::vector<double>{14});
    auto bands = tolvane::create_indicator("BollingerBands", std::vector<double>{20, 2});
    if (!rsi || !bands) {
        std::cerr << "the registry refused an indicator\n";
        return 1;
    }
    // update returns an optional value. Only values that are present are kept, so bars that yield
    // nothing leave the last real reading in place.
    std::optional<double> last_rsi;
    for (std::size_t t = 0; t < n; ++t) {
        const tolvane::Bar bar{csv.ts[t], csv.open[t], csv.high[t], csv.low[t], csv.close[t], csv.volume[t]};
        tolvane::FeedContext step;
        step.candle = &bar;
        if (auto v = (*rsi)->update(step)) last_rsi = v;
        (*bands)->update(step);
    }
    std::cout << "Rsi(14) after the last bar: " << (last_rsi ? std::to_string(*last_rsi) : "none") << "\n";
    // The bands' update results are ignored; their named outputs are read once, after the last
    // bar.
    for (const tolvane::NamedOutput& o : (*bands)->output_values())
        std::cout << "BollingerBands(20,2)." << o.name << ": " << o.value << "\n";

    // --- many episodes, stepped together -------------------------------------------------------------
    auto spec =
        tolvane::gym::read_valid_spec(R"({"dataset_ref":"example","symbol":"X",)"
                                      R"("observation":{"features":[{"kind":"price","field":"close"},)"
                                      R"({"kind":"indicator","name":"Sma","params":[14]}]},)"
                                      R"("action_space":{"type":"discrete","n":3},"reward":"log_return",)"
                                      R"("episode":{"max_steps":100,"warmup":14}})");
    if (!spec) {
        std::cerr << spec.error().message() << "\n";
        return 1;
    }
    constexpr std::size_t kSlots = 8;
    // The spec is moved into the environment, which runs kSlots slots with a per-trade cost of
    // 0.0005.
    tolvane::gym::BatchEnv env(std::move(*spec), kSlots, /*cost=*/0.0005);
    tolvane::gym::BarColumns columns;
    columns.ts = csv.ts;
    columns.open = csv.open;
    columns.high = csv.high;
    columns.low = csv.low;
    columns.close = csv.close;
    columns.volume = csv.volume;
    if (auto err = env.load(columns)) {
        std::cerr << err->message() << "\n";
        return 1;
    }
    // Every output buffer is row-major with one row per slot: cols observation values, one reward
    // and Info::kFields info values each.
    const std::size_t cols = env.cols();
    std::vector<double> obs(kSlots * cols), reward(kSlots), info(kSlots * tolvane::gym::Info::kFields);
    bool terminated[kSlots] = {};
    bool truncated[kSlots] = {};
    // StepOut holds raw pointers into these buffers, so they must stay alive and unresized for
    // every reset and step call.
    tolvane::gym::StepOut out{nullptr, obs.data(), reward.data(), terminated, truncated, info.data()};
    // Starts all slots at random positions with seed 42, writing the first observations into obs.
    if (auto err = env.reset({}, tolvane::gym::Start::Random, 42, out)) {
        std::cerr << err->error.message() << "\n";
        return 1;
    }
    std::vector<double> actions(kSlots), earned(kSlots, 0.0);
    std::size_t ended = 0;
    double total = 0.0;
    // With autoreset, a slot whose episode ends starts a new one in the same step. ended can pass
    // 16, because every slot ending in the final step is counted; for example, 15 ended plus 3
    // more gives 18.
    while (ended < 16) {
        for (std::size_t s = 0; s < kSlots; ++s) {
            const double close = obs[s * cols];
            const double sma = obs[s * cols + 1];
            actions[s] = close > sma ? 2.0 : 0.0;  // long above the average, short below
        }
        if (auto err = env.step(actions, /*autoreset=*/true, out)) {
            std::cerr << err->error.message() << "\n";
            return 1;
        }
        // Rewards add up per slot, and an episode's sum moves into total when it terminates or is
        // truncated.
        for (std::size_t s = 0; s < kSlots; ++s) {
            earned[s] += reward[s];
            if (terminated[s] || truncated[s]) {
                total += earned[s];
                earned[s] = 0.0;
                ++ended;
            }
        }
    }
    // The loop exits only once ended is at least 16, so the divisor is never zero and is the real
    // count of episodes.
    std::printf("%zu episodes of up to 100 steps: mean log return %.6f after costs\n", ended,
                total / static_cast<double>(ended));
    return 0;
}
