/*
 * Joins the vertex entity to the runtime class registry. The class is registered under a numeric
 * key, and desc(), isA() and queryX() find the descriptor through that key, so they depend on
 * rxInit() having run. The registered pseudoConstructor throws, so the registry cannot be used to
 * create a plain vertex.
 */
#include <QV/Db/DbVertex.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbMessages.h>

#include "Entities/DbVertexImpl.h"

#include <stdexcept>

namespace {

// A key of the class registry only: no DWG record carries it.
constexpr unsigned short kRegistryType = 85;
constexpr wchar_t kDxfName[] = L"VERTEX";
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(19);

}  // namespace

QVDbVertex::QVDbVertex() : QVDbEntity(new QVDbVertexImpl) {}

QVDbVertex::QVDbVertex(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbVertex::~QVDbVertex() = default;

QVRxObject* QVDbVertex::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  // The class itself answers first, then an extension attached to its descriptor, and the entity
  // base last, so an extension registered here wins over one of the base.
  if (protocol == own)
    return const_cast<QVDbVertex*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbVertex::isA() const { return desc(); }

QVRxClass* QVDbVertex::desc() { return dwgClassMapDesc(kRegistryType); }

QVRxObject* QVDbVertex::pseudoConstructor() { throw std::runtime_error(QVDB::DbMessages::kVertexPseudoConstructor); }

void QVDbVertex::rxInit() {
  initEntry(kRegistryType, QVDbEntity::desc(), &QVDbVertex::pseudoConstructor, QVDB::String(L"AcDb") + L"Vertex",
            kDxfName, kClassVersion, QVDB::kMRelease0, 0, 0);
}

void QVDbVertex::rxUninit() { uninitEntry(kRegistryType); }
