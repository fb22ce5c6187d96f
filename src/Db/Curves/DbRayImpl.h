// QVDbRayImpl: the data of a ray (base point and direction in world
// coordinates) with its DWG, DXF and XML filing and its drawing. The
// construction line's implementation derives from it and keeps both fields.
#pragma once

#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include "Curves/DbCurveImpl.h"

class QVDbRay;

class QVDbRayImpl : public QVDbCurveImpl {
 public:
  QVDbRayImpl();
  ~QVDbRayImpl() override;

  static QVDbRayImpl* getImpl(const QVDbRay* ray);

  // The same two fields in every version.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // A record without the "AcDbRay" marker keeps the ray as it is.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  // Nothing at all for versions up to 16, which know no rays.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // The graphics interface's ray through the base point and the base point
  // plus the direction.
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // The common data and, from another ray, both fields.
  void deepCopy(const QVDbObjectImpl* source) override;

  const QVGePoint3d& basePoint() const { return m_basePoint; }
  const QVGeVector3d& unitDir() const { return m_unitDir; }
  void setBasePoint(const QVGePoint3d& point) { m_basePoint = point; }
  void setUnitDir(const QVGeVector3d& direction) { m_unitDir = direction; }

 protected:
  // Both fields after the common data, as the ray and the construction
  // line file them.
  QVDB::ErrorStatus dwgInLine(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOutLine(QVDbDwgFiler* filer) const;
  // Groups 10 and 11 of `subclass`; a record without it keeps both.
  QVDB::ErrorStatus dxfInLine(QVDbDxfFiler* filer, const wchar_t* subclass);
  QVDB::ErrorStatus dxfOutLine(QVDbDxfFiler* filer, const wchar_t* subclass) const;
  void xmlOutLine(IQVXmlDBFiler& filer, const QVRxClass* cls, const wchar_t* xmlName);

  QVGePoint3d m_basePoint;
  QVGeVector3d m_unitDir{1.0, 0.0, 0.0};
};
