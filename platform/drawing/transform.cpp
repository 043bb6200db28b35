// Moving, turning and scaling entities. Planar entities are mapped in their own plane:
// the new plane's normal is chosen so that the map keeps its turning sense there, so arcs
// stay counter-clockwise and bulges keep their sign even under a mirror.
#include "drawing/transform.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "drawing/dxf_writer.h"

namespace tv::drawing {
namespace {

// Brings any angle into [0, 360). fmod keeps the sign, so -30 becomes 330. A tiny negative
// remainder such as -1e-15 rounds to exactly 360 when 360 is added, and the second test turns it
// into 0.
double Normalize360(double degrees) {
  double r = std::fmod(degrees, 360.0);
  if (r < 0) r += 360.0;
  if (r >= 360.0) r -= 360.0;
  return r;
}

// The map as seen inside one entity's plane: Point goes from the old plane's frame to world,
// through the map, and into the new plane's frame. When conformal, the map is a turn by angle and
// a uniform scale there, so circles stay circles.
struct Planar {
  Frame from, to;
  const PlaneMap* m = nullptr;
  Vec3 u, v;  // images of the old plane's unit x and y, in the new plane's coordinates
  bool conformal = true;
  double scale = 1;
  double angle = 0;  // degrees from the old x axis to its image

