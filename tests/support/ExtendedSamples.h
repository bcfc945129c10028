#pragma once
// Deterministic operands for the extended arithmetic and decimal texts for the parser, the
// same on every target: the x86-64 differential tests compare them with the hardware, and
// the portable tests hash the results of the very same stream, so that a target whose
// hash matches computed the bits the hardware computes.
#include <cstdint>
#include <string>

#include "model/Extended.h"

namespace samples {

// splitmix64: tiny, fully specified, identical everywhere.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform enough in [0, n) for test data.
  std::uint64_t below(std::uint64_t n) { return next() % n; }
  bool coin() { return (next() & 1) != 0; }

 private:
  std::uint64_t state_;
};

inline model::Extended make(std::uint16_t signExponent, std::uint64_t significand) {
  return model::Extended::fromBits(signExponent, significand);
}

// A canonical finite encoding with the given biased exponent (0 makes a subnormal).
inline model::Extended finite(bool negative, int biased, std::uint64_t significand) {
  if (biased <= 0) {
    biased = 0;
    significand &= ~(1ull << 63);
  } else {
    if (biased > 0x7FFE) biased = 0x7FFE;
    significand |= 1ull << 63;
  }
  return make(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased), significand);
}

constexpr int Bias = 16383;

// Significands rich in edge patterns: random, few significant bits (exact products and
// sums, exact halves), runs of ones (carries), near-halves of the last bit.
inline std::uint64_t significand(Random& r) {
  switch (r.below(6)) {
    case 0: {
      const int bits = 1 + static_cast<int>(r.below(33));
      return r.next() & ~((~0ull) >> bits);  // only the top `bits` bits may be set
    }
    case 1: return ~0ull << r.below(64);
    case 2: return (r.next() | (1ull << 63)) & ~1ull;
    case 3: return (1ull << 63) | r.below(4);
    default: return r.next();
  }
}

// Every draw is a statement of its own: the order in which a compiler evaluates function
// arguments differs between targets, and the streams must not.
inline model::Extended special(Random& r) {
  const auto kind = r.below(9);
  const bool negative = r.coin();
  const std::uint64_t bits = r.next();
  const auto small = static_cast<int>(r.below(64));
  switch (kind) {
    case 0: return negative ? -model::Extended{} : model::Extended{};
    case 1: return negative ? -model::Extended::infinity() : model::Extended::infinity();
    case 2: return make(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | 0x7FFF),
                        (3ull << 62) | (bits >> 2));  // a quiet NaN with some payload
    case 3: return finite(negative, 0x7FFE, ~0ull);          // the largest finite value
    case 4: return finite(negative, 1, 1ull << 63);          // the smallest normal
    case 5: return finite(negative, 0, 1 + bits % 3);        // the smallest subnormals
    case 6: return finite(negative, 0, bits >> small);
    case 7: return finite(negative, Bias, 1ull << 63);       // +-1
    default: return finite(negative, static_cast<int>(1 + (bits >> 1) % 0x7FFE), r.next());
  }
}

enum class Operation { Add, Subtract, Multiply, Divide, SquareRoot };

struct Operands {
  model::Extended a, b;
};

