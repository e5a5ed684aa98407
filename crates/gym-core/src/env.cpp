/*
 * Wraps a one-slot BatchEnv behind a JSON command protocol. handle_command parses the text, run
 * dispatches on the command name, and each command writes its answer into the reused out_ buffer
 * and returns a view of it. Failures travel as Expected errors up to handle_command, which
 * rewrites out_ as an error object. Any returned view therefore lasts only until the next command.
 * The spec response is built once here and is returned unchanged after that.
 */
#include "env.hpp"

#include <utility>

#include "json_writer.hpp"

namespace tolvane::gym {

// One slot and no trading cost, since only the spec and the slot count are passed.
Environment::Environment(EnvSpec spec) : env_(std::move(spec), 1) {
    // The spec response never changes: write it once.
    const std::vector<std::string>& keys = env_.keys();
    JsonWriter w(spec_response_);
    w.raw("{\"observation_dim\":").integer(keys.size()).raw(",\"observation_low\":[");
    // Each observation bound is written as 1e30 in magnitude, one entry per feature key.
    for (std::size_t i = 0; i < keys.size(); ++i) w.raw(i ? "," : "").real(-1e30);
    w.raw("],\"observation_high\":[");
    for (std::size_t i = 0; i < keys.size(); ++i) w.raw(i ? "," : "").real(1e30);
    w.raw("],\"action_space\":");
    const ActionSpace& a = env_.spec().action_space;
    if (a.kind == ActionSpace::Kind::Discrete) {
        w.raw("{\"type\":\"discrete\",\"n\":").integer(a.n).raw("}");
    } else {
        w.raw("{\"type\":\"continuous\",\"low\":").real(a.low).raw(",\"high\":").real(a.high).raw("}");
    }
    w.raw(",\"feature_keys\":[");
    for (std::size_t i = 0; i < keys.size(); ++i) w.raw(i ? "," : "").string(keys[i]);
    w.raw("]}");
}

Expected<std::unique_ptr<Environment>> create_environment(std::string_view spec_text) {
    auto spec = read_valid_spec(spec_text);
    if (!spec) return spec.take_error();
    // The constructor is private, so the friend function calls new directly; std::make_unique
    // could not reach it.
    return std::unique_ptr<Environment>(new Environment(std::move(*spec)));
}

// --- dispatch -------------------------------------------------------------------------------------

std::string_view handle_command(Environment& env, std::string_view text) {
    auto cmd = read_command(text);
    // A parse failure becomes the same Expected error as a failed command, so both share the one
    // error path below.
    Expected<std::string_view> result = cmd ? env.run(*cmd) : Expected<std::string_view>(cmd.take_error());
    if (result) return *result;
    // out_ may still hold the previous response, so it is emptied before the error object is
    // written.
    env.out_.clear();
    JsonWriter(env.out_).raw("{\"error\":").string(result.error().message()).raw(",\"ok\":false}");
    return env.out_;
}

Expected<std::string_view> Environment::run(const Command& cmd) {
    const std::string& name = cmd.cmd;
    if (name == "step") return cmd_step(cmd.action);
    if (name == "reset") return cmd_reset(cmd.seed);
    if (name == "load") return cmd_load(cmd.candles);
    if (name == "spec") return std::string_view(spec_response_);
    if (name == "version") {
        out_.assign("{\"version\":\"");
        out_.append(kVersion);
        out_.append("\"}");
        return std::string_view(out_);
    }
    // An unknown name is reported as a spec error, which displays as "bad spec: unknown cmd: ...".
    return EnvError::spec("unknown cmd: " + name);
}

// --- commands -------------------------------------------------------------------------------------

Expected<std::string_view> Environment::cmd_load(const CandleBatch& batch) {
    if (auto err = env_.load(batch)) return std::move(*err);
    out_.assign("{\"ok\":true}");
    return std::string_view(out_);
}

void Environment::write_info() {
    const Info v = env_.info(0);
    JsonWriter w(out_);
    // Writes the info member with no leading comma, because callers end their part with one; the
    // closing "}}" ends both the info object and the whole response.
    w.raw("\"info\":{\"bar\":").real(v.bar);
    w.raw(",\"equity\":").real(v.equity);
    w.raw(",\"pos\":").real(v.pos);
    // The sharpe field is written only for the Sharpe reward.
    if (env_.spec().reward == Reward::Sharpe) w.raw(",\"sharpe\":").real(v.sharpe);
    w.raw(",\"step\":").real(v.step).raw("}}");
}

Expected<std::string_view> Environment::cmd_reset(std::optional<std::uint64_t> seed) {
    // The command interface always starts at the warm-up bar; the seed is recorded with the episode.
    if (auto err = env_.reset({}, Start::Warmup, seed, StepOut{})) return std::move(err->error);
    out_.clear();
    JsonWriter(out_).raw("{\"observation\":").reals(env_.dataset()->row(env_.episode(0).cursor)).raw(",");
    write_info();
    return std::string_view(out_);
}

Expected<std::string_view> Environment::cmd_step(std::optional<double> action) {
    if (!action) return EnvError::action("missing action");
    double reward = 0.0;
    bool terminated = false;
    bool truncated = false;
    StepOut out;
    out.reward = &reward;
    out.terminated = &terminated;
    out.truncated = &truncated;
    // With autoreset off, a step after the episode has ended is refused as episode done instead of
    // starting a new episode.
    if (auto err = env_.step(std::span<const double>(&*action, 1), false, out)) return std::move(err->error);

    out_.clear();
    JsonWriter w(out_);
    w.raw("{\"observation\":").reals(env_.dataset()->row(env_.episode(0).cursor));
    w.raw(",\"reward\":").real(reward);
    w.raw(",\"terminated\":").boolean(terminated);
    w.raw(",\"truncated\":").boolean(truncated).raw(",");
    write_info();
    return std::string_view(out_);
}

}  // namespace tolvane::gym
