#include "Database/DatabaseRoundTrip.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDatabaseSummaryInfo.h>
#include <QV/Db/DbDatabaseSummaryInfoImpl.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbDictionaryVar.h>
#include <QV/Db/DbPlaceHolder.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbUCSTableRecord.h>
#include <QV/Db/DbUtils.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBufHelper.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Database/DatabaseImpl.h"

namespace {

constexpr wchar_t kRoundTripDictionary[] = L"ACDBHEADERROUNDTRIPXREC";
constexpr wchar_t kVariableDictionary[] = L"AcDbVariableDictionary";
constexpr wchar_t kDrawingProperties[] = L"DWGPROPS";

using Header = QVDbDatabaseHeader;

enum class Kind { kUInt16, kInt16, kInt32, kText, kDouble, kPoint, kFlags, kDictionary, kPlaceHolder, kUcs };

// The kind has to agree with the type of the field: the address comes back as void* and apply
// casts it by kind alone, so the compiler won't notice a mismatched row.
struct RoundTripEntry {
  const wchar_t* name;
  int code;
  Kind kind;
  void* (*field)(QVDbDatabaseImpl&);
};

template <typename T, T Header::*member>
void* fieldOf(QVDbDatabaseImpl& impl) {
  return &(impl.header().*member);
}

// LWETCUNION is the one row without a field, because applyFlags spreads its word over several
// header fields. The other rows each fill a single one.
const RoundTripEntry kEntries[] = {
    {L"TSTACKALIGN", 90, Kind::kUInt16, fieldOf<unsigned short, &Header::m_TSTACKALIGN>},
    {L"TSTACKSIZE", 90, Kind::kUInt16, fieldOf<unsigned short, &Header::m_TSTACKSIZE>},
    {L"HYPERLINKBASE", 1, Kind::kText, fieldOf<QVDB::String, &Header::m_HYPERLINKBASE>},
    {L"STYLESHEET", 1, Kind::kText, fieldOf<QVDB::String, &Header::m_STYLESHEET>},
    {L"LAYOUTDICT", 340, Kind::kDictionary, fieldOf<QVDbObjectId, &Header::m_LayoutDictionaryId>},
    {L"PLOTSETDICT", 340, Kind::kDictionary, fieldOf<QVDbObjectId, &Header::m_PlotSettingsDictionaryId>},
    {L"PLOTSTYLNAMDICT", 340, Kind::kDictionary, fieldOf<QVDbObjectId, &Header::m_PlotStyleNameDictionaryId>},
    {L"LWETCUNION", 90, Kind::kFlags, nullptr},
    {L"INSUNITS", 90, Kind::kInt32, fieldOf<QVDB::UnitsValue, &Header::m_INSUNITS>},
    {L"CEPSNTYPE", 90, Kind::kInt32, fieldOf<int, &Header::m_CEPSNTYPE>},
    {L"CEPSNID", 340, Kind::kPlaceHolder, fieldOf<QVDbObjectId, &Header::m_CEPSNID>},
    {L"FINGERPRINTGUID", 1, Kind::kText, fieldOf<QVDB::String, &Header::m_FINGERPRINTGUID>},
    {L"VERSIONGUID", 1, Kind::kText, fieldOf<QVDB::String, &Header::m_VERSIONGUID>},
    {L"PSVPSCALE", 40, Kind::kDouble, fieldOf<double, &Header::m_PSVPSCALE>},
    {L"PUCSORTHOVIEW", 70, Kind::kInt16, fieldOf<short, &Header::m_PUCSORTHOVIEW>},
    {L"PUCSORTHOREF", 340, Kind::kUcs, fieldOf<QVDbObjectId, &Header::m_PUCSORTHOREF>},
    {L"PUCSBASE", 340, Kind::kUcs, fieldOf<QVDbObjectId, &Header::m_PUCSBASE>},
    {L"UCSORTHOREF", 340, Kind::kUcs, fieldOf<QVDbObjectId, &Header::m_UCSORTHOREF>},
    {L"UCSBASE", 340, Kind::kUcs, fieldOf<QVDbObjectId, &Header::m_UCSBASE>},
    {L"PUCSORGTOP", 10, Kind::kPoint, fieldOf<QVGePoint3d, &Header::m_PUCSORGTOP>},
    {L"PUCSORGBOTTOM", 10, Kind::kPoint, fieldOf<QVGePoint3d, &Header::m_PUCSORGBOTTOM>},
    {L"PUCSORGLEFT", 10, Kind::kPoint, fieldOf<QVGePoint3d, &Header::m_PUCSORGLEFT>},
    {L"PUCSORGRIGHT", 10, Kind::kPoint, fieldOf<QVGePoint3d, &Header::m_PUCSORGRIGHT>},
    {L"PUCSORGFRONT", 10, Kind::kPoint, fieldOf<QVGePoint3d, &Header::m_PUCSORGFRONT>},
    {L"PUCSORGBACK", 10, Kind::kPoint, fieldOf<QVGePoint3d, &Header::m_PUCSORGBACK>},
    {L"UCSORGTOP", 10, Kind::kPoint, fieldOf<QVGePoint3d, &Header::m_UCSORGTOP>},
    {L"UCSORGBOTTOM", 10, Kind::kPoint, fieldOf<QVGePoint3d, &Header::m_UCSORGBOTTOM>},
    {L"UCSORGLEFT", 10, Kind::kPoint, fieldOf<QVGePoint3d, &Header::m_UCSORGLEFT>},
    {L"UCSORGRIGHT", 10, Kind::kPoint, fieldOf<QVGePoint3d, &Header::m_UCSORGRIGHT>},
    {L"UCSORGFRONT", 10, Kind::kPoint, fieldOf<QVGePoint3d, &Header::m_UCSORGFRONT>},
    {L"UCSORTHOVIEW", 70, Kind::kInt16, fieldOf<short, &Header::m_UCSORTHOVIEW>},
    {L"UCSORGBACK", 10, Kind::kPoint, fieldOf<QVGePoint3d, &Header::m_UCSORGBACK>},
};

// The header flags word of the R14 round trip.
void applyFlags(Header& header, unsigned flags) {
  // Bits are taken from the low end up. A word of 0x223 gives line weight index 3, end caps 1
  // (0x223 >> 5 is 17, whose low two bits are 1), join style 0 and, with 0x200 set, LWDISPLAY off.
  // The mask keeps the index within 0 to 31, so the signed char can't turn negative.
  header.m_CELWEIGHT = QVDbUtils::lineWeightByIndex(static_cast<signed char>(flags & 0x1F));
  header.m_ENDCAPS = static_cast<int>((flags >> 5) & 0x3);
  header.m_JOINSTYLE = static_cast<int>((flags >> 7) & 0x3);
  // This bit and the next are stored inverted, the three after them straight: a word of 0 turns
  // LWDISPLAY and XEDIT on and leaves EXTNAMES, PSTYLEMODE and OLESTARTUP off.
  header.m_LWDISPLAY = (flags & 0x200) == 0;
  header.m_XEDIT = (flags & 0x400) == 0;
  header.m_EXTNAMES = (flags & 0x800) != 0;
  header.m_PSTYLEMODE = (flags & 0x2000) != 0;
  header.m_OLESTARTUP = (flags & 0x4000) != 0;
}

bool isOfKind(const QVDbObjectId& id, Kind kind) {
  // An id that opens nothing gives null, and a dynamic_cast of null is null, so a dangling
  // reference is refused along with one of the wrong class.
  const QVRxObject* object = id.openObject(QVDB::kForRead);
  switch (kind) {
    case Kind::kDictionary: return dynamic_cast<const QVDbDictionary*>(object) != nullptr;
    case Kind::kPlaceHolder: return dynamic_cast<const QVDbPlaceHolder*>(object) != nullptr;
    case Kind::kUcs: return dynamic_cast<const QVDbUCSTableRecord*>(object) != nullptr;
    default: return false;
  }
}

void apply(const RoundTripEntry& entry, const resbuf* value, QVDbDatabase* database) {
  QVDbDatabaseImpl& impl = *QVDbDatabaseImpl::getImpl(database);
  void* field = entry.field != nullptr ? entry.field(impl) : nullptr;
  switch (entry.kind) {
    // The record keeps these under the 32-bit code 90 while the header field has 16 bits. The cast
    // keeps the low half, so 65541 would become 5.
    case Kind::kUInt16:
      *static_cast<unsigned short*>(field) = static_cast<unsigned short>(ResBufHelper::getInt32(value));
      break;
    case Kind::kInt16:
      *static_cast<short*>(field) = ResBufHelper::getInt16(value);
      break;
    case Kind::kInt32:
      // INSUNITS is an enumeration of int width.
      *static_cast<int*>(field) = ResBufHelper::getInt32(value);
      break;
    case Kind::kText:
      if (const QVDB::String* text = ResBufHelper::getString(value))
        *static_cast<QVDB::String*>(field) = *text;
      break;
    case Kind::kDouble:
      *static_cast<double*>(field) = ResBufHelper::getDouble(value);
      break;
    case Kind::kPoint:
      *static_cast<QVGePoint3d*>(field) = ResBufHelper::get3DPoint(value);
      break;
    case Kind::kFlags:
      applyFlags(impl.header(), static_cast<unsigned>(ResBufHelper::getInt32(value)));
      break;
    case Kind::kDictionary:
    case Kind::kPlaceHolder:
    case Kind::kUcs: {
      // The reference is resolved against this database before it is judged. When the object is
      // not of the expected class, the header keeps the id it already had.
      const QVDbObjectId id = ResBufHelper::getObjectId(value, database);
      if (isOfKind(id, entry.kind))
        *static_cast<QVDbObjectId*>(field) = id;
      break;
    }
  }
}

const QVDB::String* textOf(const resbuf* rb) { return rb != nullptr ? ResBufHelper::getString(rb) : nullptr; }

bool textIs(const resbuf* rb, const wchar_t* text) {
  const QVDB::String* held = textOf(rb);
  return held != nullptr && *held == text;
}

// The "DIMSTYLEDATA" list: "DSTYLE", "{", pairs of a 1070 group code and a
// value, "}". Only its form is checked: the values belong to a style that
// older formats had no place for.
void checkDimStyleList(const resbuf* first) {
  if (!textIs(first, L"DSTYLE"))
    throw std::logic_error("eInvalidDrawing");
  const resbuf* rb = first->next;
  if (rb == nullptr || rb->restype != 1002 || !textIs(rb, L"{"))
    throw std::logic_error("eInvalidDrawing");
  // Each turn starts on a group code or on the closing brace, and the step at the end of the body
  // moves on to the value. With two pairs, two turns pass and the third finds the brace. The value
  // is accepted whatever its type.
  for (rb = rb->next; rb != nullptr; rb = rb->next) {
    if (rb->restype == 1002) {
      if (!textIs(rb, L"}"))
        throw std::logic_error("eInvalidDrawing");
      return;
    }
    if (rb->restype != 1070 || rb->next == nullptr)
      throw std::logic_error("eInvalidDrawing");
    rb = rb->next;
  }
  throw std::logic_error("eInvalidDrawing");
}

QVDbDictionary* openDictionaryEntry(QVDbDictionary* owner, const wchar_t* key, QVDB::OpenMode mode) {
  QVDbObject* entry = nullptr;
  if (owner->getAt(key, entry, mode) != QVDB::eOk)
    return nullptr;
  return dynamic_cast<QVDbDictionary*>(entry);
}

QVDbXrecord* openXrecordEntry(QVDbDictionary* owner, const wchar_t* key, QVDB::OpenMode mode) {
  QVDbObject* entry = nullptr;
  if (owner->getAt(key, entry, mode) != QVDB::eOk)
    return nullptr;
  return dynamic_cast<QVDbXrecord*>(entry);
}

// "ACAD_COLOR" or "ACAD_MATERIAL" from the xrecord that stood in for it.
// The dictionary the xrecord refers to is taken over with its content; a
// reference that leads nowhere gives an empty dictionary.
void restoreDictionary(QVDbDatabase* database, QVDbDictionary* root, QVDbDictionary* roundTrip,
                       const wchar_t* carrier, const wchar_t* key) {
  // A dictionary the drawing already has wins. The carrier then stays behind in the round-trip
  // dictionary, and the caller erases it with the rest.
  if (root->has(QVDB::String(key)))
    return;
  QVDbXrecord* xrecord = openXrecordEntry(roundTrip, carrier, QVDB::kForWrite);
  if (xrecord == nullptr)
    return;
  const ResBufChain chain = rbChainOf(*xrecord, database);
  if (chain && chain->restype == 340) {
    const QVDbObjectId referred = ResBufHelper::getObjectId(chain.get(), database);
    auto* held = referred.openObject<QVDbDictionary>(QVDB::kForWrite);
    QVDbObjectId id;
    // The root can't become an entry of itself, and the caller is about to erase the round-trip
    // dictionary. A reference to either is treated as leading nowhere, as is one to an erased
    // object.
    if (held != nullptr && held != root && held != roundTrip && !referred.isErased()) {
      // One owner: the dictionary that listed it lets it go first.
      auto* previous = held->ownerId().openObject<QVDbDictionary>(QVDB::kForWrite);
      if (previous != nullptr && previous != root && previous->has(referred))
        previous->remove(referred);
      root->setAt(key, held, id);
      held->setOwnerId(root->objectId());
    } else {
      auto* fresh = static_cast<QVDbDictionary*>(QVDbDictionary::pseudoConstructor());
      if (root->setAt(key, fresh, id) != QVDB::eOk)
        delete fresh;
    }
  }
  // Done for a chain of another code too: such a carrier restores nothing and is dropped all the
  // same.
  roundTrip->remove(carrier);
  xrecord->erase();
}

}  // namespace

