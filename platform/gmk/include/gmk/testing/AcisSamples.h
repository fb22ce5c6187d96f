// Small ACIS bodies that tests of the kernel and of its users hand over as
// drawings hold them, the bytes of a body written out in hexadecimal, a body
// written by the kernel in either form, and the faces of a body read by the
// kernel.
#pragma once

#include <gmk/GkModel.h>
#include <gmk/GkSolid.h>
#include <gmk/GkSurfaces.h>
#include <gmk/GmkExchange.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace gmk {
namespace testing {

// The header of the samples below: SAT text of version 700.
inline std::string SatHeader() {
  return "700 0 1 0 \n"
         "@7 fixture @12 ACIS 32.0 NT @24 Mon Jan 01 00:00:00 2024 \n"
         "1 9.9999999999999995e-007 1e-010 \n";
}

inline std::string SatNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// A body of one lump and one shell whose faces are the records given, from
// record 3 on.
inline std::string OneShellSat(const std::string& records) {
  return SatHeader() +
         "body $-1 -1 $-1 $1 $-1 $-1 #\n"
         "lump $-1 -1 $-1 $-1 $2 $0 #\n"
         "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n" +
         records + "End-of-ACIS-data \n";
}

// A body of one face without edges on the surface record given (its words
// without the record's name and header pointers).
inline std::string OneFaceSat(const std::string& surfaceKind, const std::string& surfaceWords) {
  return OneShellSat("face $-1 -1 $-1 $-1 $-1 $2 $-1 $4 forward single #\n" + surfaceKind + " $-1 -1 $-1 " +
                     surfaceWords + " #\n");
}

// A body of one face bounded by one loop: the records given are its surface
// (record 5) and the loop's coedges from record 6 on, with their edges and
// geometry.
inline std::string OneLoopSat(const std::string& records) {
  return OneShellSat(
      "face $-1 -1 $-1 $-1 $4 $2 $-1 $5 forward single #\n"
      "loop $-1 -1 $-1 $-1 $6 $3 #\n" +
      records);
}

// A unit square face in the plane z = 0 in the layout of version 21500,
// placed by the transform's words (its matrix moves it by (10, 20, 30));
// `extraRecords` stand after its geometry.
inline std::string PlacedSquareSat(const std::string& transformWords, const std::string& extraRecords = "") {
  return "21500 0 1 0 \n"
         "16 Autodesk AutoCAD 7 fixture 0 \n"
         "1 1e-06 1e-10 \n"
         "asmheader $-1 -1 @12 215.0.0.000 #\n"
         "body $-1 -1 $-1 $2 $-1 $22 #\n"
         "lump $-1 -1 $-1 $-1 $3 $1 #\n"
         "shell $-1 -1 $-1 $-1 $-1 $4 $-1 $2 #\n"
         "face $-1 -1 $-1 $-1 $5 $3 $-1 $6 forward double out #\n"
         "loop $-1 -1 $-1 $-1 $7 $4 #\n"
         "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #\n"
         "coedge $-1 -1 $-1 $8 $10 $-1 $11 forward $5 $-1 #\n"
         "coedge $-1 -1 $-1 $9 $7 $-1 $12 forward $5 $-1 #\n"
         "coedge $-1 -1 $-1 $10 $8 $-1 $13 forward $5 $-1 #\n"
         "coedge $-1 -1 $-1 $7 $9 $-1 $14 forward $5 $-1 #\n"
         "edge $-1 -1 $-1 $15 0 $16 1 $7 $23 forward @7 unknown #\n"
         "edge $-1 -1 $-1 $16 0 $17 1 $8 $24 forward @7 unknown #\n"
         "edge $-1 -1 $-1 $17 0 $18 1 $9 $25 forward @7 unknown #\n"
         "edge $-1 -1 $-1 $18 0 $15 1 $10 $26 forward @7 unknown #\n"
         "vertex $-1 -1 $-1 $11 0 $19 #\n"
         "vertex $-1 -1 $-1 $12 0 $20 #\n"
         "vertex $-1 -1 $-1 $13 0 $21 #\n"
         "vertex $-1 -1 $-1 $14 0 $27 #\n"
         "point $-1 -1 $-1 0 0 0 #\n"
         "point $-1 -1 $-1 1 0 0 #\n"
         "point $-1 -1 $-1 1 1 0 #\n"
         "transform $-1 -1 1 0 0 0 1 0 0 0 1 10 20 30 1 " + transformWords + " #\n"
         "straight-curve $-1 -1 $-1 0 0 0 1 0 0 I I #\n"
         "straight-curve $-1 -1 $-1 1 0 0 0 1 0 I I #\n"
         "straight-curve $-1 -1 $-1 1 1 0 -1 0 0 I I #\n"
         "straight-curve $-1 -1 $-1 0 1 0 0 -1 0 I I #\n"
         "point $-1 -1 $-1 0 1 0 #\n" +
         extraRecords + "End-of-ASM-data \n";
}

// A coedge of a face made by FaceWithLoopsSat: its curve (the record's
// type and the words after its header), the points of its edge's start and
// end, the edge's parameters on the curve, and whether the coedge runs
// against the edge (and so against the curve). A face lies to the left of
// its coedges seen from the side its normal points to.
struct SatCoedge {
  std::string curveKind;
  std::string curveWords;
  GkCartPoint3D start, end;
  double t0 = 0, t1 = 0;
  bool against = false;
};

// A straight coedge from one point to another (the curve runs that way,
// the coedge the other way with `against`).
inline SatCoedge SatLine(const GkCartPoint3D& from, const GkCartPoint3D& to, bool against = false) {
  GkVector3D d = to - from;
  const double length = d.Length();
  d = d / length;
  return {"straight-curve",
          SatNumber(from.x) + " " + SatNumber(from.y) + " " + SatNumber(from.z) + " " + SatNumber(d.x) + " " +
              SatNumber(d.y) + " " + SatNumber(d.z) + " I I",
          from, to, 0, length, against};
}

// An elliptic coedge from t0 to t1 of centre + major·cos t + minor·sin t,
// the minor axis being normal × major scaled by `ratio` (`normal` of unit
// length); a circle with ratio 1.
inline SatCoedge SatEllipse(const GkCartPoint3D& centre, const GkVector3D& normal, const GkVector3D& major,
                            double ratio, double t0, double t1, bool against = false) {
  const GkVector3D minor = normal.Cross(major) * ratio;
  const auto at = [&](double t) { return centre + major * std::cos(t) + minor * std::sin(t); };
  const auto triple = [](double x, double y, double z) {
    return SatNumber(x) + " " + SatNumber(y) + " " + SatNumber(z) + " ";
  };
  return {"ellipse-curve",
          triple(centre.x, centre.y, centre.z) + triple(normal.x, normal.y, normal.z) + triple(major.x, major.y, major.z) +
              SatNumber(ratio) + " I I",
          at(t0), at(t1), t0, t1, against};
}

// A body of one face on the surface (the record's type and the words after
// its header), reversed or not, bounded by the loops of coedges given.
inline std::string FaceWithLoopsSat(const std::string& surfaceKind, const std::string& surfaceWords, bool reversed,
                                    const std::vector<std::vector<SatCoedge>>& loops) {
  const auto ref = [](std::size_t record) { return "$" + std::to_string(record); };
  // Records 3 (the face) and 4 (its surface), then each loop and, for each
  // coedge, its coedge, edge, two vertices, two points and curve.
  constexpr std::size_t kPerCoedge = 7;
  std::vector<std::size_t> loopRecord;
  std::size_t next = 5;
  for (const auto& loop : loops) {
    loopRecord.push_back(next);
    next += 1 + kPerCoedge * loop.size();
  }
  std::string records = "face $-1 -1 $-1 $-1 " + (loops.empty() ? std::string("$-1") : ref(loopRecord[0])) +
                        " $2 $-1 $4 " + (reversed ? "reversed" : "forward") + " single #\n" + surfaceKind +
                        " $-1 -1 $-1 " + surfaceWords + " #\n";
  for (std::size_t l = 0; l < loops.size(); ++l) {
    const std::size_t base = loopRecord[l];
    const std::size_t count = loops[l].size();
    const auto coedge = [&](std::size_t i) { return base + 1 + kPerCoedge * (i % count); };
    records += "loop $-1 -1 $-1 " + (l + 1 < loops.size() ? ref(loopRecord[l + 1]) : std::string("$-1")) + " " +
               ref(coedge(0)) + " $3 #\n";
    for (std::size_t i = 0; i < count; ++i) {
      const SatCoedge& c = loops[l][i];
      const std::size_t at = coedge(i);
      const auto point = [](const GkCartPoint3D& p) {
        return "point $-1 -1 $-1 " + SatNumber(p.x) + " " + SatNumber(p.y) + " " + SatNumber(p.z) + " #\n";
      };
      records += "coedge $-1 -1 $-1 " + ref(coedge(i + 1)) + " " + ref(coedge(i + count - 1)) + " $-1 " + ref(at + 1) +
                 (c.against ? " reversed " : " forward ") + ref(base) + " $-1 #\n";
      records += "edge $-1 -1 $-1 " + ref(at + 2) + " " + SatNumber(c.t0) + " " + ref(at + 3) + " " + SatNumber(c.t1) +
                 " " + ref(at) + " " + ref(at + 6) + " forward @7 unknown #\n";
      records += "vertex $-1 -1 $-1 " + ref(at + 1) + " " + ref(at + 4) + " #\n";
      records += "vertex $-1 -1 $-1 " + ref(at + 1) + " " + ref(at + 5) + " #\n";
      records += point(c.start) + point(c.end);
      records += c.curveKind + " $-1 -1 $-1 " + c.curveWords + " #\n";
    }
  }
  return OneShellSat(records);
}

// A cylinder of `radius` about the line x = `x`, y = `y`, from z = 0 to
// z = `height`, in SAT text of version 700: a side face on a cone surface
// bounded by two circles, a top and a bottom plane; its two vertices lie at
// (x + radius, y, 0) and (x + radius, y, height).
inline std::string CylinderSatAt(double x, double y, double radius, double height) {
  const auto n = SatNumber;
  const std::string axis = n(x) + " " + n(y) + " ";
  const std::string bottom = axis + "0 0 0 1 ";
  const std::string top = axis + n(height) + " 0 0 1 ";
  const std::string circle = n(radius) + " 0 0 1 I I";
  return OneShellSat(
         "face $-1 -1 $-1 $4 $5 $2 $-1 $6 forward single #\n"
         "face $-1 -1 $-1 $7 $8 $2 $-1 $9 forward single #\n"
         "loop $-1 -1 $-1 $10 $11 $3 #\n"
         "cone-surface $-1 -1 $-1 " + bottom + circle + " 0 1 " + n(radius) + " forward I I I I #\n"
         "face $-1 -1 $-1 $-1 $12 $2 $-1 $13 reversed single #\n"
         "loop $-1 -1 $-1 $-1 $14 $4 #\n"
         "plane-surface $-1 -1 $-1 " + top + "1 0 0 forward_v I I I I #\n"
         "loop $-1 -1 $-1 $-1 $15 $3 #\n"
         "coedge $-1 -1 $-1 $11 $11 $16 $17 reversed $5 $-1 #\n"
         "loop $-1 -1 $-1 $-1 $16 $7 #\n"
         "plane-surface $-1 -1 $-1 " + bottom + "1 0 0 forward_v I I I I #\n"
         "coedge $-1 -1 $-1 $14 $14 $15 $18 forward $8 $-1 #\n"
         "coedge $-1 -1 $-1 $15 $15 $14 $18 reversed $10 $-1 #\n"
         "coedge $-1 -1 $-1 $16 $16 $11 $17 forward $12 $-1 #\n"
         "edge $-1 -1 $-1 $19 0 $19 6.2831853071795862 $11 $20 forward @7 unknown #\n"
         "edge $-1 -1 $-1 $21 0 $21 6.2831853071795862 $14 $22 forward @7 unknown #\n"
         "vertex $-1 -1 $-1 $17 $23 #\n"
         "ellipse-curve $-1 -1 $-1 " + bottom + circle + " #\n"
         "vertex $-1 -1 $-1 $18 $24 #\n"
         "ellipse-curve $-1 -1 $-1 " + top + circle + " #\n"
         "point $-1 -1 $-1 " + n(x + radius) + " " + n(y) + " 0 #\n"
         "point $-1 -1 $-1 " + n(x + radius) + " " + n(y) + " " + n(height) + " #\n");
}

// A cylinder of radius 2 from z = 0 to z = 3 about the z axis: three faces,
// two circles, two vertices at (2, 0, 0) and (2, 0, 3).
inline const char* CylinderSat() {
  static const std::string text = CylinderSatAt(0, 0, 2, 3);
  return text.c_str();
}

// The whole turn of the cylinder of `radius` about the z axis from z = 0 to
// `height`, one face bounded by its two circles, with a window cut from
// angle a0 to a1 round (radians from +x, counter-clockwise) and from z0 to z1.
inline std::string WindowedCylinderSat(double radius, double height, double a0, double a1, double z0, double z1) {
  const auto ring = [&](double z, double t0, double t1, bool against) {
    return SatEllipse({0, 0, z}, {0, 0, 1}, {radius, 0, 0}, 1, t0, t1, against);
  };
  const auto at = [&](double angle, double z) {
    return GkCartPoint3D(radius * std::cos(angle), radius * std::sin(angle), z);
  };
  const double turn = 2 * std::acos(-1.0);
  const std::string r = SatNumber(radius);
  // The window's loop runs the other way round: the face is outside it.
  return FaceWithLoopsSat("cone-surface", "0 0 0 0 0 1 " + r + " 0 0 1 I I 0 1 " + r + " forward I I I I", false,
                          {{ring(0, 0, turn, false)},
                           {ring(height, 0, turn, true)},
                           {SatLine(at(a0, z0), at(a0, z1)), ring(z1, a0, a1, false), SatLine(at(a1, z1), at(a1, z0)),
                            ring(z0, a0, a1, true)}});
}

// A whole sphere of `radius` about (x, y, z), its pole along z.
inline std::string SphereSat(double x, double y, double z, double radius) {
  return OneFaceSat("sphere-surface", SatNumber(x) + " " + SatNumber(y) + " " + SatNumber(z) + " " +
                                          SatNumber(radius) + " 1 0 0 0 0 1 forward_v I I I I");
}

// A whole torus about the z axis through (x, y, z), of major radius
// `major` and minor radius `minor`.
inline std::string TorusSat(double x, double y, double z, double major, double minor) {
  return OneFaceSat("torus-surface", SatNumber(x) + " " + SatNumber(y) + " " + SatNumber(z) + " 0 0 1 " +
                                         SatNumber(major) + " " + SatNumber(minor) + " 1 0 0 forward_v I I I I");
}

// A cone about the z axis through (x, y, z), of `radius` there, its radius
// growing with z by the half angle whose sine and cosine are given.
inline std::string ConeSat(double x, double y, double z, double radius, double sine, double cosine) {
  return OneFaceSat("cone-surface", SatNumber(x) + " " + SatNumber(y) + " " + SatNumber(z) + " 0 0 1 " +
                                        SatNumber(radius) + " 0 0 1 I I " + SatNumber(sine) + " " +
                                        SatNumber(cosine) + " " + SatNumber(radius) + " forward I I I I");
}

// A bilinear B-spline patch over u, v in [0, 1]: x = 10 u, y = 10 v,
// z = `twist` u v (its control points with u running fastest, as ACIS
// data lists them).
inline std::string TwistedPatchSat(double twist) {
  return OneFaceSat("spline-surface", "forward { exactsur full nubs 1 1 open open none none 2 2 0 1 1 1 0 1 1 1 "
                                      "0 0 0 10 0 0 0 10 0 10 10 " +
                                          SatNumber(twist) + " 0 } I I I I");
}

// The words of a spline surface record that is the half of the cylinder of
// radius 2 about the z axis on the side y >= 0, from z = 0 to z = 4:
// rational quadratic in u (u = 0 at (2, 0), u = 1 at (0, 2), u = 2 at
// (-2, 0)), linear in v = z; its control points with u running fastest.
inline std::string HalfCylinderSpline() {
  const double w = 0.70710678118654757;
  const double points[5][3] = {{2, 0, 1}, {2, 2, w}, {0, 2, 1}, {-2, 2, w}, {-2, 0, 1}};
  std::string text = "forward { exactsur full nurbs 2 1 open open none none 3 2 0 2 1 2 2 2 0 1 4 1 ";
  for (double z : {0.0, 4.0})
    for (const auto& p : points)
      text += SatNumber(p[0]) + " " + SatNumber(p[1]) + " " + SatNumber(z) + " " + SatNumber(p[2]) + " ";
  return text + "0 0 0 0 0 0 0 F 1 F 0 F 1 F 0 } I I I I";
}

// The half cylinder of HalfCylinderSpline as a face bounded from z = 1 to
// z = 3 by two lines along it (at x = 2 and x = -2) and two half circles.
inline std::string HalfCylinderFaceSat() {
  return OneLoopSat("spline-surface $-1 -1 $-1 " + HalfCylinderSpline() + " #\n"
         "coedge $-1 -1 $-1 $7 $9 $-1 $10 forward $4 $-1 #\n"
         "coedge $-1 -1 $-1 $8 $6 $-1 $11 forward $4 $-1 #\n"
         "coedge $-1 -1 $-1 $9 $7 $-1 $12 forward $4 $-1 #\n"
         "coedge $-1 -1 $-1 $6 $8 $-1 $13 forward $4 $-1 #\n"
         "edge $-1 -1 $-1 $14 0 $15 2 $6 $18 forward @7 unknown #\n"
         "edge $-1 -1 $-1 $15 0 $16 3.1415926535897931 $7 $19 forward @7 unknown #\n"
         "edge $-1 -1 $-1 $16 0 $17 2 $8 $20 forward @7 unknown #\n"
         "edge $-1 -1 $-1 $17 0 $14 3.1415926535897931 $9 $21 forward @7 unknown #\n"
         "vertex $-1 -1 $-1 $10 $22 #\n"
         "vertex $-1 -1 $-1 $11 $23 #\n"
         "vertex $-1 -1 $-1 $12 $24 #\n"
         "vertex $-1 -1 $-1 $13 $25 #\n"
         "straight-curve $-1 -1 $-1 2 0 1 0 0 1 I I #\n"
         "ellipse-curve $-1 -1 $-1 0 0 3 0 0 1 2 0 0 1 I I #\n"
         "straight-curve $-1 -1 $-1 -2 0 3 0 0 -1 I I #\n"
         "ellipse-curve $-1 -1 $-1 0 0 1 0 0 -1 -2 0 0 1 I I #\n"
         "point $-1 -1 $-1 2 0 1 #\n"
         "point $-1 -1 $-1 2 0 3 #\n"
         "point $-1 -1 $-1 -2 0 3 #\n"
         "point $-1 -1 $-1 -2 0 1 #\n");
}

// The whole half cylinder of HalfCylinderSpline as a face without edges.
inline std::string HalfCylinderSheetSat() { return OneFaceSat("spline-surface", HalfCylinderSpline()); }

// A flat bilinear spline patch over the square (0, 0) to (4, 4) at z = 0
// (x = 4u, y = 4v) with a face bounded by the circle of radius 1 about (2, 2).
inline std::string DiscOnSplineSat() {
  return OneLoopSat(
         "spline-surface $-1 -1 $-1 forward { exactsur full nubs 1 1 open open none none 2 2 0 1 1 1 0 1 1 1 "
         "0 0 0 4 0 0 0 4 0 4 4 0 0 0 0 0 0 0 0 F 1 F 0 F 1 F 0 } I I I I #\n"
         "coedge $-1 -1 $-1 $6 $6 $-1 $7 forward $4 $-1 #\n"
         "edge $-1 -1 $-1 $8 0 $8 6.2831853071795862 $6 $9 forward @7 unknown #\n"
         "vertex $-1 -1 $-1 $7 $10 #\n"
         "ellipse-curve $-1 -1 $-1 2 2 0 0 0 1 1 0 0 1 I I #\n"
         "point $-1 -1 $-1 3 2 0 #\n");
}

// SAB data (version `version`, "ACIS BinaryFile") from records written as
// tokens separated by blanks, each record ending with "#":
//   $n pointer, 12 whole number (32-bit), 1.5 or 2. (a point, or an e) real,
//   @x,y,z position, ^x,y,z vector, ?0 / ?1 flag of the first / second
//   word (tags 11 / 10), %n enumeration value, 'text string, { and },
//   any other word a name (the record's type first).
inline std::string SabFromTokens(const std::string& records, int version = 21500, int bodies = 1) {
  std::string out = "ACIS BinaryFile";
  auto byte = [&](int b) { out += char(b & 0xFF); };
  auto int32 = [&](long long v) {
    for (int i = 0; i < 4; ++i)
      byte(int((static_cast<unsigned long long>(v) >> (8 * i)) & 0xFF));
  };
  auto real = [&](double v) {
    unsigned long long bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i)
      byte(int((bits >> (8 * i)) & 0xFF));
  };
  auto string = [&](const std::string& text) {
    byte(7);
    byte(int(text.size()));
    out += text;
  };
  auto name = [&](const std::string& type) {
    std::size_t start = 0;
    while (true) {
      const std::size_t dash = type.find('-', start);
      const std::string part = type.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
      byte(dash == std::string::npos ? 13 : 14);
      byte(int(part.size()));
      out += part;
      if (dash == std::string::npos)
        break;
      start = dash + 1;
    }
  };
  auto triple = [&](const std::string& text) {
    double v[3] = {0, 0, 0};
    std::size_t p = 0;
    for (double& x : v) {
      std::size_t used = 0;
      x = std::stod(text.substr(p), &used);
      p += used + 1;
    }
    for (double x : v)
      real(x);
  };
  int32(version);
  int32(0);
  int32(bodies);
  int32(0);
  string("fixture");
  string("ACIS 21.5 NT");
  string("Mon Jan 01 00:00:00 2024");
  for (double u : {1.0, 1e-6, 1e-10}) {
    byte(6);
    real(u);
  }
  bool first = true;
  std::size_t p = 0;
  while (p < records.size()) {
    while (p < records.size() && (records[p] == ' ' || records[p] == '\n'))
      ++p;
    if (p >= records.size())
      break;
    std::size_t q = p;
    while (q < records.size() && records[q] != ' ' && records[q] != '\n')
      ++q;
    const std::string word = records.substr(p, q - p);
    p = q;
    const char c = word[0];
    if (first) {
      name(word);
      first = false;
    } else if (word == "#") {
      byte(17);
      first = true;
    } else if (c == '$') {
      byte(12);
      int32(std::stoll(word.substr(1)));
    } else if (c == '@' || c == '^') {
      byte(c == '@' ? 19 : 20);
      triple(word.substr(1));
    } else if (c == '?') {
      byte(word[1] == '1' ? 10 : 11);
    } else if (c == '%') {
      byte(21);
      int32(std::stoll(word.substr(1)));
    } else if (c == '\'') {
      string(word.substr(1));
    } else if (word == "{" || word == "}") {
      byte(word == "{" ? 15 : 16);
    } else if ((c >= '0' && c <= '9') || c == '-') {
      if (word.find_first_of(".eE") == std::string::npos) {
        byte(4);
        int32(std::stoll(word));
      } else {
        byte(6);
        real(std::stod(word));
      }
    } else {
      name(word);
    }
  }
  name("End-of-ACIS-data");
  return out;
}