  Vec3 Point(Vec3 p) const { return to.ToLocal(m->Point(from.ToWorld(p))); }
  // image of a direction given in the old plane (2D), in the new plane
  Vec3 Dir(double x, double y) const { return u * x + v * y; }
};

Planar MakePlanar(Vec3 normal, const EntityMap& map, Vec3& newNormal) {
  Planar p;
  p.m = &map.m;
  p.from = Frame::FromNormal(normal);
  const Vec3 U = map.m.Vector(p.from.ax), V = map.m.Vector(p.from.ay);
  const Vec3 n2 = Normalized(Cross(U, V), p.from.az);
  p.to = Frame::FromNormal(n2);
  newNormal = p.to.identity ? Vec3{0, 0, 1} : n2;
  p.u = p.to.ToLocal(U);
  p.v = p.to.ToLocal(V);
  p.u.z = p.v.z = 0;
  const double lu = Length(p.u), lv = Length(p.v);
  p.conformal = lu > 0 && std::fabs(lu - lv) <= 1e-9 * lu && std::fabs(Dot(p.u, p.v)) <= 1e-9 * lu * lv;
  p.scale = lu;
  if (p.from.identity && p.to.identity && map.similarity)
    p.angle = map.angle;
  else
    p.angle = Degrees(std::atan2(p.u.y, p.u.x));
  return p;
}

// Direction vector (thickness direction of a line or point) under the map.
Vec3 MapDirection(const PlaneMap& m, Vec3 n) {
  return Normalized(m.Vector(n), n);
}

// Plane normal under the map.
Vec3 MapNormal(const PlaneMap& m, Vec3 n) {
  // With the linear part x' = a x + b y, y' = c x + d y and z kept, this is its cofactor, which
  // keeps normals perpendicular to mapped plane vectors. For example, a mirror with a = -1, d = 1
  // turns (0, 0, 1) into (0, 0, -1).
  const Vec3 c{m.d * n.x - m.c * n.y, -m.b * n.x + m.a * n.y, m.Det() * n.z};
  return Normalized(c, n);
}

// Turns and scales a rotation and a height: the rotation of the mapped direction and the
// height scale across it.
void MapTextFrame(const Planar& p, double& rotation, double& height, double& widthFactor, bool changeAngle) {
  // Both axes turn and scale alike, so height takes the scale and widthFactor stays as it is.
  // changeAngle false leaves rotation alone.
  if (p.conformal) {
    if (changeAngle && p.angle != 0) rotation = Normalize360(rotation + p.angle);
    height *= p.scale;
    return;
  }
  double cs, sn;
  CosSinDegrees(rotation, cs, sn);
  // The mapped baseline d and up direction span a parallelogram. across, its height over the
  // baseline, scales the height, and ld / across scales the width factor. Example: x scaled by 2
  // at rotation 90 gives d = (0, 1), up = (-2, 0), ld = 1 and across = 2, so height doubles and
  // widthFactor halves.
  const Vec3 d = p.Dir(cs, sn), up = p.Dir(-sn, cs);
  const double ld = Length(d);
  if (!(ld > 0)) return;
  const double across = std::fabs(d.x * up.y - d.y * up.x) / ld;
  rotation = Normalize360(Degrees(std::atan2(d.y, d.x)));
  height *= across;
  if (across > 0) widthFactor *= ld / across;
}

void MapText(TextData& t, const EntityMap& map, Vec3& extrusion) {
  Vec3 n2;
  const Planar p = MakePlanar(extrusion, map, n2);
  t.insert = p.Point(t.insert);
  if (t.hasAlign) t.align = p.Point(t.align);
  MapTextFrame(p, t.rotation, t.height, t.widthFactor, true);
  extrusion = n2;
}

// Replaces bulged segments by short straight ones (for maps that do not keep circles).
void StraightenBulges(PolyData& d) {
  // Each vertex is copied with its bulge cleared, and a bulged segment gets copies of it placed
  // along its arc. The bulge is tan(theta / 4), and h is the signed offset of the centre from the
  // chord's midpoint. Example: a = (0, 0), c = (2, 0) and bulge 1 give theta = pi, h = 0, centre
  // (1, 0) and 32 steps, which add 31 points.
  std::vector<Vertex> out;
  const std::size_t n = d.vertices.size();
  for (std::size_t i = 0; i < n; ++i) {
    Vertex v = d.vertices[i];
    const double b = v.bulge;
    v.bulge = 0;
    out.push_back(v);
    if (std::fabs(b) <= 1e-12 || (!d.Closed() && i + 1 == n)) continue;
    const Vec3 a = d.vertices[i].p, c = d.vertices[(i + 1) % n].p;
    const double dx = c.x - a.x, dy = c.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    if (!(len > 0) || !std::isfinite(b) || std::fabs(b) > 1e6) continue;
    const double theta = 4 * std::atan(b);
    const double h = (len / 2) * (1 - b * b) / (2 * b);
    const Vec3 centre{a.x + dx / 2 - dy / len * h, a.y + dy / 2 + dx / len * h, a.z};
    const double r = std::hypot(a.x - centre.x, a.y - centre.y);
    const double a0 = std::atan2(a.y - centre.y, a.x - centre.x);
    const int steps = std::clamp(static_cast<int>(std::ceil(std::fabs(theta) / (kPi / 32))), 2, 256);
    for (int k = 1; k < steps; ++k) {
      Vertex mid = v;
      const double t = a0 + theta * k / steps;
      mid.p = {centre.x + r * std::cos(t), centre.y + r * std::sin(t), a.z};
      out.push_back(mid);
    }
  }
  d.vertices = std::move(out);
}

// std::stod throws when no number starts the text or the number is out of range, and it ignores
// trailing text. inf and nan fail the finiteness test.
bool ParseGroup(const Group& g, double& v) {
  try {
    v = std::stod(g.value);
  } catch (const std::exception&) {
    return false;
  }
  return std::isfinite(v);
}

// Entities kept as groups: their points move with the map, and those the writer puts in
// the file (attribute definitions, shapes) also turn and scale, so that they stay with the
// part they label. Groups are found by position, not by address: a rotation the entity
// lacks is added to the same list, which may move every group.
void MapOther(OtherData& o, const EntityMap& map) {
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  const PlaneMap& m = map.m;
  std::vector<Group>& groups = o.groups;
  std::size_t found[4] = {kNone, kNone, kNone, kNone};  // 10, 20, 11, 21
  std::size_t heightAt = kNone;
  std::size_t rotationAt = kNone;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const int code = groups[i].code;
    std::size_t* slot = code == 10   ? &found[0]
                        : code == 20 ? &found[1]
                        : code == 11 ? &found[2]
                        : code == 21 ? &found[3]
                        : code == 40 ? &heightAt
                        : code == 50 ? &rotationAt
                                     : nullptr;
    if (slot && *slot == kNone) *slot = i;
  }
  // A pair is mapped only when both coordinates read, as a world point with z 0. For each code,
  // the first group found is the one used.
  for (int k : {0, 2}) {
    double x = 0, y = 0;
    if (found[k] == kNone || found[k + 1] == kNone || !ParseGroup(groups[found[k]], x) ||
        !ParseGroup(groups[found[k + 1]], y))
      continue;
    const Vec3 p = m.Point({x, y, 0});
    groups[found[k]].value = FormatNumber(p.x);
    groups[found[k + 1]].value = FormatNumber(p.y);
  }
  if (o.type != "ATTDEF" && o.type != "SHAPE") return;
  double rotation = 0, height = 0;
  // A missing rotation counts as 0. An unreadable one stops here, after the points have already
  // been moved.
  if (rotationAt != kNone && !ParseGroup(groups[rotationAt], rotation)) return;
  double cs, sn;
  CosSinDegrees(rotation, cs, sn);
  const Vec3 d = m.Vector({cs, sn, 0}), up = m.Vector({-sn, cs, 0});
  const double ld = Length(d);
  if (!(ld > 0)) return;
  const double newRotation =
      map.similarity ? Normalize360(rotation + map.angle) : Normalize360(Degrees(std::atan2(d.y, d.x)));
  if (heightAt != kNone && ParseGroup(groups[heightAt], height))
    groups[heightAt].value = FormatNumber(height * std::fabs(d.x * up.y - d.y * up.x) / ld);
  if (rotationAt != kNone)
    groups[rotationAt].value = FormatNumber(newRotation);
  else if (newRotation != 0)
    groups.push_back({50, FormatNumber(newRotation)});
}

}  // namespace

