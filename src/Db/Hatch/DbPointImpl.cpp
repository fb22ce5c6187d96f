/*
 * Keeps the data of a point, files it to DWG, DXF and XML, and draws it by the PDMODE and PDSIZE
 * of its database. The filing methods run the base class first, and the DWG pair must go through
 * the fields in the same order. subWorldDraw chooses by the kind of regeneration between a bare
 * dot, nothing and the full symbol; drawPoint builds that symbol in the plane of the normal and
 * serves the proxy case alone.
 */
#include "Hatch/DbPointImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbPoint.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Gi/GiContext.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiSubEntityTraits.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <cmath>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbPoint";
constexpr wchar_t kXmlName[] = L"QvDbPoint";
constexpr int kNormalPrecision = 16;
// Makes the arms of the X as long as those of the plus: for size 2, k is about 1.414, and the arm
// from the centre to (k, k) is 2 long.
constexpr double kHalfSqrt2 = 0.7071067811865476;
// Modes from these on add a square, a circle.
constexpr int kSquareMode = 64;
constexpr int kCircleMode = 32;
// The extents regeneration; the others are named by the graphics interface.
constexpr int kExtentsRegen = 7;

const QVGeVector3d kZAxis(0.0, 0.0, 1.0);

}  // namespace

QVDbPointImpl::QVDbPointImpl() = default;

QVDbPointImpl::~QVDbPointImpl() = default;

// Gives null when the data behind the object is of another class, as the cast is checked.
QVDbPointImpl* QVDbPointImpl::getImpl(const QVDbPoint* point) {
  return dynamic_cast<QVDbPointImpl*>(QVDbObjectImpl::getImpl(point));
}

QVDB::ErrorStatus QVDbPointImpl::setPosition(const QVGePoint3d& position) {
  m_position = position;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPointImpl::setEcsRotation(double angle) {
  m_ecsRotation = angle;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPointImpl::setThickness(double thickness) {
  m_thickness = thickness;
  return QVDB::eOk;
}

// A source of another class passes on its common entity data alone; the plane data, position and
// rotation are copied only from another point.
void QVDbPointImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbEntityImpl::deepCopy(source);
  if (const auto* point = dynamic_cast<const QVDbPointImpl*>(source)) {
    QVDb2dEntityImpl::deepCopy(point);
    m_position = point->m_position;
    m_ecsRotation = point->m_ecsRotation;
  }
}

// ============================================================ filing

QVDB::ErrorStatus QVDbPointImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_position = filer->ReadPoint3d();
  setThickness(filer->ReadThickness());
  // The vector from the file goes through checkNormal first, so m_normal does not take the raw
  // value.
  m_normal = checkNormal(filer->ReadExtrusion());
  m_ecsRotation = filer->ReadDouble();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPointImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WritePoint3d(m_position);
  filer->WriteThickness(thickness());
  filer->WriteExtrusion(m_normal);
  filer->WriteDouble(m_ecsRotation);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPointImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without the point's own section the read still succeeds and the position and rotation keep
  // their values.
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  // The handler answers true for the groups it takes itself. The rest, among them 39 and 210 that
  // dxfOutFields writes, go to readDxfPlaneGroup.
  readGroups(filer, [&](int code) {
    switch (code) {
      case 10:
        filer->ReadPoint3d(m_position);
        return true;
      case 50:
        m_ecsRotation = filer->ReadAngle();
        return true;
      default:
        return readDxfPlaneGroup(filer, code);
    }
  });
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbPointImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  filer->WritePoint3d(10, m_position, QVDbDxfFiler::kDefaultPrecision);
  filer->WriteDoubleOpt(39, thickness(), 0.0, QVDbDxfFiler::kDefaultPrecision);
  // A bag filer gets the normal and rotation in any case. Others may leave out a normal of (0, 0,
  // 1) and a rotation of 0, so an absent group stands for these values.
  if (filer->filerType() == QVDB::kBagFiler) {
    filer->WriteVector3d(210, m_normal, kNormalPrecision);
    filer->WriteAngle(50, m_ecsRotation);
  } else {
    filer->WriteVector3dOpt(210, m_normal, kZAxis, kNormalPrecision);
    filer->WriteAngleOpt(50, m_ecsRotation, 0.0);
  }
  return QVDB::eOk;
}

void QVDbPointImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(kXmlName, L"SubclassMarker", 100, false);
  QVDB::WriteXmlDump(filer, m_position, L"Point", -1);
  filer.WriteThickness(m_thickness, L"Thickness", -1, false);
  QVDB::WriteXmlDump(filer, m_normal, L"Normal", -1);
  filer.WriteDouble(m_ecsRotation, L"UcsXAngle", -1, false);
}

// ============================================================ drawing

