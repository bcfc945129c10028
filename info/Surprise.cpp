#include "info/Surprise.h"

#include <charconv>
#include <limits>
#include <string_view>

#include "text/Language.h"

namespace info {

namespace {

constexpr std::string_view Hint = "  たまにクリックすれば何かわかるかも・・・";
constexpr std::string_view Miss = "残念、はずれ・・・";
constexpr std::string_view Fortune = "今日のあなたの運勢は「大吉」です。";
constexpr std::string_view JunctionStructure =
    "「ｐｎ 接合の構造について」　  　　　　　　　　　　　　                                                                  "
    "ｐｎ 接合は結晶中でｐ 形半導体とｎ 形半導体が隣接している領域の事をいう。また、ｐ 形半導体とｎ 形半導体が同じ物質であるものを ”ホモ接合” 、異なる物質であるものを”ヘテロ接合” という。このプログラムでは ”ホモ接合” を取り扱っています。";
constexpr std::string_view WhyStep =
    "「ｐｎ 接合が階段状になる理由」                                                                                     "
    "ｐ 形とｎ 形の半導体を接触させると拡散により、ｐ形の多数キャリア ”正孔”がｎ 形に、ｎ 形の多数キャリア ”電子”がｐ 形に移動する。（接合境界付近）そのためｎ 形領域の接合境界付近では正にイオン化したドナーが残るため、その部分は電位が上がる。逆に電子の位置エネルギーが減るためフェルミ準位が下がる。（ｐ 形領域でも同様な現象が起きている）電子と正孔の移動はフェルミ準位が一致するまで続き、熱平衡状態になる。";
constexpr std::string_view MemoryHeading = "あなたのパソコンの状態です。";
constexpr std::string_view LoadLine = "メモリ使用率： {0}%";
constexpr std::string_view TotalPhysicalLine = "総物理メモリ： {0}MB";
constexpr std::string_view AvailablePhysicalLine = "残り物理メモリ： {0}MB";
constexpr std::string_view TotalPageFileLine = "総ページングファイル： {0}MB";
constexpr std::string_view AvailablePageFileLine = "残りページングファイル： {0}MB";
constexpr std::string_view HighLoadWarning = "メモリの使用率が高くなってきてるよ。あまり多くのアプリケーションを同時に起動してるとパソコンが不安定になってきます。";
constexpr std::string_view SystemHeading = "あなたのご使用のOSは・・・";
constexpr std::string_view Win32s =
    "Windows 3.1をお使いですね。                    "
    "古すぎです・・・。このプログラムが動いているのが不思議なくらいです。";
constexpr std::string_view Windows9x =
    "Windows 9x系をお使いですね。                    "
    "私はWindows98SEを愛用してます。ちなみにこのプログラムは98SEの下で開発しました。";
constexpr std::string_view YouUse = "{0}をお使いですね。";
constexpr std::string_view WindowsNt =
    "Windows NT系をお使いですね。                    "
    "特にWindows2000は安定性抜群ですよね。落ちる事がほとんど無い。たまに青画面になると驚きますが・・・";

// The splitmix64 finaliser: every draw is the first value after seeding with the current
// second, so neighbouring seeds must already give unrelated outputs.
std::uint64_t mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// The megabytes of a very large machine can exceed a 32-bit integer; such an amount is
// still written in full rather than wrapped.
std::string decimal(std::uint64_t value) {
  if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
    return NumberToText(static_cast<std::int32_t>(value));
  }
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string figureLine(std::string_view pattern, std::uint64_t value) {
  return text::format(pattern, {decimal(value)});
}

// A text in the language in force. The Japanese is one padded paragraph, a single memo line;
// the English puts each paragraph on a line of its own ("\n" between them in the catalogue).
void addParagraphs(std::vector<std::string>& lines, std::string_view japanese) {
  const std::string_view shown = text::tr(japanese);
  for (std::size_t start = 0;;) {
    const std::size_t end = shown.find('\n', start);
    lines.emplace_back(shown.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

std::vector<std::string> paragraphs(std::string_view japanese) {
  std::vector<std::string> lines;
  addParagraphs(lines, japanese);
  return lines;
}

// Megabytes drop the remainder: a count just under 1 MB shows as 0.
std::uint64_t megabytes(std::uint64_t bytes) { return bytes >> 20; }

constexpr std::uint32_t HighLoadPercent = 60;

std::vector<std::string> memoryLines(const std::optional<MemoryFigures>& memory) {
  std::vector<std::string> lines{std::string(text::tr(MemoryHeading)), std::string()};
  // Without figures the heading stands alone rather than showing invented numbers.
  if (!memory) return lines;
  lines.push_back(figureLine(LoadLine, memory->load));
  lines.push_back(figureLine(TotalPhysicalLine, megabytes(memory->totalPhysical)));
  lines.push_back(figureLine(AvailablePhysicalLine, megabytes(memory->availablePhysical)));
  lines.push_back(figureLine(TotalPageFileLine, megabytes(memory->totalPageFile)));
  lines.push_back(figureLine(AvailablePageFileLine, megabytes(memory->availablePageFile)));
  if (memory->load > HighLoadPercent) {
    lines.emplace_back();
    lines.emplace_back(text::tr(HighLoadWarning));
  }
  return lines;
}

std::vector<std::string> systemLines(const SurpriseFacts& facts) {
  std::vector<std::string> lines{std::string(text::tr(SystemHeading)), std::string()};
  switch (facts.platformFamily.value_or(-1)) {
    case 0: addParagraphs(lines, Win32s); break;
    case 1: addParagraphs(lines, Windows9x); break;
    case 2: addParagraphs(lines, WindowsNt); break;
    default:
      // Any other system is named as it names itself, and nothing more is claimed of it.
      if (!facts.systemName.empty()) lines.push_back(text::format(YouUse, {facts.systemName}));
      break;
  }
  return lines;
}

}  // namespace

void RandomGenerator::seed(std::int64_t seconds) { state_ = static_cast<std::uint64_t>(seconds); }

std::uint32_t RandomGenerator::next() {
  state_ += 0x9E3779B97F4A7C15ULL;
  return static_cast<std::uint32_t>(mix(state_) >> 33);
}

int RandomBelow(RandomGenerator& generator, int n) {
  if (n == 0) return 0;
  return static_cast<int>(generator.next()) % n;
}

std::string NumberToText(std::int32_t value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::vector<std::string> surpriseLines(int draw, const SurpriseFacts& facts) {
  switch (draw) {
    case 0: return paragraphs(Hint);
    case 1: return memoryLines(facts.memory);
    case 2: return systemLines(facts);
    case 3: return paragraphs(Miss);
    case 4: return paragraphs(Fortune);
    case 5: return paragraphs(JunctionStructure);
    case 6: return paragraphs(WhyStep);
    default: return {};
  }
}

}  // namespace info
