#include "Rendering/IdBlockReferenceImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GeTol.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>

namespace {

// Entries of the block transform this close to 0 are 0.
constexpr double kZeroTolerance = 1e-20;

}  // namespace

QVIdBlockReferenceImpl::QVIdBlockReferenceImpl() = default;

QVIdBlockReferenceImpl::~QVIdBlockReferenceImpl() = default;

bool QVIdBlockReferenceImpl::subWorldDraw(QVGiWorldDraw* draw) {
  if (!vportId().isNull() && !isInPaperSpace())
    return false;
  return QVDbBlockReferenceImpl::subWorldDraw(draw);
}

void QVIdBlockReferenceImpl::subViewportDraw(QVGiViewportDraw* draw) {
  if (!isShownIn(draw->viewportObjectId()))
    return;
  // A damaged drawing's reference to a block that is gone draws nothing.
  auto* block = blockRecordId().openObject<QVDbBlockTableRecord>(QVDB::kForRead);
  if (block == nullptr)
    return;
  QVGeMatrix3d transform = blockTransform();
  transform.validateZero(QVGeTol(kZeroTolerance, kZeroTolerance));
  QVGiGeometry& geometry = draw->geometry();
  geometry.pushModelTransform(transform);
  geometry.draw(block);
  geometry.popModelTransform();
}

QVDB::ErrorStatus QVIdBlockReferenceImpl::explodeGeometryToBlock(QVDbBlockTableRecord*, QVDbObjectIdArray*) {
  QV_NOT_IMPLEMENTED("explodeGeometryToBlock");
}
