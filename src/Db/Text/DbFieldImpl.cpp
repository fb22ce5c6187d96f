#include "Text/DbFieldImpl.h"

#include <QV/Base/DbStub.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/CharMapper.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFieldList.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSystemInternals.h>
#include <QV/Db/FdFieldEngine.h>
#include <QV/Db/FdFieldEvaluator.h>
#include <QV/Logger/Log.h>

#include "Objects/ValueImpl.h"
#include "Text/FdFieldImpl.h"

#include <cstdint>
#include <cwchar>
#include <memory>
#include <vector>

namespace {

constexpr wchar_t kOpenMarker[] = L"%<";
constexpr wchar_t kCodeOpen[] = L"%<\\";
constexpr wchar_t kCloseMarker[] = L">%";
constexpr wchar_t kFormatOption[] = L"\\f";
constexpr wchar_t kFormatOptionInCode[] = L" \\f ";
constexpr wchar_t kHyperlinkOption[] = L" \\href ";
constexpr wchar_t kObjectIdMarker[] = L"%<\\_ObjId ";
constexpr wchar_t kEmptyDisplay[] = L"----";
constexpr wchar_t kPrecisionMark[] = L"%pr";
constexpr wchar_t kPrecisionCode[] = L"%%pr";
constexpr wchar_t kTextChecksumKey[] = L"ACFD_FIELDTEXT_CHECKSUM";
// The markers of children and objects: by index in a stored code, by their
// number in memory in a code handed out.
constexpr wchar_t kChildIndexMarker[] = L"%<\\_FldIdx ";
constexpr wchar_t kObjectIndexMarker[] = L"%<\\_ObjIdx ";
constexpr wchar_t kChildIdMarker[] = L"%<\\_FldId ";
constexpr wchar_t kObjectIdMarkerStart[] = L"%<\\_ObjId ";
// A value whose format no field may extend.
constexpr std::uint32_t kFixedFormat = 0x4;
// The unit-type bit of angles.
constexpr int kAngularUnit = 0x2;
// The value format option of expressions.
constexpr int kExpressionFormat = 2;
// The object base's status bit under which a closed field does nothing.
constexpr std::uint32_t kCloseSkipped = 0x2000;

std::uint64_t identity(const QVDbObjectId& id) {
  return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(static_cast<QVDbStub*>(id)));
}

QVDB::String numbered(const wchar_t* format, unsigned long long number) {
  QVDB::String text;
  text.format(format, number);
  return text;
}

QVDB::String childMarker(unsigned index) { return QVDbFieldImpl::childMarker(index); }
QVDB::String objectMarker(unsigned index) { return numbered(L"%%<\\_ObjIdx %llu>%%", index); }
QVDB::String fieldReference(const QVDbObjectId& id) { return numbered(L"%%<\\_FldId %llu>%%", identity(id)); }
QVDB::String objectReference(const QVDbObjectId& id) { return numbered(L"%%<\\_ObjId %llu>%%", identity(id)); }

bool contains(const QVDB::String& text, const wchar_t* part) { return text.find(part) != QVDB::String::npos; }

bool startsAt(const QVDB::String& text, unsigned long at, const wchar_t* part) {
  const unsigned long n = std::wcslen(part);
  return at + n <= text.length() && std::wmemcmp(text.c_str() + at, part, n) == 0;
}

// Cuts the text before the first occurrence of part.
void cutBefore(QVDB::String& text, const wchar_t* part) {
  const auto at = text.find(part);
  if (at != QVDB::String::npos)
    text = text.substr(0, at);
}

// A marker of a child or an object at `at` ("%<\_FldIdx 3>%" and its
// kin): its end and the number in it.
bool markerAt(const QVDB::String& text, unsigned long at, const wchar_t* start, unsigned long& end,
              unsigned long long& number) {
  if (!startsAt(text, at, start))
    return false;
  unsigned long i = at + std::wcslen(start);
  const unsigned long digits = i;
  number = 0;
  while (i < text.length() && text[i] >= L'0' && text[i] <= L'9') {
    number = number * 10 + static_cast<unsigned long long>(text[i] - L'0');
    ++i;
  }
  if (i == digits || !startsAt(text, i, kCloseMarker))
    return false;
  end = i + 2;
  return true;
}

