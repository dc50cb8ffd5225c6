#include "tests/fem/ring_model.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

// LAPACK: the complex symmetric system of the cells, and the small circuit's.
extern "C" {
void zsysv_(const char* uplo, const int* n, const int* nrhs, std::complex<double>* a, const int* lda, int* ipiv,
            std::complex<double>* b, const int* ldb, std::complex<double>* work, const int* lwork, int* info,
            size_t uploLength);
void zgesv_(const int* n, const int* nrhs, std::complex<double>* a, const int* lda, int* ipiv, std::complex<double>* b,
            const int* ldb, int* info);
}

namespace testing_support {
namespace {

using Complex = std::complex<double>;
constexpr double kPi = std::numbers::pi;
constexpr double kMu0 = 4e-7 * kPi;
// Each cell is this much larger than the one outside it, from the faces inwards.
constexpr double kGrowth = 1.3;

struct Point {
  double r = 0, z = 0;
};

// Mutual inductance of coaxial circular filaments of radii a and b, d apart:
// μ0·√(ab)·((2/k − k)K − (2/k)E), written by the arithmetic-geometric mean
// as μ0·D·K·Σ_{n≥1} 2^(n−1)·c_n² with D = √((a+b)² + d²), which keeps its
// digits for filaments far apart (k → 0) and close together (k → 1).
double FilamentMutual(double a, double b, double d) {
  const double dd = std::hypot(a + b, d);
  const double kp = std::hypot(a - b, d) / dd;
  double an = (1 + kp) / 2, bn = std::sqrt(kp);
  double cn = a * b / (dd * dd) / an;  // c_1 = k²/(4·a_1)
  double sum = cn * cn, weight = 1;
  for (int n = 0; n < 40 && cn > 1e-17 * an; ++n) {
    const double next = (an + bn) / 2;
    cn = cn * cn / (4 * next);
    bn = std::sqrt(an * bn);
    an = next;
    weight *= 2;
    sum += weight * cn * cn;
  }
  return kMu0 * dd * kPi / (2 * an) * sum;
}

// ∫ ln|y − x| dA(y) over a polygon (counter-clockwise), from the divergence
// theorem: ln ρ = ∇·((y − x)(ln ρ/2 − 1/4)), so each straight edge at
// distance h from x gives h·∫(ln ρ/2 − 1/4) ds in closed form.
double LogPotential(const std::vector<Point>& polygon, Point x) {
  double sum = 0;
  for (size_t e = 0; e < polygon.size(); ++e) {
    const Point p = polygon[e], q = polygon[(e + 1) % polygon.size()];
    const double length = std::hypot(q.r - p.r, q.z - p.z);
    const double tr = (q.r - p.r) / length, tz = (q.z - p.z) / length;
    const double h = (p.r - x.r) * tz - (p.z - x.z) * tr;
    if (std::abs(h) < 1e-14 * length) continue;
    const double t1 = (p.r - x.r) * tr + (p.z - x.z) * tz;
    const auto f = [h](double t) { return t * std::log(h * h + t * t) - 3 * t + 2 * h * std::atan(t / h); };
    sum += h / 4 * (f(t1 + length) - f(t1));
  }
  return sum;
}

// Gauss–Legendre nodes and weights on [−1, 1].
struct Rule {
  std::vector<double> x, w;
};
const Rule& GaussRule(int n) {
  static std::vector<Rule> rules = [] {
    std::vector<Rule> all(13);
    for (int m = 1; m <= 12; ++m)
      for (int i = 0; i < m; ++i) {
        double x = std::cos(kPi * (i + 0.75) / (m + 0.5)), dp = 0;
        for (int it = 0; it < 100; ++it) {
          double p0 = 1, p1 = x;
          for (int k = 2; k <= m; ++k) {
            const double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
            p0 = p1, p1 = p2;
          }
          dp = m * (x * p1 - p0) / (x * x - 1);
          const double step = p1 / dp;
          x -= step;
          if (std::abs(step) < 1e-16) break;
        }
        all[m].x.push_back(x);
        all[m].w.push_back(2 / ((1 - x * x) * dp * dp));
      }
    return all;
  }();
  return rules.at(static_cast<size_t>(n));
}

// A ring cell: a rectangle in r and z, or an annular sector of radii u and
// angles v about a tube's centre.
struct Cell {
  bool sector = false;
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  Point centre;  // of a sector
  double sigma = 0;
  int group = -1;  // the ring group whose voltage it shares; -1: the charge, a closed loop

