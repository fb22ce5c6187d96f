// Faces, meshes and solids in 2D: the curve of a 3D face's visible edges, a
// macro of a polygon mesh's pieces, colourings of 2D solids and traces.
#include "ACADRead/acadObj1.h"

#include "ACADRead/Wraplt.h"

#include <QV/Wrapper/OdDbFace.h>
#include <QV/Wrapper/OdDbSolid.h>
#include <QV/Wrapper/OdDbTrace.h>

#include <gmk/GkCurve3D.h>

#include <memory>

namespace {

constexpr double kDegenerateCurve = 1e-6;

// The four corners in the stored order; false for another kind.
template <class TCornered>
bool cornersOf(const OdDbEntity& ent, QVGePoint3d (&corners)[4]) {
  auto* cornered = dynamic_cast<const TCornered*>(&ent);
  if (!cornered)
    return false;
  for (int i = 0; i < 4; ++i)
    cornered->getPointAt(i, corners[i]);
  return true;
}

}  // namespace

tvapi::IAPIObjectPtr OdDb3DFace_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  auto* face = dynamic_cast<OdDbFace*>(&ent);
  if (!face)
    return OdDbEntity_Dumper::SetToModel(ent, transform);
  tvapi::IAPIObjectPtr made;
  if (PrepareSetToModel(ent, QVGeVector3d(0, 0, 1))) {
    record(ent, transform, false);
    std::unique_ptr<GkCurve3D> curve(CreateFace(*face));
    if (curve && !curve->IsDegenerate(kDegenerateCurve))
      made = libtool->GetMapAndSetToModel2DCurve(*curve, m_id.value, transform, m_bLibtoolStyle);
  }
  EndSetToModel(made, ent, true);
  return made;
}

tvapi::IAPIObjectPtr OdDbPolygonMesh_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  tvapi::IAPIObjectPtr made;
  if (PrepareSetToModel(ent, QVGeVector3d(0, 0, 1))) {
    record(ent, transform, false);
    made = ExplodeAndCreateMacro(ent, false, transform, false);
  }
  EndSetToModel(made, ent, true);
  return made;
}

tvapi::IAPIObjectPtr OdDbSolid_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  QVGePoint3d corners[4];
  if (!cornersOf<OdDbSolid>(ent, corners))
    return OdDbEntity_Dumper::SetToModel(ent, transform);
  tvapi::IAPIObjectPtr made;
  if (PrepareSetToModel(ent, QVGeVector3d(0, 0, 1))) {
    record(ent, transform, false);
    made = CreateColoring(corners[0], corners[1], corners[2], corners[3]);
  }
  EndSetToModel(made, ent, true);
  return made;
}

WsStyleId OdDbSolid_Dumper::GetLineStyleId(const OdDbEntity&, uint32_t, bool& bLibtoolStyle) const {
  bLibtoolStyle = false;
  return WsStyleId();
}

tvapi::IAPIObjectPtr OdDbTrace_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  QVGePoint3d corners[4];
  if (!cornersOf<OdDbTrace>(ent, corners))
    return OdDbEntity_Dumper::SetToModel(ent, transform);
  tvapi::IAPIObjectPtr made;
  if (PrepareSetToModel(ent, QVGeVector3d(0, 0, 1))) {
    record(ent, transform, false);
    made = CreateColoring(corners[0], corners[1], corners[2], corners[3]);
  }
  EndSetToModel(made, ent, true);
  return made;
}
