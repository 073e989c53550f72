// The engine alone, through the headless window: how many button entries a second it answers in a
// long chain of operations, and how many keystrokes.
#include "window/headless/headless_window.h"

#include <array>
#include <benchmark/benchmark.h>
#include <string_view>

namespace {

using vantrel::Button;
using vantrel::HeadlessWindow;

// One round of the chain: each operator entry evaluates the pending operation. The operands undo
// each other, so the total stays bounded however long the chain runs.
constexpr std::array<Button, 12> chainRound = {
    Button::Command15, Button::Command3,  Button::Command14, Button::Command3,  // + 3 - 3
    Button::Command18, Button::Command7,  Button::Command17, Button::Command7,  // X 7 / 7
    Button::Command15, Button::Command12, Button::Command5,  Button::Command14, // + .5 -
};
constexpr int operationsPerRound = 5;

void clickChain(HeadlessWindow& window) {
    for (Button b : chainRound) {
        window.click(b);
    }
    window.click(Button::Command12);
    window.click(Button::Command5);
}

void BM_ButtonChain(benchmark::State& state) {
    HeadlessWindow window;
    window.click(Button::Command7);
    for (auto _ : state) {
        clickChain(window);
        benchmark::DoNotOptimize(window.display().data());
    }
    const auto rounds = static_cast<double>(state.iterations());
    state.counters["clicks"] =
        benchmark::Counter(rounds * (chainRound.size() + 2), benchmark::Counter::kIsRate);
    state.counters["operations"] =
        benchmark::Counter(rounds * (operationsPerRound + 1), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ButtonChain);

// The same chain typed: the operator keys, digits and "." on the main keyboard.
void BM_KeyChain(benchmark::State& state) {
    constexpr std::string_view round = "+3-3*7/7+.5-.5";
    HeadlessWindow window;
    window.type("7");
    for (auto _ : state) {
        window.type(round);
        benchmark::DoNotOptimize(window.display().data());
    }
    const auto rounds = static_cast<double>(state.iterations());
    state.counters["keys"] = benchmark::Counter(rounds * round.size(), benchmark::Counter::kIsRate);
    state.counters["operations"] = benchmark::Counter(rounds * 6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_KeyChain);

// A chain of a given number of operations from a fresh window, closed by "=": the cost of one
// session, start-up of the window included.
void BM_ChainOfLength(benchmark::State& state) {
    const auto operations = state.range(0);
    for (auto _ : state) {
        HeadlessWindow window;
        window.click(Button::Command7);
        for (std::int64_t i = 0; i < operations; i += 2) {
            window.click(Button::Command15);
            window.click(Button::Command3);
            window.click(Button::Command14);
            window.click(Button::Command3);
        }
        window.click(Button::Command19);
        benchmark::DoNotOptimize(window.display().data());
    }
    state.counters["operations"] = benchmark::Counter(
        static_cast<double>(state.iterations() * operations), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ChainOfLength)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
