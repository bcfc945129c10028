#pragma once
// The ten-line reports of how an applied voltage changed the widths and the capacitance
// against thermal equilibrium (UTF-8). Amounts arrive already made non-negative where the
// rules say so; numbers are printed in the general 15-digit format.
#include <string>
#include <vector>

namespace info {

inline constexpr const char* Increased = "増加";
inline constexpr const char* Decreased = "減少";

struct PnChange {
  double nWidth = 0;        // nm
  double pWidth = 0;        // nm
  double totalWidth = 0;    // nm
  double capacitance = 0;   // pF
  std::string widthWord;
  std::string capacitanceWord;
};

// Computes the amounts and words from the biased and equilibrium values (extended):
// widths in metres, capacitances in farads.
PnChange pnChange(long double xn, long double xp, long double c,
                  long double xn0, long double xp0, long double c0);

std::vector<std::string> pnReportLines(const PnChange& change);

enum class Semiconductor { P, N };

struct SchottkyChange {
  double width = 0;        // nm
  double capacitance = 0;  // pF
  std::string widthWord;
  std::string capacitanceWord;
};

SchottkyChange schottkyChange(long double w, long double c, long double w0, long double c0);

std::vector<std::string> schottkyReportLines(Semiconductor side, const SchottkyChange& change);

}  // namespace info
