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
  std::vector<int> Circle(Float6 r, Float6 z, Float6 radius, std::vector<int>* points = nullptr) {
    const int centre = Point(r, z);
    const int p[4] = {Point(r + radius, z), Point(r, z + radius), Point(r - radius, z), Point(r, z - radius)};
    if (points) points->assign(p, p + 4);
    return {Arc(p[0], centre, p[1]), Arc(p[1], centre, p[2]), Arc(p[2], centre, p[3]), Arc(p[3], centre, p[0])};
  }
  // Points along a curve, each cell `ratio` times the one before it, or
  // closer towards both ends by a bump below 1.
  void Cells(int curve, int cells, Float6 ratio = 1, Float6 bump = 1) {
    text_ += "Transfinite Curve{" + std::to_string(curve) + "} = " + std::to_string(cells + 1) +
             (bump != 1    ? " Using Bump " + Num(bump)
              : ratio != 1 ? " Using Progression " + Num(ratio)
                           : std::string()) +
             ";\n";
  }
  // A four-sided surface meshed as a grid of quadrilaterals by its sides' points.
  void Grid(int surface) {
    text_ += "Transfinite Surface{" + std::to_string(surface) + "};\nRecombine Surface{" + std::to_string(surface) +
             "};\n";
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

// The structured parts are cut into whole cells at the coarsest level a
// check solves, four times as coarse as the coarse level, and each finer
// level halves every cell, so that the levels' differences fall as the
// elements' order says and the extrapolation finds it.
constexpr Float6 kCoarsestFactor = 4;

// The cells over a length whose cells are `size` at the coarse level, at
// least `least` at the coarsest.
int CellsOf(Float6 length, Float6 size, Float6 sizeFactor, int least = 2) {
  const int coarsest = std::max(least, static_cast<int>(std::lround(length / (size * kCoarsestFactor))));
  return coarsest * std::max(1, static_cast<int>(std::lround(kCoarsestFactor / sizeFactor)));
}

// The cells across a layer under a conductor's face: the first at the face
// (its size at the coarse level), each the one before it times a ratio, out
// to the layer's thickness.
struct Layer {
  Float6 thickness = 0;
  int cells = 0;
  Float6 ratio = 1;
};

Layer LayerOf(Float6 thickness, Float6 first, Float6 ratio, Float6 sizeFactor) {
  const Float6 coarse = std::log(1 + thickness * (ratio - 1) / first) / std::log(ratio);
  const int cells = CellsOf(coarse, 1, sizeFactor, 1);
  // The last cell stays as many times the first as at the coarse level.
  return {thickness, cells, std::pow(ratio, coarse / cells)};
}

// A tube's wall is closer along its sides towards the corners, where the
// current crowds and the field outside bends: there its cells are about a
// third of those in the middle.
constexpr Float6 kCornerBump = 0.25, kCornerCell = 0.3;

// The sizes at one level: the structured parts' cells at the coarse level
// (CellsOf scales them), the free elements' sizes at this level.
struct Sizes {
  Float6 factor = 1;
  Layer skin;          // under the charge's surface
  Float6 surface = 0;  // along the charge's surface
  Layer wall;          // across a tube's wall
  Float6 copperAlong = 0;  // along a tube's wall, in the middle of a side
  Layer shieldWall;    // across the shield's wall
  Float6 shieldAlong = 0;
  Float6 body = 0;     // in the charge, the winding and the air between them
  Float6 copper = 0;   // at the faces of a conductor meshed freely
  Float6 far = 0;      // the largest, towards the shell
  Float6 At(Float6 coarse) const { return coarse * factor; }
};

Sizes SizesOf(const Model& m, Float6 sizeFactor) {
  Sizes s;
  s.factor = sizeFactor;
  const Rect w = m.Coil();
  // A twelfth of the coil's size, not of a short coil's height alone.
  Float6 body = std::max(w.z1 - w.z0, w.r0) / 12;
  if (m.charge) body = std::min(body, m.charge->r1 / 3);
  s.body = std::min(body, w.r0 / 3) * sizeFactor;
  s.copper = std::min(s.body, (w.r1 - w.r0) / 2 * sizeFactor);
  if (m.winding) {
    const Winding& wi = *m.winding;
    // A sixteenth of the conductor keeps a round side's polygon within a few
    // parts in a thousand of its section.
    s.copper = std::min({s.copper, wi.delta / 4 * sizeFactor, wi.profile.lz / 16 * sizeFactor});
    // Across the wall from a sixth of the copper's depth at its face; along
    // it a depth, or a sixteenth of the tube, in the middle of a side.
    s.wall = LayerOf(wi.profile.drg, std::min(wi.delta / 6, wi.profile.drg / 3), 1.2, sizeFactor);
    s.copperAlong = std::min(wi.delta, wi.profile.lz / 16);
  }
  if (m.charge) {
    // The charge's current lies within a few penetration depths of its
    // surface: a layer of four, or of what the charge's size leaves, its
    // first cell a tenth of a depth; along the surface a third of a depth,
    // as the field there changes over the gap to the coil, not over the depth.
    const Rect& c = *m.charge;
    const Float6 thickness = std::min({4 * m.delta2, c.r1 / 2, (c.z1 - c.z0) / 4});
    s.skin = LayerOf(thickness, std::min(m.delta2 / 10, thickness / 4), 1.2, sizeFactor);
    s.surface = std::min({m.delta2 / 3, c.r1 / 8, (c.z1 - c.z0) / 16});
  }
  if (m.shield) {
    // Its current lies under the face towards the coil; along the wall it
    // changes as the coil's field does.
    const Shield& sh = *m.shield;
    const Float6 thickness = sh.wall.r1 - sh.wall.r0;
    s.shieldWall = LayerOf(thickness, std::min(sh.delta / 6, thickness / 3), 1.2, sizeFactor);
    s.shieldAlong = body / 2;
  }
  s.far = m.boundary == Boundary::kOpen ? AirRadius(m) / 20 * sizeFactor : s.body;
  return s;
}

// A ring's cross-section: its outline, the cooling channel's (none for a
// solid one) and, for a tube, its wall already made as grids between the
// two, with the outline's corners.
struct Outline {
  std::vector<int> outer, channel, walls, corners;
};

// A tube's wall as four grids, each between a side of the outline and the
// channel's side inside it: the cells across the wall from the face inwards,
// along it as many on both sides, closer towards the outline's corners.
void Walls(Geometry& g, Outline& o, const std::vector<int>& outer, const std::vector<int>& inner,
           const std::vector<Float6>& lengths, const Sizes& s, Float6 bump) {
  std::vector<int> across;
  for (int k = 0; k < 4; ++k) {
    across.push_back(g.Line(outer[k], inner[k]));
    g.Cells(across.back(), s.wall.cells, s.wall.ratio);
  }
  for (int k = 0; k < 4; ++k) {
    const int cells = CellsOf(lengths[k], s.copperAlong, s.factor);
    for (const int side : {o.outer[k], o.channel[k]}) g.Cells(side, cells, 1, bump);
    o.walls.push_back(g.Surface({g.Loop({o.outer[k], across[(k + 1) % 4], -o.channel[k], -across[k]})}));
    g.Grid(o.walls.back());
  }
}

Outline ProfileOutline(Geometry& g, const Profile& f, Float6 r0, Float6 z, const Sizes& s) {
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
    case 2: {
      const Rect out{r0, r0 + f.h, z - half, z + half};
      const Rect in{r0 + f.drg, r0 + f.h - f.drg, z - half + f.drg, z + half - f.drg};
      const int outer[4] = {g.Point(out.r0, out.z0), g.Point(out.r1, out.z0), g.Point(out.r1, out.z1), g.Point(out.r0, out.z1)};
      const int inner[4] = {g.Point(in.r0, in.z0), g.Point(in.r1, in.z0), g.Point(in.r1, in.z1), g.Point(in.r0, in.z1)};
      for (int k = 0; k < 4; ++k) {
        o.outer.push_back(g.Line(outer[k], outer[(k + 1) % 4]));
        o.channel.push_back(g.Line(inner[k], inner[(k + 1) % 4]));
      }
      o.corners.assign(outer, outer + 4);
      Walls(g, o, {outer, outer + 4}, {inner, inner + 4}, {f.h, f.lz, f.h, f.lz}, s, kCornerBump);
      break;
    }
    default: {
      std::vector<int> outer, inner;
      o.outer = g.Circle(r0 + half, z, half, &outer);
      if (half - f.drg <= 0) break;
      o.channel = g.Circle(r0 + half, z, half - f.drg, &inner);
      const Float6 quarter = std::numbers::pi * half / 2;
      Walls(g, o, outer, inner, {quarter, quarter, quarter, quarter}, s, 1);
      break;
    }
  }
  return o;
}

