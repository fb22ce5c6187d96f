// QVDbShapeImpl: the data of a shape with the normal and thickness of the
// planar base, and its DWG, DXF and XML forms. Name and number exclude each
// other: storing one clears the other.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Ge/GePoint3d.h>

#include "Curves/Db2dEntityImpl.h"
#include "Entity/EntityImpl.h"

class QVDbShape;

class QVDbShapeImpl : public QVDbEntityImpl, public QVDb2dEntityImpl {
 public:
  QVDbShapeImpl();
  ~QVDbShapeImpl() override;

  static QVDbShapeImpl* getImpl(const QVDbShape* shape);

  QVDB::String name() const { return m_name; }
  const QVDB::String& storedName() const { return m_name; }
  // Keeps the name with number 0; no shape font is read to find its number,
  // so the answer is eRecordNotInTable.
  QVDB::ErrorStatus setName(const QVDB::String& name);
  QVDB::ErrorStatus setShapeNumber(short number);
  double thickness() const override { return m_thickness; }
  QVDB::ErrorStatus setThickness(double thickness) override;

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  void deepCopy(const QVDbObjectImpl* source) override;
  // A DWG record holds the number alone: a DWG save names a shape that
  // holds a name.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;

  QVGePoint3d m_position;
  double m_size = 1.0;
  double m_rotation = 0.0;
  double m_widthFactor = 1.0;
  double m_oblique = 0.0;
  short m_shapeNumber = 0;
  QVDbObjectId m_styleId;

 private:
  QVDB::String m_name;
};
