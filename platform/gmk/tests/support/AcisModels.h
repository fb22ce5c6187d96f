// Bodies read by the kernel for the tests of ACIS data: the buffer over
// bytes, the only solid of a model, and a solid's mesh with wire counts.
#pragma once

#include <gmk/GkMesh.h>
#include <gmk/GkModel.h>
#include <gmk/GkSolid.h>
#include <gmk/GmkExchange.h>
#include <gmk/Math.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gmktest {

inline gmk::GMKExchangeBuffer bufferOf(const std::string& bytes) {
  gmk::GMKExchangeBuffer buffer;
  buffer.data = const_cast<char*>(bytes.data());
  buffer.size = bytes.size();
  return buffer;
}

inline const GkSolid* onlySolid(const GkModel& model) {
  std::vector<const GkItem*> items;
  model.GetItems(items);
  EXPECT_EQ(items.size(), 1u);
  return items.empty() ? nullptr : dynamic_cast<const GkSolid*>(items[0]);
}

// The polygons of the mesh of the model's only solid with the wire counts
// u and v on every face.
inline std::vector<SArray<GkCartPoint3D>> meshOf(const GkModel& model, unsigned long u, unsigned long v,
                                                 double sag) {
  const GkSolid* solid = onlySolid(model);
  RPArray<GkFace> faces;
  solid->GetFaces(faces);
  for (const GkFace* face : faces) {
    auto* counts = new GkWireCount(u, v);
    face->GetAttributes().AddAttribute(counts, true, false);
    if (counts->GetUseCount() < 1)
      delete counts;
  }
  GkMesh mesh(false, nullptr);
  GkStepData step;
  step.sag = sag;
  step.angle = Math::deviateSag;
  solid->CalculateMesh(step, GkMeshForm(), mesh);
  RPArray<GkPolygon3D> polygons;
  mesh.GetPolygons(polygons);
  std::vector<SArray<GkCartPoint3D>> out;
  for (const GkPolygon3D* polygon : polygons) {
    SArray<GkCartPoint3D> points;
    polygon->GetPoints(points);
    out.push_back(points);
  }
  return out;
}

}  // namespace gmktest