// The charge's layer under its surface as grids of quadrilaterals: strips
// along the bottom, the side and the top, squares at the corners; the core
// inside them meshed freely. Returns the outline's curves from the axis at
// the bottom round to the axis at the top.
struct Charge {
  std::vector<int> outline, axis, surfaces;
  int core = 0;
  int bottom = 0, top = 0;  // the outline's points on the axis
};

Charge StructuredCharge(Geometry& g, const Rect& c, const Sizes& s) {
  const Float6 t = s.skin.thickness, q = s.skin.ratio;
  const Float6 r[3] = {0, c.r1 - t, c.r1}, z[4] = {c.z0, c.z0 + t, c.z1 - t, c.z1};
  int p[3][4], h[2][4], v[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) p[i][j] = g.Point(r[i], z[j]);
  const auto along = [&](Float6 length) { return CellsOf(length, s.surface, s.factor); };
  for (int j = 0; j < 4; ++j) {
    h[0][j] = g.Line(p[0][j], p[1][j]);
    g.Cells(h[0][j], along(r[1]));
    h[1][j] = g.Line(p[1][j], p[2][j]);
    g.Cells(h[1][j], s.skin.cells, 1 / q);
  }
  for (int i = 0; i < 3; ++i) {
    v[i][0] = g.Line(p[i][0], p[i][1]);
    g.Cells(v[i][0], s.skin.cells, q);
    v[i][1] = g.Line(p[i][1], p[i][2]);
    g.Cells(v[i][1], along(z[2] - z[1]));
    v[i][2] = g.Line(p[i][2], p[i][3]);
    g.Cells(v[i][2], s.skin.cells, 1 / q);
  }
  Charge charge;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) {
      const int surface = g.Surface({g.Loop({h[i][j], v[i + 1][j], -h[i][j + 1], -v[i][j]})});
      charge.surfaces.push_back(surface);
      if (i == 0 && j == 1) charge.core = surface;
      else g.Grid(surface);
    }
  charge.outline = {h[0][0], h[1][0], v[2][0], v[2][1], v[2][2], -h[1][3], -h[0][3]};
  charge.axis = {v[0][0], v[0][1], v[0][2]};
  charge.bottom = p[0][0];
  charge.top = p[0][3];
  return charge;
}

