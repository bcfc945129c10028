#pragma once
// The long texts, each kept under a stable id and written once per language, in that language's
// table (JapaneseInfo.cpp, EnglishInfo.cpp, ...).
//
// The windows' short captions are written in Japanese where they are used and looked up by that
// Japanese (Language.h). A long text is not: a paragraph padded for a memo of fixed width, in
// which every space and ideographic space places a line, is a fragile key (one lost space and the
// English shows Japanese), and the same words can stand padded to two columns, which only the
// blanks would tell apart. Here the id is the key, so the Japanese is written once, in its table,
// and a further language is one more table per family beside a name in Language, with no text
// of another language touched. Every table lists every id once, in the enum's order, which the
// compiler checks beside it (Tables.h).
//
// A text with values in it has numbered places, "{0} V で…", as in the catalogue.
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "text/Language.h"

namespace text {

// The information panel's texts: its introduction, the help list and its topics, the surprise,
// the reports of a change under bias and the note on a diagram drawn smaller than its scale.
enum class Info : unsigned char {
  // The introduction above the help list, by its line (its line 4 is empty).
  Intro0, Intro1, Intro2, Intro3, Intro5,
  // The help list's items, in its order, and the four topics they open.
  ItemOverview, ItemUsage, ItemDisplay, ItemDiagrams, ItemSurprise,
  TopicOverview, TopicUsage, TopicDisplay, TopicDiagrams,
  // The surprise: a hint, a miss, a fortune and two short explanations...
  Hint, Miss, Fortune, JunctionStructure, WhyStep,
  // ...the state of the computer ({0} the figure)...
  MemoryHeading, MemoryLoad, MemoryTotalPhysical, MemoryAvailablePhysical, MemoryTotalPageFile,
  MemoryAvailablePageFile, HighLoadWarning,
  // ...and its system: a remark for each Windows family, or {0} the name another gives itself.
  SystemHeading, Win32s, Windows9x, WindowsNt, OtherSystem,
  // The report of a change under bias: the amounts ({0}) and the word lines ({0} a change word).
  ReportHeading, PnNSide, PnPSide, PnTotal, SchottkyPSide, SchottkyNSide, SchottkyTotal,
  MetalUnchanged, WidthWord, ReportCapacitance, CapacitanceWord, Increased, Decreased,
  // The note on a diagram drawn smaller: the voltage's shift ({0}) and the widths' fraction.
  FitBoth, FitVoltage, FitWidth, FitNeither, BelowOnePercent,
  Count
};

// The lab window's notes on where its models stop holding, each an id here and a row in every
// language's table (JapaneseLabNotes.cpp, EnglishLabNotes.cpp). Each is a paragraph whose lines
// ("\n", breaking at a space in English) fit the lab window's numbers' memo; the command joins
// them with spaces into one line.
enum class LabNote : unsigned char {
  // ni ({0}, cm⁻³) beside the lighter side's doping ({1}, cm⁻³): the junction fading away.
  Intrinsic,
  // Boltzmann statistics off by {0} % on the {1} side (SideN, SideP or SideBoth).
  Degenerate, SideN, SideP, SideBoth,
  // At {0} K only {1} % of the {2} (Donors or Acceptors) ionised: counted so, or (Assumed)
  // every one taken as ionised.
  FrozenOut, FrozenAssumedIonised, Donors, Acceptors,
  // At V = {0} V the minority carriers at a depletion edge reach {1} times the majority
  // carriers there (the neutral region's: in a frozen-out crystal fewer than its dopants).
  HighInjection,
  // Of V = {0} V, {1} V dropped across the neutral regions, whose resistance is {2} Ω·cm²
  // and {3} Ω for the diode's area.
  SeriesResistance,
  Count
};

// The families of ids kept this way.
template <class Id>
concept TextId = std::same_as<Id, Info> || std::same_as<Id, LabNote>;

// The number of ids of a family.
template <TextId Id>
inline constexpr std::size_t idCount = static_cast<std::size_t>(Id::Count);

// The text of `id` in `language`.
template <TextId Id>
std::string_view tr(Id id, Language language);

// The text of `id` in the language in force.
template <TextId Id>
std::string_view tr(Id id) {
  return tr(id, language());
}

// The text of `id` in the language in force, with "{0}", "{1}"... replaced by the values.
template <TextId Id>
std::string format(Id id, std::initializer_list<std::string_view> values);

}  // namespace text
