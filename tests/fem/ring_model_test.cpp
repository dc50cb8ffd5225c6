// The field check measured against an independent model of the same
// geometry: the ring-cell model's own closed forms and convergence first,
// then furnaces of other proportions, metals and frequencies than the one
// the mesh was tuned on, their per-turn figures at the coarse mesh beside
// the ring model's.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <variant>

#include "fem/check.h"
#include "fem/model.h"
#include "tests/fem/closed_forms.h"
#include "tests/fem/furnace.h"
#include "tests/fem/ring_model.h"

namespace {

using fem::Float6;
using testing_support::Depth;
using testing_support::SolveRingModel;

// The model of one ring of round wire meets its closed form, its skin
// effect drawn by the sectors of a solid round tube.
TEST(RingModel, ARingOfRoundWireHasItsClosedForm) {
  const testing_support::RoundWire wire;
  for (const Float6 frequency : {1000.0, 10000.0}) {
    fem::Model m;
    m.frequency = frequency;
    m.winding = wire.Ring(frequency);
    const auto s = SolveRingModel(m);
    const std::complex<double> z = wire.Impedance(frequency);
    SCOPED_TRACE(testing::Message() << frequency << " Hz, a/delta " << wire.a / m.winding->delta);
    EXPECT_NEAR(s.z.real() / z.real(), 1, 0.002);
    EXPECT_NEAR(s.z.imag() / z.imag(), 1, 0.001);
    EXPECT_NEAR(s.windingLoss / s.z.real(), 1, 1e-9);
  }
}

// Rectangular and round tubes, one branch and two, at 1 Hz.
TEST(RingModel, TurnsAtLowFrequencyHaveTheirDirectCurrentResistance) {
  for (const testing_support::DirectCurrentTurns& c : testing_support::kDirectCurrentTurns) {
    SCOPED_TRACE(testing::Message() << "profile " << c.profile << ", " << c.branches << " branches");
    fem::Model m;
    m.frequency = 1;
    m.winding = c.Winding(m.frequency);
    EXPECT_NEAR(SolveRingModel(m).z.real() / c.Resistance(), 1, 0.001);
  }
}

struct Furnace {
  const char* name;
  Float6 frequency, conductivity;  // [Hz], [S/m] of the charge
  Float6 d2, l2, d1v, ods;         // [m]
  int profile;
  Float6 lz, h, drg, spacing;  // [m]
  int turns, branches;
};

// Unlike the 1 t steel furnace at 500 Hz: other metals, frequencies,
// proportions, the round tube, two branches, a short coil and an offset charge.
constexpr Furnace kFurnaces[] = {
    {"copper 3 kHz", 3000, 5e6, 0.2, 0.25, 0.3, 0, 2, 0.015, 0.02, 0.003, 0.008, 10, 1},
    {"aluminium 50 Hz", 50, 4e6, 0.6, 0.6, 0.8, 0, 2, 0.03, 0.04, 0.005, 0.02, 12, 1},
    {"cast iron, 2 branches", 250, 1e6, 0.8, 1.0, 1.05, 0, 2, 0.04, 0.03, 0.004, 0.02, 9, 2},
    {"steel, round tube", 1000, 7.2e5, 0.3, 0.4, 0.42, 0, 3, 0.02, 0.02, 0.003, 0.01, 12, 1},
    {"short coil, offset, 2 br.", 500, 7.2e5, 0.4, 0.8, 0.55, 0.1, 2, 0.03, 0.025, 0.003, 0.015, 5, 2},
};

state::ProjectState DesignOf(const Furnace& f) {
  state::ProjectState p = testing_support::OneTonneFurnace();
  p.input.supplyFrequency = f.frequency;
  p.input.metalConductivity = f.conductivity;
  p.input.delta1 = Depth(f.frequency, p.input.conductorConductivity);
  p.input.delta2 = Depth(f.frequency, f.conductivity);
  p.dimensions.d2 = f.d2;
  p.dimensions.l2 = f.l2;
  p.dimensions.d1v = f.d1v;
  p.dimensions.ods = f.ods;
  p.conductor.profileNumber = f.profile;
  p.conductor.lz = f.lz;
  p.conductor.h = f.h;
  p.input.drg = f.drg;
  p.conductor.turnSpacing = f.spacing;
  p.conductor.turnCount = static_cast<int16_t>(f.turns);
  p.conductor.parallelBranches = static_cast<int16_t>(f.branches);
  p.dimensions.l1 = f.turns * f.branches * (f.lz + f.spacing / f.branches);
  return p;
}

fem::Figures FiguresOf(const testing_support::RingModelSolution& s, int turns) {
  fem::Figures f;
  f.r = s.z.real() / (turns * turns);
  f.x = s.z.imag() / (turns * turns);
  f.eta = s.chargeLoss / s.z.real();
  f.cosPhi = s.z.real() / std::abs(s.z);
  return f;
}

constexpr Float6 fem::Figures::*kCompared[] = {&fem::Figures::r, &fem::Figures::x, &fem::Figures::eta,
                                               &fem::Figures::cosPhi};
constexpr const char* kComparedNames[] = {"R", "X", "eta", "cos phi"};

// The upper half with its mirror image solves as the whole: the round-tube
// furnace wound in two branches, its charge centred, and offset by a
// micrometre, which the symmetry does not hold.
TEST(RingModel, TheMirroredHalfSolvesAsTheWhole) {
  Furnace f = kFurnaces[3];
  f.turns = 5, f.branches = 2;
  const auto half = SolveRingModel(std::get<fem::Model>(fem::ModelOf(DesignOf(f))));
  f.ods = 1e-6;
  const auto whole = SolveRingModel(std::get<fem::Model>(fem::ModelOf(DesignOf(f))));
  EXPECT_EQ(whole.cells, 2 * half.cells);
  EXPECT_NEAR(half.z.real() / whole.z.real(), 1, 1e-4);
  EXPECT_NEAR(half.z.imag() / whole.z.imag(), 1, 1e-4);
  EXPECT_NEAR(half.chargeLoss / whole.chargeLoss, 1, 1e-4);
}

// Refining every cell by a quarter, across the skin layers too, moves no
// figure by more than 0.1 %.
TEST(RingModel, RefiningTheCellsChangesNoFigure) {
  for (const size_t k : {0, 3}) {
    const fem::Model m = std::get<fem::Model>(fem::ModelOf(DesignOf(kFurnaces[k])));
    const auto base = SolveRingModel(m), fine = SolveRingModel(m, 1.25);
    const fem::Figures a = FiguresOf(base, 1), b = FiguresOf(fine, 1);
    std::printf("%-26s %5d -> %5d cells:", kFurnaces[k].name, base.cells, fine.cells);
    for (size_t f = 0; f < 4; ++f) {
      const Float6 change = a.*kCompared[f] / (b.*kCompared[f]) - 1;
      std::printf("  %s %+.3f %%", kComparedNames[f], 100 * change);
      EXPECT_NEAR(change, 0, 0.001) << kFurnaces[k].name << ", " << kComparedNames[f];
    }
    std::printf("\n");
  }
}

TEST(FieldCheck, AgreesWithTheRingModelOnFurnacesOfOtherProportions) {
  if (std::system("command -v gmsh >/dev/null && command -v getdp >/dev/null") != 0)
    GTEST_SKIP() << "gmsh or getdp is missing: tools/install-deps.sh installs them";
  fem::CheckOptions options;
  options.level = fem::MeshLevel::kCoarse;
  std::printf("%-26s %45s | field at coarse, (field - ring)/ring\n%-26s %6s %10s %10s %7s %8s | %8s %8s %8s %8s\n", "",
              "ring model", "", "cells", "R mOhm/N2", "X mOhm/N2", "eta", "cos phi", "R", "X", "eta", "cos phi");
  for (const Furnace& f : kFurnaces) {
    const state::ProjectState p = DesignOf(f);
    const fem::Model m = std::get<fem::Model>(fem::ModelOf(p));
    // The two solve side by side: the field's programs and the ring model's dense system.
    auto reference = std::async(std::launch::async, [&m] { return SolveRingModel(m); });
    const auto checked = fem::RunCheck(p, options);
    const auto ring = reference.get();
    ASSERT_TRUE(std::holds_alternative<fem::CheckReport>(checked))
        << f.name << ": " << std::get<fem::CheckFailure>(checked).message;
    const fem::CheckReport& r = std::get<fem::CheckReport>(checked);
    const fem::Figures expected = FiguresOf(ring, r.basis.turns);
    std::printf("%-26s %6d %10.5f %10.5f %7.4f %8.5f |", f.name, ring.cells, 1000 * expected.r, 1000 * expected.x,
                expected.eta, expected.cosPhi);
    for (size_t k = 0; k < 4; ++k) {
      const Float6 difference = r.field.*kCompared[k] / (expected.*kCompared[k]) - 1;
      std::printf(" %+7.3f%%", 100 * difference);
      // Extrapolated from its cells refined up to four times in the charge
      // and three in the copper, the ring model moves by at most 0.13 % (the
      // power factor) and then meets the coarse field within 0.04 %; as it
      // stands the two agree within 0.16 % here.
      EXPECT_NEAR(difference, 0, 0.003) << f.name << ", " << kComparedNames[k];
    }
    std::printf("\n");
  }
}

}  // namespace
