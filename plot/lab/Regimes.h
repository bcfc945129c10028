#pragma once
// The mechanisms that carry a forward current, named where the computed I–V curve shows them:
// the I–V and the ideality pages mark them, and their words say them.
#include <string>
#include <vector>

#include "device/DriftDiffusion.h"

namespace plot::lab {

// A stretch of the forward curve where one mechanism carries the most of the current, read
// from the solution's parts (device::CurrentParts): recombination in the depletion layer
// (n near 2), diffusion into the neutral regions (n near 1), a metal's majority carriers'
// thermionic emission, the minority carriers a metal injects; at the top, where n rises past
// 1.3 again, high injection and the neutral regions' resistance.
struct Regime {
  double from = 0, to = 0;  // V
  std::string name;
};

// The regimes of the forward curve in the order of the voltage, each named in the language in
// force; from 4·kT/q on, where the local ideality factor says something, over runs of three
// points or more whose current the solution resolves.
std::vector<Regime> regimes(const device::IvCurve& iv);

}  // namespace plot::lab
