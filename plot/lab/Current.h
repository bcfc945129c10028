#pragma once
// The I–V page's logarithmic frame as it is laid out: the names of the regimes and what they
// keep clear of. The page draws from it (plot/lab/Current.cpp), and its tests measure it
// without reading the SVG back.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plot/Lab.h"
#include "plot/lab/Common.h"

namespace plot::lab {

// The marker's dot, pixels across.
inline constexpr double MarkerRadius = 4;

struct CurrentLayout {
  // The computed curve's and the ideal law's (dashed) pieces as drawn in the frame, pixels.
  std::vector<Points> computed, ideal;
  // The marker's dot in the frame, when it is drawn there.
  std::optional<std::pair<double, double>> marker;
  // The frame's tick labels.
  std::vector<Box> ticks;
  // Each regime's name placed, in the language in force, with its box, and where it stands
  // away from its stretch of the curve, the thin line that leads from it to there (none, or
  // from the box's edge to 3 px short of the curve). A name is written from the side its line
  // leaves (its box errs on the wide side, so the text's far end falls short of it).
  struct Name {
    Box box;
    std::string text;
    Points leader = {};
    Anchor anchor = Anchor::Start;
  };
  std::vector<Name> names;
};

// The layout of the page drawn at `width` × `height`; none without a sweep to draw.
std::optional<CurrentLayout> currentLayout(const LabView& v, int width, int height);

}  // namespace plot::lab
