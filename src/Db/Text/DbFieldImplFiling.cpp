// The field in DWG, DXF and the XML form, item by item in one order.
#include "Text/DbFieldImpl.h"

#include <QV/Base/DbStub.h>
#include <QV/Base/RxClass.h>
#include <QV/Base/TextIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "Objects/ValueImpl.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;

// The marker dxfOutFields writes ahead of the field's own groups; dxfInFields reads nothing of the
// field unless it finds this marker.
constexpr wchar_t kSubclass[] = L"AcDbField";
// DWG files no name for the value, so dwgInFields gives the field this one; dxfOutFields falls
// back on it when the name is empty.
constexpr wchar_t kValueName[] = L"ACFD_FIELD_VALUE";
// Up to this version the format travels on its own.
constexpr int kFormatFiledUpTo = 25;
// A reference takes at least a byte; a data item at least its key's length
// and its value's type.
constexpr std::uint64_t kMinIdBits = 8;
// Three data items, for example, ask the filer for 3 times 16 bits.
constexpr std::uint64_t kMinDataItemBits = 16;
// A DXF code of at most this many characters goes in one group; a longer one
// in pieces of at most kCodePiece.
constexpr unsigned long kCodeInOneGroup = 249;
constexpr int kCodePiece = 250;
// What a damaged count may reserve at most before the items are there.
constexpr unsigned kReserveLimit = 1024;
// Children are dumped inside their parents this deep at most.
constexpr std::size_t kMaxDumpNesting = 64;

unsigned long long handleOf(const QVDbObjectId& id) {
  return static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle()));
}

// A count read from the record: false, logged, when the record cannot hold
// that many items.
bool countFits(QVDbDwgFiler* filer, int count, std::uint64_t bitsEach, const QVDbObjectId& own) {
  // A negative count is refused before the cast, which would turn -1 into a huge unsigned number.
  // The count and the item size go to the filer separately, so no product can overflow here.
  if (count >= 0 && filer->bitsCover(static_cast<std::uint64_t>(count), bitsEach))
    return true;
  Log::Get("core")->error(Msg::kCountBeyondDataLog, "field", handleOf(own), static_cast<long long>(count));
  return false;
}

// The code in the pieces DXF groups hold, cut at character boundaries of
// the drawing's code page.
std::vector<QVDB::String> codePieces(const QVDB::String& code, const QVDbDxfFiler* filer) {
  std::vector<QVDB::String> pieces;
  // A code of 249 characters stays whole, and an empty code gives one empty piece, so group 2 is
  // still written for it. A code of 600 characters needs at least three pieces, as none may exceed
  // 250.
  if (code.length() <= kCodeInOneGroup) {
    pieces.push_back(code);
    return pieces;
  }
  const QVDbDatabase* db = filer->database();
  // Without a database there is no code page to ask for, and ANSI 1252 decides where characters
  // end.
  QVTextIterator it(code.c_str(), static_cast<int>(code.length()), false,
                    db != nullptr ? db->getDWGCODEPAGE() : QVDB::CODE_PAGE_ANSI_1252, nullptr, nullptr);
  QVDB::String piece;
  for (;;) {
    // An answer of 3 keeps the loop going; any other ends it, after the piece it came with has
    // been kept.
    const int more = it.breakSafely(kCodePiece, piece);
    if (!piece.isEmpty())
      pieces.push_back(piece);
    if (more != 3)
      break;
  }
  return pieces;
}

// The fields whose XML dump is being written: a child met again is not
// dumped inside itself.
std::vector<const QVDbFieldImpl*>& dumpsInProgress() {
  // The list works as a stack: dumpChildren pushes its field on entry and pops it on return, so it
  // holds the chain of parents of the field being dumped.
  static std::vector<const QVDbFieldImpl*> inProgress;
  return inProgress;
}

}  // namespace

// Walks from the field's own id up through its owners and compares each with the id. Both readers
// ask this before they append a child, since a child that is also an owner would make the tree
// endless. A null id leads nowhere.
bool QVDbFieldImpl::leadsBack(const QVDbObjectId& id) const {
  if (id.isNull())
    return false;
  // Owners read from a damaged file can form a ring; the walk ends at the first stub it meets
  // twice.
  std::unordered_set<const QVDbStub*> seen;
  for (QVDbStub* stub = static_cast<QVDbStub*>(objectId()); stub != nullptr && seen.insert(stub).second;
       stub = stub->OwnerId()) {
    if (stub == static_cast<QVDbStub*>(id))
      return true;
  }
  // A field without an id has no stub to start from, so the loop does nothing; the owner the field
  // itself names is still compared.
  return id == ownerId();
}

