// The words of the current's failures (plot/Lab.h).
#include "plot/Lab.h"

#include <cmath>
#include <string>

#include "text/Language.h"

namespace plot {

std::string currentFailure(device::Status status, double voltage, const device::Convergence& convergence,
                           double lowest, double highest) {
  if (status == device::Status::OutOfRange)
    return text::format("{0} V は計算範囲（{1} V ～ {2} V）の外です",
                        {format("%.4g", voltage), format("%.4g", lowest), format("%.4g", highest)});
  // A residual that overflowed on the way is said as such, not printed as "nan".
  return text::format("{0} V で解が収束しません（反復 {1} 回、残差 {2}）",
                      {format("%.4g", voltage), std::to_string(convergence.iterations),
                       std::isfinite(convergence.residual) ? format("%.1e", convergence.residual)
                                                           : std::string(text::tr("有限でない"))});
}

}  // namespace plot
