#include "info/ChangeReport.h"

#include <cstdio>
#include <string_view>

#include "model/NumberText.h"

namespace info {

namespace {

// The label texts end in spaces so that every number starts in one column, and the word
// lines are indented to sit under the numbers.
constexpr std::string_view Heading = "  空乏層幅と静電容量の変化量について";
constexpr std::string_view PnNSide = "  ｎ形半導体側は ";
constexpr std::string_view PnPSide = "  ｐ形半導体側は ";
constexpr std::string_view PnTotal = "  全空乏層幅は   ";
constexpr std::string_view SchottkyPSide = "  ｐ 形半導体側は ";
constexpr std::string_view SchottkyNSide = "  ｎ 形半導体側は ";
constexpr std::string_view SchottkyTotal = "  全空乏層幅は    ";
constexpr std::string_view MetalUnchanged = "  金属側は変化しません";
constexpr std::string_view WidthWordLead = "                                   　だけ";
constexpr std::string_view Capacitance = "  静電容量は     ";
constexpr std::string_view CapacitanceWordLead = "                                     だけ";
constexpr std::string_view NanometreUnit = "[ nm ]";
constexpr std::string_view PicofaradUnit = "[ pF ]";
constexpr std::string_view DoneSuffix = "しました。";

std::string join(std::string_view a, std::string_view b, std::string_view c) {
  std::string line;
  line.reserve(a.size() + b.size() + c.size());
  line += a;
  line += b;
  line += c;
  return line;
}

std::string amountLine(std::string_view label, double amount, std::string_view unit) {
  return join(label, model::formatGeneral(amount), unit);
}

}  // namespace

const char* changeWord(bool decreased) { return decreased ? Decreased : Increased; }

std::vector<std::string> pnReportLines(const model::PnChange& change) {
  return {
      std::string(),
      std::string(Heading),
      std::string(),
      amountLine(PnNSide, change.nWidth, NanometreUnit),
      amountLine(PnPSide, change.pWidth, NanometreUnit),
      amountLine(PnTotal, change.totalWidth, NanometreUnit),
      join(WidthWordLead, changeWord(change.widthsDecreased), DoneSuffix),
      std::string(),
      amountLine(Capacitance, change.capacitance, PicofaradUnit),
      join(CapacitanceWordLead, changeWord(change.capacitanceDecreased), DoneSuffix),
  };
}

std::vector<std::string> schottkyReportLines(Semiconductor side, const model::SchottkyChange& change) {
  const std::string_view sideLabel = side == Semiconductor::P ? SchottkyPSide : SchottkyNSide;
  // Only the semiconductor is depleted, so its change is also the total one.
  return {
      std::string(),
      std::string(Heading),
      std::string(),
      amountLine(sideLabel, change.width, NanometreUnit),
      amountLine(SchottkyTotal, change.width, NanometreUnit),
      join(WidthWordLead, changeWord(change.widthDecreased), DoneSuffix),
      std::string(MetalUnchanged),
      std::string(),
      amountLine(Capacitance, change.capacitance, PicofaradUnit),
      join(CapacitanceWordLead, changeWord(change.capacitanceDecreased), DoneSuffix),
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
    return "1%未満";
  }
  return text;
}

}  // namespace

std::string fitNote(double voltageFraction, double widthFraction) {
  std::string note = "※ 縮小表示 ：";
  const bool voltage = voltageFraction < 1, width = widthFraction < 1;
  if (voltage) note += " 電圧による移動 " + percent(voltageFraction);
  if (voltage && width) note += "、";
  if (width) note += std::string(voltage ? "" : " ") + "空乏層幅 " + percent(widthFraction);
  return note;
}

}  // namespace info
