/*
 * Turns each warning into its text and caption, and tests inputs and results against their limits.
 * The optional-returning checks give the first warning that applies, or nullopt on a pass;
 * densityTooSmall gives only a bool, since one test serves donors and acceptors and the caller
 * knows which side it asked about.
 */
#include "model/Checks.h"

#include <cmath>

namespace model {

MessageText messageText(Message message) {
  switch (message) {
    case Message::Incomplete:
      return {"パラメータの入力が未完成です。", " エラー <パラメータの欠落>"};
    case Message::VdTooLarge:
      return {"拡散電位が大きすぎます\n\n     ( Vd < 1 )", " エラー <計算上の問題>"};
    case Message::VdZero:
      return {"拡散電位が0になっています\n\n     ( Vd > 0 )", " エラー <計算上の問題>"};
    case Message::NdTooSmall:
      return {"ドナー密度が小さすぎます\n\n     ( ND > 1e14 )", " エラー <Ver.1.0未対応>"};
    case Message::NaTooSmall:
      return {"アクセプタ密度が小さすぎます\n\n     ( NA > 1e14 )", " エラー <Ver.1.0未対応>"};
    case Message::VoltageTooLarge:
      return {"印加電圧を変更して下さい\n\n      ( V < Vd )", " エラー <計算上の問題>"};
    case Message::AreaNotPositive:
      return {"接合面積が0以下になっています\n\n     ( S > 0 )", " エラー <計算上の問題>"};
    case Message::PermittivityNotPositive:
      return {"比誘電率が0以下になっています\n\n     ( εr > 0 )", " エラー <計算上の問題>"};
    case Message::ResultOutOfRange:
      return {"計算結果が扱える範囲を超えています\n\n     ( パラメータを見直して下さい )",
              " エラー <計算上の問題>"};
  }
  return {};
}

std::optional<Message> checkDiffusionPotential(double diffusionPotential) {
  if (diffusionPotential >= 1) return Message::VdTooLarge;
  if (diffusionPotential <= 0) return Message::VdZero;
  return std::nullopt;
}

// Expects cm^-3 as typed: the bound of 1e14 would be 1e20 in the m^-3 that DeviceParameters holds.
bool densityTooSmall(double enteredDensity) { return enteredDensity < LowerDensityBound; }

std::optional<Message> checkVoltage(double signedVoltage, double diffusionPotential) {
  // Both are doubles, so V < Vd leaves Vd - V positive in extended precision too.
  if (!(signedVoltage < diffusionPotential)) return Message::VoltageTooLarge;
  return std::nullopt;
}

std::optional<Message> checkAreaAndPermittivity(double area, double relativePermittivity) {
  if (!(area > 0)) return Message::AreaNotPositive;
  if (!(relativePermittivity > 0)) return Message::PermittivityNotPositive;
  return std::nullopt;
}

// Narrowing comes first: 1e400 is finite in extended precision but infinite as a double.
bool finiteResult(Real value) { return std::isfinite(static_cast<double>(value)); }

bool positiveResult(Real value) {
  // A value such as 1e-400 becomes 0 as a double and is refused.
  return finiteResult(value) && static_cast<double>(value) > 0;
}

}  // namespace model
