#pragma once
// What carries the current, per material: the mobilities against doping, the carriers'
// default lifetimes and the Richardson constants of thermionic emission over a metal's
// barrier. Each value's source is named in Transport.cpp.
//
// Mobility against the total ionised doping Ntot = NA + ND (Caughey and Thomas, Proc. IEEE
// 55 (1967) 2192), at the temperature T (K) with the lattice-limited term scaled by a power
// law (each exponent's source in Transport.cpp):
//
//   μ(Ntot) = μmin + (μmax·(T/300 K)^-γ - μmin) / (1 + (Ntot / Nref)^α)      (m²/(V·s))
//
// (μmin is taken as the smaller of the two should μmax·(T/300 K)^-γ fall below it when hot.)
//
// and the diffusion constant D = μ·Vt (Einstein), Vt = kT/q (V).
#include <string_view>

#include "device/Materials.h"

namespace device {

struct MobilityModel {
  double minimum = 0;    // μmin, m²/(V·s)
  double maximum = 0;    // μmax (lattice-limited), m²/(V·s)
  double reference = 0;  // Nref, m^-3
  double alpha = 0;      // α
  double latticeExponent = 0;  // γ of μmax(T) = μmax·(T/300 K)^-γ
};

struct Transport {
  MobilityModel electrons, holes;
  double electronLifetime = 0;  // default τn, s
  double holeLifetime = 0;      // default τp, s
  double richardsonN = 0;       // A* for electrons (metal on n-type), A/(m²·K²)
  double richardsonP = 0;       // A* for holes (metal on p-type), A/(m²·K²)
};

// The row for the material of that name (compared without regard to letter case); nullptr if
// there is none. Every material of materials() has one: a new material is a row here beside
// its row in Materials.cpp (the Transport test fails for a material without one).
const Transport* findTransport(std::string_view materialName);
// The row for `m`, which must be one of materials() (or a copy with its own εr).
const Transport& transport(const Material& m);

// μ (m²/(V·s)) for the total doping `totalDoping` (m^-3) at `kelvin`.
double mobility(const MobilityModel& model, double totalDoping, double kelvin);

}  // namespace device