EntityMap EntityMap::Translation(double dx, double dy) {
  EntityMap e;
  e.m = PlaneMap::Translation(dx, dy);
  return e;
}

EntityMap EntityMap::ScaleTurnShift(double baseX, double baseY, double scaleX, double scaleY, double angle,
                                    double shiftX, double shiftY) {
  EntityMap e;
  e.m = PlaneMap::ScaleTurnShift(baseX, baseY, scaleX, scaleY, angle, shiftX, shiftY);
  // Equal negative scales (a half turn) do not count as a similarity, so their angle is read from
  // the mapped axes instead. Example: scales 2, 2 and 30 degrees give angle 30 and scale 2.
  e.similarity = scaleX == scaleY && scaleX > 0;
  e.angle = e.similarity ? angle : 0;
  e.scale = e.similarity ? scaleX : 1;
  return e;
}

// u and v are conjugate semi-diameters of the curve center + u cos t + v sin t. Shifting t by phi,
// where tan 2 phi = 2 u.v / (u.u - v.v), makes the two vectors perpendicular. They then become the
// axes, and each parameter drops by phi; major x minor stays equal to u x v.
void EllipseFromConjugate(Vec3 center, Vec3 u, Vec3 v, double t0, double t1, bool full, EllipseData& out,
                          Vec3& normal) {
  normal = Normalized(Cross(u, v), normal);
  const double uu = Dot(u, u), vv = Dot(v, v), uv = Dot(u, v);
  double phi = 0.5 * std::atan2(2 * uv, uu - vv);
  Vec3 major = u * std::cos(phi) + v * std::sin(phi);
  Vec3 minor = u * (-std::sin(phi)) + v * std::cos(phi);
  // phi may give the shorter axis; a quarter turn more swaps the two, so ratio stays at most 1.
  if (Length(minor) > Length(major)) {
    phi += kPi / 2;
    major = u * std::cos(phi) + v * std::sin(phi);
    minor = u * (-std::sin(phi)) + v * std::cos(phi);
  }
  const double lm = Length(major);
  out.center = center;
  out.major = major;
  out.ratio = lm > 0 ? std::clamp(Length(minor) / lm, 1e-9, 1.0) : 1.0;
  if (full) {
    out.startParam = 0;
    out.endParam = 2 * kPi;
  } else {
    // Values are lifted into [0, 2 pi) after fmod. end may come out below start when the arc
    // passes parameter 0.
    out.startParam = std::fmod(t0 - phi, 2 * kPi);
    out.endParam = std::fmod(t1 - phi, 2 * kPi);
    if (out.startParam < 0) out.startParam += 2 * kPi;
    if (out.endParam < 0) out.endParam += 2 * kPi;
  }
}

