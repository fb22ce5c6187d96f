#include <QV/Db/DbBaseVectorizer.h>

#include <QV/Db/DbPolyline.h>

#include "Curves/DbPolylineImpl.h"

QVDbBaseVectorizer::QVDbBaseVectorizer() = default;

QVDbBaseVectorizer::QVDbBaseVectorizer(QVDbObjectId viewport) : m_viewportObjectId(viewport) {}

QVDbBaseVectorizer::~QVDbBaseVectorizer() = default;

QVDbObjectId QVDbBaseVectorizer::viewportObjectId() const { return m_viewportObjectId; }

bool QVDbBaseVectorizer::pline(const QVDbPolyline& polyline, unsigned, unsigned) {
  const QVDbPolylineImpl* impl = QVDbPolylineImpl::getImpl(&polyline);
  return impl != nullptr && impl->drawPlineGeometry(this);
}
