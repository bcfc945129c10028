// The information panel's texts in English: every text the panel can show reads as English,
// asks the catalogue for nothing it lacks, and is laid out as paragraphs the memo wraps, not
// as Japanese padding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "info/ChangeReport.h"
#include "info/HelpTopics.h"
#include "info/Surprise.h"
#include "text/Language.h"

namespace {

using Lines = std::vector<std::string>;

// Each test gets a fresh fixture, so the language is already English when SetUp runs and stays so
// through TearDown. Clearing the record of untranslated texts on both sides means the check that
// closes each test covers only the lookups of that test, and leaves nothing behind for the next
// one.
class InfoInEnglish : public ::testing::Test {
 protected:
  void SetUp() override { text::forgetUntranslated(); }
  void TearDown() override { text::forgetUntranslated(); }

  // Every line English; in the padded memo of the topics and the surprise, none that it
  // would break at a run of blanks.
  static void expectEnglishLines(const std::string& what, const Lines& lines, bool padded = true) {
    // The helper runs many times in loops, so the trace names the topic, draw or family in a
    // failure message.
    SCOPED_TRACE(what);
    // Without this an empty list would pass, since the loop below would have nothing to check.
    EXPECT_FALSE(lines.empty());
    for (const std::string& line : lines) {
      EXPECT_FALSE(text::hasJapanese(line)) << line;
      // The reports pass false here because they align their columns with runs of blanks, which
      // paddedLines could take for breaks.
      if (padded) {
        EXPECT_EQ(info::paddedLines(line).size(), 1U) << line;
      }
    }
  }

  // Cuts at each newline and keeps empty pieces: "a\n\nb" gives "a", "" and "b", and an empty text
  // gives one empty line.
  static Lines split(std::string_view text) {
    Lines lines;
    for (std::size_t start = 0;;) {
      const std::size_t end = text.find('\n', start);
      // When no newline is left, end is npos, and as a count that takes the rest of the text.
      // Otherwise end - start leaves the newline itself out.
      lines.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
      if (end == std::string_view::npos) return lines;
      start = end + 1;
    }
  }

