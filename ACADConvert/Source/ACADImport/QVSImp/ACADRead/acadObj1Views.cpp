// Regions and bodies as modeler data for the 3D back end, construction
// lines as infinite Tarven lines, and view entities converted as their
// ordinary kind while their viewport is drawn.
#include "ACADRead/acadObj1.h"

#include "ACADRead/LoosePieces.h"
#include "ACADRead/ModelerText.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "ImpApp.h"

#include <QV/Wrapper/OdAcisFormat.h>
#include <QV/Wrapper/OdDbBody.h>
#include <QV/Wrapper/OdDbRegion.h>
#include <QV/Wrapper/OdDbViewRepBlockReference.h>
#include <QV/Wrapper/OdDbXline.h>
#include <QV/Wrapper/OdError.h>
#include <QV/Wrapper/OdIdBlockReference.h>
#include <QV/Wrapper/OdIdComplexEntity.h>
#include <QV/Wrapper/OdIdViewArc.h>
#include <QV/Wrapper/OdIdViewCircle.h>
#include <QV/Wrapper/OdIdViewEllipse.h>
#include <QV/Wrapper/OdIdViewLine.h>
#include <QV/Wrapper/OdIdViewSpline.h>
#include <QV/Wrapper/OdMemoryStream.h>

#include <tarven3d/DXFEntities.h>

#include <gmk/GkCurves3D.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

namespace {

// One procedure for regions and bodies; `isBody` asks the world drawing for
// stitching. A body the model does not take is said and drawn instead.
template <class TEntity, class Note>
void modelerTo3D(OdDbEntity_Dumper& dumper, OdDbEntity& ent, bool isBody, Note&& note) {
  if (!dumper.PrepareSetTo3DModel(ent, QVGeVector3d(0, 0, 1)))
    return;
  OdSmartPtr<OdDbEntity> copy;
  try {
    copy = dumper.libtool->GetWCSCopy(OdSmartPtr<OdDbEntity>(&ent));
  } catch (const OdError&) {
    // An entity the engine cannot copy is drawn instead.
    copy = nullptr;
  }
  const LooseCopy loose(copy.get());
  // The facade hands the copy out under the plain entity's wrapper. A body
  // the engine cannot move gives no copy; under no transform the entity is
  // in world coordinates as it stands.
  OdDbEntity* source = copy ? copy.get() : dumper.libtool->CurrentMatrix().IsIdentity() ? &ent : nullptr;
  QVRxClass* cls = TEntity::desc();
  const char* reason = impmsg::kBodyNotPlaced;
  bool taken = false;
  if (source && cls && source->isKindOf(cls)) {
    const TEntity entity(source->engineObject());
    std::string text;
    int status = -1;
    try {
      status = WriteModelerText(entity, text);
    } catch (const OdError&) {
      // The engine does not write this body's data.
      status = -1;
    }
    DXFConverter* converter = Get3DConverter();
    reason = status != 0 || !converter ? impmsg::kBodyNotGiven : text.empty() ? impmsg::kNoBodyData : impmsg::kBodyUnreadable;
    if (status == 0 && !text.empty() && converter) {
      std::stringstream data(text, std::ios::in | std::ios::out);
      DXFModelerGeometry geometry(data);
      dumper.SetColor(geometry);
      data.seekg(-1, std::ios::end);
      taken = geometry.Convert(*converter);
    }
  }
  if (taken) {
    note();
  } else {
    // What it draws records the conversion itself.
    ReportBodyNotTaken(ent, reason);
    dumper.Extract3dGeometry(ent, false, isBody);
  }
  dumper.libtool->DelMtrWLT();
}

// The viewport being drawn; the null id without a reading interface.
OdDbObjectId currentViewport(const ACADIFC_AcadReading* reading) {
  return reading ? reading->GetCurrentViewportId() : OdDbObjectId();
}

// The viewport the view entity belongs to; false for an entity of another
// class. The facade may hand a view entity out under its ordinary kind's
// wrapper: then the view class's own wrapper reads it.
template <class TView, OdDbObjectId (TView::*Viewport)() const = &TView::vportId>
bool viewportOf(OdDbEntity& ent, OdDbObjectId& viewport) {
  if (auto* view = dynamic_cast<TView*>(&ent)) {
    viewport = (view->*Viewport)();
    return true;
  }
  QVRxClass* cls = TView::desc();
  if (!cls || !ent.isKindOf(cls))
    return false;
  const TView view(ent.engineObject());
  viewport = (view.*Viewport)();
  return true;
}

// Whether a view entity of that class is converted now.
template <class TView, OdDbObjectId (TView::*Viewport)() const = &TView::vportId>
bool inCurrentViewport(const ACADIFC_AcadReading* reading, OdDbEntity& ent) {
  OdDbObjectId own;
  if (!viewportOf<TView, Viewport>(ent, own))
    return false;
  const OdDbObjectId current = currentViewport(reading);
  return !current.isValid() || current == own;
}

}  // namespace

