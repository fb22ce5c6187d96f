// The conversions of attributes and attribute definitions for file versions
// without multi-line attributes (before R2018) or without the lock-position
// flag (before R2007).
#include <QV/Base/DxfCode.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbMTextFragment.h>
#include <QV/Db/DbObjectContextDataManager.h>
#include <QV/Db/DbTextObjectContextData.h>
#include <QV/Db/DbText.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DbXrecordDxfFiler.h>
#include <QV/Db/DuplicateRecordCloning.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "Blocks/DbAttributeImpl.h"
#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"
#include "SymbolTables/RoundTripSections.h"
#include "Text/DbFieldImpl.h"
#include "Text/DbMTextImpl.h"

#include <QV/Logger/Log.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

namespace {

constexpr wchar_t kLineRecord[] = L"ACAD_MLATT";
constexpr wchar_t kRoundTripRecord[] = L"ACAD_XREC_ROUNDTRIP";
// Heads the text height in the round-trip record; the height is the item right after it.
constexpr wchar_t kHeightMarker[] = L"ACAD_MATT_HEIGHT";
// The attribute's own text, place and modes beside the lines, which the
// line attributes' fields alone give back otherwise.
constexpr wchar_t kSingleLineSection[] = L"QVDB_MATT_SINGLE_LINE";
// Application name of the extended data that carries the lock flag for versions without it.
constexpr wchar_t kLockApplication[] = L"AcDbAttr";
constexpr wchar_t kEmbeddedMarker[] = L"Embedded Object";
constexpr wchar_t kAnnotativeApplication[] = L"AcadAnnotative";
constexpr wchar_t kParagraphBreak[] = L"\\P";
constexpr wchar_t kTextFieldName[] = L"TEXT";
constexpr wchar_t kMultiLineField[] = L"MATT_ATTR_FIELDS";
constexpr wchar_t kAnnotationScalesName[] = L"ACDB_ANNOTATIONSCALES";
// setFieldCode's flags: a text field, keeping the children it has.
constexpr int kAsTextField = QVDbField::kTextField;
// Keeps the children already added to the field; without the second flag, setting the joined code
// would be a fresh start.
constexpr int kAsTextFieldKeepingChildren = QVDbField::kTextField | QVDbField::kPreserveFields;
// Field trees read from files are bounded; so are the walks over them.
constexpr int kMaxFieldDepth = 32;
// The kinds the line record names.
constexpr short kAttributeKind = 2;
constexpr short kDefinitionKind = 4;
// Versions: R2018 has multi-line attributes, R2007 the lock flag.
constexpr int kLastWithoutMultiLine = 31;
constexpr int kLastWithoutLockFlag = 25;
// Heights closer than this count as equal when a text is tested for being still unscaled.
constexpr double kHeightTolerance = 1e-10;

resbuf* item(int code) { return newRb(code); }

resbuf* textItem(int code, const QVDB::String& text) { return ResBufHelper::newString(code, text); }
resbuf* shortItem(int code, short value) { return ResBufHelper::newInt16(code, value); }
resbuf* doubleItem(int code, double value) { return ResBufHelper::newDouble(code, value); }

// Appends `next` after `tail` and answers it.
resbuf* chainOn(resbuf* tail, resbuf* next) {
  // What followed the tail before is overwritten, so the tail must be the last item of its chain.
  // The answer serves as the next tail.
  tail->next = next;
  return next;
}

// Values of items read from a file: an item of another type than expected
// gives the type's empty value.
int typeOf(const resbuf* rb) { return rb != nullptr ? QVDxfCode::GetType(rb->restype) : QVDxfCode::Unknown; }

QVDB::String stringOf(const resbuf* rb) {
  const int type = typeOf(rb);
  if (type != QVDxfCode::Name && type != QVDxfCode::String && type != QVDxfCode::LayerName)
    return QVDB::String();
  const QVDB::String* text = ResBufHelper::getString(rb);
  return text != nullptr ? *text : QVDB::String();
}

short shortOf(const resbuf* rb) { return typeOf(rb) == QVDxfCode::Integer16 ? ResBufHelper::getInt16(rb) : 0; }

double doubleOf(const resbuf* rb) {
  const int type = typeOf(rb);
  return type == QVDxfCode::Double || type == QVDxfCode::Angle ? ResBufHelper::getDouble(rb) : 0.0;
}

QVDbObject* entryOf(QVDbDictionary* dictionary, const wchar_t* key, QVDB::OpenMode mode) {
  QVDbObject* entry = nullptr;
  // A null dictionary and an absent key give the same null, so callers can pass on the result of a
  // failed lookup untested.
  if (dictionary == nullptr || dictionary->getAt(key, entry, mode) != QVDB::eOk)
    return nullptr;
  return entry;
}

// The search goes on behind each match in the source, so text just put in is not searched again.
// The searched string must not be empty, or the loop would not advance.
QVDB::String replaced(QVDB::String text, const QVDB::String& what, const QVDB::String& with) {
  QVDB::String out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(what.c_str(), start);
    if (at == QVDB::String::npos)
      break;
    out += text.substr(start, at - start);
    out += with;
    start = at + what.length();
  }
  out += text.substr(start);
  return out;
}


// The text by which a field code names its child n.
QVDB::String childReference(unsigned n) {
  wchar_t text[48];
  // The doubled percent signs print as one, so child 2 is %<\_FldIdx 2>%. The closing >% keeps the
  // name of child 1 from matching inside that of child 12.
  std::swprintf(text, sizeof text / sizeof text[0], L"%%<\\_FldIdx %u>%%", n);
  return text;
}

bool contains(const QVDB::String& text, const QVDB::String& what) {
  return text.find(what.c_str()) != QVDB::String::npos;
}