// The element sizes: fine at the charge's, the copper's and the shield's
// faces down to a few penetration depths, growing inwards and outwards; the
// body's size over the charge, the winding and the gap.
// What the element sizes are measured from.
struct Drawn {
  std::vector<int> chargeOutline;
  int chargeCore = 0;
  std::vector<int> windingCurves;      // the turns' outlines, or the sheet's
  std::vector<int> conductorSurfaces;  // turns meshed freely; none where their walls are grids
  std::vector<int> channelCurves;      // of the turns meshed freely
  std::vector<int> corners;            // of the tubes' outlines
  std::vector<int> shieldCurves;
};

std::string SizeFields(const Model& m, const Sizes& s, const Drawn& d, Float6 bodyTop) {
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
  std::vector<int> minimum;
  // Sizes growing from `size` at the curves or points by `slope` of the
  // distance, out to the largest.
  const auto grown = [&](int id, const std::pair<const char*, std::string>& from, Float6 length, Float6 size,
                         Float6 slope) {
    field(id, "Distance", {from, {"NumPointsPerCurve", sampling(length, size)}});
    field(id + 1, "Threshold", {{"InField", std::to_string(id)},
                                {"SizeMin", Num(size)},
                                {"SizeMax", Num(s.far)},
                                {"DistMin", "0"},
                                {"DistMax", Num((s.far - size) / slope)}});
    minimum.push_back(id + 1);
  };
  const auto curves = [](const std::vector<int>& ids) { return std::pair{"CurvesList", "{" + List(ids) + "}"}; };
  const Rect w = m.Coil();
  if (m.charge) {
    // Out of the charge's layer the elements grow by a third of the
    // distance, in its core and in the air.
    const Float6 length = m.charge->r1 + m.charge->z1 - m.charge->z0;
    const Float6 surface = s.At(s.surface);
    field(1, "Distance", {curves(d.chargeOutline), {"NumPointsPerCurve", sampling(length, surface)}});
    field(2, "Threshold", {{"InField", "1"},
                           {"SizeMin", Num(surface)},
                           {"SizeMax", Num(s.body)},
                           {"DistMin", Num(s.skin.thickness)},
                           {"DistMax", Num(s.skin.thickness + 3 * (s.body - surface))}});
    field(3, "Restrict", {{"InField", "2"}, {"SurfacesList", "{" + std::to_string(d.chargeCore) + "}"}});
    grown(4, curves(d.chargeOutline), length, surface, 1.0 / 3);
    minimum.push_back(3);
  }
  // A conductor meshed freely: fine to a penetration depth under its faces,
  // growing to twice as coarse at four; in the air outside the elements grow
  // by a fifth of the distance.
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
  if (m.winding && d.conductorSurfaces.empty()) {
    // Tubes whose walls are grids: the air grows by the distance from their
    // sides' cells, and from the finer ones at their corners.
    grown(10, curves(d.windingCurves), m.winding->profile.lz, s.At(s.copperAlong), 1);
    if (!d.corners.empty())
      grown(12, {"PointsList", "{" + List(d.corners) + "}"}, 0, s.At(s.copperAlong * kCornerCell), 1);
  } else if (m.winding) {
    layer(10, d.windingCurves, d.conductorSurfaces, d.channelCurves, m.winding->profile.lz, s.copper, m.winding->delta);
  } else {
    grown(20, curves(d.windingCurves), std::max(w.r1 - w.r0, w.z1 - w.z0), s.copper, 1);
  }
  if (!d.shieldCurves.empty()) {
    // The air beside the shield's ends as fine as the wall's cells there.
    const Float6 size = (m.shield->wall.r1 - m.shield->wall.r0) / s.shieldWall.cells;
    grown(30, curves(d.shieldCurves), m.shield->wall.z1 - m.shield->wall.z0, size, 1);
  }
  field(40, "Box", {{"VIn", Num(s.body)},
                   {"VOut", Num(s.far)},
                   {"XMin", "0"},
                   {"XMax", Num(2 * w.r1)},
                   {"YMin", Num(-bodyTop - w.r1)},
                   {"YMax", Num(bodyTop + w.r1)},
                   {"Thickness", Num(w.r1)}});
  minimum.push_back(40);
  field(41, "Min", {{"FieldsList", "{" + List(minimum) + "}"}});
  t += "Background Field = 41;\n";
  t += "Mesh.MeshSizeExtendFromBoundary = 0;\nMesh.MeshSizeFromPoints = 0;\nMesh.MeshSizeFromCurvature = 0;\n";
  t += "Mesh.Algorithm = 6;\n";
  return t;
}

