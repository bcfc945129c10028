#pragma once
// The teaching pages beside the main window, for the analysis on show and its last
// successful press: the working of each formula with the student's numbers, the C-V curve,
// the 1/C^2-V line with the density and diffusion potential read back from it, and charge,
// field and potential across the depletion layer. Every plot is an SVG document (UTF-8),
// which both skins show and the export writes as it is.
//
// What the pages are about (plot/Snapshot.h), page 1 (plot/Working.h), the sweep and its
// read-back (plot/Sweep.h) and pages 2 to 4 (plot/Pages.h).
#include "plot/Pages.h"
#include "plot/Snapshot.h"
#include "plot/Sweep.h"
#include "plot/Working.h"
