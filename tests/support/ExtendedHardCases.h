#pragma once
// Hand-picked hard cases with the results of the x86-64 hardware (long double, 64-bit
// precision control): ties and near-ties at every rounding position, gradual underflow and
// overflow, invalid operations and signed zeros. The portable tests check the arithmetic
// against these bits on every target; the differential tests check the bits against the
// hardware itself.
#include <cstdint>

#include "support/ExtendedSamples.h"

namespace samples {

struct Encoding {
  std::uint16_t signExponent;
  std::uint64_t significand;
  model::Extended value() const { return model::Extended::fromBits(signExponent, significand); }
};

struct OperationCase {
  Operation op;
  Encoding a, b, result;  // b is unused by the square root
  const char* what;
};

struct DoubleCase {
  Encoding value;
  std::uint64_t doubleBits;
  const char* what;
};

struct ParseCase {
  const char* text;
  Encoding value;
};

using Op = Operation;

// clang-format off
inline constexpr OperationCase HardOperations[] = {
    {Op::Add, {0x3FFF, 0x8000000000000000ull}, {0x3FBF, 0x8000000000000000ull}, {0x3FFF, 0x8000000000000000ull}, "1 + half an ulp: a tie, kept even"},
    {Op::Add, {0x3FFF, 0x8000000000000001ull}, {0x3FBF, 0x8000000000000000ull}, {0x3FFF, 0x8000000000000002ull}, "a tie from an odd significand rounds up"},
    {Op::Add, {0x3FFF, 0x8000000000000000ull}, {0x3FBF, 0x8000000000000080ull}, {0x3FFF, 0x8000000000000001ull}, "just above the tie"},
    {Op::Subtract, {0x3FFF, 0x8000000000000000ull}, {0x3FBE, 0x8000000000000000ull}, {0x3FFF, 0x8000000000000000ull}, "a tie below 1, where the spacing halves"},
    {Op::Subtract, {0x3FFF, 0x8000000000000000ull}, {0x3FBE, 0x8000000000000100ull}, {0x3FFE, 0xFFFFFFFFFFFFFFFFull}, "just beyond that tie"},
    {Op::Subtract, {0x3FFF, 0x8000000000000000ull}, {0x3F37, 0x8000000000000000ull}, {0x3FFF, 0x8000000000000000ull}, "a far smaller operand only sticks"},
    {Op::Subtract, {0x3FFF, 0x8000000000000001ull}, {0x3FFF, 0x8000000000000000ull}, {0x3FC0, 0x8000000000000000ull}, "total cancellation but one bit"},
    {Op::Subtract, {0x4001, 0xA000000000000000ull}, {0x4001, 0xA000000000000000ull}, {0x0000, 0x0000000000000000ull}, "exact cancellation is +0"},
    {Op::Add, {0x8000, 0x0000000000000000ull}, {0x8000, 0x0000000000000000ull}, {0x8000, 0x0000000000000000ull}, "-0 + -0"},
    {Op::Add, {0x8000, 0x0000000000000000ull}, {0x0000, 0x0000000000000000ull}, {0x0000, 0x0000000000000000ull}, "-0 + +0"},
    {Op::Add, {0x7FFE, 0xFFFFFFFFFFFFFFFFull}, {0x7FFE, 0xFFFFFFFFFFFFFFFFull}, {0x7FFF, 0x8000000000000000ull}, "overflow"},
    {Op::Add, {0x7FFE, 0xFFFFFFFFFFFFFFFFull}, {0x7FBE, 0x8000000000000000ull}, {0x7FFF, 0x8000000000000000ull}, "the largest value plus half its ulp: a tie to infinity"},
    {Op::Add, {0x7FFE, 0xFFFFFFFFFFFFFFFFull}, {0x7FBD, 0x8000000000000000ull}, {0x7FFE, 0xFFFFFFFFFFFFFFFFull}, "plus a quarter ulp stays"},
    {Op::Subtract, {0x0001, 0x8000000000000000ull}, {0x0000, 0x0000000000000001ull}, {0x0000, 0x7FFFFFFFFFFFFFFFull}, "the largest subnormal"},
    {Op::Add, {0x0000, 0x4000000000000000ull}, {0x0000, 0x4000000000000000ull}, {0x0001, 0x8000000000000000ull}, "two subnormals make the smallest normal"},
    {Op::Add, {0x7FFF, 0x8000000000000000ull}, {0xFFFF, 0x8000000000000000ull}, {0xFFFF, 0xC000000000000000ull}, "inf - inf is invalid"},
    {Op::Add, {0x7FFF, 0x8000000000000000ull}, {0x3FFF, 0x8000000000000000ull}, {0x7FFF, 0x8000000000000000ull}, "inf + 1"},
    {Op::Add, {0xC000, 0xC000000000000000ull}, {0x0000, 0x0000000000000001ull}, {0xC000, 0xC000000000000000ull}, "a subnormal against a normal"},
    {Op::Multiply, {0x3FFF, 0x8000000080000000ull}, {0x3FFF, 0x8000000080000000ull}, {0x3FFF, 0x8000000100000000ull}, "1 + 2^-31 + 2^-64: a tie kept even"},
    {Op::Multiply, {0x3FFF, 0x8000000080000001ull}, {0x3FFF, 0x8000000080000000ull}, {0x3FFF, 0x8000000100000002ull}, "a product just above a tie"},
    {Op::Multiply, {0x0001, 0x8000000000000000ull}, {0x3FFE, 0x8000000000000000ull}, {0x0000, 0x4000000000000000ull}, "the smallest normal halved: an exact subnormal"},
    {Op::Multiply, {0x0000, 0x0000000000000001ull}, {0x3FFE, 0x8000000000000000ull}, {0x0000, 0x0000000000000000ull}, "half the smallest subnormal: a tie to zero"},
    {Op::Multiply, {0x0000, 0x0000000000000001ull}, {0x3FFE, 0xC000000000000000ull}, {0x0000, 0x0000000000000001ull}, "three quarters of it round up"},
    {Op::Multiply, {0x0000, 0x0000000000000003ull}, {0x3FFE, 0x8000000000000000ull}, {0x0000, 0x0000000000000002ull}, "1.5 subnormal units: a tie to 2"},
    {Op::Multiply, {0x0000, 0x7FFFFFFFFFFFFFFFull}, {0x3FFF, 0x8000000000000001ull}, {0x0001, 0x8000000000000000ull}, "a subnormal rounding up to the smallest normal"},
    {Op::Multiply, {0x1F93, 0x8000000000000000ull}, {0x1F93, 0xC000000000000000ull}, {0x0000, 0x0000000000000000ull}, "far below the subnormals: zero"},
    {Op::Multiply, {0x7FFE, 0xFFFFFFFFFFFFFFFFull}, {0x4000, 0x8000000000000000ull}, {0x7FFF, 0x8000000000000000ull}, "overflow"},
    {Op::Multiply, {0x8000, 0x0000000000000000ull}, {0x4001, 0xA000000000000000ull}, {0x8000, 0x0000000000000000ull}, "-0 * 5"},
    {Op::Multiply, {0x0000, 0x0000000000000000ull}, {0x7FFF, 0x8000000000000000ull}, {0xFFFF, 0xC000000000000000ull}, "0 * inf is invalid"},
    {Op::Multiply, {0x3FFE, 0x999999999999999Aull}, {0x4005, 0xC800000000000000ull}, {0x4004, 0xF000000000000001ull}, "the program's 0.6 V"},
    {Op::Multiply, {0x3FFE, 0x9999999999999800ull}, {0x4005, 0xC800000000000000ull}, {0x4004, 0xEFFFFFFFFFFFFD80ull}, "the stored double 0.6 times 100: below 60"},
    {Op::Multiply, {0xBFFC, 0x9999999999999800ull}, {0x4005, 0xC800000000000000ull}, {0xC002, 0xEFFFFFFFFFFFFD80ull}, "the stored double -0.15 times 100: above -15"},
    {Op::Divide, {0x3FFF, 0x8000000000000000ull}, {0x4000, 0xC000000000000000ull}, {0x3FFD, 0xAAAAAAAAAAAAAAABull}, "1/3"},
    {Op::Divide, {0x4000, 0x8000000000000000ull}, {0x4000, 0xC000000000000000ull}, {0x3FFE, 0xAAAAAAAAAAAAAAABull}, "2/3"},
    {Op::Divide, {0x3FFF, 0x8000000000000000ull}, {0x4002, 0xA000000000000000ull}, {0x3FFB, 0xCCCCCCCCCCCCCCCDull}, "1/10"},
    {Op::Divide, {0x3FFF, 0x8000000000000000ull}, {0x0000, 0x0000000000000000ull}, {0x7FFF, 0x8000000000000000ull}, "1/0"},
    {Op::Divide, {0xBFFF, 0x8000000000000000ull}, {0x0000, 0x0000000000000000ull}, {0xFFFF, 0x8000000000000000ull}, "-1/0"},
    {Op::Divide, {0x0000, 0x0000000000000000ull}, {0x0000, 0x0000000000000000ull}, {0xFFFF, 0xC000000000000000ull}, "0/0 is invalid"},
    {Op::Divide, {0x7FFF, 0x8000000000000000ull}, {0x7FFF, 0x8000000000000000ull}, {0xFFFF, 0xC000000000000000ull}, "inf/inf is invalid"},
    {Op::Divide, {0x3FFF, 0x8000000000000000ull}, {0xFFFF, 0x8000000000000000ull}, {0x8000, 0x0000000000000000ull}, "1/-inf"},
    {Op::Divide, {0x0001, 0x8000000000000000ull}, {0x4000, 0xC000000000000000ull}, {0x0000, 0x2AAAAAAAAAAAAAABull}, "a subnormal quotient"},
    {Op::Divide, {0x0000, 0x0000000000000001ull}, {0x4000, 0x8000000000000000ull}, {0x0000, 0x0000000000000000ull}, "half the smallest subnormal: a tie to zero"},
    {Op::Divide, {0x0000, 0x0000000000000003ull}, {0x4000, 0x8000000000000000ull}, {0x0000, 0x0000000000000002ull}, "a tie to 2 units"},
    {Op::Divide, {0x7FFE, 0xFFFFFFFFFFFFFFFFull}, {0x3FFE, 0x8000000000000000ull}, {0x7FFF, 0x8000000000000000ull}, "overflow"},
    {Op::Divide, {0x7FFE, 0xFFFFFFFFFFFFFFFFull}, {0x0000, 0x0000000000000001ull}, {0x7FFF, 0x8000000000000000ull}, "far beyond the range"},
    {Op::Divide, {0x3FFF, 0xFFFFFFFFFFFFFFFFull}, {0x3FFF, 0x8000000000000001ull}, {0x3FFF, 0xFFFFFFFFFFFFFFFDull}, "a 65-bit quotient"},
    {Op::Divide, {0x3FE5, 0xD6BF94D5E57A42BCull}, {0x3FC0, 0xBD217AA4B23FD8B6ull}, {0x4024, 0x9156651E1F522328ull}, "a quotient of the program's magnitudes"},
    {Op::SquareRoot, {0x4000, 0x8000000000000000ull}, {0x0000, 0x0000000000000000ull}, {0x3FFF, 0xB504F333F9DE6484ull}, "sqrt 2"},
    {Op::SquareRoot, {0x4001, 0x8000000000000000ull}, {0x0000, 0x0000000000000000ull}, {0x4000, 0x8000000000000000ull}, "an exact root"},
    {Op::SquareRoot, {0x3FFD, 0x8000000000000000ull}, {0x0000, 0x0000000000000000ull}, {0x3FFE, 0x8000000000000000ull}, "an exact root with an odd exponent"},
    {Op::SquareRoot, {0x8000, 0x0000000000000000ull}, {0x0000, 0x0000000000000000ull}, {0x8000, 0x0000000000000000ull}, "sqrt -0 is -0"},
    {Op::SquareRoot, {0xBFFF, 0x8000000000000000ull}, {0x0000, 0x0000000000000000ull}, {0xFFFF, 0xC000000000000000ull}, "sqrt -1 is invalid"},
    {Op::SquareRoot, {0x7FFF, 0x8000000000000000ull}, {0x0000, 0x0000000000000000ull}, {0x7FFF, 0x8000000000000000ull}, "sqrt inf"},
    {Op::SquareRoot, {0x0000, 0x0000000000000001ull}, {0x0000, 0x0000000000000000ull}, {0x1FE0, 0xB504F333F9DE6484ull}, "the smallest subnormal"},
    {Op::SquareRoot, {0x7FFE, 0xFFFFFFFFFFFFFFFFull}, {0x0000, 0x0000000000000000ull}, {0x5FFE, 0xFFFFFFFFFFFFFFFFull}, "the largest value"},
    {Op::SquareRoot, {0x3FFF, 0xFFFFFFFFFFFFFFFFull}, {0x0000, 0x0000000000000000ull}, {0x3FFF, 0xB504F333F9DE6484ull}, "just below 2"},
    {Op::SquareRoot, {0x3FFE, 0xFFFFFFFFFFFFFFFFull}, {0x0000, 0x0000000000000000ull}, {0x3FFE, 0xFFFFFFFFFFFFFFFFull}, "just below 1"},
    {Op::SquareRoot, {0x3FFF, 0x8000000000000001ull}, {0x0000, 0x0000000000000000ull}, {0x3FFF, 0x8000000000000000ull}, "just above 1"},
    {Op::SquareRoot, {0x403D, 0x8000000200000002ull}, {0x0000, 0x0000000000000000ull}, {0x401E, 0x8000000100000000ull}, "(2^31+1)^2: an exact root of 32 bits"},
    {Op::SquareRoot, {0x4000, 0xFFFFFFFFFFFFFFFFull}, {0x0000, 0x0000000000000000ull}, {0x3FFF, 0xFFFFFFFFFFFFFFFFull}, "just below 4: the root stays below 2"},
    {Op::SquareRoot, {0x7FFF, 0xC000000000000000ull}, {0x0000, 0x0000000000000000ull}, {0x7FFF, 0xC000000000000000ull}, "NaN"},
};

inline constexpr DoubleCase HardToDouble[] = {
    {{0x3FFF, 0x8000000000000400ull}, 0x3FF0000000000000ull, "a tie between doubles, kept even"},
    {{0x3FFF, 0x8000000000000C00ull}, 0x3FF0000000000002ull, "a tie from an odd double rounds up"},
    {{0x3FFF, 0x8000000000000401ull}, 0x3FF0000000000001ull, "just above the tie"},
    {{0x43FE, 0xFFFFFFFFFFFFFC00ull}, 0x7FF0000000000000ull, "the largest double plus half its ulp: a tie to infinity"},
    {{0x43FE, 0xFFFFFFFFFFFFFBFFull}, 0x7FEFFFFFFFFFFFFFull, "just below that tie"},
    {{0x3BCC, 0x8000000000000000ull}, 0x0000000000000000ull, "half the smallest subnormal double: a tie to zero"},
    {{0x3BCC, 0x8000000000000001ull}, 0x0000000000000001ull, "just above it"},
    {{0x3BCD, 0xC000000000000000ull}, 0x0000000000000002ull, "1.5 subnormal units: a tie to 2"},
    {{0x3C00, 0xFFFFFFFFFFFFFC00ull}, 0x0010000000000000ull, "rounds up to the smallest normal double"},
    {{0x0000, 0x0000200000000000ull}, 0x0000000000000000ull, "far below: zero"},
    {{0x8000, 0x0000200000000000ull}, 0x8000000000000000ull, "far below: negative zero"},
    {{0x43FF, 0x8000000000000000ull}, 0x7FF0000000000000ull, "overflow"},
    {{0x3FFE, 0x999999999999999Aull}, 0x3FE3333333333333ull, "the extended 0.6 is not the double 0.6 ... but rounds to it"},
};

// Decimal entries at the edges: the subnormal range and its rounding boundary, the largest
// double, integers beyond 64 bits, a 24-digit fraction just below 1.
inline constexpr ParseCase HardParses[] = {
    {"0.1", {0x3FFB, 0xCCCCCCCCCCCCCCCDull}},
    {"0.6", {0x3FFE, 0x999999999999999Aull}},
    {"-0.15", {0xBFFC, 0x999999999999999Aull}},
    {"1e-3", {0x3FF5, 0x83126E978D4FDF3Bull}},
    {"1e-400", {0x3ACE, 0x95FE7E07C91EFAFAull}},
    {"1e15", {0x4030, 0xE35FA931A0000000ull}},
    {"8.854e-12", {0x3FDA, 0x9BC2DF00753ED3D1ull}},
    {"1.602e-19", {0x3FC0, 0xBD217AA4B23FD8B6ull}},
    {"11.8", {0x4002, 0xBCCCCCCCCCCCCCCDull}},
    {"1e-4950", {0x0000, 0x0000000000000003ull}},
    {"3.6451995318824746e-4951", {0x0000, 0x0000000000000001ull}},
    {"1.8225997659412373e-4951", {0x0000, 0x0000000000000000ull}},
    {"1.8225997659412374e-4951", {0x0000, 0x0000000000000001ull}},
    {"1.7976931348623157e308", {0x43FE, 0xFFFFFFFFFFFFF7ACull}},
    {"2.4703282292062327e-324", {0x3BCB, 0xFFFFFFFFFFFFFF64ull}},
    {"9007199254740993", {0x4034, 0x8000000000000400ull}},
    {"18446744073709551615", {0x403E, 0xFFFFFFFFFFFFFFFFull}},
    {"18446744073709551617", {0x403F, 0x8000000000000000ull}},
    {"36893488147419103231", {0x4040, 0x8000000000000000ull}},
    {"0.999999999999999999999999", {0x3FFF, 0x8000000000000000ull}},
};
// clang-format on

}  // namespace samples
