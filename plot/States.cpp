#include "plot/States.h"

namespace plot {

State evaluate(const Snapshot& s, std::optional<double> voltage) {
  State st;
  st.voltage = voltage;
  st.barrier = model::barrier(s.device, voltage);
  if (isSchottky(s)) {
    st.width = model::schottkyWidth(s.device, contactDensity(s), st.barrier);
  } else {
    st.pn = model::pnWidths(s.device, st.barrier);
    st.width = st.pn.total();
  }
  st.capacitance = model::capacitance(s.device, st.width);
  return st;
}

model::DepletionProfile profile(const Snapshot& s, const State& st) {
  if (!isSchottky(s)) return model::pnProfile(s.device, st.pn);
  // The metal of a metal/p contact on the left, that of a metal/n one on the right, as in
  // the band diagram.
  return model::contactProfile(s.device, s.analysis == Analysis::MetalP, st.width);
}

}  // namespace plot
