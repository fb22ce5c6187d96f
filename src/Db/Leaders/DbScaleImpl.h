// QVDbScaleImpl: the record of an annotation scale.
#pragma once

#include <QV/Base/String.h>

#include "Objects/DbObjectImpl.h"

class QVDbScale;

class QVDbScaleImpl : public QVDbObjectImpl {
 public:
  QVDbScaleImpl();
  ~QVDbScaleImpl() override;

  static QVDbScaleImpl* getImpl(const QVDbScale* scale);

  bool m_isTemporary = false;
  double m_paperUnits = 1.0;
  double m_drawingUnits = 1.0;
  QVDB::String m_name;
  bool m_isUnitScale = false;
};
