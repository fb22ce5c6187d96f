/*
 * Files the data that dynamic block elements and parameters add to their expression, in DWG, DXF
 * and XML, and checks instance data against a class name. Each level calls its base first, and the
 * DWG and DXF methods stop at the base's error, so a record holds expression, element and
 * parameter data in that order. Readers keep the version stamp they find, while writers compute a
 * new one from the filer's version. PropertyInfo is a connection list whose count and entries have
 * to be kept in step.
 */
#include "Blocks/DbBlockElementImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Blocks/DynBlockClasses.h"

#include <cmath>

namespace {

constexpr wchar_t kElementSubclass[] = L"AcDbBlockElement";
constexpr wchar_t kParameterSubclass[] = L"AcDbBlockParameter";
// The version stamps the writers put, by file version: up to AC1018, and
// from AC1021 on.
constexpr int kFirstStampedVersion = 26;
constexpr std::int32_t kOldVersion = 25;
constexpr std::int32_t kOldMaintenance = 104;
constexpr std::int32_t kNewVersion = 27;
constexpr std::int32_t kNewMaintenance = 1;
// An entry is at least a 32-bit number and a string of two bits each.
constexpr std::uint64_t kMinEntryBits = 4;
// Taken exactly as written: not the single-precision 1.643 widened.
constexpr double kHashFactor = 1.64300000667572;
constexpr double kHashModulus = 2147483647.0;
constexpr int kHashCode = 1071;

// Fills both outputs from the filer's version: 25 gives 25 and 104, 26 gives 27 and 1. The saved
// stamp of the element has no part in it, so a loaded element written to another version gets the
// stamp for that version.
void writeStamp(QVDbFiler* filer, std::int32_t& version, std::int32_t& maintenance) {
  const bool old = filer->DwgVersion() < kFirstStampedVersion;
  version = old ? kOldVersion : kNewVersion;
  maintenance = old ? kOldMaintenance : kNewMaintenance;
}

}  // namespace

// The data has to open with two 1071 groups, the hash of the class name taken from the front and
// the one taken from the back. What the nodes after them hold is not looked at, only that there
// are enough.
bool qvdynblock::isInstanceData(const QVDB::String& className, const resbuf* data) {
  if (data == nullptr)
    return false;
  const wchar_t* text = className.c_str();
  const size_t length = className.length();
  double forward = 0.0;
  // Each step multiplies the sum by the factor and adds the next character. For "AB" this pass
  // gives about 65 * 1.643 + 66 = 172.795 and the backward one 66 * 1.643 + 65 = 173.438. The sum
  // stays a double throughout, so its rounding on long names is part of the result.
  for (size_t i = 0; i < length; ++i)
    forward = static_cast<double>(static_cast<std::uint32_t>(text[i])) + forward * kHashFactor;
  double backward = 0.0;
  for (size_t i = length; i > 0; --i)
    backward = backward * kHashFactor + static_cast<double>(static_cast<std::uint32_t>(text[i - 1]));
  const auto reduced = [](double hash) {
    // The remainder is below 2147483647 and so fits 32 bits. The fraction is cut off, not rounded:
    // 173.438 becomes 173.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(std::fmod(hash, kHashModulus)));
  };
  const resbuf* first = data;
  if (first->restype != kHashCode || first->resval.rint32 != reduced(forward))
    return false;
  const resbuf* second = first->next;
  if (second == nullptr || second->restype != kHashCode || second->resval.rint32 != reduced(backward))
    return false;
  const resbuf* third = second->next;
  if (third == nullptr || third->next == nullptr)
    return false;
  // Five nodes are the least accepted: the two hashes, the third and two after it.
  return third->next->next != nullptr;
}

// ================================================================ element

QVDbBlockElementImpl::~QVDbBlockElementImpl() = default;

QVDbBlockElementImpl* QVDbBlockElementImpl::getImpl(const QVDbObject* element) {
  // The cast gives null when the implementation is of another type;
  // QVDbBlockElement::updateConnections tests for that.
  return dynamic_cast<QVDbBlockElementImpl*>(QVDbObjectImpl::getImpl(element));
}

