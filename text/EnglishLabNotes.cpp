#include "text/Tables.h"

namespace text::en {

namespace {

// The lab window's notes on where its models stop holding, one row for each id of LabNote. Each
// line holds about forty characters, the width of the numbers' memo, and breaks at a space, so
// that the command can join the lines into one.
constexpr Table<LabNote> Rows{{
    {LabNote::Intrinsic,
     "Note: nearly intrinsic.\n"
     "ni = {0} cm⁻³ is over a tenth\n"
     "of the lighter side's doping,\n"
     "{1} cm⁻³: heat frees almost as many\n"
     "electrons and holes as the dopants\n"
     "give, and the junction is fading\n"
     "away. Its depletion width and C no\n"
     "longer mean much."},
    {LabNote::Degenerate,
     "Note: doping this heavy is degenerate.\n"
     "On the {1} the Boltzmann statistics\n"
     "of this lab count {0} % too many\n"
     "carriers (Fermi-Dirac statistics are\n"
     "right there): Vbi and the current are\n"
     "off by as much."},
    {LabNote::SideN, "n side"},
    {LabNote::SideP, "p side"},
    {LabNote::SideBoth, "n and p sides"},
    {LabNote::FrozenOut,
     "Note: dopants frozen out. At {0} K\n"
     "only {1} % of the {2} are ionised:\n"
     "the rest still hold their carriers,\n"
     "the neutral region has that few, and\n"
     "Vbi is lower with them."},
    {LabNote::FrozenAssumedIonised,
     "Note: every dopant is taken as\n"
     "ionised, but at {0} K only {1} %\n"
     "of the {2} would be: the carriers,\n"
     "Vbi and the current shown are those\n"
     "of a warmer crystal. Count the\n"
     "dopants by their ionised fractions\n"
     "to see the freeze-out."},
    {LabNote::Donors, "donors"},
    {LabNote::Acceptors, "acceptors"},
    {LabNote::HighInjection,
     "Note: high injection. At V = {0} V the\n"
     "minority carriers injected at the edge\n"
     "of the depletion layer reach {1} times\n"
     "the majority carriers (a tenth or more).\n"
     "The ideal law's exp(V/Vt) no longer\n"
     "holds: the current rises more slowly."},
    {LabNote::SeriesResistance,
     "Note: series resistance. Of V = {0} V,\n"
     "{1} V is lost across the neutral\n"
     "regions ({4}),\n"
     "not across the junction\n"
     "(their resistance {2} Ω·cm²,\n"
     "{3} Ω for this area): the\n"
     "resistance limits the current."},
}};
static_assert(listsEveryIdInOrder(Rows));

}  // namespace

const Table<LabNote>& labNotes() { return Rows; }

}  // namespace text::en
