// The lab's notes in words: each limit its note in both languages, with its numbers, and a
// note's lines joined into one the way each language reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "device/Constants.h"
#include "plot/LabNotes.h"
#include "text/Language.h"

namespace {

TEST(LabNotes, EachLimitItsNoteWithItsNumbersInEitherLanguage) {
  device::ModelLimits limits;
  EXPECT_TRUE(plot::labNotes(limits, 1e-5, text::Language::English).empty());
  limits.intrinsic = true;
  limits.intrinsicDensity = 2e17 * device::PerCubicCentimetre;
  limits.lighterDoping = 1e15 * device::PerCubicCentimetre;
  limits.degenerate = true;
  limits.pSideError = 0.126;
  limits.voltage = 0.75;
  limits.highInjection = limits.seriesLimited = true;
  limits.injection = 12;
  limits.neutralDrop = 0.2;
  limits.neutralResistance = 0.5e-4;  // Ω·m²: 0.5 Ω·cm², 5 Ω for 0.1 cm²
  limits.nSideNeutral = 1.4e-3;       // a long base's neutral n region, and a short p one
  limits.pSideNeutral = 248e-6;
  const auto number = [](double v) {
    char written[32];
    std::snprintf(written, sizeof written, "%g", v);
    return std::string(written);
  };
  const struct {
    text::Language language;
    const char* say[4];
  } cases[] = {
      {text::Language::English,
       {"ni = 2e+17 cm⁻³ is over a tenth of the lighter side's doping, 1e+15 cm⁻³",
        "On the p side the Boltzmann statistics of this lab count 13 % too many",
        "At V = 0.75 V the minority carriers injected at the edge of the depletion layer reach 12 times",
        "Of V = 0.75 V, 0.2 V is lost across the neutral regions (n side 1.4 mm, p side 248 µm), not"}},
      {text::Language::Japanese,
       {"ni = 2e+17 cm⁻³ が、薄い側のドーピング 1e+15 cm⁻³ の 1/10",
        "ｐ 側では、この計算のボルツマン統計がキャリアを 13 % 多く",
        "V = 0.75 V では、空乏層の端に注入された少数キャリアが、そこの多数キャリアの 12 倍",
        "V = 0.75 V のうち 0.2 V が中性領域（ｎ 側 1.4 mm、ｐ 側 248 µm）で失われ"}},
  };
  for (const auto& c : cases) {
    const auto notes = plot::labNotes(limits, 1e-5, c.language, number);
    ASSERT_EQ(notes.size(), 4u);
    for (int i = 0; i < 4; ++i)
      EXPECT_NE(plot::oneLine(notes[i], c.language).find(c.say[i]), std::string::npos) << notes[i];
    const std::string series = plot::oneLine(notes[3], c.language);
    EXPECT_NE(series.find(" 0.5 Ω·cm²"), std::string::npos) << series;
    EXPECT_NE(series.find(" 5 Ω"), std::string::npos) << series;
  }
}

// A resistance over an area so small that it passes the largest double is said as beyond it.
TEST(LabNotes, ATinyAreasResistanceIsNeverInfinite) {
  device::ModelLimits limits;
  limits.voltage = 0.9;
  limits.seriesLimited = true;
  limits.neutralDrop = 0.3;
  limits.neutralResistance = 8e-3;
  limits.nSideNeutral = 0.2;
  const auto notes = plot::labNotes(limits, 1e-312, text::Language::English);
  ASSERT_EQ(notes.size(), 1u);
  const std::string line = plot::oneLine(notes[0], text::Language::English);
  EXPECT_EQ(line.find("inf"), std::string::npos) << line;
  EXPECT_NE(line.find("> "), std::string::npos) << line;
}

// Dopants frozen out: a note for each kind less than half ionised, its share to two figures, worded
// for how the solvers counted them (by fractions, or every one taken as ionised, which the note
// must then say is not so), in either language.
TEST(LabNotes, FrozenDopantsSayTheirShareAndHowTheyWereCounted) {
  device::ModelLimits limits;
  limits.temperature = 77;
  limits.donorsIonised = 0.64;  // more than half: no note
  limits.acceptorsIonised = 0.0943;
  limits.frozenOut = true;
  const struct {
    device::Ionisation ionisation;
    text::Language language;
    const char* says;
  } cases[] = {
      {device::Ionisation::Incomplete, text::Language::English, "At 77 K only 9.4 % of the acceptors are ionised"},
      {device::Ionisation::Incomplete, text::Language::Japanese, "77 K ではアクセプタの 9.4 % しかイオン化していません"},
      {device::Ionisation::Complete, text::Language::English,
       "every dopant is taken as ionised, but at 77 K only 9.4 % of the acceptors would be"},
      {device::Ionisation::Complete, text::Language::Japanese, "77 K ではアクセプタの 9.4 % しかイオン化しません"},
  };
  for (const auto& c : cases) {
    limits.ionisation = c.ionisation;
    const auto notes = plot::labNotes(limits, 1e-5, c.language);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(plot::oneLine(notes[0], c.language).find(c.says), std::string::npos) << notes[0];
  }
  limits.donorsIonised = 0.3;
  limits.ionisation = device::Ionisation::Incomplete;
  const auto both = plot::labNotes(limits, 1e-5, text::Language::English);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_NE(plot::oneLine(both[0], text::Language::English).find("30 % of the donors"), std::string::npos) << both[0];
}

// English lines break at a space, Japanese anywhere: joined, Japanese runs on, but a number or
// a Latin word at a break keeps its space.
TEST(LabNotes, OneLineJoinsAsEachLanguageReads) {
  EXPECT_EQ(plot::oneLine("Of V = 0.7 V,\n0.1 V is lost", text::Language::English), "Of V = 0.7 V, 0.1 V is lost");
  EXPECT_EQ(plot::oneLine("V = 0.7 V\nでは、空乏層の\n端に注入\n13 %", text::Language::Japanese),
            "V = 0.7 V では、空乏層の端に注入 13 %");
}

}  // namespace
