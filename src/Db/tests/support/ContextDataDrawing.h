// Annotation scales for the context data tests: a scale list with "1:1",
// "1:2" and "1:50" mirrored in both annotation-scale collections, the tree
// of an object's context data ("AcDbContextDataManager", then
// "ACDB_ANNOTATIONSCALES") and records put into it; and the lines a
// record's DWG form gives after its common fields, to compare records.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbObjectContextData.h>
#include <QV/Db/DbTextObjectContextData.h>

#include <string>
#include <vector>

class QVDbAnnotationScale;
class QVDbDatabase;
class QVDbDictionary;
class QVDbObject;

namespace qvtest {

// The list under "ACAD_SCALELIST" of `root` (the database's named-objects
// dictionary), with the collections filled from it.
QVDbDictionary* addScaleList(QVDbDatabase& db, QVDbDictionary* root);
// The SCALE of that name in the list; null when there is none.
QVDbObjectId scaleNamed(QVDbDatabase& db, const wchar_t* name);
// Its context in "ACDB_ANNOTATIONSCALES"; null when there is none.
QVDbAnnotationScale* scaleContext(QVDbDatabase& db, const wchar_t* name);
// The dictionary of `collection` in the owner's tree, made when missing.
QVDbDictionary* collectionDictionary(QVDbObject* owner, const wchar_t* collection = L"ACDB_ANNOTATIONSCALES");
// `record`, bound to the scale of that name as a record read from a file
// is (its context not yet looked for), put into the owner's tree under an
// anonymous key.
QVDbObjectId addRecord(QVDbObject* owner, QVDbAnnotScaleObjectContextData* record, const wchar_t* scale,
                       bool isDefault = false);

// A database of its own with that scale list, and an object in it to hold
// records.
struct ScaledDrawing {
  ScaledDrawing();
  // The classes first: the database makes its collections through them.
  bool registered;
  QVDbDatabase db;
  QVDbDictionary* root = nullptr;
  QVDbObject* owner = nullptr;
};

// A multi-line text record that counts its deletions.
class CountedMTextData : public QVDbMTextObjectContextData {
 public:
  explicit CountedMTextData(int& deleted) : m_deleted(deleted) {}
  ~CountedMTextData() override { ++m_deleted; }

 private:
  int& m_deleted;
};

// The record's DWG form through a recording filer of `type`, without the
// object's common part: what two records that agree have alike.
std::vector<std::string> contextLines(const QVDbObjectContextData& record, int type = 0);

}  // namespace qvtest
