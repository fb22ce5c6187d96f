/*
 * Files a block of render values to DWG, DXF and XML, and keeps a few 16-bit settings apart from
 * them in an xrecord. The filing methods call the base class first, then hand forEachValue a
 * visitor that picks the filer call by the value's type at compile time. That one table fixes the
 * order for reading and writing, so a value added or moved there changes all three formats. On the
 * xrecord side recordOf finds the record, chainOf takes its contents as a resbuf chain, and
 * setValue edits a chain and puts it back.
 */
#include "Rendering/DbMentalRayRenderSettingsImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <type_traits>

namespace {

// dxfInFields looks for exactly this text, while dxfOutFields prefers the registered class name;
// the two must agree for a written file to be read back.
constexpr wchar_t kSubclass[] = L"AcDbMentalRayRenderSettings";
constexpr wchar_t kXmlName[] = L"QvDbMentalRayRenderSettings";
constexpr short kNoCode = -1;
constexpr short kMarkerCode = 100;

using Enum16 = QVDbMentalRayRenderSettingsImpl::Enum16;

// In the writing visitors decltype(value) is a const reference, so it is decayed first: const
// std::int32_t& counts as std::int32_t. Without that no test would match and every value would go
// to the string branch.
template <class T, class U>
constexpr bool kindIs = std::is_same_v<std::decay_t<T>, U>;

using Chain = ResBufChain;

// The first item of the code, or null.
resbuf* itemOf(resbuf* chain, short code) {
  for (resbuf* item = chain; item != nullptr; item = item->next)
    if (item->restype == code)
      return item;
  return nullptr;
}

// The xrecord of that name in the object's extension dictionary; null when
// anything is missing.
QVDbXrecord* recordOf(const QVDbObject* object, const QVDB::String& name, QVDB::OpenMode mode) {
  auto* dictionary = object->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForRead);
  QVDbObject* entry = nullptr;
  if (dictionary == nullptr || dictionary->getAt(name.c_str(), entry, mode) != QVDB::eOk)
    return nullptr;
  // An entry of another class under that name counts as no record.
  return dynamic_cast<QVDbXrecord*>(entry);
}

// One value by its kind; the DWG and DXF filers read alike.
template <class Filer, class T>
void readValue(Filer* filer, T& value) {
  // A float is filed as a double, and narrowing it here gives back the same float. The last branch
  // takes whatever type is left as a string, so a new value type needs its own branch above it.
  if constexpr (kindIs<T, std::int32_t>)
    value = filer->ReadInt32();
  else if constexpr (kindIs<T, Enum16>)
    value.value = filer->ReadInt16();
  else if constexpr (kindIs<T, double>)
    value = filer->ReadDouble();
  else if constexpr (kindIs<T, float>)
    value = static_cast<float>(filer->ReadDouble());
  else if constexpr (kindIs<T, bool>)
    value = filer->ReadBool();
  else
    value = filer->ReadString();
}

Chain chainOf(const QVDbXrecord* record, QVDbDatabase* database) {
  resbuf* chain = nullptr;
  record->rbChain(&chain, database);
  return Chain(chain);
}

}  // namespace

const QVDB::String QVDbMentalRayRenderSettingsImpl::s_xrecName(L"ADSK_XREC_MENTALRAYSETTINGSINFO");

// ============================================================ the xrecord

QVDbXrecord* QVDbRenderSettingsXdicHelper::createXrec(QVDbObject* object) const {
  return object->createXrecord(xrecName(), QVDB::kDrcIgnore);
}

short QVDbRenderSettingsXdicHelper::getValue(const QVDbObject* object, short code, short defaultValue) const {
  const QVDbXrecord* record = recordOf(object, xrecName(), QVDB::kForRead);
  if (record == nullptr)
    return defaultValue;
  // The item found points into this chain, which must live until the value is read.
  const Chain chain = chainOf(record, object->database());
  const resbuf* item = itemOf(chain.get(), code);
  return item != nullptr ? ResBufHelper::getInt16(item) : defaultValue;
}