// Empty pieces are kept, since a piece's index is its line's index: A\P\PB gives A, an empty piece
// and B. An empty text gives one empty piece. The separator must not be empty.
std::vector<QVDB::String> piecesOf(const QVDB::String& text, const QVDB::String& separator) {
  std::vector<QVDB::String> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator.c_str(), start);
    if (at == QVDB::String::npos)
      break;
    pieces.push_back(text.substr(start, at - start));
    start = at + separator.length();
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

void setEvaluationOptionRecursive(QVDbField* field, QVDbField::EvalOption option, int depth = 0) {
  // Nested fields are followed down to the depth limit, which also ends the walk if fields should
  // refer to each other in a ring.
  if (field == nullptr || depth > kMaxFieldDepth)
    return;
  field->setEvaluationOption(option);
  for (int i = 0; i < field->childCount(); ++i) {
    QVDbField* child = nullptr;
    if (field->getChild(i, child, QVDB::kForWrite) == QVDB::eOk)
      setEvaluationOptionRecursive(child, option, depth + 1);
  }
}

// A field of no drawing with the source's code, value and children.
QVDbField* copyOfField(QVDbField* source, int depth = 0) {
  // The caller owns the copy and whatever was copied below it. It has no object id of its own, so
  // it must be stored in the drawing or deleted.
  auto* copy = new QVDbField;
  QVDbFieldImpl* to = QVDbFieldImpl::getImpl(copy);
  const QVDbFieldImpl* from = QVDbFieldImpl::getImpl(source);
  if (to == nullptr || from == nullptr)
    return copy;
  to->evaluatorId = from->evaluatorId;
  to->fieldCode = from->fieldCode;
  to->objectIds = from->objectIds;
  to->format = from->format;
  to->evaluationOption = from->evaluationOption;
  to->filingOption = from->filingOption;
  to->state = from->state;
  to->evaluationStatus = from->evaluationStatus;
  to->errorCode = from->errorCode;
  to->errorMessage = from->errorMessage;
  to->value = from->value;
  to->valueName = from->valueName;
  to->valueString = from->valueString;
  to->data = from->data;
  // At the depth limit the copy still has its code and value, but no children.
  if (depth >= kMaxFieldDepth)
    return copy;
  QVArray<QVDbField*> children;
  for (int i = 0; i < source->childCount(); ++i) {
    QVDbField* child = nullptr;
    if (source->getChild(i, child, QVDB::kForRead) == QVDB::eOk && child != nullptr)
      children.push_back(copyOfField(child, depth + 1));
  }
  if (!children.isEmpty())
    to->childFields.setFields(children);
  return copy;
}

QVDbField* fieldEntry(QVDbDictionary* fields, const wchar_t* key, QVDB::OpenMode mode) {
  return dynamic_cast<QVDbField*>(entryOf(fields, key, mode));
}

QVDbDictionary* fieldDictionaryOf(QVDbObject* object, QVDB::OpenMode mode) {
  QVDbDictionary* fields = nullptr;
  if (object == nullptr || object->getFieldDictionary(fields, mode) != QVDB::eOk)
    return nullptr;
  return fields;
}

// The multi-line field waits under its own name while the lines carry theirs.
void keepMultiLineField(QVDbObject* owner) {
  QVDbDictionary* fields = fieldDictionaryOf(owner, QVDB::kForWrite);
  QVDbField* field = fieldEntry(fields, kTextFieldName, QVDB::kForWrite);
  if (field == nullptr)
    return;
  // Evaluation is switched off for the whole tree while the field is parked; joinLineFields
  // switches it on again at load.
  setEvaluationOptionRecursive(field, QVDbField::kDisable);
  fields->remove(kTextFieldName);
  QVDbObjectId stored;
  // If the new name cannot be stored, the field goes back under its old one, so that it is not
  // left without an owner.
  if (fields->setAt(kMultiLineField, field, stored) != QVDB::eOk)
    fields->setAt(kTextFieldName, field, stored);
}

// Gives the multi-line text the attribute's field; a field that fails there
// leaves the text as it is.
void giveFieldToMText(QVDbMText* text, QVDbField* field) {
  if (text == nullptr || field == nullptr)
    return;
  try {
    QVDbObjectId id;
    text->setField(kTextFieldName, field, id);
  } catch (const std::exception&) {
    Log::Get("core")->error(QVDB::DbMessages::kMTextFieldFailedLog);
  }
}
}  // namespace

// ============================================================ fragments

void QVDbAttributeImpl::restoreAnnotativeLayer(bool addContext) {
  if (addContext)
    QVDbEntityImpl::restoreAnnotativeLayer(true);
}

void QVDbAttributeImpl::writeLockData(QVDbObject* object) {
  // Extended data needs its application name registered in the drawing, so this comes before
  // setXData.
  if (QVDbDatabase* db = object->database())
    db->registerApp(kLockApplication);
  const ResBufChain data{textItem(1001, kLockApplication)};
  chainOn(data.get(), shortItem(1070, 1));
  object->setXData(data.get());
}

QVDbAttributeImpl::MTextEnumParams::MTextEnumParams(const QVDB::String& realTag, QVDbObject* converted,
                                                    bool makeObjects)
    : tag(realTag), makeLineObjects(makeObjects), owner(converted) {
  if (makeLineObjects)
    appendAttribute(owner);
}

