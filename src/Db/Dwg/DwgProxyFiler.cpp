#include <QV/Db/DwgProxyFiler.h>

#include <QV/Db/DbMessages.h>

#include "Dxf/ProxyStuff.h"

#include <stdexcept>

QVDwgProxyFiler::QVDwgProxyFiler(QVDbDatabase* database, QVProxyStuff* proxy) : m_pDb(database), m_pProxy(proxy) {}

QVDwgProxyFiler::~QVDwgProxyFiler() { dropStrStream(); }

QVDB::FilerType QVDwgProxyFiler::filerType() const { return QVDB::kFileFiler; }

QVDB::ErrorStatus QVDwgProxyFiler::dwgVersion(QVDB::AcDbDwgVersion& version,
                                              QVDB::MaintenanceReleaseVersion& maintenance) const {
  if (m_pProxy == nullptr)
    return QVDwgStream::dwgVersion(version, maintenance);
  version = m_pProxy->dataVersion();
  maintenance = m_pProxy->maintenanceVersion();
  return QVDB::eOk;
}

QVDB::AcDbDwgVersion QVDwgProxyFiler::DwgVersion(QVDB::MaintenanceReleaseVersion* maintenance) const {
  QVDB::MaintenanceReleaseVersion release = QVDB::kMRelease0;
  const QVDB::AcDbDwgVersion version = QVDbFiler::DwgVersion(release);
  if (maintenance != nullptr)
    *maintenance = release;
  return version;
}

QVDbDatabase* QVDwgProxyFiler::database() const { return m_pDb; }

void QVDwgProxyFiler::dropStrStream() {
  delete m_pStrStream;
  m_pStrStream = nullptr;
  m_pStrings = nullptr;
}

void QVDwgProxyFiler::OpenR(QVDB::BitBinaryData* data, QVDB::BitBinaryData* strings) {
  dropStrStream();
  QVDwgStream::OpenR(data);
  m_pData = data;
  if (strings != nullptr && !strings->isEmpty()) {
    m_pStrStream = new QVDwgR21Stream;
    m_pStrStream->OpenR(strings);
  }
  m_readIndex = 0;
}

void QVDwgProxyFiler::OpenW(QVDB::BitBinaryData* data, QVDB::BitBinaryData* strings) {
  dropStrStream();
  QVDwgStream::OpenW(data);
  m_pData = data;
  if (strings != nullptr) {
    m_pStrStream = new QVDwgR21Stream;
    m_pStrStream->OpenW(strings);
    m_pStrings = strings;
  }
  m_references.clear();
  m_readIndex = -1;
}

void QVDwgProxyFiler::Close() {
  if (m_pData != nullptr && isWriting())
    m_pData->setBitSize(static_cast<unsigned long>(streamEndBit()));
  QVDwgStream::Close();
  m_pData = nullptr;
  if (m_pStrStream != nullptr) {
    // The text block keeps the length written, or a later read finds none.
    if (m_pStrings != nullptr && m_pStrStream->isWriting())
      m_pStrings->setBitSize(static_cast<unsigned long>(m_pStrStream->streamEndBit()));
    m_pStrStream->Close();
  }
  dropStrStream();
}

void QVDwgProxyFiler::ReadString(QVDB::String& value) {
  if (m_pStrStream != nullptr)
    m_pStrStream->ReadString(value);
  else
    readAnsiText(value);
}

QVDB::String QVDwgProxyFiler::ReadString() {
  QVDB::String value;
  ReadString(value);
  return value;
}

void QVDwgProxyFiler::WriteString(const QVDB::String& value) {
  if (m_pStrStream != nullptr)
    m_pStrStream->WriteString(value);
  else
    writeAnsiText(value);
}

const QVDbTypedId& QVDwgProxyFiler::nextReference() {
  if (m_readIndex < 0 || static_cast<unsigned>(m_readIndex) >= m_references.size())
    throw std::out_of_range(QVDB::DbMessages::kOutOfRange);
  return m_references[static_cast<unsigned>(m_readIndex++)];
}

void QVDwgProxyFiler::ReadObjectIdRef(QVDbObjectId& id, QVDB::ReferenceType* kind) {
  const QVDbTypedId& entry = nextReference();
  id = entry;
  if (kind != nullptr)
    *kind = static_cast<QVDB::ReferenceType>(entry.getRefType());
}

QVDbObjectId QVDwgProxyFiler::ReadSoftOwnershipId() { return nextReference(); }
QVDbObjectId QVDwgProxyFiler::ReadHardOwnershipId() { return nextReference(); }
QVDbObjectId QVDwgProxyFiler::ReadHardPointerId() { return nextReference(); }
QVDbObjectId QVDwgProxyFiler::ReadSoftPointerId() { return nextReference(); }

void QVDwgProxyFiler::WriteHardOwnershipId(const QVDbObjectId& id) {
  m_references.push_back(QVDbTypedId(id, QVDB::kHardOwnershipRef));
}
void QVDwgProxyFiler::WriteSoftOwnershipId(const QVDbObjectId& id) {
  m_references.push_back(QVDbTypedId(id, QVDB::kSoftOwnershipRef));
}
void QVDwgProxyFiler::WriteHardPointerId(const QVDbObjectId& id) {
  m_references.push_back(QVDbTypedId(id, QVDB::kHardPointerRef));
}
void QVDwgProxyFiler::WriteSoftPointerId(const QVDbObjectId& id) {
  m_references.push_back(QVDbTypedId(id, QVDB::kSoftPointerRef));
}
