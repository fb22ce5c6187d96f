// Opening drawing files: the format is chosen by the file's first bytes, the
// streams are built, and the work goes to the file manager of the version.
#include "Database/DatabaseImpl.h"

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/SecurityParams.h>
#include <QV/Db/DbAsciiDxfFiler.h>
#include <QV/Db/DbAuditInfo.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDxfWriter.h>
#include <QV/Db/FileRWManager.h>
#include <QV/Db/InitApp.h>
#include <QV/Db/R15FileRWManager.h>
#include <QV/Db/R21FileRWManager.h>
#include <QV/Db/R32FileRWManager.h>
#include <QV/Db/RWFileBuf.h>
#include <QV/Db/RWStream.h>
#include <QV/Db/RWStreamR15.h>
#include <QV/Db/DbMessages.h>
#include <QV/Logger/Log.h>
#include <QV/Db/StreamWith16Crc.h>

#include "Blocks/DbBlockTableImpl.h"

#include <cstring>
#include <memory>

namespace {

constexpr unsigned kLeadBytes = 24;
constexpr unsigned kVersionTextLength = 6;
// Files up to R2000 chain the entities of a block; R12 files keep their
// anonymous blocks.
constexpr int kLastEntityChainVersion = 23;
constexpr int kLastR12Version = 16;

// DWG types whose records refer to anonymous blocks by hard pointer: block
// references, multiple inserts and the seven dimension kinds.
constexpr unsigned short kAnonymousBlockUsers[] = {7, 8, 20, 21, 22, 23, 24, 25, 26};

// Until every kind that refers to anonymous blocks reads with a class of its
// own, those references are never seen, and a purge would erase blocks in use
// (for example those of dimensions an earlier save had to leave out). A
// class start-up only describes reads nothing.
bool anonymousBlockUsersRead() {
  for (unsigned short type : kAnonymousBlockUsers) {
    QVRxClass* cls = dwgClassMapDesc(type);
    if (cls == nullptr || isPlaceholderClass(cls))
      return false;
  }
  return true;
}

// The file manager of a version; null for one that no manager reads yet.
// The one place that picks a manager by version, for reading and for
// writing: each generation's manager hooks in here with its line (24, 25
// and from 28 the R2004 layout, 26 and 27 the R2007 layout, both over
// `stream`). The R14 to R2000 manager refuses to write; the R2004 one
// writes AC1018 to AC1032.
std::unique_ptr<FileRWManager> createFileManager(QVDB::AcDbDwgVersion version, QVDbRWStream& stream,
                                                 QVDbRWStreamR15& streamR15, QVDbDatabase& database) {
  if (version >= 21 && version <= 23)
    return std::make_unique<R15FileRWManager>(&streamR15, database, nullptr);
  if (version == 26 || version == 27)
    return std::make_unique<R21FileRWManager>(&stream, database, nullptr);
  if (version == 24 || version == 25 || version >= 28)
    return std::make_unique<R32FileRWManager>(&stream, database, nullptr);
  return nullptr;
}

// The manager keeps no pointer to streams that live only for one read.
class RawStreamRelease {
 public:
  explicit RawStreamRelease(FileRWManager* manager) : m_pManager(manager) {}
  RawStreamRelease(const RawStreamRelease&) = delete;
  RawStreamRelease& operator=(const RawStreamRelease&) = delete;
  ~RawStreamRelease() { m_pManager->SetRawStream(nullptr); }

 private:
  FileRWManager* m_pManager;
};

class WriterRelease {
 public:
  explicit WriterRelease(QVDbDatabaseImpl& db) : m_db(db) {}
  WriterRelease(const WriterRelease&) = delete;
  WriterRelease& operator=(const WriterRelease&) = delete;
  ~WriterRelease() { m_db.setFileManager(nullptr); }

