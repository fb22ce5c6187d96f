// The converters of points, lines, circles, arcs and ellipses: one Tarven
// point or curve in 2D, one back-end object in 3D.
#include "ACADRead/acadObj1.h"

#include "ACADRead/InfoReport.h"
#include "ACADRead/Wraplt.h"
#include "ImpApp.h"
#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDbArc.h>
#include <QV/Wrapper/OdDbCircle.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbEllipse.h>
#include <QV/Wrapper/OdDbLine.h>
#include <QV/Wrapper/OdDbPoint.h>

#include <tarven3d/DXFConverter.h>

#include <gmk/GkCurves3D.h>
#include <gmk/Math.h>

#include <cmath>
#include <functional>
#include <memory>

bool OdDbPoint_Dumper::m_bypass = false;

namespace {

constexpr int kPointsHidden = 1;
constexpr double kAxisTolerance = 1e-30;

const QVGeVector3d kZ(0, 0, 1);

GkVector3D unit(GkVector3D v) {
  const double length = v.Length();
  if (length >= kAxisTolerance && std::fabs(length - 1) > kAxisTolerance)
    v = v * (1 / length);
  return v;
}

bool negligible(const GkVector3D& v) {
  return std::fabs(v.x) < Math::lengthEpsilon && std::fabs(v.y) < Math::lengthEpsilon &&
         std::fabs(v.z) < Math::lengthEpsilon;
}

// The copy of the entity through the accumulated matrix; deletes its engine
// object, which belongs to no drawing, when it goes.
class WcsCopy {
 public:
  WcsCopy(const SLWrapperLT& libtool, OdDbEntity& ent) : m_copy(libtool.GetWCSCopy(OdSmartPtr<OdDbEntity>(&ent))) {}
  ~WcsCopy() {
    if (m_copy)
      delete m_copy->engineObject();
  }
  WcsCopy(const WcsCopy&) = delete;
  WcsCopy& operator=(const WcsCopy&) = delete;
  // The copy, cast to its class, when it kept the entity's class.
  template <class T>
  T* As(const OdDbEntity& ent) const {
    if (!m_copy || m_copy->isA() != ent.isA())
      return nullptr;
    OdSmartPtr<T> cast = T::cast(m_copy.get());
    return cast.get();
  }
  // The copy when it became an ellipse: a circle or an arc a block stretches.
  OdDbEllipse* Ellipse() const {
    if (!m_copy || m_copy->isA() != OdDbEllipse::desc())
      return nullptr;
    OdSmartPtr<OdDbEllipse> cast = OdDbEllipse::cast(m_copy.get());
    return cast.get();
  }

