// QVDbUtils: functions of the database that keep no state: lineweights and
// their indices 0 to 31 (the form in which entities, layers and the DWG
// header keep them), the search for an application's section in a result
// buffer chain, and the appending of items to an object's "ACAD" data.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>
#include <QV/Db/LineWeight.h>

struct resbuf;
class QVDbDatabase;
class QVDbMlineStyle;
class QVDbObject;
class QVDbSymbolTable;

class QVDbUtils {
 public:
  // The lineweight of an index 0..31 (taken as unsigned); by layer for any
  // other. Index 28 read from a file means by layer too.
  static QVDB::LineWeight lineWeightByIndex(signed char index);
  // The first index whose lineweight equals `weight` (by layer is 29); -1
  // when there is none.
  static signed char lineWeightIndex(QVDB::LineWeight weight);

  // The first node of the chain of the code whose string equals `name`
  // (exact comparison): true and `found`; `before` is the node before it, or
  // null for the first node, or the last node when there is none.
  static bool FindStartOfSection(resbuf* chain, resbuf*& found, resbuf*& before, const QVDB::String& name, int code);
  // Appends `items` (still the caller's) to the object's "ACAD" extended
  // data; the status of the object's setXData.
  static QVDB::ErrorStatus appendAcadXData(QVDbObject* object, resbuf* items);

  // The record's position in the table; "Invalid key %llu" logged on
  // "core" and runtime_error "Invalid key" for a record it does not hold.
  static short symbolTableRecordIndex(const QVDbSymbolTable* table, QVDbObjectId id);
  // The id at the position (taken as unsigned 16-bit); `fallback` when the
  // table cannot answer.
  static QVDbObjectId symbolTableRecordIdByIndex(const QVDbSymbolTable* table, short index,
                                                 const QVDbObjectId& fallback);
  // The same in the database's linetype table, where 32767 and 32766 are
  // ByLayer and ByBlock.
  static QVDbObjectId linetypeIdByIndex(int index, QVDbDatabase* db, const QVDbObjectId& fallback);
  // The same in the database's layer table.
  static QVDbObjectId layerIdByIndex(int index, QVDbDatabase* db, const QVDbObjectId& fallback);

  // A new multiline style "Standard" in no database, the caller's: two
  // elements by layer of the linetype, at offsets 0.5 and -0.5.
  static QVDbMlineStyle* createDefaultMlineStyle(QVDbObjectId linetypeId);

  // Not implemented.
  static QVDbObjectId symbolTableRecordIdByIndex(const QVDbSymbolTable* table, short index);
  static QVDB::String symbolTableRecordNameByIndex(const QVDbSymbolTable* table, short index);
  static short symbolTableRecordIndex(const QVDbSymbolTable* table, const QVDB::String& name);
  static QVDbObjectId plotstyleIdByIndex(unsigned index, QVDbDatabase* db);
  static short linetypeIndexById(QVDbObjectId id, QVDbDatabase* db);
  static short layerIndexById(QVDbObjectId id, QVDbDatabase* db);
};