bool anyMarkerAt(const QVDB::String& text, unsigned long at, unsigned long& end) {
  unsigned long long number = 0;
  for (const wchar_t* start : {kChildIndexMarker, kObjectIndexMarker, kChildIdMarker, kObjectIdMarkerStart})
    if (markerAt(text, at, start, end, number))
      return true;
  return false;
}

// The field codes at the top level of a text, as [start, end) spans; the
// markers of children and objects are passed over, and an open without its
// close stays text.
std::vector<std::pair<unsigned long, unsigned long>> topLevelCodes(const QVDB::String& text) {
  std::vector<std::pair<unsigned long, unsigned long>> spans;
  unsigned long depth = 0;
  unsigned long start = 0;
  unsigned long i = 0;
  while (i < text.length()) {
    unsigned long end = 0;
    if (anyMarkerAt(text, i, end)) {
      i = end;
    } else if (startsAt(text, i, kCodeOpen)) {
      if (depth++ == 0)
        start = i;
      i += 3;
    } else if (depth > 0 && startsAt(text, i, kCloseMarker)) {
      i += 2;
      if (--depth == 0)
        spans.emplace_back(start, i);
    } else {
      ++i;
    }
  }
  return spans;
}

using Child = QVDbFieldImpl::Child;

bool sameChild(const Child& a, const Child& b) {
  return (a.field != nullptr && a.field == b.field) || (!a.id.isNull() && a.id == b.id);
}

int indexOf(const std::vector<Child>& children, const Child& child) {
  for (std::size_t i = 0; i < children.size(); ++i)
    if (sameChild(children[i], child))
      return static_cast<int>(i);
  return -1;
}

// The fields made for a code until the code is taken; freed unless taken.
struct MadeFields {
  std::vector<QVDbField*> fields;
  ~MadeFields() {
    for (QVDbField* field : fields)
      delete field;
  }
  void keep() { fields.clear(); }
};

QVDbField* newField() {
  QVRxClass* cls = QVDbField::desc();
  QVRxObject* made = cls != nullptr && cls->constructor() != nullptr ? cls->create() : new QVDbField;
  auto* field = dynamic_cast<QVDbField*>(made);
  if (field == nullptr)
    delete made;
  return field;
}

// Deeper nesting of field codes stays text: a text from a file must not run
// the code out of stack.
constexpr int kMaxNesting = 64;

// The code of a nested field with the markers of the children it names
// renumbered into `taken`, which those children join.
QVDB::String renumberChildren(const QVDB::String& code, const std::vector<QVDbFieldImpl::Child>& children,
                              std::vector<bool>& moved, QVArray<QVDbField*>& taken) {
  QVDB::String out;
  for (unsigned long i = 0; i < code.length();) {
    unsigned long end = 0;
    unsigned long long number = 0;
    if (markerAt(code, i, kChildIndexMarker, end, number) && number < children.size() &&
        children[number].field != nullptr) {
      unsigned at = 0;
      if (!taken.find(children[number].field, at)) {
        at = taken.size();
        taken.push_back(children[number].field);
      }
      moved[number] = true;
      out += childMarker(at);
      i = end;
    } else {
      out += code[i++];
    }
  }
  return out;
}

// The markers of children that kept their place in the field, at their new
// index; others stay as they are.
QVDB::String remapChildren(const QVDB::String& code, const std::vector<int>& place) {
  QVDB::String out;
  for (unsigned long i = 0; i < code.length();) {
    unsigned long end = 0;
    unsigned long long number = 0;
    if (markerAt(code, i, kChildIndexMarker, end, number) && number < place.size() && place[number] >= 0) {
      out += childMarker(static_cast<unsigned>(place[number]));
      i = end;
    } else {
      out += code[i++];
    }
  }
  return out;
}

