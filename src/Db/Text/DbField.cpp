/*
 * Presents a field as a thin shell over its QVDbFieldImpl and runs field evaluation over a drawing
 * or over chosen objects. Most methods fetch the impl through implOf and then read it or forward
 * to it. Evaluation gathers field ids from one of three sources, adds their children on a
 * recursive run, orders them deepest first, drops those of other evaluators and evaluates what is
 * left. Fields are recognised through the registered class, so rxInit has to run before asField
 * can find one.
 */
#include <QV/Db/DbField.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbFieldList.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DwgStream.h>
#include <QV/Db/FdFieldValue.h>

#include "Text/DbFieldImpl.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <unordered_set>
#include <vector>

namespace {

constexpr wchar_t kClassName[] = L"AcDbField";
constexpr wchar_t kDxfName[] = L"FIELD";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr unsigned kProxyFlags = 0x480;
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(25);
// Key of the field list in the named objects dictionary; appendListedFields starts from it.
constexpr wchar_t kFieldListKey[] = L"ACAD_FIELDLIST";

// Throws when there is no impl, so callers can use the result without a null test.
QVDbFieldImpl* implOf(const QVDbField* field) {
  QVDbFieldImpl* impl = QVDbFieldImpl::getImpl(field);
  if (impl == nullptr)
    throw std::runtime_error(QVDB::DbMessages::kObjectNotInitialized);
  return impl;
}

}  // namespace

QVDbField::QVDbField() : QVDbObject(new QVDbFieldImpl) {}

