#include "device/Transport.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace device {
namespace {

constexpr double cm2 = 1e-4;  // m² in one cm²
constexpr double cm3 = 1e6;   // m^-3 in one cm^-3

constexpr MobilityModel model(double minimum, double maximum, double reference, double alpha,
                              double exponent) {
  return {minimum * cm2, maximum * cm2, reference * cm3, alpha, exponent};
}

struct Entry {
  std::string_view name;
  Transport transport;
};

// Mobilities (cm²/(V·s) and cm^-3 below, converted to SI), 300 K fits against total doping:
//
// Si: Caughey and Thomas, Proc. IEEE 55 (1967) 2192, their fit to the 300 K data:
//   electrons μmin 65, μmax 1330, Nref 8.5e16, α 0.72; holes 47.7, 495, 6.3e16, 0.76.
//   Lattice term against T: γ = 2.33 (electrons) and 2.23 (holes), the exponents of Arora,
//   Hauser and Roulston, IEEE Trans. Electron Devices 29 (1982) 292, checked against COMSOL's
//   Semiconductor Module documentation (its Arora model's lattice exponent 2.33 for silicon,
//   its power-law lattice model 2.33 and 2.23), not against the paper.
// Ge: the Hall-mobility formula μ = μ0 / (1 + (N / 1e17)^0.5) of Hilsum (Electron. Lett. 10
//   (1974) 259) as the Ioffe NSM archive quotes it ("Ge, electrical properties"), μ0 = 3900 for
//   electrons; for holes the same form with the pure crystal's 1900 (the archive's drift
//   mobility), a teaching approximation. Lattice term: the archive's weak-doping laws,
//   μn ∝ T^-1.66 and μp ∝ T^-2.33.
// GaAs: Sotoodeh, Khalid and Rezazadeh, J. Appl. Phys. 87 (2000) 2890, their table of fit
//   parameters: electrons μmin 500, μmax 9400, Nref 6.0e16, λ 0.394, θ1 2.1; holes 20, 491.5,
//   1.48e17, 0.38, 2.2 (their Nref ∝ T^θ2, θ2 = 3, is left out: the lab scales the lattice
//   term alone). Checked, every figure, against the transcription of that table in the
//   solcore5 project's material data (sotoodehJAP2000_mobility.json).
// 4H-SiC: the 300 K fit of Roschke and Schwierz, IEEE Trans. Electron Devices 48 (2001)
//   1442: electrons μmin 40, μmax 947, Nref 1.94e17, α 0.61; holes 15.9, 124, 1.76e19, 0.34.
//   Not checked against the paper: device-simulation parameter sets that quote it agree on
//   μmin, Nref and α and give μmax as 947-950 (electrons) and 120-125 (holes). Lattice term
//   γ = 2.4 (electrons) and 2.15 (holes) is less sure: those sets give 2.15 for both or 2.0
//   for holes. T. Ayalew's thesis (TU Wien, 2004, chapter 3, on the institute's web pages)
//   tabulates the fit with its temperature exponents and is where to settle them.
//
// Lifetimes: teaching defaults, orders of magnitude of device-grade material rather than a
// table's values (a lifetime depends on the process, not on the material alone): Si and Ge
// 1 µs; GaAs 10 ns, about the radiative lifetime 1/(B·N) at N = 1e17 cm^-3 with the Ioffe
// archive's B ≈ 7e-10 cm³/s; 4H-SiC 100 ns.
//
// Richardson constants (A/(cm²·K²)): the ratios A*/A of Crowell, Solid-State Electron. 8
// (1965) 395, as S. M. Sze and K. K. Ng, Physics of Semiconductor Devices, 3rd ed. (2007),
// chapter 3 (metal–semiconductor contacts) tabulates them, times A = 120: Si, the effective
// A** with phonon scattering and quantum-mechanical reflection, 112 on n-type and 32 on p-type
// (Andrews and Lepselter 1970); GaAs 0.068 on n-type (8.16) and 0.62 + 0.074 (heavy and light
// holes) on p-type (83.3); Ge 1.11 (n, <111>) and 0.34 (p). The products are checked; the
// ratios themselves are not (no copy of the table was found to compare with): Sze and Ng's
// table of A*/A is where to check them.
// 4H-SiC: no measured value at hand, A = 120 scaled by the density-of-states mass implied by
// Materials' Nc and Nv, (N / 2.51e19 cm^-3)^(2/3): 92 (n) and 119 (p).
constexpr double richardson = 1e4;  // A/(m²·K²) in one A/(cm²·K²)
constexpr Entry table[] = {
    {"Si",
     {model(65, 1330, 8.5e16, 0.72, 2.33), model(47.7, 495, 6.3e16, 0.76, 2.23), 1e-6, 1e-6,
      112 * richardson, 32 * richardson}},
    {"Ge",
     {model(0, 3900, 1e17, 0.5, 1.66), model(0, 1900, 1e17, 0.5, 2.33), 1e-6, 1e-6,
      133 * richardson, 41 * richardson}},
    {"GaAs",
     {model(500, 9400, 6.0e16, 0.394, 2.1), model(20, 491.5, 1.48e17, 0.38, 2.2), 1e-8, 1e-8,
      8.16 * richardson, 83.3 * richardson}},
    {"4H-SiC",
     {model(40, 947, 1.94e17, 0.61, 2.4), model(15.9, 124, 1.76e19, 0.34, 2.15), 1e-7, 1e-7,
      92 * richardson, 119 * richardson}},
};

bool sameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

}  // namespace

const Transport* findTransport(std::string_view materialName) {
  for (const Entry& e : table)
    if (sameName(e.name, materialName)) return &e.transport;
  return nullptr;
}

const Transport& transport(const Material& m) {
  const Transport* t = findTransport(m.name);
  return t ? *t : table[0].transport;  // never the fallback for a material of materials()
}

double mobility(const MobilityModel& model, double totalDoping, double kelvin) {
  const double lattice = model.maximum * std::pow(kelvin / 300.0, -model.latticeExponent);
  const double floor = std::min(model.minimum, lattice);
  return floor + (lattice - floor) / (1 + std::pow(totalDoping / model.reference, model.alpha));
}

}  // namespace device
