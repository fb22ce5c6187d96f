/*
 * Reads, writes and converts the data of a view style. Display name and flags are filed with the
 * object only from a certain version on, so the readers and writers ask filesDisplayName at the
 * same point and must stay in step. The DXF reader is built from take helpers that leave a group
 * with another code for the next reader. convertOnLoad has to follow the field reading, whose
 * clear() would wipe what it takes from the round-trip xrecord or the dictionary key.
 * convertOnSave erases the style for some DXF versions and checks for others whether the shown
 * name would survive.
 */
#include "Rendering/DbModelDocViewStyleImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbModelDocViewStyle.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DbXrecordIterator.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <memory>
#include <stdexcept>

#include "Database/DatabaseImpl.h"

namespace Msg = QVDB::DbMessages;

namespace {

constexpr wchar_t kSubclass[] = L"AcDbModelDocViewStyle";
constexpr wchar_t kXmlName[] = L"QvDbModelDocViewStyle";
constexpr wchar_t kRoundTripKey[] = L"ACAD_XREC_ROUNDTRIP";
constexpr wchar_t kImperialName[] = L"Imperial24";
constexpr wchar_t kMetricName[] = L"Metric50";
constexpr short kNoCode = -1;
constexpr short kMarkerCode = 100;
// Filed ahead of the other fields; any other number makes both readers return eMakeMeProxy.
constexpr short kClassVersion = 0;
// Display name and flags travel in the object from AC1032 on; older files
// keep them in the round-trip xrecord.
constexpr int kDisplayNameFrom = 32;
// DXF files up to AC1014 hold no view styles.
constexpr int kFirstDxfWithoutStyles = 16;
constexpr int kLastDxfWithoutStyles = 21;
constexpr int kColorCode = 62;
constexpr int kDxfColorsFrom = 24;
// In the round-trip xrecord an item of this code precedes each value, and the value's own code, 1
// or 90, tells which field it fills.
constexpr int kNameCode = 102;
constexpr int kTextCode = 1;
constexpr int kFlagsCode = 90;

}  // namespace

QVDbModelDocViewStyleImpl::QVDbModelDocViewStyleImpl() = default;

QVDbModelDocViewStyleImpl::~QVDbModelDocViewStyleImpl() = default;

QVDbModelDocViewStyleImpl* QVDbModelDocViewStyleImpl::getImpl(const QVDbModelDocViewStyle* style) {
  return static_cast<QVDbModelDocViewStyleImpl*>(QVDbObjectImpl::getImpl(style));
}

// The readers call this before filling the fields, so an object read again from an older version
// keeps no earlier display name or flags.
void QVDbModelDocViewStyleImpl::clear() {
  m_description = QVDB::String();
  m_displayName = QVDB::String();
  m_current = false;
  m_flags = 0;
}

bool QVDbModelDocViewStyleImpl::filesDisplayName(const QVDbFiler* filer) { return filer->versionFrom(kDisplayNameFrom); }

// On a match the group stays current and the caller's next Read call gets its value. Any other
// group is pushed back, so the caller can try another code or give up without losing it.
bool QVDbModelDocViewStyleImpl::nextGroupIs(QVDbDxfFiler* filer, int code) {
  if (filer->atEOF())
    return false;
  if (filer->nextItem() == code)
    return true;
  filer->pushBackItem();
  return false;
}

// The value is read only under the right code. A right code with a wrong value is already consumed
// when this returns false.
bool QVDbModelDocViewStyleImpl::takeMarker(QVDbDxfFiler* filer, int code, short expected) {
  return nextGroupIs(filer, code) && filer->ReadInt16() == expected;
}

// When this returns false the field keeps its value, as in the take methods below up to takeBool.
bool QVDbModelDocViewStyleImpl::takeInt32(QVDbDxfFiler* filer, int code, std::int32_t& field) {
  if (!nextGroupIs(filer, code))
    return false;
  field = filer->ReadInt32();
  return true;
}

bool QVDbModelDocViewStyleImpl::takeInt8(QVDbDxfFiler* filer, int code, std::int32_t& field) {
  if (!nextGroupIs(filer, code))
    return false;
  field = filer->ReadInt8();
  return true;
}

bool QVDbModelDocViewStyleImpl::takeDouble(QVDbDxfFiler* filer, int code, double& field) {
  if (!nextGroupIs(filer, code))
    return false;
  field = filer->ReadDouble();
  return true;
}

