#pragma once
// The warnings a computation can refuse with, and the range checks that choose them.
#include <optional>
#include <string_view>

#include "model/Real.h"

namespace model {

enum class Message {
  Incomplete,        // a parameter edit is empty
  VdTooLarge,        // diffusion potential of 1 V or more
  VdZero,            // diffusion potential not above 0 V
  NdTooSmall,        // donor density below the lower bound
  NaTooSmall,        // acceptor density below the lower bound
  VoltageTooLarge,   // applied voltage not below the diffusion potential
  AreaNotPositive,   // junction area of 0 or below: no capacitance
  PermittivityNotPositive,  // relative permittivity of 0 or below: no depletion layer
  ResultOutOfRange,  // a width, capacitance or change that a double cannot hold
};

struct MessageText {
  std::string_view text;
  std::string_view caption;
};

MessageText messageText(Message message);

// Densities are checked as entered, in cm^-3. 1e14 is the bound the messages state; the
// band diagrams clip the depletion edges that such light doping pushes off the picture.
inline constexpr double LowerDensityBound = 1e14;

// Checks of an equilibrium press, in the order they are made. `density` is the entered
// density of the side being checked (cm^-3).
std::optional<Message> checkDiffusionPotential(double diffusionPotential);
bool densityTooSmall(double enteredDensity);

// The one check of an applied-voltage press, on the voltage as it acts on the junction (the
// entry signed by the bias direction): a forward bias at or beyond the barrier leaves no
// depletion layer. Any reverse bias is accepted, however large, and whichever way it was
// typed (5 V with the reverse button, or -5 V with the forward one).
std::optional<Message> checkVoltage(double signedVoltage, double diffusionPotential);

// Checks of the remaining parameters, made after the diffusion potential and the densities.
std::optional<Message> checkAreaAndPermittivity(double area, double relativePermittivity);

// Every result is stored or shown as a double: it must be finite there, and a width or a
// capacitance must be positive. Anything else (overflowing densities, extreme products) is
// refused instead of showing "INF" or "NAN".
bool positiveResult(Real value);
bool finiteResult(Real value);

}  // namespace model