QVDbField::QVDbField(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbField::QVDbField(const wchar_t*, bool) : QVDbObject(new QVDbFieldImpl) { QV_NOT_IMPLEMENTED("QVDbField"); }

QVDbField::~QVDbField() = default;

// Answers in a fixed order: the field itself for its own class, then an extension registered on
// that class, then whatever the base class knows. Without a registered class the answer is null.
QVRxObject* QVDbField::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbField*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbField::isA() const { return desc(); }

int QVDbField::state() const { return implOf(this)->state; }

int QVDbField::evaluationStatus() const { return implOf(this)->evaluationStatus; }

int QVDbField::evaluationStatus(int*, wchar_t**) const { return implOf(this)->evaluationStatus; }

bool QVDbField::isTextField() const { return implOf(this)->isTextField(); }

int QVDbField::childCount() const { return static_cast<int>(implOf(this)->childFields.numEntries()); }

QVDB::ErrorStatus QVDbField::getChild(int index, QVDbField*& child, QVDB::OpenMode mode) {
  QVDbFieldImpl* impl = QVDbFieldImpl::getImpl(this);
  // A missing impl gives a status here, not the exception of implOf. A negative index must be
  // stopped before the cast below, where -1 would become 4294967295.
  if (impl == nullptr || index < 0)
    return QVDB::eInvalidInput;
  child = impl->childFields.getFieldAt(static_cast<unsigned>(index), mode);
  return child == nullptr ? QVDB::eInvalidIndex : QVDB::eOk;
}

QVDB::String QVDbField::getFieldCode(FieldCodeFlag flags, QVArray<QVDbField*>* fields, QVDB::OpenMode mode) const {
  QVDB::String code;
  // The status is dropped, so after a failure the caller gets whatever text the call left in code.
  getFieldCode(code, flags, fields, mode);
  return code;
}

QVDB::ErrorStatus QVDbField::getFieldCode(QVDB::String& code, FieldCodeFlag flags, QVArray<QVDbField*>* fields,
                                          QVDB::OpenMode) const {
  QVArray<QVDbField*> self;
  // Without a list from the caller, the field itself becomes the only entry, so the impl is handed
  // a list in both cases. The local array lives just for this call.
  if (fields == nullptr) {
    self.push_back(const_cast<QVDbField*>(this));
    fields = &self;
  }
  return implOf(this)->getFieldCode(code, flags, fields);
}

QVDB::ErrorStatus QVDbField::setFieldCode(const wchar_t* code, int flags, QVArray<QVDbField*>* children) {
  return implOf(this)->setFieldCode(code, flags, children);
}

QVDB::String QVDbField::evaluatorId() const { return implOf(this)->evaluatorId; }

QVDB::ErrorStatus QVDbField::setEvaluatorId(const wchar_t* id) {
  // Only null is refused; an empty id is stored like any other.
  if (id == nullptr)
    return QVDB::eInvalidInput;
  implOf(this)->evaluatorId = id;
  return QVDB::eOk;
}

QVDbField::EvalOption QVDbField::evaluationOption() const {
  return static_cast<EvalOption>(implOf(this)->evaluationOption);
}

QVDB::ErrorStatus QVDbField::setEvaluationOption(EvalOption option) {
  implOf(this)->evaluationOption = option;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbField::postInDatabase(QVDbDatabase* database) { return implOf(this)->postInDatabase(database); }

QVDB::ErrorStatus QVDbField::evaluate(int context, QVDbDatabase* database, int* found, int* evaluated) {
  return implOf(this)->evaluate(context, database, found, evaluated);
}

// Points into the impl's own string, so the pointer holds only until that string changes or the
// field goes away. Copy the text to keep it longer.
const wchar_t* QVDbField::getValue() const { return implOf(this)->valueString.c_str(); }

QVDB::ErrorStatus QVDbField::getValue(wchar_t*& text) const {
  const QVDbFieldImpl* impl = implOf(this);
  // A value of unknown type means there is nothing to give; text is then left as the caller had
  // it.
  if (impl->value.dataType() == QVValue::kUnknown)
    return QVDB::eNotApplicable;
  const QVDB::String& shown = impl->valueString;
  // The trailing parentheses zero the buffer, and the copy below leaves the last element alone,
  // which ends the string. A text of 2 characters gets 3 elements, the third staying 0. The caller
  // owns the array and frees it with delete[].
  text = new wchar_t[shown.length() + 1]();
  std::wmemcpy(text, shown.c_str(), shown.length());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbField::getValue(QVValue& value) const {
  const QVDbFieldImpl* impl = implOf(this);
  // The argument is assigned only when the field holds a value of known type; otherwise it stays
  // as it was.
  if (impl->value.dataType() == QVValue::kUnknown)
    return QVDB::eNotApplicable;
  value = impl->value;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbField::getValue(QVFdFieldValue& value) const {
  const QVDbFieldImpl* impl = implOf(this);
  if (impl->value.dataType() == QVValue::kUnknown)
    return QVDB::eNotApplicable;
  value = impl->value;
  return QVDB::eOk;
}

const wchar_t* QVDbField::getFormat() const {
  QVDbFieldImpl* impl = implOf(this);
  // The format is made on first request and kept in the impl, so this const method can change the
  // impl. An empty format counts as not made yet.
  if (impl->format.isEmpty())
    impl->initFormatString();
  return impl->format.c_str();
}

QVDB::ErrorStatus QVDbField::setFormat(const wchar_t* format) {
  QVDbFieldImpl* impl = implOf(this);
  // Null is taken as an empty format, which lets the next getFormat build one afresh.
  impl->format = format != nullptr ? format : L"";
  // The value holds a format too, and both are set together so that they agree.
  impl->value.setFormat(impl->format.c_str());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbField::getData(const wchar_t* key, QVValue* value) const {
  return implOf(this)->getData(key, value);
}

QVDB::ErrorStatus QVDbField::setData(const wchar_t* key, const QVValue* value) {
  return implOf(this)->setData(key, value);
}

QVDB::ErrorStatus QVDbField::setField(const wchar_t*, QVDbField* child, QVDbObjectId& id) {
  if (child == nullptr)
    return QVDB::eInvalidInput;
  const QVDB::ErrorStatus status = implOf(this)->addChild(child);
  // The id is handed out only once the child was added; after a failure the caller's id is
  // untouched.
  if (status == QVDB::eOk)
    id = child->objectId();
  return status;
}

QVDB::ErrorStatus QVDbField::subClose() { return implOf(this)->subClose(); }

QVDB::ErrorStatus QVDbField::setInObject(QVDbObject*, const wchar_t*) { QV_NOT_IMPLEMENTED("setInObject"); }
int QVDbField::filingOption() const { QV_NOT_IMPLEMENTED("filingOption"); }
QVDB::ErrorStatus QVDbField::setFilingOption(int) { QV_NOT_IMPLEMENTED("setFilingOption"); }
QVDB::ErrorStatus QVDbField::convertToTextField() { QV_NOT_IMPLEMENTED("convertToTextField"); }
QVDB::ErrorStatus QVDbField::getFormat(wchar_t*&) const { QV_NOT_IMPLEMENTED("getFormat"); }
int QVDbField::dataType() const { QV_NOT_IMPLEMENTED("dataType"); }
bool QVDbField::hasHyperlink() const { QV_NOT_IMPLEMENTED("hasHyperlink"); }
QVDB::ErrorStatus QVDbField::getHyperlink(QVDB::String&, QVDB::String&, QVDB::String&) const {
  QV_NOT_IMPLEMENTED("getHyperlink");
}
QVDB::ErrorStatus QVDbField::setHyperlink(const wchar_t*, const wchar_t*, const wchar_t*) {
  QV_NOT_IMPLEMENTED("setHyperlink");
}
QVDB::ErrorStatus QVDbField::setHyperlink(const wchar_t*, const wchar_t*, const wchar_t*, int) {
  QV_NOT_IMPLEMENTED("setHyperlink");
}
QVDB::ErrorStatus QVDbField::removeHyperlink() { QV_NOT_IMPLEMENTED("removeHyperlink"); }
QVDB::ErrorStatus QVDbField::removeField(QVDbObjectId) { QV_NOT_IMPLEMENTED("removeField"); }
QVDB::ErrorStatus QVDbField::setData(const wchar_t*, const QVValue*, bool) { QV_NOT_IMPLEMENTED("setData"); }

// Looks the class up by name at each call. The result can be null, which queryX and asField both
// test for.
QVRxClass* QVDbField::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbField::pseudoConstructor() { return new QVDbField; }

// Registers the class under its name and DXF name, with pseudoConstructor as the factory for new
// fields. rxUninit takes the registration back.
void QVDbField::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbField::pseudoConstructor, kClassVersion, QVDB::kMRelease0,
               kProxyFlags, kDxfName, kAppName, 0);
}

void QVDbField::rxInit(void (*)()) { rxInit(); }

void QVDbField::rxUninit() { deleteQVRxClass(desc()); }

// ============================================================ evaluation over a drawing

namespace {

// Opens the id and asks the object for the field class. Null comes back for an id that does not
// open, for an object that is no field, and while the field class is not registered, so callers
// simply pass over such ids.
QVDbField* asField(const QVDbObjectId& id, QVDB::OpenMode mode) {
  QVRxObject* object = id.openObject(mode);
  QVRxClass* fieldClass = QVDbField::desc();
  if (object == nullptr || fieldClass == nullptr)
    return nullptr;
  return dynamic_cast<QVDbField*>(object->queryX(fieldClass));
}

// The fields a drawing lists, in list order.
void appendListedFields(QVDbDatabase* database, QVArray<QVDbObjectId>& ids) {
  // The cast of a null object is null again, so one test below covers both a dictionary that does
  // not open and an object of another type.
  auto* root = dynamic_cast<QVDbDictionary*>(database->getNamedObjectsDictionaryId().openObject(QVDB::kForRead));
  QVDbObjectId listId;
  if (root == nullptr || root->getAt(kFieldListKey, listId) != QVDB::eOk)
    return;
  auto* list = dynamic_cast<QVDbFieldList*>(listId.openObject(QVDB::kForRead));
  if (list == nullptr)
    return;
  for (int i = 0; i < list->fieldCount(); ++i) {
    const QVDbObjectId id = list->getFieldAt(i);
    // The list can hold null or erased entries; they are left out here, before their depth is
    // worked out.
    if (!id.isNull() && !id.isEffectivelyErased())
      ids.push_back(id);
  }
}

// The fields of the drawing and of every loaded external reference.
void appendDrawingFields(QVDbDatabase* database, QVArray<QVDbObjectId>& ids) {
  appendListedFields(database, ids);
  QVDbBlockTable* blocks = nullptr;
  if (database->getBlockTable(blocks, QVDB::kForRead) != QVDB::eOk || blocks == nullptr)
    return;
  QVDbSymbolTableIterator* raw = nullptr;
  if (blocks->newIterator(raw, true, true) != QVDB::eOk || raw == nullptr)
    return;
  // The iterator came back through a raw pointer; from here on it is freed on every way out.
  std::unique_ptr<QVDbSymbolTableIterator> it(raw);
  // Starts with the host drawing, so a reference that leads back to it is not listed again. Two
  // block records that share one external database also add its fields once.
  std::unordered_set<const QVDbDatabase*> seen{database};
  for (; !it->done(); it->step(true, true)) {
    QVDbSymbolTableRecord* record = nullptr;
    if (it->getRecord(record, QVDB::kForRead) != QVDB::eOk)
      continue;
    auto* block = dynamic_cast<QVDbBlockTableRecord*>(record);
    // Null for a block that is no external reference or whose drawing is not loaded; such a record
    // adds nothing.
    QVDbDatabase* xref = block != nullptr ? block->xrefDatabase(false) : nullptr;
    if (xref != nullptr && seen.insert(xref).second)
      appendListedFields(xref, ids);
  }
}

// The fields that the objects keep in their field dictionaries.
void appendObjectFields(const std::set<QVDbObjectId>& objects, QVArray<QVDbObjectId>& ids) {
  for (const QVDbObjectId& id : objects) {
    if (!id.isValid())
      continue;
    auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
    QVDbDictionary* fields = nullptr;
    // An object without a field dictionary is the ordinary case, not an error, and is passed over.
    if (object == nullptr || object->getFieldDictionary(fields, QVDB::kForRead) != QVDB::eOk || fields == nullptr)
      continue;
    std::unique_ptr<QVDbDictionaryIterator> entry(fields->newIterator());
    for (; entry != nullptr && !entry->done(); entry->next())
      ids.push_back(entry->objectId());
  }
}

// The children of the fields, level after level, each once.
void appendChildFields(QVArray<QVDbObjectId>& ids) {
  // Holds the starting ids as well, so a child already listed is not added a second time, and a
  // ring of children comes to an end. Repeats within the starting list itself stay.
  std::set<QVDbObjectId> seen(ids.begin(), ids.end());
  // A copy, because ids grows while the levels are walked. With A holding B and C, and B holding C
  // too, the first round adds B and C; the second finds C already seen, leaves next empty and ends
  // the loop.
  QVArray<QVDbObjectId> level = ids;
  while (!level.isEmpty()) {
    QVArray<QVDbObjectId> next;
    for (const QVDbObjectId& id : level) {
      QVDbField* field = asField(id, QVDB::kForRead);
      if (field == nullptr)
        continue;
      for (int j = 0; j < field->childCount(); ++j) {
        QVDbField* child = nullptr;
        if (field->getChild(j, child, QVDB::kForRead) == QVDB::eOk && seen.insert(child->objectId()).second)
          next.push_back(child->objectId());
      }
    }
    for (const QVDbObjectId& id : next)
      ids.push_back(id);
    level = next;
  }
}

// How many owners lie above the object: children, which their parents own,
// lie deeper than their parents.
int ownerDepth(const QVDbObjectId& id) {
  int depth = 0;
  std::unordered_set<const QVDbStub*> seen;
  auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
  while (object != nullptr) {
    const QVDbObjectId owner = object->ownerId();
    // The chain ends at an object without an owner, or at an owner met before, which keeps a ring
    // from looping forever. If X and Y own each other, the walk from X counts Y, then X, meets Y
    // again and stops at 2.
    if (owner.isNull() || !seen.insert(static_cast<QVDbStub*>(owner)).second)
      break;
    object = dynamic_cast<QVDbObject*>(owner.openObject(QVDB::kForRead));
    // Only owners that open are counted; an object that does not open itself has depth 0.
    if (object != nullptr)
      ++depth;
  }
  return depth;
}

// Records the objects that an object owns or points to hard, as its DWG
// fields name them.
class IdCollector : public QVDwgStream {
 public:
  // Keeps a reference to the caller's set, so that set must outlive the collector. It is read
  // here, not changed.
  IdCollector(std::set<QVDbObjectId>& ids, QVDbDatabase* database) : m_ids(ids), m_database(database) {}

  void WriteHardOwnershipId(const QVDbObjectId& id) override { record(id); }
  void WriteHardPointerId(const QVDbObjectId& id) override { record(id); }
  // Soft references do not make an object part of the text, so both soft kinds are dropped.
  void WriteSoftOwnershipId(const QVDbObjectId&) override {}
  void WriteSoftPointerId(const QVDbObjectId&) override {}
  QVDbDatabase* database() const override { return m_database; }

  // New ids gather apart from the known ones, so a round walks an unchanged set, and an empty
  // result tells the caller that nothing new turned up.
  std::set<QVDbObjectId>& found() { return m_found; }

 private:
  void record(QVDbObjectId id) {
    // Redirected before the lookup, so that the id compared and stored is the one the object goes
    // by now.
    id.convertToRedirectedId();
    if (!id.isValid() || m_ids.count(id) != 0)
      return;
    // What an attribute definition owns is no object of the text.
    QVDbStub* stub = static_cast<QVDbStub*>(id);
    // A stub without an owner gives a null owner, and the attribute definition test below then
    // lets the id through.
    auto* owner = stub->OwnerId() != nullptr ? dynamic_cast<QVDbObject*>(QVDbObjectId(stub->OwnerId()).openObject())
                                             : nullptr;
    QVRxClass* definition = QVDbAttributeDefinition::desc();
    if (owner != nullptr && definition != nullptr && owner->isKindOf(definition))
      return;
    m_found.insert(id);
  }

  std::set<QVDbObjectId>& m_ids;
  std::set<QVDbObjectId> m_found;
  QVDbDatabase* m_database;
};

}  // namespace

// Widens the set until it is closed under hard references. Each round files the objects known so
// far into a collector and merges what they name. From a text that names a dictionary that names a
// field, round one adds the dictionary, round two the field, and a later round that finds nothing
// ends the loop.
void collectOwnedObjects(QVDbDatabase* database, std::set<QVDbObjectId>& ids) {
  std::set<QVDbObjectId> blocksFiled;
  for (;;) {
    IdCollector collector(ids, database);
    for (const QVDbObjectId& id : ids) {
      auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
      if (object == nullptr)
        continue;
      try {
        object->dwgOutFields(&collector);
        if (auto* reference = dynamic_cast<QVDbBlockReference*>(object)) {
          const QVDbObjectId block = reference->blockTableRecord();
          // The record of an inserted block is filed along with the reference. blocksFiled
          // outlives the rounds, so each record is filed once; the ids it named are in the set by
          // the next round.
          auto* record = blocksFiled.insert(block).second ? dynamic_cast<QVDbObject*>(block.openObject()) : nullptr;
          if (record != nullptr)
            record->dwgOutFields(&collector);
        }
      } catch (const std::exception&) {
        // An object that cannot file itself names nothing more.
      }
    }
    if (collector.found().empty())
      return;
    // Merged only after the walk over ids is over. Every round that gets here adds at least one
    // id, so the loop ends once the reachable objects run out.
    ids.insert(collector.found().begin(), collector.found().end());
  }
}

QVDB::ErrorStatus acdbEvaluateFields(const QVDbObjectIdArray& objectIds, int context,
                                     const QVDbObjectIdArray* fieldsToEvaluate, const wchar_t* evaluatorId,
                                     QVDbDatabase* database, QVFd::EvalFields flags, int* found, int* evaluated,
                                     bool countTextFields) {
  const bool recursive = (flags & QVFd::kEvalRecursive) != 0;
  QVArray<QVDbObjectId> ids;
  // The sources are tried in order: the given fields, then the fields of the given objects, then
  // the whole drawing. Only the first id of a list is tested, so a list that starts with a null id
  // counts as not given.
  if (fieldsToEvaluate != nullptr && !fieldsToEvaluate->isEmpty() && !(*fieldsToEvaluate)[0].isNull()) {
    ids = *fieldsToEvaluate;
  } else if (!objectIds.isEmpty() && !objectIds[0].isNull()) {
    std::set<QVDbObjectId> objects(objectIds.begin(), objectIds.end());
    // Done before the dictionaries are read, so that fields of owned objects are found as well as
    // those of the objects passed in.
    if (recursive)
      collectOwnedObjects(database, objects);
    appendObjectFields(objects, ids);
  } else {
    // The drawing is needed as a source only on this path, so null is refused only here.
    if (database == nullptr)
      return QVDB::eInvalidInput;
    appendDrawingFields(database, ids);
  }
  if (recursive)
    appendChildFields(ids);

  // Deepest first: a child field, owned by its parent, before the parent.
  std::vector<std::pair<int, QVDbObjectId>> ordered;
  // The depth is worked out once for each field, since it opens the whole chain of owners and the
  // sort compares an entry many times.
  for (const QVDbObjectId& id : ids)
    ordered.emplace_back(ownerDepth(id), id);
  // The stable sort keeps fields of equal depth in the order they were gathered: depths 3, 5, 5
  // become 5, 5, 3 with the two fives in their old order.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });

  // Only the fields of that evaluator.
  if (evaluatorId != nullptr && *evaluatorId != L'\0') {
    const QVDB::String wanted = evaluatorId;
    // Ids that do not open as a field leave the list together with those of other evaluators.
    // Letter case does not matter in the comparison.
    ordered.erase(std::remove_if(ordered.begin(), ordered.end(),
                                 [&wanted](const auto& entry) {
                                   const QVDbField* field = asField(entry.second, QVDB::kForRead);
                                   return field == nullptr || field->evaluatorId().compareNoCase(wanted) != 0;
                                 }),
                  ordered.end());
  }

  // The counts are cleared only now, so a return with eInvalidInput leaves the caller's numbers
  // alone. Either pointer may be null.
  if (found != nullptr)
    *found = 0;
  if (evaluated != nullptr)
    *evaluated = 0;
  for (const auto& entry : ordered) {
    // Opened again, now for writing, because evaluating stores its result in the field.
    QVDbField* field = asField(entry.second, QVDB::kForWrite);
    if (field == nullptr)
      continue;
    // A text field that is not to be counted is still evaluated; it just gets null in place of
    // both counters.
    const bool counted = countTextFields || !field->isTextField();
    // The status of a single field is not looked at: the fields after it still get their turn, and
    // the function returns eOk.
    field->evaluate(context, database, counted ? found : nullptr, counted ? evaluated : nullptr);
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus acdbEvaluateFields(const QVDbObjectId& objectId, int context, const wchar_t* evaluatorId,
                                     QVDbDatabase* database, QVFd::EvalFields flags, int* found, int* evaluated) {
  QVDbObjectIdArray ids;
  ids.push_back(objectId);
  // A null objectId makes the list start with a null id, which selects the whole drawing. Text
  // fields are counted on this path.
  return acdbEvaluateFields(ids, context, nullptr, evaluatorId, database, flags, found, evaluated, true);
}

QVDB::ErrorStatus acdbEvaluateFields(const QVDbObjectId& objectId, int context,
                                     const QVDbObjectIdArray* fieldsToEvaluate, const wchar_t* evaluatorId,
                                     QVDbDatabase* database, QVFd::EvalFields flags, int* found, int* evaluated) {
  QVDbObjectIdArray ids;
  ids.push_back(objectId);
  // A field list that starts with a valid id takes precedence, and objectId then plays no part in
  // the choice.
  return acdbEvaluateFields(ids, context, fieldsToEvaluate, evaluatorId, database, flags, found, evaluated, true);
}

// ============================================================ markers

void acdbGetFieldMarkers(const wchar_t*&, const wchar_t*&) { QV_NOT_IMPLEMENTED("acdbGetFieldMarkers"); }
bool acdbHasFields(const wchar_t*) { QV_NOT_IMPLEMENTED("acdbHasFields"); }
QVDB::ErrorStatus acdbFindField(const wchar_t*, int, int&, int&) { QV_NOT_IMPLEMENTED("acdbFindField"); }
QVDB::ErrorStatus acdbMakeFieldCode(const wchar_t*, wchar_t*&) { QV_NOT_IMPLEMENTED("acdbMakeFieldCode"); }
QVDB::ErrorStatus acdbConvertFieldsToText(QVDbDatabase*, const QVArray<QVDB::String>*, QVFd::ConvertFieldToText) {
  QV_NOT_IMPLEMENTED("acdbConvertFieldsToText");
}
QVDB::ErrorStatus acdbConvertFieldsToText(const QVDbObjectIdArray&, const QVArray<QVDB::String>*,
                                          QVFd::ConvertFieldToText) {
  QV_NOT_IMPLEMENTED("acdbConvertFieldsToText");
}
QVDB::ErrorStatus acdbEvaluateFields(const QVDbObjectIdArray&, int, const wchar_t*, QVDbDatabase*, QVFd::EvalFields,
                                     int*, int*) {
  QV_NOT_IMPLEMENTED("acdbEvaluateFields");
}