  Point At(double u, double v) const {
    return sector ? Point{centre.r + u * std::cos(v), centre.z + u * std::sin(v)} : Point{u, v};
  }
  double Area() const { return sector ? (v1 - v0) * (u1 * u1 - u0 * u0) / 2 : (u1 - u0) * (v1 - v0); }
  // ∫ r dA, for the cell's resistance with its current density even.
  double RadialMoment() const {
    if (!sector) return (u1 * u1 - u0 * u0) / 2 * (v1 - v0);
    return centre.r * Area() + (u1 * u1 * u1 - u0 * u0 * u0) / 3 * (std::sin(v1) - std::sin(v0));
  }
  Point Centroid() const {
    if (!sector) return {(u0 + u1) / 2, (v0 + v1) / 2};
    const double a = Area(), cube = (u1 * u1 * u1 - u0 * u0 * u0) / 3;
    return {RadialMoment() / a, centre.z + cube * (std::cos(v0) - std::cos(v1)) / a};
  }
  // The sizes along u and along v.
  double SizeU() const { return u1 - u0; }
  double SizeV() const { return sector ? u1 * (v1 - v0) : v1 - v0; }
  Cell Mirrored() const {
    Cell c = *this;
    if (sector) {
      c.centre.z = -centre.z;
      c.v0 = -v1, c.v1 = -v0;
    } else {
      c.v0 = -v1, c.v1 = -v0;
    }
    return c;
  }
  // Counter-clockwise, the arcs of a sector as chords of a few hundredths of a radian.
  std::vector<Point> Polygon() const {
    if (!sector) return {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    std::vector<Point> p;
    const int chords = std::max(2, static_cast<int>(std::ceil((v1 - v0) / 0.02)));
    for (int k = 0; k <= chords; ++k) p.push_back(At(u1, v0 + (v1 - v0) * k / chords));
    if (u0 > 0)
      for (int k = chords; k >= 0; --k) p.push_back(At(u0, v0 + (v1 - v0) * k / chords));
    else
      p.push_back(centre);
    return p;
  }
};

struct Filament {
  Point at;
  double weight;  // [m²]
};

// A cell's points of a product Gauss rule, weighted by area.
std::vector<Filament> Filaments(const Cell& c, int nu, int nv) {
  const Rule &ru = GaussRule(nu), &rv = GaussRule(nv);
  std::vector<Filament> f;
  const double hu = (c.u1 - c.u0) / 2, hv = (c.v1 - c.v0) / 2;
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j) {
      const double u = c.u0 + hu * (1 + ru.x[i]), v = c.v0 + hv * (1 + rv.x[j]);
      f.push_back({c.At(u, v), ru.w[i] * rv.w[j] * hu * hv * (c.sector ? u : 1)});
    }
  return f;
}

// What the pair integrals need of a cell, worked out once.
struct CellData {
  Cell cell;
  Point centroid;
  double area = 0, diameter = 0;
  std::vector<Point> polygon;
  std::vector<Filament> outer, inner;  // the rules of a close pair, one point more inside
  Point axes[2];  // half the cell's sizes along its two axes
};

CellData DataOf(const Cell& c) {
  CellData d{c, c.Centroid(), c.Area(), std::hypot(c.SizeU(), c.SizeV()), c.Polygon(), {}, {}, {}};
  if (c.sector) {
    const double v = (c.v0 + c.v1) / 2, su = c.SizeU() / 2, sv = (c.u0 + c.u1) / 2 * (c.v1 - c.v0) / 2;
    d.axes[0] = {su * std::cos(v), su * std::sin(v)};
    d.axes[1] = {-sv * std::sin(v), sv * std::cos(v)};
  } else {
    d.axes[0] = {c.SizeU() / 2, 0};
    d.axes[1] = {0, c.SizeV() / 2};
  }
  const double smallest = std::min(c.SizeU(), c.SizeV());
  const auto points = [&](double size, int base) {
    return std::clamp(static_cast<int>(std::ceil(base * size / smallest)), base, base + 3);
  };
  d.outer = Filaments(c, points(c.SizeU(), 2), points(c.SizeV(), 2));
  d.inner = Filaments(c, points(c.SizeU(), 3), points(c.SizeV(), 3));
  return d;
}

// ∫∫ M dA dA' over two cells. Apart, by Gauss rules as fine as the cells'
// sizes beside their distance ask. Close (or the same), the filaments'
// logarithm −μ0·r·ln ρ is taken out and integrated in closed form over the
// inner cell, leaving a remainder that vanishes like ρ·ln ρ.
double PairIntegral(const CellData& a, const CellData& b) {
  const double d = std::hypot(a.centroid.r - b.centroid.r, a.centroid.z - b.centroid.z);
  if (d >= a.diameter + b.diameter) {
    const auto count = [d](double size) { return std::clamp(static_cast<int>(std::ceil(3 * size / d)), 1, 6); };
    const int au = count(a.cell.SizeU()), av = count(a.cell.SizeV()), bu = count(b.cell.SizeU()),
              bv = count(b.cell.SizeV());
    // One point a cell: the centroids' with each cell's second moments, by
    // the points half its size out along its axes, ∫f dA/A ≈ f(c) +
    // Σ (h²/24)·f'' ≈ f(c)/3 + Σ f(c ± h/2)/6. The centroids alone miss
    // them on cells longer than wide, by a share that no refinement shrinks.
    if (au * av * bu * bv == 1) {
      const double m0 = FilamentMutual(a.centroid.r, b.centroid.r, a.centroid.z - b.centroid.z);
      double sum = 0;
      for (const Point& p : a.axes)
        for (const double sign : {-1.0, 1.0})
          sum += FilamentMutual(a.centroid.r + sign * p.r, b.centroid.r, a.centroid.z + sign * p.z - b.centroid.z);
      for (const Point& p : b.axes)
        for (const double sign : {-1.0, 1.0})
          sum += FilamentMutual(a.centroid.r, b.centroid.r + sign * p.r, a.centroid.z - b.centroid.z - sign * p.z);
      return (sum / 6 - m0 / 3) * a.area * b.area;
    }
    double sum = 0;
    const std::vector<Filament> fa = Filaments(a.cell, au, av), fb = Filaments(b.cell, bu, bv);
    for (const Filament& x : fa)
      for (const Filament& y : fb) sum += x.weight * y.weight * FilamentMutual(x.at.r, y.at.r, x.at.z - y.at.z);
    return sum;
  }
  // The smaller cell outside: the larger's potential is smooth across it.
  const CellData &outer = a.diameter <= b.diameter ? a : b, &inside = a.diameter <= b.diameter ? b : a;
  double sum = 0;
  for (const Filament& x : outer.outer) {
    double inner = 0;
    for (const Filament& y : inside.inner) {
      const double rho = std::hypot(x.at.r - y.at.r, x.at.z - y.at.z);
      inner += y.weight * (rho < 1e-9 * x.at.r
                               ? kMu0 * x.at.r * (std::log(8 * x.at.r) - 2)
                               : FilamentMutual(x.at.r, y.at.r, x.at.z - y.at.z) + kMu0 * x.at.r * std::log(rho));
    }
    sum += x.weight * (inner - kMu0 * x.at.r * LogPotential(inside.polygon, x.at));
  }
  return sum;
}

// Cell boundaries on [a, b] where the cells' size follows size(x).
std::vector<double> Graded(double a, double b, const std::function<double(double)>& size) {
  constexpr int kSteps = 2000;
  std::vector<double> count(kSteps + 1, 0);
  for (int k = 0; k < kSteps; ++k) count[k + 1] = count[k] + (b - a) / kSteps / size(a + (b - a) * (k + 0.5) / kSteps);
  const int cells = std::max(1, static_cast<int>(std::ceil(count.back() - 1e-9)));
  std::vector<double> edges{a};
  int k = 0;
  for (int c = 1; c < cells; ++c) {
    const double target = count.back() * c / cells;
    while (count[k + 1] < target) ++k;
    edges.push_back(a + (b - a) * (k + (target - count[k]) / (count[k + 1] - count[k])) / kSteps);
  }
  edges.push_back(b);
  return edges;
}

// The boundaries through each of the pieces' ends in turn.
std::vector<double> GradedPieces(const std::vector<double>& ends, const std::function<double(double)>& size) {
  std::vector<double> edges{ends.front()};
  for (size_t k = 0; k + 1 < ends.size(); ++k) {
    if (!(ends[k + 1] > ends[k])) continue;
    const std::vector<double> piece = Graded(ends[k], ends[k + 1], size);
    edges.insert(edges.end(), piece.begin() + 1, piece.end());
  }
  return edges;
}

// Small cells where the current lies, at a face a fraction of the
// penetration depth across, growing inwards to at most hMax. The refinement
// divides the size everywhere, the growth across the skin layer too.
struct Face {
  double at, first;
};
std::function<double(double)> FromFaces(double hMax, std::vector<Face> faces, double refinement) {
  return [=](double x) {
    double size = hMax;
    for (const Face& f : faces) size = std::min(size, f.first + (kGrowth - 1) * std::abs(x - f.at));
    return size / refinement;
  };
}

// The pieces of [a, b], split at the mirror plane when it runs through.
std::vector<double> Split(std::vector<double> ends, bool atZero) {
  if (atZero && ends.front() < 0 && ends.back() > 0) {
    ends.push_back(0);
    std::sort(ends.begin(), ends.end());
  }
  return ends;
}

// A ring's copper: for profile 2 a grid of the tube's outline through its
// channel's edges, the channel's cells left out; for profile 3 annular
// sectors about the tube's centre. `cut`: the ring lies on the mirror plane.
void AddRing(std::vector<Cell>& cells, const fem::Winding& w, double zc, int group, double refinement, bool cut) {
  const fem::Profile& f = w.profile;
  if (f.number == 2) {
    const double r0 = w.r0, r1 = w.r0 + f.h, z0 = zc - f.lz / 2, z1 = zc + f.lz / 2, t = f.drg;
    const double first = std::min(w.delta / 6, t / 2);
    const double hMax = std::min(f.lz, f.h) / 6;
    // The back, away from the charge, carries little.
    const std::vector<double> rs =
        GradedPieces({r0, r0 + t, r1 - t, r1}, FromFaces(hMax, {{r0, first}, {r1, 2 * first}}, refinement));
    const std::vector<double> zs =
        GradedPieces(Split({z0, z0 + t, z1 - t, z1}, cut), FromFaces(hMax, {{z0, first}, {z1, first}}, refinement));
    for (size_t i = 0; i + 1 < rs.size(); ++i)
      for (size_t j = 0; j + 1 < zs.size(); ++j) {
        const bool channel = rs[i] >= r0 + t - 1e-12 && rs[i + 1] <= r1 - t + 1e-12 && zs[j] >= z0 + t - 1e-12 &&
                             zs[j + 1] <= z1 - t + 1e-12;
        if (!channel) cells.push_back({false, rs[i], rs[i + 1], zs[j], zs[j + 1], {}, w.conductivity, group});
      }
    return;
  }
  if (f.number != 3) throw std::invalid_argument("the ring model draws profiles 2 and 3 only");
  const double a = f.lz / 2, inside = std::max(0.0, a - f.drg);
  const double first = std::min(w.delta / 6, (a - inside) / 2);
  const std::vector<double> rhos = Graded(inside, a, FromFaces(a / 4, {{a, first}}, refinement));
  // Even and a multiple of four, so the mirror plane and the face towards
  // the charge run along cell edges.
  const double arc = std::min(a / 4, 1.5 * w.delta) / refinement;
  const int angles = 4 * static_cast<int>(std::ceil(2 * kPi * a / arc / 4));
  for (size_t i = 0; i + 1 < rhos.size(); ++i)
    for (int k = 0; k < angles; ++k)
      cells.push_back({true, rhos[i], rhos[i + 1], -kPi + 2 * kPi * k / angles, -kPi + 2 * kPi * (k + 1) / angles,
                       {w.r0 + a, zc}, w.conductivity, group});
}

// The charge: a grid fine along its side and its two ends.
void AddCharge(std::vector<Cell>& cells, const fem::Model& m, double refinement, bool symmetric) {
  const fem::Rect& c = *m.charge;
  const double radius = c.r1, height = c.z1 - c.z0, gap = m.winding->r0 - radius;
  const double first = std::min(m.delta2 / 8, radius / 10);
  const std::vector<double> rs = Graded(0, radius, FromFaces(radius / 5, {{radius, first}}, refinement));
  const std::vector<double> zs =
      GradedPieces(Split({c.z0, c.z1}, symmetric),
                   FromFaces(std::min(height / 32, gap), {{c.z0, first}, {c.z1, first}}, refinement));
  for (size_t i = 0; i + 1 < rs.size(); ++i)
    for (size_t j = 0; j + 1 < zs.size(); ++j)
      cells.push_back({false, rs[i], rs[i + 1], zs[j], zs[j + 1], {}, m.metalConductivity, -1});
}

// Solves a·x = b in place (b's columns), a square of size n.
void SolveGeneral(std::vector<Complex> a, std::vector<Complex>& b, int n) {
  const int nrhs = static_cast<int>(b.size()) / n;
  std::vector<int> pivots(static_cast<size_t>(n));
  int info = 0;
  zgesv_(&n, &nrhs, a.data(), &n, pivots.data(), b.data(), &n, &info);
  if (info != 0) throw std::runtime_error("the ring model's circuit is singular");
}

// The same for a complex symmetric a, which it overwrites.
void SolveSymmetric(std::vector<Complex>& a, std::vector<Complex>& b, int n) {
  const int nrhs = static_cast<int>(b.size()) / n;
  std::vector<int> pivots(static_cast<size_t>(n));
  int info = 0, query = -1;
  Complex size;
  zsysv_("L", &n, &nrhs, a.data(), &n, pivots.data(), b.data(), &n, &size, &query, &info, 1);
  int lwork = static_cast<int>(size.real());
  std::vector<Complex> work(static_cast<size_t>(std::max(1, lwork)));
  zsysv_("L", &n, &nrhs, a.data(), &n, pivots.data(), b.data(), &n, work.data(), &lwork, &info, 1);
  if (info != 0) throw std::runtime_error("the ring model's cells are singular: " + std::to_string(info));
}

}  // namespace

RingModelSolution SolveRingModel(const fem::Model& m, double refinement) {
  if (!m.winding || m.shield || m.sheet) throw std::invalid_argument("the ring model takes turns, no shield and no sheet");
  const fem::Winding& w = *m.winding;
  const int rings = static_cast<int>(w.z.size()), branches = w.branches;
  // Mirror-symmetric about z = 0: the charge centred and the rings in pairs.
  const double tolerance = 1e-9 * w.profile.lz;
  bool symmetric = !m.charge || std::abs(m.charge->z0 + m.charge->z1) < tolerance;
  for (int k = 0; k < rings; ++k) symmetric = symmetric && std::abs(w.z[k] + w.z[rings - 1 - k]) < tolerance;

  // Groups of cells sharing a voltage: every ring; on the upper half a ring
  // and its mirror image (two rings, each carrying the group's current), or
  // the ring cut by the plane (one ring, its cells half its current).
  struct Group {
    int rings = 1;
    double share = 1;  // of the ring's current in the group's cells
  };
  std::vector<Group> groups;
  std::vector<Cell> cells;
  for (int k = 0; k < rings; ++k) {
    if (symmetric && w.z[k] < -tolerance) continue;
    const bool cut = symmetric && std::abs(w.z[k]) <= tolerance;
    AddRing(cells, w, w.z[k], static_cast<int>(groups.size()), refinement, cut);
    groups.push_back(symmetric ? (cut ? Group{1, 0.5} : Group{2, 1}) : Group{});
  }
  if (m.charge) AddCharge(cells, m, refinement, symmetric);
  if (symmetric) std::erase_if(cells, [](const Cell& c) { return c.Centroid().z < 0; });

  const int n = static_cast<int>(cells.size()), g = static_cast<int>(groups.size());
  const size_t un = static_cast<size_t>(n);
  std::vector<CellData> data, mirrored;
  for (const Cell& c : cells) {
    data.push_back(DataOf(c));
    if (symmetric) mirrored.push_back(DataOf(c.Mirrored()));
  }
  // Each cell a loop of even current density: R·I + jω·Σ M·I is the voltage
  // of its group, or 0 in the charge (the projection of the field equation
  // on the cell, so M is the mean of the filaments' over both cells). A
  // mirror image carries its original's current, its coupling added.
  const double omega = 2 * kPi * m.frequency;
  std::vector<Complex> z(un * un);
  std::vector<double> resistance(un);
  for (size_t i = 0; i < un; ++i) {
    resistance[i] = 2 * kPi * cells[i].RadialMoment() / (cells[i].sigma * data[i].area * data[i].area);
    for (size_t j = i; j < un; ++j) {
      double integral = PairIntegral(data[i], data[j]);
      if (symmetric) integral += PairIntegral(data[i], mirrored[j]);
      const Complex value(i == j ? resistance[i] : 0, omega * integral / (data[i].area * data[j].area));
      z[i + un * j] = value;
      z[j + un * i] = value;
    }
  }
  // x: the cells' currents for one volt on each group in turn.
  std::vector<Complex> x(un * static_cast<size_t>(g));
  for (size_t i = 0; i < un; ++i)
    if (cells[i].group >= 0) x[i + un * cells[i].group] = 1;
  SolveSymmetric(z, x, n);
  // The groups' currents per volt on each group.
  std::vector<Complex> y(static_cast<size_t>(g * g));
  for (size_t i = 0; i < un; ++i)
    if (cells[i].group >= 0)
      for (int h = 0; h < g; ++h) y[cells[i].group + g * h] += x[i + un * h];

  std::vector<Complex> voltage;  // of each group
  RingModelSolution s;
  if (symmetric) {
    // The mirror shares the current equally between the branches.
    for (const Group& gr : groups) voltage.push_back(gr.share / branches);
    SolveGeneral(y, voltage, g);
    for (int h = 0; h < g; ++h) s.z += double(groups[h].rings) * voltage[h] / double(branches);
  } else {
    // The rings' impedance matrix, then the branches' from their rings in series.
    std::vector<Complex> ringZ(static_cast<size_t>(g * g));
    for (int h = 0; h < g; ++h) ringZ[h + g * h] = 1;
    SolveGeneral(y, ringZ, g);
    std::vector<Complex> branchZ(static_cast<size_t>(branches * branches));
    for (int k = 0; k < rings; ++k)
      for (int l = 0; l < rings; ++l) branchZ[k % branches + branches * (l % branches)] += ringZ[k + g * l];
    std::vector<Complex> current(static_cast<size_t>(branches), 1.0);
    SolveGeneral(branchZ, current, branches);
    Complex total = 0;
    for (const Complex& c : current) total += c;
    s.z = 1.0 / total;
    voltage.assign(static_cast<size_t>(g), 0);
    for (int k = 0; k < rings; ++k)
      for (int l = 0; l < rings; ++l) voltage[k] += ringZ[k + g * l] * current[l % branches] * s.z;
  }
  const double copies = symmetric ? 2 : 1;
  for (size_t i = 0; i < un; ++i) {
    Complex current = 0;
    for (int h = 0; h < g; ++h) current += x[i + un * h] * voltage[h];
    (cells[i].group >= 0 ? s.windingLoss : s.chargeLoss) += copies * resistance[i] * std::norm(current);
  }
  s.cells = n;
  return s;
}

}  // namespace testing_support
