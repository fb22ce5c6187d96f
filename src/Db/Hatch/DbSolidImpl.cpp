/*
 * Hands both draw calls of a solid on to the trace code, which also holds its corners, so a change
 * to trace drawing changes solids too.
 */
#include "Hatch/DbSolidImpl.h"

#include <QV/Db/DbSolid.h>

QVDbSolidImpl::QVDbSolidImpl() = default;

QVDbSolidImpl::~QVDbSolidImpl() = default;

QVDbSolidImpl* QVDbSolidImpl::getImpl(const QVDbSolid* solid) {
  return dynamic_cast<QVDbSolidImpl*>(QVDbObjectImpl::getImpl(solid));
}

bool QVDbSolidImpl::subWorldDraw(QVGiWorldDraw* draw) { return QVDbTraceImpl::subWorldDraw(draw); }

void QVDbSolidImpl::subViewportDraw(QVGiViewportDraw* draw) { QVDbTraceImpl::draw(this, draw); }
