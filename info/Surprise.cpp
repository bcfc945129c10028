#include "info/Surprise.h"

#include <charconv>
#include <limits>
#include <string_view>

#include "text/Texts.h"

namespace info {

namespace {

using text::Info;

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

std::string figureLine(Info pattern, std::uint64_t value) {
  return text::format(pattern, {decimal(value)});
}

// A text in the language in force. The Japanese is one padded paragraph, a single memo line;
// the English puts each paragraph on a line of its own ("\n" between them in its table).
void addParagraphs(std::vector<std::string>& lines, Info id) {
  const std::string_view shown = text::tr(id);
  for (std::size_t start = 0;;) {
    const std::size_t end = shown.find('\n', start);
    lines.emplace_back(shown.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

std::vector<std::string> paragraphs(Info id) {
  std::vector<std::string> lines;
  addParagraphs(lines, id);
  return lines;
}

// Megabytes drop the remainder: a count just under 1 MB shows as 0.
std::uint64_t megabytes(std::uint64_t bytes) { return bytes >> 20; }

constexpr std::uint32_t HighLoadPercent = 60;

std::vector<std::string> memoryLines(const std::optional<MemoryFigures>& memory) {
  std::vector<std::string> lines{std::string(text::tr(Info::MemoryHeading)), std::string()};
  // Without figures the heading stands alone rather than showing invented numbers.
  if (!memory) return lines;
  lines.push_back(figureLine(Info::MemoryLoad, memory->load));
  lines.push_back(figureLine(Info::MemoryTotalPhysical, megabytes(memory->totalPhysical)));
  lines.push_back(figureLine(Info::MemoryAvailablePhysical, megabytes(memory->availablePhysical)));
  lines.push_back(figureLine(Info::MemoryTotalPageFile, megabytes(memory->totalPageFile)));
  lines.push_back(figureLine(Info::MemoryAvailablePageFile, megabytes(memory->availablePageFile)));
  if (memory->load > HighLoadPercent) {
    lines.emplace_back();
    lines.emplace_back(text::tr(Info::HighLoadWarning));
  }
  return lines;
}

std::vector<std::string> systemLines(const SurpriseFacts& facts) {
  std::vector<std::string> lines{std::string(text::tr(Info::SystemHeading)), std::string()};
  switch (facts.platformFamily.value_or(-1)) {
    case 0: addParagraphs(lines, Info::Win32s); break;
    case 1: addParagraphs(lines, Info::Windows9x); break;
    case 2: addParagraphs(lines, Info::WindowsNt); break;
    default:
      // Any other system is named as it names itself, and nothing more is claimed of it.
      if (!facts.systemName.empty()) lines.push_back(text::format(Info::OtherSystem, {facts.systemName}));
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
    case 0: return paragraphs(Info::Hint);
    case 1: return memoryLines(facts.memory);
    case 2: return systemLines(facts);
    case 3: return paragraphs(Info::Miss);
    case 4: return paragraphs(Info::Fortune);
    case 5: return paragraphs(Info::JunctionStructure);
    case 6: return paragraphs(Info::WhyStep);
    default: return {};
  }
}

}  // namespace info
