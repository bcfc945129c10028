/*
 * Checks the panel's surprise: a generator seeded with a second, the draw from 0 to 6 taken from
 * it, and the Japanese lines that belong to each draw. The line tests pass the draw and the facts
 * about the machine in directly, so they depend neither on chance nor on the computer they run on.
 * Facts left unset stand for queries that gave no answer, and the texts then shrink to their
 * headings. Expected texts are compared whole, blanks included, because the blanks shape the
 * layout in the memo.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "BlankRuns.h"
#include "info/Surprise.h"

namespace {

using info_test::blankRuns;

// The expected texts are written out here again, so a change of wording in the program has to be
// made here as well. The labels end in a blank because the number follows directly.
const std::string MemoryHeading = "あなたのパソコンの状態です。";
const std::string LoadLabel = "メモリ使用率： ";
const std::string TotalPhysicalLabel = "総物理メモリ： ";
const std::string AvailablePhysicalLabel = "残り物理メモリ： ";
const std::string TotalPageFileLabel = "総ページングファイル： ";
const std::string AvailablePageFileLabel = "残りページングファイル： ";
const std::string HighLoadWarning =
    "メモリの使用率が高くなってきてるよ。あまり多くのアプリケーションを同時に起動してるとパソコンが不安定になってきます。";
const std::string SystemHeading = "あなたのご使用のOSは・・・";

// What the panel shows as MB is a unit of 2^20 bytes.
constexpr std::uint64_t MiB = 1ULL << 20;
constexpr std::uint64_t GiB = 1ULL << 30;

TEST(RandomGenerator, SameSecondGivesSameSequence) {
  info::RandomGenerator first;
  info::RandomGenerator second;
  first.seed(1'700'000'123);
  second.seed(1'700'000'123);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(first.next(), second.next()) << "value " << i;

  // Seeding again starts over, whatever was drawn in between.
  first.seed(1'700'000'123);
  // A generator that has never drawn serves as the reference, so state left over from the five
  // draws above would show up as a difference.
  info::RandomGenerator fresh;
  fresh.seed(1'700'000'123);
  EXPECT_EQ(first.next(), fresh.next());
}

// Every draw is the first value after seeding with the current second, so the outcomes of
// consecutive seconds must be equally likely, and one second must not foretell the next.
TEST(RandomGenerator, FirstDrawsOfConsecutiveSecondsAreEvenlySpread) {
  // With 70,000 seconds each outcome is expected 10,000 times, and each of the 49 ordered pairs
  // about 1,429 times.
  constexpr int Seconds = 70'000;
  constexpr std::int64_t Start = 1'700'000'000;
  std::array<int, 7> counts{};
  std::array<int, 49> pairCounts{};
  std::uint32_t largest = 0;
  int previous = -1;
  for (int i = 0; i < Seconds; ++i) {
    info::RandomGenerator generator;
    generator.seed(Start + i);
    // The raw value is drawn from a copy, so generator itself is still at its first value when
    // RandomBelow uses it.
    info::RandomGenerator probe = generator;
    largest = std::max(largest, probe.next());
    const int draw = info::RandomBelow(generator, 7);
    // The range is asserted before the draw serves as an array index.
    ASSERT_GE(draw, 0);
    ASSERT_LT(draw, 7);
    ++counts[static_cast<std::size_t>(draw)];
    // A pair is stored as previous * 7 + draw: 3 followed by 5 lands at 26, and 26 / 7 and 26 % 7
    // give the 3 and 5 back for the message. The first second has no predecessor, hence the start
    // at -1.
    if (previous >= 0) ++pairCounts[static_cast<std::size_t>(previous * 7 + draw)];
    previous = draw;
  }
  EXPECT_LT(largest, 1U << 31);
  for (int outcome = 0; outcome < 7; ++outcome) {
    // The margin is 3 %, so each count must lie between 9,700 and 10,300. The pairs below are
    // rarer and scatter more, so they get 12 %, about 171 either way.
    EXPECT_NEAR(counts[static_cast<std::size_t>(outcome)], Seconds / 7.0, Seconds / 7.0 * 0.03)
        << "outcome " << outcome;
  }
  for (int pair = 0; pair < 49; ++pair) {
    EXPECT_NEAR(pairCounts[static_cast<std::size_t>(pair)], Seconds / 49.0, Seconds / 49.0 * 0.12)
        << "outcome " << pair / 7 << " followed by " << pair % 7;
  }
}

// No number from zero up lies below a bound of zero, so the answer is fixed at 0.
TEST(RandomGenerator, BelowZeroIsZero) {
  info::RandomGenerator generator;
  generator.seed(42);
  EXPECT_EQ(info::RandomBelow(generator, 0), 0);
}

// The smallest value is the delicate one: its magnitude, 2147483648, does not fit in an int32_t,
// so it cannot simply be negated before its digits are written.
TEST(NumberToText, WritesPlainDecimal) {
  const struct {
    std::int32_t value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {7, "7"},
      {-7, "-7"},
      {1000000, "1000000"},
      {std::numeric_limits<std::int32_t>::max(), "2147483647"},
      {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
  };
  for (const auto& c : cases) EXPECT_EQ(info::NumberToText(c.value), c.text);
}

TEST(SurpriseLines, SingleTextOutcomesAreOneLine) {
  const struct {
    int draw;
    std::string text;
  } cases[] = {
      {0, "  たまにクリックすれば何かわかるかも・・・"},
      {3, "残念、はずれ・・・"},
      {4, "今日のあなたの運勢は「大吉」です。"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(info::surpriseLines(c.draw, {}), std::vector<std::string>{c.text}) << "draw " << c.draw;
  }
}

// The explanations are one paragraph whose heading is padded out to a line of its own.
TEST(SurpriseLines, ExplanationsPadTheirHeadings) {
  // In the padding, F counts full-width blanks and S ordinary spaces, in the order they occur: "F1
  // S2" is one full-width blank and then two spaces.
  const struct {
    int draw;
    std::string heading;
    std::string padding;
  } cases[] = {
      {5, "「ｐｎ 接合の構造について」", "F1 S2 F12 S66"},
      {6, "「ｐｎ 接合が階段状になる理由」", "S85"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("draw " + std::to_string(c.draw));
    const std::vector<std::string> lines = info::surpriseLines(c.draw, {});
    ASSERT_EQ(lines.size(), 1U);
    ASSERT_TRUE(lines[0].starts_with(c.heading));
    // The rest begins right after the heading, so its first run of blanks is the padding. The loop
    // starts at 1 to skip it and requires each later run to be a single space, which breaks no
    // line.
    const std::string_view rest = std::string_view(lines[0]).substr(c.heading.size());
    EXPECT_EQ(info_test::leadingBlanks(rest), c.padding);
    const std::vector<std::string> runs = blankRuns(rest);
    for (std::size_t i = 1; i < runs.size(); ++i) EXPECT_EQ(runs[i], "S1") << "run " << i;
  }
}

// Amounts are divided by 2^20 and cut: MiB - 1 gives 0 and 2 * MiB - 1 gives 1. The last row needs
// 64-bit arithmetic to the end, since 2^52 bytes are 4294967296 MB, one more than 32 bits can
// hold. The warning starts above a load of 60.
TEST(SurpriseLines, MemoryStatusInMegabytes) {
  const struct {
    const char* name;
    info::MemoryFigures figures;
    std::array<const char*, 5> numbers;  // load, then the four amounts in megabytes
    bool warned;
  } cases[] = {
      {"load 60 is not high", {60, 512 * MiB, 100 * MiB, GiB, 600 * MiB},
       {"60", "512", "100", "1024", "600"}, false},
      {"load 61 is high", {61, 512 * MiB, 100 * MiB, GiB, 600 * MiB},
       {"61", "512", "100", "1024", "600"}, true},
      {"load 100 is high", {100, 512 * MiB, 0, GiB, 0}, {"100", "512", "0", "1024", "0"}, true},
      {"remainders are dropped", {0, MiB - 1, 0, MiB, 2 * MiB - 1}, {"0", "0", "0", "1", "1"}, false},
      {"beyond 32 bits", {10, 64 * GiB, 48 * GiB + MiB - 1, 1ULL << 52, 1ULL << 44},
       {"10", "65536", "49152", "4294967296", "16777216"}, false},
  };
  for (const auto& c : cases) {
    std::vector<std::string> expected{
        MemoryHeading,
        "",
        LoadLabel + c.numbers[0] + "%",
        TotalPhysicalLabel + c.numbers[1] + "MB",
        AvailablePhysicalLabel + c.numbers[2] + "MB",
        TotalPageFileLabel + c.numbers[3] + "MB",
        AvailablePageFileLabel + c.numbers[4] + "MB",
    };
    // The warning is added after the figures with a blank line between, so the seven lines above
    // are the same with or without it.
    if (c.warned) {
      expected.push_back("");
      expected.push_back(HighLoadWarning);
    }
    info::SurpriseFacts facts;
    facts.memory = c.figures;
    EXPECT_EQ(info::surpriseLines(1, facts), expected) << c.name;
  }
}

TEST(SurpriseLines, FailedMemoryQueryShowsOnlyTheHeading) {
  EXPECT_EQ(info::surpriseLines(1, {}), (std::vector<std::string>{MemoryHeading, ""}));
}

TEST(SurpriseLines, PlatformFamilyRemark) {
  const std::string remarks[] = {
      "Windows 3.1をお使いですね。                    古すぎです・・・。このプログラムが動いているのが不思議なくらいです。",
      "Windows 9x系をお使いですね。                    私はWindows98SEを愛用してます。ちなみにこのプログラムは98SEの下で開発しました。",
      "Windows NT系をお使いですね。                    特にWindows2000は安定性抜群ですよね。落ちる事がほとんど無い。たまに青画面になると驚きますが・・・",
  };
  for (int family = 0; family < 3; ++family) {
    info::SurpriseFacts facts;
    facts.platformFamily = family;
    EXPECT_EQ(info::surpriseLines(2, facts),
              (std::vector<std::string>{SystemHeading, "", remarks[family]}))
        << "family " << family;
    // Twenty spaces end the first sentence's line.
    EXPECT_EQ(blankRuns(remarks[family]), (std::vector<std::string>{"S1", "S20"}));
  }
  // Numbers on either side of the three known families and a missing family are treated alike:
  // heading and blank line, no remark. The -99 only labels the missing one in a failure message.
  for (std::optional<int> family : {std::optional<int>(3), std::optional<int>(-1),
                                    std::optional<int>()}) {
    info::SurpriseFacts facts;
    facts.platformFamily = family;
    EXPECT_EQ(info::surpriseLines(2, facts), (std::vector<std::string>{SystemHeading, ""}))
        << "family " << family.value_or(-99);
  }
}

TEST(SurpriseLines, OtherSystemsAreNamedAsTheyNameThemselves) {
  info::SurpriseFacts facts;
  facts.systemName = "Debian GNU/Linux 12 (bookworm)";
  EXPECT_EQ(info::surpriseLines(2, facts),
            (std::vector<std::string>{SystemHeading, "",
                                      "Debian GNU/Linux 12 (bookworm)をお使いですね。"}));
  // systemName is still set from above, so this shows that the family is preferred when both are
  // known.
  facts.platformFamily = 2;  // a Windows family keeps its own remark
  EXPECT_TRUE(info::surpriseLines(2, facts).back().starts_with("Windows NT系をお使いですね。"));
}

// The valid draws are 0 to 6; the neighbours on both sides give no lines at all, not even a
// heading.
TEST(SurpriseLines, NoOutcomeBeyondTheSeven) {
  EXPECT_TRUE(info::surpriseLines(-1, {}).empty());
  EXPECT_TRUE(info::surpriseLines(7, {}).empty());
}

}  // namespace
