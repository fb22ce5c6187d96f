#include "Text/DbFieldImpl.h"

#include <QV/Base/DbStub.h>
#include <QV/Db/DbDatabase.h>

#include "Objects/ValueImpl.h"

#include <cstdint>
#include <cwchar>

namespace {

constexpr wchar_t kOpenMarker[] = L"%<";
constexpr wchar_t kCloseMarker[] = L">%";
constexpr wchar_t kFormatOption[] = L"\\f";
constexpr wchar_t kFormatOptionInCode[] = L" \\f ";
constexpr wchar_t kHyperlinkOption[] = L" \\href ";
constexpr wchar_t kObjectIdMarker[] = L"%<\\_ObjId ";
constexpr wchar_t kEmptyDisplay[] = L"----";
constexpr wchar_t kPrecisionMark[] = L"%pr";
constexpr wchar_t kPrecisionCode[] = L"%%pr";
// A value whose format no field may extend.
constexpr std::uint32_t kFixedFormat = 0x4;
// The unit-type bit of angles.
constexpr int kAngularUnit = 0x2;
// The value format option of expressions.
constexpr int kExpressionFormat = 2;

std::uint64_t identity(const QVDbObjectId& id) {
  return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(static_cast<QVDbStub*>(id)));
}

QVDB::String numbered(const wchar_t* format, unsigned long long number) {
  QVDB::String text;
  text.format(format, number);
  return text;
}

QVDB::String childMarker(unsigned index) { return numbered(L"%%<\\_FldIdx %llu>%%", index); }
QVDB::String objectMarker(unsigned index) { return numbered(L"%%<\\_ObjIdx %llu>%%", index); }
QVDB::String fieldReference(const QVDbObjectId& id) { return numbered(L"%%<\\_FldId %llu>%%", identity(id)); }
QVDB::String objectReference(const QVDbObjectId& id) { return numbered(L"%%<\\_ObjId %llu>%%", identity(id)); }

bool contains(const QVDB::String& text, const wchar_t* part) { return text.find(part) != QVDB::String::npos; }

// Cuts the text before the first occurrence of part.
void cutBefore(QVDB::String& text, const wchar_t* part) {
  const auto at = text.find(part);
  if (at != QVDB::String::npos)
    text = text.substr(0, at);
}

}  // namespace

// ============================================================ children

void QVDbFieldContainer::clearEntityList() {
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

QVDbField* QVDbFieldContainer::getFieldAt(unsigned index, QVDB::OpenMode mode) const {
  if (index >= numEntries())
    return nullptr;
  if (m_pointerMode)
    return m_fields[index];
  return dynamic_cast<QVDbField*>(m_ids[index].openObject(mode));
}

QVDbObjectId QVDbFieldContainer::idAt(unsigned index) const {
  return !m_pointerMode && index < m_ids.size() ? m_ids[index] : QVDbObjectId();
}

// ============================================================ the field

const wchar_t QVDbFieldImpl::kTextEvaluator[] = L"_text";

QVDbFieldImpl::QVDbFieldImpl() = default;

QVDbFieldImpl::~QVDbFieldImpl() = default;

QVDbFieldImpl* QVDbFieldImpl::getImpl(const QVDbField* field) {
  return dynamic_cast<QVDbFieldImpl*>(QVDbObjectImpl::getImpl(field));
}

bool QVDbFieldImpl::isTextField() const { return evaluatorId == kTextEvaluator && childFields.numEntries() > 0; }

void QVDbFieldImpl::replaceChildCodes(QVDB::String& code, int flags) const {
  for (unsigned i = 0; i < childFields.numEntries(); ++i) {
    const QVDbField* child = childFields.getFieldAt(i, QVDB::kForRead);
    if (child != nullptr)
      code.replace(childMarker(i).c_str(),
                   child->getFieldCode(static_cast<QVDbField::FieldCodeFlag>(flags)).c_str());
  }
}

QVDB::ErrorStatus QVDbFieldImpl::getFieldCode(QVDB::String& code, int flags, QVArray<QVDbField*>*) {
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
    replaceChildCodes(c, childFlags);
    code = c;
    return QVDB::eOk;
  }

  QVValueImpl* valueImpl = QVValueImpl::getImpl(&value);
  if ((own & kEvaluated) != 0) {
    if (evaluationStatus != kNotYetEvaluated && evaluationStatus != kSuccess) {
      c = evaluationStatus == kNoEvaluator ? valueImpl->format(database()) : valueString;
    } else if ((own & kExpression) != 0) {
      c = valueImpl->format(static_cast<QVValue::FormatOption>(kExpressionFormat), database());
    } else {
      // No evaluator formats a display text before the field engine exists.
      if (value.getFormat() == nullptr)
        setDataFormat();
      valueString = valueImpl->format(database());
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
    replaceChildCodes(c, childFlags);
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

QVDbField* qvdbFieldCreator(const QVDB::String&, QVDbDatabase*) { return nullptr; }