// With defaults 70 = 2, 71 = 4, 72 = 0 and a record holding only 70 = 5, setting 72 to 1 leaves 70
// = 5, 71 = 4, 72 = 1.
void QVDbRenderSettingsXdicHelper::setValue(QVDbObject* object, short code, short value) {
  QVDbXrecord* record = recordOf(object, xrecName(), QVDB::kForWrite);
  Chain old = record != nullptr ? chainOf(record, object->database()) : Chain();
  if (resbuf* item = itemOf(old.get(), code)) {
    ResBufHelper::setInt16(item, value);
    // The record is not null here: without one the old chain is empty and no item is found.
    record->setFromRbChain(*old, object->database());
    return;
  }
  const Chain defaults(xrecDefResBuf());
  resbuf* target = itemOf(defaults.get(), code);
  // Checked before anything is made, so that a refused code changes nothing.
  if (target == nullptr)
    QV_FATAL();
  // Old codes that the default chain lacks find no slot and are dropped. The code being set is not
  // among the old ones, or the branch above would have returned, so this copy leaves target alone.
  for (const resbuf* item = old.get(); item != nullptr; item = item->next)
    if (resbuf* slot = itemOf(defaults.get(), static_cast<short>(item->restype)))
      ResBufHelper::setInt16(slot, ResBufHelper::getInt16(item));
  ResBufHelper::setInt16(target, value);
  if (record == nullptr)
    record = createXrec(object);
  if (record != nullptr)
    record->setFromRbChain(*defaults, object->database());
}

// Compares with the effective value, so setting the default where nothing is stored makes no
// record. The default passed should match xrecDefResBuf: with 3 passed for code 70, setting 3
// would store nothing, and a later setValue of 71 would build the record with 70 = 2.
void QVDbRenderSettingsXdicHelper::setValueIfNotEq(QVDbObject* object, short code, short value, short defaultValue) {
  if (value != getValue(object, code, defaultValue))
    setValue(object, code, value);
}

const QVDB::String& QVDbMentalRayRenderSettingsImpl::xrecName() const { return s_xrecName; }

resbuf* QVDbMentalRayRenderSettingsImpl::xrecDefResBuf() const {
  constexpr short kDefaults[][2] = {{70, 2}, {71, 4}, {72, 0}};
  resbuf* head = nullptr;
  // tail points at the link to fill next, first head and then the next of the newest item, so the
  // items keep the order 70, 71, 72.
  resbuf** tail = &head;
  for (const auto& entry : kDefaults) {
    *tail = newRb(entry[0]);
    ResBufHelper::setInt16(*tail, entry[1]);
    tail = &(*tail)->next;
  }
  return head;
}

// ============================================================ the object

QVDbMentalRayRenderSettingsImpl::QVDbMentalRayRenderSettingsImpl() = default;

QVDbMentalRayRenderSettingsImpl::~QVDbMentalRayRenderSettingsImpl() = default;

// The cast is unchecked: the settings object must hold an implementation of this class.
QVDbMentalRayRenderSettingsImpl* QVDbMentalRayRenderSettingsImpl::getImpl(
    const QVDbMentalRayRenderSettings* settings) {
  return static_cast<QVDbMentalRayRenderSettingsImpl*>(QVDbObjectImpl::getImpl(settings));
}

QVDB::ErrorStatus QVDbMentalRayRenderSettingsImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbRenderSettingsImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The DWG filer gets no code or key, so a value is known only by its place: this must read the
  // same kinds in the same order as dwgOutFields writes.
  forEachValue(*this, [filer](const wchar_t*, int, auto& value) { readValue(filer, value); });
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMentalRayRenderSettingsImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbRenderSettingsImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  forEachValue(*this, [filer](const wchar_t*, int, const auto& value) {
    using T = decltype(value);
    // An Enum16 goes out as 16 bits and comes back signed, so only -32768 to 32767 survive; 65535
    // would return as -1.
    if constexpr (kindIs<T, std::int32_t>)
      filer->WriteInt32(value);
    else if constexpr (kindIs<T, Enum16>)
      filer->WriteInt16(static_cast<short>(value.value));
    else if constexpr (kindIs<T, double> || kindIs<T, float>)
      filer->WriteDouble(value);
    else if constexpr (kindIs<T, bool>)
      filer->WriteBool(value);
    else
      filer->WriteString(value);
  });
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMentalRayRenderSettingsImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbRenderSettingsImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  // Codes repeat (the table opens with 90, 90, 90, 70), so position identifies a value and the
  // code is only a check. After the first mismatch nothing more is read: a 70 in second place
  // leaves m_mrClassVersion set and m_samplingMin and all later values as they were.
  bool inOrder = true;
  forEachValue(*this, [filer, &inOrder](const wchar_t*, int code, auto& value) {
    inOrder = inOrder && nextGroupIs(filer, code);
    if (inOrder)
      readValue(filer, value);
  });
  return inOrder ? QVDB::eOk : QVDB::eBadDxfSequence;
}

