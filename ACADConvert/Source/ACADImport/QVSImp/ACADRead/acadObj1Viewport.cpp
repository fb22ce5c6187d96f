// Viewports: the model space a viewport shows is converted onto its layout
// through the viewport's view; what crosses the window is trimmed to the
// viewport's boundary.
#include "ACADRead/acadObj1.h"

#include "ACADRead/OpenForRead.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbObjectIterator.h>
#include <QV/Wrapper/OdDbViewport.h>

#include <gmk/GkContour.h>
#include <gmk/GkLine.h>
#include <gmk/GkPlacement.h>

#include <exception>
#include <limits>

namespace {

// The two answers of intersectWith that lead to a conversion: wholly inside the window, or across
// its edge. Entities with another status are skipped.
constexpr int kIntersectIn = 2;
constexpr int kIntersectCrossing = 4;
const WsStyleId kSystemLine(1, WsStyleId::cs_system);

// The copy belongs to no drawing: its engine object goes with it.
struct CopyFreer {
  // A reference, so that a copy assigned after construction is seen. The guard must be declared
  // after the pointer, to be destroyed while the pointer still holds the copy.
  OdSmartPtr<OdDbEntity>& copy;
  ~CopyFreer() {
    if (copy)
      delete copy->engineObject();
  }
};

}  // namespace

// Sets the reader's viewport, view direction and two matrices, lets GetViewportGroup convert the
// model space, then puts all of it back. The answer is null in every case, as the entities enter
// the drawing through ReadEntity.
tvapi::IAPIObjectPtr OdDbViewPort_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  (void)transform;
  auto* viewport = dynamic_cast<OdDbViewport*>(&ent);
  if (!viewport || !acadReading || !acadReading->IsValidViewport(*viewport))
    return nullptr;
  if (PrepareSetToModel(ent, QVGeVector3d(0, 0, 1))) {
    record(ent, transform, false);
    // The converters of view entities compare their own viewport with this one and skip themselves
    // when it differs.
    const OdDbObjectId previousViewport = acadReading->SetCurrentViewportId(viewport->objectId());
    const QVGeVector3d previousDirection = acadReading->ViewDirection();
    acadReading->SetViewDirection(viewport->viewDirection());

    const double customScale = viewport->customScale();
    const QVGePoint3d centre = viewport->centerPoint();
    const QVGePoint2d viewCentre = viewport->viewCenter();
    GkMatrix3D placing;
    // Brings the scaled view centre onto the viewport's centre: with centre (100, 50), view centre
    // (10, 5) and scale 2 the move is (80, 40), so (10, 5), scaled to (20, 10), lands on (100,
    // 50).
    placing.Move(centre.x - viewCentre.x * customScale, centre.y - viewCentre.y * customScale, 0);
    libtool->AddMtrWLT(placing);

    GkMatrix3D into = libtool->ViewMatrix(viewport->viewDirection(), viewport->viewTarget(), viewport->twistAngle());
    // A scale of 0 would collapse the model to a point, so it is left out.
    if (customScale != 0)
      into.Scale(customScale);
    if (tuning && tuning->IsStoreToModelSpace())
      into.SetRow(3, 0, 0, 0);
    libtool->AddMtrWLT(into);

    GetViewportGroup(*viewport);

    // One removal for each matrix added above; one left behind would displace what is converted
    // next.
    libtool->DelMtrWLT();
    libtool->DelMtrWLT();
    acadReading->SetViewDirection(previousDirection);
    acadReading->SetCurrentViewportId(previousViewport);
  }
  EndSetToModel(nullptr, ent, false);
  return nullptr;
}

