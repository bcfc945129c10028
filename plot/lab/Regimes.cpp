// The regime classifier (plot/lab/Regimes.h).
#include "plot/lab/Regimes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "text/Language.h"

namespace plot::lab {

std::vector<Regime> regimes(const device::IvCurve& iv) {
  const bool thermionic = iv.ideal.thermionic;
  // The forward points where n says something: from 4·kT/q on, where the "-1" of the laws has
  // fallen below 2 % (nearer 0 V, n of any law falls towards V/Vt).
  std::vector<const device::IvPoint*> forward;
  for (const device::IvPoint& p : iv.points)
    if (p.voltage >= 4 * iv.ideal.thermalVoltage && std::isfinite(p.ideality)) forward.push_back(&p);
  std::vector<Regime> out;
  auto add = [&](std::size_t a, std::size_t b, std::string name) {
    // Three points at least: a single point is no regime.
    if (b < forward.size() && b >= a + 2) out.push_back({forward[a]->voltage, forward[b]->voltage, std::move(name)});
  };
  auto ideal = [](const device::IvPoint* p) { return p->ideality < 1.2; };
  const auto first = std::find_if(forward.begin(), forward.end(), ideal);
  if (first == forward.end()) {
    // No stretch near 1: the longest run of n >= 1.5 is recombination's (short lifetimes).
    std::size_t bestFrom = 0, bestTo = 0, runFrom = 0;
    bool inRun = false, found = false;
    for (std::size_t i = 0; i < forward.size(); ++i) {
      if (forward[i]->ideality >= 1.5) {
        if (!inRun) runFrom = i, inRun = true;
        if (!found || i - runFrom > bestTo - bestFrom) bestFrom = runFrom, bestTo = i, found = true;
      } else {
        inRun = false;
      }
    }
    if (found && !thermionic) add(bestFrom, bestTo, std::string(text::tr("再結合電流（n ≈ 2）")));
    return out;
  }
  const std::size_t begin = static_cast<std::size_t>(first - forward.begin());
  std::size_t last = begin;
  for (std::size_t i = begin; i < forward.size(); ++i)
    if (ideal(forward[i])) last = i;
  // Below the ideal stretch, past the points where one mechanism hands over to the other: the
  // run of n >= 1.5 that ends nearest it.
  std::size_t end = begin;
  while (end > 0 && forward[end - 1]->ideality < 1.5) --end;
  std::size_t a = end;
  while (a > 0 && forward[a - 1]->ideality >= 1.5) --a;
  if (a < end && !thermionic) add(a, end - 1, std::string(text::tr("再結合電流（n ≈ 2）")));
  add(begin, last, std::string(text::tr(thermionic ? "熱電子放出（n ≈ 1）" : "拡散電流（n ≈ 1）")));
  // Above it, likewise: the run of n >= 1.3 that starts nearest it.
  std::size_t start = last + 1;
  while (start < forward.size() && forward[start]->ideality < 1.3) ++start;
  std::size_t b = start;
  while (b + 1 < forward.size() && forward[b + 1]->ideality >= 1.3) ++b;
  if (start < forward.size()) add(start, b, std::string(text::tr(thermionic ? "直列抵抗" : "高注入・直列抵抗")));
  return out;
}

}  // namespace plot::lab
