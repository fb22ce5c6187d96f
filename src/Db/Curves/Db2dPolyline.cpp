#include <QV/Db/Db2dPolyline.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/Db2dVertex.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObjectIterator.h>

#include "Curves/Db2dEntityImpl.h"
#include "Curves/DbPolylineBaseImpl.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr unsigned short kDwgType = 15;

class QVDb2dPolylineImpl : public QVDbPolylineBaseImpl, public QVDb2dEntityImpl {
 public:
  bool isValidSubentityClass(QVRxClass* cls) const override {
    return cls != nullptr && cls == QVDb2dVertex::desc();
  }
  double thickness() const override { return m_thickness; }
  QVDB::ErrorStatus setThickness(double thickness) override {
    m_thickness = thickness;
    return QVDB::eOk;
  }

  double m_elevation = 0.0;
};

QVDb2dPolylineImpl* implOf(const QVDb2dPolyline* polyline) {
  auto* impl = dynamic_cast<QVDb2dPolylineImpl*>(QVDbObjectImpl::getImpl(polyline));
  if (impl == nullptr)
    throw std::logic_error(QVDB::DbMessages::kObjectNotInitialized);
  return impl;
}

}  // namespace

QVDb2dPolyline::QVDb2dPolyline() : QVDbCurve(new QVDb2dPolylineImpl) {}

QVDb2dPolyline::~QVDb2dPolyline() {
  // Outside a database the list holds the vertices themselves.
  QVDb2dPolylineImpl* impl = implOf(this);
  if (impl->isDatabaseResident())
    return;
  std::vector<QVDbEntity*> vertices;
  {
    std::unique_ptr<QVDbObjectIterator> it(impl->newIterator(true, false));
    for (; !it->done(); it->step(true, false))
      vertices.push_back(it->entity());
  }
  impl->clearEntityList();
  for (QVDbEntity* vertex : vertices)
    delete vertex;
}

QVRxObject* QVDb2dPolyline::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDb2dPolyline*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbCurve::queryX(protocol);
}

QVRxClass* QVDb2dPolyline::isA() const { return desc(); }

bool QVDb2dPolyline::isClosed() const { return implOf(this)->isClosed(); }

QVDB::ErrorStatus QVDb2dPolyline::getStartPoint(QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getStartPoint"); }

QVDB::ErrorStatus QVDb2dPolyline::getEndPoint(QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getEndPoint"); }

QVDB::ErrorStatus QVDb2dPolyline::appendVertex(QVDb2dVertex* vertex) {
  implOf(this)->append(vertex);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb2dPolyline::appendVertex(QVDbObjectId& id, QVDb2dVertex* vertex) {
  id = implOf(this)->append(vertex);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb2dPolyline::makeClosed() {
  QVDb2dPolylineImpl* impl = implOf(this);
  impl->setPolyFlags(static_cast<short>(impl->polyFlags() | QVDbPolylineBaseImpl::kClosed));
  return QVDB::eOk;
}

double QVDb2dPolyline::elevation() const { return implOf(this)->m_elevation; }

QVDB::ErrorStatus QVDb2dPolyline::setElevation(double elevation) {
  implOf(this)->m_elevation = elevation;
  return QVDB::eOk;
}

double QVDb2dPolyline::thickness() const { return implOf(this)->thickness(); }

QVDB::ErrorStatus QVDb2dPolyline::setThickness(double thickness) {
  implOf(this)->setThickness(thickness);
  return QVDB::eOk;
}

QVGeVector3d QVDb2dPolyline::normal() const { return implOf(this)->QVDb2dEntityImpl::normal(); }

QVDB::ErrorStatus QVDb2dPolyline::setNormal(const QVGeVector3d& normal) {
  return implOf(this)->QVDb2dEntityImpl::setNormal(normal);
}

// POLYLINE records are read as they were until the polyline's filing exists.
QVRxClass* QVDb2dPolyline::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDb2dPolyline::pseudoConstructor() { return new QVDb2dPolyline; }
