#include "plot/LabNotes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "device/Constants.h"
#include "plot/Svg.h"
#include "text/Catalogue.h"
#include "text/Texts.h"

namespace plot {

std::vector<std::string> labNotes(const device::ModelLimits& limits, double area, text::Language language,
                                  std::string (*written)(double)) {
  using text::LabNote;
  const auto number = [&](double value) { return written ? written(value) : plotNumber(value); };
  const auto fill = [&](LabNote id, std::initializer_list<std::string_view> values) {
    return text::fillPlaces(text::tr(id, language), values);
  };
  std::vector<std::string> notes;
  const double cm3 = device::PerCubicCentimetre;
  if (limits.intrinsic)
    notes.push_back(fill(LabNote::Intrinsic, {number(limits.intrinsicDensity / cm3), number(limits.lighterDoping / cm3)}));
  if (limits.degenerate) {
    const bool n = limits.nSideError > device::DegenerateError, p = limits.pSideError > device::DegenerateError;
    const LabNote side = n && p ? LabNote::SideBoth : n ? LabNote::SideN : LabNote::SideP;
    const double percent = 100 * std::max(n ? limits.nSideError : 0, p ? limits.pSideError : 0);
    notes.push_back(fill(LabNote::Degenerate, {number(std::round(percent)), text::tr(side, language)}));
  }
  // Each kind of dopant frozen out, its ionised share to two figures (a deep acceptor's may be
  // some 1e-5 %).
  if (limits.frozenOut) {
    const LabNote id = limits.ionisation == device::Ionisation::Incomplete ? LabNote::FrozenOut
                                                                            : LabNote::FrozenAssumedIonised;
    for (const auto& [fraction, kind] : {std::pair{limits.donorsIonised, LabNote::Donors},
                                         std::pair{limits.acceptorsIonised, LabNote::Acceptors}}) {
      if (!(fraction < device::FrozenFraction)) continue;
      const double percent = 100 * fraction;
      const double shown = percent >= 10 ? std::round(percent) : percent >= 1 ? std::round(percent * 10) / 10 : percent;
      notes.push_back(fill(id, {number(limits.temperature), number(shown), text::tr(kind, language)}));
    }
  }
  if (limits.voltage && limits.highInjection)
    notes.push_back(fill(LabNote::HighInjection, {number(*limits.voltage), number(limits.injection)}));
  if (limits.voltage && limits.seriesLimited) {
    // How long the regions are whose resistance it is: a long base's, a short one's or a wafer's.
    const auto length = [&](double metres) {
      return metres >= 1e-3 ? number(metres * 1e3) + " mm" : number(metres * 1e6) + " µm";
    };
    const bool n = limits.nSideNeutral > 0, p = limits.pSideNeutral > 0;
    std::string regions;
    if (n && p)
      regions = std::string(text::tr(LabNote::SideN, language)) + " " + length(limits.nSideNeutral) +
                (language == text::Language::Japanese ? "、" : ", ") + std::string(text::tr(LabNote::SideP, language)) +
                " " + length(limits.pSideNeutral);
    else
      regions = length(n ? limits.nSideNeutral : limits.pSideNeutral);
    // A tiny area's resistance can pass the largest double: said as beyond it, never as inf.
    const double ohms = limits.neutralResistance / area;
    const std::string forArea =
        std::isfinite(ohms) ? number(ohms) : "> " + number(std::numeric_limits<double>::max());
    notes.push_back(fill(LabNote::SeriesResistance,
                         {number(*limits.voltage), number(limits.neutralDrop), number(limits.neutralResistance * 1e4),
                          forArea, regions}));
  }
  return notes;
}

std::string oneLine(std::string_view note, text::Language language) {
  std::string line;
  for (std::size_t i = 0; i < note.size(); ++i) {
    if (note[i] != '\n') {
      line += note[i];
      continue;
    }
    // Japanese runs on from line to line, but a number or a Latin word keeps its space.
    const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    const bool spaced = language != text::Language::Japanese || (i > 0 && ascii(note[i - 1])) ||
                        (i + 1 < note.size() && ascii(note[i + 1]));
    if (spaced) line += ' ';
  }
  return line;
}

}  // namespace plot
