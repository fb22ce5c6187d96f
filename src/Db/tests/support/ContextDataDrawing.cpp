/*
 * Sets up annotation scales and per-object context data for tests. addScaleList() writes the
 * scales and has the runtime collections made from them; after that scaleNamed() finds the
 * database object and scaleContext() its runtime counterpart. addRecord() joins the two sides,
 * binding a record to a scale by id and storing it in the tree that collectionDictionary() opens
 * or builds under the owner.
 */
#include "support/ContextDataDrawing.h"

#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbObjectContextManager.h>
#include <QV/Db/DbScale.h>

#include "Leaders/DbObjectContextDataImpl.h"
#include "support/NamedObjects.h"
#include "support/RecordingDwgFiler.h"
#include "support/TestObjects.h"

#include <memory>

namespace qvtest {

namespace {

struct ScaleRow {
  const wchar_t* key;
  const wchar_t* name;
  double drawingUnits;
};

constexpr ScaleRow kScales[] = {{L"A0", L"1:1", 1}, {L"A1", L"1:2", 2}, {L"B0", L"1:50", 50}};

// An entry that is not a dictionary counts as missing: a new dictionary is then set under its key.
QVDbDictionary* dictionaryUnder(QVDbDictionary* parent, const wchar_t* key) {
  QVDbObjectId id;
  if (parent->getAt(key, id) == QVDB::eOk)
    if (auto* held = dynamic_cast<QVDbDictionary*>(id.openObject(QVDB::kForWrite)))
      return held;
  auto* made = new QVDbDictionary;
  parent->setAt(key, made);
  return made;
}

}  // namespace

QVDbDictionary* addScaleList(QVDbDatabase& db, QVDbDictionary* root) {
  auto* list = new QVDbDictionary;
  root->setAt(L"ACAD_SCALELIST", list);
  for (const ScaleRow& row : kScales) {
    auto* scale = new QVDbScale;
    scale->setScaleName(row.name);
    scale->setDrawingUnits(row.drawingUnits);
    // True for the "1:1" row alone, whose drawing units are 1.
    scale->setIsUnitScale(row.drawingUnits == 1);
    list->setAt(row.key, scale);
  }
  // Called after the loop, when the list already holds its scales and has an id from being set
  // into `root`.
  QVDbInitializeRuntimeAnnotationCollection(list->objectId());
  (void)db;
  return list;
}

// The comma expression registers the classes and then yields true. It runs before `db` is
// constructed only because `registered` is declared ahead of `db` in the struct, so that order
// must stay.
ScaledDrawing::ScaledDrawing() : registered((registerObjectClasses(), true)), db(false, false) {
  root = addNamedObjectsDictionary(db);
  addScaleList(db, root);
  owner = new TestObject;
  QVDbObjectId id;
  db.addAcDbObject(id, owner);
}

QVDbObjectId scaleNamed(QVDbDatabase& db, const wchar_t* name) {
  auto* list = dynamic_cast<QVDbDictionary*>(db.getScaleListDictionaryId(false).openObject());
  if (list == nullptr)
    return QVDbObjectId();
  std::unique_ptr<QVDbDictionaryIterator> it(list->newIterator());
  // The match is on the scale's own name, not its key: "1:50" is found although its key is "B0".
  for (; !it->done(); it->next())
    if (auto* scale = dynamic_cast<QVDbScale*>(it->objectId().openObject()); scale != nullptr && scale->scaleName() == name)
      return it->objectId();
  return QVDbObjectId();
}

QVDbAnnotationScale* scaleContext(QVDbDatabase& db, const wchar_t* name) {
  QVDbObjectContextCollection* scales = db.objectContextManager()->contextCollection(L"ACDB_ANNOTATIONSCALES");
  return scales != nullptr ? dynamic_cast<QVDbAnnotationScale*>(scales->getContext(name)) : nullptr;
}

QVDbDictionary* collectionDictionary(QVDbObject* owner, const wchar_t* collection) {
  owner->createExtensionDictionary();
  auto* extension = dynamic_cast<QVDbDictionary*>(owner->extensionDictionary().openObject(QVDB::kForWrite));
  // The inner call yields the manager dictionary, the outer one the collection's dictionary inside
  // it.
  return dictionaryUnder(dictionaryUnder(extension, L"AcDbContextDataManager"), collection);
}

QVDbObjectId addRecord(QVDbObject* owner, QVDbAnnotScaleObjectContextData* record, const wchar_t* scale,
                       bool isDefault) {
  // The id is written straight into the record's implementation. The owner must already belong to
  // a database, and a name not in the list leaves a null id.
  QVDbAnnotScaleObjectContextDataImpl::getImpl(record)->m_scaleId = scaleNamed(*owner->database(), scale);
  record->setIsDefault(isDefault);
  return collectionDictionary(owner)->setAt(L"*", record);
}

std::vector<std::string> contextLines(const QVDbObjectContextData& record, int type) {
  RecordingDwgFiler filer(static_cast<QVDB::FilerType>(type));
  record.dwgOutContextData(&filer);
  return filer.lines();
}

}  // namespace qvtest
