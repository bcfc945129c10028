#include "text/Tables.h"

namespace text::en {

namespace {

// The English a student reads in place of the Japanese. The help topics and the long surprises
// are paragraphs separated by "\n", one memo line each, worded so that the topics fit their memo
// (249 pixels wide, twelve lines) without scrolling. The introduction is six lines that each fit
// the memo's width, so that the last stays just above the help list. The report's labels end in
// spaces that start every number in one column, about 91 pixels in, and its word lines begin
// under the numbers.
constexpr Table<Info> Rows{{
    // The introduction above the help list: six lines, the fifth empty.
    {Info::Intro0, "  This is the information window."},
    {Info::Intro1, "It blinks when there is more to read."},
    {Info::Intro2, "  If something is unclear,"},
    {Info::Intro3, "choose a topic from the list below."},
    {Info::Intro5, "  ▼ Topics ▼"},
    // The help list.
    {Info::ItemOverview, "• About this program"},
    {Info::ItemUsage, "• How do I use it?"},
    {Info::ItemDisplay, "• When the display looks wrong"},
    {Info::ItemDiagrams, "• Reading the diagrams"},
    {Info::ItemSurprise, "• Click for a surprise!!"},
    // The help topics.
    {Info::TopicOverview,
     "This program simulates two kinds of diode, the pn junction and the Schottky barrier. It "
     "calculates the depletion layer and the capacitance of each and draws them, so that you can "
     "see what happens.\n"
     "You can study thermal equilibrium and any applied voltage.\n"
     "Version 1.0 handles a Schottky contact only when the metal's work function φ is larger than "
     "the semiconductor's for n-type, or smaller for p-type. Later versions will add the other "
     "cases."},
    {Info::TopicUsage,
     "1. Choose the kind of diode under “Change analysis” in the menu.\n"
     "2. Enter the parameters, or take ready-made ones from “Default parameters” in the menu.\n"
     "3. Choose the direction of the applied voltage. Each press of the bias button switches the "
     "display on the left.\n"
     "4. Click “Equilibrium”. The results appear on the left.\n"
     "5. Click “Apply voltage”. You should see the results change."},
    {Info::TopicDisplay,
     "Besides the numbers, the program draws the energy band diagram and the change in the "
     "depletion width for each result, so that you can see them.\n"
     "The picture is cleared before every calculation, but now and then the clearing fails and the "
     "display looks wrong.\n"
     "If that happens, press “Equilibrium” once, then press “Apply voltage” again. For now, that "
     "is the only fix."},
    {Info::TopicDiagrams,
     "Thick solid lines show the energy levels, dash-dot lines the Fermi levels and dotted lines "
     "the edges of the depletion layer.\n"
     "Black shows the state before the voltage is applied, red the state under bias; the blue "
     "dotted line marks the junction or contact.\n"
     "Ec is the conduction band edge, Ev the valence band edge and EF the Fermi level; the "
     "subscript names the semiconductor type. An arrow beside a label shows how the level moved: ↑ "
     "means it went up."},
    // The surprise: a hint, a miss, a fortune and two short explanations.
    {Info::Hint, "  Click now and then, and you may find something..."},
    {Info::Miss, "Sorry, no luck this time..."},
    {Info::Fortune, "Your fortune today: great luck!"},
    {Info::JunctionStructure,
     "“The structure of a pn junction”\n"
     "A pn junction is the region of a crystal where a p-type and an n-type semiconductor meet. "
     "When both are the same material it is called a homojunction; when they are different "
     "materials, a heterojunction. This program deals with homojunctions."},
    {Info::WhyStep,
     "“Why a pn junction's bands form a step”\n"
     "When p-type and n-type semiconductors touch, carriers diffuse across the junction: holes, "
     "the majority carriers of the p side, into the n side, and electrons, those of the n side, "
     "into the p side. Near the junction the n side is left with positively ionised donors, so its "
     "potential rises; the electrons' potential energy there falls, and so does the Fermi level. "
     "(The same happens on the p side.) The carriers keep moving until the Fermi levels line up: "
     "thermal equilibrium."},
    // The surprise: the state of the computer.
    {Info::MemoryHeading, "Here is how your computer is doing."},
    {Info::MemoryLoad, "Memory in use: {0}%"},
    {Info::MemoryTotalPhysical, "Total physical memory: {0} MB"},
    {Info::MemoryAvailablePhysical, "Free physical memory: {0} MB"},
    {Info::MemoryTotalPageFile, "Total paging file: {0} MB"},
    {Info::MemoryAvailablePageFile, "Free paging file: {0} MB"},
    {Info::HighLoadWarning,
     "Your memory use is getting high. Running many applications at once can make your computer "
     "unstable."},
    {Info::SystemHeading, "Your operating system is..."},
    {Info::Win32s,
     "You are using Windows 3.1.\n"
     "That's ancient... It's a wonder this program runs at all."},
    {Info::Windows9x,
     "You are using the Windows 9x family.\n"
     "My own favourite is Windows 98 SE. In fact, this program was written on 98 SE."},
    {Info::WindowsNt,
     "You are using the Windows NT family.\n"
     "Windows 2000 in particular is rock solid, isn't it? It hardly ever crashes, though a blue "
     "screen now and then does make you jump..."},
    {Info::OtherSystem, "You are using {0}."},
    // The report of a change under bias.
    {Info::ReportHeading, "  Change in depletion width and capacitance"},
    {Info::PnNSide, "  n-type side      {0}[ nm ]"},
    {Info::PnPSide, "  p-type side      {0}[ nm ]"},
    {Info::PnTotal, "  Total width      {0}[ nm ]"},
    {Info::SchottkyPSide, "  p-type side      {0}[ nm ]"},
    {Info::SchottkyNSide, "  n-type side      {0}[ nm ]"},
    {Info::SchottkyTotal, "  Total width      {0}[ nm ]"},
    {Info::MetalUnchanged, "  The metal side does not change."},
    {Info::WidthWord, "                       {0} by these amounts."},
    {Info::ReportCapacitance, "  Capacitance    {0}[ pF ]"},
    {Info::CapacitanceWord, "                       {0} by this amount."},
    {Info::Increased, "increased"},
    {Info::Decreased, "decreased"},
    // The note on a diagram drawn smaller than its scale.
    {Info::FitBoth, "※ Drawn smaller: voltage shift {0}, widths {1}"},
    {Info::FitVoltage, "※ Drawn smaller: voltage shift {0}"},
    {Info::FitWidth, "※ Drawn smaller: widths {0}"},
    {Info::FitNeither, "※ Drawn smaller:"},
    {Info::BelowOnePercent, "<1%"},
}};
static_assert(listsEveryIdInOrder(Rows));

}  // namespace

const Table<Info>& info() { return Rows; }

}  // namespace text::en
