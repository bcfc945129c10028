#include "info/ChangeReport.h"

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

PnChange pnChange(long double xn, long double xp, long double c,
                  long double xn0, long double xp0, long double c0) {
  PnChange change;
  change.nWidth = static_cast<double>((xn - xn0) * 1e9);
  change.pWidth = static_cast<double>((xp - xp0) * 1e9);
  change.totalWidth = static_cast<double>(((xn + xp) - (xn0 + xp0)) * 1e9);
  change.capacitance = static_cast<double>((c - c0) * 1e12);
  change.widthWord = Increased;
  change.capacitanceWord = Increased;
  // The widths share one word, so they turn round only together; a mixed set keeps its
  // signs rather than claiming a decrease for a side that grew.
  if (change.nWidth < 0 && change.pWidth < 0 && change.totalWidth < 0) {
    change.nWidth = -change.nWidth;
    change.pWidth = -change.pWidth;
    change.totalWidth = -change.totalWidth;
    change.widthWord = Decreased;
  }
  if (change.capacitance < 0) {
    change.capacitance = -change.capacitance;
    change.capacitanceWord = Decreased;
  }
  return change;
}

std::vector<std::string> pnReportLines(const PnChange& change) {
  return {
      std::string(),
      std::string(Heading),
      std::string(),
      amountLine(PnNSide, change.nWidth, NanometreUnit),
      amountLine(PnPSide, change.pWidth, NanometreUnit),
      amountLine(PnTotal, change.totalWidth, NanometreUnit),
      join(WidthWordLead, change.widthWord, DoneSuffix),
      std::string(),
      amountLine(Capacitance, change.capacitance, PicofaradUnit),
      join(CapacitanceWordLead, change.capacitanceWord, DoneSuffix),
  };
}

SchottkyChange schottkyChange(long double w, long double c, long double w0, long double c0) {
  SchottkyChange change;
  change.width = static_cast<double>((w - w0) * 1e9);
  change.capacitance = static_cast<double>((c - c0) * 1e12);
  change.widthWord = Increased;
  change.capacitanceWord = Increased;
  if (change.width < 0) {
    change.width = -change.width;
    change.widthWord = Decreased;
  }
  if (change.capacitance < 0) {
    change.capacitance = -change.capacitance;
    change.capacitanceWord = Decreased;
  }
  return change;
}

std::vector<std::string> schottkyReportLines(Semiconductor side, const SchottkyChange& change) {
  const std::string_view sideLabel = side == Semiconductor::P ? SchottkyPSide : SchottkyNSide;
  // Only the semiconductor is depleted, so its change is also the total one.
  return {
      std::string(),
      std::string(Heading),
      std::string(),
      amountLine(sideLabel, change.width, NanometreUnit),
      amountLine(SchottkyTotal, change.width, NanometreUnit),
      join(WidthWordLead, change.widthWord, DoneSuffix),
      std::string(MetalUnchanged),
      std::string(),
      amountLine(Capacitance, change.capacitance, PicofaradUnit),
      join(CapacitanceWordLead, change.capacitanceWord, DoneSuffix),
  };
}

}  // namespace info
