// The fields of the block-reference and tolerance-frame context data, with
// their DWG, DXF and XML forms. The DWG order of the block reference's
// fields (rotation first) is not their order in memory.
#pragma once

#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeScale3d.h>
#include <QV/Ge/GeVector3d.h>

#include "Leaders/DbObjectContextDataImpl.h"

class QVDbBlkRefObjectContextData;
class QVDbFcfObjectContextData;

class QVDbBlkRefObjectContextDataImpl : public QVDbAnnotScaleObjectContextDataImpl {
 public:
  QVDbBlkRefObjectContextDataImpl();
  ~QVDbBlkRefObjectContextDataImpl() override;

  static QVDbBlkRefObjectContextDataImpl* getImpl(const QVDbBlkRefObjectContextData* data);

  QVDB::ErrorStatus dwgInContextData(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutContextData(QVDbDwgFiler* filer) const override;
  void xmlOutContextData(IQVXmlDBFiler& filer) override;
  // Groups 10, 41, 42, 43 and 50 in any order; the rotation as a plain
  // double in radians.
  QVDB::ErrorStatus dxfInFieldsEx(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfOutFieldsEx(QVDbDxfFiler* filer) const;

  QVGePoint3d m_position;
  double m_rotation = 0.0;
  QVGeScale3d m_scale = QVGeScale3d(1.0, 1.0, 1.0);
};

class QVDbFcfObjectContextDataImpl : public QVDbAnnotScaleObjectContextDataImpl {
 public:
  QVDbFcfObjectContextDataImpl();
  ~QVDbFcfObjectContextDataImpl() override;

  static QVDbFcfObjectContextDataImpl* getImpl(const QVDbFcfObjectContextData* data);

  QVDB::ErrorStatus dwgInContextData(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutContextData(QVDbDwgFiler* filer) const override;
  void xmlOutContextData(IQVXmlDBFiler& filer) override;
  QVDB::ErrorStatus dxfInFieldsEx(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfOutFieldsEx(QVDbDxfFiler* filer) const;

  QVGePoint3d m_location;
  QVGeVector3d m_horizontal = QVGeVector3d(0.0, 0.0, 0.0);
};