QVDB::ErrorStatus QVDbMentalRayRenderSettingsImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbRenderSettingsImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  const QVRxClass* cls = QVDbMentalRayRenderSettings::desc();
  filer->WriteSubclassMarker(cls ? cls->name() : QVDB::String(kSubclass));
  forEachValue(*this, [filer](const wchar_t*, int code, const auto& value) {
    using T = decltype(value);
    if constexpr (kindIs<T, std::int32_t>)
      filer->WriteInt32(code, value);
    else if constexpr (kindIs<T, Enum16>)
      filer->WriteInt16(code, static_cast<short>(value.value));
    else if constexpr (kindIs<T, double> || kindIs<T, float>)
      filer->WriteDouble(code, value);
    else if constexpr (kindIs<T, bool>)
      filer->WriteBool(code, value);
    else
      filer->WriteString(code, value);
  });
  return QVDB::eOk;
}

// The dump writer drops attributes once an element has children, so the
// values are children too.
void QVDbMentalRayRenderSettingsImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbRenderSettingsImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbMentalRayRenderSettings::desc();
  filer.WriteSubclassMarker(cls ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", kMarkerCode, false);
  forEachValue(*this, [&filer](const wchar_t* key, int, const auto& value) {
    using T = decltype(value);
    if constexpr (kindIs<T, std::int32_t>) {
      // value is const here, so the filer gets a local of the exact type; in the double branch
      // this also widens a float.
      std::int32_t copy = value;
      filer.WriteInt32(copy, key, kNoCode, false);
    } else if constexpr (kindIs<T, Enum16>) {
      std::int16_t copy = static_cast<std::int16_t>(value.value);
      filer.WriteInt16(copy, key, kNoCode, false);
    } else if constexpr (kindIs<T, double> || kindIs<T, float>) {
      double copy = value;
      filer.WriteDouble(copy, key, kNoCode, false);
    } else if constexpr (kindIs<T, bool>) {
      bool copy = value;
      filer.WriteBool(copy, key, kNoCode, false);
    } else {
      filer.WriteString(value.c_str(), key, kNoCode, false);
    }
  });
}

// The commas of a parameter list sit inside parentheses, so a whole signature passes as one macro
// argument; a comma outside them would split it.
#define QV_NI(SIGNATURE, NAME) \
  SIGNATURE { QV_NOT_IMPLEMENTED(NAME); }

QV_NI(void QVDbMentalRayRenderSettingsImpl::setFinalGatheringMode(QVDbObject*, QVGiMrFinalGatheringMode),
      "setFinalGatheringMode")
QV_NI(QVGiMrFinalGatheringMode QVDbMentalRayRenderSettingsImpl::finalGatheringMode(const QVDbObject*) const,
      "finalGatheringMode")
QV_NI(void QVDbMentalRayRenderSettingsImpl::setExportMIMode(QVDbObject*, QVGiMrExportMIMode), "setExportMIMode")
QV_NI(QVGiMrExportMIMode QVDbMentalRayRenderSettingsImpl::exportMIMode(const QVDbObject*) const, "exportMIMode")
QV_NI(void QVDbMentalRayRenderSettingsImpl::setShadowSamplingMultiplier(
          QVDbObject*, QVDbMentalRayRenderSettings::ShadowSamplingMultiplier),
      "setShadowSamplingMultiplier")
QV_NI(QVDbMentalRayRenderSettings::ShadowSamplingMultiplier QVDbMentalRayRenderSettingsImpl::shadowSamplingMultiplier(
          const QVDbObject*) const,
      "shadowSamplingMultiplier")

#undef QV_NI