void QVDbAttributeImpl::MTextEnumParams::appendAttribute(QVDbObject* object) {
  QVDbAttributeImpl* impl = QVDbAttributeImpl::getImpl(object);
  if (impl == nullptr)
    return;
  lineObjects.push_back(object);
  // The number counts the object just added, so with the tag NAME the owner becomes NAME_001 and
  // the first copy NAME_002.
  const unsigned n = lineObjects.size();
  // The owner's own text is kept by the conversion; a copy's goes.
  if (object != owner)
    impl->adoptMText(nullptr);
  wchar_t number[16];
  std::swprintf(number, sizeof number / sizeof number[0], L"_%03u", n);
  impl->setTag((tag + number).c_str());
  // MTextEnum builds the line by appending fragments to this string, so it must start empty.
  impl->setTextString(QVDB::String());
  // The first object is the owner, which is already in the drawing; only copies need the steps
  // below.
  if (n <= 1)
    return;
  impl->setFlag(kLockPosition, true);
  auto* entity = dynamic_cast<QVDbEntity*>(object);
  // A line attribute joins the owner's block reference, and a line definition joins the block that
  // holds the owner.
  if (auto* attribute = dynamic_cast<QVDbAttribute*>(object)) {
    if (auto* reference = dynamic_cast<QVDbBlockReference*>(owner->ownerId().openObject(QVDB::kForWrite)))
      reference->appendAttribute(attribute);
  } else if (auto* block = dynamic_cast<QVDbBlockTableRecord*>(owner->ownerId().openObject(QVDB::kForWrite))) {
    QVDbBlockTableRecordImpl::getImpl(block)->appendAcDbEntity(entity);
  }
  // A copy that no owner took is not kept.
  if (object->objectId().isNull()) {
    // The entry goes together with the object, so that the line record gets no null id and later
    // steps no dangling pointer.
    lineObjects.erase(lineObjects.begin() + (lineObjects.size() - 1));
    delete object;
    return;
  }
  if (lockAsData)
    writeLockData(object);
}

void QVDbAttributeImpl::MTextEnumParams::materializePending() {
  // Each pending line gets an object, also one that stayed empty: two breaks before the next text
  // make two copies, and the text goes to the second.
  for (; pendingCopies > 0; --pendingCopies) {
    // The owner's run-time class is used, so attributes give attributes and definitions give
    // definitions.
    const QVRxClass* cls = owner->isA();
    auto* copy = cls != nullptr ? dynamic_cast<QVDbObject*>(cls->create()) : nullptr;
    if (copy == nullptr)
      return;
    // The copy takes height, style and the rest from the owner; appendAttribute then replaces its
    // tag and text.
    QVDbObjectImpl::getImpl(copy)->deepCopy(QVDbObjectImpl::getImpl(owner));
    appendAttribute(copy);
  }
}

void QVDbAttributeImpl::MTextEnumParams::appendFragment(QVDB::String& line, const QVDbMTextFragment* fragment,
                                                        bool startsNewLine) {
  // An empty fragment must not open a line or write codes.
  if (fragment->text.isEmpty())
    return;
  const std::uint8_t flags = fragment->flags;
  // The earlier flags count only while the fragment continues the same line; at a line's start no
  // underline or overline is open.
  const bool c = continuing;
  const std::uint8_t p = previousFlags;
  const bool underlined = (flags & QVDbMTextFragment::kUnderlined) != 0;
  const bool overlined = (flags & QVDbMTextFragment::kOverlined) != 0;
  const bool pUnder = (p & QVDbMTextFragment::kUnderlined) != 0;
  const bool pOver = (p & QVDbMTextFragment::kOverlined) != 0;
  if ((flags & QVDbMTextFragment::kStackTop) != 0 && underlined) {
    if (c && pUnder)
      line += L"%%u";
    if (c && pOver)
      line += L"%%o";
    line += fragment->text;
    lines.push_back(line);
    return;
  }
  if (underlined && overlined) {
    line += c && pOver ? L"%%U" : c && pUnder ? L"%%O" : L"%%U%%O";
  } else if (underlined) {
    if (c && pOver)
      line += L"%%o";
    line += L"%%U";
  } else if (overlined) {
    if (c && pUnder)
      line += L"%%u";
    // The codes are switches: a plain fragment B after an underlined A on the same line first
    // closes the underline, giving %%UA%%uB.
    line += L"%%O";
  } else if (c) {
    if (pUnder)
      line += L"%%u";
    if (pOver)
      line += L"%%o";
  }
  line += fragment->text;
  // With line objects, the string passed in already holds the line so far, so it replaces the
  // entry; without them it is this fragment alone and is added to it.
  if (startsNewLine || lines.empty())
    lines.push_back(line);
  else if (makeLineObjects)
    lines[lines.size() - 1] = line;
  else
    lines[lines.size() - 1] += line;
}

int QVDbAttributeImpl::MTextEnum(QVDbMTextFragment* fragment, void* data) {
  auto* p = static_cast<MTextEnumParams*>(data);
  if (fragment == nullptr || p == nullptr)
    return 1;
  // The place of the first fragment is kept, because convertOnSave moves the attribute there.
  if (p->firstFragment)
    p->firstLocation = fragment->location;
  p->fontNamed = fragment->fontName != nullptr && *fragment->fontName != 0;
  // Both parts of a stack, and the text after its bottom part, start lines of their own, though
  // the fragments carry no line break there.
  const bool stacked = (fragment->flags & (QVDbMTextFragment::kStackTop | QVDbMTextFragment::kStackBottom)) != 0;
  const bool afterBottom = p->continuing && (p->previousFlags & QVDbMTextFragment::kStackBottom) != 0;
  const bool startsLine = stacked || afterBottom;
  if (startsLine) {
    if (p->makeLineObjects && !p->firstFragment)
      ++p->pendingCopies;
    p->continuing = false;
  }
  QVDB::String line;
  QVDbAttributeImpl* current = nullptr;
  if (p->makeLineObjects) {
    // Objects are made just before text needs them, so current below is the object of this
    // fragment's line.
    if (!fragment->text.isEmpty())
      p->materializePending();
    if (!p->lineObjects.empty())
      current = QVDbAttributeImpl::getImpl(p->lineObjects[p->lineObjects.size() - 1]);
  }
  if (current != nullptr) {
    line = current->textString();
    // The first text on a line sets its object's place; later fragments only lengthen the string.
    if (line.isEmpty())
      current->setPosition(fragment->location);
  }
  // The pending mark is passed on before the code below changes it for the next fragment.
  p->appendFragment(line, fragment, startsLine || p->newLinePending);
  if (current != nullptr)
    current->setTextString(line);
  if (fragment->lineBreak) {
    if (p->makeLineObjects)
      ++p->pendingCopies;
    p->continuing = false;
    p->newLinePending = true;
  } else {
    // The flags are remembered within a line only, since each new line opens its own codes.
    p->previousFlags = fragment->flags;
    p->continuing = true;
    p->newLinePending = false;
  }
  p->firstFragment = false;
  return 1;
}

