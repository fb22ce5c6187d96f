// Faces, meshes and solids. In 2D: the curve of a 3D face's visible edges,
// a macro of a polygon mesh's pieces, colourings of 2D solids and traces.
// In 3D: faces, modeler data of solids and surfaces, and what meshes and
// proxies draw, for the back end.
#include "ACADRead/acadObj1.h"

#include "ACADRead/ColoringBuilderFromPolyline.h"
#include "ACADRead/GiWorldDrawDumper.h"
#include "ACADRead/LoosePieces.h"
#include "ACADRead/ModelerText.h"
#include "ACADRead/Wraplt.h"
#include "ImpApp.h"
#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDb3dSolid.h>
#include <QV/Wrapper/OdDbFace.h>
#include <QV/Wrapper/OdDbSolid.h>
#include <QV/Wrapper/OdDbSubDMesh.h>
#include <QV/Wrapper/OdDbSurface.h>
#include <QV/Wrapper/OdDbTrace.h>
#include <QV/Wrapper/OdError.h>

#include <tarven/MessageBox.h>
#include <tarven3d/DXFConverter.h>
#include <tarven3d/DXFEntities.h>

#include <gmk/GkCurve3D.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr double kDegenerateCurve = 1e-6;
constexpr uint32_t kNoColour = 0xFFFFFFFF;
constexpr uint32_t kGrey = 0x909090;
constexpr unsigned kErrorIcon = 0x10;
const QVGeVector3d kZ(0, 0, 1);

// The entity in world coordinates, belonging to no drawing; null when the
// engine cannot copy it.
OdSmartPtr<OdDbEntity> worldCopy(const SLWrapperLT& tool, OdDbEntity& ent) {
  try {
    return tool.GetWCSCopy(OdSmartPtr<OdDbEntity>(&ent));
  } catch (const std::exception&) {
    return nullptr;
  }
}

// What the entity draws, to the back end.
void captureTo3D(OdDbEntity_Dumper& dumper, OdDbEntity& ent, bool stitch) {
  if (!dumper.PrepareSetTo3DModel(ent, kZ))
    return;
  dumper.Extract3dGeometry(ent, false, stitch);
  dumper.EndSetTo3DModel(ent);
}

// A solid or surface: its modeler data, or what it draws when that fails
// (which records the conversion itself). True when the data went.
template <class TEntity>
bool modelerTo3D(OdDbAcis3dDumper& dumper, OdDbEntity& ent) {
  if (!dumper.PrepareSetTo3DModel(ent, kZ))
    return false;
  OdSmartPtr<OdDbEntity> copy = worldCopy(*dumper.libtool, ent);
  const LooseCopy loose(copy.get());
  bool dumped = false;
  const char* reason = impmsg::kBodyNotPlaced;
  if (copy && copy->isA() == ent.isA()) {
    // The facade hands a copy out under the plain entity's wrapper.
    TEntity entity(copy->engineObject());
    dumped = dumper.DumpAcisData(&entity, reason);
  } else if (!copy && dumper.libtool->CurrentMatrix().IsIdentity()) {
    // A body the engine cannot move gives no copy; under no transform the
    // entity is in world coordinates as it stands.
    if (auto* entity = dynamic_cast<TEntity*>(&ent))
      dumped = dumper.DumpAcisData(entity, reason);
  }
  if (!dumped) {
    ReportBodyNotTaken(ent, reason);
    dumper.Extract3dGeometry(ent, false, true);
  }
  dumper.EndSetTo3DModel(ent);
  return dumped;
}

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
    std::vector<std::unique_ptr<GkContour3D>> runs = FaceRuns(*face);
    runs.erase(std::remove_if(runs.begin(), runs.end(),
                              [](const std::unique_ptr<GkContour3D>& run) { return run->IsDegenerate(kDegenerateCurve); }),
               runs.end());
    if (runs.size() == 1) {
      made = libtool->GetMapAndSetToModel2DCurve(*runs.front(), m_id.value, transform, m_bLibtoolStyle);
    } else if (!runs.empty()) {
      // Edges parted by hidden ones are curves of their own: one curve
      // would join them where the face shows nothing.
      tvapi::IMacroObjectPtr macro = LibFunc::Macro(false);
      tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
      for (const std::unique_ptr<GkContour3D>& run : runs)
        libtool->GetMapAndSetToModel2DCurve(*run, m_id.value, transform, m_bLibtoolStyle);
      made = rdxfutil::CloseMacroGroup(macro, group);
    }
  }
  EndSetToModel(made, ent, true);
  return made;
}

