// QVDbMPolygonImpl: the data of an MPOLYGON (an internal hatch holding the
// fill and the main loops, a second loop list and an offset vector) and its
// DWG, DXF and XML forms.
#pragma once

#include <QV/Db/DbHatch.h>
#include <QV/Db/HatchCommon.h>
#include <QV/Ge/GeVector2d.h>

#include "Entity/EntityImpl.h"

#include <cstdint>
#include <memory>

class QVDbMPolygon;
class QVDbHatchImpl;

class QVDbMPolygonImpl : public QVDbEntityImpl {
 public:
  QVDbMPolygonImpl();
  ~QVDbMPolygonImpl() override;

  static QVDbMPolygonImpl* getImpl(const QVDbMPolygon* polygon);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // Names the polygon where the file holds less of it: no DWG record holds
  // a loop's type (its read makes every loop a polyline), none before
  // AC1018 the gradient, and a DXF record holds the fill colour by its
  // index alone, none before AC1018 at all.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;

  QVDbHatchImpl& hatchData() const;

  std::int16_t version = 1;
  // Never in a database; reading gives it the polygon's database.
  std::unique_ptr<QVDbHatch> hatch;
  LoopList invalidLoops;
  QVGeVector2d offsetVector;
};
