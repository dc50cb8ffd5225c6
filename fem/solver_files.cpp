#include "fem/solver_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace fem {

namespace {

// Physical groups shared by the two files; ring k is kFirstRing + k.
constexpr int kChargeGroup = 1, kSheetGroup = 2, kAirGroup = 3, kShellGroup = 4, kShieldGroup = 5, kAxis = 10,
              kOuter = 11, kFirstRing = 100;
// The current source of the circuit: a region of its own, not in the mesh.
constexpr int kSource = 90;

std::string Num(Float6 v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.12g", v);
  return text;
}

std::string List(const std::vector<int>& ids) {
  std::string s;
  for (int id : ids) s += (s.empty() ? "" : ", ") + std::to_string(id);
  return s;
}

// The geometry written entity by entity in the mesher's own kernel, so that
// every curve and surface keeps the number given here.
class Geometry {
 public:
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
  int Loop(const std::vector<int>& curves) {
    text_ += "Curve Loop(" + std::to_string(++loops_) + ") = {" + List(curves) + "};\n";
    return loops_;
  }
  int Surface(const std::vector<int>& loops) {
    text_ += "Plane Surface(" + std::to_string(++surfaces_) + ") = {" + List(loops) + "};\n";
    return surfaces_;
  }
  // A rectangle's four sides, counter-clockwise from its bottom left corner.
  std::vector<int> Rectangle(const Rect& r) {
    const int a = Point(r.r0, r.z0), b = Point(r.r1, r.z0), c = Point(r.r1, r.z1), d = Point(r.r0, r.z1);
    return {Line(a, b), Line(b, c), Line(c, d), Line(d, a)};
  }
  // A circle as four quarter arcs, counter-clockwise (the kernel draws arcs below half a turn).
  std::vector<int> Circle(Float6 r, Float6 z, Float6 radius) {
    const int centre = Point(r, z);
    const int p[4] = {Point(r + radius, z), Point(r, z + radius), Point(r - radius, z), Point(r, z - radius)};
    return {Arc(p[0], centre, p[1]), Arc(p[1], centre, p[2]), Arc(p[2], centre, p[3]), Arc(p[3], centre, p[0])};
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

// A ring's cross-section: its outline and the cooling channel's (none for a solid one).
struct Outline {
  std::vector<int> outer, channel;
};

Outline ProfileOutline(Geometry& g, const Profile& f, Float6 r0, Float6 z) {
  const Float6 half = f.lz / 2;
  Outline o;
  switch (f.number) {
    case 1: {
      // Flat towards the charge; the round side outwards, the channel at its centre.
      const Float6 rc = r0 + f.drg + f.dw / 2;
      const int a = g.Point(r0, z - half), b = g.Point(rc, z - half), centre = g.Point(rc, z),
                e = g.Point(rc + half, z), c = g.Point(rc, z + half), d = g.Point(r0, z + half);
      o.outer = {g.Line(a, b), g.Arc(b, centre, e), g.Arc(e, centre, c), g.Line(c, d), g.Line(d, a)};
      o.channel = g.Circle(rc, z, f.dw / 2);
      break;
    }
    case 2:
      o.outer = g.Rectangle({r0, r0 + f.h, z - half, z + half});
      o.channel = g.Rectangle({r0 + f.drg, r0 + f.h - f.drg, z - half + f.drg, z + half - f.drg});
      break;
    default:
      o.outer = g.Circle(r0 + half, z, half);
      if (half - f.drg > 0) o.channel = g.Circle(r0 + half, z, half - f.drg);
      break;
  }
  return o;
}

struct Sizes {
  Float6 surface;  // at the charge's surface
  Float6 body;     // in the charge, the winding and the air between them
  Float6 copper;   // at the copper's faces
  Float6 shield;   // at the shield's faces
  Float6 far;      // the largest, towards the shell
};

Sizes SizesOf(const Model& m, Float6 sizeFactor) {
  const Rect w = m.Coil();
  // A twelfth of the coil's size, not of a short coil's height alone.
  Float6 body = std::max(w.z1 - w.z0, w.r0) / 12;
  if (m.charge) body = std::min(body, m.charge->r1 / 3);
  body = std::min(body, w.r0 / 3) * sizeFactor;
  Float6 copper = std::min(body, (w.r1 - w.r0) / 2 * sizeFactor);
  if (m.winding) copper = std::min({copper, m.winding->delta / 4 * sizeFactor, m.winding->profile.lz / 8 * sizeFactor});
  Float6 shield = body;
  if (m.shield)
    shield = std::min({body, m.shield->delta / 4 * sizeFactor, (m.shield->wall.r1 - m.shield->wall.r0) / 2 * sizeFactor});
  const Float6 far = m.boundary == Boundary::kOpen ? AirRadius(m) / 20 * sizeFactor : body;
  return {SurfaceElementSize(m, sizeFactor), body, copper, shield, far};
}

// The element sizes: fine at the charge's, the copper's and the shield's
// faces down to a few penetration depths, growing inwards and outwards; the
// body's size over the charge, the winding and the gap.
std::string SizeFields(const Model& m, const Sizes& s, const std::vector<int>& chargeSurface,
                       const std::vector<int>& windingCurves, const std::vector<int>& conductorSurfaces,
                       const std::vector<int>& channelCurves, Float6 bodyTop) {
  std::string t;
  const auto field = [&](int id, const std::string& kind, const std::vector<std::pair<const char*, std::string>>& opts) {
    t += "Field[" + std::to_string(id) + "] = " + kind + ";\n";
    for (const auto& [name, value] : opts) t += "Field[" + std::to_string(id) + "]." + name + " = " + value + ";\n";
  };
  // Points along the curves closer than the sizes near them, so that the
  // distances are true to within a fraction of an element.
  const auto sampling = [](Float6 length, Float6 size) {
    return std::to_string(static_cast<int>(std::min(std::ceil(2 * length / size), 100000.0)));
  };
  const auto band = [&](int id, const std::vector<int>& curves, Float6 length, Float6 size, Float6 depth) {
    field(id, "Distance", {{"CurvesList", "{" + List(curves) + "}"}, {"NumPointsPerCurve", sampling(length, size)}});
    field(id + 1, "Threshold", {{"InField", std::to_string(id)},
                                {"SizeMin", Num(size)},
                                {"SizeMax", Num(s.far)},
                                {"DistMin", Num(depth)},
                                {"DistMax", Num(depth + 20 * s.body)}});
    return id + 1;
  };
  const Rect w = m.Coil();
  std::vector<int> minimum;
  if (m.charge)
    minimum.push_back(band(1, chargeSurface, std::max(m.charge->r1, m.charge->z1 - m.charge->z0), s.surface,
                           3 * m.delta2));
  // In the copper and the shield fine to a penetration depth under their
  // faces, growing to twice as coarse at four; in the air outside them the
  // elements grow by a third of the distance, as the field there is smooth.
  const auto layer = [&](int id, const std::vector<int>& curves, const std::vector<int>& surfaces,
                         const std::vector<int>& channels, Float6 length, Float6 size, Float6 depth) {
    field(id, "Distance", {{"CurvesList", "{" + List(curves) + "}"}, {"NumPointsPerCurve", sampling(length, size)}});
    field(id + 1, "Threshold", {{"InField", std::to_string(id)},
                                {"SizeMin", Num(size)},
                                {"SizeMax", Num(s.body)},
                                {"DistMin", Num(depth)},
                                {"DistMax", Num(4 * depth)}});
    // Also along the channels' curves, which bound the copper too.
    std::vector<std::pair<const char*, std::string>> restrict = {{"InField", std::to_string(id + 1)},
                                                                 {"SurfacesList", "{" + List(surfaces) + "}"}};
    if (!channels.empty()) restrict.emplace_back("CurvesList", "{" + List(channels) + "}");
    field(id + 2, "Restrict", restrict);
    field(id + 3, "Threshold", {{"InField", std::to_string(id)},
                                {"SizeMin", Num(size)},
                                {"SizeMax", Num(s.far)},
                                {"DistMin", "0"},
                                {"DistMax", Num(5 * (s.far - size))}});
    minimum.push_back(id + 2);
    minimum.push_back(id + 3);
  };
  if (m.winding)
    layer(10, windingCurves, conductorSurfaces, channelCurves, m.winding->profile.lz, s.copper, m.winding->delta);
  else
    minimum.push_back(band(3, windingCurves, std::max(w.r1 - w.r0, w.z1 - w.z0), s.copper, s.copper));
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
  t += "Mesh.MeshSizeExtendFromBoundary = 0;\nMesh.MeshSizeFromPoints = 0;\nMesh.MeshSizeFromCurvature = 0;\n";
  t += "Mesh.Algorithm = 5;\n";
  return t;
}

// The shield's wall in layers of quadrilaterals: thin under its face
// towards the coil, where its current lies, growing outwards, and long along
// the wall, where the field changes as slowly as the coil's.
std::string StructuredWall(const Shield& shield, const std::vector<int>& sides, int surface, const Sizes& s) {
  const Rect& w = shield.wall;
  const Float6 thickness = w.r1 - w.r0, growth = 1.25;
  const Float6 first = std::min(s.shield, thickness / 4);
  const int across = std::max(2, static_cast<int>(std::ceil(std::log(1 + thickness * (growth - 1) / first) / std::log(growth))));
  const int along = std::max(4, static_cast<int>(std::ceil((w.z1 - w.z0) / s.body)));
  // The sides run counter-clockwise: the bottom outwards, the top inwards.
  return "Transfinite Curve{" + std::to_string(sides[0]) + "} = " + std::to_string(across + 1) + " Using Progression " +
         Num(growth) + ";\nTransfinite Curve{" + std::to_string(sides[2]) + "} = " + std::to_string(across + 1) +
         " Using Progression " + Num(1 / growth) + ";\nTransfinite Curve{" + std::to_string(sides[1]) + ", " +
         std::to_string(sides[3]) + "} = " + std::to_string(along + 1) + ";\nTransfinite Surface{" +
         std::to_string(surface) + "};\nRecombine Surface{" + std::to_string(surface) + "};\n";
}

std::string OpenGeometry(const Model& m, const Sizes& s) {
  Geometry g;
  const Float6 ri = AirRadius(m), re = ShellRadius(m);
  const int centre = g.Point(0, 0);
  const int outerLow = g.Point(0, -re), innerLow = g.Point(0, -ri), innerHigh = g.Point(0, ri),
            outerHigh = g.Point(0, re);
  const int innerSide = g.Point(ri, 0), outerSide = g.Point(re, 0);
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
    chargeSurface = {bottom, side, top};
    airBoundary = {below, bottom, side, top, above};
    axis.insert(axis.end(), {below, inside, above});
  } else {
    const int along = g.Line(innerLow, innerHigh);
    airBoundary = {along};
    axis.push_back(along);
  }
  airBoundary.insert(airBoundary.end(), {-innerArcHigh, -innerArcLow});
  std::vector<int> airLoops = {g.Loop(airBoundary)}, airSurfaces, windingCurves, conductorSurfaces, channelCurves;
  if (m.winding) {
    const Winding& w = *m.winding;
    for (size_t k = 0; k < w.z.size(); ++k) {
      const Outline o = ProfileOutline(g, w.profile, w.r0, w.z[k]);
      const int outer = g.Loop(o.outer);
      airLoops.push_back(outer);
      windingCurves.insert(windingCurves.end(), o.outer.begin(), o.outer.end());
      if (o.channel.empty()) {
        conductorSurfaces.push_back(g.Surface({outer}));
        g.Physical("Surface", kFirstRing + static_cast<int>(k), {conductorSurfaces.back()});
        continue;
      }
      const int channel = g.Loop(o.channel);
      conductorSurfaces.push_back(g.Surface({outer, channel}));
      g.Physical("Surface", kFirstRing + static_cast<int>(k), {conductorSurfaces.back()});
      airSurfaces.push_back(g.Surface({channel}));
      channelCurves.insert(channelCurves.end(), o.channel.begin(), o.channel.end());
    }
  } else if (m.sheet) {
    const std::vector<int> sides = g.Rectangle(*m.sheet);
    const int loop = g.Loop(sides);
    airLoops.push_back(loop);
    windingCurves = sides;
    g.Physical("Surface", kSheetGroup, {g.Surface({loop})});
  }
  if (m.shield) {
    const std::vector<int> shieldCurves = g.Rectangle(m.shield->wall);
    const int loop = g.Loop(shieldCurves);
    airLoops.push_back(loop);
    const int shieldSurface = g.Surface({loop});
    g.Physical("Surface", kShieldGroup, {shieldSurface});
    g.Add(StructuredWall(*m.shield, shieldCurves, shieldSurface, s));
  }
  airSurfaces.push_back(g.Surface(airLoops));
  const int shellId = g.Surface({g.Loop({shellAxisLow, innerArcLow, innerArcHigh, shellAxisHigh, -outerArcHigh, -outerArcLow})});
  if (m.charge) g.Physical("Surface", kChargeGroup, {chargeSurfaceId});
  g.Physical("Surface", kAirGroup, airSurfaces);
  g.Physical("Surface", kShellGroup, {shellId});
  g.Physical("Curve", kAxis, axis);
  g.Physical("Curve", kOuter, {outerArcLow, outerArcHigh});
  const Rect coil = m.Coil();
  Float6 top = std::max(std::abs(coil.z0), std::abs(coil.z1));
  if (m.charge) top = std::max({top, std::abs(m.charge->z0), std::abs(m.charge->z1)});
  g.Add(SizeFields(m, s, chargeSurface, windingCurves, conductorSurfaces, channelCurves, top));
  return g.text();
}

// Strips side by side from the axis out, each the slice's full height: the
// charge, the gap, the sheet and as much air again as the sheet is wide.
std::string EndlessGeometry(const Model& m, const Sizes& s) {
  Geometry g;
  const Rect& w = *m.sheet;
  std::vector<Float6> edges = {0};
  if (m.charge) edges.push_back(m.charge->r1);
  edges.insert(edges.end(), {w.r0, w.r1, w.r1 + (w.r1 - w.r0)});
  std::vector<int> low, high;
  for (Float6 r : edges) low.push_back(g.Point(r, w.z0));
  for (Float6 r : edges) high.push_back(g.Point(r, w.z1));
  std::vector<int> verticals;
  for (size_t k = 0; k < edges.size(); ++k) verticals.push_back(g.Line(low[k], high[k]));
  std::vector<int> strips;
  for (size_t k = 0; k + 1 < edges.size(); ++k) {
    const int bottom = g.Line(low[k], low[k + 1]), top = g.Line(high[k + 1], high[k]);
    strips.push_back(g.Surface({g.Loop({bottom, verticals[k + 1], top, -verticals[k]})}));
  }
  const size_t first = m.charge ? 1 : 0;
  if (m.charge) g.Physical("Surface", kChargeGroup, {strips[0]});
  g.Physical("Surface", kSheetGroup, {strips[first + 1]});
  g.Physical("Surface", kAirGroup, {strips[first], strips[first + 2]});
  g.Physical("Curve", kAxis, {verticals[0]});
  const std::vector<int> chargeSurface = m.charge ? std::vector<int>{verticals[1]} : std::vector<int>{};
  g.Add(SizeFields(m, s, chargeSurface, {verticals[first + 1], verticals[first + 2]}, {}, {},
                   std::max(-w.z0, w.z1)));
  return g.text();
}

// The rings of each branch in order: branch b holds rings b, b + B, b + 2B, …
std::vector<std::vector<int>> BranchRings(const Winding& w) {
  std::vector<std::vector<int>> rings(static_cast<size_t>(w.branches));
  for (size_t k = 0; k < w.z.size(); ++k) rings[k % rings.size()].push_back(kFirstRing + static_cast<int>(k));
  return rings;
}

// The circuit: a current source from node 1 to node 2, and each branch's
// rings in series from node 2 back to node 1.
std::string Circuit(const Winding& w) {
  std::string t = "    { Region Source; Branch {1, 2}; }\n";
  int next = 3;
  for (const std::vector<int>& branch : BranchRings(w)) {
    int from = 2;
    for (size_t k = 0; k < branch.size(); ++k) {
      const int to = k + 1 == branch.size() ? 1 : next++;
      t += "    { Region Region[" + std::to_string(branch[k]) + "]; Branch {" + std::to_string(from) + ", " +
           std::to_string(to) + "}; }\n";
      from = to;
    }
  }
  return t;
}

}  // namespace

ForceGrid ForceGridOf(const Model& m) {
  const Rect& c = *m.charge;
  // Just inside the charge, so that every point finds its element.
  const Float6 inset = c.r1 * 1e-6;
  ForceGrid g;
  // Steps of a fortieth of the depth at the surface, growing inwards.
  for (Float6 d = inset; d < c.r1 - inset; d += m.delta2 / 40 + d / 10) g.r.push_back(c.r1 - d);
  g.r.push_back(inset);
  std::reverse(g.r.begin(), g.r.end());
  constexpr int kHeights = 40;
  for (int k = 0; k <= kHeights; ++k) g.z.push_back(c.z0 + inset + (c.z1 - c.z0 - 2 * inset) * k / kHeights);
  return g;
}

Float6 EstimatedElements(const Model& m, Float6 sizeFactor) {
  const Sizes s = SizesOf(m, sizeFactor);
  // A triangle of side a covers 0.43·a²; where the size grows by a fraction
  // k of the distance from a curve of length L, its band holds about L/(k·a).
  const auto area = [](Float6 a, Float6 size) { return a / (0.43 * size * size); };
  const auto grading = [](Float6 length, Float6 size, Float6 k) { return 2 * length / (k * size); };
  const Rect coil = m.Coil();
  Float6 n = 0;
  if (m.charge) {
    const Rect& c = *m.charge;
    const Float6 surface = c.r1 + 2 * (c.z1 - c.z0);
    n += area(surface * std::min(3 * m.delta2, c.r1), s.surface) + grading(surface, s.surface, 1.0 / 20 * s.surface / s.body) +
         area(c.r1 * (c.z1 - c.z0), s.body);
  }
  if (m.winding) {
    const Winding& w = *m.winding;
    const Float6 outline = 2 * (w.profile.lz + w.profile.h);
    const Float6 rings = static_cast<Float6>(w.z.size());
    n += rings * (area(outline * std::min(w.delta, w.profile.h / 2), s.copper) + 2 * grading(outline, s.copper, 0.2));
  } else {
    n += area((coil.r1 - coil.r0) * (coil.z1 - coil.z0), s.copper);
  }
  if (m.shield) {
    const Rect& w = m.shield->wall;
    n += 2 * (w.z1 - w.z0) / s.body * std::ceil(std::log(1 + (w.r1 - w.r0) * 0.25 / std::min(s.shield, (w.r1 - w.r0) / 4)) /
                                                 std::log(1.25));
  }
  // The body's box and the air out to the shell.
  n += area(2 * coil.r1 * 2 * (std::max(std::abs(coil.z0), std::abs(coil.z1)) + coil.r1), s.body);
  if (m.boundary == Boundary::kOpen) n += area(std::numbers::pi / 2 * ShellRadius(m) * ShellRadius(m), s.far);
  // The bands overlap and the mesher grades more steeply than assumed:
  // measured meshes of the 1 t furnace hold 0.45 of the sum.
  return 0.45 * n;
}

std::string GeoText(const Model& m, Float6 sizeFactor) {
  const Sizes s = SizesOf(m, sizeFactor);
  return m.boundary == Boundary::kOpen ? OpenGeometry(m, s) : EndlessGeometry(m, s);
}

std::string FigureFile(const std::string& name, const char* figure) { return name + "-" + figure + ".txt"; }

std::string ProText(const Model& m, const std::string& name) {
  const bool open = m.boundary == Boundary::kOpen;
  std::string rings;
  if (m.winding)
    for (size_t k = 0; k < m.winding->z.size(); ++k)
      rings += (rings.empty() ? "" : ", ") + std::to_string(kFirstRing + static_cast<int>(k));
  std::string t;
  t += "Group {\n";
  t += "  Air = Region[" + std::to_string(kAirGroup) + "]; Axis = Region[" + std::to_string(kAxis) + "];\n";
  t += m.charge ? "  Charge = Region[" + std::to_string(kChargeGroup) + "];\n" : "  Charge = Region[{}];\n";
  t += m.sheet ? "  Sheet = Region[" + std::to_string(kSheetGroup) + "];\n" : "  Sheet = Region[{}];\n";
  t += "  Turns = Region[{" + rings + "}];\n";
  t += m.shield ? "  Shield = Region[" + std::to_string(kShieldGroup) + "];\n" : "  Shield = Region[{}];\n";
  t += "  Source = Region[" + std::to_string(kSource) + "];\n";
  if (open) t += "  Shell = Region[" + std::to_string(kShellGroup) + "]; Outer = Region[" + std::to_string(kOuter) + "];\n";
  t += std::string("  Domain = Region[{Charge, Sheet, Turns, Shield, Air") + (open ? ", Shell" : "") + "}];\n";
  t += "  Conducting = Region[{Charge, Turns, Shield}];\n";
  t += "  Fixed = Region[{Axis" + std::string(open ? ", Outer" : "") + "}];\n";
  t += "}\n";
  t += "Function {\n";
  t += "  Freq = " + Num(m.frequency) + ";\n";
  t += "  nu[] = 1/(4e-7*Pi);\n";
  t += "  CoefGeos[] = 2*Pi;\n";
  if (m.charge) t += "  sigma[Charge] = " + Num(m.metalConductivity) + ";\n";
  if (m.winding) t += "  sigma[Turns] = " + Num(m.winding->conductivity) + ";\n";
  if (m.shield) t += "  sigma[Shield] = " + Num(m.shield->conductivity) + ";\n";
  if (m.sheet) {
    const Rect& w = *m.sheet;
    t += "  js[] = Vector[0, 0, " + Num(1 / ((w.r1 - w.r0) * (w.z1 - w.z0))) + "];\n";
  }
  t += "}\n";
  t += "Constraint {\n  { Name a; Case { { Region Fixed; Value 0; } } }\n";
  if (m.winding) {
    t += "  { Name SourceCurrent; Case { { Region Source; Value 1; } } }\n";
    t += "  { Name Circuit; Type Network; Case Coil {\n" + Circuit(*m.winding) + "  } }\n";
  }
  t += "}\n";
  t += "Jacobian { { Name Vol; Case {\n";
  if (open)
    t += "  { Region Shell; Jacobian VolAxiSquSphShell{" + Num(AirRadius(m)) + ", " + Num(ShellRadius(m)) + "}; }\n";
  t += "  { Region All; Jacobian VolAxiSqu; } } } }\n";
  t += "Integration { { Name I1; Case { { Type Gauss; Case {\n"
       "  { GeoElement Triangle; NumberOfPoints 4; } { GeoElement Quadrangle; NumberOfPoints 4; }"
       " { GeoElement Line; NumberOfPoints 4; } } } } } }\n";
  t += "FunctionSpace {\n"
       "  { Name Ha; Type Form1P;\n"
       "    BasisFunction { { Name se; NameOfCoef ae; Function BF_PerpendicularEdge; Support Domain;"
       " Entity NodesOf[All]; } }\n"
       "    Constraint { { NameOfCoef ae; EntityType NodesOf; NameOfConstraint a; } } }\n";
  if (m.winding)
    // The voltage of each turn: its gradient is constant over the ring's section.
    t += "  { Name Hu; Type Form1P;\n"
         "    BasisFunction { { Name sr; NameOfCoef ur; Function BF_RegionZ; Support Turns; Entity Turns; } }\n"
         "    GlobalQuantity { { Name U; Type AliasOf; NameOfCoef ur; } { Name I; Type AssociatedWith; NameOfCoef ur; } } }\n"
         "  { Name Hz; Type Scalar;\n"
         "    BasisFunction { { Name sr; NameOfCoef ir; Function BF_Region; Support Source; Entity Source; } }\n"
         "    GlobalQuantity { { Name Iz; Type AliasOf; NameOfCoef ir; } { Name Uz; Type AssociatedWith; NameOfCoef ir; } }\n"
         "    Constraint { { NameOfCoef Iz; EntityType Region; NameOfConstraint SourceCurrent; } } }\n";
  t += "}\n";
  t += "Formulation { { Name EddyCurrents; Type FemEquation;\n  Quantity { { Name a; Type Local; NameOfSpace Ha; }\n";
  if (m.winding)
    t += "    { Name ur; Type Local; NameOfSpace Hu; } { Name I; Type Global; NameOfSpace Hu[I]; }\n"
         "    { Name U; Type Global; NameOfSpace Hu[U]; }\n"
         "    { Name Uz; Type Global; NameOfSpace Hz[Uz]; } { Name Iz; Type Global; NameOfSpace Hz[Iz]; }\n";
  t += "  }\n  Equation {\n"
       "    Galerkin { [ nu[] * Dof{d a}, {d a} ]; In Domain; Jacobian Vol; Integration I1; }\n";
  if (m.charge || m.winding || m.shield)
    t += "    Galerkin { DtDof [ sigma[] * Dof{a}, {a} ]; In Conducting; Jacobian Vol; Integration I1; }\n";
  if (m.sheet) t += "    Galerkin { [ -js[], {a} ]; In Sheet; Jacobian Vol; Integration I1; }\n";
  if (m.winding)
    t += "    Galerkin { [ sigma[] * Dof{ur}/CoefGeos[], {a} ]; In Turns; Jacobian Vol; Integration I1; }\n"
         "    Galerkin { DtDof [ sigma[] * Dof{a}, {ur} ]; In Turns; Jacobian Vol; Integration I1; }\n"
         "    Galerkin { [ sigma[] * Dof{ur}/CoefGeos[], {ur} ]; In Turns; Jacobian Vol; Integration I1; }\n"
         "    GlobalTerm { [ Dof{I}, {U} ]; In Turns; }\n"
         "    GlobalTerm { [ 0 * Dof{Iz}, {Iz} ]; In Source; }\n"
         "    GlobalEquation { Type Network; NameOfConstraint Circuit;\n"
         "      { Node {I}; Loop {U}; Equation {I}; In Turns; }\n"
         "      { Node {Iz}; Loop {Uz}; Equation {Uz}; In Source; } }\n";
  t += "  } } }\n";
  t += "Resolution { { Name EddyCurrents;\n"
       "  System { { Name A; NameOfFormulation EddyCurrents; Type Complex; Frequency Freq; } }\n"
       "  Operation { Generate[A]; Solve[A]; } } }\n";
  // Integrals over the meridian plane carry r; the 2π makes them volume integrals.
  const std::string e = m.winding ? "(Dt[{a}] + {ur}/CoefGeos[])" : "Dt[{a}]";
  const auto loss = [&](const char* figure, const char* region) {
    return std::string("  { Name ") + figure + "; Value { Integral { [ 2*Pi*sigma[]*SquNorm[" + e + "] ]; In " +
           region + "; Jacobian Vol; Integration I1; } } }\n";
  };
  t += "PostProcessing { { Name EddyCurrents; NameOfFormulation EddyCurrents; Quantity {\n";
  if (m.winding) {
    t += "  { Name voltage; Value { Term { [ {Uz} ]; In Source; } } }\n";
    t += "  { Name branches; Value { Term { [ {I} ]; In Turns; } } }\n";
    t += loss(kCopper, "Turns");
  } else {
    t += "  { Name voltage; Value { Integral { [ 2*Pi*CompZ[{a}]*js[]*Vector[0,0,1] ]; In Sheet; Jacobian Vol;"
         " Integration I1; } } }\n";
  }
  if (m.shield) t += loss(kShield, "Shield");
  if (m.charge) {
    t += loss(kCharge, "Charge");
    t += "  { Name energy; Value { Integral { [ 2*Pi*nu[]*SquNorm[{d a}] ]; In Charge; Jacobian Vol;"
         " Integration I1; } } }\n";
    // The radial component of the time-averaged force density J × B*, r.m.s. values.
    t += "  { Name force; Value { Local { [ CompX[Re[Cross[-sigma[]*Dt[{a}], Conj[{d a}]]]] ]; In Charge;"
         " Jacobian Vol; } } }\n";
  }
  t += "} } }\n";
  t += "PostOperation { { Name Figures; NameOfPostProcessing EddyCurrents; Operation {\n";
  const auto print = [&](const char* figure, const std::string& where) {
    t += std::string("  Print[ ") + figure + where + ", Format Table, File \"" + FigureFile(name, figure) + "\" ];\n";
  };
  if (m.winding) {
    print(kVoltage, ", OnRegion Source");
    std::string first;
    for (const std::vector<int>& branch : BranchRings(*m.winding))
      first += (first.empty() ? "" : ", ") + std::to_string(branch.front());
    print(kBranches, ", OnRegion Region[{" + first + "}]");
    print(kCopper, "[Turns], OnGlobal");
  } else {
    print(kVoltage, "[Sheet], OnGlobal");
  }
  if (m.shield) print(kShield, "[Shield], OnGlobal");
  if (m.charge) {
    print(kCharge, "[Charge], OnGlobal");
    print(kEnergy, "[Charge], OnGlobal");
    const ForceGrid grid = ForceGridOf(m);
    const auto values = [](const std::vector<Float6>& v) {
      std::string s;
      for (Float6 x : v) s += (s.empty() ? "" : ", ") + Num(x);
      return "{" + s + "}";
    };
    print(kForce, ", OnGrid {$A, $B, 0} { " + values(grid.r) + ", " + values(grid.z) + ", {0} }");
  }
  t += "} } }\n";
  return t;
}

}  // namespace fem