tvapi::IAPIObjectPtr OdDbRegion_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  return OdDbEntity_Dumper::SetToModel(ent, transform);
}

void OdDbRegion_Dumper::SetTo3DModel(OdDbEntity& ent, bool transform) {
  modelerTo3D<OdDbRegion>(*this, ent, false, [&] { record(ent, transform, true); });
}

tvapi::IAPIObjectPtr OdDbBody_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  return OdDbEntity_Dumper::SetToModel(ent, transform);
}

void OdDbBody_Dumper::SetTo3DModel(OdDbEntity& ent, bool transform) {
  modelerTo3D<OdDbBody>(*this, ent, true, [&] { record(ent, transform, true); });
}

tvapi::IAPIObjectPtr OdDbXline_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  tvapi::IAPIObjectPtr result;
  auto* xline = dynamic_cast<OdDbXline*>(&ent);
  if (PrepareSetToModel(ent, QVGeVector3d(0, 0, 1)) && xline) {
    record(ent, transform, false);
    const GkLine3D line(libtool->ConvertPoint3D(xline->basePoint(), false),
                        libtool->ConvertVector3D(xline->unitDir(), false));
    result = libtool->GetMapAndSetToModel2DCurve(line, m_id.value, transform, m_bLibtoolStyle);
  }
  EndSetToModel(result, ent, true);
  return result;
}

tvapi::IAPIObjectPtr OdDbViewRepBlockReference_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  if (!inCurrentViewport<OdDbViewRepBlockReference, &OdDbViewRepBlockReference::ownerViewportId>(acadReading, ent))
    return tvapi::IAPIObjectPtr();
  return OdDbBlockReference_Dumper::SetToModel(ent, transform);
}

tvapi::IAPIObjectPtr OdIdBlockReference_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  if (!inCurrentViewport<OdIdBlockReference>(acadReading, ent))
    return tvapi::IAPIObjectPtr();
  return OdDbBlockReference_Dumper::SetToModel(ent, transform);
}

tvapi::IAPIObjectPtr OdIdComplexEntity_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  if (!inCurrentViewport<OdIdComplexEntity>(acadReading, ent))
    return tvapi::IAPIObjectPtr();
  return OdDbEntity_Dumper::SetToModel(ent, transform);
}

tvapi::IAPIObjectPtr OdIdViewArc_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  if (!inCurrentViewport<OdIdViewArc>(acadReading, ent))
    return tvapi::IAPIObjectPtr();
  return OdDbArc_Dumper::SetToModel(ent, transform);
}

tvapi::IAPIObjectPtr OdIdViewCircle_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  if (!inCurrentViewport<OdIdViewCircle>(acadReading, ent))
    return tvapi::IAPIObjectPtr();
  return OdDbCircle_Dumper::SetToModel(ent, transform);
}

tvapi::IAPIObjectPtr OdIdViewEllipse_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  if (!inCurrentViewport<OdIdViewEllipse>(acadReading, ent))
    return tvapi::IAPIObjectPtr();
  return OdDbEllipse_Dumper::SetToModel(ent, transform);
}

tvapi::IAPIObjectPtr OdIdViewLine_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  if (!inCurrentViewport<OdIdViewLine>(acadReading, ent))
    return tvapi::IAPIObjectPtr();
  return OdDbLineSeg_Dumper::SetToModel(ent, transform);
}

tvapi::IAPIObjectPtr OdIdViewSpline_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  if (!inCurrentViewport<OdIdViewSpline>(acadReading, ent))
    return tvapi::IAPIObjectPtr();
  return OdDbSpline_Dumper::SetToModel(ent, transform);
}
