/*
 * Turns computed junction changes and drawing scales into display text. Each amount or direction
 * line fills a translated pattern with a number or a word, and the two report builders return
 * their lines in a fixed order, blank ones included. fitNote picks its pattern by which fractions
 * fall below 1. Nothing is kept between calls, so a report already built does not change with the
 * language.
 */
#include "info/ChangeReport.h"

#include <cstdio>
#include <string_view>

#include "model/NumberText.h"
#include "text/Texts.h"

namespace info {

namespace {

using text::Info;

std::string amountLine(Info pattern, double amount) {
  return text::format(pattern, {model::formatGeneral(amount)});
}

// The word is looked up in the language in force, like its pattern, unlike changeWord, which pins
// Japanese.
std::string wordLine(Info pattern, bool decreased) {
  return text::format(pattern, {text::tr(decreased ? Info::Decreased : Info::Increased)});
}

}  // namespace

std::string_view changeWord(bool decreased) {
  return text::tr(decreased ? Info::Decreased : Info::Increased, text::Language::Japanese);
}

std::vector<std::string> pnReportLines(const model::PnChange& change) {
  return {
      std::string(),
      std::string(text::tr(Info::ReportHeading)),
      std::string(),
      amountLine(Info::PnNSide, change.nWidth),
      amountLine(Info::PnPSide, change.pWidth),
      amountLine(Info::PnTotal, change.totalWidth),
      wordLine(Info::WidthWord, change.widthsDecreased),
      std::string(),
      amountLine(Info::ReportCapacitance, change.capacitance),
      wordLine(Info::CapacitanceWord, change.capacitanceDecreased),
  };
}

std::vector<std::string> schottkyReportLines(Semiconductor side, const model::SchottkyChange& change) {
  // The side selects only the label; the amounts are the same for both.
  const Info sidePattern = side == Semiconductor::P ? Info::SchottkyPSide : Info::SchottkyNSide;
  // Only the semiconductor is depleted, so its change is also the total one.
  return {
      std::string(),
      std::string(text::tr(Info::ReportHeading)),
      std::string(),
      amountLine(sidePattern, change.width),
      amountLine(Info::SchottkyTotal, change.width),
      wordLine(Info::WidthWord, change.widthDecreased),
      std::string(text::tr(Info::MetalUnchanged)),
      std::string(),
      amountLine(Info::ReportCapacitance, change.capacitance),
      wordLine(Info::CapacitanceWord, change.capacitanceDecreased),
  };
}

namespace {

// A fraction as a percentage a reader takes in at a glance: whole percents from 10 %, one
// decimal below, and "1%未満" for less. Rounded down, so that a compressed drawing never
// reads 100 %.
std::string percent(double fraction) {
  const double p = fraction * 100;
  char text[16];
  // fitNote passes only fractions below 1, so p stays under 100 and the text fits the buffer.
  if (p >= 10) {
    std::snprintf(text, sizeof text, "%d%%", static_cast<int>(p));
  } else if (p >= 1) {
    // The cast cuts toward zero: fraction 0.0567 gives p 5.67, tenths 56 and the text 5.6%.
    const int tenths = static_cast<int>(p * 10);
    std::snprintf(text, sizeof text, "%d.%d%%", tenths / 10, tenths % 10);
  } else {
    // Zero and negative fractions end here too.
    return std::string(text::tr(Info::BelowOnePercent));
  }
  return text;
}

}  // namespace

std::string fitNote(double voltageFraction, double widthFraction) {
  // A fraction of exactly 1, or a NaN, counts as not compressed.
  const bool voltage = voltageFraction < 1, width = widthFraction < 1;
  if (voltage && width)
    return text::format(Info::FitBoth, {percent(voltageFraction), percent(widthFraction)});
  if (voltage) return text::format(Info::FitVoltage, {percent(voltageFraction)});
  if (width) return text::format(Info::FitWidth, {percent(widthFraction)});
  return std::string(text::tr(Info::FitNeither));
}

}  // namespace info
