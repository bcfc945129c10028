// The regime classifier (plot/lab/Regimes.h).
#include "plot/lab/Regimes.h"

#include <cmath>
#include <string>
#include <vector>

#include "plot/LabCsv.h"
#include "text/Language.h"

namespace plot::lab {

namespace {

enum class Mechanism { Recombination, Diffusion, Emission, Injection, Top };

const char* nameOf(Mechanism m, bool thermionic) {
  switch (m) {
    case Mechanism::Recombination: return "再結合電流（n ≈ 2）";
    case Mechanism::Diffusion: return "拡散電流（n ≈ 1）";
    case Mechanism::Emission: return "熱電子放出（n ≈ 1）";
    case Mechanism::Injection: return "金属からの少数キャリア注入";
    case Mechanism::Top: return thermionic ? "直列抵抗" : "高注入・直列抵抗";
  }
  return "";
}

// The part of the point's current that is largest. pn: recombination in the depletion layer,
// or diffusion (what recombines in the neutral regions and reaches the contacts as minority
// current). A metal contact: its majority carriers' emission, or the minority carriers it
// injects, split into what recombines in the layer and what diffuses beyond.
Mechanism dominant(const device::IvPoint& p, bool thermionic) {
  const device::CurrentParts& c = p.parts;
  const double layer = c.layerRecombination;
  if (!thermionic) return layer > p.current - layer ? Mechanism::Recombination : Mechanism::Diffusion;
  const double diffused = c.injection - layer;
  if (c.emission >= layer && c.emission >= diffused) return Mechanism::Emission;
  return layer >= diffused ? Mechanism::Recombination : Mechanism::Injection;
}

}  // namespace

std::vector<Regime> regimes(const device::IvCurve& iv) {
  const bool thermionic = iv.ideal.thermionic;
  // The forward points where n says something: from 4·kT/q on, where the "-1" of the laws has
  // fallen below 2 % (nearer 0 V, n of any law falls towards V/Vt), and where the solution
  // resolves J (its parts are differences of currents the spread blurs).
  std::vector<const device::IvPoint*> forward;
  for (const device::IvPoint& p : iv.points)
    if (p.voltage >= 4 * iv.ideal.thermalVoltage && std::isfinite(p.ideality) && p.current > 0 &&
        currentResolved(p.current, p.voltage, p.spread))
      forward.push_back(&p);
  std::vector<Mechanism> by;
  for (const device::IvPoint* p : forward) by.push_back(dominant(*p, thermionic));
  // At the top the parts still say diffusion or emission while the voltage goes to the neutral
  // regions' resistance (and, in a pn junction, to high injection): the trailing run of n >= 1.3
  // past the current's last stretch near n = 1.
  for (std::size_t i = by.size(); i-- > 0;) {
    if (forward[i]->ideality < 1.3 || by[i] == Mechanism::Recombination) break;
    by[i] = Mechanism::Top;
  }
  std::vector<Regime> out;
  for (std::size_t a = 0; a < by.size();) {
    std::size_t b = a;
    while (b + 1 < by.size() && by[b + 1] == by[a]) ++b;
    // Three points at least: a single point is no regime.
    if (b >= a + 2) out.push_back({forward[a]->voltage, forward[b]->voltage, std::string(text::tr(nameOf(by[a], thermionic)))});
    a = b + 1;
  }
  return out;
}

}  // namespace plot::lab