bool QVDbModelDocViewStyleImpl::takeString(QVDbDxfFiler* filer, int code, QVDB::String& field) {
  if (!nextGroupIs(filer, code))
    return false;
  field = filer->ReadString();
  return true;
}

bool QVDbModelDocViewStyleImpl::takeId(QVDbDxfFiler* filer, int code, QVDbObjectId& field) {
  if (!nextGroupIs(filer, code))
    return false;
  field = filer->ReadObjectId();
  return true;
}

bool QVDbModelDocViewStyleImpl::takeBool(QVDbDxfFiler* filer, int code, bool& field) {
  if (!nextGroupIs(filer, code))
    return false;
  field = filer->ReadBool();
  return true;
}

// A missing colour is no failure here: the colour becomes reset.
void QVDbModelDocViewStyleImpl::takeColor(QVDbDxfFiler* filer, QVCmColor& color, const QVCmColor& reset) {
  color = reset;
  if (filer->atEOF())
    return;
  const int code = filer->nextItem();
  // Pushed back even when it is the colour, because dxfIn reads the group itself.
  filer->pushBackItem();
  if (code == kColorCode)
    color.dxfIn(filer, 0, true);
}

// Below that version no colour is written, and takeColor then yields its reset colour on reading.
void QVDbModelDocViewStyleImpl::putColor(QVDbDxfFiler* filer, const QVCmColor& color) {
  if (filer->versionFrom(kDxfColorsFrom))
    color.dxfOut(filer, 0);
}

void QVDbModelDocViewStyleImpl::setDefault(QVDbObject* object, QVDbDatabase* db) {
  if (object == nullptr)
    throw std::invalid_argument(Msg::kViewStyleNoObjectSetDefault);
  if (db == nullptr)
    db = object->database();
  // Without an owner there is no dictionary key to set, and setName would throw.
  if (!object->ownerId().isNull()) {
    // Without a database, or with a MEASUREMENT other than 1, the imperial name is used.
    const bool metric = db != nullptr && db->getMEASUREMENT() == 1;
    if (auto* style = dynamic_cast<QVDbModelDocViewStyle*>(object))
      style->setName(QVDB::String(metric ? kMetricName : kImperialName));
  }
  m_current = false;
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbModelDocViewStyleImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  const short version = filer->ReadInt16();
  clear();
  m_description = filer->ReadString();
  m_current = filer->ReadBool();
  // Tested after the two fields that precede it, so description and current flag are already set
  // when the object is turned down.
  if (version != kClassVersion)
    return QVDB::eMakeMeProxy;
  if (!filesDisplayName(filer))
    return QVDB::eOk;
  m_displayName = filer->ReadString();
  m_flags = filer->ReadInt32();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbModelDocViewStyleImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteInt16(kClassVersion);
  filer->WriteString(m_description);
  filer->WriteBool(m_current);
  if (filesDisplayName(filer)) {
    filer->WriteString(m_displayName);
    filer->WriteInt32(m_flags);
  }
  return QVDB::eOk;
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbModelDocViewStyleImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->atSubclassData(kSubclass) || !takeMarker(filer, 70, kClassVersion))
    return QVDB::eMakeMeProxy;
  // Cleared only once marker and version are accepted, so an object refused above keeps these
  // fields.
  clear();
  if (!takeString(filer, 3, m_description) || !takeBool(filer, 290, m_current))
    return QVDB::eMakeMeProxy;
  if (!filesDisplayName(filer))
    return QVDB::eOk;
  if (!takeString(filer, 300, m_displayName) || !takeInt32(filer, 90, m_flags))
    return QVDB::eMakeMeProxy;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbModelDocViewStyleImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(QVDB::String(kSubclass));
  filer->WriteUInt16(70, static_cast<unsigned short>(kClassVersion));
  filer->WriteString(3, m_description);
  filer->WriteBool(290, m_current);
  if (filesDisplayName(filer)) {
    // A style described as "Plan" with no display name is written with "Plan" here and so reads
    // back with that display name. The DWG writer files the empty name as it is.
    filer->WriteString(300, m_displayName.isEmpty() ? m_description : m_displayName);
    filer->WriteUInt32(90, static_cast<unsigned>(m_flags));
  }
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbModelDocViewStyleImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbModelDocViewStyle::desc();
  filer.WriteSubclassMarker(cls ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", kMarkerCode, false);
  std::uint16_t version = kClassVersion;
  filer.WriteUInt16(version, L"Version", kNoCode, false);
  filer.WriteString(m_description.c_str(), L"Description", kNoCode, false);
  filer.WriteBool(m_current, L"Current", kNoCode, false);
  filer.WriteString(m_displayName.c_str(), L"DisplayName", kNoCode, false);
}