// The shield's wall as a grid: thin cells under its face towards the coil,
// where its current lies, growing outwards; along the wall closer towards
// its ends. The sides run counter-clockwise: the bottom outwards, the top inwards.
void StructuredWall(Geometry& g, const Shield& shield, const std::vector<int>& sides, int surface, const Sizes& s) {
  g.Cells(sides[0], s.shieldWall.cells, s.shieldWall.ratio);
  g.Cells(sides[2], s.shieldWall.cells, 1 / s.shieldWall.ratio);
  const int along = CellsOf(shield.wall.z1 - shield.wall.z0, s.shieldAlong, s.factor);
  for (const int side : {sides[1], sides[3]}) g.Cells(side, along, 1, kCornerBump);
  g.Grid(surface);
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

  std::vector<int> airBoundary, axis = {shellAxisLow, shellAxisHigh};
  Drawn d;
  Charge charge;
  if (m.charge) {
    charge = StructuredCharge(g, *m.charge, s);
    d.chargeOutline = charge.outline;
    d.chargeCore = charge.core;
    const int below = g.Line(innerLow, charge.bottom), above = g.Line(charge.top, innerHigh);
    airBoundary = {below};
    airBoundary.insert(airBoundary.end(), charge.outline.begin(), charge.outline.end());
    airBoundary.push_back(above);
    axis.insert(axis.end(), {below, above});
    axis.insert(axis.end(), charge.axis.begin(), charge.axis.end());
  } else {
    const int along = g.Line(innerLow, innerHigh);
    airBoundary = {along};
    axis.push_back(along);
  }
  airBoundary.insert(airBoundary.end(), {-innerArcHigh, -innerArcLow});
  std::vector<int> airLoops = {g.Loop(airBoundary)}, airSurfaces;
  if (m.winding) {
    const Winding& w = *m.winding;
    for (size_t k = 0; k < w.z.size(); ++k) {
      const Outline o = ProfileOutline(g, w.profile, w.r0, w.z[k], s);
      const int outer = g.Loop(o.outer);
      airLoops.push_back(outer);
      d.windingCurves.insert(d.windingCurves.end(), o.outer.begin(), o.outer.end());
      d.corners.insert(d.corners.end(), o.corners.begin(), o.corners.end());
      if (!o.walls.empty()) {
        g.Physical("Surface", kFirstRing + static_cast<int>(k), o.walls);
        airSurfaces.push_back(g.Surface({g.Loop(o.channel)}));
        continue;
      }
      if (o.channel.empty()) {
        d.conductorSurfaces.push_back(g.Surface({outer}));
        g.Physical("Surface", kFirstRing + static_cast<int>(k), {d.conductorSurfaces.back()});
        continue;
      }
      const int channel = g.Loop(o.channel);
      d.conductorSurfaces.push_back(g.Surface({outer, channel}));
      g.Physical("Surface", kFirstRing + static_cast<int>(k), {d.conductorSurfaces.back()});
      airSurfaces.push_back(g.Surface({channel}));
      d.channelCurves.insert(d.channelCurves.end(), o.channel.begin(), o.channel.end());
    }
  } else if (m.sheet) {
    const std::vector<int> sides = g.Rectangle(*m.sheet);
    const int loop = g.Loop(sides);
    airLoops.push_back(loop);
    d.windingCurves = sides;
    g.Physical("Surface", kSheetGroup, {g.Surface({loop})});
  }
  if (m.shield) {
    d.shieldCurves = g.Rectangle(m.shield->wall);
    const int loop = g.Loop(d.shieldCurves);
    airLoops.push_back(loop);
    const int shieldSurface = g.Surface({loop});
    g.Physical("Surface", kShieldGroup, {shieldSurface});
    StructuredWall(g, *m.shield, d.shieldCurves, shieldSurface, s);
  }
  airSurfaces.push_back(g.Surface(airLoops));
  const int shellId = g.Surface({g.Loop({shellAxisLow, innerArcLow, innerArcHigh, shellAxisHigh, -outerArcHigh, -outerArcLow})});
  if (m.charge) g.Physical("Surface", kChargeGroup, charge.surfaces);
  g.Physical("Surface", kAirGroup, airSurfaces);
  g.Physical("Surface", kShellGroup, {shellId});
  g.Physical("Curve", kAxis, axis);
  g.Physical("Curve", kOuter, {outerArcLow, outerArcHigh});
  const Rect coil = m.Coil();
  Float6 top = std::max(std::abs(coil.z0), std::abs(coil.z1));
  if (m.charge) top = std::max({top, std::abs(m.charge->z0), std::abs(m.charge->z1)});
  g.Add(SizeFields(m, s, d, top));
  return g.text();
}

