#include "info/Surprise.h"

#include <charconv>
#include <limits>
#include <string_view>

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
constexpr std::string_view LoadLabel = "メモリ使用率： ";
constexpr std::string_view PercentUnit = "%";
constexpr std::string_view TotalPhysicalLabel = "総物理メモリ： ";
constexpr std::string_view MegabytesUnit = "MB";
constexpr std::string_view AvailablePhysicalLabel = "残り物理メモリ： ";
constexpr std::string_view TotalPageFileLabel = "総ページングファイル： ";
constexpr std::string_view AvailablePageFileLabel = "残りページングファイル： ";
constexpr std::string_view HighLoadWarning = "メモリの使用率が高くなってきてるよ。あまり多くのアプリケーションを同時に起動してるとパソコンが不安定になってきます。";
constexpr std::string_view SystemHeading = "あなたのご使用のOSは・・・";
constexpr std::string_view Win32s =
    "Windows 3.1をお使いですね。                    "
    "古すぎです・・・。このプログラムが動いているのが不思議なくらいです。";
constexpr std::string_view Windows9x =
    "Windows 9x系をお使いですね。                    "
    "私はWindows98SEを愛用してます。ちなみにこのプログラムは98SEの下で開発しました。";
constexpr std::string_view YouUse = "をお使いですね。";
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

std::string figureLine(std::string_view label, std::uint64_t value, std::string_view unit) {
  std::string line(label);
  line += decimal(value);
  line += unit;
  return line;
}

// Megabytes drop the remainder: a count just under 1 MB shows as 0.
std::uint64_t megabytes(std::uint64_t bytes) { return bytes >> 20; }

constexpr std::uint32_t HighLoadPercent = 60;

std::vector<std::string> memoryLines(const std::optional<MemoryFigures>& memory) {
  std::vector<std::string> lines{std::string(MemoryHeading), std::string()};
  // Without figures the heading stands alone rather than showing invented numbers.
  if (!memory) return lines;
  lines.push_back(figureLine(LoadLabel, memory->load, PercentUnit));
  lines.push_back(figureLine(TotalPhysicalLabel, megabytes(memory->totalPhysical), MegabytesUnit));
  lines.push_back(
      figureLine(AvailablePhysicalLabel, megabytes(memory->availablePhysical), MegabytesUnit));
  lines.push_back(figureLine(TotalPageFileLabel, megabytes(memory->totalPageFile), MegabytesUnit));
  lines.push_back(
      figureLine(AvailablePageFileLabel, megabytes(memory->availablePageFile), MegabytesUnit));
  if (memory->load > HighLoadPercent) {
    lines.emplace_back();
    lines.emplace_back(HighLoadWarning);
  }
  return lines;
}

std::vector<std::string> systemLines(const SurpriseFacts& facts) {
  std::vector<std::string> lines{std::string(SystemHeading), std::string()};
  switch (facts.platformFamily.value_or(-1)) {
    case 0: lines.emplace_back(Win32s); break;
    case 1: lines.emplace_back(Windows9x); break;
    case 2: lines.emplace_back(WindowsNt); break;
    default:
      // Any other system is named as it names itself, and nothing more is claimed of it.
      if (!facts.systemName.empty()) lines.push_back(facts.systemName + std::string(YouUse));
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
    case 0: return {std::string(Hint)};
    case 1: return memoryLines(facts.memory);
    case 2: return systemLines(facts);
    case 3: return {std::string(Miss)};
    case 4: return {std::string(Fortune)};
    case 5: return {std::string(JunctionStructure)};
    case 6: return {std::string(WhyStep)};
    default: return {};
  }
}

}  // namespace info
