#include "plot/Description.h"

#include <cmath>
#include <string_view>

#include "model/NumberText.h"
#include "model/Real.h"
#include "text/Language.h"

namespace plot {

namespace {

// Each sentence whole, one for each analysis, state and direction, so that every language
// can order its words as it likes. The places: for equilibrium the widths, Vd and C; under a
// voltage its size, the widths, the barrier at equilibrium and now, and C.
struct Sentences {
  std::string_view equilibrium, forward, reverse;
};

constexpr Sentences PnSentences{
    "熱平衡状態: n 形側の空乏層幅 {0} nm、p 形側 {1} nm（全体 {2} nm）、拡散電位 {3} V、"
    "バンドは左の n 形側から右の p 形側へ {3} eV 上がる。静電容量 {4} pF",
    "電圧印加状態（順バイアス {0} V）: n 形側の空乏層幅 {1} nm、p 形側 {2} nm（全体 {3} nm）、"
    "障壁 q(Vd − V) は熱平衡状態の {4} eV から {5} eV に下がり、バンドは左の n 形側から右の p 形側へ "
    "{5} eV 上がる。静電容量 {6} pF",
    "電圧印加状態（逆バイアス {0} V）: n 形側の空乏層幅 {1} nm、p 形側 {2} nm（全体 {3} nm）、"
    "障壁 q(Vd − V) は熱平衡状態の {4} eV から {5} eV に高まり、バンドは左の n 形側から右の p 形側へ "
    "{5} eV 上がる。静電容量 {6} pF",
};

// A contact's layer lies in its semiconductor only; the metal of metal/n stands on the right,
// that of metal/p on the left, as the picture draws them.
constexpr Sentences MetalNSentences{
    "熱平衡状態（金属–n 形半導体接触）: 左の n 形半導体側に空乏層幅 {0} nm、右の金属側には空乏層はできない。"
    "拡散電位 {1} V、n 形半導体のバンドは金属との界面へ向かって {1} eV 上に曲がる。静電容量 {2} pF",
    "電圧印加状態（金属–n 形半導体接触、順バイアス {0} V）: 左の n 形半導体側に空乏層幅 {1} nm、"
    "右の金属側には空乏層はできない。障壁 q(Vd − V) は熱平衡状態の {2} eV から {3} eV に下がり、"
    "n 形半導体のバンドは金属との界面へ向かって {3} eV 上に曲がる。静電容量 {4} pF",
    "電圧印加状態（金属–n 形半導体接触、逆バイアス {0} V）: 左の n 形半導体側に空乏層幅 {1} nm、"
    "右の金属側には空乏層はできない。障壁 q(Vd − V) は熱平衡状態の {2} eV から {3} eV に高まり、"
    "n 形半導体のバンドは金属との界面へ向かって {3} eV 上に曲がる。静電容量 {4} pF",
};

constexpr Sentences MetalPSentences{
    "熱平衡状態（金属–p 形半導体接触）: 左の金属側には空乏層はできず、右の p 形半導体側に空乏層幅 {0} nm。"
    "拡散電位 {1} V、p 形半導体のバンドは金属との界面へ向かって {1} eV 下に曲がる。静電容量 {2} pF",
    "電圧印加状態（金属–p 形半導体接触、順バイアス {0} V）: 左の金属側には空乏層はできず、"
    "右の p 形半導体側に空乏層幅 {1} nm。障壁 q(Vd − V) は熱平衡状態の {2} eV から {3} eV に下がり、"
    "p 形半導体のバンドは金属との界面へ向かって {3} eV 下に曲がる。静電容量 {4} pF",
    "電圧印加状態（金属–p 形半導体接触、逆バイアス {0} V）: 左の金属側には空乏層はできず、"
    "右の p 形半導体側に空乏層幅 {1} nm。障壁 q(Vd − V) は熱平衡状態の {2} eV から {3} eV に高まり、"
    "p 形半導体のバンドは金属との界面へ向かって {3} eV 下に曲がる。静電容量 {4} pF",
};

}  // namespace

std::string describeBandDiagram(const BandDiagramShown& d) {
  // The barrier as a press forms its values, in the extended real, and written with the main
  // window's 15 digits: 0.6 V less 0.1 V reads 0.5 eV, not a double's 0.49999999999999994.
  const model::Real vd = d.diffusionPotential;
  const std::string vdText = model::formatGeneral(vd);
  if (d.analysis == Analysis::Pn) {
    if (!d.signedVoltage)
      return text::format(PnSentences.equilibrium, {d.nWidth, d.pWidth, d.totalWidth, vdText, d.capacitance});
    const double v = *d.signedVoltage;
    return text::format(d.forward ? PnSentences.forward : PnSentences.reverse,
                        {model::formatGeneral(std::fabs(v)), d.nWidth, d.pWidth, d.totalWidth, vdText,
                         model::formatGeneral(vd - model::Real(v)), d.capacitance});
  }
  const Sentences& s = d.analysis == Analysis::MetalN ? MetalNSentences : MetalPSentences;
  // A contact's one layer: its total is the semiconductor column's width.
  if (!d.signedVoltage) return text::format(s.equilibrium, {d.totalWidth, vdText, d.capacitance});
  const double v = *d.signedVoltage;
  return text::format(d.forward ? s.forward : s.reverse,
                      {model::formatGeneral(std::fabs(v)), d.totalWidth, vdText,
                       model::formatGeneral(vd - model::Real(v)), d.capacitance});
}

}  // namespace plot