void QVDbAttributeImpl::deconvertFields(QVDbObject* owner, MTextEnumParams& params) {
  QVDbDictionary* fields = fieldDictionaryOf(owner, QVDB::kForWrite);
  QVDbField* whole = fieldEntry(fields, kMultiLineField, QVDB::kForWrite);
  QVDbFieldImpl* wholeImpl = whole != nullptr ? QVDbFieldImpl::getImpl(whole) : nullptr;
  if (wholeImpl == nullptr)
    return;
  // The field code is split at the same breaks as the text, so piece i belongs to line object i.
  // Passing true as the last argument leaves those breaks in the converted text.
  const std::vector<QVDB::String> pieces = piecesOf(convertToText(wholeImpl->fieldCode, false, true), kParagraphBreak);
  const std::size_t used = std::min<std::size_t>(pieces.size(), params.lineObjects.size());
  // Index in the whole field of the first child that no line has taken yet.
  unsigned first = 0;
  for (std::size_t i = 0; i < used; ++i) {
    QVDB::String piece = pieces[i];
    QVArray<QVDbField*> collected;
    for (unsigned a = first; a - first <= piece.length() && contains(piece, childReference(a)); ++a) {
      piece = replaced(piece, childReference(a), childReference(collected.size()));
      QVDbField* child = nullptr;
      if (static_cast<int>(a) < whole->childCount() && whole->getChild(static_cast<int>(a), child, QVDB::kForRead) == QVDB::eOk &&
          child != nullptr)
        collected.push_back(copyOfField(child));
    }
    // A line that names no child needs no field and stays plain text.
    if (collected.isEmpty())
      continue;
    auto* lineField = new QVDbField;
    lineField->setEvaluationOption(QVDbField::kAutomatic);
    QVDbObjectId id;
    // The text entity's own setField is not there: the object's stores it.
    if (params.lineObjects[i]->QVDbObject::setField(kTextFieldName, lineField, id) != QVDB::eOk) {
      // Nothing took the copied children, so they are freed here; the field itself is freed unless
      // the drawing holds it.
      for (QVDbField* child : collected)
        delete child;
      if (!lineField->isDBRO())
        delete lineField;
      continue;
    }
    // The next line's children begin after these: two taken from index 0 make it start at 2.
    first += collected.size();
    // The code is set together with its children. If that fails, the copies that did not reach the
    // drawing are deleted.
    if (lineField->setFieldCode(piece.c_str(), kAsTextField, &collected) != QVDB::eOk)
      for (QVDbField* child : collected)
        if (!child->isDBRO())
          delete child;
  }
  // Line objects past the field's lines that carry fields of their own go.
  for (std::size_t k = params.lineObjects.size(); k-- > std::max<std::size_t>(used, 1);) {
    // Walking down from the end keeps the lower indexes valid while entries go. The lower bound is
    // at least 1, so the owner at index 0 is not erased.
    QVDbObject* line = params.lineObjects[static_cast<unsigned>(k)];
    if (!line->hasFields())
      continue;
    line->erase(true);
    params.lineObjects.erase(params.lineObjects.begin() + k);
  }
  if (params.lineObjects.isEmpty())
    return;
  QVDbObject* last = params.lineObjects[params.lineObjects.size() - 1];
  auto* lastText = dynamic_cast<QVDbAttribute*>(last);
  // The last line's string is taken from its field, so that it shows what the field evaluated to.
  // Definitions are left out by the cast above.
  if (lastText != nullptr && last->hasFields())
    if (QVDbField* field = last->getField(kTextFieldName, QVDB::kForRead))
      if (QVDbAttributeImpl* impl = QVDbAttributeImpl::getImpl(last))
        impl->setTextString(field->getFieldCode(QVDbField::kEvaluatedText));
}

// ============================================================ annotation scales

double QVDbAttributeImpl::defaultScale() {
  QVDbObjectContextDataManager* manager = contextDataManager();
  QVDbContextDataSubManager* scales = manager != nullptr ? manager->getSubManager(kAnnotationScalesName) : nullptr;
  QVDbObjectContextData* byDefault = scales != nullptr ? scales->getDefaultContextData() : nullptr;
  auto* scale = byDefault != nullptr ? dynamic_cast<QVDbAnnotationScale*>(byDefault->context()) : nullptr;
  double value = 1.0;
  // A missing record, one that holds no annotation scale and a scale that cannot be read all count
  // as 1.
  if (scale == nullptr || scale->getScale(value) != QVDB::eOk)
    return 1.0;
  return value;
}

