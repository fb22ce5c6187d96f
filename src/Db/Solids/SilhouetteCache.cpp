#include "Solids/SilhouetteCache.h"

#include <QV/Base/CmEntityColor.h>
#include <QV/Base/Hooks.h>

QVSilhouette::QVSilhouette(const QVSilhouette& other)
    : QVTransformStore(other),
      id(other.id),
      target(other.target),
      dirFromTarget(other.dirFromTarget),
      upDir(other.upDir),
      perspective(other.perspective),
      wires(other.wires, other.wires.size()),
      stateFlag1(other.stateFlag1),
      stateFlag2(other.stateFlag2) {}

QVSilhouette& QVSilhouette::operator=(const QVSilhouette& other) {
  if (this != &other) {
    QVSilhouette copy(other);
    static_cast<QVTransformStore&>(*this) = copy;
    id = copy.id;
    target = copy.target;
    dirFromTarget = copy.dirFromTarget;
    upDir = copy.upDir;
    perspective = copy.perspective;
    wires.swap(copy.wires);
    stateFlag1 = copy.stateFlag1;
    stateFlag2 = copy.stateFlag2;
  }
  return *this;
}

bool QVSilhouette::isSameState(const QVGeVector3d&, const QVGeVector3d&, bool) const {
  QV_NOT_IMPLEMENTED("QVSilhouette::isSameState");
}

QVSilhouetteCache::~QVSilhouetteCache() = default;

void QVSilhouetteCache::invalidateCache() {
  m_stateFlag1 = true;
  m_stateFlag2 = true;
  m_silhouettes.resize(0, QVSilhouette());
}

void QVSilhouetteCache::transformBy(const QVGeMatrix3d& matrix) {
  for (QVSilhouette& silhouette : m_silhouettes)
    silhouette.QVTransformStore::transformBy(matrix);
}

QVSilhouette* QVSilhouetteCache::find(const QVDbStub*) { QV_NOT_IMPLEMENTED("QVSilhouetteCache::find"); }

QVSilhouette* QVSilhouetteCache::find(unsigned long) { QV_NOT_IMPLEMENTED("QVSilhouetteCache::find"); }

void QVSilhouetteCache::setupViewPortsObjectId(QVDbDatabase*) {
  QV_NOT_IMPLEMENTED("QVSilhouetteCache::setupViewPortsObjectId");
}

void QVSilhouetteCache::prepareCacheForSave(QVDbDatabase*) {
  QV_NOT_IMPLEMENTED("QVSilhouetteCache::prepareCacheForSave");
}

void QVSilhouetteCache::setChanged() { QV_NOT_IMPLEMENTED("QVSilhouetteCache::setChanged"); }

void QVSilhouetteCache::setColor(QVCmEntityColor) { QV_NOT_IMPLEMENTED("QVSilhouetteCache::setColor"); }

unsigned QVSilhouetteCache::numOfValidForDwgSilhouettes() const {
  QV_NOT_IMPLEMENTED("QVSilhouetteCache::numOfValidForDwgSilhouettes");
}