// The evaluator named by a code "\AcVar Date": the word after the backslash.
QVDB::String evaluatorOfCode(const QVDB::String& code) {
  if (code.isEmpty() || code[0] != L'\\')
    return QVDB::String();
  unsigned long end = 1;
  while (end < code.length() && code[end] != L' ' && code[end] != L'\t')
    ++end;
  return code.substr(1, end - 1);
}

}  // namespace

// ============================================================ children

QVDbFieldContainer::~QVDbFieldContainer() { clearEntityList(); }

void QVDbFieldContainer::clearEntityList() {
  for (QVDbField* field : m_fields)
    if (field != nullptr && !field->isDBRO())
      delete field;
  m_fields.clear();
  m_ids.clear();
  m_pointerMode = false;
}

void QVDbFieldContainer::append(QVDbField* field) {
  if (m_pointerMode)
    m_fields.push_back(field);
}

void QVDbFieldContainer::append(const QVDbObjectId& id) {
  if (!m_pointerMode)
    m_ids.push_back(id);
}

void QVDbFieldContainer::reserveIds(unsigned count) {
  if (!m_pointerMode)
    m_ids.reserve(count);
}

QVDbField* QVDbFieldContainer::getFieldAt(unsigned index, QVDB::OpenMode mode) const {
  if (index >= numEntries())
    return nullptr;
  QVRxObject* object = m_pointerMode ? m_fields[index] : m_ids[index].openObject(mode);
  if (object == nullptr || QVDbField::desc() == nullptr)
    return nullptr;
  return dynamic_cast<QVDbField*>(object->queryX(QVDbField::desc()));
}

QVDbObjectId QVDbFieldContainer::idAt(unsigned index) const {
  if (index >= numEntries())
    return QVDbObjectId();
  return m_pointerMode ? (m_fields[index] != nullptr ? m_fields[index]->objectId() : QVDbObjectId()) : m_ids[index];
}

QVArray<QVDbField*> QVDbFieldContainer::releaseFields() {
  QVArray<QVDbField*> fields;
  fields.swap(m_fields);
  return fields;
}

void QVDbFieldContainer::setIds(const QVArray<QVDbObjectId>& ids) {
  clearEntityList();
  m_ids = ids;
}

void QVDbFieldContainer::setFields(const QVArray<QVDbField*>& fields) {
  m_ids.clear();
  m_pointerMode = true;
  m_fields = fields;
}

// ============================================================ the field

const wchar_t QVDbFieldImpl::kTextEvaluator[] = L"_text";

QVDbFieldImpl::QVDbFieldImpl() = default;

QVDbFieldImpl::~QVDbFieldImpl() = default;

QVDB::String QVDbFieldImpl::childMarker(unsigned index) { return numbered(L"%%<\\_FldIdx %llu>%%", index); }

QVDbFieldImpl* QVDbFieldImpl::getImpl(const QVDbField* field) {
  return dynamic_cast<QVDbFieldImpl*>(QVDbObjectImpl::getImpl(field));
}

// A field outside a drawing has no stub to find it by.
QVDbField* QVDbFieldImpl::field() const {
  QVDbObject* object = publicObject() != nullptr ? publicObject() : getObject();
  return dynamic_cast<QVDbField*>(object);
}

bool QVDbFieldImpl::isTextField() const { return evaluatorId == kTextEvaluator && childFields.numEntries() > 0; }

// --- the code

void QVDbFieldImpl::replaceChildCodes(QVDB::String& code, int flags) const {
  Visited visited{this};
  replaceChildCodes(code, flags, visited);
}

void QVDbFieldImpl::replaceChildCodes(QVDB::String& code, int flags, Visited& visited) const {
  if (visited.size() > kMaxNesting)
    return;
  for (unsigned i = 0; i < childFields.numEntries(); ++i) {
    QVDbField* child = childFields.getFieldAt(i, QVDB::kForRead);
    QVDbFieldImpl* childImpl = child != nullptr ? getImpl(child) : nullptr;
    // A child met on the way down would rebuild its own code for ever: its
    // marker stays.
    if (childImpl == nullptr || !visited.insert(childImpl).second)
      continue;
    QVArray<QVDbField*> only;
    only.push_back(child);
    QVDB::String childCode;
    childImpl->getFieldCode(childCode, flags, &only, visited);
    visited.erase(childImpl);
    code.replace(childMarker(i).c_str(), childCode.c_str());
  }
}