// A body of one face on `surface` (a surface record's type and tokens)
// bounded by one closed edge on `curve` (a curve record's), its coedge
// with `pcurve` (a pcurve record's) in the face's parameters, its vertex
// at the origin; in the tokens of SabFromTokens, records numbered from 0:
// the surface is record 5, the curve 11.
inline std::string SabBodyWith(const std::string& surface, const std::string& curve, const std::string& pcurve) {
  return "body $-1 -1 $-1 $1 $-1 $-1 #\n"
         "lump $-1 -1 $-1 $-1 $2 $0 #\n"
         "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
         "face $-1 -1 $-1 $-1 $4 $2 $-1 $5 ?0 ?0 #\n"
         "loop $-1 -1 $-1 $-1 $6 $3 #\n" +
         surface + " #\n"
         "coedge $-1 -1 $-1 $6 $6 $-1 $7 ?0 $4 $10 #\n"
         "edge $-1 -1 $-1 $8 0. $8 1. $6 $11 ?0 'unknown #\n"
         "vertex $-1 -1 $-1 $7 0 $9 #\n"
         "point $-1 -1 $-1 @0,0,0 #\n" +
         pcurve + " #\n" + curve + " #\n";
}

// The tokens of SabBodyWith's records: a plane, a straight line and an
// explicit pcurve in the plane's parameters.
inline const char* SabPlane() { return "plane-surface $-1 -1 $-1 @0,0,0 ^0,0,1 ^1,0,0 ?0 ?0 ?0 ?0 ?0"; }
inline const char* SabLine() { return "straight-curve $-1 -1 $-1 @0,0,0 ^1,0,0 ?0 ?0"; }
inline const char* SabPcurve() {
  return "pcurve $-1 -1 $-1 0 ?0 { exppc nubs 1 %0 2 0. 1 1. 1 0. 0. 1. 0. 1e-06 spline ?0 { ref 0 } ?0 ?0 ?0 ?0 } 0. 0.";
}