// Strips side by side from the axis out, each the slice's full height: the
// charge, the gap, the sheet and as much air again as the sheet is wide.
std::string EndlessGeometry(const Model& m, const Sizes& s) {
  Geometry g;
  const Rect& w = *m.sheet;
  std::vector<Float6> edges = {0};
  // The charge as its core and the layer under its surface.
  if (m.charge) edges.insert(edges.end(), {m.charge->r1 - s.skin.thickness, m.charge->r1});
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
    if (m.charge && k == 1) {
      g.Cells(bottom, s.skin.cells, 1 / s.skin.ratio);
      g.Cells(top, s.skin.cells, s.skin.ratio);
      const int along = CellsOf(w.z1 - w.z0, s.surface, s.factor);
      g.Cells(verticals[1], along);
      g.Cells(verticals[2], along);
      g.Grid(strips.back());
    }
  }
  const size_t first = m.charge ? 2 : 0;
  if (m.charge) g.Physical("Surface", kChargeGroup, {strips[0], strips[1]});
  g.Physical("Surface", kSheetGroup, {strips[first + 1]});
  g.Physical("Surface", kAirGroup, {strips[first], strips[first + 2]});
  g.Physical("Curve", kAxis, {verticals[0]});
  Drawn d;
  if (m.charge) {
    d.chargeOutline = {verticals[2]};
    d.chargeCore = strips[0];
  }
  d.windingCurves = {verticals[first + 1], verticals[first + 2]};
  g.Add(SizeFields(m, s, d, std::max(-w.z0, w.z1)));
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

