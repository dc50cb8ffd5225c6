/*
 * Turns one Model into the text of two input files, the mesher's geometry and the solver's
 * problem. GeoText works out the element sizes, then draws either a half disc of air inside a
 * shell or a slice of vertical strips, depending on the boundary. Both drawings end in SizeFields,
 * which refers to curves by the numbers Geometry handed out. ProText finds the same regions
 * through the physical group numbers, so the two texts must come from the same model.
 */
#include "fem/solver_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace fem {

namespace {

// Physical groups shared by the two files.
constexpr int kCharge = 1, kWinding = 2, kAir = 3, kShell = 4, kAxis = 10, kOuter = 11;

// Twelve significant digits with sign, point and exponent take about twenty characters, well
// within the buffer.
std::string Num(Float6 v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.12g", v);
  return text;
}

// Negative numbers pass through unchanged; the loops use them for curves run backwards.
std::string List(const std::vector<int>& ids) {
  std::string s;
  for (int id : ids) s += (s.empty() ? "" : ", ") + std::to_string(id);
  return s;
}

// The geometry written entity by entity in the mesher's own kernel, so that
// every curve and surface keeps the number given here.
class Geometry {
 public:
  // Counters are raised before use, so numbering starts at 1. Curves need this, because a minus
  // sign on the number reverses the direction and 0 could not carry one. Lines and arcs share one
  // counter, while points, loops and surfaces have their own.
  int Point(Float6 r, Float6 z) {
    text_ += "Point(" + std::to_string(++points_) + ") = {" + Num(r) + ", " + Num(z) + ", 0};\n";
    return points_;
  }
  int Line(int a, int b) {
    text_ += "Line(" + std::to_string(++curves_) + ") = {" + std::to_string(a) + ", " + std::to_string(b) + "};\n";
    return curves_;
  }
  int Arc(int a, int centre, int b) {
    text_ += "Circle(" + std::to_string(++curves_) + ") = {" + std::to_string(a) + ", " + std::to_string(centre) +
             ", " + std::to_string(b) + "};\n";
    return curves_;
  }
  // The curves must join end to end in the order given, each negated where it is run against its
  // own direction.
  int Loop(const std::vector<int>& curves) {
    text_ += "Curve Loop(" + std::to_string(++loops_) + ") = {" + List(curves) + "};\n";
    return loops_;
  }
  // The first loop is the outline; further loops are holes in it.
  int Surface(const std::vector<int>& loops) {
    text_ += "Plane Surface(" + std::to_string(++surfaces_) + ") = {" + List(loops) + "};\n";
    return surfaces_;
  }
  // A rectangle's four sides, counter-clockwise from its bottom left corner.
  std::vector<int> Rectangle(const Rect& r) {
    const int a = Point(r.r0, r.z0), b = Point(r.r1, r.z0), c = Point(r.r1, r.z1), d = Point(r.r0, r.z1);
    // A braced list is evaluated left to right, so the sides are numbered bottom, right, top,
    // left.
    return {Line(a, b), Line(b, c), Line(c, d), Line(d, a)};
  }
  void Physical(const char* kind, int id, const std::vector<int>& entities) {
    text_ += std::string("Physical ") + kind + "(" + std::to_string(id) + ") = {" + List(entities) + "};\n";
  }
  void Add(const std::string& text) { text_ += text; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  int points_ = 0, curves_ = 0, loops_ = 0, surfaces_ = 0;
};

// Target sizes in the model's unit of length. The winding's size is at most the body's.
struct Sizes {
  Float6 surface;  // at the charge's surface
  Float6 body;     // in the charge, the winding and the air between them
  Float6 winding;  // in the winding
  Float6 far;      // the largest, towards the shell
};

// With factor 1, a winding 0.12 high and 0.01 wide at inner radius 0.06, and a charge of radius
// 0.045, body is the least of 0.01, 0.015 and 0.02, so 0.01, and winding is 0.005. The body
// already carries the factor when it enters the later minimum, so it must not be scaled again
// there.
Sizes SizesOf(const Model& m, Float6 sizeFactor) {
  const Rect& w = m.winding;
  Float6 body = (w.z1 - w.z0) / 12;
  if (m.charge) body = std::min(body, m.charge->r1 / 3);
  body = std::min(body, w.r0 / 3) * sizeFactor;
  const Float6 winding = std::min(body, (w.r1 - w.r0) / 2 * sizeFactor);
  // The endless slice has no distant air to coarsen towards, so its largest size is the body's.
  const Float6 far = m.boundary == Boundary::kOpen ? AirRadius(m) / 20 * sizeFactor : body;
  return {SurfaceElementSize(m, sizeFactor), body, winding, far};
}

// The element sizes: fine at the charge's surface down to a few penetration
// depths, growing inwards and outwards; the body's size over the charge, the
// winding and the gap; the winding's own inside it.
std::string SizeFields(const Model& m, const Sizes& s, const std::vector<int>& chargeSurface,
                       const std::vector<int>& windingSides, Float6 bodyTop) {
  std::string t;
  const auto field = [&](int id, const std::string& kind, const std::vector<std::pair<const char*, std::string>>& opts) {
    t += "Field[" + std::to_string(id) + "] = " + kind + ";\n";
    for (const auto& [name, value] : opts) t += "Field[" + std::to_string(id) + "]." + name + " = " + value + ";\n";
  };
  // Points along the curves closer than the sizes near them, so that the
  // distances are true to within a fraction of an element.
  const auto sampling = [](Float6 length, Float6 size) {
    // Two points per element size: a length of 0.5 at size 0.125 gives 8. The cap bounds the
    // mesher's work and keeps the conversion to int in range for a tiny size.
    return std::to_string(static_cast<int>(std::min(std::ceil(2 * length / size), 100000.0)));
  };
  const Rect& w = m.winding;
  // Holds only the fields really written. Without a charge, fields 1 and 2 do not exist and the
  // minimum must not name them.
  std::vector<int> minimum;
  if (m.charge) {
    // The surface size holds out to three penetration depths, then grows linearly to the far size
    // over twenty body sizes. With delta2 and body both 0.01, growth begins at 0.03 and ends at
    // 0.23.
    const Float6 band = 3 * m.delta2;
    const Float6 longest = std::max(m.charge->r1, m.charge->z1 - m.charge->z0);
    field(1, "Distance",
          {{"CurvesList", "{" + List(chargeSurface) + "}"}, {"NumPointsPerCurve", sampling(longest, s.surface)}});
    field(2, "Threshold", {{"InField", "1"},
                           {"SizeMin", Num(s.surface)},
                           {"SizeMax", Num(s.far)},
                           {"DistMin", Num(band)},
                           {"DistMax", Num(band + 20 * s.body)}});
    minimum.push_back(2);
  }
  // Distance is measured from the winding's sides, so the size may grow towards the middle of a
  // thick winding. The box of field 5 covers that area and limits it there to the body's size.
  field(3, "Distance", {{"CurvesList", "{" + List(windingSides) + "}"},
                        {"NumPointsPerCurve", sampling(std::max(w.r1 - w.r0, w.z1 - w.z0), s.winding)}});
  field(4, "Threshold", {{"InField", "3"},
                         {"SizeMin", Num(s.winding)},
                         {"SizeMax", Num(s.far)},
                         {"DistMin", Num(s.winding)},
                         {"DistMax", Num(10 * s.body)}});
  minimum.push_back(4);
  // The box is symmetric about z = 0, so bodyTop must be the largest absolute height of charge and
  // winding. With bodyTop 0.1 and outer radius 0.07 it spans -0.17 to 0.17 in height and 0 to 0.14
  // in radius, and the size then grows to the far one across the thickness.
  field(5, "Box", {{"VIn", Num(s.body)},
                   {"VOut", Num(s.far)},
                   {"XMin", "0"},
                   {"XMax", Num(2 * w.r1)},
                   {"YMin", Num(-bodyTop - w.r1)},
                   {"YMax", Num(bodyTop + w.r1)},
                   {"Thickness", Num(w.r1)}});
  minimum.push_back(5);
  field(6, "Min", {{"FieldsList", "{" + List(minimum) + "}"}});
  t += "Background Field = 6;\n";
  // Switches off the mesher's other sources of element size, which could otherwise refine beyond
  // what field 6 asks for.
  t += "Mesh.MeshSizeExtendFromBoundary = 0;\nMesh.MeshSizeFromPoints = 0;\nMesh.MeshSizeFromCurvature = 0;\n";
  t += "Mesh.Algorithm = 5;\n";
  return t;
}

std::string OpenGeometry(const Model& m, const Sizes& s) {
  Geometry g;
  const Float6 ri = AirRadius(m), re = ShellRadius(m);
  const std::vector<int> winding = g.Rectangle(m.winding);
  const int centre = g.Point(0, 0);
  const int outerLow = g.Point(0, -re), innerLow = g.Point(0, -ri), innerHigh = g.Point(0, ri),
            outerHigh = g.Point(0, re);
  const int innerSide = g.Point(ri, 0), outerSide = g.Point(re, 0);
  // Each half circle is made of two quarters, since the mesher's circle arcs must stay below half
  // a turn. All four arcs run from the bottom upwards, which decides the signs in the loops below.
  const int innerArcLow = g.Arc(innerLow, centre, innerSide), innerArcHigh = g.Arc(innerSide, centre, innerHigh);
  const int outerArcLow = g.Arc(outerLow, centre, outerSide), outerArcHigh = g.Arc(outerSide, centre, outerHigh);
  const int shellAxisLow = g.Line(outerLow, innerLow), shellAxisHigh = g.Line(innerHigh, outerHigh);

  std::vector<int> airBoundary, axis = {shellAxisLow, shellAxisHigh}, chargeSurface;
  int chargeSurfaceId = 0;
  if (m.charge) {
    const Rect& c = *m.charge;
    const int a = g.Point(0, c.z0), b = g.Point(c.r1, c.z0), cc = g.Point(c.r1, c.z1), d = g.Point(0, c.z1);
    const int bottom = g.Line(a, b), side = g.Line(b, cc), top = g.Line(cc, d), inside = g.Line(d, a);
    const int below = g.Line(innerLow, a), above = g.Line(d, innerHigh);
    chargeSurfaceId = g.Surface({g.Loop({bottom, side, top, inside})});
    // The side on the axis is left out: it is the middle of the metal, not its surface, and needs
    // no fine elements.
    chargeSurface = {bottom, side, top};
    // Reuses the charge's own curves, so that air and charge meet in the same mesh nodes. The
    // outline climbs the axis, goes round the charge and climbs on to the top of the inner circle.
    airBoundary = {below, bottom, side, top, above};
    // The stretch inside the charge belongs to the axis too, so that the zero potential is imposed
    // along its whole length.
    axis.insert(axis.end(), {below, inside, above});
  } else {
    const int along = g.Line(innerLow, innerHigh);
    airBoundary = {along};
    axis.push_back(along);
  }
  // The inner arcs close the outline from top to bottom, hence the minus signs and the upper arc
  // first.
  airBoundary.insert(airBoundary.end(), {-innerArcHigh, -innerArcLow});
  const int windingId = g.Surface({g.Loop(winding)});
  const int airId = g.Surface({g.Loop(airBoundary), g.Loop(winding)});
  // Runs up the lower axis piece, along the inner arcs, up the upper axis piece, and back down the
  // outer arcs.
  const int shellId = g.Surface({g.Loop({shellAxisLow, innerArcLow, innerArcHigh, shellAxisHigh, -outerArcHigh, -outerArcLow})});
  if (m.charge) g.Physical("Surface", kCharge, {chargeSurfaceId});
  g.Physical("Surface", kWinding, {windingId});
  g.Physical("Surface", kAir, {airId});
  g.Physical("Surface", kShell, {shellId});
  g.Physical("Curve", kAxis, axis);
  g.Physical("Curve", kOuter, {outerArcLow, outerArcHigh});
  Float6 top = std::max(std::abs(m.winding.z0), std::abs(m.winding.z1));
  if (m.charge) top = std::max({top, std::abs(m.charge->z0), std::abs(m.charge->z1)});
  g.Add(SizeFields(m, s, chargeSurface, winding, top));
  return g.text();
}

// Strips side by side from the axis out, each the slice's full height: the
// charge, the gap, the winding and as much air again as the winding is wide.
std::string EndlessGeometry(const Model& m, const Sizes& s) {
  Geometry g;
  const Rect& w = m.winding;
  // With a charge of radius 0.04 and a winding from 0.06 to 0.08 the edges are 0, 0.04, 0.06, 0.08
  // and 0.10, making four strips. Without the charge 0.04 drops out and three remain. The
  // winding's heights serve for all strips; the charge's own are not used.
  std::vector<Float6> edges = {0};
  if (m.charge) edges.push_back(m.charge->r1);
  edges.insert(edges.end(), {w.r0, w.r1, w.r1 + (w.r1 - w.r0)});
  std::vector<int> low, high;
  for (Float6 r : edges) low.push_back(g.Point(r, w.z0));
  for (Float6 r : edges) high.push_back(g.Point(r, w.z1));
  std::vector<int> verticals;
  // Neighbouring strips share these lines, so their meshes join. The next loop runs each strip's
  // right side upwards and its left side downwards.
  for (size_t k = 0; k < edges.size(); ++k) verticals.push_back(g.Line(low[k], high[k]));
  std::vector<int> strips;
  for (size_t k = 0; k + 1 < edges.size(); ++k) {
    const int bottom = g.Line(low[k], low[k + 1]), top = g.Line(high[k + 1], high[k]);
    strips.push_back(g.Surface({g.Loop({bottom, verticals[k + 1], top, -verticals[k]})}));
  }
  // Index of the gap strip. The winding is the next one and the outer air the one after, with or
  // without a charge; the winding's sides are the verticals first + 1 and first + 2.
  const size_t first = m.charge ? 1 : 0;
  if (m.charge) g.Physical("Surface", kCharge, {strips[0]});
  g.Physical("Surface", kWinding, {strips[first + 1]});
  g.Physical("Surface", kAir, {strips[first], strips[first + 2]});
  // Only the axis gets a curve group. The other outer edges stay unconstrained, which in this
  // formulation makes the tangential magnetic field zero there, as for a slice of an endless coil.
  g.Physical("Curve", kAxis, {verticals[0]});
  const std::vector<int> chargeSurface = m.charge ? std::vector<int>{verticals[1]} : std::vector<int>{};
  g.Add(SizeFields(m, s, chargeSurface, {verticals[first + 1], verticals[first + 2]}, std::max(-w.z0, w.z1)));
  return g.text();
}

}  // namespace

std::string GeoText(const Model& m, Float6 sizeFactor) {
  const Sizes s = SizesOf(m, sizeFactor);
  return m.boundary == Boundary::kOpen ? OpenGeometry(m, s) : EndlessGeometry(m, s);
}

// ProText names the output files through this function, so a reader should too: name coil with
// kLosses gives coil-losses.txt.
std::string FigureFile(const std::string& name, const char* figure) { return name + "-" + figure + ".txt"; }

std::string ProText(const Model& m, const std::string& name) {
  const Rect& w = m.winding;
  // Spreads the ampere-turns evenly over the winding's section: 1200 over 0.02 by 0.12 gives a
  // density of 500000.
  const Float6 windingArea = (w.r1 - w.r0) * (w.z1 - w.z0);
  const bool open = m.boundary == Boundary::kOpen;
  std::string t;
  t += "Group {\n";
  t += "  Winding = Region[" + std::to_string(kWinding) + "]; Air = Region[" + std::to_string(kAir) + "];\n";
  t += "  Axis = Region[" + std::to_string(kAxis) + "];\n";
  // The group is defined even when empty, because Domain and the eddy-current term name it in
  // either case.
  t += m.charge ? "  Charge = Region[" + std::to_string(kCharge) + "];\n" : "  Charge = Region[{}];\n";
  if (open) t += "  Shell = Region[" + std::to_string(kShell) + "]; Outer = Region[" + std::to_string(kOuter) + "];\n";
  t += std::string("  Domain = Region[{Charge, Winding, Air") + (open ? ", Shell" : "") + "}];\n";
  t += "  Fixed = Region[{Axis" + std::string(open ? ", Outer" : "") + "}];\n";
  t += "}\n";
  t += "Function {\n";
  t += "  Freq = " + Num(m.frequency) + "; NI = " + Num(m.ampereTurns) + "; Sw = " + Num(windingArea) + ";\n";
  t += "  nu[] = 1/(4e-7*Pi);\n";
  // Defined everywhere but used only in integrals over the charge, so the winding itself carries
  // no eddy currents.
  t += "  sigma[] = " + Num(m.metalConductivity) + ";\n";
  t += "  js[] = Vector[0, 0, NI/Sw];\n";
  t += "}\n";
  t += "Constraint { { Name a; Case { { Region Fixed; Value 0; } } } }\n";
  t += "Jacobian { { Name Vol; Case {\n";
  // This Jacobian stretches the shell to infinity, so the zero potential on Outer stands for zero
  // infinitely far away. The radii must be those OpenGeometry draws.
  if (open)
    t += "  { Region Shell; Jacobian VolAxiSquSphShell{" + Num(AirRadius(m)) + ", " + Num(ShellRadius(m)) + "}; }\n";
  t += "  { Region All; Jacobian VolAxiSqu; } } } }\n";
  t += "Integration { { Name I1; Case { { Type Gauss; Case {\n"
       "  { GeoElement Triangle; NumberOfPoints 4; } { GeoElement Line; NumberOfPoints 4; } } } } } }\n";
  t += "FunctionSpace { { Name Ha; Type Form1P;\n"
       "  BasisFunction { { Name se; NameOfCoef ae; Function BF_PerpendicularEdge; Support Domain;"
       " Entity NodesOf[All]; } }\n"
       "  Constraint { { NameOfCoef ae; EntityType NodesOf; NameOfConstraint a; } } } }\n";
  // Weak form of curl(nu curl a) + sigma da/dt = js. The system is complex at one frequency, so
  // the time derivative becomes a factor of i times the angular frequency.
  t += "Formulation { { Name EddyCurrents; Type FemEquation;\n"
       "  Quantity { { Name a; Type Local; NameOfSpace Ha; } }\n"
       "  Equation {\n"
       "    Galerkin { [ nu[] * Dof{d a}, {d a} ]; In Domain; Jacobian Vol; Integration I1; }\n"
       "    Galerkin { DtDof [ sigma[] * Dof{a}, {a} ]; In Charge; Jacobian Vol; Integration I1; }\n"
       "    Galerkin { [ -js[], {a} ]; In Winding; Jacobian Vol; Integration I1; }\n"
       "  } } }\n";
  t += "Resolution { { Name EddyCurrents;\n"
       "  System { { Name A; NameOfFormulation EddyCurrents; Type Complex; Frequency Freq; } }\n"
       "  Operation { Generate[A]; Solve[A]; } } }\n";
  // Integrals over the meridian plane carry r; the 2π makes them volume integrals.
  t += "PostProcessing { { Name EddyCurrents; NameOfFormulation EddyCurrents; Quantity {\n"
       "  { Name linkage; Value { Integral { [ 2*Pi*CompZ[{a}]/(Sw*NI) ]; In Winding; Jacobian Vol;"
       " Integration I1; } } }\n";
  // Neither integral has a factor of one half, so the losses are a time average when the
  // ampere-turns are effective values.
  if (m.charge)
    t += "  { Name losses; Value { Integral { [ 2*Pi*sigma[]*SquNorm[Dt[{a}]] ]; In Charge; Jacobian Vol;"
         " Integration I1; } } }\n"
         "  { Name energy; Value { Integral { [ 2*Pi*nu[]*SquNorm[{d a}] ]; In Charge; Jacobian Vol;"
         " Integration I1; } } }\n";
  t += "} } }\n";
  t += "PostOperation { { Name Figures; NameOfPostProcessing EddyCurrents; Operation {\n";
  // The figure's name serves both as the quantity and in the file name, so the header's constants
  // must match the names spelled out in PostProcessing.
  const auto print = [&](const char* figure, const char* region) {
    t += std::string("  Print[ ") + figure + "[" + region + "], OnGlobal, Format Table, File \"" +
         FigureFile(name, figure) + "\" ];\n";
  };
  print(kLinkage, "Winding");
  // Without a charge only the linkage file is asked for.
  if (m.charge) {
    print(kLosses, "Charge");
    print(kEnergy, "Charge");
  }
  t += "} } }\n";
  return t;
}

}  // namespace fem