 private:
  OdSmartPtr<OdDbEntity> m_copy;
};

// Builds the kernel curve of a converted entity of class T (null for none).
template <class T>
using CurveOf = GkCurve3D* (*)(const OdDbEntity_Dumper&, const T&);

// A circle read with a radius of 0 or less has no size: nothing is drawn of it.
GkCurve3D* circleCurve(const OdDbEntity_Dumper& dumper, const OdDbCircle& circle) {
  if (!(circle.radius() > 0) || !std::isfinite(circle.radius()))
    return nullptr;
  const GkPlacement3D placement(dumper.libtool->ConvertPoint3D(circle.center(), false),
                                dumper.libtool->ConvertVector3D(circle.normal(), false), false);
  return new GkArc3D(placement, circle.radius(), circle.radius(), Math::PI2);
}

GkCurve3D* lineCurve(const OdDbEntity_Dumper& dumper, const OdDbLine& line) {
  return dumper.Create3DLineSeg(OdDbLinePtr(const_cast<OdDbLine*>(&line)));
}

GkCurve3D* arcCurve(const OdDbEntity_Dumper& dumper, const OdDbArc& arc) { return dumper.Create3DArc(arc); }

GkCurve3D* ellipseCurve(const OdDbEntity_Dumper& dumper, const OdDbEllipse& ellipse) {
  const SLWrapperLT& libtool = *dumper.libtool;
  const GkVector3D major = libtool.ConvertVector3D(ellipse.majorAxis(), false);
  const double aa = major.Length();
  if (!(aa > Math::LengthEps))
    return nullptr;
  const GkPlacement3D placement(libtool.ConvertPoint3D(ellipse.center(), false), unit(major),
                                unit(libtool.ConvertVector3D(ellipse.minorAxis(), false)));
  auto curve = std::make_unique<GkArc3D>(placement, aa, ellipse.radiusRatio() * aa, Math::PI2);
  if (!ellipse.isClosed()) {
    double start = 0, end = 0;
    ellipse.getStartParam(start);
    ellipse.getEndParam(end);
    // The angles run from the major axis the way of the ellipse's turn.
    if (!curve->Init(start, end, 1))
      return nullptr;
  }
  return curve.release();
}

// The shared 2D pattern: prepared (and noted), the curve in the entity's
// line style, the layer set and the preparation undone. Whether it was
// prepared.
template <class T>
bool curveToModel(OdDbEntity_Dumper& dumper, T& ent, bool transform, CurveOf<T> build,
                  const std::function<void()>& noted, tvapi::IAPIObjectPtr& made) {
  made = nullptr;
  const bool prepared = dumper.PrepareSetToModel(ent, kZ);
  if (prepared) {
    noted();
    std::unique_ptr<GkCurve3D> curve(build(dumper, ent));
    if (curve)
      made = dumper.libtool->GetMapAndSetToModel2DCurve(*curve, dumper.m_id.value, transform,
                                                        dumper.IsLibtoolStyle());
  }
  dumper.EndSetToModel(made, ent, true);
  return prepared;
}

// Hands a converted entity's curve to the back end, with its thickness
// along `extrusion` when it has one.
void curveTo3D(OdDbEntity_Dumper& dumper, GkCurve3D& curve, const GkVector3D& extrusion) {
  DXFConverter* converter = Get3DConverter();
  if (!converter)
    return;
  if (negligible(extrusion)) {
    DXFCurve3D object(curve);
    dumper.SetColor(object);
    object.Convert(*converter);
  } else {
    DXFCurve object(curve, extrusion);
    dumper.SetColor(object);
    object.Convert(*converter);
  }
}

// A curve of no length within the kernel's tolerance is nothing, in 3D as
// in 2D (a line read without its points among them).
bool someLength(const GkCurve3D& curve) {
  double length = 0;
  return !curve.GetLength(length) || length > Math::LengthEps;
}

// The shared 3D pattern over the entity's copy in world coordinates. A
// circle or an arc that the copy made an ellipse (a block stretches it) is
// that ellipse; any other copy that changed class is drawn through the
// capture instead.
template <class T, bool kThickness>
void curveTo3DModel(OdDbEntity_Dumper& dumper, T& ent, CurveOf<T> build, const std::function<void()>& noted) {
  if (!ent.isPlanar() || !dumper.PrepareSetTo3DModel(ent, kZ))
    return;
  WcsCopy copy(*dumper.libtool, ent);
  if (T* wcs = copy.template As<T>(ent)) {
    noted();
    std::unique_ptr<GkCurve3D> curve(build(dumper, *wcs));
    if (curve && someLength(*curve)) {
      GkVector3D extrusion;
      if constexpr (kThickness)
        extrusion = dumper.libtool->ConvertVector3D(wcs->normal() * wcs->thickness(), false);
      curveTo3D(dumper, *curve, extrusion);
    }
  } else if (OdDbEllipse* stretched = kThickness ? copy.Ellipse() : nullptr) {
    noted();
    std::unique_ptr<GkCurve3D> curve(ellipseCurve(dumper, *stretched));
    if (curve && someLength(*curve)) {
      GkVector3D extrusion;
      if constexpr (kThickness)
        extrusion = dumper.libtool->ConvertVector3D(ent.normal() * ent.thickness(), true);
      curveTo3D(dumper, *curve, extrusion);
    }
  } else {
    dumper.Extract3dGeometry(ent, false, false);
  }
  dumper.EndSetTo3DModel(ent);
}

}  // namespace

bool OdDbPoint_Dumper::Bypass(bool bBypass) {
  const bool before = m_bypass;
  m_bypass = bBypass;
  return before;
}

tvapi::IAPIObjectPtr OdDbPoint_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  auto* point = dynamic_cast<OdDbPoint*>(&ent);
  if (!point)
    return OdDbEntity_Dumper::SetToModel(ent, transform);
  if (m_bypass)
    return nullptr;
  OdDbDatabasePtr database = ent.database();
  if (database && database->getPDMODE() == kPointsHidden)
    return nullptr;
  tvapi::IAPIObjectPtr made;
  if (PrepareSetToModel(ent, kZ)) {
    record(ent, transform, false);
    GkCartPoint3D at = libtool->ConvertPoint3D(point->position(), false);
    // Points inside blocks follow their block whatever the caller asks.
    libtool->TransformPointWLT(at);
    made = tvapi::IAPIObjectPtr(LibFunc::Point(at.x, at.y, tvapi::tvDotPoint));
  }
  EndSetToModel(made, ent, true);
  return made;
}