ForceGrid ForceGridOf(const Model& m, Float6 sizeFactor) {
  const Rect& c = *m.charge;
  const Sizes s = SizesOf(m, sizeFactor);
  ForceGrid g;
  // Three Gauss points in each cell a height crosses, whose weights sum the
  // elements' own field exactly where it is smooth: the layer's cells under
  // the surface as the mesher spaces them, and in the core cells as long as
  // those along the surface.
  const auto gauss = [&g](Float6 a, Float6 b) {
    const Float6 middle = (a + b) / 2, half = (b - a) / 2, offset = half * std::sqrt(0.6);
    for (const auto& [at, weight] : {std::pair{middle - offset, 5.0 / 9}, {middle, 8.0 / 9}, {middle + offset, 5.0 / 9}}) {
      g.r.push_back(at);
      g.weight.push_back(weight * half);
    }
  };
  const Float6 t = s.skin.thickness, core = c.r1 - t;
  const int coreCells = CellsOf(core, s.surface, sizeFactor);
  for (int k = 0; k < coreCells; ++k) gauss(core * k / coreCells, core * (k + 1) / coreCells);
  const Float6 ratio = 1 / s.skin.ratio;
  Float6 edge = core, cell = t * (ratio - 1) / (std::pow(ratio, s.skin.cells) - 1);
  for (int k = 0; k < s.skin.cells; ++k, cell *= ratio) {
    const Float6 next = k + 1 == s.skin.cells ? c.r1 : edge + cell;
    gauss(edge, next);
    edge = next;
  }
  // Heights evenly over the charge, just inside it so that every point finds its element.
  const Float6 inset = (c.z1 - c.z0) * 1e-6;
  constexpr int kHeights = 40;
  for (int k = 0; k <= kHeights; ++k) g.z.push_back(c.z0 + inset + (c.z1 - c.z0 - 2 * inset) * k / kHeights);
  return g;
}

