#include <QV/Db/Db2dVertex.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbMessages.h>

#include "Entities/DbVertexImpl.h"

#include <stdexcept>

namespace {

constexpr unsigned short kDwgType = 10;

class QVDb2dVertexImpl : public QVDbVertexImpl {};

QVDb2dVertexImpl* implOf(const QVDb2dVertex* vertex) {
  auto* impl = dynamic_cast<QVDb2dVertexImpl*>(QVDbObjectImpl::getImpl(vertex));
  if (impl == nullptr)
    throw std::logic_error(QVDB::DbMessages::kObjectNotInitialized);
  return impl;
}

}  // namespace

QVDb2dVertex::QVDb2dVertex() : QVDbVertex(new QVDb2dVertexImpl) {}

QVDb2dVertex::~QVDb2dVertex() = default;

QVRxObject* QVDb2dVertex::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDb2dVertex*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbVertex::queryX(protocol);
}

QVRxClass* QVDb2dVertex::isA() const { return desc(); }

QVGePoint3d QVDb2dVertex::position() const { return implOf(this)->position(); }

QVDB::ErrorStatus QVDb2dVertex::setPosition(const QVGePoint3d& position) {
  implOf(this)->position() = position;
  return QVDB::eOk;
}

// VERTEX records are read as they were until the vertex's filing exists.
QVRxClass* QVDb2dVertex::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDb2dVertex::pseudoConstructor() { return new QVDb2dVertex; }