// Works through what it converts; the result is null on every path. The two matrices of SetToModel
// must be in force.
tvapi::IAPIObjectPtr OdDbViewPort_Dumper::GetViewportGroup(const OdDbViewport& viewport) {
  if (!acadReading || !libtool)
    return nullptr;
  OdDbDatabasePtr database = viewport.database();
  if (!database)
    return nullptr;
  OdDbObjectPtr modelObject = OpenForRead(database->getModelSpaceId());
  auto* model = dynamic_cast<OdDbBlockTableRecord*>(modelObject.get());
  if (!model)
    return nullptr;
  OdDbObjectIteratorPtr it = model->newIterator(true, true);
  if (!it)
    return nullptr;

  const double scale = tuning ? tuning->GetScale() : 1.0;
  const double w = viewport.width(), h = viewport.height();
  const QVGePoint3d cp = viewport.centerPoint();
  const double shift = acadReading->GetCurrentLayoutShift();
  // The layout shift is added before scaling, and to x alone: centre 100, shift 10, width 40 and
  // scale 2 give 180 to 260.
  const double x1 = (cp.x + shift - w * 0.5) * scale, x2 = (cp.x + shift + w * 0.5) * scale;
  const double y1 = (cp.y - h * 0.5) * scale, y2 = (cp.y + h * 0.5) * scale;
  if (x2 < x1 || y2 < y1)
    return nullptr;
  // The window is unbounded in depth, so an entity's height cannot put it outside.
  const double far = std::numeric_limits<double>::max();
  QVGeExtents3d window;
  window.set(QVGePoint3d(x1, y1, -far), QVGePoint3d(x2, y2, far));

  bool nonRect = false;
  tvapi::IDrawingGroupPtr region = GetViewportBoundaryGroup(viewport, nonRect);
  // A window that is not a rectangle may leave out parts of its bounding rectangle, so with exact
  // limits asked for, entities inside that rectangle are trimmed too.
  const bool upPrecision = nonRect && tuning && tuning->IsExactViewportLimits();

  for (; !it->done() && !acadReading->IsCanceled(); it->step()) {
    const OdDbObjectId id = it->objectId();
    if (!id.isValid())
      continue;
    OdDbObjectPtr object = OpenForRead(id);
    auto* entity = dynamic_cast<OdDbEntity*>(object.get());
    // Called ahead of the tests below, so progress also moves for entities that are then skipped.
    acadReading->MoveProgress();
    if (!entity)
      continue;
    // Starts inside out, smallest above largest, so extents that nothing filled count as invalid
    // and the entity is skipped.
    QVGeExtents3d extents(QVGePoint3d(1e20, 1e20, 1e20), QVGePoint3d(-1e20, -1e20, -1e20));
    if (entity->getGeomExtents(extents) != 0 || !extents.isValidExtents())
      continue;
    // Takes the extents from model space to the sheet, where the window lies; comparing them
    // earlier would mix two coordinate systems.
    extents.transformBy(libtool->ConvertMatrix3D(libtool->CurrentMatrix()));
    if (!extents.isValidExtents() || viewport.isLayerFrozenInViewport(entity->layerId()))
      continue;
    const int status = window.intersectWith(extents);
    if (status != kIntersectIn && status != kIntersectCrossing)
      continue;
    if (status == kIntersectIn && !upPrecision) {
      acadReading->ReadEntity(*entity, false, true, false);
      continue;
    }
    // The group has to be open before the entity is read and closed before it is trimmed. Without
    // a group the entity is still converted, but whole.
    tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
    // What the conversion makes joins the open group.
    acadReading->ReadEntity(*entity, false, true, true);
    if (group) {
      group->Close();
      LibCECoreFunc::ClearRegion(group, region, false);
      LibCECoreFunc::EndGroup(group, false);
    }
  }
  return nullptr;
}

// Gives the trimming outline as a group: the viewport's clip entity if it can be converted, else
// its rectangle. nonRect becomes true for the clip entity alone.
tvapi::IDrawingGroupPtr OdDbViewPort_Dumper::GetViewportBoundaryGroup(const OdDbViewport& viewport, bool& nonRect) {
  nonRect = false;
  tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
  if (!group || !libtool)
    return group;
  const double scale = tuning ? tuning->GetScale() : 1.0;
  const double shift = acadReading ? acadReading->GetCurrentLayoutShift() : 0.0;
  tvapi::IAPIObjectPtr boundary;
  OdDbObjectPtr clipObject = OpenForRead(viewport.nonRectClipEntityId());
  if (auto* clip = dynamic_cast<OdDbEntity*>(clipObject.get())) {
    QVGeMatrix3d m = QVGeMatrix3d::scaling(scale);
    m.preMultBy(QVGeMatrix3d::translation(QVGeVector3d(shift, 0, 0)));
    OdSmartPtr<OdDbEntity> copy;
    CopyFreer freer{copy};
    bool copied = false;
    try {
      // A failed status, an empty copy and an exception all lead to the rectangle below.
      copied = clip->getTransformedCopy(m, copy) == eOk && copy;
    } catch (const std::exception&) {
      copied = false;
    }
    if (copied) {
      // The base's own prepare and end take and give back a text store of
      // their own: the viewport conversion's is kept for its end.
      ACADIFC_StorePrimitive* store = storeEnt;
      boundary = OdDbEntity_Dumper::SetToModel(*copy, false);
      storeEnt = store;
      if (boundary) {
        if (acadReading)
          acadReading->SetLayerForObject(boundary, viewport.layer());
        nonRect = true;
      }
    }
  }
  // Also reached when the clip entity was copied but its conversion gave nothing.
  if (!nonRect) {
    const GkCartPoint3D c = libtool->ConvertPoint3D(viewport.centerPoint(), false);
    const double cx = c.x * scale, cy = c.y * scale;
    const double w = viewport.width(), h = viewport.height();
    const double x1 = cx - 0.5 * w * scale + scale * shift, x2 = cx + 0.5 * w * scale + scale * shift;
    const double y1 = cy - 0.5 * h * scale, y2 = cy + 0.5 * h * scale;
    auto* contour = new GkContour;
    // The sides run end to end from the top left corner, each starting where the last one stopped,
    // so that the contour closes.
    contour->AddSegment(new GkLineSegment({x1, y2}, {x2, y2}));
    contour->AddSegment(new GkLineSegment({x2, y2}, {x2, y1}));
    contour->AddSegment(new GkLineSegment({x2, y1}, {x1, y1}));
    contour->AddSegment(new GkLineSegment({x1, y1}, {x1, y2}));
    contour->CheckClosed(Math::LengthEps);
    boundary = tvapi::IAPIObjectPtr(SLWrapperLT::CreateCurve2D(contour, kSystemLine.value, false));
    if (boundary && acadReading)
      acadReading->SetLayerForObject(boundary, viewport.layer());
  }
  // The caller still gets a closed group, though an empty one.
  if (!boundary) {
    group->Close();
    return group;
  }
  // The outline serves the trimming and is no part of the drawing, so it is registered for
  // deletion.
  LibFunc::Doc2DDispatcher::GetDocDisp().AddObjToDelete(tvapi::ITarvenAPIObjectPtr(boundary));
  group->Close();
  return group;
}