Float6 EstimatedElements(const Model& m, Float6 sizeFactor) {
  const Sizes s = SizesOf(m, sizeFactor);
  // The grids are counted; of the free triangles, one of side a covers
  // 0.43·a², and where the size grows by a fraction k of the distance from
  // a curve of length L, its band holds about 2L/(k·a).
  const auto area = [](Float6 a, Float6 size) { return a / (0.43 * size * size); };
  const auto grading = [](Float6 length, Float6 size, Float6 k) { return 2 * length / (k * size); };
  const Rect coil = m.Coil();
  Float6 n = 0;
  if (m.charge) {
    const Rect& c = *m.charge;
    const Float6 outline = c.r1 + 2 * (c.z1 - c.z0), surface = s.At(s.surface);
    n += s.skin.cells * (CellsOf(c.r1, s.surface, s.factor) + 2 * CellsOf(c.z1 - c.z0, s.surface, s.factor)) +
         2 * grading(outline, surface, 1.0 / 3) + area(c.r1 * (c.z1 - c.z0), s.body);
  }
  if (m.winding) {
    const Winding& w = *m.winding;
    const Float6 outline = 2 * (w.profile.lz + w.profile.h), rings = static_cast<Float6>(w.z.size());
    if (w.profile.number == 1 || 2 * w.profile.drg >= w.profile.lz)
      n += rings * (area(outline * std::min(w.delta, w.profile.h / 2), s.copper) + 2 * grading(outline, s.copper, 0.2));
    else
      n += rings * (s.wall.cells * CellsOf(outline, s.copperAlong, s.factor) + grading(outline, s.At(s.copperAlong), 1));
  } else {
    n += area((coil.r1 - coil.r0) * (coil.z1 - coil.z0), s.copper);
  }
  if (m.shield) n += s.shieldWall.cells * CellsOf(m.shield->wall.z1 - m.shield->wall.z0, s.shieldAlong, s.factor);
  // The body's box and the air out to the shell.
  n += area(2 * coil.r1 * 2 * (std::max(std::abs(coil.z0), std::abs(coil.z1)) + coil.r1), s.body);
  if (m.boundary == Boundary::kOpen) n += area(std::numbers::pi / 2 * ShellRadius(m) * ShellRadius(m), s.far);
  return n;
}

std::string GeoText(const Model& m, Float6 sizeFactor) {
  const Sizes s = SizesOf(m, sizeFactor);
  return m.boundary == Boundary::kOpen ? OpenGeometry(m, s) : EndlessGeometry(m, s);
}

// ProText names the output files through this function, so a reader should too: name coil with
// kLosses gives coil-losses.txt.
std::string FigureFile(const std::string& name, const char* figure) { return name + "-" + figure + ".txt"; }

std::string ProText(const Model& m, Float6 sizeFactor, const std::string& name) {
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
       "  { GeoElement Triangle; NumberOfPoints 7; } { GeoElement Quadrangle; NumberOfPoints 7; }"
       " { GeoElement Line; NumberOfPoints 4; } } } } } }\n";
  // Second-order elements: the nodes' functions and the edges' on top, as
  // the current and the field bend within a cell of the skin layers.
  t += "FunctionSpace {\n"
       "  { Name Ha; Type Form1P;\n"
       "    BasisFunction { { Name se; NameOfCoef ae; Function BF_PerpendicularEdge; Support Domain;"
       " Entity NodesOf[All]; }\n"
       "      { Name se2; NameOfCoef ae2; Function BF_PerpendicularEdge_2E; Support Domain; Entity EdgesOf[All]; } }\n"
       "    Constraint { { NameOfCoef ae; EntityType NodesOf; NameOfConstraint a; }\n"
       "      { NameOfCoef ae2; EntityType EdgesOf; NameOfConstraint a; } } }\n";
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
    const ForceGrid grid = ForceGridOf(m, sizeFactor);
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