void OdDbPoint_Dumper::SetTo3DModel(OdDbEntity& ent, bool transform) {
  auto* point = dynamic_cast<OdDbPoint*>(&ent);
  if (!point) {
    OdDbEntity_Dumper::SetTo3DModel(ent, transform);
    return;
  }
  if (!PrepareSetTo3DModel(ent, kZ))
    return;
  record(ent, transform, true);
  if (DXFConverter* converter = Get3DConverter()) {
    // In the model's space, as every record is: a point of a block where its
    // reference puts it.
    DXFPoint object(libtool->ConvertPoint3D(point->position(), true),
                    libtool->ConvertVector3D(QVGeVector3d(0, 0, point->thickness()), true));
    SetColor(object);
    object.Convert(*converter);
  }
  EndSetTo3DModel(ent);
}

tvapi::IAPIObjectPtr OdDbCircle_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  auto* circle = dynamic_cast<OdDbCircle*>(&ent);
  if (!circle)
    return OdDbEntity_Dumper::SetToModel(ent, transform);
  tvapi::IAPIObjectPtr made;
  [[maybe_unused]] const bool prepared =
      curveToModel<OdDbCircle>(*this, *circle, transform, &circleCurve, [&] { record(ent, transform, false); }, made);
  return made;
}

void OdDbCircle_Dumper::SetTo3DModel(OdDbEntity& ent, bool transform) {
  if (auto* circle = dynamic_cast<OdDbCircle*>(&ent))
    curveTo3DModel<OdDbCircle, true>(*this, *circle, &circleCurve, [&] { record(ent, transform, true); });
  else
    OdDbEntity_Dumper::SetTo3DModel(ent, transform);
}

tvapi::IAPIObjectPtr OdDbLineSeg_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  auto* line = dynamic_cast<OdDbLine*>(&ent);
  if (!line)
    return OdDbEntity_Dumper::SetToModel(ent, transform);
  tvapi::IAPIObjectPtr made;
  [[maybe_unused]] const bool prepared =
      curveToModel<OdDbLine>(*this, *line, transform, &lineCurve, [&] { record(ent, transform, false); }, made);
  if (prepared && !made)
    if (CInfoReport* report = CInfoReport::GetInfoDump())
      report->AddBug(teDegenerateLengthLess0_0001, tdoLineSeg, 1);
  return made;
}

void OdDbLineSeg_Dumper::SetTo3DModel(OdDbEntity& ent, bool transform) {
  if (auto* line = dynamic_cast<OdDbLine*>(&ent))
    curveTo3DModel<OdDbLine, true>(*this, *line, &lineCurve, [&] { record(ent, transform, true); });
  else
    OdDbEntity_Dumper::SetTo3DModel(ent, transform);
}

tvapi::IAPIObjectPtr OdDbArc_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  auto* arc = dynamic_cast<OdDbArc*>(&ent);
  if (!arc)
    return OdDbEntity_Dumper::SetToModel(ent, transform);
  tvapi::IAPIObjectPtr made;
  [[maybe_unused]] const bool prepared =
      curveToModel<OdDbArc>(*this, *arc, transform, &arcCurve, [&] { record(ent, transform, false); }, made);
  return made;
}

void OdDbArc_Dumper::SetTo3DModel(OdDbEntity& ent, bool transform) {
  if (auto* arc = dynamic_cast<OdDbArc*>(&ent))
    curveTo3DModel<OdDbArc, true>(*this, *arc, &arcCurve, [&] { record(ent, transform, true); });
  else
    OdDbEntity_Dumper::SetTo3DModel(ent, transform);
}

tvapi::IAPIObjectPtr OdDbEllipse_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  auto* ellipse = dynamic_cast<OdDbEllipse*>(&ent);
  if (!ellipse)
    return OdDbEntity_Dumper::SetToModel(ent, transform);
  tvapi::IAPIObjectPtr made;
  [[maybe_unused]] const bool prepared =
      curveToModel<OdDbEllipse>(*this, *ellipse, transform, &ellipseCurve, [&] { record(ent, transform, false); }, made);
  return made;
}

void OdDbEllipse_Dumper::SetTo3DModel(OdDbEntity& ent, bool transform) {
  if (auto* ellipse = dynamic_cast<OdDbEllipse*>(&ent))
    curveTo3DModel<OdDbEllipse, false>(*this, *ellipse, &ellipseCurve, [&] { record(ent, transform, true); });
  else
    OdDbEntity_Dumper::SetTo3DModel(ent, transform);
}
