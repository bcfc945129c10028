#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BlankRuns.h"
#include "info/ChangeReport.h"
#include "model/Diode.h"

namespace {

using Lines = std::vector<std::string>;

// The default pn entry: 0.1 area, εr 11.8, Vd 0.6 V, ND 1e15 and NA 1e18 per cm³.
const model::DeviceParameters PnDevice{.area = 1e-5,
                                       .relativePermittivity = 11.8,
                                       .diffusionPotential = 0.6,
                                       .donorDensity = 1e21,
                                       .acceptorDensity = 1e24};

// The default Schottky entry, with 1e16 per cm³ on the semiconductor's side.
const model::DeviceParameters SchottkyDevice{.area = 1e-5,
                                             .relativePermittivity = 11.8,
                                             .diffusionPotential = 0.6,
                                             .donorDensity = 1e22,
                                             .acceptorDensity = 1e22};

model::Real barrierFor(const model::DeviceParameters& device, double signedVoltage) {
  return static_cast<model::Real>(device.diffusionPotential) - signedVoltage;
}

model::PnChange pnChangeFor(double signedVoltage) {
  const model::PnWidths biased = model::pnWidths(PnDevice, barrierFor(PnDevice, signedVoltage));
  const model::PnWidths equilibrium = model::pnWidths(PnDevice, PnDevice.diffusionPotential);
  return model::pnChange(biased, model::capacitance(PnDevice, biased.total()), equilibrium,
                         model::capacitance(PnDevice, equilibrium.total()));
}

model::SchottkyChange schottkyChangeFor(double density, double signedVoltage) {
  const model::Real biased =
      model::schottkyWidth(SchottkyDevice, density, barrierFor(SchottkyDevice, signedVoltage));
  const model::Real equilibrium =
      model::schottkyWidth(SchottkyDevice, density, SchottkyDevice.diffusionPotential);
  return model::schottkyChange(biased, model::capacitance(SchottkyDevice, biased), equilibrium,
                               model::capacitance(SchottkyDevice, equilibrium));
}

TEST(ChangeReport, PnReportsAmountsAsPositiveWithTheirWords) {
  const struct {
    const char* name;
    double signedVoltage;
    Lines expected;
  } cases[] = {
      {"forward 0.1 V", 0.1,
       {
        "",
        "  空乏層幅と静電容量の変化量について",
        "",
        "  ｎ形半導体側は 77.0399821467547[ nm ]",
        "  ｐ形半導体側は 0.0770399821467547[ nm ]",
        "  全空乏層幅は   77.1170221289014[ nm ]",
        "                                   　だけ減少しました。",
        "",
        "  静電容量は     112.664751257699[ pF ]",
        "                                     だけ増加しました。",
       }},
      {"reverse 0.1 V", -0.1,
       {
        "",
        "  空乏層幅と静電容量の変化量について",
        "",
        "  ｎ形半導体側は 70.8455751756025[ nm ]",
        "  ｐ形半導体側は 0.0708455751756025[ nm ]",
        "  全空乏層幅は   70.9164207507781[ nm ]",
        "                                   　だけ増加しました。",
        "",
        "  静電容量は     87.5629937324894[ pF ]",
        "                                     だけ減少しました。",
       }},
      // No change at all counts as an increase, with plain zeros.
      {"no voltage", 0.0,
       {
        "",
        "  空乏層幅と静電容量の変化量について",
        "",
        "  ｎ形半導体側は 0[ nm ]",
        "  ｐ形半導体側は 0[ nm ]",
        "  全空乏層幅は   0[ nm ]",
        "                                   　だけ増加しました。",
        "",
        "  静電容量は     0[ pF ]",
        "                                     だけ増加しました。",
       }},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(info::pnReportLines(pnChangeFor(c.signedVoltage)), c.expected) << c.name;
  }
}

TEST(ChangeReport, PnWidthsTurnRoundOnlyWhenAllDecrease) {
  // One word covers all three widths, so a mixed set keeps its signs.
  const model::PnChange mixed =
      model::pnChange({1.0e-6, 1.2e-9}, 2e-9, {1.1e-6, 1.0e-9}, 1e-9);
  EXPECT_NEAR(mixed.nWidth, -100.0, 1e-9);
  EXPECT_NEAR(mixed.pWidth, 0.2, 1e-12);
  EXPECT_NEAR(mixed.totalWidth, -99.8, 1e-9);
  EXPECT_FALSE(mixed.widthsDecreased);
  EXPECT_NEAR(mixed.capacitance, 1000.0, 1e-9);
  EXPECT_FALSE(mixed.capacitanceDecreased);
}

TEST(ChangeReport, SchottkyReportsTheSemiconductorSide) {
  const struct {
    const char* name;
    info::Semiconductor side;
    double signedVoltage;
    Lines expected;
  } cases[] = {
      {"metal/p forward 0.1 V", info::Semiconductor::P, 0.1,
       {
        "",
        "  空乏層幅と静電容量の変化量について",
        "",
        "  ｐ 形半導体側は 24.3743594952184[ nm ]",
        "  全空乏層幅は    24.3743594952184[ nm ]",
        "                                   　だけ減少しました。",
        "  金属側は変化しません",
        "",
        "  静電容量は     356.455320091246[ pF ]",
        "                                     だけ増加しました。",
       }},
      {"metal/n reverse 0.1 V", info::Semiconductor::N, -0.1,
       {
        "",
        "  空乏層幅と静電容量の変化量について",
        "",
        "  ｎ 形半導体側は 22.4145368399258[ nm ]",
        "  全空乏層幅は    22.4145368399258[ nm ]",
        "                                   　だけ増加しました。",
        "  金属側は変化しません",
        "",
        "  静電容量は     277.036913592167[ pF ]",
        "                                     だけ減少しました。",
       }},
  };
  for (const auto& c : cases) {
    const double density =
        c.side == info::Semiconductor::P ? SchottkyDevice.acceptorDensity : SchottkyDevice.donorDensity;
    EXPECT_EQ(info::schottkyReportLines(c.side, schottkyChangeFor(density, c.signedVoltage)),
              c.expected)
        << c.name;
  }
}

TEST(ChangeReport, SchottkyZeroChangeCountsAsIncrease) {
  const model::SchottkyChange change = schottkyChangeFor(SchottkyDevice.acceptorDensity, 0.0);
  EXPECT_EQ(change.width, 0.0);
  EXPECT_EQ(change.capacitance, 0.0);
  EXPECT_FALSE(change.widthDecreased);
  EXPECT_FALSE(change.capacitanceDecreased);
}

// The word lines are indented to sit under the numbers of the lines above them.
TEST(ChangeReport, WordLinesKeepTheirIndent) {
  const struct {
    Lines lines;
    std::size_t widthWordLine;
  } reports[] = {
      {info::pnReportLines(pnChangeFor(0.1)), 6},
      {info::schottkyReportLines(info::Semiconductor::N,
                                 schottkyChangeFor(SchottkyDevice.donorDensity, 0.1)),
       5},
  };
  for (const auto& report : reports) {
    ASSERT_EQ(report.lines.size(), 10U);
    EXPECT_EQ(info_test::leadingBlanks(report.lines[report.widthWordLine]), "S35 F1");
    EXPECT_EQ(info_test::leadingBlanks(report.lines[9]), "S37");
  }
}

}  // namespace