// A drawing without the round-trip dictionary is left untouched. The dictionary itself stays in
// the root, along with records whose group code doesn't match the table, until the R15 loader
// erases it.
void LoadHeaderStateFromR14RoundTripData(QVDbDatabase* database) {
  auto* root = database->getNamedObjectsDictionaryId().openObject<QVDbDictionary>(QVDB::kForWrite);
  if (root == nullptr)
    return;
  QVDbDictionary* roundTrip = openDictionaryEntry(root, kRoundTripDictionary, QVDB::kForWrite);
  if (roundTrip == nullptr)
    return;
  try {
    for (const RoundTripEntry& entry : kEntries) {
      QVDbXrecord* xrecord = openXrecordEntry(roundTrip, entry.name, QVDB::kForWrite);
      if (xrecord == nullptr)
        continue;
      const ResBufChain chain = rbChainOf(*xrecord, database);
      if (!chain || chain->restype != entry.code)
        continue;
      // The chain is fetched from the record beforehand, since apply reads it after the record is
      // erased. A reference that apply turns down is therefore gone from the dictionary as well.
      roundTrip->remove(entry.name);
      xrecord->erase();
      apply(entry, chain.get(), database);
    }
    // The list is only checked, and nothing of it is stored. The record is taken out before the
    // check, so a malformed list doesn't stay in the dictionary either.
    if (QVDbXrecord* xrecord = openXrecordEntry(roundTrip, L"DIMSTYLEDATA", QVDB::kForWrite)) {
      const ResBufChain chain = rbChainOf(*xrecord, database);
      if (chain && chain->restype == 1000) {
        roundTrip->remove(L"DIMSTYLEDATA");
        xrecord->erase();
        checkDimStyleList(chain.get());
      }
    }
  } catch (const std::exception&) {
    QV_FATAL();
  }
}