  text::LanguageScope english{text::Language::English};
};

TEST_F(InfoInEnglish, IntroductionItemsAndTopics) {
  const auto intro = info::introductionLines();
  expectEnglishLines("introduction", Lines(intro.begin(), intro.end()));
  EXPECT_TRUE(intro[4].empty());
  // helpItems() gives the Japanese texts that serve as keys, so each is translated here before it
  // is checked. The introduction and topics are checked just as their functions return them.
  for (std::string_view item : info::helpItems()) expectEnglishLines("item", {std::string(text::tr(item))});
  for (int topic = 0; topic < 4; ++topic)
    expectEnglishLines("topic " + std::to_string(topic), split(info::helpTopicText(topic)));
  // The steps of the basic use each begin a paragraph of their own.
  const Lines steps = split(info::helpTopicText(1));
  // The count is fixed first, because the loop below runs over whatever steps there are and would
  // accept a text that lost its last ones.
  ASSERT_EQ(steps.size(), 5U);
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_TRUE(steps[i].starts_with(std::to_string(i + 1) + ". "));
  EXPECT_TRUE(info::helpTopicText(4).empty());
  // This has to come after the calls above, since they are what would add entries to the record.
  EXPECT_EQ(text::untranslated(), Lines{});
}

TEST_F(InfoInEnglish, EverySurpriseOutcome) {
  info::SurpriseFacts busy;
  // The load of 61 is just high enough to bring up the warning, so draw 1 covers that text too.
  // The free memory is one byte short of a megabyte and must read as 0 MB.
  busy.memory = info::MemoryFigures{61, 8ull << 30, (1ull << 20) - 1, 10ull << 30, 3ull << 20};
  for (int draw = 0; draw < 7; ++draw) expectEnglishLines("draw " + std::to_string(draw), info::surpriseLines(draw, busy));
  // The facts in busy name no platform, so the remarks for the three Windows families need facts
  // of their own.
  for (int family = 0; family < 3; ++family) {
    info::SurpriseFacts facts;
    facts.platformFamily = family;
    expectEnglishLines("family " + std::to_string(family), info::surpriseLines(2, facts));
  }
  EXPECT_EQ(text::untranslated(), Lines{});

  // The figures keep their numbers and units; a system names itself inside the sentence.
  const Lines memory = info::surpriseLines(1, busy);
  // Nine lines are the heading, a blank, five figures, a blank and the warning; the indexes below
  // rely on that.
  ASSERT_EQ(memory.size(), 9U);
  EXPECT_EQ(memory[2], "Memory in use: 61%");
  EXPECT_EQ(memory[3], "Total physical memory: 8192 MB");
  EXPECT_EQ(memory[4], "Free physical memory: 0 MB");
  info::SurpriseFacts other;
  other.systemName = "Debian GNU/Linux 12 (bookworm)";
  EXPECT_EQ(info::surpriseLines(2, other).back(), "You are using Debian GNU/Linux 12 (bookworm).");
  // The explanations put their heading on a line of its own.
  for (int draw : {5, 6}) {
    const Lines lines = info::surpriseLines(draw, {});
    ASSERT_EQ(lines.size(), 2U) << draw;
    EXPECT_TRUE(lines[0].starts_with("“")) << lines[0];
  }
}

TEST_F(InfoInEnglish, ReportsAndTheNoteOnTheScale) {
  const model::PnChange narrower{.nWidth = 77.0399821467547,
                                 .pWidth = 0.0770399821467547,
                                 .totalWidth = 77.1170221289014,
                                 .capacitance = 112.664751257699,
                                 .widthsDecreased = true,
                                 .capacitanceDecreased = false};
  const Lines pn = info::pnReportLines(narrower);
  expectEnglishLines("pn", pn, false);
  ASSERT_EQ(pn.size(), 10U);
  EXPECT_EQ(pn[3], "  n-type side      77.0399821467547[ nm ]");
  EXPECT_EQ(pn[6], "                       decreased by these amounts.");
  EXPECT_EQ(pn[9], "                       increased by this amount.");
  // The opposite case to the one above, so both wordings are seen for widths and for capacitance.
  const model::SchottkyChange wider{
      .width = 22.4145368399258, .capacitance = 277.036913592167, .widthDecreased = false, .capacitanceDecreased = true};
  for (info::Semiconductor side : {info::Semiconductor::P, info::Semiconductor::N}) {
    const Lines schottky = info::schottkyReportLines(side, wider);
    expectEnglishLines("Schottky", schottky, false);
    ASSERT_EQ(schottky.size(), 10U);
    EXPECT_EQ(schottky[3], std::string("  ") + (side == info::Semiconductor::P ? "p" : "n") +
                               "-type side      22.4145368399258[ nm ]");
    EXPECT_EQ(schottky[5], "                       increased by these amounts.");
    EXPECT_EQ(schottky[9], "                       decreased by this amount.");
  }

  // A factor of 1 means that part is not reduced and drops out of the note, as in the second and
  // third rows. A share too small for a whole percent, 0.001, reads "<1%", while 0.015 keeps its
  // decimal as 1.5%.
  const struct {
    double voltage, width;
    std::string note;
  } notes[] = {
      {0.2, 0.545, "※ Drawn smaller: voltage shift 20%, widths 54%"},
      {0.015, 1, "※ Drawn smaller: voltage shift 1.5%"},
      {1, 0.001, "※ Drawn smaller: widths <1%"},
  };
  for (const auto& n : notes) EXPECT_EQ(info::fitNote(n.voltage, n.width), n.note);
  EXPECT_EQ(text::untranslated(), Lines{});
}

}  // namespace
