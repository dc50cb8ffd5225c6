// The field solution against closed forms: an endless coil over an endless
// charge (the Bessel-function solution of a cylinder in an axial field) and
// an empty short coil (its inductance from the short-coil coefficient).
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <variant>

#include "electrical/correction_factors.h"
#include "fem/field_solution.h"
#include "tests/support/temp_directory.h"

namespace {

using fem::Float6;
using testing_support::TempDirectory;
constexpr Float6 kMu0 = 4e-7 * std::numbers::pi;

// J0 and J1 by their series; the arguments here stay below 20 in size, where
// the series is exact to far more than the tolerance.
std::complex<double> BesselJ(int n, std::complex<double> z) {
  std::complex<double> term = n == 0 ? 1.0 : z / 2.0, sum = 0;
  for (int m = 0; m < 300; ++m) {
    sum += term;
    term *= -(z / 2.0) * (z / 2.0) / (double((m + 1) * (m + 1 + n)));
  }
  return sum;
}

fem::FieldSolution Solved(const fem::Model& m, Float6 sizeFactor, const TempDirectory& dir) {
  const auto s = fem::Solve(m, sizeFactor, dir.path().string(), "check", {});
  if (const auto* failure = std::get_if<fem::SolveFailure>(&s)) ADD_FAILURE() << failure->message;
  return std::holds_alternative<fem::FieldSolution>(s) ? std::get<fem::FieldSolution>(s) : fem::FieldSolution{};
}

// A charge of radius a in an endless coil of n turns per metre: per turn
// squared over a slice of height H, its impedance is
// jωμ0πa²·2J1(ka)/(ka·J0(ka))/H with k = (1 − j)/δ.
TEST(FieldValidation, EndlessCoilOverEndlessChargeGivesTheBesselSolution) {
  TempDirectory dir;
  struct Case {
    Float6 frequency, conductivity, radius;
  };
  // A charge of a few penetration depths, and one of many (the skin effect proper).
  for (const Case c : {Case{50, 7.14e5, 0.15}, Case{1000, 7.14e5, 0.2}}) {
    fem::Model m;
    m.boundary = fem::Boundary::kEndless;
    m.frequency = c.frequency;
    m.metalConductivity = c.conductivity;
    const Float6 omega = 2 * std::numbers::pi * c.frequency;
    m.delta2 = std::sqrt(2 / (omega * kMu0 * c.conductivity));
    const Float6 height = 0.1;
    m.winding = {c.radius + 0.05, c.radius + 0.07, 0, height};
    m.charge = fem::Rect{0, c.radius, 0, height};
    const fem::FieldSolution s = Solved(m, fem::SizeFactor(fem::MeshLevel::kCoarse), dir);

    const std::complex<double> ka = std::complex<double>(1, -1) / m.delta2 * c.radius;
    const std::complex<double> z = std::complex<double>(0, omega * kMu0 * std::numbers::pi * c.radius * c.radius) *
                                   2.0 * BesselJ(1, ka) / (ka * BesselJ(0, ka)) / height;
    SCOPED_TRACE(testing::Message() << c.frequency << " Hz, a/delta " << c.radius / m.delta2);
    EXPECT_NEAR(s.rCharge / z.real(), 1, 0.005);
    EXPECT_NEAR(s.xCharge / z.imag(), 1, 0.005);
  }
}

// An empty coil of diameter D and length l: L = μ0πD²K(D/l)/(4l) per turn
// squared, for a winding thin beside its diameter.
TEST(FieldValidation, EmptyShortCoilHasTheShortCoilInductance) {
  TempDirectory dir;
  for (const Float6 ratio : {0.5, 1.0, 2.0}) {
    fem::Model m;
    m.frequency = 50;
    const Float6 d = 0.5, length = d / ratio, thickness = 0.001;
    m.winding = {d / 2 - thickness / 2, d / 2 + thickness / 2, -length / 2, length / 2};
    const fem::FieldSolution s = Solved(m, fem::SizeFactor(fem::MeshLevel::kCoarse), dir);
    const Float6 omega = 2 * std::numbers::pi * m.frequency;
    const Float6 inductance = kMu0 * std::numbers::pi * d * d * electrical::ShortCoilCoefficient(ratio) / (4 * length);
    SCOPED_TRACE(testing::Message() << "D/l " << ratio);
    EXPECT_NEAR(s.x / (omega * inductance), 1, 0.005);
    EXPECT_EQ(s.rCharge, 0);
  }
}

}  // namespace