// A body whose geometry is procedural, as other programs save it: a face on
// a rolling-ball blend surface, its edge on an intersection curve of two
// surfaces, its pcurve explicit on the blend.
inline std::string ProceduralSab() {
  return SabFromTokens(SabBodyWith(
      "spline-surface $-1 -1 $-1 ?0 { rb_blend_spl_sur %0 nubs 1 1 %0 %0 %0 %0 2 2 0. 1 1. 1 0. 1 1. 1 "
      "0. 0. 0. 0. 1. 0. 1. 0. 0. 1. 1. 1. 0.001 "
      "plane @0,0,0 ^0,0,1 ^1,0,0 ?0 ?0 ?0 ?0 ?0 cone @0,0,0 ^0,0,1 ^1,0,0 1. ?0 ?0 0. 1. 1. ?0 ?0 ?0 ?0 ?0 "
      "intcurve ?0 { exact_int_cur nubs 1 %0 2 0. 1 1. 1 0. 0. 0. 1. 0. 0. 0. null_surface null_surface nullbs "
      "nullbs ?1 0. ?1 1. 0 0 0 } ?0 ?0 2.5 2. circular ?1 0. ?1 1. } ?0 ?0 ?0 ?0",
      "intcurve-curve $-1 -1 $-1 ?0 { int_int_cur %0 nubs 1 %2 2 0. 1 1. 1 0. 0. 0. 1. 0. 0. 1e-06 "
      "plane @0,0,0 ^0,0,1 ^1,0,0 ?0 ?0 ?0 ?0 ?0 null_surface nullbs nullbs ?1 0. ?1 1. 0 1 0.5 0 0 } ?1 0. ?1 1.",
      "pcurve $-1 -1 $-1 0 ?0 { exp_par_cur nubs 1 %0 2 0. 1 1. 1 0. 0. 1. 0. 1e-06 spline ?0 { ref 0 } ?0 ?0 ?0 "
      "?0 } 0. 0."));
}