void QVDbAttributeImpl::scaleMTextToCurrentScale(QVDbObject* owner) {
  if (m_mtext == nullptr)
    return;
  // The cast gives null when the current record has no multi-line part, and the text then stays as
  // it is.
  auto* scaled = dynamic_cast<QVDbMTextAttributeObjectContextData*>(getCurrentContextDataImpl(owner));
  QVDbMTextObjectContextData* body = scaled != nullptr ? scaled->getMTextObjectContextData() : nullptr;
  // A text still at the attribute's own height was written for the default
  // scale: it takes the current one.
  if (body == nullptr || scaled->isDefaultContextData() ||
      std::fabs(m_mtext->textHeight() - height()) > kHeightTolerance)
    return;
  double scale = 1.0;
  if (scaled->getScale(scale) != QVDB::eOk)
    scale = 1.0;
  // Height 2.5 at scale 4 gives 10. The heights then differ, so a second call stops at the test
  // above and does not scale again.
  m_mtext->setTextHeight(height() * scale);
  // As in updateMTextAttribute, a left and baseline text hangs one height above its position;
  // other modes use the alignment point.
  body->setLocation(horizontalMode() == 0 && verticalMode() == 0 ? position(nullptr) + upDirection() * height()
                                                                  : alignmentPoint(nullptr));
}

// ============================================================ save

void QVDbAttributeImpl::convertOnSave(QVDbObject* owner, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  if (owner == nullptr)
    return;
  QVDbTextImpl::convertOnSave(owner, type, version);
  // An attribute without an id is not in the drawing and is not split: its lines would have no
  // owner to join.
  if (objectId().isNull())
    return;
  // A DXF file before R2018 holds the alignment point of a text of either
  // mode alone: the read of one of neither gives it (0, 0).
  const QVGePoint3d alignment = ocsAlignmentPoint();
  // A multi-line one keeps it with its lines.
  if (type != QVDB::kDwg && version <= kLastWithoutMultiLine && !isMTextAttribute() && horizontalMode() == 0 &&
      verticalMode() == 0 && (alignment.x != 0.0 || alignment.y != 0.0))
    QVDbDatabaseImpl::leftOutByVersionOf(owner);
  if (version > kLastWithoutMultiLine) {
    // The embedded text is filed with the attribute here, so it gets the annotative mark itself.
    if (isMTextAttribute() && isAnnotativeForRendering())
      qvdbSetAnnoXData(m_mtext, true);
    return;
  }
  if (version <= kLastWithoutLockFlag && hasFlag(kLockPosition))
    writeLockData(owner);
  if (isMTextAttribute()) {
    // As the drawing holds them, before the lines take the text apart.
    ResBufChain singleLine{textItem(102, kSingleLineSection)};
    // takeSingleLine reads these by group code: 1 text, 10 position, 11 alignment point, 72 and 74
    // the modes. They must be taken now, because the steps below zero the modes and empty the
    // string.
    resbuf* held = chainOn(singleLine.get(), textItem(1, textString()));
    held = chainOn(held, item(10));
    ResBufHelper::set3DPoint(held, ocsPosition());
    held = chainOn(held, item(11));
    ResBufHelper::set3DPoint(held, ocsAlignmentPoint());
    held = chainOn(held, shortItem(72, static_cast<short>(horizontalMode())));
    chainOn(held, shortItem(74, static_cast<short>(verticalMode())));
    // The line record keeps the text whole for a reader that can take it.
    const std::unique_ptr<QVDbXrecord> wholeText(new QVDbXrecord);
    {
      QVDbXrecordDxfFiler groups(wholeText.get(), database());
      // These groups go to a scratch record that is not in the drawing; its items are hung on the
      // end of the line record below.
      mtextImpl()->dxfOutFieldsWhole(&groups);
    }
    // The whole field must leave the name TEXT before deconvertFields gives each line a field
    // under that name.
    keepMultiLineField(owner);
    const bool isDefinition = dynamic_cast<QVDbAttributeDefinition*>(owner) != nullptr;
    // Attachment and alignment come from the modes, so both are worked out before an attribute's
    // modes are set to zero.
    const int attachment = calculateMTextAttachment(static_cast<QVDB::TextHorzMode>(horizontalMode()),
                                                    static_cast<QVDB::TextVertMode>(verticalMode()));
    const bool aligned = horizontalMode() != 0 || verticalMode() != 0;
    if (!isDefinition) {
      // Each line attribute is then placed by its position alone, which MTextEnum sets from the
      // fragments.
      setHorizontalMode(0);
      setVerticalMode(0);
    }
    // The text is taken apart where the current scale places it.
    if (auto* scaled = dynamic_cast<QVDbMTextAttributeObjectContextData*>(getCurrentContextDataImpl(owner)))
      if (QVDbMTextObjectContextData* body = scaled->getMTextObjectContextData())
        mtextImpl()->copyFromContextData(m_mtext, body, body);
    // The line attributes take the text apart; it is not kept afterwards.
    std::unique_ptr<QVDbMText> text(releaseMText());
    // The text is released before the lines are made, so that the copies of the owner do not carry
    // it, and the tag is kept before appendAttribute adds a number to it.
    const QVDB::String realTag = m_tag;
    MTextEnumParams params(realTag, owner, false);
    params.makeLineObjects = true;
    params.lockAsData = version <= kLastWithoutLockFlag;
    params.appendAttribute(owner);
    if (aligned) {
      // The text gets the alignment the attribute had before its modes were zeroed, so the
      // fragments land where it was shown.
      text->setAttachment(static_cast<QVDbMText::AttachmentPoint>(attachment));
      text->setLocation(alignmentPoint());
    }
    // The callback runs for each fragment, fills the line objects and makes new ones as needed.
    text->explodeFragments(&QVDbAttributeImpl::MTextEnum, &params);
    const double height = text->textHeight();
    // The fields are handed out once the lines exist, and before the record below counts them,
    // since this step may erase some.
    deconvertFields(owner, params);
    if (!isDefinition)
      setPosition(params.firstLocation);

    // The order is kind, 0, count of further lines, their ids, scale, real tag, marker and the
    // whole text. Three lines give a count of 2 and two ids. rebuildFromLines reads by position,
    // so a change here needs the same one there.
    const ResBufChain lines{shortItem(70, isDefinition ? kDefinitionKind : kAttributeKind)};
    resbuf* tail = chainOn(lines.get(), shortItem(70, 0));
    tail = chainOn(tail, shortItem(70, static_cast<short>(params.lineObjects.size() - 1)));
    for (unsigned i = 1; i < params.lineObjects.size(); ++i) {
      tail = chainOn(tail, item(340));
      ResBufHelper::setObjectId(tail, params.lineObjects[i]->objectId());
    }
    tail = chainOn(tail, doubleItem(40, defaultScale()));
    tail = chainOn(tail, textItem(2, realTag));
    tail = chainOn(tail, textItem(1, kEmbeddedMarker));
    // The release hands the items to the lines chain, which frees them; freeing them twice is thus
    // avoided.
    tail->next = rbChainOf(*wholeText).release();
    if (QVDbXrecord* record = owner->createXrecord(kLineRecord, static_cast<QVDB::DuplicateRecordCloning>(1)))
      record->setFromRbChain(*lines);
    const ResBufChain roundTrip{textItem(102, kHeightMarker)};
    // The height comes first, right behind its marker, and the section of the single-line fields
    // follows. Its items now belong to this chain.
    chainOn(roundTrip.get(), doubleItem(140, height))->next = singleLine.release();
    if (QVDbXrecord* record = owner->createXrecord(kRoundTripRecord, static_cast<QVDB::DuplicateRecordCloning>(1)))
      record->setFromRbChain(*roundTrip);
  }
  // The steps above changed the object only for the file. The qualified name reaches the object's
  // flags; the attribute's own setFlag would change m_flags.
  QVDbObjectImpl::setFlag(kGraphicsModified, false);
}