// Newer files keep the format with the value alone: the field takes it
// back, so that a save as an older version still carries it.
void QVDbFieldImpl::takeFormatOfValue() {
  // The value may have no format, which comes back as null and must not be assigned. A format the
  // field already has wins over the value's.
  const wchar_t* kept = value.getFormat();
  if (format.isEmpty() && kept != nullptr)
    format = kept;
}

// --- DWG

QVDB::ErrorStatus QVDbFieldImpl::dwgInFields(QVDbDwgFiler* filer) {
  // The items come in exactly the order dwgOutFields writes them, with nothing to mark where one
  // starts: a read added, dropped or moved here shifts everything after it and needs the same
  // change there. An error returns at once, and what was read before it stays in the field.
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  const QVDbObjectId own = objectId();
  evaluatorId = filer->ReadString();
  fieldCode = filer->ReadString();
  const int childCount = filer->ReadInt32();
  if (!countFits(filer, childCount, kMinIdBits, own))
    return QVDB::eDwgObjectImproperlyRead;
  // Besides freeing old children that are in no drawing, this switches the list to ids, which is
  // what the loop appends.
  childFields.clearEntityList();
  // A count of 5000 reserves room for 1024 ids, and the list grows as the rest arrive.
  childFields.reserveIds(std::min(static_cast<unsigned>(childCount), kReserveLimit));
  for (int i = 0; i < childCount; ++i) {
    // The id is read before any test, because even a child that is dropped has to be consumed from
    // the record.
    const QVDbObjectId id = filer->ReadHardOwnershipId();
    // While copying, a null child is dropped. From any other filer it is appended and keeps its
    // position, as markers in the code name children by index.
    if (id.isNull() && filer->filerType() == QVDB::kCopyFiler)
      continue;
    if (leadsBack(id)) {
      Log::Get("core")->warn(Msg::kFieldChildLoopLog, handleOf(own), handleOf(id));
      continue;
    }
    childFields.append(id);
  }
  const int objectCount = filer->ReadInt32();
  if (!countFits(filer, objectCount, kMinIdBits, own))
    return QVDB::eDwgObjectImproperlyRead;
  objectIds.clear();
  objectIds.reserve(std::min(static_cast<unsigned>(objectCount), kReserveLimit));
  for (int i = 0; i < objectCount; ++i)
    objectIds.push_back(filer->ReadSoftPointerId());
  // Up to version 25 the format is a string of its own at this place; later files have nothing
  // here, and reading one would swallow the options that follow.
  const bool formatFiled = filer->versionUpTo(kFormatFiledUpTo);
  if (formatFiled)
    format = filer->ReadString();
  evaluationOption = filer->ReadInt32();
  filingOption = filer->ReadInt32();
  state = filer->ReadInt32();
  evaluationStatus = filer->ReadInt32();
  errorCode = filer->ReadInt32();
  errorMessage = filer->ReadString();
  const QVDB::ErrorStatus valueRead = value.dwgInFields(filer);
  if (valueRead != QVDB::eOk)
    return valueRead;
  // This has to come after the value is read: an older file's format is pushed into the value,
  // while for a newer file the value's format is copied out to the field.
  valueName = kValueName;
  if (formatFiled && !format.isEmpty())
    value.setFormat(format.c_str());
  else if (!formatFiled)
    takeFormatOfValue();
  valueString = filer->ReadString();
  // The length of the display text, which dwgOutFields writes after it. The string already knows
  // its length, so the number is read just to get past it.
  filer->ReadInt32();
  const int dataCount = filer->ReadInt32();
  if (!countFits(filer, dataCount, kMinDataItemBits, own))
    return QVDB::eDwgObjectImproperlyRead;
  data.clear();
  data.reserve(std::min(static_cast<unsigned>(dataCount), kReserveLimit));
  for (int i = 0; i < dataCount; ++i) {
    // The key precedes the value in the record, so it is read while the item is built, before the
    // value reads its own part.
    DataItem item(filer->ReadString(), QVFdFieldValue());
    const QVDB::ErrorStatus itemRead = item.second.dwgInFields(filer);
    if (itemRead != QVDB::eOk)
      return itemRead;
    data.push_back(item);
  }
  return QVDB::eOk;
}

