// The field solution against closed forms: an endless coil over an endless
// charge (the Bessel-function solution of a cylinder in an axial field, and
// the pressure its force builds up), an empty short coil (its inductance
// from the short-coil coefficient), one ring of round wire (its internal
// impedance and the ring's inductance) and turns at a low frequency (their
// direct-current resistance).
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <variant>

#include "electrical/correction_factors.h"
#include "fem/field_solution.h"
#include "tests/fem/closed_forms.h"
#include "tests/support/temp_directory.h"

namespace {

using fem::Float6;
using testing_support::BesselJ;
using testing_support::TempDirectory;
constexpr Float6 kMu0 = 4e-7 * std::numbers::pi;

// I0 by its series, for the field inside a cylinder.
std::complex<double> BesselI0(std::complex<double> z) {
  std::complex<double> term = 1.0, sum = 0;
  for (int m = 0; m < 300; ++m) {
    sum += term;
    term *= (z / 2.0) * (z / 2.0) / (double((m + 1) * (m + 1)));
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
    m.sheet = fem::Rect{c.radius + 0.05, c.radius + 0.07, 0, height};
    m.charge = fem::Rect{0, c.radius, 0, height};
    const fem::FieldSolution s = Solved(m, fem::SizeFactor(fem::MeshLevel::kCoarse), dir);

    const std::complex<double> ka = std::complex<double>(1, -1) / m.delta2 * c.radius;
    const std::complex<double> z = std::complex<double>(0, omega * kMu0 * std::numbers::pi * c.radius * c.radius) *
                                   2.0 * BesselJ(1, ka) / (ka * BesselJ(0, ka)) / height;
    SCOPED_TRACE(testing::Message() << c.frequency << " Hz, a/delta " << c.radius / m.delta2);
    EXPECT_NEAR(s.r / z.real(), 1, 0.001);
    EXPECT_NEAR(s.xCharge / z.imag(), 1, 0.001);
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
    m.sheet = fem::Rect{d / 2 - thickness / 2, d / 2 + thickness / 2, -length / 2, length / 2};
    const fem::FieldSolution s = Solved(m, fem::SizeFactor(fem::MeshLevel::kCoarse), dir);
    const Float6 omega = 2 * std::numbers::pi * m.frequency;
    const Float6 inductance = kMu0 * std::numbers::pi * d * d * electrical::ShortCoilCoefficient(ratio) / (4 * length);
    SCOPED_TRACE(testing::Message() << "D/l " << ratio);
    EXPECT_NEAR(s.x / (omega * inductance), 1, 0.005);
    EXPECT_EQ(s.r, 0);
  }
}

// The pressure on the axis of an endless charge in an endless coil: the
// field outside it B = μ0·n·I, inside B·I0(kr)/I0(ka) with k = (1 + j)/δ, so
// p = B²/(2μ0)·(1 − 1/|I0(ka)|²). The force density, a product of the
// current and the field, is summed at Gauss points of the layer's cells: a
// few parts in a thousand on the coarse mesh.
TEST(FieldValidation, EndlessChargeCarriesTheMagneticPressureOfItsField) {
  TempDirectory dir;
  for (const Float6 frequency : {50.0, 1000.0}) {
    fem::Model m;
    m.boundary = fem::Boundary::kEndless;
    m.frequency = frequency;
    m.metalConductivity = 7.14e5;
    const Float6 omega = 2 * std::numbers::pi * frequency, radius = 0.2, height = 0.1;
    m.delta2 = std::sqrt(2 / (omega * kMu0 * m.metalConductivity));
    m.sheet = fem::Rect{radius + 0.05, radius + 0.07, 0, height};
    m.charge = fem::Rect{0, radius, 0, height};
    const fem::FieldSolution s = Solved(m, fem::SizeFactor(fem::MeshLevel::kCoarse), dir);
    const Float6 b = kMu0 / height;
    const Float6 expected =
        b * b / (2 * kMu0) * (1 - 1 / std::norm(BesselI0(std::complex<double>(1, 1) / m.delta2 * radius)));
    SCOPED_TRACE(testing::Message() << frequency << " Hz, a/delta " << radius / m.delta2);
    EXPECT_NEAR(s.domePressure / expected, 1, 0.01);
  }
}

// One ring of round wire: its internal impedance and the ring's inductance.
TEST(FieldValidation, ARingOfRoundWireHasItsClosedForm) {
  TempDirectory dir;
  const testing_support::RoundWire wire;
  for (const Float6 frequency : {1000.0, 10000.0}) {
    fem::Model m;
    m.frequency = frequency;
    m.winding = wire.Ring(frequency);
    const fem::FieldSolution s = Solved(m, fem::SizeFactor(fem::MeshLevel::kCoarse), dir);
    const std::complex<double> z = wire.Impedance(frequency);
    SCOPED_TRACE(testing::Message() << frequency << " Hz, a/delta " << wire.a / m.winding->delta);
    EXPECT_NEAR(s.r / z.real(), 1, 0.005);
    EXPECT_NEAR(s.x / z.imag(), 1, 0.002);
    // All the power goes into the copper.
    EXPECT_NEAR(s.windingLoss / s.r, 1, 0.001);
  }
}

// As the frequency falls the turns' resistance tends to its direct-current
// value; the two branches share the current equally.
TEST(FieldValidation, TurnsTendToTheirDirectCurrentResistance) {
  TempDirectory dir;
  for (const testing_support::DirectCurrentTurns& c : testing_support::kDirectCurrentTurns) {
    SCOPED_TRACE(testing::Message() << "profile " << c.profile << ", " << c.branches << " branches");
    const Float6 dc = c.Resistance();
    Float6 previous = 0;
    for (const Float6 frequency : {50.0, 5.0}) {
      fem::Model m;
      m.frequency = frequency;
      m.winding = c.Winding(frequency);
      const fem::FieldSolution s = Solved(m, fem::SizeFactor(fem::MeshLevel::kCoarse), dir);
      ASSERT_EQ(s.branchCurrents.size(), static_cast<size_t>(c.branches));
      for (const auto& i : s.branchCurrents) EXPECT_NEAR(std::abs(i), 1.0 / c.branches, 0.01);
      if (previous > 0) {
        EXPECT_LT(std::abs(s.r / dc - 1), std::abs(previous / dc - 1));
      }
      previous = s.r;
    }
    EXPECT_NEAR(previous / dc, 1, 0.003);
  }
}

}  // namespace

