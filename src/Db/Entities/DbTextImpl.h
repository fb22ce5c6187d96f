// QVDbTextImpl: the data of a single-line text and its drawing: the string
// along the rotation in the plane of the normal, at the height, through the
// world geometry's text.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include "Entity/EntityImpl.h"

class QVDbText;

class QVDbTextImpl : public QVDbEntityImpl {
 public:
  QVDbTextImpl();
  ~QVDbTextImpl() override;

  static QVDbTextImpl* getImpl(const QVDbText* text);

  bool subWorldDraw(QVGiWorldDraw* draw) override;

  QVGePoint3d m_position;
  QVGeVector3d m_normal = QVGeVector3d::kZAxis;
  double m_height = 0.2;
  double m_rotation = 0.0;
  QVDB::String m_text;
  QVDbObjectId m_style;
};