namespace {

// Whether an older file gives the value back with its flags and display
// text: its read takes an unknown or general value as unset, any other as
// set, and clears the mark of a format not set when it sets one.
bool heldBeforeR2007(const QVValue& value, bool formatSet) {
  // Works out the flags an older read would give and compares them with those held. A value of a
  // known, specific type must have flags 0. An unknown one must have both marks, or kUnset alone
  // when a format is filed with it. Display text of any length means a loss.
  const QVValueImpl* held = QVValueImpl::getImpl(&value);
  const QVValue::DataType type = value.dataType();
  std::uint32_t flags = type == QVValue::kUnknown || type == QVValue::kGeneral
                            ? QVValueImpl::kUnset | QVValueImpl::kFormatNotSet
                            : 0;
  if (formatSet)
    flags &= ~static_cast<std::uint32_t>(QVValueImpl::kFormatNotSet);
  return held->flags() == flags && held->valueString().isEmpty();
}

}  // namespace

// Saves as version 25 or below first name the fields that lose something; the values themselves
// are not altered. The base class then does its own conversion in any case.
void QVDbFieldImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  if (static_cast<int>(version) <= kFormatFiledUpTo) {
    // The children are the field's own: no owner converts them.
    Visited visited;
    nameValuesBeforeR2007(object, visited);
  }
  QVDbObjectImpl::convertOnSave(object, type, version);
}

// Goes down the tree of children and names each field as its own object, so a loss in a child is
// reported for the child and not for its parent.
void QVDbFieldImpl::nameValuesBeforeR2007(const QVDbObject* object, Visited& visited) const {
  // A field reached a second time, through a shared child or a ring, is neither named again nor
  // descended into.
  if (!visited.insert(this).second)
    return;
  // The field's format is filed beside its own value and set on it when read back, which clears
  // the mark of a missing format. Data items have no such string, hence the false for them.
  bool kept = heldBeforeR2007(value, !format.isEmpty());
  for (const DataItem& item : data)
    kept = kept && heldBeforeR2007(item.second, false);
  // One call covers the field, however many of its values are affected.
  if (!kept)
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  for (unsigned i = 0; i < childFields.numEntries(); ++i)
    if (QVDbField* child = childFields.getFieldAt(i, QVDB::kForRead))
      getImpl(child)->nameValuesBeforeR2007(child, visited);
}

// The counterpart of dwgInFields, item for item. The version test around the format must stay the
// same in both.
QVDB::ErrorStatus QVDbFieldImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteString(evaluatorId);
  filer->WriteString(fieldCode);
  // Children held in memory have no ids to file. The count is then 0, matching the empty loop
  // below, so the reader does not look for ids that are not there.
  const unsigned children = childFields.isPointerMode() ? 0 : childFields.numEntries();
  filer->WriteInt32(static_cast<int>(children));
  for (unsigned i = 0; i < children; ++i)
    filer->WriteHardOwnershipId(childFields.idAt(i));
  filer->WriteInt32(static_cast<int>(objectIds.size()));
  for (const QVDbObjectId& id : objectIds)
    filer->WriteSoftPointerId(id);
  if (filer->versionUpTo(kFormatFiledUpTo))
    filer->WriteString(format);
  filer->WriteInt32(evaluationOption);
  filer->WriteInt32(filingOption);
  filer->WriteInt32(state);
  filer->WriteInt32(evaluationStatus);
  filer->WriteInt32(errorCode);
  filer->WriteString(errorMessage);
  value.dwgOutFields(filer);
  filer->WriteString(valueString);
  // The length follows the text it measures; dwgInFields reads past it.
  filer->WriteInt32(static_cast<int>(valueString.length()));
  filer->WriteInt32(static_cast<int>(data.size()));
  for (const DataItem& item : data) {
    filer->WriteString(item.first);
    item.second.dwgOutFields(filer);
  }
  return QVDB::eOk;
}

// --- DXF

