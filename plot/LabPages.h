#pragma once
// The lab window's pages, each declared once in one table: its caption, the stem of the files
// it saves, what it is drawn from, its picture, its words and its CSV. The window makes a
// button for each row in the table's order; a new page is a new file under plot/lab/ with its
// picture and its words, and a row.
#include <optional>
#include <span>
#include <string>

#include "plot/Lab.h"

namespace plot {

// The pages, in the table's order (the window's buttons').
enum class LabPageId { Band, Carriers, Profile, Capacitance, Current, Ideality, Minority };

// What a page needs beside the equilibrium: without it, nothing is drawn, never a
// half-converged picture.
enum class LabNeeds {
  // The electrostatic solution at the voltage shown (solved up to 0.9·Vbi): the charge, field
  // and potential, and C.
  Electrostatic,
  // The drift–diffusion solution at the voltage shown, over the whole slider: the band diagram,
  // the carriers and the minority carriers draw it (the electrostatic solution, while there is
  // one, serves the equilibrium and the approximation's edges).
  DriftDiffusion,
  // That and the I–V sweep: the current's curve and its ideality factor.
  IvSweep,
};

struct LabPage {
  LabPageId id;
  const char* caption;  // the button's and the picture's name, in Japanese (the catalogue's key)
  const char* stem;     // what the files it saves are called before "-V<voltage>.svg"
  LabNeeds needs;
  std::string (*draw)(const LabView& v, int width, int height);  // the SVG document
  std::string (*describe)(const LabView& v);                     // the picture in words
  std::optional<std::string> (*csv)(const LabView& v);           // plot/LabCsv.h

  // Whether `v` holds what the page needs.
  bool canDraw(const LabView& v) const;
};

std::span<const LabPage> labPages();
const LabPage& labPage(LabPageId id);

}  // namespace plot