QVDB::ErrorStatus QVDbFieldImpl::getFieldCode(QVDB::String& code, int flags, QVArray<QVDbField*>* fields) {
  Visited visited{this};
  return getFieldCode(code, flags, fields, visited);
}

QVDB::ErrorStatus QVDbFieldImpl::getFieldCode(QVDB::String& code, int flags, QVArray<QVDbField*>* fields,
                                              Visited& visited) {
  constexpr int kRaw = QVDbField::kFieldCodeRaw;
  constexpr int kEvaluated = QVDbField::kEvaluatedText;
  constexpr int kChildren = QVDbField::kEvaluatedChildren;
  constexpr int kReference = QVDbField::kObjectReference;
  constexpr int kMarkers = QVDbField::kAddMarkers;
  constexpr int kStrip = QVDbField::kStripOptions;
  constexpr int kAsReferences = QVDbField::kChildrenAsReferences;
  constexpr int kExpression = QVDbField::kForExpression;

  const int own = (flags & kAsReferences) != 0 ? flags & ~kReference : flags;
  const int base = (flags & kAsReferences) != 0 ? (flags & ~(kReference | kAsReferences)) | kReference : flags;
  const int childFlags =
      (own & (kAsReferences | kReference | kChildren)) == kChildren ? (base & ~(kEvaluated | kChildren)) | kEvaluated
                                                                     : base;
  QVDB::String c = fieldCode;
  if (evaluatorId == kTextEvaluator) {
    replaceChildCodes(c, childFlags, visited);
    code = c;
    return QVDB::eOk;
  }

  QVValueImpl* valueImpl = QVValueImpl::getImpl(&value);
  if ((own & kEvaluated) != 0) {
    QVFdFieldEvaluator* evaluator = nullptr;
    if (!evaluatorId.isEmpty() && fields != nullptr && !fields->isEmpty())
      evaluator = qvdbGetFieldEngine()->getEvaluator(evaluatorId.c_str());
    if (evaluationStatus != kNotYetEvaluated && evaluationStatus != kSuccess) {
      c = evaluationStatus == kNoEvaluator ? valueImpl->format(database()) : valueString;
    } else if ((own & kExpression) != 0) {
      c = valueImpl->format(static_cast<QVValue::FormatOption>(kExpressionFormat), database());
    } else {
      bool formatted = false;
      if (evaluator != nullptr) {
        for (QVDbField* each : *fields) {
          if (evaluator->format(each, valueString) == QVDB::eOk) {
            state |= kStateFormatted;
            formatted = true;
          }
        }
      }
      if (!formatted) {
        if (value.getFormat() == nullptr)
          setDataFormat();
        valueString = valueImpl->format(database());
      }
      c = valueString;
    }
    if (c.isEmpty())
      c = kEmptyDisplay;
  } else if ((own & kReference) != 0) {
    c = fieldReference(objectId());
  } else {
    if ((own & kStrip) != 0) {
      QVDB::String option = kFormatOption;
      option += L" ";
      option += evaluatorId;
      option += L" ";
      c.replace(option.c_str(), L"");
      cutBefore(c, kFormatOptionInCode);
      cutBefore(c, kHyperlinkOption);
      c.trimLeft();
      c.trimRight();
    }
    if ((own & kExpression) != 0 && contains(c, kObjectIdMarker))
      return QVDB::eOk;
    for (unsigned i = 0; i < objectIds.size(); ++i) {
      const QVDB::String replacement = (own & (kRaw | kAsReferences)) != 0
                                           ? objectReference(objectIds[i])
                                           : numbered(L"%llu", identity(objectIds[i]));
      c.replace(objectMarker(i).c_str(), replacement.c_str());
    }
    replaceChildCodes(c, childFlags, visited);
  }

  const unsigned long length = c.length();
  if ((own & kMarkers) != 0) {
    if ((own & (kAsReferences | kEvaluated)) != kAsReferences && c.find(kOpenMarker) != 0) {
      QVDB::String marked = kOpenMarker;
      marked += c;
      marked += kCloseMarker;
      c = marked;
    }
  } else if ((own & (kReference | kEvaluated)) != kReference && length >= 2 && c.find(kOpenMarker) == 0 &&
             c.find(kCloseMarker) == length - 2) {
    c = c.substr(2, length - 4);
  }
  code = c;
  return QVDB::eOk;
}

