// QvDbXrefHolderImpl: loads the drawing an external-reference block points
// to into a database of its own, which the block record then keeps, so that
// the block draws from that drawing's model space. Only this load is built;
// the other operations are not implemented.
#pragma once

#include <QV/Base/DbObjectIdArray.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>

class QVDbBlockTableRecord;
class QVDbDatabase;

class QvDbXrefHolderImpl {
 public:
  QvDbXrefHolderImpl() = delete;

  // eInvalidContext while the host's TRACEMODE is 2; eOk at once for a
  // record that holds its drawing already; eNoDatabase for a record outside
  // a database. The file is looked up by the record's name, then by its path
  // (the name without one), through the host's services; their status when
  // either fails, eOk without loading when the second finds an empty path.
  // A read that throws or refuses the file leaves the record marked "file
  // not found" and the answer eOk; the database attached keeps what was
  // read.
  static QVDB::ErrorStatus load(QVDbBlockTableRecord* record);

  // Not implemented.
  static QVDB::ErrorStatus load(QVDbDatabase* database, const QVDB::String& path);
  static QVDB::ErrorStatus load(QVDbObjectIdArray& ids);
  static QVDB::ErrorStatus loadAll(QVDbDatabase* database, bool includeNested);
  static QVDB::ErrorStatus unload(QVDbBlockTableRecord* record);
  static QVDB::ErrorStatus unload(QVDbObjectIdArray& ids);
  static QVDB::ErrorStatus unloadAll(QVDbDatabase* database);
  static QVDB::ErrorStatus bind(QVDbBlockTableRecord* record, bool insert);
  static QVDB::ErrorStatus detach(QVDbBlockTableRecord* record);
  static QVDB::ErrorStatus setOverlaid(QVDbBlockTableRecord* record, bool overlaid);
};
