/*
 * Arithmetic on natural numbers of any length, stored as 32-bit limbs with the least significant
 * first. Zero is the empty vector and a stored top limb is never zero; compare, bitLength and
 * divide take the limb count as the number's size, so steps that may leave a zero on top end with
 * trim. Values grow through multiplySmall and shiftLeft, which change the number in place, while
 * divide works on copies and returns a new quotient and remainder.
 */
#include "model/BigNatural.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace model {

BigNatural::BigNatural(std::uint64_t value) {
  while (value != 0) {
    limbs_.push_back(static_cast<std::uint32_t>(value));
    value >>= 32;
  }
}

BigNatural BigNatural::fromDigits(std::string_view digits) {
  BigNatural n;
  n.limbs_.reserve(digits.size() / 9 + 1);
  // Nine digits at a time: 10^9 < 2^32.
  std::size_t i = 0;
  // The digits left over from groups of nine go first, so that each later chunk is full: 11 digits
  // are read as 2 and then 9. An empty string runs no chunk and gives zero.
  const std::size_t head = digits.size() % 9;
  auto chunk = [&](std::size_t count) {
    std::uint32_t value = 0;
    std::uint32_t scale = 1;
    for (std::size_t k = 0; k < count; ++k) {
      value = value * 10 + static_cast<std::uint32_t>(digits[i++] - '0');
      scale *= 10;
    }
    // Appends the chunk as n * 10^count + value: "12345678901" gives 12, then 12 * 10^9 +
    // 345678901.
    n.multiplySmall(scale, value);
  };
  if (head != 0) chunk(head);
  while (i < digits.size()) chunk(9);
  return n;
}

BigNatural BigNatural::fromLimbs(std::vector<std::uint32_t> limbs) {
  BigNatural n;
  n.limbs_ = std::move(limbs);
  // Callers may pass zero limbs on top; left there, they would make compare rank the number above
  // an equal one.
  n.trim();
  return n;
}

BigNatural BigNatural::powerOfFive(std::uint64_t exponent) {
  BigNatural n(1);
  n.multiplyByPowerOfFive(exponent);
  return n;
}

void BigNatural::multiplyByPowerOfFive(std::uint64_t exponent) {
  constexpr std::uint32_t FiveToThe13 = 1220703125;  // the largest power of 5 below 2^32
  // log2(5) < 2.33 bits per factor.
  limbs_.reserve(limbs_.size() + static_cast<std::size_t>(exponent * 233 / 100 / 32 + 2));
  // An exponent of 30 multiplies twice by 5^13 and leaves 5^4 = 625 for the last step. The rest is
  // at most 5^12, which fits 32 bits.
  for (; exponent >= 13; exponent -= 13) multiplySmall(FiveToThe13);
  std::uint32_t rest = 1;
  for (; exponent > 0; --exponent) rest *= 5;
  if (rest != 1) multiplySmall(rest);
}

std::uint64_t BigNatural::bitLength() const {
  if (limbs_.empty()) return 0;
  // Limbs {0, 1}, which is 2^32, give 64 - 31 = 33 bits.
  return static_cast<std::uint64_t>(limbs_.size()) * 32 -
         static_cast<std::uint64_t>(std::countl_zero(limbs_.back()));
}

bool BigNatural::bit(std::uint64_t index) const {
  const std::uint64_t limb = index / 32;
  if (limb >= limbs_.size()) return false;
  return ((limbs_[static_cast<std::size_t>(limb)] >> (index % 32)) & 1) != 0;
}

bool BigNatural::anyBitBelow(std::uint64_t index) const {
  const std::uint64_t whole = std::min<std::uint64_t>(index / 32, limbs_.size());
  for (std::size_t i = 0; i < whole; ++i)
    if (limbs_[i] != 0) return true;
  // Index 40 checks limb 0 whole and then the low 8 bits of limb 1; a multiple of 32 has no
  // partial limb to check.
  if (whole < limbs_.size() && index % 32 != 0) {
    const std::uint32_t mask = (std::uint32_t{1} << (index % 32)) - 1;
    if ((limbs_[static_cast<std::size_t>(whole)] & mask) != 0) return true;
  }
  return false;
}

std::uint64_t BigNatural::bitsFrom(std::uint64_t count) const {
  std::uint64_t result = 0;
  const std::uint64_t first = count / 32;
  const unsigned offset = static_cast<unsigned>(count % 32);
  // Up to three limbs contribute to 64 bits starting at an arbitrary offset.
  for (std::uint64_t k = 0; k < 3; ++k) {
    const std::uint64_t index = first + k;
    if (index >= limbs_.size()) break;
    const std::uint64_t limb = limbs_[static_cast<std::size_t>(index)];
    // A count of 40 gives offset 8: limb 1 moves down 8 bits, limb 2 up 24 and limb 3 up 56, its
    // excess bits dropping out. At offset 0 the third limb would need a shift by 64, which is
    // undefined, hence the break.
    const int position = static_cast<int>(32 * k) - static_cast<int>(offset);
    if (position >= 64) break;
    result |= position >= 0 ? limb << position : limb >> -position;
  }
  return result;
}

void BigNatural::multiplySmall(std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t& limb : limbs_) {
    // Cannot overflow: (2^32 - 1)^2 plus a carry of 2^32 - 1 is still below 2^64.
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  // For zero the loop has no limbs to visit, so the addend itself becomes the first limb;
  // fromDigits starts this way.
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  trim();
}