void TransformEntity(Entity& e, const EntityMap& map) {
  const PlaneMap& m = map.m;
  if (m.IsIdentity()) return;
  if (auto* d = std::get_if<LineData>(&e.data)) {
    d->a = m.Point(d->a);
    d->b = m.Point(d->b);
    // Line and point coordinates are world points. The extrusion is only a direction here, so it
    // is mapped as a vector.
    e.extrusion = MapDirection(m, e.extrusion);
  } else if (auto* pt = std::get_if<PointData>(&e.data)) {
    pt->p = m.Point(pt->p);
    e.extrusion = MapDirection(m, e.extrusion);
  } else if (auto* c = std::get_if<CircleData>(&e.data)) {
    Vec3 n2;
    const Planar p = MakePlanar(e.extrusion, map, n2);
    if (p.conformal) {
      c->center = p.Point(c->center);
      c->radius *= p.scale;
      if (c->arc && p.angle != 0) {
        c->startAngle = Normalize360(c->startAngle + p.angle);
        c->endAngle = Normalize360(c->endAngle + p.angle);
      }
      e.extrusion = n2;
    } else {
      // A non-conformal map makes the circle an ellipse. The old frame's axes, scaled by the
      // radius and mapped, become its conjugate semi-diameters, and the angles in degrees become
      // parameters in radians.
      const Frame f = Frame::FromNormal(e.extrusion);
      const Vec3 centre = m.Point(f.ToWorld(c->center));
      const Vec3 u = m.Vector(f.ax) * c->radius, v = m.Vector(f.ay) * c->radius;
      EllipseData el;
      Vec3 normal = e.extrusion;
      EllipseFromConjugate(centre, u, v, Radians(c->startAngle), Radians(c->endAngle), !c->arc, el, normal);
      e.extrusion = normal;
      e.data = el;
    }
  } else if (auto* el = std::get_if<EllipseData>(&e.data)) {
    const Vec3 n = Normalized(e.extrusion);
    // Mapped axes are generally no longer perpendicular, so the minor axis is rebuilt from the
    // normal and both go through EllipseFromConjugate. A span of 2 pi or 0 counts as a full
    // ellipse.
    const Vec3 minor = Cross(n, el->major) * el->ratio;
    const bool full = std::fabs(std::fabs(el->endParam - el->startParam) - 2 * kPi) < 1e-9 ||
                      std::fabs(el->endParam - el->startParam) < 1e-12;
    Vec3 normal = e.extrusion;
    EllipseData out;
    EllipseFromConjugate(m.Point(el->center), m.Vector(el->major), m.Vector(minor), el->startParam,
                         el->endParam, full, out, normal);
    *el = out;
    e.extrusion = normal;
  } else if (auto* t = std::get_if<TextData>(&e.data)) {
    MapText(*t, map, e.extrusion);
  } else if (auto* mt = std::get_if<MTextData>(&e.data)) {
    // The x direction is held in world terms. Height scales by the extent of the mapped y across
    // the unit mapped x, and the reference width by the stretch of x. A collapsed x leaves
    // everything but the insert point unchanged.
    const Vec3 n = Normalized(e.extrusion);
    const Vec3 x = Normalized(mt->xAxis, {1, 0, 0});
    const Vec3 y = Cross(n, x);
    const Vec3 x2 = m.Vector(x), y2 = m.Vector(y);
    const double lx = Length(x2);
    mt->insert = m.Point(mt->insert);
    if (lx > 0) {
      const double across = Length(Cross(x2 * (1 / lx), y2));
      mt->height *= across;
      mt->referenceWidth *= lx;
      mt->xAxis = x2 * (1 / lx);
      e.extrusion = Normalized(Cross(x2, y2), n);
    }
  } else if (auto* f = std::get_if<FaceData>(&e.data)) {
    if (f->kind == FaceKind::Face3d) {
      for (Vec3& c3 : f->corner) c3 = m.Point(c3);
    } else {
      Vec3 n2;
      const Planar p = MakePlanar(e.extrusion, map, n2);
      for (Vec3& c3 : f->corner) c3 = p.Point(c3);
      e.extrusion = n2;
    }
  } else if (auto* poly = std::get_if<PolyData>(&e.data)) {
    if (poly->Is3d()) {
      for (Vertex& v : poly->vertices) v.p = m.Point(v.p);
    } else {
      Vec3 n2;
      const Planar p = MakePlanar(e.extrusion, map, n2);
      // Bulges cannot express elliptical arcs, so under a non-conformal map the arcs become points
      // first and are then mapped with the rest.
      if (!p.conformal) StraightenBulges(*poly);
      // Example: scaling x by 4 and y by 1 gives a width scale of sqrt(4) = 2.
      const double widthScale = p.conformal ? p.scale : std::sqrt(std::fabs(m.Det()));
      const double z = poly->elevation;
      for (Vertex& v : poly->vertices) {
        // Each vertex is mapped at the polyline's elevation. Heavy polylines then get back each
        // vertex's own z, while lightweight ones all take the new elevation.
        Vec3 q = p.Point({v.p.x, v.p.y, z});
        const double ownZ = v.p.z;
        v.p = q;
        if (!poly->lightweight) v.p.z = ownZ;
        v.startWidth *= widthScale;
        v.endWidth *= widthScale;
      }
      poly->elevation = p.Point({0, 0, z}).z;
      if (poly->lightweight)
        for (Vertex& v : poly->vertices) v.p.z = poly->elevation;
      poly->startWidth *= widthScale;
      poly->endWidth *= widthScale;
      e.extrusion = n2;
    }
  } else if (auto* ins = std::get_if<InsertData>(&e.data)) {
    for (Entity& attrib : ins->attribs) TransformEntity(attrib, map);
    Vec3 n2;
    const Planar p = MakePlanar(e.extrusion, map, n2);
    ins->position = p.Point(ins->position);
    if (p.conformal) {
      if (p.angle != 0) ins->rotation = Normalize360(ins->rotation + p.angle);
      ins->scale.x *= p.scale;
      ins->scale.y *= p.scale;
      ins->columnSpacing *= p.scale;
      ins->rowSpacing *= p.scale;
    } else {
      // As for text: the x scale and column spacing take the stretch along the mapped x direction,
      // and the y scale and row spacing take the extent across it.
      double cs, sn;
      CosSinDegrees(ins->rotation, cs, sn);
      const Vec3 dir = p.Dir(cs, sn), up = p.Dir(-sn, cs);
      const double ld = Length(dir);
      if (ld > 0) {
        const double across = std::fabs(dir.x * up.y - dir.y * up.x) / ld;
        ins->rotation = Normalize360(Degrees(std::atan2(dir.y, dir.x)));
        ins->scale.x *= ld;
        ins->scale.y *= across;
        ins->columnSpacing *= ld;
        ins->rowSpacing *= across;
      }
    }
    e.extrusion = n2;
  } else if (auto* s = std::get_if<SplineData>(&e.data)) {
    for (Vec3& c3 : s->control) c3 = m.Point(c3);
    for (Vec3& c3 : s->fit) c3 = m.Point(c3);
    if (s->hasStartTangent) s->startTangent = m.Vector(s->startTangent);
    if (s->hasEndTangent) s->endTangent = m.Vector(s->endTangent);
    e.extrusion = MapNormal(m, e.extrusion);
  } else if (auto* o = std::get_if<OtherData>(&e.data)) {
    MapOther(*o, map);
  }
}

