// The block table, its records and the entities they hold: "QvDbBlockTable"
// holds one "QvDbBlockTableRecord" per block, each record its block begin
// and end and its entity elements, which go to the processors registered in
// XmlEntityDispatch.
#pragma once

#include "Blocks/DbBlockBeginImpl.h"
#include "Blocks/DbBlockEndImpl.h"
#include "Blocks/DbBlockTableImpl.h"
#include "Blocks/DbBlockTableRecordImpl.h"
#include "XmlLoader/XmlObjectTemplates.h"

#include <QV/Db/DbBlockBegin.h>
#include <QV/Db/DbBlockEnd.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>

#include <vector>

namespace XmlProcessor {

class DbBlockTableRecord;

class DbBlockTable : public DbSymbolTable<QVDbBlockTable, QVDbBlockTableImpl> {
 public:
  explicit DbBlockTable(XmlfileSAXHandler* handler);

  // The records held back (see join), then the object end.
  void onEnd(XmlfileSAXHandler* handler, const char* name) override;

  // Adds a record at its end. A record named as the model or paper space
  // that the header does not name as such waits for the table's end, so
  // that the one it names takes the table's layout slot.
  void join(XmlfileSAXHandler* handler, DbBlockTableRecord& record);

 protected:
  std::unique_ptr<IBase> recordChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                     const char** attributes) override;

 private:
  struct Waiting {
    QVDbBlockTableRecord* record;
    QVDB::String nameWithIndex;
    bool nameWithIndexRead;
    unsigned short statusBits;
    bool statusRead;
  };
  void add(XmlfileSAXHandler* handler, QVDbBlockTableRecord* record, const QVDB::String& nameWithIndex,
           bool nameWithIndexRead, unsigned short statusBits, bool statusRead);
  // The records back in the table's own order, when the element gave it.
  void restoreOrder();
  std::vector<Waiting> m_waiting;
  std::vector<QVDbObjectId> m_order;
};

class DbBlockTableRecord : public TDbSymbolTableRecord<QVDbBlockTableRecord, QVDbBlockTableRecordImpl> {
 public:
  // Without a table: a record its table does not list.
  DbBlockTableRecord(XmlfileSAXHandler* handler, DbBlockTable* table);

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;
  // The preview, the reactors and flags, the layout, the join to the table.
  void onEnd(XmlfileSAXHandler* handler, const char* name) override;

 private:
  friend class DbBlockTable;
  DbBlockTable* m_pTable;
  unsigned short m_statusBits = 0;
  bool m_statusRead = false;
  QVDB::String m_nameWithIndex;
  bool m_nameWithIndexRead = false;
  std::uint64_t m_layoutHandle = 0;
  const char* m_previewName = "BitmapPreview";
};

class DbBlockBegin : public DbEntity<QVDbBlockBegin, QVDbBlockBeginImpl> {
 public:
  using DbEntity::DbEntity;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;
};

class DbBlockEnd : public DbEntity<QVDbBlockEnd, QVDbBlockEndImpl> {
 public:
  using DbEntity::DbEntity;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;
};

}  // namespace XmlProcessor