// Two operands for `op`, drawn from families that reach every path: the whole range,
// close exponents (alignment and sticky bits), cancellation, results around the subnormal
// boundary and the overflow threshold, exact quotients and squares and their neighbours,
// and the special values.
inline Operands operands(Random& r, Operation op) {
  const bool sa = r.coin(), sb = r.coin();
  const std::uint64_t ma = significand(r), mb = significand(r);
  const int family = static_cast<int>(r.below(10));
  auto any = [&] { return static_cast<int>(r.below(0x7FFF)); };
  if (family == 0) return {special(r), r.coin() ? special(r) : finite(sb, any(), mb)};
  if (family == 1) return {finite(sa, any(), ma), finite(sb, any(), mb)};
  if (op == Operation::SquareRoot) {
    if (family <= 4) {
      // Exact squares (a root of at most 32 bits) and one unit either side.
      const std::uint64_t top = r.next() | (1ull << 63);
      const std::uint64_t root = top >> static_cast<int>(32 + r.below(32));
      const unsigned __int128 square = static_cast<unsigned __int128>(root) * root;
      int lead = 127;
      while (((square >> lead) & 1) == 0) --lead;
      std::uint64_t m = static_cast<std::uint64_t>(square << (127 - lead) >> 64);
      m += static_cast<std::uint64_t>(static_cast<int>(r.below(3)) - 1);
      const int scale = 2 * (static_cast<int>(r.below(16000)) - 8000);
      return {finite(false, Bias + scale + (r.coin() ? 0 : 1), m), {}};
    }
    if (family <= 6) return {finite(false, static_cast<int>(r.below(80)), ma), {}};
    return {finite(false, any(), ma), {}};
  }
  const int ea = any();
  switch (family) {
    case 2:
    case 3: {
      // Close exponents, both within a significand's length or just beyond.
      const int eb = ea + static_cast<int>(r.below(141)) - 70;
      return {finite(sa, ea, ma), finite(sb, eb, mb)};
    }
    case 4: {
      // Cancellation: nearly equal magnitudes.
      const int eb = ea + static_cast<int>(r.below(3)) - 1;
      const std::uint64_t flips = r.next();
      const std::uint64_t near = ma ^ (flips >> static_cast<int>(r.below(64)));
      return {finite(sa, ea, ma), finite(sb, eb, near)};
    }
    case 5: {
      // Results around the subnormal range: exponents summing (or differing) to about -16382.
      const int target = static_cast<int>(r.below(200)) - 100;
      const int x = static_cast<int>(r.below(16000));
      if (op == Operation::Multiply)
        return {finite(sa, Bias + x, ma), finite(sb, Bias - 16382 - x + target, mb)};
      if (op == Operation::Divide)
        return {finite(sa, Bias - 16382 + target + (x - 8000) + 16000, ma),
                finite(sb, Bias + (x - 8000) + 16000, mb)};
      return {finite(sa, static_cast<int>(r.below(70)), ma), finite(sb, static_cast<int>(r.below(70)), mb)};
    }
    case 6: {
      // Results around the overflow threshold.
      const int target = 16383 - static_cast<int>(r.below(70));
      const int x = static_cast<int>(r.below(16000));
      if (op == Operation::Multiply)
        return {finite(sa, Bias + x, ma), finite(sb, Bias + target - x + static_cast<int>(r.below(3)), mb)};
      if (op == Operation::Divide)
        return {finite(sa, Bias + target - x, ma), finite(sb, Bias - x - static_cast<int>(r.below(3)), mb)};
      return {finite(sa, 0x7FFE - static_cast<int>(r.below(3)), ma), finite(sb, 0x7FFE - static_cast<int>(r.below(70)), mb)};
    }
    case 7: {
      // Exact quotients: a = q * b with short q and b, then a unit either side.
      const std::uint64_t q = (r.next() >> 32) | (1ull << 31);
      const std::uint64_t d = (r.next() >> 32) | (1ull << 31);
      std::uint64_t product = q * d;
      int shift = 0;
      while ((product >> 63) == 0) {
        product <<= 1;
        ++shift;
      }
      product += static_cast<std::uint64_t>(static_cast<int>(r.below(3)) - 1);
      const int eb = static_cast<int>(r.below(32000)) + 300;
      return {finite(sa, eb + 1 - shift + static_cast<int>(r.below(40)) - 20, product),
              finite(sb, eb, d << 32)};
    }
    default:
      // Ordinary magnitudes, as the program forms them.
      return {finite(sa, Bias + static_cast<int>(r.below(200)) - 100, ma),
              finite(sb, Bias + static_cast<int>(r.below(200)) - 100, mb)};
  }
}

inline model::Extended apply(Operation op, model::Extended a, model::Extended b) {
  switch (op) {
    case Operation::Add: return a + b;
    case Operation::Subtract: return a - b;
    case Operation::Multiply: return a * b;
    case Operation::Divide: return a / b;
    case Operation::SquareRoot: return sqrt(a);
  }
  return {};
}

// Values for the conversions to double and to an integer: the whole range, the double's
// subnormal range and overflow threshold, and its rounding ties (the 11 dropped bits at and
// next to one half).
inline model::Extended conversionValue(Random& r) {
  const bool negative = r.coin();
  std::uint64_t m = r.next();
  switch (r.below(6)) {
    case 0: return special(r);
    case 1: return finite(negative, Bias - 1022 - static_cast<int>(r.below(70)), m);
    case 2: return finite(negative, Bias + 1023 - static_cast<int>(r.below(2)), m | 0xFFFFFFFFFFFFF000ull);
    case 3:
      m = (m & ~0x7FFull) | (0x400 + (r.below(3) - 1));
      return finite(negative, Bias + static_cast<int>(r.below(2200)) - 1100, m);
    case 4: return finite(negative, Bias + static_cast<int>(r.below(70)) - 3, m);
    default: return finite(negative, static_cast<int>(r.below(0x7FFF)), m);
  }
}

