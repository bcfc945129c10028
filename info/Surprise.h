#pragma once
// The surprise item: seven outcomes drawn after a fresh seeding from the clock.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace info {

struct MemoryFigures {
  std::uint32_t load = 0;              // per cent in use, 0..100
  std::uint64_t totalPhysical = 0;     // bytes
  std::uint64_t availablePhysical = 0;
  std::uint64_t totalPageFile = 0;
  std::uint64_t availablePageFile = 0;
};

// Platform families: 0 Win32s, 1 the 95/98/Me family, 2 the NT family; anything else
// (or none, off Windows) is unknown. Off Windows the system's own name is told instead
// ("Debian GNU/Linux 12 (bookworm)"), empty when the system does not say.
struct SurpriseFacts {
  std::optional<MemoryFigures> memory;  // empty when the query failed
  std::optional<int> platformFamily;
  std::string systemName;
};

// A small pseudo-random generator of our own: seeded with whole seconds, it yields
// non-negative values below 2^31.
class RandomGenerator {
 public:
  void seed(std::int64_t seconds);
  std::uint32_t next();

 private:
  std::uint64_t state_ = 0;
};

// n == 0 gives 0; otherwise the generator's next value modulo n.
int RandomBelow(RandomGenerator& generator, int n);

// Decimal text of a signed 32-bit integer.
std::string NumberToText(std::int32_t value);

// The lines Memo2 shows for draw 0..6 in the language in force (a single Japanese text is one
// line; its English may be a few, one per paragraph).
std::vector<std::string> surpriseLines(int draw, const SurpriseFacts& facts);

}  // namespace info