QVDB::ErrorStatus QVDbBlockElementImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEvalExprImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // These values carry no group codes, so the order has to match dwgOutFields: name, version,
  // maintenance, value. A change on one side only would misplace whatever is read after it.
  filer->ReadString(m_name);
  m_savedVersion = filer->ReadInt32();
  m_savedMaintenance = filer->ReadInt32();
  m_elementValue = filer->ReadInt32();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockElementImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEvalExprImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  std::int32_t version = 0;
  std::int32_t maintenance = 0;
  writeStamp(filer, version, maintenance);
  filer->WriteString(m_name);
  filer->WriteInt32(version);
  filer->WriteInt32(maintenance);
  filer->WriteInt32(m_elementValue);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockElementImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEvalExprImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->atSubclassData(kElementSubclass))
    return QVDB::eBadDxfSequence;
  // Unlike in DWG, the groups may come in any order and unknown ones are passed over. An absent
  // group leaves its member as it was. A derived class looks for its own marker once this loop has
  // ended.
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 98:
        m_savedVersion = filer->ReadInt32();
        break;
      case 99:
        m_savedMaintenance = filer->ReadInt32();
        break;
      case 300:
        m_name = filer->ReadString();
        break;
      case 1071:
        m_elementValue = filer->ReadInt32();
        break;
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockElementImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEvalExprImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  std::int32_t version = 0;
  std::int32_t maintenance = 0;
  // The stamp is computed, not taken from m_savedVersion and m_savedMaintenance, just as in
  // dwgOutFields.
  writeStamp(filer, version, maintenance);
  filer->WriteSubclassMarker(kElementSubclass);
  filer->WriteString(300, m_name);
  filer->WriteInt32(98, version);
  filer->WriteInt32(99, maintenance);
  filer->WriteInt32(1071, m_elementValue);
  return QVDB::eOk;
}

void QVDbBlockElementImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEvalExprImpl::WriteXmlDump(filer);
  // The version stamp is not written: every save stamps its file's own.
  filer.WriteString(std::wstring(m_name.c_str()), L"ElementName", -1, false);
  filer.WriteInt32(m_elementValue, L"ElementValue", -1, false);
}

// An element counts as unmodified unless a derived class overrides this.
bool QVDbBlockElementImpl::isModified() const { return false; }

// Reached through QVDbBlockElement::updateConnections; without an override the call has no effect.
void QVDbBlockElementImpl::updateConnections() {}

// ========================================================= connection list

bool QVDbBlockParameterImpl::PropertyInfo::dwgIn(QVDbDwgFiler* filer, const QVDbObjectImpl& owner) {
  m_entries.clear();
  // Only the low 16 bits are used, taken as signed: 0x10003 gives 3 and 0xFFFF gives -1. After a
  // count of 0 or below no entries are read.
  m_count = static_cast<std::int16_t>(filer->ReadInt32() & 0xFFFF);
  if (m_count <= 0)
    return true;
  // Tested before the first entry is read. On failure the count returns to 0, to agree with the
  // list cleared above.
  if (!qvdynblock::countFits(filer, owner, m_count, kMinEntryBits, "parameter connection list")) {
    m_count = 0;
    return false;
  }
  for (int i = 0; i < m_count; ++i) {
    QVDbConnectionPoint entry;
    // Sign-extended to 64 bits: -1 becomes 0xFFFFFFFFFFFFFFFF. dwgOut keeps the low 32 bits, which
    // gives -1 again.
    entry.m_nodeId = static_cast<std::uint64_t>(static_cast<std::int64_t>(filer->ReadInt32()));
    filer->ReadString(entry.m_name);
    m_entries.push_back(entry);
  }
  return true;
}

void QVDbBlockParameterImpl::PropertyInfo::dwgOut(QVDbDwgFiler* filer) const {
  filer->WriteInt32(m_count);
  if (m_count <= 0)
    return;
  for (int i = 0; i < m_count; ++i) {
    // A list made in memory with fewer entries than its count still writes
    // as many as it announces.
    const QVDbConnectionPoint entry = i < static_cast<int>(m_entries.size()) ? m_entries[i] : QVDbConnectionPoint();
    filer->WriteInt32(static_cast<std::int32_t>(entry.m_nodeId & 0xFFFFFFFFu));
    filer->WriteString(entry.m_name);
  }
}