QVDB::ErrorStatus QVDbFieldImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without the marker the field keeps what it had, and this is no error.
  if (!filer->AtSubclassData(QVDB::String(kSubclass)))
    return QVDB::eOk;
  const QVDbObjectId own = objectId();
  const bool formatFiled = filer->versionUpTo(kFormatFiledUpTo);
  // Children, objects, data and code are built up by appending below, so they start empty or a
  // second read would add to the first.
  childFields.clearEntityList();
  objectIds.clear();
  data.clear();
  fieldCode.clear();
  int childrenAnnounced = 0;
  int childrenTaken = 0;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 1:
        evaluatorId = filer->ReadString();
        break;
      // A long code comes as pieces in groups 3 and a last one in group 2; joined in file order
      // they give the code again.
      case 2:
      case 3:
        fieldCode += filer->ReadString();
        break;
      case 4:
        format = filer->ReadString();
        break;
      // The key's group is followed by the value's own groups, which the value reads itself. An
      // item whose value fails is left out and reading goes on.
      case 6: {
        DataItem item(filer->ReadString(), QVFdFieldValue());
        if (item.second.dxfInFields(filer) == QVDB::eOk)
          data.push_back(item);
        break;
      }
      case 7: {
        const QVDB::String name = filer->ReadString();
        // Reading into a temporary leaves the field's value and its name as they were when the
        // read fails.
        QVFdFieldValue read;
        if (read.dxfInFields(filer) == QVDB::eOk) {
          value = read;
          valueName = name;
          if (formatFiled && !format.isEmpty())
            value.setFormat(format.c_str());
        }
        break;
      }
      case 90:
        childrenAnnounced = filer->ReadInt32();
        if (childrenAnnounced > 0)
          childFields.reserveIds(std::min(static_cast<unsigned>(childrenAnnounced), kReserveLimit));
        break;
      case 91:
        evaluationOption = filer->ReadInt32();
        break;
      case 92:
        filingOption = filer->ReadInt32();
        break;
      case 94:
        state = filer->ReadInt32();
        break;
      case 95:
        evaluationStatus = filer->ReadInt32();
        break;
      case 96:
        errorCode = filer->ReadInt32();
        break;
      // The number of data items and the length of the display text; neither is needed, since both
      // grow from their own groups.
      case 93:
      case 98:
        filer->ReadInt32();
        break;
      // This count just reserves room: objects are taken from each group 331, whatever was
      // announced.
      case 97: {
        const int announced = filer->ReadInt32();
        if (announced > 0)
          objectIds.reserve(std::min(static_cast<unsigned>(announced), kReserveLimit));
        break;
      }
      case 300:
        errorMessage = filer->ReadString();
        break;
      case 301:
        valueString = filer->ReadString();
        break;
      case 331:
        objectIds.push_back(filer->ReadObjectId());
        break;
      case 360: {
        // At most as many children are taken as group 90 announced. With 90 giving 2, a third 360
        // is read and ignored, and so is one that comes before any 90. A child dropped for leading
        // back still uses up one of the announced places.
        const QVDbObjectId id = filer->ReadObjectId();
        if (childrenTaken >= childrenAnnounced)
          break;
        ++childrenTaken;
        if (leadsBack(id)) {
          Log::Get("core")->warn(Msg::kFieldChildLoopLog, handleOf(own), handleOf(id));
          break;
        }
        childFields.append(id);
        break;
      }
      default:
        break;
    }
  }
  // Done after the loop, when both the format group and the value, if present, have been read.
  if (!formatFiled)
    takeFormatOfValue();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFieldImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(QVDB::String(kSubclass));
  filer->WriteString(1, evaluatorId);
  const std::vector<QVDB::String> pieces = codePieces(fieldCode, filer);
  // Three pieces go out as groups 3, 3 and 2: the 2 marks the last, and a code in one piece has
  // just the 2.
  for (std::size_t i = 0; i < pieces.size(); ++i)
    filer->WriteString(i + 1 == pieces.size() ? 2 : 3, pieces[i]);
  // Must stay ahead of group 7, because dxfInFields sets the format on the value at the moment it
  // reads that value.
  if (filer->versionUpTo(kFormatFiledUpTo) && (!format.isEmpty() || filer->includesDefaultValues()))
    filer->WriteString(4, format);
  // As in DWG, children still held in memory are filed as none.
  const unsigned children = childFields.isPointerMode() ? 0 : childFields.numEntries();
  filer->WriteInt32(90, static_cast<int>(children));
  for (unsigned i = 0; i < children; ++i)
    filer->WriteObjectId(360, childFields.idAt(i));
  filer->WriteInt32(97, static_cast<int>(objectIds.size()));
  for (const QVDbObjectId& id : objectIds)
    filer->WriteObjectId(331, id);
  filer->WriteInt32(91, evaluationOption);
  filer->WriteInt32(92, filingOption);
  filer->WriteInt32(94, state);
  filer->WriteInt32(95, evaluationStatus);
  filer->WriteInt32(96, errorCode);
  filer->WriteString(300, errorMessage);
  filer->WriteInt32(93, static_cast<int>(data.size()));
  for (const DataItem& item : data) {
    filer->WriteString(6, item.first);
    item.second.dxfOutFields(filer);
  }
  // A field made in memory has no name for its value yet.
  filer->WriteString(7, valueName.isEmpty() ? QVDB::String(kValueName) : valueName);
  value.dxfOutFields(filer);
  filer->WriteString(301, valueString);
  filer->WriteInt32(98, static_cast<int>(valueString.length()));
  return QVDB::eOk;
}