// Decimal entries: short and long digit strings, a point anywhere, exponents across (and
// beyond) the whole range, the entry syntax's optional parts.
inline std::string decimalText(Random& r) {
  std::string text;
  if (r.below(8) == 0) text += "  ";
  if (r.coin()) text += r.coin() ? "-" : "+";
  std::size_t digits;
  switch (r.below(10)) {
    case 0: digits = 40 + r.below(100); break;
    case 1: digits = r.below(30) == 0 ? 1000 + r.below(11000) : 20 + r.below(40); break;
    default: digits = 1 + r.below(21); break;
  }
  const std::size_t point = r.below(digits + 2);
  const std::size_t zeros = r.below(4) == 0 ? r.below(30) : 0;  // leading zeros
  for (std::size_t i = 0; i < digits + zeros; ++i) {
    if (i == point) text += '.';
    text += i < zeros ? '0' : static_cast<char>('0' + r.below(10));
  }
  if (r.below(5) != 0) {
    text += r.coin() ? 'e' : 'E';
    if (r.coin()) text += r.coin() ? "-" : "+";
    std::int64_t exponent;
    switch (r.below(6)) {
      case 0: exponent = static_cast<std::int64_t>(r.below(10000)); break;  // the whole range
      case 1: exponent = 4900 + static_cast<std::int64_t>(r.below(120)); break;  // the edges
      case 2: exponent = 290 + static_cast<std::int64_t>(r.below(40)); break;    // the double's edges
      default: exponent = static_cast<std::int64_t>(r.below(30)); break;
    }
    text += std::to_string(exponent);
  }
  return text;
}

// Values for the format: the whole range and exact 16-digit decimal ties (an odd multiple of
// 5 in the 16th digit, exactly representable) with their neighbours.
inline model::Extended formatValue(Random& r) {
  if (r.below(3) != 0) {
    if (r.below(10) == 0) return special(r);
    const bool negative = r.coin();
    const auto biased = static_cast<int>(r.below(0x7FFF));
    return finite(negative, biased, r.next());
  }
  // A 16-digit D = M * 5^k ending in 5 (M odd) is the value M * 2^-k * 10^... : pick k and M
  // with D in [10^15, 10^16), the value D * 10^-k = M * 2^-k.
  const int k = 1 + static_cast<int>(r.below(22));
  std::uint64_t five = 1;
  for (int i = 0; i < k; ++i) five *= 5;
  const std::uint64_t low = 1'000'000'000'000'000ull / five + 1;
  const std::uint64_t high = 10'000'000'000'000'000ull / five;
  if (low >= high) return finite(false, Bias, 1ull << 63);
  const std::uint64_t m = (low + r.below(high - low)) | 1;
  int lead = 63;
  while (((m >> lead) & 1) == 0) --lead;
  const std::uint64_t significand = (m << (63 - lead)) + static_cast<std::uint64_t>(static_cast<int>(r.below(3)) - 1);
  const int scale = static_cast<int>(r.below(30)) - 15;  // sometimes scaled: no tie any more
  const bool negative = r.coin();
  return finite(negative, Bias + lead - k + (r.below(4) == 0 ? scale : 0), significand);
}

// FNV-1a over result bits, to compare whole streams across targets.
class Hash {
 public:
  void add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      value_ ^= (v >> (8 * i)) & 0xFF;
      value_ *= 0x100000001B3ull;
    }
  }
  void add(model::Extended e) {
    // Every NaN counts alike: only its being a NaN is promised.
    if (e.isNaN()) {
      add(0x7FFFull);
      return;
    }
    add(e.significandBits());
    add(std::uint64_t{e.signExponentBits()});
  }
  void add(const std::string& s) {
    for (unsigned char c : s) {
      value_ ^= c;
      value_ *= 0x100000001B3ull;
    }
    add(std::uint64_t{s.size()});
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0xCBF29CE484222325ull;
};

}  // namespace samples
