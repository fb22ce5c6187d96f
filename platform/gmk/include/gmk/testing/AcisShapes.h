// Bodies of one face without edges on a sphere, a torus or a cone, in SAT
// text of version 700, and the faces of a body read by the kernel, for tests
// of the constructions over curved faces.
#pragma once

#include <gmk/GkModel.h>
#include <gmk/GkSolid.h>
#include <gmk/GkSurfaces.h>
#include <gmk/GmkExchange.h>

#include <cstdio>
#include <string>
#include <vector>

namespace gmk {
namespace testing {

inline std::string SatNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// A body of one face on the surface record given (its words without the
// record's name and header pointers).
inline std::string OneFaceSat(const std::string& surfaceKind, const std::string& surfaceWords) {
  return "700 0 1 0 \n"
         "@7 fixture @12 ACIS 32.0 NT @24 Mon Jan 01 00:00:00 2024 \n"
         "1 9.9999999999999995e-007 1e-010 \n"
         "body $-1 -1 $-1 $1 $-1 $-1 #\n"
         "lump $-1 -1 $-1 $-1 $2 $0 #\n"
         "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
         "face $-1 -1 $-1 $-1 $-1 $2 $-1 $4 forward single #\n" +
         surfaceKind + " $-1 -1 $-1 " + surfaceWords + " #\n" + "End-of-ACIS-data \n";
}

// A whole sphere of `radius` about (x, y, z), its pole along z.
inline std::string SphereSat(double x, double y, double z, double radius) {
  return OneFaceSat("sphere-surface", SatNumber(x) + " " + SatNumber(y) + " " + SatNumber(z) + " " +
                                          SatNumber(radius) + " 1 0 0 0 0 1 forward_v I I I I");
}

// A whole torus about the z axis through (x, y, z).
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
// z = `twist` u v (its control points with v running fastest).
inline std::string TwistedPatchSat(double twist) {
  return OneFaceSat("spline-surface", "forward { exactsur full nubs 1 1 open open none none 2 2 0 1 1 1 0 1 1 1 "
                                      "0 0 0 0 10 0 10 0 0 10 10 " +
                                          SatNumber(twist) + " 0 } I I I I");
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