 private:
  QVDbDatabaseImpl& m_db;
};

// A version that a DWG file can be written in: one with a version text of
// its own, from R14 on.
bool isWritableVersion(int version) {
  switch (version) {
    case 21: case 22: case 23: case 24: case 25: case 26: case 27: case 29: case 31: case 33:
      return true;
    default:
      return false;
  }
}

// A version that a DXF file can be written in: one of a release.
bool isDxfVersion(int version) {
  switch (version) {
    case 21: case 23: case 25: case 27: case 29: case 31: case 33:
      return true;
    default:
      return false;
  }
}

bool asksForProtection(const QVDB::SecurityParams* params) {
  return params != nullptr && (params->flags != 0 || params->password.length() != 0);
}

}  // namespace

QVDB::AcDbDwgVersion QVDbDatabaseImpl::FileVersionFromString(const char* text) {
  static const struct {
    const char* text;
    QVDB::AcDbDwgVersion version;
  } kVersions[] = {
      {"AC1013", static_cast<QVDB::AcDbDwgVersion>(20)}, {"AC1014", static_cast<QVDB::AcDbDwgVersion>(21)},
      {"AC1500", static_cast<QVDB::AcDbDwgVersion>(22)}, {"AC1015", static_cast<QVDB::AcDbDwgVersion>(23)},
      {"AC1018", static_cast<QVDB::AcDbDwgVersion>(25)}, {"AC402b", static_cast<QVDB::AcDbDwgVersion>(25)},
      {"AC701a", static_cast<QVDB::AcDbDwgVersion>(26)}, {"AC1021", static_cast<QVDB::AcDbDwgVersion>(27)},
      {"AC1024", static_cast<QVDB::AcDbDwgVersion>(29)}, {"AC1027", static_cast<QVDB::AcDbDwgVersion>(31)},
      {"AC1032", static_cast<QVDB::AcDbDwgVersion>(33)},
  };
  if (text != nullptr)
    for (const auto& row : kVersions)
      if (std::strcmp(text, row.text) == 0)
        return row.version;
  return kUnknownVersion;
}

QVDB::ErrorStatus QVDbDatabaseImpl::ReadFile(QVDbDatabase* database, const wchar_t* fileName, int, bool,
                                             const wchar_t*) {
  setFileName(fileName != nullptr ? QVDB::String(fileName) : QVDB::String());
  QVDbRWFileBuf file(fileName, 0);
  setDatabaseLoading();

  unsigned char lead[kLeadBytes] = {};
  const std::uint64_t size = file.GetSize();
  file.GetBytes(lead, static_cast<unsigned>(size < kLeadBytes ? size : kLeadBytes));
  file.Seek(0, QVDB::kSeekFromStart);

  // DXF and the XML form come with their loaders.
  if (size < 2 || lead[0] != 'A' || lead[1] != 'C')
    QV_NOT_IMPLEMENTED("ReadFile");

  char text[kVersionTextLength + 1] = {};
  std::memcpy(text, lead, kVersionTextLength);
  const QVDB::AcDbDwgVersion version = FileVersionFromString(text);
  setLastSavedAsVersion(version);
  setFileVersion(version);
  if (version == kUnknownVersion || version <= 20)
    return QVDB::eInvalidDwgVersion;

  QVDBStreamWith16Crc crc(file);
  crc.InitCRC(0);
  QVDbRWStream stream(crc);
  QVDbRWStreamR15 streamR15(crc);
  std::unique_ptr<FileRWManager> manager = createFileManager(version, stream, streamR15, *database);
  // A DWG of a later generation than the managers built so far.
  if (!manager)
    return QVDB::eNotImplementedYet;
  FileRWManager* reader = manager.get();
  setFileManager(manager.release());
  RawStreamRelease release(reader);

  setSourceFileType(0);
  const std::uint32_t status = reader->Read();
  const FileRWManager::LoadCounts& counts = reader->loadCounts();
  // A read that ended early, or a file without the dictionary and the block
  // table every drawing has, left no drawing to repair.
  const bool drawing =
      getNamedObjectsDictionaryId().openObject() != nullptr && getBlockTableId().openObject() != nullptr;
  if (!drawing)
    Log::Get("core")->warn("%s", QVDB::DbMessages::kNothingRepairedLog);
  if (drawing && (status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery)) {
    QVDbDictionary* layouts = nullptr;
    bool created = false;
    getLayoutDictionary(layouts, QVDB::kForRead, true, &created);
    fixDefaultSymbolTables();
    if (created)
      initializeLayoutsIfNeeded();
  }
  closeInput(version, counts.withoutClass == 0 && counts.proxies == 0 && counts.skipped == 0 && counts.failed == 0);
  return static_cast<QVDB::ErrorStatus>(status);
}