// In the DXF arbitrary-axis frame of (0, 0, -1), local (x, y, z) is world (-x, y, -z), so flip
// gives the coordinates for normal (0, 0, 1). The mirror reverses the turning sense, hence the
// negated bulges, and thickness follows the reversed normal.
void FlipDownFacing(Entity& e) {
  const Vec3 n = e.extrusion;
  if (!(std::fabs(n.x) < 1e-12 && std::fabs(n.y) < 1e-12 && n.z < 0)) return;
  auto flip = [](Vec3& p) { p = {-p.x, p.y, -p.z}; };
  if (auto* c = std::get_if<CircleData>(&e.data)) {
    flip(c->center);
    if (c->arc) {
      const double s = c->startAngle, t = c->endAngle;
      // Mirroring x sends angle a to 180 - a and reverses the direction, so start and end swap: an
      // arc from 0 to 90 becomes one from 90 to 180.
      c->startAngle = Normalize360(180.0 - t);
      c->endAngle = Normalize360(180.0 - s);
    }
  } else if (auto* poly = std::get_if<PolyData>(&e.data); poly && !poly->Is3d()) {
    for (Vertex& v : poly->vertices) {
      flip(v.p);
      v.bulge = -v.bulge;
    }
    poly->elevation = -poly->elevation;
  } else if (auto* f = std::get_if<FaceData>(&e.data); f && f->kind != FaceKind::Face3d) {
    for (Vec3& c3 : f->corner) flip(c3);
  } else {
    return;
  }
  e.thickness = -e.thickness;
  e.extrusion = {0, 0, 1};
}

}  // namespace tv::drawing