// ============================================================ conversions

void QVDbModelDocViewStyleImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type,
                                              QVDB::AcDbDwgVersion version) {
  QVDbObjectImpl::convertOnLoad(object, type, version);
  // True means there was no extension dictionary or the record was taken over; only then may the
  // dictionary key stand in for a missing name. With a dictionary but no such record the style
  // stays unnamed. convertOnSave foretells this result, so the two must change together.
  if (!takeRoundTripData() || !m_displayName.isEmpty() || ownerId().isNull())
    return;
  auto* owner = ownerId().openObject<QVDbDictionary>(QVDB::kForRead);
  QVDB::String key;
  if (owner != nullptr && owner->nameAt(objectId(), key) == QVDB::eOk)
    m_displayName = key;
}

bool QVDbModelDocViewStyleImpl::takeRoundTripData() {
  // Opened for writing because the key is removed at the end.
  auto* dictionary = extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  if (dictionary == nullptr)
    return true;
  QVDbObject* entry = nullptr;
  if (dictionary->getAt(kRoundTripKey, entry, QVDB::kForWrite) != QVDB::eOk)
    return false;
  auto* xrecord = dynamic_cast<QVDbXrecord*>(entry);
  if (xrecord == nullptr)
    return false;
  std::unique_ptr<QVDbXrecordIterator> it(xrecord->newIterator(database()));
  // Each round handles one pair: the inner next() moves from the name item to its value, the
  // loop's next() to the following name. For 102, 1 = "Plan", 102, 90 = 3 the first round sets
  // m_displayName to "Plan" and the second m_flags to 3. The name item's text is not looked at.
  for (it->start(); !it->done(); it->next()) {
    if (it->curRestype() != kNameCode)
      custom_fatal(Msg::kViewStyleSource, __LINE__, "convertOnLoad");
    // A name with no value after it: the chain is short, read no further.
    if (!it->next() || it->done())
      throw std::out_of_range(Msg::kOutOfRange);
    const ResBufChain value(it->getCurResbuf(database()));
    if (value == nullptr)
      continue;
    if (value->restype == kTextCode) {
      if (const QVDB::String* text = ResBufHelper::getString(value.get()))
        m_displayName = *text;
    } else if (value->restype == kFlagsCode) {
      m_flags = ResBufHelper::getInt32(value.get());
    }
  }
  // The iterator is released before the record it walks is erased.
  it.reset();
  // Erased only after all pairs are read, so the exception for a short chain leaves record and key
  // in place.
  xrecord->erase(true);
  dictionary->remove(kRoundTripKey);
  return true;
}

void QVDbModelDocViewStyleImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type,
                                              QVDB::AcDbDwgVersion version) {
  QVDbObjectImpl::convertOnSave(object, type, version);
  // Both ends count, so versions 16 to 21 of any type but DWG lose the style, and no name check is
  // needed for it.
  if (object != nullptr && type != QVDB::kDwg && version >= kFirstDxfWithoutStyles &&
      version <= kLastDxfWithoutStyles) {
    object->erase(true);
    return;
  }
  // A file before the display name's holds none: its read gives a style
  // without an extension dictionary the name of its entry, and leaves one
  // with it without a name, which then shows its description. The save
  // names a style that comes back shown otherwise.
  if (object == nullptr || version >= kDisplayNameFrom)
    return;
  QVDB::String back;
  const QVDbObjectId extension = extensionDictionary();
  if (extension.isNull() || extension.isErased())
    if (auto* owner = ownerId().openObject<QVDbDictionary>(QVDB::kForRead))
      owner->nameAt(objectId(), back);
  // With display name and key both "Plan" and no extension dictionary, the name comes back and
  // nothing is reported. With an extension dictionary back stays empty, so a description other
  // than "Plan" gets the style reported.
  const QVDB::String& shown = m_displayName.isEmpty() ? m_description : m_displayName;
  if ((back.isEmpty() ? m_description : back) != shown)
    QVDbDatabaseImpl::leftOutByVersionOf(object);
}