void LoadHeaderStateFromR15RoundTripData(QVDbDatabase* database, QVDB::SaveFileType type) {
  auto* root = database->getNamedObjectsDictionaryId().openObject<QVDbDictionary>(QVDB::kForWrite);
  if (root == nullptr)
    return;
  if (QVDbDictionary* variables = openDictionaryEntry(root, kVariableDictionary, QVDB::kForWrite)) {
    variables->setName(QVDB::String(L"OBSCOLOR"), QVDB::String(L"OBSCUREDCOLOR"));
    variables->setName(QVDB::String(L"OBSLTYPE"), QVDB::String(L"OBSCUREDLTYPE"));
    QVDbObject* entry = nullptr;
    if (variables->getAt(L"INDEXCTL", entry, QVDB::kForWrite) == QVDB::eOk)
      if (auto* variable = dynamic_cast<QVDbDictionaryVar*>(entry)) {
        int value = 0;
        // Keeps the low two bits, so 7 becomes 3 and 4 becomes 0. A variable that doesn't read as
        // an integer is left alone.
        if (variable->valueAs(value))
          variable->setValue(value & 0x3);
      }
    variables->setName(QVDB::String(L"OBSCUREDCOLOR"), QVDB::String(L"OBSCOLOR"));
    variables->setName(QVDB::String(L"OBSCUREDLTYPE"), QVDB::String(L"OBSLTYPE"));
    // Erased with their entries: left behind, they would belong to nothing.
    for (const wchar_t* gone : {L"PSOLHEIGHT", L"PSOLWIDTH", L"CANNOSCALE"}) {
      QVDbObjectId id;
      // The id is fetched before the removal, as the name leads nowhere afterwards. If the removal
      // fails the object is not erased, since the entry would then point at an erased one.
      if (variables->getAt(gone, id) != QVDB::eOk || variables->remove(gone) != QVDB::eOk)
        continue;
      if (auto* variable = id.openObject<QVDbObject>(QVDB::kForWrite))
        variable->erase();
    }
  }
  if (QVDbDictionary* roundTrip = openDictionaryEntry(root, kRoundTripDictionary, QVDB::kForWrite)) {
    // Both calls have to come while the round-trip dictionary is still in place, since they read
    // their carriers from it.
    restoreDictionary(database, root, roundTrip, L"COLORDICT", L"ACAD_COLOR");
    restoreDictionary(database, root, roundTrip, L"MATERIALDICT", L"ACAD_MATERIAL");
    root->remove(kRoundTripDictionary);
    // What the dictionary still holds goes with it: left behind, its entries
    // would belong to nothing.
    std::vector<QVDbObjectId> held;
    // The ids are gathered first so that nothing is erased while the iterator is still walking the
    // dictionary.
    for (std::unique_ptr<QVDbDictionaryIterator> it(roundTrip->newIterator()); !it->done(); it->next())
      held.push_back(it->objectId());
    for (const QVDbObjectId& id : held)
      if (auto* entry = id.openObject<QVDbObject>(QVDB::kForWrite))
        entry->erase();
    roundTrip->erase();
  }
  resolveSummaryInfoForR15(database, type);
}