void BigNatural::shiftLeft(std::uint64_t count) {
  // Zero must stay empty; the insertion below would otherwise give it zero limbs.
  if (limbs_.empty() || count == 0) return;
  const auto whole = static_cast<std::size_t>(count / 32);
  const unsigned offset = static_cast<unsigned>(count % 32);
  // Skipped for whole-limb shifts, where 32 - offset would be an undefined shift by 32.
  if (offset != 0) {
    std::uint32_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint32_t next = limb >> (32 - offset);
      limb = (limb << offset) | carry;
      carry = next;
    }
    if (carry != 0) limbs_.push_back(carry);
  }
  // Shifting 1 by 40 first makes the limb 256, then puts one zero limb below it: 256 * 2^32 =
  // 2^40.
  limbs_.insert(limbs_.begin(), whole, 0);
}

void BigNatural::trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

int compare(const BigNatural& a, const BigNatural& b) {
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
  for (std::size_t i = a.limbs_.size(); i-- > 0;)
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
  return 0;
}

// Long division by Knuth's algorithm D (The Art of Computer Programming, 4.3.1).
BigNatural::Division divide(const BigNatural& dividend, const BigNatural& divisor) {
  BigNatural::Division result;
  // Past this test m >= n holds, so the quotient length m - n + 1 cannot wrap.
  if (compare(dividend, divisor) < 0) {
    result.remainder = dividend;
    return result;
  }
  const std::vector<std::uint32_t>& u = dividend.limbs_;
  const std::vector<std::uint32_t>& v = divisor.limbs_;
  const std::size_t m = u.size();
  const std::size_t n = v.size();
  std::vector<std::uint32_t>& q = result.quotient.limbs_;
  q.assign(m - n + 1, 0);

  // The general path reads the divisor's second limb, so a single limb is divided here. The
  // remainder stays below v[0], which keeps each quotient limb within 32 bits.
  if (n == 1) {
    std::uint64_t remainder = 0;
    for (std::size_t j = m; j-- > 0;) {
      const std::uint64_t current = (remainder << 32) | u[j];
      q[j] = static_cast<std::uint32_t>(current / v[0]);
      remainder = current % v[0];
    }
    result.quotient.trim();
    result.remainder = BigNatural(remainder);
    return result;
  }

  // Normalise so that the divisor's top limb has its top bit set: each estimated quotient
  // limb is then at most two too large.
  const int shift = std::countl_zero(v[n - 1]);
  std::vector<std::uint32_t> vn(n);
  std::vector<std::uint32_t> un(m + 1);
  for (std::size_t i = n - 1; i > 0; --i)
    vn[i] = (v[i] << shift) | (shift != 0 ? v[i - 1] >> (32 - shift) : 0);
  vn[0] = v[0] << shift;
  // The extra top limb takes the bits that normalising pushes out of the dividend.
  un[m] = shift != 0 ? u[m - 1] >> (32 - shift) : 0;
  for (std::size_t i = m - 1; i > 0; --i)
    un[i] = (u[i] << shift) | (shift != 0 ? u[i - 1] >> (32 - shift) : 0);
  un[0] = u[0] << shift;

  constexpr std::uint64_t Base = std::uint64_t{1} << 32;
  for (std::size_t j = m - n + 1; j-- > 0;) {
    const std::uint64_t top = (std::uint64_t{un[j + n]} << 32) | un[j + n - 1];
    std::uint64_t qhat = top / vn[n - 1];
    std::uint64_t rhat = top % vn[n - 1];
    // Lowers the estimate until it agrees with the divisor's second limb. Testing qhat >= Base
    // first keeps the product within 64 bits; once rhat reaches Base the condition can no longer
    // hold, and shifting rhat would lose bits.
    while (qhat >= Base || qhat * vn[n - 2] > ((rhat << 32) | un[j + n - 2])) {
      --qhat;
      rhat += vn[n - 1];
      if (rhat >= Base) break;
    }
    // Multiply and subtract qhat * divisor from the current window.
    std::int64_t borrow = 0;
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint64_t product = qhat * vn[i] + carry;
      carry = product >> 32;
      const std::int64_t t = static_cast<std::int64_t>(un[i + j]) -
                             static_cast<std::int64_t>(product & 0xFFFFFFFFu) + borrow;
      un[i + j] = static_cast<std::uint32_t>(t);
      borrow = t >> 32;  // 0 or -1
    }
    const std::int64_t t = static_cast<std::int64_t>(un[j + n]) - static_cast<std::int64_t>(carry) + borrow;
    un[j + n] = static_cast<std::uint32_t>(t);
    if (t < 0) {
      // qhat was one too large: add the divisor back.
      --qhat;
      std::uint64_t sum = 0;
      for (std::size_t i = 0; i < n; ++i) {
        sum = std::uint64_t{un[i + j]} + vn[i] + (sum >> 32);
        un[i + j] = static_cast<std::uint32_t>(sum);
      }
      // The carry out of the addition cancels the borrow left in the window's top limb, so the
      // wrap to 32 bits is intended.
      un[j + n] = static_cast<std::uint32_t>(un[j + n] + (sum >> 32));
    }
    q[j] = static_cast<std::uint32_t>(qhat);
  }
  result.quotient.trim();

  std::vector<std::uint32_t>& r = result.remainder.limbs_;
  r.resize(n);
  // The low n limbs now hold the remainder times 2^shift, so it is shifted back. Reading un[i + 1]
  // stays in bounds because un has m + 1 limbs and m >= n.
  for (std::size_t i = 0; i < n; ++i)
    r[i] = (un[i] >> shift) | (shift != 0 ? static_cast<std::uint32_t>(std::uint64_t{un[i + 1]} << (32 - shift)) : 0);
  result.remainder.trim();
  return result;
}

}  // namespace model
