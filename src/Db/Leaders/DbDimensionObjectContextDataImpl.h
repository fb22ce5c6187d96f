// QVDbDimensionObjectContextDataImpl and the aligned kind's: the per-scale
// fields of a dimension that the dimension entities read and write. Their
// DWG, DXF and XML forms are not built yet: the classes keep their start-up
// descriptions, so records of files stay as the readers keep them.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>

#include "Leaders/DbObjectContextDataImpl.h"

#include <cstdint>

class QVDbAlignedDimensionObjectContextData;
class QVDbBlockTableRecord;
class QVDbDimensionObjectContextData;

class QVDbDimensionObjectContextDataImpl : public QVDbAnnotScaleObjectContextDataImpl {
 public:
  QVDbDimensionObjectContextDataImpl();
  ~QVDbDimensionObjectContextDataImpl() override;

  static QVDbDimensionObjectContextDataImpl* getImpl(const QVDbDimensionObjectContextData* data);

  bool m_bool1 = false;
  bool m_defTextLocation = false;
  bool m_dimsoxd = false;
  bool m_dimtofl = false;
  bool m_dimtix = false;
  bool m_bool6 = false;
  bool m_flipSecondArrow = false;
  bool m_flipFirstArrow = false;
  double m_textRotation = 0.0;
  short m_dimatfit = 0;
  short m_dimtmove = 0;
  std::uint8_t m_flags = 0;
  // Not owned.
  QVDbBlockTableRecord* m_ndbrBlock = nullptr;
  QVDbObjectId m_blockRecordId;
  QVGePoint2d m_textLocation;
};

class QVDbAlignedDimensionObjectContextDataImpl : public QVDbDimensionObjectContextDataImpl {
 public:
  QVDbAlignedDimensionObjectContextDataImpl();
  ~QVDbAlignedDimensionObjectContextDataImpl() override;

  static QVDbAlignedDimensionObjectContextDataImpl* getImpl(const QVDbAlignedDimensionObjectContextData* data);

  QVGePoint3d m_point;
};