void QVDbFieldImpl::initFormatString() {
  const auto p = fieldCode.find(kFormatOption);
  if (p == QVDB::String::npos)
    return;
  const unsigned long start = p;
  const auto q = fieldCode.find(L'"', start + 1);
  if (q == QVDB::String::npos) {
    format = fieldCode.substr(start + 2 <= fieldCode.length() ? start + 2 : fieldCode.length());
    format.trimLeft();
    format.trimRight();
    return;
  }
  const unsigned long open = q;
  for (unsigned long r = open + 1; r < fieldCode.length(); ++r) {
    if (fieldCode[r] == L'"' && fieldCode[r - 1] != L'\\') {
      format = fieldCode.substr(open + 1, r - open - 1);
      return;
    }
  }
  QVDB::String rest = fieldCode.substr(start + 3 <= fieldCode.length() ? start + 3 : fieldCode.length());
  rest.replace(L"\"", L"");
  format = rest;
}

void QVDbFieldImpl::setDataFormat() {
  if (format.isEmpty() && contains(fieldCode, kFormatOption))
    initFormatString();
  QVValueImpl* valueImpl = QVValueImpl::getImpl(&value);
  if ((valueImpl->flags() & kFixedFormat) != 0)
    return;
  QVDB::String f = format;
  const QVValue::DataType type = value.dataType();
  const bool numeric = type == QVValue::kDouble || type == QVValue::kPoint || type == QVValue::k3dPoint;
  if (numeric && !contains(f, kPrecisionMark) && database() != nullptr) {
    const bool angular = (static_cast<int>(value.unitType()) & kAngularUnit) != 0;
    f += kPrecisionCode;
    f += QVDB::String::to_string(angular ? database()->auprec() : database()->luprec());
  }
  value.setFormat(f.c_str());
}

// --- evaluation

QVDB::ErrorStatus QVDbFieldImpl::evaluate(int context, QVDbDatabase* db, int* found, int* evaluated) {
  if (found != nullptr)
    ++*found;
  if (context != 0 && (context & evaluationOption) == 0)
    return QVDB::eOk;
  if (db == nullptr)
    db = database();
  QVDbField* self = field();
  QVFdFieldEngine* engine = qvdbGetFieldEngine();
  QVFdFieldEvaluator* evaluator = nullptr;
  if (evaluatorId.isEmpty()) {
    const wchar_t* claimed = nullptr;
    evaluator = engine->findEvaluator(self, claimed);
    evaluatorId = claimed != nullptr ? claimed : L"";
  } else {
    evaluator = engine->getEvaluator(evaluatorId.c_str());
  }
  if (evaluator == nullptr) {
    evaluationStatus = kNoEvaluator;
    return QVDB::eFailedToEvaluate;
  }
  auto result = std::make_unique<QVFdFieldResultImpl>();
  const QVDB::ErrorStatus answer = evaluator->evaluate(self, context, db, result.get());
  if (answer == QVDB::eInvalidInput) {
    // The evaluator could not take this field: it keeps what it showed,
    // marked as failed, instead of a stand-in's "not yet evaluated".
    Log::Get("core")->warn(QVDB::DbMessages::kFieldNotEvaluatedLog, evaluatorId.ToUtf8().c_str());
    evaluationStatus = QVDbField::kOtherError;
    errorCode = result->errorCode;
    errorMessage = result->message;
    valueString = qvdbGetFieldEngineValueByError(valueString);
    state = kStateFailed;
    return answer;
  }
  evaluationStatus = result->status;
  errorCode = result->errorCode;
  errorMessage = result->message;
  if (answer == QVDB::eOk && evaluationStatus == kSuccess) {
    if (evaluated != nullptr)
      ++*evaluated;
    value = result->value;
    state = kStateEvaluated;
    if (format.isEmpty() && contains(fieldCode, kFormatOption))
      initFormatString();
    if (!format.isEmpty())
      state |= kStateFormatted;
    value.setFormat(format.c_str());
    evaluator->format(self, valueString);
  } else if (answer != QVDB::eNotImplementedYet &&
             (evaluationStatus == QVDbField::kSyntaxError || (state & kStateFormatted) == 0)) {
    valueString = qvdbGetFieldEngineValueByError(valueString);
    state = kStateFailed;
  }
  return answer;
}