void QVDbBlockParameterImpl::PropertyInfo::dxfIn(QVDbDxfFiler* filer, int countCode, int idCode, int nameCode) {
  if (filer->atEOF())
    return;
  if (filer->nextItem() != countCode) {
    filer->pushBackItem();
    return;
  }
  m_entries.clear();
  m_count = filer->ReadInt16();
  if (m_count <= 0)
    return;
  for (int i = 0; i < m_count; ++i) {
    if (!qvdynblock::takeGroup(filer, idCode))
      break;
    QVDbConnectionPoint* entry = m_entries.append();
    entry->m_nodeId = filer->ReadUInt32();
    // When it is the name that is missing, the entry is already in the list with its id and stays
    // there without a name: id, name, id and then a foreign group make two entries.
    if (!qvdynblock::takeGroup(filer, nameCode))
      break;
    entry->m_name = filer->ReadString();
  }
  // A list announced as 3 and cut short after 2 entries ends with a count of 2; otherwise the
  // writers would pad it with an empty third entry.
  m_count = static_cast<std::int16_t>(m_entries.size());
}

void QVDbBlockParameterImpl::PropertyInfo::dxfOut(QVDbDxfFiler* filer, int countCode, int idCode,
                                                  int nameCode) const {
  // A count below 0 goes out unchanged and the loop then writes no entries.
  filer->WriteInt16(countCode, m_count);
  for (int i = 0; i < m_count; ++i) {
    const QVDbConnectionPoint entry = i < static_cast<int>(m_entries.size()) ? m_entries[i] : QVDbConnectionPoint();
    filer->WriteUInt32(idCode, static_cast<unsigned>(entry.m_nodeId & 0xFFFFFFFFu));
    filer->WriteString(nameCode, entry.m_name);
  }
}

void QVDbBlockParameterImpl::PropertyInfo::WriteXmlDump(IQVXmlDBFiler& filer, unsigned index) const {
  IQVXmlDBFiler* list = filer.AddChildFiler(L"ConnectionList");
  if (list == nullptr)
    return;
  list->WriteUInt32(index, L"i", -1, true);
  std::int16_t count = m_count;
  list->WriteInt16(count, L"Count", -1, false);
  // Walks the stored entries and not the count, so a list made in memory can show fewer "Entry"
  // children than "Count" says.
  for (const QVDbConnectionPoint& entry : m_entries) {
    IQVXmlDBFiler* child = list->AddChildFiler(L"Entry");
    if (child == nullptr)
      continue;
    child->WriteUInt32(static_cast<std::uint32_t>(entry.m_nodeId & 0xFFFFFFFFu), L"NodeId", -1, true);
    child->WriteString(std::wstring(entry.m_name.c_str()), L"Name", -1, true);
  }
}

// ============================================================== parameter

QVDbBlockParameterImpl::~QVDbBlockParameterImpl() = default;

QVDbBlockParameterImpl* QVDbBlockParameterImpl::getImpl(const QVDbObject* parameter) {
  // Null for a plain element too, as its implementation is not a parameter's.
  return dynamic_cast<QVDbBlockParameterImpl*>(QVDbObjectImpl::getImpl(parameter));
}

QVDB::ErrorStatus QVDbBlockParameterImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbBlockElementImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Read in the order dwgOutFields writes them; two flags swapped on one side would go unnoticed,
  // since either value is valid for both.
  m_showProperties = filer->ReadBool();
  m_chainActions = filer->ReadBool();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockParameterImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbBlockElementImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteBool(m_showProperties);
  filer->WriteBool(m_chainActions);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockParameterImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbBlockElementImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The element's read has run through its own groups by now, so the parameter's marker has to
  // come next.
  if (!filer->atSubclassData(kParameterSubclass))
    return QVDB::eBadDxfSequence;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 280:
        // Any value but 0 counts as true and the writer puts 1, so a 5 read here is written back
        // as 1.
        m_showProperties = filer->ReadInt8() != 0;
        break;
      case 281:
        m_chainActions = filer->ReadInt8() != 0;
        break;
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockParameterImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbBlockElementImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kParameterSubclass);
  filer->WriteInt8(280, m_showProperties ? 1 : 0);
  filer->WriteInt8(281, m_chainActions ? 1 : 0);
  return QVDB::eOk;
}

void QVDbBlockParameterImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbBlockElementImpl::WriteXmlDump(filer);
  filer.WriteBool(m_showProperties, L"ShowProperties", -1, false);
  filer.WriteBool(m_chainActions, L"ChainActions", -1, false);
}

// The base offers no properties and does not clear the array: entries the caller already had stay
// in it.
void QVDbBlockParameterImpl::getProperties(QVArray<QVDbBlkParamPropertyDescriptor>&) const {}

// Null for every name. A derived parameter that lists properties in getProperties has to override
// this as well, or the names it lists would have no values.
resbuf* QVDbBlockParameterImpl::getPropertyValue(const QVDB::String&, const QVGeMatrix3d&) const { return nullptr; }
