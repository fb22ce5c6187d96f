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
  // record that holds its drawing already or whose read failed before;
  // eNoDatabase for a record outside a database. The file is asked for by
  // the record's name, then looked up by its path (the name without one)
  // through the host's services, which decides: its status when it fails,
  // eFileNotFound (and the record marked so) when it answers an empty path.
  // A drawing already being read up the chain of hosts is not read again.
  // A read that fails or throws attaches nothing, is logged and leaves the
  // record marked "file not found"; the answer is eOk.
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
