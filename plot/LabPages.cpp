// The table of the lab's pages (plot/LabPages.h).
#include "plot/LabPages.h"

#include <cstddef>
#include <string_view>

#include "plot/LabCsv.h"

namespace plot {

// What each page's file under plot/lab/ gives its row: the picture at a size and its words.
namespace lab {
std::string bandPlot(const LabView& v, int width, int height);
std::string describeBandPlot(const LabView& v);
std::string carrierPlot(const LabView& v, int width, int height);
std::string describeCarrierPlot(const LabView& v);
std::string profilePlot(const LabView& v, int width, int height);
std::string describeProfilePlot(const LabView& v);
std::string capacitancePlot(const LabView& v, int width, int height);
std::string describeCapacitancePlot(const LabView& v);
std::string currentPlot(const LabView& v, int width, int height);
std::string describeCurrentPlot(const LabView& v);
std::string idealityPlot(const LabView& v, int width, int height);
std::string describeIdealityPlot(const LabView& v);
std::string minorityPlot(const LabView& v, int width, int height);
std::string describeMinorityPlot(const LabView& v);
}  // namespace lab

namespace {

using enum LabPageId;
using enum LabNeeds;

constexpr LabPage Pages[] = {
    {Band, "バンド図", "lab-band", DriftDiffusion, lab::bandPlot, lab::describeBandPlot, drawnStateCsv},
    {Carriers, "キャリア密度", "lab-carriers", DriftDiffusion, lab::carrierPlot, lab::describeCarrierPlot,
     drawnStateCsv},
    {Profile, "電荷・電界・電位", "lab-profile", Electrostatic, lab::profilePlot, lab::describeProfilePlot, solutionCsv},
    {Capacitance, "C–V・1/C²", "lab-c-v", Electrostatic, lab::capacitancePlot, lab::describeCapacitancePlot,
     capacitanceSweepCsv},
    {Current, "I–V 特性", "lab-i-v", IvSweep, lab::currentPlot, lab::describeCurrentPlot, currentSweepCsv},
    {Ideality, "理想係数 n", "lab-ideality", IvSweep, lab::idealityPlot, lab::describeIdealityPlot,
     currentSweepCsv},
    {Minority, "少数キャリア", "lab-minority", DriftDiffusion, lab::minorityPlot, lab::describeMinorityPlot,
     drawnStateCsv},
};

// Each row stands at its id, so that labPage() is an index; no two pages save under one name.
constexpr bool wellFormed() {
  for (std::size_t i = 0; i < std::size(Pages); ++i) {
    if (static_cast<std::size_t>(Pages[i].id) != i) return false;
    for (std::size_t k = 0; k < i; ++k)
      if (std::string_view(Pages[k].stem) == Pages[i].stem || std::string_view(Pages[k].caption) == Pages[i].caption)
        return false;
  }
  return true;
}
static_assert(wellFormed(), "the lab's pages: one row per id, in the ids' order, each with its own caption and stem");

}  // namespace

bool LabPage::canDraw(const LabView& v) const {
  switch (needs) {
    case LabNeeds::Electrostatic: return v.atVoltage != nullptr;
    case LabNeeds::DriftDiffusion: return v.current != nullptr;
    case LabNeeds::IvSweep: return v.current && v.iv;
  }
  return false;
}

std::span<const LabPage> labPages() { return Pages; }

const LabPage& labPage(LabPageId id) { return Pages[static_cast<std::size_t>(id)]; }

}  // namespace plot