void QVDbDatabaseImpl::closeInput(QVDB::AcDbDwgVersion version, bool everyRecordHasClass) {
  if (auto* table = dynamic_cast<QVDbBlockTable*>(getBlockTableId().openObject(QVDB::kForWrite))) {
    QVDbBlockTableImpl* tableImpl = QVDbBlockTableImpl::getImpl(table);
    if (version <= kLastEntityChainVersion)
      tableImpl->verifyRecordContents();
    tableImpl->updateAnonymousBlocks(version > kLastR12Version && everyRecordHasClass && anonymousBlockUsersRead());
  }
  clearOwnershipCheckFlags();
}

QVDB::ErrorStatus QVDbDatabaseImpl::WriteFile(QVDbDatabase* database, const wchar_t* fileName, int, int version,
                                              const wchar_t* password) {
  // Refused before the output is touched: a file already there stays.
  if (asksForProtection(&m_securityParams) || (password != nullptr && *password != 0))
    return QVDB::eSecErrorWritingFile;

  QVDbRWFileBuf file(fileName, L"wb+");
  QVDBStreamWith16Crc crc(file);
  crc.InitCRC(0);
  QVDbRWStream stream(crc);
  QVDbRWStreamR15 streamR15(crc);
  setFileManager(nullptr);
  setLastSavedAsVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  if (!isWritableVersion(version))
    return QVDB::eInvalidDwgVersion;
  std::unique_ptr<FileRWManager> manager =
      createFileManager(static_cast<QVDB::AcDbDwgVersion>(version), stream, streamR15, *database);
  if (!manager)
    return QVDB::eNotImplementedYet;
  FileRWManager* writer = manager.get();
  setFileManager(manager.release());
  writer->setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  std::uint32_t status = 0;
  {
    // The database keeps no manager of a save, also when the save throws.
    WriterRelease release(*this);
    RawStreamRelease streams(writer);
    status = writer->Write();
  }
  setFileName(fileName != nullptr ? QVDB::String(fileName) : QVDB::String());
  return static_cast<QVDB::ErrorStatus>(status);
}

QVDB::ErrorStatus QVDbDatabaseImpl::saveAs(QVDbDatabase* database, const wchar_t* fileName, bool,
                                           QVDB::AcDbDwgVersion version, const QVDB::SecurityParams* security) {
  if (asksForProtection(security))
    return QVDB::eSecErrorWritingFile;
  return WriteFile(database, fileName, 0, version, nullptr);
}

QVDB::ErrorStatus QVDbDatabaseImpl::dxfOut(QVDbDatabase* database, const wchar_t* fileName, int precision,
                                           QVDB::AcDbDwgVersion version) {
  if (!isDxfVersion(version))
    return QVDB::eInvalidDwgVersion;
  QVDbAuditInfo audit(database);
  audit.fixErrors(true);
  database->audit(&audit);

  QVDbRWFileBuf file(fileName, L"wb");
  QVDbRWStream stream(file);
  QVDbAsciiDxfFiler filer;
  filer.setPrecision(precision);
  QVDbDxfWriter writer;
  writer.setDwgVersion(version);
  writer.setFiler(&filer);
  writer.SetDatabase(database);
  writer.setStream(&stream);
  clearOwnershipCheckFlags();
  writer.writeDatabase(database);
  // A full disk shows only when the buffered bytes go out.
  file.Close();
  setFileName(fileName != nullptr ? QVDB::String(fileName) : QVDB::String());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDatabaseImpl::WriteDxf(QVDbDatabase* database, const wchar_t* fileName) {
  return dxfOut(database, fileName, QVDbAsciiDxfFiler::kDefaultDigits, QVDB::kDHL_1032);
}