bool QVDbPointImpl::subWorldDraw(QVGiWorldDraw* draw) {
  QVDbDatabase* db = database();
  // A point outside a database borrows the one of the drawing context. With neither, mode and size
  // stay 0 and the point counts as a dot.
  if (db == nullptr && draw->context() != nullptr)
    db = dynamic_cast<QVDbDatabase*>(draw->context()->database());
  const int regen = draw->regenType();
  const bool plotting = draw->context() != nullptr && draw->context()->isPlotGeneration();
  int mode = 0;
  double size = 0.0;
  if (db != nullptr) {
    size = db->getPDSIZE();
    const short pdmode = db->getPDMODE();
    // In a plain display with PDMODE 0 the layer need not be looked up, as mode is 0 already.
    if (regen != kQVGiStandardDisplay || plotting || pdmode != 0) {
      // The null test keeps a point without a layer from matching when the Defpoints id is null
      // too.
      const bool onDefpoints = layerId() == db->getLayerDefpointsId(false) && !layerId().isNull();
      mode = onDefpoints ? 0 : pdmode;
      // Defpoints never plots: the layer is set again for the plot and the
      // other passes.
      if (onDefpoints && (plotting || regen != kQVGiStandardDisplay))
        draw->subEntityTraits().setLayer(layerId());
    }
  }
  draw->subEntityTraits().setLineWeight(static_cast<QVDB::LineWeight>(0));

  bool barePoint = false;
  switch (regen) {
    case kQVGiStandardDisplay:
    case kQVGiHideOrShadeCommand:
    case kQVGiRenderCommand:
      // Mode 0 goes on to the dot, mode 1 draws nothing and answers true, and modes from 2 on
      // answer false with nothing drawn here.
      if (mode >= 2)
        return false;
      barePoint = mode == 0;
      break;
    case kQVGiForExplode:
      return true;
    case kQVGiSaveWorldDrawForProxy:
      // Only a positive PDSIZE is a length in drawing units. Zero and negative values are relative
      // to the view, so they give no fixed size for a symbol and the dot is stored instead.
      if (size > 0.0) {
        drawPoint(draw->geometry(), size, mode);
        return true;
      }
      barePoint = true;
      break;
    case kExtentsRegen:
      barePoint = true;
      break;
    default:
      QV_FATAL();
  }
  if (barePoint) {
    // A polyline needs two points, so the dot is one of no length.
    const QVGePoint3d twice[2] = {m_position, m_position};
    draw->geometry().polyline(2, twice, &m_normal, -1);
  }
  return true;
}

void QVDbPointImpl::subViewportDraw(QVGiViewportDraw*) {}

void QVDbPointImpl::drawPoint(QVGiWorldGeometry& geometry, double size, int mode) const {
  const double h = size / 2.0;
  const double k = size * kHalfSqrt2;
  const QVGeMatrix3d toWorld = QVGeMatrix3d::planeToWorld(m_normal);
  const QVGePoint3d inPlane = QVGeMatrix3d::worldToPlane(m_normal) * m_position;
  // Applied from right to left: the symbol is turned about its own centre, moved to the point's
  // place in the plane, then taken to world coordinates. Turning after the move would swing it
  // round the origin of the plane.
  const QVGeMatrix3d frame = toWorld * QVGeMatrix3d::translation(QVGeVector3d(inPlane.x, inPlane.y, inPlane.z)) *
                             QVGeMatrix3d::rotation(-m_ecsRotation, kZAxis);
  QVGeVector3d normal = kZAxis;
  normal.transformBy(frame);
  const auto line = [&](std::initializer_list<QVGePoint3d> local) {
    // Five places fit the longest list below, the square with its first corner repeated to close
    // it; a longer list needs a larger array.
    QVGePoint3d points[5];
    unsigned count = 0;
    for (const QVGePoint3d& p : local)
      points[count++] = frame * p;
    geometry.polyline(count, points, &normal, -1);
  };
  const auto circle = [&] { geometry.circle(frame * QVGePoint3d::kOrigin, h, normal); };

  // The larger part is taken off first. Mode 98 draws the square and leaves 34, draws the circle
  // and leaves 2, which is the plus.
  if (mode >= kSquareMode) {
    line({QVGePoint3d(-h, -h, 0), QVGePoint3d(-h, h, 0), QVGePoint3d(h, h, 0), QVGePoint3d(h, -h, 0),
          QVGePoint3d(-h, -h, 0)});
    mode -= kSquareMode;
    if (mode >= kCircleMode) {
      circle();
      mode -= kCircleMode;
    }
  } else if (mode >= kCircleMode) {
    circle();
    mode -= kCircleMode;
  }
  // The rest picks the mark in the middle. 1 has no case, so mode 33 is a circle alone. The plus
  // and the X reach a full size from the centre, twice as far as the circle's radius, and the tick
  // of 4 reaches half the size.
  switch (mode) {
    case 0:
      line({QVGePoint3d::kOrigin, QVGePoint3d::kOrigin});
      break;
    case 2:
      line({QVGePoint3d(-size, 0, 0), QVGePoint3d(size, 0, 0)});
      line({QVGePoint3d(0, -size, 0), QVGePoint3d(0, size, 0)});
      break;
    case 3:
      line({QVGePoint3d(-k, -k, 0), QVGePoint3d(k, k, 0)});
      line({QVGePoint3d(-k, k, 0), QVGePoint3d(k, -k, 0)});
      break;
    case 4:
      line({QVGePoint3d::kOrigin, QVGePoint3d(0, h, 0)});
      break;
    default:
      break;
  }
}