// --- named data

QVDB::ErrorStatus QVDbFieldImpl::getData(const wchar_t* key, QVValue* out) const {
  if (key == nullptr || out == nullptr)
    return QVDB::eInvalidInput;
  for (const DataItem& item : data) {
    if (item.first == key) {
      *out = item.second;
      return QVDB::eOk;
    }
  }
  return QVDB::eInvalidInput;
}

QVDB::ErrorStatus QVDbFieldImpl::setData(const wchar_t* key, const QVValue* newValue) {
  if (key == nullptr)
    return QVDB::eInvalidInput;
  const bool valid = newValue != nullptr && newValue->isValid();
  for (unsigned i = 0; i < data.size(); ++i) {
    if (data[i].first != key)
      continue;
    if (!valid) {
      data.erase(data.begin() + i);
      return QVDB::eInvalidInput;
    }
    data[i].second = QVFdFieldValue(*newValue);
    return QVDB::eOk;
  }
  if (!valid)
    return QVDB::eInvalidInput;
  data.push_back(DataItem(QVDB::String(key), QVFdFieldValue(*newValue)));
  return QVDB::eOk;
}

// --- children and the drawing

void QVDbFieldImpl::setChildren(const std::vector<Child>& wanted, const std::vector<Child>& spared) {
  QVDbDatabase* db = database();
  const QVDbObjectId own = objectId();
  const bool resident = db != nullptr && !own.isNull();
  // What the field held, to part with what it no longer holds.
  std::vector<Child> former;
  for (unsigned i = 0; i < childFields.numEntries(); ++i)
    former.push_back({childFields.isPointerMode() ? childFields.getFieldAt(i, QVDB::kForRead) : nullptr,
                      childFields.idAt(i)});
  // The fields held in memory are parted with below, one by one.
  childFields.releaseFields();

  std::vector<Child> kept = wanted;
  if (resident) {
    QVArray<QVDbObjectId> ids;
    for (Child& child : kept) {
      if (child.field != nullptr) {
        if (!child.field->isDBRO())
          getImpl(child.field)->postInDatabase(db);
        child.id = child.field->objectId();
        if (child.field->ownerId() != own)
          child.field->setOwnerId(own);
      }
      if (!child.id.isNull()) {
        ids.push_back(child.id);
        qvdbAddToFieldList(db, child.id);
      }
    }
    childFields.setIds(ids);
  } else {
    QVArray<QVDbField*> fields;
    for (const Child& child : kept)
      if (child.field != nullptr)
        fields.push_back(child.field);
    childFields.setFields(fields);
  }

  for (const Child& child : former) {
    if (indexOf(kept, child) >= 0 || indexOf(spared, child) >= 0)
      continue;
    if (child.field != nullptr && !child.field->isDBRO()) {
      delete child.field;
    } else if (resident && !child.id.isNull()) {
      // A child the field owns goes with its place in the field.
      auto* dropped = dynamic_cast<QVDbObject*>(child.id.openObject(QVDB::kForWrite));
      if (dropped != nullptr && dropped->ownerId() == own)
        dropped->erase(true);
    }
  }
}