// The bytes that pairs of hexadecimal digits stand for (as a 3D model's
// records hold a body); a trailing odd digit is left out.
inline std::string FromHex(const std::string& digits) {
  std::string bytes;
  bytes.reserve(digits.size() / 2);
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    bytes += char(std::stoi(digits.substr(i, 2), nullptr, 16));
  return bytes;
}

// The model's data as the kernel writes it in `form`; empty when it cannot.
inline std::string ExportedAcis(GkModel& model, GkeAcisForm form) {
  ConvConvertorProperty3D properties;
  properties.SetAcisForm(form);
  GMKExchangeBuffer out;
  if (ExportIntoBuffer(model, gkmefACIS, out, &properties, nullptr) != 0)
    return std::string();
  const std::unique_ptr<char[]> owned(out.data);
  return std::string(out.data, out.size);
}

// The body read by the kernel and written in `form`; empty when it cannot
// read or write it.
inline std::string ConvertedAcis(const std::string& bytes, GkeAcisForm form) {
  GkModel model(0);
  GMKExchangeBuffer in;
  in.data = const_cast<char*>(bytes.data());
  in.size = bytes.size();
  if (ImportFromBuffer(model, in, gkmefACIS, nullptr, nullptr) != 0)
    return std::string();
  return ExportedAcis(model, form);
}

// The faces of the bodies of the data, each with one reference for the
// caller; they keep the data read alive.
inline std::vector<GkFace*> FacesOf(const std::string& data) {
  std::vector<GkFace*> faces;
  GkModel model(0);
  GMKExchangeBuffer buffer;
  buffer.data = const_cast<char*>(data.data());
  buffer.size = data.size();
  if (ImportFromBuffer(model, buffer, gkmefACIS, nullptr, nullptr) != 0)
    return faces;
  std::vector<const GkItem*> items;
  model.GetItems(items);
  for (const GkItem* item : items)
    if (const auto* solid = dynamic_cast<const GkSolid*>(item)) {
      RPArray<GkFace> bodyFaces;
      solid->GetFaces(bodyFaces);
      for (const GkFace* face : bodyFaces) {
        auto* copy = face->Copy();
        copy->AddRef();
        faces.push_back(copy);
      }
    }
  return faces;
}

}  // namespace testing
}  // namespace gmk