void resolveSummaryInfoForR15(QVDbDatabase* database, QVDB::SaveFileType) {
  if (database == nullptr)
    throw std::logic_error("eNullObjectPointer");
  auto* root = database->getNamedObjectsDictionaryId().openObject<QVDbDictionary>(QVDB::kForWrite);
  if (root == nullptr)
    return;
  QVDbXrecord* xrecord = openXrecordEntry(root, kDrawingProperties, QVDB::kForWrite);
  if (xrecord == nullptr)
    return;
  // Takes the values when the drawing yields no summary info. It lives to the end of the function,
  // so info still points at a live object when qvdbPutSummaryInfo reads it.
  QVDbDatabaseSummaryInfoImpl scratch;
  QVDbDatabaseSummaryInfo* info = nullptr;
  if (qvdbGetSummaryInfo(database, info) != QVDB::eOk || info == nullptr)
    info = &scratch;
  const ResBufChain chain = rbChainOf(*xrecord, database);
  if (!chain) {
    xrecord->erase();
    root->remove(kDrawingProperties);
    return;
  }
  // A leading node of code 1 is passed over and not taken as the hyperlink base, while a later one
  // is. With codes 1, 2, 1 the title comes from the second node and the hyperlink base from the
  // third.
  const resbuf* rb = chain->restype == 1 ? chain->next : chain.get();
  for (; rb != nullptr; rb = rb->next) {
    const QVDB::String* text = ResBufHelper::getString(rb);
    if (text == nullptr)
      continue;
    switch (rb->restype) {
      case 1: info->setHyperlinkBase(text->c_str()); break;
      case 2: info->setTitle(text->c_str()); break;
      case 3: info->setSubject(text->c_str()); break;
      case 4: info->setAuthor(text->c_str()); break;
      case 6: info->setComments(text->c_str()); break;
      case 7: info->setKeywords(text->c_str()); break;
      case 8: info->setLastSavedBy(text->c_str()); break;
      case 9: info->setRevisionNumber(text->c_str()); break;
      default:
        if (rb->restype >= 300 && rb->restype <= 309) {
          const std::wstring property(text->c_str());
          const size_t equals = property.find(L'=');
          // The text is split at the first equals sign: a=b=c gives the name a and the value b=c,
          // and a= gives an empty value. A lone = is dropped by the size test, as is text without
          // the sign.
          if (equals != std::wstring::npos && property.size() >= 2)
            info->addCustomSummaryInfo(property.substr(0, equals).c_str(), property.substr(equals + 1).c_str());
        }
        break;
    }
  }
  qvdbPutSummaryInfo(info, database);
  xrecord->erase();
  root->remove(kDrawingProperties);
}