QVDB::ErrorStatus QVDbFieldImpl::postInDatabase(QVDbDatabase* db) {
  if (db == nullptr)
    return QVDB::eNoDatabase;
  QVDbField* self = field();
  if (self == nullptr)
    return QVDB::eInvalidInput;
  if (self->isDBRO()) {
    if (database() != db)
      return QVDB::eWrongDatabase;
  } else {
    QVDbObjectId id;
    const QVDB::ErrorStatus added = db->addAcDbObject(id, self);
    if (added != QVDB::eOk)
      return added;
  }
  if (childFields.isPointerMode()) {
    std::vector<Child> children;
    for (unsigned i = 0; i < childFields.numEntries(); ++i)
      children.push_back({childFields.getFieldAt(i, QVDB::kForRead), QVDbObjectId()});
    setChildren(children);
  }
  qvdbAddToFieldList(db, objectId());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFieldImpl::addChild(QVDbField* child) {
  if (child == nullptr || child == field())
    return QVDB::eInvalidInput;
  std::vector<Child> children;
  for (unsigned i = 0; i < childFields.numEntries(); ++i)
    children.push_back({childFields.getFieldAt(i, QVDB::kForRead), childFields.idAt(i)});
  const Child added{child, child->objectId()};
  if (indexOf(children, added) < 0)
    children.push_back(added);
  setChildren(children);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFieldImpl::setFieldCode(const wchar_t* code, int flags, QVArray<QVDbField*>* given) {
  if (code == nullptr)
    return QVDB::eInvalidInput;
  std::vector<Child> former;
  for (unsigned i = 0; i < childFields.numEntries(); ++i)
    former.push_back({childFields.getFieldAt(i, QVDB::kForWrite), childFields.idAt(i)});
  std::vector<Child> children;
  if (given != nullptr) {
    for (QVDbField* child : *given) {
      if (child == nullptr || child == field())
        return QVDB::eInvalidInput;
      children.push_back({child, child->objectId()});
    }
  } else if ((flags & QVDbField::kPreserveFields) != 0) {
    children = former;
  }

  // References by number in memory become markers of what they name: a
  // drawing never keeps such numbers.
  QVDB::String text;
  const QVDB::String source = code;
  for (unsigned long i = 0; i < source.length();) {
    unsigned long end = 0;
    unsigned long long number = 0;
    if (markerAt(source, i, kChildIdMarker, end, number)) {
      int at = -1;
      for (const std::vector<Child>* list : {&children, &former})
        for (const Child& child : *list)
          if (at < 0 && !child.id.isNull() && identity(child.id) == number) {
            at = indexOf(children, child);
            if (at < 0) {
              children.push_back(child);
              at = static_cast<int>(children.size()) - 1;
            }
          }
      if (at < 0)
        return QVDB::eInvalidInput;
      text += childMarker(static_cast<unsigned>(at));
      i = end;
    } else if (markerAt(source, i, kObjectIdMarkerStart, end, number)) {
      unsigned at = 0;
      while (at < objectIds.size() && identity(objectIds[at]) != number)
        ++at;
      if (at == objectIds.size())
        return QVDB::eInvalidInput;
      text += objectMarker(at);
      i = end;
    } else {
      text += source[i++];
    }
  }

  // One field code, with or without its markers, is the field's own code;
  // anything else is a text with fields in it.
  const auto spans = topLevelCodes(text);
  const bool oneCode = spans.size() == 1 && spans[0].first == 0 && spans[0].second == text.length();
  const bool textField = (flags & QVDbField::kTextField) != 0 || (!oneCode && (text.isEmpty() || text[0] != L'\\'));
  const QVDB::String own = !textField && oneCode ? text.substr(2, text.length() - 4) : text;

  // Each field code nested in it becomes a child of its own, taking along
  // the children its code names; deeper nesting stays text.
  static thread_local int nesting = 0;
  struct Nesting {
    Nesting() { ++nesting; }
    ~Nesting() { --nesting; }
  } level;
  MadeFields made;
  std::vector<bool> moved(children.size(), false);
  std::vector<std::pair<std::pair<unsigned long, unsigned long>, QVDbField*>> nested;
  const auto inner = nesting <= kMaxNesting ? topLevelCodes(own) : decltype(topLevelCodes(own))();
  for (const auto& span : inner) {
    QVDbField* child = newField();
    if (child == nullptr)
      return QVDB::eInvalidInput;
    made.fields.push_back(child);
    QVArray<QVDbField*> taken;
    const QVDB::String childCode = renumberChildren(own.substr(span.first, span.second - span.first), children,
                                                    moved, taken);
    QVDbFieldImpl* childImpl = getImpl(child);
    childImpl->objectIds = objectIds;
    const QVDB::ErrorStatus status =
        childImpl->setFieldCode(childCode.c_str(), 0, taken.isEmpty() ? nullptr : &taken);
    if (status != QVDB::eOk)
      return status;
    nested.push_back({span, child});
  }

  // The children left to the field keep their order; the nested ones follow.
  std::vector<Child> kept;
  std::vector<Child> spared;
  std::vector<int> place(children.size(), -1);
  for (std::size_t k = 0; k < children.size(); ++k) {
    if (moved[k]) {
      spared.push_back(children[k]);
      continue;
    }
    place[k] = static_cast<int>(kept.size());
    kept.push_back(children[k]);
  }
  QVDB::String processed;
  unsigned long from = 0;
  for (const auto& entry : nested) {
    processed += remapChildren(own.substr(from, entry.first.first - from), place);
    processed += childMarker(static_cast<unsigned>(kept.size()));
    kept.push_back({entry.second, QVDbObjectId()});
    from = entry.first.second;
  }
  processed += remapChildren(own.substr(from), place);

  made.keep();
  fieldCode = processed;
  evaluatorId = textField ? QVDB::String(kTextEvaluator) : evaluatorOfCode(processed);
  format.clear();
  if (!textField)
    initFormatString();
  evaluationStatus = kNotYetEvaluated;
  setChildren(kept, spared);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFieldImpl::subClose() {
  QVDbDatabase* db = database();
  if (QVDbSystemInternals::isDatabaseLoading(db) || (flags() & kCloseSkipped) != 0 || !isModified() ||
      isErased())
    return QVDB::eOk;
  QVDbField* self = field();
  if (db != nullptr && self != nullptr && self->isNewObject())
    qvdbAddToFieldList(db, objectId());
  if (!childFields.isPointerMode() && db != nullptr)
    for (unsigned i = 0; i < childFields.numEntries(); ++i)
      qvdbAddToFieldList(db, childFields.idAt(i));
  if (isTextField()) {
    QVDB::String text;
    getFieldCode(text, QVDbField::kEvaluatedText, nullptr);
    valueString = text;
    value.set(text);
    state = kStateTextRebuilt;
    const QVFdFieldValue checksum(QVCharMapper::getCheckSumUnicode(text));
    for (DataItem& item : data)
      if (item.first == kTextChecksumKey)
        item.second = checksum;
  }
  return QVDB::eOk;
}

// ============================================================ kept formatting

QVDbKeptFieldFormatting::QVDbKeptFieldFormatting(const QVDbField* field) {
  keep(field != nullptr ? QVDbFieldImpl::getImpl(field) : nullptr);
}

QVDbKeptFieldFormatting::~QVDbKeptFieldFormatting() {
  for (Kept& k : m_kept) {
    k.field->state = k.state;
    k.field->format = k.format;
    k.field->value = k.value;
    k.field->valueString = k.valueString;
  }
}

void QVDbKeptFieldFormatting::keep(QVDbFieldImpl* field) {
  if (field == nullptr)
    return;
  for (const Kept& k : m_kept)
    if (k.field == field)
      return;
  m_kept.push_back(Kept{field, field->state, field->format, field->value, field->valueString});
  for (unsigned i = 0; i < field->childFields.numEntries(); ++i)
    if (QVDbField* child = field->childFields.getFieldAt(i, QVDB::kForRead))
      keep(QVDbFieldImpl::getImpl(child));
}
