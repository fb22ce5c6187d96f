// QVDbFieldListImpl: the ids of a field list in list order, an index from
// each id to its position, and a flag that DWG files carry and nothing
// uses. Ids read from DXF are resolved once the whole drawing is read.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>

#include "Objects/DbObjectImpl.h"

#include <map>

class QVDbFieldList;

class QVDbFieldListImpl : public QVDbObjectImpl {
 public:
  QVDbFieldListImpl() = default;
  ~QVDbFieldListImpl() override;

  static QVDbFieldListImpl* getImpl(const QVDbFieldList* list);

  // A count the data cannot hold is eDwgObjectImproperlyRead, the list
  // unchanged; ids without an object are dropped.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // The handles of "AcDbIdSet" become ids when the reader applies its
  // delayed actions (at once for a filer of no DXF load).
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // A DXF file up to R2000 leaves every field out, so its list names none:
  // a save of such a file names a list that holds any.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;

  QVDB::ErrorStatus addField(const QVDbObjectId& id);
  QVDB::ErrorStatus removeField(const QVDbObjectId& id);
  const QVArray<QVDbObjectId>& ids() const { return m_ids; }
  bool flag() const { return m_flag; }
  void setFlag(bool flag) { m_flag = flag; }
  void clear();

 private:
  QVArray<QVDbObjectId> m_ids;
  std::map<QVDbObjectId, int> m_index;
  bool m_flag = false;
};