// ============================================================ load

void QVDbAttributeImpl::convertOnLoad(QVDbObject* owner, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  if (owner == nullptr)
    return;
  QVDbTextImpl::convertOnLoad(owner, type, version);
  if (version > kLastWithoutMultiLine) {
    // The text must share the attribute's scale records before it is fitted to the current scale.
    propogateContextDataToMText();
    if (type == QVDB::kDwg)
      scaleMTextToCurrentScale(owner);
    if (m_mtext != nullptr)
      giveFieldToMText(m_mtext, owner->getField(kTextFieldName, QVDB::kForRead));
    QVDbObjectImpl::setFlag(kGraphicsModified, false);
    return;
  }
  // The lock flag: the first 16-bit item after the application's name,
  // which an R14 DXF file gives in capitals.
  const QVDB::String lockApplication = QVDbObjectImpl::getImpl(owner)->xDataApplicationName(kLockApplication);
  if (const ResBufChain data{owner->xData(lockApplication.c_str())}) {
    // The walk starts behind the application name and stops at the next one, so a value of another
    // application is not taken for the lock flag.
    for (const resbuf* rb = data->next; rb != nullptr && rb->restype != 1001; rb = rb->next) {
      if (rb->restype == 1070) {
        setFlag(kLockPosition, shortOf(rb) != 0);
        break;
      }
    }
    // Extended data that holds only the application name removes what was stored under it. The
    // flag now lives in m_flags, and a later save for an old version writes it anew.
    const ResBufChain only{textItem(1001, lockApplication)};
    owner->setXData(only.get());
  }
  // Read first: most attributes carry no line record.
  auto* dictionary = dynamic_cast<QVDbDictionary*>(owner->extensionDictionary().openObject(QVDB::kForRead));
  // A missing extension dictionary gives null here, which entryOf accepts; the attribute then
  // stays single-line.
  auto* record = dynamic_cast<QVDbXrecord*>(entryOf(dictionary, kLineRecord, QVDB::kForWrite));
  if (record != nullptr && dictionary->upgradeOpen() != QVDB::eNullObjectPointer) {
    rebuildFromLines(owner, dictionary, record, type);
    owner->releaseExtensionDictionary();
  }
  QVDbObjectImpl::setFlag(kGraphicsModified, false);
}