// --- XML

void QVDbFieldImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(isA()->xmlName().c_str(), L"SubclassMarker", 100, false);
  QVDB::WriteXmlDump(filer, evaluatorId, L"EvaluatorIDStr", -1);
  QVDB::WriteXmlDump(filer, fieldCode, L"FieldCodeStr", -1);
  QVDB::WriteXmlDump(filer, format, L"FormatStr", -1);
  const bool idMode = !childFields.isPointerMode();
  filer.WriteUInt32(idMode ? childFields.numEntries() : 0, L"ChildFieldsSize", -1, false);
  if (idMode) {
    for (unsigned i = 0; i < childFields.numEntries(); ++i) {
      QVDbObjectId id = childFields.idAt(i);
      QVDB::WriteXmlDump(filer, id, L"ChildFieldId", -1);
    }
  }
  filer.WriteUInt32(objectIds.size(), L"ObjectsInFieldCodeSize", -1, false);
  for (QVDbObjectId id : objectIds)
    QVDB::WriteXmlDump(filer, id, L"ObjectIdInFieldCode", -1);
  std::int32_t number = filingOption;
  filer.WriteInt32(number, L"FillingOption", -1, false);
  number = state;
  filer.WriteInt32(number, L"FieldStateFlag", -1, false);
  number = evaluationOption;
  filer.WriteInt32(number, L"EvaluationOption", -1, false);
  number = evaluationStatus;
  filer.WriteInt32(number, L"EvaluationStatus", -1, false);
  number = errorCode;
  filer.WriteInt32(number, L"EvaluationErrorCode", -1, false);
  QVDB::WriteXmlDump(filer, errorMessage, L"EvaluationErrorMess", -1);
  QVDB::WriteXmlDump(filer, valueName, L"Key", -1);
  value.WriteXmlDump(filer);
  number = static_cast<std::int32_t>(valueString.length());
  filer.WriteInt32(number, L"TextStrValueSize", -1, false);
  QVDB::WriteXmlDump(filer, valueString, L"TextStrValue", -1);
  number = static_cast<std::int32_t>(data.size());
  filer.WriteInt32(number, L"DataSetSize", -1, false);
  for (DataItem& item : data) {
    // The filer may give no element for an item; that item is skipped, though the size above
    // counts it.
    IQVXmlDBFiler* child = filer.AddChildFiler(L"DataSet");
    if (child == nullptr)
      continue;
    QVDB::WriteXmlDump(*child, item.first, L"Key", -1);
    item.second.WriteXmlDump(*child);
  }
  if (idMode && filer.IsStructuredForm())
    dumpChildren(filer);
}

void QVDbFieldImpl::dumpChildren(IQVXmlDBFiler& filer) const {
  // The 64th field in a chain still nests its children; the 65th stops here, having already
  // written their ids.
  auto& inProgress = dumpsInProgress();
  if (inProgress.size() >= kMaxDumpNesting)
    return;
  // The destructor takes the field off the list on whichever way the method is left, so later
  // dumps do not mistake it for a parent.
  struct InProgress {
    explicit InProgress(const QVDbFieldImpl* field) { dumpsInProgress().push_back(field); }
    ~InProgress() { dumpsInProgress().pop_back(); }
  } entry(this);
  for (unsigned i = 0; i < childFields.numEntries(); ++i) {
    QVDbField* child = childFields.getFieldAt(i, QVDB::kForRead);
    const QVDbFieldImpl* childImpl = child != nullptr ? getImpl(child) : nullptr;
    // If A holds B and B holds A, the inner A is skipped. A child shared by two siblings is still
    // dumped under both, since the first sibling is off the list by then.
    if (childImpl == nullptr || std::find(inProgress.begin(), inProgress.end(), childImpl) != inProgress.end())
      continue;
    const QVRxClass* cls = child->isA();
    if (cls == nullptr)
      continue;
    if (IQVXmlDBFiler* element = filer.AddChildFiler(cls->xmlName().c_str()))
      child->WriteXmlDump(*element);
  }
}
