// QVDbHatchScaleContextDataImpl and QVDbHatchViewContextDataImpl: a hatch's
// data for one annotation scale (pattern, pattern scale and direction,
// loops, evaluated lines) and the view kind's extra fields, with their DWG,
// DXF and XML forms.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Db/HatchCommon.h>
#include <QV/Ge/GePoint2dArray.h>
#include <QV/Ge/GeVector3d.h>

#include "Leaders/DbObjectContextDataImpl.h"

class QVDbHatchScaleContextData;
class QVDbHatchViewContextData;

class QVDbHatchScaleContextDataImpl : public QVDbAnnotScaleObjectContextDataImpl {
 public:
  QVDbHatchScaleContextDataImpl();
  ~QVDbHatchScaleContextDataImpl() override;

  static QVDbHatchScaleContextDataImpl* getImpl(const QVDbHatchScaleContextData* data);

  // A loop count below zero or beyond the data left ends the read with
  // eDwgObjectImproperlyRead, the loops untouched.
  QVDB::ErrorStatus dwgInContextData(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutContextData(QVDbDwgFiler* filer) const override;
  void xmlOutContextData(IQVXmlDBFiler& filer) override;
  // The first 90 after the marker is the loop count (not trusted to size
  // storage); each later one starts a loop. An edge type outside 1 to 4
  // throws QVError 78.
  QVDB::ErrorStatus dxfInFieldsEx(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfOutFieldsEx(QVDbDxfFiler* filer) const;

  void clearBoundary() { m_loops.clear(); }

  double m_patternScale = 1.0;
  bool m_evaluated = false;
  QVGeVector3d m_patternBaseAngle = QVGeVector3d(1.0, 0.0, 0.0);
  LoopList m_loops;
  QVHatchPattern m_pattern;
  QVGePoint2dArray m_lineStarts;
  QVGePoint2dArray m_lineEnds;

 protected:
  // The hatch scale part after the common fields, DWG both ways.
  QVDB::ErrorStatus dwgInScalePart(QVDbDwgFiler* filer);
  void dwgOutScalePart(QVDbDwgFiler* filer) const;
};

class QVDbHatchViewContextDataImpl : public QVDbHatchScaleContextDataImpl {
 public:
  QVDbHatchViewContextDataImpl();
  ~QVDbHatchViewContextDataImpl() override;

  static QVDbHatchViewContextDataImpl* getImpl(const QVDbHatchViewContextData* data);

  QVDB::ErrorStatus dwgInContextData(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutContextData(QVDbDwgFiler* filer) const override;
  void xmlOutContextData(IQVXmlDBFiler& filer) override;
  QVDB::ErrorStatus dxfInFieldsEx(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfOutFieldsEx(QVDbDxfFiler* filer) const;

  QVDbObjectId m_viewportId;
  QVGeVector3d m_target = QVGeVector3d(0.0, 0.0, 0.0);
  double m_angle = 0.0;
  bool m_flag = false;
};
