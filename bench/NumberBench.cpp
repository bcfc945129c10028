// Time of the extended arithmetic and of the conversions every entry and every shown result
// goes through, each next to the hardware double doing the same (the baseline).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/NumberText.h"

namespace {

// A width formula's shape: products, a quotient and a square root.
template <typename T>
T widthFormula(T nd, T na, T barrier) {
  const T twiceEpsilonOverCharge = T{2} * T{11.8} * T{8.854e-12} / T{1.602e-19};
  using std::sqrt;
  return sqrt(na / ((na + nd) * nd) * twiceEpsilonOverCharge * barrier);
}

template <typename T>
void formula(benchmark::State& state) {
  T nd = 1e21, na = 1e24, barrier = 0.6;
  for (auto _ : state) {
    benchmark::DoNotOptimize(nd);
    benchmark::DoNotOptimize(na);
    benchmark::DoNotOptimize(barrier);
    benchmark::DoNotOptimize(widthFormula(nd, na, barrier));
  }
}
BENCHMARK(formula<double>)->Name("widthFormula/double");
BENCHMARK(formula<model::Real>)->Name("widthFormula/extended");

void parseShortEntry(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(model::parseNumber(" 0.6 "));
}
BENCHMARK(parseShortEntry);

void parseShortEntryStrtod(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(std::strtod(" 0.6 ", nullptr));
}
BENCHMARK(parseShortEntryStrtod);

void parseSeventeenDigits(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(model::parseNumber("8.854187817620389e-12"));
}
BENCHMARK(parseSeventeenDigits);

void parseSeventeenDigitsStrtod(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(std::strtod("8.854187817620389e-12", nullptr));
}
BENCHMARK(parseSeventeenDigitsStrtod);

// The longest entries a student can paste: 10,000 digits, once as a huge integer scaled down
// and once as a long fraction.
std::string tenThousandDigits(bool fraction) {
  std::string text = fraction ? "0." : "";
  for (int i = 0; i < 10000; ++i) text.push_back(static_cast<char>('0' + (i * 7 + 3) % 10));
  if (!fraction) text += "e-9990";
  return text;
}

void parseTenThousandDigits(benchmark::State& state) {
  const std::string text = tenThousandDigits(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(model::parseNumber(text));
}
BENCHMARK(parseTenThousandDigits)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void parseTenThousandDigitsStrtod(benchmark::State& state) {
  const std::string text = tenThousandDigits(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(std::strtod(text.c_str(), nullptr));
}
BENCHMARK(parseTenThousandDigitsStrtod)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void formatResult(benchmark::State& state) {
  const auto value = *model::parseNumber("884.18629821341249");
  for (auto _ : state) benchmark::DoNotOptimize(model::formatGeneral(value));
}
BENCHMARK(formatResult);

void formatTiny(benchmark::State& state) {
  const auto value = *model::parseNumber("1.5e-300");
  for (auto _ : state) benchmark::DoNotOptimize(model::formatGeneral(value));
}
BENCHMARK(formatTiny);

void formatResultSnprintf(benchmark::State& state) {
  volatile double value = 884.18629821341249;
  char text[32];
  for (auto _ : state) {
    std::snprintf(text, sizeof text, "%.15g", value);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(formatResultSnprintf);

}  // namespace