void QVDbAttributeImpl::rebuildFromLines(QVDbObject* owner, QVDbDictionary* dictionary, QVDbXrecord* record,
                                         QVDB::SaveFileType type) {
  // The chain owns the items and rb only points into it, so it must live until the whole text has
  // been read.
  const ResBufChain chain = rbChainOf(*record);
  // The groups in their order; one of another number is read as the
  // expected one, a missing one ends the record.
  const resbuf* rb = chain.get();
  auto step = [&rb]() {
    const resbuf* here = rb;
    if (rb != nullptr)
      rb = rb->next;
    return here;
  };
  step();  // kind
  step();  // 0 or 1
  const resbuf* countItem = step();
  const short count = shortOf(countItem);
  QVDB::String text = textString();
  // The first line as read is kept apart, because text grows below and joinLineFields needs the
  // line alone.
  const QVDB::String textRead = text;
  std::vector<QVDB::String> linesRead{textRead};
  QVArray<QVDbObjectId> lineIds;
  if (count != 0) {
    // Ids are read only when the count is not zero; their number then comes from the items
    // themselves, not from the count.
    while (rb != nullptr && rb->restype == 340) {
      const QVDbObjectId id = ResBufHelper::getObjectId(rb, owner->database());
      rb = rb->next;
      if (id.isNull())
        continue;
      lineIds.push_back(id);
      if (auto* line = dynamic_cast<QVDbText*>(id.openObject(QVDB::kForWrite))) {
        // Strings A and B are joined to A\PB, the contents used if the whole text cannot be taken.
        text += kParagraphBreak;
        text += line->textString();
        linesRead.push_back(line->textString());
      }
    }
  }
  step();  // scale
  const QVDB::String realTag = stringOf(step());
  // With no tag in the record, the attribute keeps the one it was read with.
  if (!realTag.isEmpty())
    m_tag = realTag;
  step();  // the marker; the text's own groups may follow

  if (m_mtext == nullptr) {
    auto* made = static_cast<QVDbMText*>(QVDbMText::pseudoConstructor());
    QVDbMTextImpl::getImpl(made)->setDatabase(database());
    adoptMText(made);
  }
  // The text as the record keeps it, unless the lines were edited since.
  bool whole = false;
  // Items left after the marker are the whole text; without them it is rebuilt from the lines.
  if (rb != nullptr) {
    QVDbXrecordDxfFiler groups(record, database());
    // The new filer starts at the record's first item, so it is moved past as many items as were
    // stepped over here.
    for (const resbuf* at = chain.get(); at != rb; at = at->next)
      groups.nextItem();
    // The attribute's properties go in first, as a base that the groups read next override.
    mtextImpl()->setPropertiesFrom(this, true);
    mtextImpl()->dxfInFields(&groups, m_mtext);
    // The text is laid out and compared with the lines as read. A line changed meanwhile makes the
    // two differ, and the lines then win.
    whole = sameLines(linesOfText(owner), linesRead);
  }

  double textHeight = height();
  ResBufChain singleLine;
  if (auto* roundTrip = dynamic_cast<QVDbXrecord*>(entryOf(dictionary, kRoundTripRecord, QVDB::kForWrite))) {
    ResBufChain held = rbChainOf(*roundTrip);
    for (const resbuf* at = held.get(); at != nullptr; at = at->next) {
      if (at->restype == 102 && stringOf(at) == kHeightMarker && at->next != nullptr) {
        const double stored = doubleOf(at->next);
        // Other files keep the attribute's own height.
        if (type == QVDB::kDwg)
          textHeight = stored;
        break;
      }
    }
    // The section is taken out into its own chain before the record goes, because takeSingleLine
    // needs it after that.
    singleLine = QVDB::RoundTrip::cutSection(held, kSingleLineSection);
    dictionary->remove(kRoundTripRecord);
    roundTrip->erase(true);
  }
  if (whole) {
    // The text itself is already right here, so only the attribute's own fields are restored.
    takeSingleLine(singleLine.get());
  } else {
    const QVDB::String contents = convertToMText(text, false);
    m_mtext->setContents(contents.c_str());
    // The single-line string shows a blank for each break: A\PB becomes A B.
    setTextString(replaced(contents, kParagraphBreak, L" "));
    // The height goes in before updateMTextAttribute, which passes it on to the text.
    if (textHeight > 0.0)
      setHeight(textHeight);
    updateMTextAttribute(nullptr, owner);
  }

  dictionary->remove(kLineRecord);
  record->erase(true);
  // The line fields are read from the line objects, so this must come before those are erased.
  joinLineFields(owner, lineIds, textRead);
  for (const QVDbObjectId& id : lineIds)
    if (auto* line = dynamic_cast<QVDbText*>(id.openObject(QVDB::kForWrite)))
      line->erase(true);
  // The text may have been replaced or read anew, so its scale records are linked to the
  // attribute's once more.
  propogateContextDataToMText();
}

std::vector<QVDB::String> QVDbAttributeImpl::linesOfText(QVDbObject* owner) {
  // A copy is laid out: the text keeps the extents it was read with.
  const std::unique_ptr<QVDbMText> copy(static_cast<QVDbMText*>(QVDbMText::pseudoConstructor()));
  QVDbMTextImpl::getImpl(copy.get())->deepCopy(mtextImpl());
  // Passing false means that only strings are collected: no line object is made, and the owner
  // keeps its tag and text.
  MTextEnumParams params(m_tag, owner, false);
  copy->explodeFragments(&QVDbAttributeImpl::MTextEnum, &params);
  std::vector<QVDB::String> lines(params.lines.begin(), params.lines.end());
  return lines;
}

bool QVDbAttributeImpl::sameLines(std::vector<QVDB::String> text, std::vector<QVDB::String> read) {
  // A text of no lines is one empty line; blanks at a line's end are not
  // kept by every writer.
  for (std::vector<QVDB::String>* lines : {&text, &read}) {
    // An attribute with no text and a layout with no fragments then compare as equal.
    if (lines->empty())
      lines->emplace_back();
    for (QVDB::String& line : *lines) {
      // Only blanks at the end are cut: A with two blanks after it equals A, while a blank before
      // it still counts. The lists are copies, so the callers' lines are untouched.
      std::size_t end = line.length();
      while (end > 0 && line[end - 1] == L' ')
        --end;
      line = line.substr(0, end);
    }
  }
  return text == read;
}

void QVDbAttributeImpl::takeSingleLine(const resbuf* section) {
  if (section == nullptr) {
    // Another writer's record: the attribute follows the text.
    setHorizontalMode(m_mtext->horizontalMode());
    setVerticalMode(m_mtext->verticalMode());
    setAlignmentPoint(m_mtext->location());
    setTextString(replaced(m_mtext->contents(), kParagraphBreak, L" "));
    return;
  }
  // The first item is the section's name, so reading starts behind it. Group codes decide, not the
  // order.
  for (const resbuf* at = section->next; at != nullptr; at = at->next) {
    switch (at->restype) {
      case 1:
        setTextString(stringOf(at));
        break;
      case 10:
        // A group 10 that does not hold a point is passed over, and the position stays as it was.
        if (typeOf(at) == QVDxfCode::Point)
          setOcsPosition(ResBufHelper::get3DPoint(at));
        break;
      case 11:
        if (typeOf(at) == QVDxfCode::Point)
          setOcsAlignmentPoint(ResBufHelper::get3DPoint(at));
        break;
      case 72:
        setHorizontalMode(shortOf(at));
        break;
      case 74:
        setVerticalMode(shortOf(at));
        break;
      default:
        break;
    }
  }
}