tvapi::IAPIObjectPtr OdDbPolygonMesh_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  tvapi::IAPIObjectPtr made;
  if (PrepareSetToModel(ent, QVGeVector3d(0, 0, 1))) {
    record(ent, transform, false);
    // A mesh that gives no faces (fewer than two rows or columns, vertices
    // missing) draws nothing either. Handed back to the reader, as a piece
    // that does not explode is, it would come to this converter again
    // without end, each time taking the text store once more.
    LoosePieces faces;
    if (faces.Explode(ent) && faces.size() != 0)
      made = macroOfPieces(faces, false, transform, false, 0);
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

// The corners go through the wrapper's matrix once. A copy in world
// coordinates, which the engine cannot make (it clones nothing), would add
// nothing but a second pass of that matrix.
void OdDb3DFace_Dumper::SetTo3DModel(OdDbEntity& ent, bool transform) {
  if (!PrepareSetTo3DModel(ent, kZ))
    return;
  DXFConverter* converter = Get3DConverter();
  QVRxClass* faceClass = OdDbFace::desc();
  if (faceClass && ent.isKindOf(faceClass) && converter) {
    record(ent, transform, true);
    // Read through the face's own wrapper, whichever the entity came in.
    const OdDbFace face(ent.engineObject());
    SArray<GkCartPoint3D> corners(4);
    for (unsigned short i = 0; i < 4; ++i) {
      QVGePoint3d corner;
      face.getVertexAt(i, corner);
      corners.Add(libtool->ConvertPoint3D(corner, true));
    }
    DXFFace made(corners);
    SetColor(made);
    made.Convert(*converter);
  } else {
    Extract3dGeometry(ent, false, false);
  }
  EndSetTo3DModel(ent);
}

void OdDbPolyFaceMesh_Dumper::SetTo3DModel(OdDbEntity& ent, bool) { captureTo3D(*this, ent, true); }

void OdDbPolygonMesh_Dumper::SetTo3DModel(OdDbEntity& ent, bool) { captureTo3D(*this, ent, true); }

void OdDbProxyEntity_Dumper::SetTo3DModel(OdDbEntity& ent, bool) { captureTo3D(*this, ent, true); }

void OdDbSubDMesh_Dumper::SetTo3DModel(OdDbEntity& ent, bool transform) {
  auto* mesh = dynamic_cast<OdDbSubDMesh*>(&ent);
  DXFConverter* converter = Get3DConverter();
  if (!mesh || !converter || !tuning || !acadReading || !ifcGetData || !PrepareSetTo3DModel(ent, kZ))
    return;
  LoosePieces faces;
  bool exploded = false;
  try {
    exploded = mesh->subExplode(faces.pieces()) == eOk;
  } catch (const std::exception&) {
    exploded = false;
  }
  if (exploded && faces.size() != 0) {
    record(ent, transform, true);
    converter->BeginComposite();
    for (unsigned i = 0; i < faces.size(); ++i) {
      auto* face = dynamic_cast<OdDbEntity*>(faces.at(i));
      if (!face)
        continue;
      OdDbDatabasePtr database = face->database();
      OdGiContextDumper context(database.get());
      OdGiWorldDrawDumper capture(*tuning, *acadReading, *ifcGetData);
      OdGiSubEntityTraitsDumper& traits = capture.GetEntityTraits();
      if (!m_id.IsNull())
        traits.SetCurrentStyleId(m_id);
      traits.SetLayerId(face->layerId());
      traits.setLayer(face->layerId());
      traits.SetCurrentColor(m_rgbColor);
      traits.SetLayerColor(m_colorByLayer);
      traits.SetBlockColor(m_colorByBlock);
      capture.setContext(&context);
      face->worldDraw(&capture);
    }
    converter->ConvertLastComposite(m_rgbColor == kNoColour ? kGrey : m_rgbColor);
    converter->EndComposite();
  }
  EndSetTo3DModel(ent);
}

template <class TEntity>
bool OdDbAcis3dDumper::DumpAcisData(TEntity* entity, const char*& reason) const {
  DXFConverter* converter = Get3DConverter();
  reason = impmsg::kBodyNotGiven;
  if (!entity || !converter)
    return false;
  try {
    std::string text;
    const int status = WriteModelerText(*entity, text);
    if (status != 0)
      return false;
    if (text.empty()) {
      reason = impmsg::kNoBodyData;
      return false;
    }
    std::stringstream data(text, std::ios::in | std::ios::out);
    DXFModelerGeometry geometry(data);
    SetColor(geometry);
    data.seekg(-1, std::ios::end);
    reason = impmsg::kBodyUnreadable;
    return geometry.Convert(*converter);
  } catch (const OdError& error) {
    const std::wstring description = error.description().c_str();
    SysMessageBox(description, description, kErrorIcon);
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

void OdDb3dSolid_Dumper::SetTo3DModel(OdDbEntity& ent, bool transform) {
  if (modelerTo3D<OdDb3dSolid>(*this, ent))
    record(ent, transform, true);
}

void OdDbSurface_Dumper::SetTo3DModel(OdDbEntity& ent, bool transform) {
  if (modelerTo3D<OdDbSurface>(*this, ent))
    record(ent, transform, true);
}
