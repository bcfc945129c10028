#pragma once
// The mechanisms that carry a forward current, named where the computed I–V curve shows them:
// the I–V and the ideality pages mark them, and their words say them.
#include <string>
#include <vector>

#include "device/DriftDiffusion.h"

namespace plot::lab {

// A stretch of the forward curve where one mechanism carries the current, read from the local
// ideality factor: n near 1 where diffusion (or, over a metal's barrier, thermionic emission)
// does; n near 2 below that, where recombination in the depletion layer does; n rising again
// above it, where high injection and the neutral regions' resistance take over.
struct Regime {
  double from = 0, to = 0;  // V
  std::string name;
};

// The regimes of the forward curve in the order of the voltage, each named in the language in
// force; from 4·kT/q on, where the local ideality factor says something.
std::vector<Regime> regimes(const device::IvCurve& iv);

}  // namespace plot::lab