void QVDbAttributeImpl::joinLineFields(QVDbObject* owner, const QVArray<QVDbObjectId>& lineIds,
                                       const QVDB::String& textRead) {
  QVDbDictionary* fields = fieldDictionaryOf(owner, QVDB::kForWrite);
  QVDbField* kept = fieldEntry(fields, kMultiLineField, QVDB::kForWrite);
  QVDbFieldImpl* keptImpl = kept != nullptr ? QVDbFieldImpl::getImpl(kept) : nullptr;
  // Without a kept multi-line field there is nothing to put back, and the line fields are left as
  // they are.
  if (keptImpl == nullptr)
    return;
  QVDbField* joined = owner->getField(kTextFieldName, QVDB::kForWrite);
  QVDbFieldImpl* joinedImpl = joined != nullptr ? QVDbFieldImpl::getImpl(joined) : nullptr;
  QVDB::String code = joinedImpl != nullptr ? joinedImpl->fieldCode : textRead;
  // Number of children joined so far, by which the next line's references are shifted.
  unsigned base = joined != nullptr ? static_cast<unsigned>(joined->childCount()) : 0;
  std::unique_ptr<QVDbField> madeHere;
  for (const QVDbObjectId& id : lineIds) {
    auto* line = dynamic_cast<QVDbText*>(id.openObject(QVDB::kForRead));
    if (line == nullptr)
      continue;
    QVDbField* lineField = line->getField(kTextFieldName, QVDB::kForRead);
    QVDbFieldImpl* lineImpl = lineField != nullptr ? QVDbFieldImpl::getImpl(lineField) : nullptr;
    if (lineImpl == nullptr) {
      // A line without a field adds its plain string, so the joined code still has every line that
      // opens.
      code += kParagraphBreak;
      code += line->textString();
      continue;
    }
    QVDB::String lineCode = lineImpl->fieldCode;
    const int children = lineField->childCount();
    if (joined == nullptr) {
      // A copy: the line's own fields go with the line.
      madeHere.reset(copyOfField(lineField));
      joined = madeHere.get();
      joinedImpl = QVDbFieldImpl::getImpl(joined);
    } else {
      // The highest number goes first. With base 1 and two children, 1 becomes 2 and then 0
      // becomes 1; in rising order the 0 would become 1 and then be moved again to 2.
      for (int k = children - 1; k >= 0; --k)
        lineCode = replaced(lineCode, childReference(static_cast<unsigned>(k)), childReference(base + k));
      for (int k = 0; k < children; ++k) {
        QVDbField* child = nullptr;
        if (lineField->getChild(k, child, QVDB::kForRead) == QVDB::eOk && child != nullptr) {
          // The line and its fields are erased after this call, so the joined field gets copies.
          // One that it refuses and that is not in the drawing is deleted.
          QVDbField* copy = copyOfField(child);
          if (joinedImpl->addChild(copy) != QVDB::eOk && !copy->isDBRO())
            delete copy;
        }
      }
    }
    code += kParagraphBreak;
    code += lineCode;
    base += static_cast<unsigned>(children);
  }
  // The kept field as plain text against the lines as read: when they
  // differ, the lines were edited and their fields win.
  std::unique_ptr<QVDbMText> plain(static_cast<QVDbMText*>(QVDbMText::createObject()));
  // Breaks, with a blank in front of them, are removed before the comparison, so a difference in
  // breaks alone does not count as an edit.
  plain->setContents(replaced(replaced(keptImpl->fieldCode, L" \\P", kParagraphBreak), kParagraphBreak, L"").c_str());
  const QVDB::String s = plain->text();
  const QVDB::String m = convertToMText(code, true);
  QVDbObjectId stored;
  if (s != replaced(m, kParagraphBreak, L"")) {
    // The children were added above with shifted numbers, so the code is set with the flag that
    // keeps them.
    if (joined != nullptr)
      joined->setFieldCode(m.c_str(), kAsTextFieldKeepingChildren);
    fields->remove(kMultiLineField);
    kept->setEvaluationOption(QVDbField::kAutomatic);
    if (joined != nullptr) {
      // Into the drawing first, so that the text only refers to it.
      if (owner->getField(kTextFieldName).isNull() && owner->QVDbObject::setField(kTextFieldName, joined, stored) == QVDB::eOk)
        madeHere.release();
      // madeHere still set means that the drawing did not take the field and it is deleted on
      // return; the text must not get it then.
      if (madeHere == nullptr)
        giveFieldToMText(m_mtext, joined);
    }
    return;
  }
  QVDbField::EvalOption option = QVDbField::kAutomatic;
  QVDbField* ownField = owner->getField(kTextFieldName, QVDB::kForWrite);
  if (ownField != nullptr) {
    // The kept field was disabled at save, so it takes over the option of the field it replaces,
    // read before that one is erased, or the automatic one.
    option = ownField->evaluationOption();
    fields->remove(kTextFieldName);
    ownField->erase(true);
  }
  // The field leaves its parking name before it is stored under TEXT again, so it is not listed
  // under both.
  fields->remove(kMultiLineField);
  kept->setEvaluationOption(option);
  fields->setAt(kTextFieldName, kept, stored);
  giveFieldToMText(m_mtext, kept);
}

// ============================================================ annotative data

void qvdbSetAnnoXData(QVDbObject* object, bool flag) {
  if (object == nullptr)
    return;
  // The name is registered first, as in writeLockData.
  if (QVDbDatabase* db = object->database())
    db->registerApp(kAnnotativeApplication);
  const ResBufChain data{textItem(1001, kAnnotativeApplication)};
  resbuf* tail = chainOn(data.get(), textItem(1000, L"AnnotativeData"));
  tail = chainOn(tail, textItem(1002, L"{"));
  tail = chainOn(tail, shortItem(1070, 1));
  // The flag is the second 1070 item. With false the data is still written, holding 0, and not
  // removed.
  tail = chainOn(tail, shortItem(1070, flag ? 1 : 0));
  chainOn(tail, textItem(1002, L"}"));
  object->setXData(data.get());
}
