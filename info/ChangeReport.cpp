#include "info/ChangeReport.h"

#include <cstdio>
#include <string_view>

#include "model/NumberText.h"
#include "text/Language.h"

namespace info {

namespace {

// The labels end in spaces so that every number starts in one column, and the word lines are
// indented to sit under the numbers. Each line is written whole, with a place for its number
// or its word, so that English can say it in its own order.
constexpr std::string_view Heading = "  空乏層幅と静電容量の変化量について";
constexpr std::string_view PnNSide = "  ｎ形半導体側は {0}[ nm ]";
constexpr std::string_view PnPSide = "  ｐ形半導体側は {0}[ nm ]";
constexpr std::string_view PnTotal = "  全空乏層幅は   {0}[ nm ]";
constexpr std::string_view SchottkyPSide = "  ｐ 形半導体側は {0}[ nm ]";
constexpr std::string_view SchottkyNSide = "  ｎ 形半導体側は {0}[ nm ]";
constexpr std::string_view SchottkyTotal = "  全空乏層幅は    {0}[ nm ]";
constexpr std::string_view MetalUnchanged = "  金属側は変化しません";
constexpr std::string_view WidthWord = "                                   　だけ{0}しました。";
constexpr std::string_view Capacitance = "  静電容量は     {0}[ pF ]";
constexpr std::string_view CapacitanceWord = "                                     だけ{0}しました。";

std::string amountLine(std::string_view pattern, double amount) {
  return text::format(pattern, {model::formatGeneral(amount)});
}

std::string wordLine(std::string_view pattern, bool decreased) {
  return text::format(pattern, {text::tr(changeWord(decreased))});
}

}  // namespace

const char* changeWord(bool decreased) { return decreased ? Decreased : Increased; }

std::vector<std::string> pnReportLines(const model::PnChange& change) {
  return {
      std::string(),
      std::string(text::tr(Heading)),
      std::string(),
      amountLine(PnNSide, change.nWidth),
      amountLine(PnPSide, change.pWidth),
      amountLine(PnTotal, change.totalWidth),
      wordLine(WidthWord, change.widthsDecreased),
      std::string(),
      amountLine(Capacitance, change.capacitance),
      wordLine(CapacitanceWord, change.capacitanceDecreased),
  };
}

std::vector<std::string> schottkyReportLines(Semiconductor side, const model::SchottkyChange& change) {
  const std::string_view sidePattern = side == Semiconductor::P ? SchottkyPSide : SchottkyNSide;
  // Only the semiconductor is depleted, so its change is also the total one.
  return {
      std::string(),
      std::string(text::tr(Heading)),
      std::string(),
      amountLine(sidePattern, change.width),
      amountLine(SchottkyTotal, change.width),
      wordLine(WidthWord, change.widthDecreased),
      std::string(text::tr(MetalUnchanged)),
      std::string(),
      amountLine(Capacitance, change.capacitance),
      wordLine(CapacitanceWord, change.capacitanceDecreased),
  };
}

namespace {

// A fraction as a percentage a reader takes in at a glance: whole percents from 10 %, one
// decimal below, and "1%未満" for less. Rounded down, so that a compressed drawing never
// reads 100 %.
std::string percent(double fraction) {
  const double p = fraction * 100;
  char text[16];
  if (p >= 10) {
    std::snprintf(text, sizeof text, "%d%%", static_cast<int>(p));
  } else if (p >= 1) {
    const int tenths = static_cast<int>(p * 10);
    std::snprintf(text, sizeof text, "%d.%d%%", tenths / 10, tenths % 10);
  } else {
    return std::string(text::tr("1%未満"));
  }
  return text;
}

}  // namespace

std::string fitNote(double voltageFraction, double widthFraction) {
  const bool voltage = voltageFraction < 1, width = widthFraction < 1;
  if (voltage && width)
    return text::format("※ 縮小表示 ： 電圧による移動 {0}、空乏層幅 {1}",
                        {percent(voltageFraction), percent(widthFraction)});
  if (voltage) return text::format("※ 縮小表示 ： 電圧による移動 {0}", {percent(voltageFraction)});
  if (width) return text::format("※ 縮小表示 ： 空乏層幅 {0}", {percent(widthFraction)});
  return std::string(text::tr("※ 縮小表示 ："));
}

}  // namespace info
