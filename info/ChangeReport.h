#pragma once
// The ten-line reports of how an applied voltage changed the widths and the capacitance
// against thermal equilibrium, in the language in force. Amounts arrive already made
// non-negative where the rules say so; numbers are printed in the general 15-digit format.
#include <string>
#include <string_view>
#include <vector>

#include "model/Press.h"

namespace info {

// "増加" or "減少", in Japanese whatever the language (the reports show it in the language in
// force).
std::string_view changeWord(bool decreased);

std::vector<std::string> pnReportLines(const model::PnChange& change);

enum class Semiconductor { P, N };

std::vector<std::string> schottkyReportLines(Semiconductor side, const model::SchottkyChange& change);

// The one line on the picture, in the language in force, that says a biased diagram is drawn
// smaller than its scale: the fractions (below 1) of the voltage's shift and of the depletion
// widths drawn, for example "※ 縮小表示 ： 電圧による移動 20%、空乏層幅 54%". A fraction of 1 is left out.
std::string fitNote(double voltageFraction, double widthFraction);

}  // namespace info
