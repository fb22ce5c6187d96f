// Opening drawing files: the format is chosen by the file's first bytes, the
// streams are built, and the work goes to the file manager of the version.
#include "Database/DatabaseImpl.h"

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/Error.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/KindCast.h>
#include <QV/Base/SecurityParams.h>
#include <QV/Db/DbAsciiDxfFiler.h>
#include <QV/Db/DbAuditInfo.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDatabaseConversion.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbDxfLoader.h>
#include <QV/Db/DbDxfWriter.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Logger/FileName.h>
#include <QV/Logger/Log.h>
#include <QV/Db/FileRWManager.h>
#include <QV/Db/InitApp.h>
#include <QV/Db/R15FileRWManager.h>
#include <QV/Db/R21FileRWManager.h>
#include <QV/Db/R32FileRWManager.h>
#include <QV/Db/ErrorStatusText.h>
#include <QV/Db/RWFileBuf.h>
#include <QV/Db/RWStream.h>
#include <QV/Db/RWStreamR15.h>
#include <QV/Db/StreamWith16Crc.h>

#include "Blocks/DbBlockTableImpl.h"
#include "Database/SaveLeftOut.h"
#include "Database/SaveSnapshot.h"
#include "Database/StubEx.h"
#include "Entity/EntityImpl.h"
#include "Objects/DbObjectImpl.h"
#include "SymbolTables/DbSymbolTableRecordImpl.h"
#include "SymbolTables/StandardNames.h"
#include "XmlLoader/DbXmlFiler.h"
#include "XmlLoader/DbXmlLoader.h"
#include "XmlLoader/XmlLoaderMessages.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

constexpr unsigned kLeadBytes = 24;
constexpr unsigned kVersionTextLength = 6;
// Files up to R2000 chain the entities of a block; R12 files keep their
// anonymous blocks.
constexpr int kLastEntityChainVersion = 23;
constexpr int kLastR12Version = 16;
// Saves up to R2007 write dynamic-block definitions as anonymous blocks.
constexpr int kLastAnonymousDynamicBlockVersion = 27;
// DXF files from AC1013 on are read.
constexpr int kFirstDxfVersion = 20;
// R14 files hold short upper-case names.
constexpr int kLastShortNameVersion = 21;
// The version a save of the current version writes.
constexpr int kCurrentVersion = 33;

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
// `stream`). The R14 to R2000 manager writes AC1014 and AC1015, the R2004
// one AC1018 to AC1032; the R2007 one refuses to write.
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

// The versions a manager writes. The R2007 manager and AC1500 (a
// prerelease of AC1015) are refused: such a save leaves the database as it
// was, not converted for nothing, and creates no file.
bool managerWrites(int version) {
  return version == 21 || version == 23 || version == 24 || version == 25 || version >= 28;
}

// The ids of every object of the database, in handle order. Conversions add
// objects, and the tree's iterator does not survive new stubs: the ids are
// taken before.
std::vector<QVDbObjectId> objectIdsOf(QVHandleTree* tree) {
  const std::vector<QVDbStub*> stubs = stubsInHandleOrder(tree);
  return std::vector<QVDbObjectId>(stubs.begin(), stubs.end());
}

// The load conversion of a file read: one object's failure is its own, and
// the others are converted.
class IsolatedConversions {
 public:
  explicit IsolatedConversions(QVDbDatabaseImpl& db) : m_db(db), m_was(db.isolatesConversions()) {
    m_db.setIsolatesConversions(true);
  }
  IsolatedConversions(const IsolatedConversions&) = delete;
  IsolatedConversions& operator=(const IsolatedConversions&) = delete;
  ~IsolatedConversions() { m_db.setIsolatesConversions(m_was); }

 private:
  QVDbDatabaseImpl& m_db;
  bool m_was;
};

// The load conversion of a file version over the objects given; the ones
// a table or a dictionary converted already pass.
void convertObjectsOnLoad(const std::vector<QVDbObjectId>& ids, QVDB::SaveFileType type,
                          QVDB::AcDbDwgVersion version) {
  for (const QVDbObjectId& id : ids) {
    auto* stub = static_cast<QVDbStub*>(id);
    auto* object = QVDB::kindCast<QVDbObject>(stub->getObject());
    if (object == nullptr || object->objectId() != id)
      continue;
    object->convertOnLoad(type, version);
  }
}

// Puts the open drawing back as the save found it once the file is written
// or not, also when the save throws. A save of the current version keeps
// what its conversion adds for good. A drawing freed after its save is
// not put back.
class PutBack {
 public:
  PutBack(QVDbDatabaseImpl& db, bool currentVersion) : m_db(db), m_current(currentVersion) {
    if (m_db.freedAfterSave())
      return;
    m_snapshot.emplace(db);
    if (m_current)
      m_db.setLastingAdditionsWatch(&*m_snapshot);
  }
  PutBack(const PutBack&) = delete;
  PutBack& operator=(const PutBack&) = delete;
  ~PutBack() { restore(); }

  // The file took the target's place.
  void written() { m_written = true; }

  void restore() {
    m_db.setLastingAdditionsWatch(nullptr);
    if (!m_snapshot)
      return;
    using Outcome = SaveSnapshot::Outcome;
    const Outcome outcome = !m_written ? Outcome::kNotWritten : m_current ? Outcome::kWrittenCurrent : Outcome::kWritten;
    // What is not given back stays as the save left it, and the save's
    // report names it.
    try {
      for (const SaveSnapshot::NotGivenBack& left : m_snapshot->restore(outcome))
        m_db.notGivenBack(left.handle, left.className);
    } catch (const std::exception& e) {
      Log::Get("core")->error("%s", e.what());
      m_db.notGivenBack(0, std::string());
    } catch (QVDB::ErrorStatus status) {
      Log::Get("core")->error("%d", static_cast<int>(status));
      m_db.notGivenBack(0, std::string());
    } catch (...) {
      // Also run while an exception passes: nothing may leave.
      m_db.notGivenBack(0, std::string());
    }
  }

 private:
  QVDbDatabaseImpl& m_db;
  std::optional<SaveSnapshot> m_snapshot;
  bool m_current;
  bool m_written = false;
};

// The conversion before a save. Marks left by an earlier pass would keep
// objects out of it, and those it leaves would keep them out of the file.
// A conversion that fails gives its status, or passes its exception on:
// nothing is written. A writer that clears the marks itself before it
// writes is spared the walk after.
template <typename Conversion>
QVDB::ErrorStatus convertForSave(QVDbDatabaseImpl& db, Conversion conversion, bool writerClears = false) {
  db.clearOwnershipCheckFlags();
  try {
    conversion();
  } catch (QVDB::ErrorStatus status) {
    db.clearOwnershipCheckFlags();
    return status;
  } catch (...) {
    db.clearOwnershipCheckFlags();
    throw;
  }
  if (!writerClears)
    db.clearOwnershipCheckFlags();
  return QVDB::eOk;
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

// The first line of a binary DXF file.
constexpr char kBinaryDxfSentinel[] = "AutoCAD Binary DXF";

bool asksForProtection(const QVDB::SecurityParams* params) {
  return params != nullptr && (params->flags != 0 || params->password.length() != 0);
}

std::string utf8(const wchar_t* text) {
  try {
    return text != nullptr ? std::string(QVDB::String(text).ToUtf8().c_str()) : std::string();
  } catch (const std::exception&) {
    return "?";
  }
}

// A file's name for a log line.
std::string nameText(const wchar_t* fileName) {
  return fileName != nullptr ? QVFileName::shown(fileName) : std::string();
}

bool isRegularFile(const wchar_t* fileName) {
  struct stat info {};
  std::string bytes;
  return fileName != nullptr && QVFileName::toBytes(fileName, bytes) && ::stat(bytes.c_str(), &info) == 0 &&
         S_ISREG(info.st_mode);
}

// A save goes to a new file beside the file it replaces and takes its place
// only once it is complete: a save that fails or throws leaves a file
// already there as it was, and no partial file. A link is followed to the
// file it leads to, which is replaced and stays linked; a folder, FIFO or
// device found there, a file its user may not write and a link of another
// user in a folder everyone may write are refused before anything is
// made, never opened or replaced. Another hard link to the file keeps the
// old content. The new file is written through the descriptor it was made
// with, never opened again by name (QVFileName::Replacement).
class OutputFile {
 public:
  explicit OutputFile(const wchar_t* target)
      : m_name(target != nullptr ? target : L""), m_replacement(QVFileName::toPath(m_name)) {
    switch (m_replacement.refusal()) {
      case QVFileName::Replacement::kNone:
        break;
      case QVFileName::Replacement::kNotAFile:
        Log::Get("core")->error(QVDB::DbMessages::kNotARegularTargetLog, QVFileName::shown(m_name).c_str());
        throw QVDB::eFileExists;
      case QVFileName::Replacement::kNotWritable:
        Log::Get("core")->error(QVDB::DbMessages::kNotWritableTargetLog, QVFileName::shown(m_name).c_str());
        throw QVDB::eFileAccessErr;
      case QVFileName::Replacement::kSharedLink:
        Log::Get("core")->error(QVDB::DbMessages::kSharedLinkTargetLog, QVFileName::shown(m_name).c_str());
        throw QVDB::eFileAccessErr;
      case QVFileName::Replacement::kNotMade:
        throw std::logic_error(std::string(QVDB::DbMessages::kCantCreateOutputFile) + QVFileName::shown(m_name) +
                               " (" + QVFileName::errorText(m_replacement.error()) + ")");
    }
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Runs while an exception passes too: nothing here may throw.
  ~OutputFile() {
    if (m_committed)
      return;
    try {
      Log::Get("core")->warn(QVDB::DbMessages::kSaveNotCompletedLog, QVFileName::shown(m_name).c_str());
    } catch (...) {
    }
  }

  // The new file, for a file buffer of its own.
  int descriptor() const { return m_replacement.descriptor(); }
  // The name the user gave, for messages.
  const wchar_t* shownName() const { return m_name.c_str(); }

  // The complete file takes the target's place (and keeps its owner, group
  // and permissions as far as the system lets the user).
  void commit() {
    if (!m_replacement.commit())
      throw std::logic_error(std::string(QVDB::DbMessages::kCantCreateOutputFile) + QVFileName::shown(m_name) +
                             " (" + QVFileName::errorText(m_replacement.error()) + ")");
    m_committed = true;
  }

 private:
  std::wstring m_name;
  QVFileName::Replacement m_replacement;
  bool m_committed = false;
};

// The manager of the file the drawing was read from, and the sections it
// keeps for the drawing's XML form: gone with a save that completes, given
// back when it does not.
class ReadManagerAside {
 public:
  explicit ReadManagerAside(QVDbDatabaseImpl& db) : m_db(db), m_manager(db.releaseFileManager()) {}
  ReadManagerAside(const ReadManagerAside&) = delete;
  ReadManagerAside& operator=(const ReadManagerAside&) = delete;
  ~ReadManagerAside() {
    if (m_manager != nullptr)
      m_db.setFileManager(m_manager.release());
  }
  void drop() { m_manager.reset(); }

 private:
  QVDbDatabaseImpl& m_db;
  std::unique_ptr<FileRWManager> m_manager;
};

// The last-saved-as version and maintenance release as they were, unless
// the save completes.
class SavedVersionGuard {
 public:
  explicit SavedVersionGuard(QVDbDatabaseImpl& db)
      : m_db(db), m_version(db.lastSavedAsVersion()), m_maintenance(db.lastSavedAsMaintenanceVersion()) {}
  SavedVersionGuard(const SavedVersionGuard&) = delete;
  SavedVersionGuard& operator=(const SavedVersionGuard&) = delete;
  ~SavedVersionGuard() {
    if (m_kept)
      return;
    m_db.setLastSavedAsVersion(m_version);
    m_db.setLastSavedAsMaintenanceVersion(m_maintenance);
  }
  void keep() { m_kept = true; }

 private:
  QVDbDatabaseImpl& m_db;
  QVDB::AcDbDwgVersion m_version;
  QVDB::MaintenanceReleaseVersion m_maintenance;
  bool m_kept = false;
};

// The magics of the DWG releases before R14, which are not read: told
// apart from a magic of no release at all.
bool isOlderDwgMagic(const char* text) {
  static const char* const kOlder[] = {"AC1.2",  "AC1.40", "AC1.50", "AC2.10", "AC2.21", "AC2.22", "AC1001", "AC1002",
                                       "AC1003", "AC1004", "AC1006", "AC1009", "AC1010", "AC1011", "AC1012"};
  for (const char* magic : kOlder)
    if (std::strncmp(text, magic, std::strlen(magic)) == 0)
      return true;
  return false;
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
  // Only regular files are read: opening a FIFO would wait for a writer,
  // and a folder or a device holds no drawing.
  if (isNonRegularFile(fileName)) {
    Log::Get("core")->error(QVDB::DbMessages::kNotARegularFileLog, nameText(fileName).c_str());
    return QVDB::eFileNotFound;
  }
  setFileName(fileName != nullptr ? QVDB::String(fileName) : QVDB::String());
  // The XML form is known by its extension; one that is not there is not
  // read at all.
  if (lowerCaseExtension(fileName) == L".xml") {
    setDatabaseLoading();
    if (isRegularFile(fileName))
      return ReadXml(database, fileName);
    Log::Get("core")->error(QVDB::XmlLoaderMessages::kFileMissingLog, nameText(fileName).c_str());
    return QVDB::eInvalidOpenState;
  }
  QVDbRWFileBuf file(fileName, 0);
  setDatabaseLoading();

  unsigned char lead[kLeadBytes] = {};
  const std::uint64_t size = file.GetSize();
  file.GetBytes(lead, static_cast<unsigned>(size < kLeadBytes ? size : kLeadBytes));
  file.Seek(0, QVDB::kSeekFromStart);

  if (size < 2 || lead[0] != 'A' || lead[1] != 'C') {
    const std::wstring extension = lowerCaseExtension(fileName);
    if (extension == L".dxf") {
      if (size >= sizeof kBinaryDxfSentinel - 1 &&
          std::memcmp(lead, kBinaryDxfSentinel, sizeof kBinaryDxfSentinel - 1) == 0) {
        Log::Get("core")->error("%s", QVDB::DbMessages::kDxfBinaryRefused);
        return QVDB::eUnsupportedFileFormat;
      }
      try {
        return ReadDxf(database, file);
      } catch (const std::exception& e) {
        Log::Get("core")->critical(QVDB::DbMessages::kDxfLoadingFailedLog, e.what());
        return dxfFailureStatus(e.what());
      }
    }
    Log::Get("core")->error(QVDB::DbMessages::kUnsupportedFileFormatLog, nameText(fileName).c_str());
    return QVDB::eUnsupportedFileFormat;
  }

  char text[kVersionTextLength + 1] = {};
  std::memcpy(text, lead, kVersionTextLength);
  const QVDB::AcDbDwgVersion version = FileVersionFromString(text);
  setLastSavedAsVersion(version);
  setFileVersion(version);
  if (version == kUnknownVersion || version <= 20) {
    const bool older = version != kUnknownVersion || isOlderDwgMagic(text);
    Log::Get("core")->error(older ? QVDB::DbMessages::kDwgVersionTooOldLog : QVDB::DbMessages::kDwgUnknownVersionLog,
                            QVDB::printableVersionText(text).c_str());
    return QVDB::eInvalidDwgVersion;
  }

  QVDBStreamWith16Crc crc(file);
  crc.InitCRC(0);
  // Only the reader of R14 to R2000 files checks sums over the file as it
  // reads it; the later ones check their pages' own sums, so their bytes
  // pass no register that nothing would read.
  const bool summedAsRead = version >= 21 && version <= 23;
  QVDbRWStream stream(summedAsRead ? static_cast<IQVDbRWFileBuf&>(crc) : static_cast<IQVDbRWFileBuf&>(file));
  QVDbRWStreamR15 streamR15(crc);
  std::unique_ptr<FileRWManager> manager = createFileManager(version, stream, streamR15, *database);
  // A DWG of a later generation than the managers built so far.
  if (!manager)
    return QVDB::eNotImplementedYet;
  FileRWManager* reader = manager.get();
  setFileManager(manager.release());
  RawStreamRelease release(reader);

  setSourceFileType(0);
  m_afterObjectsRead.clear();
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
  keepReadVersion();
  return static_cast<QVDB::ErrorStatus>(status);
}

void QVDbDatabaseImpl::conversionFailed(const QVDbObject* object, const char* why) {
  ++m_failedConversions;
  const QVRxClass* cls = object != nullptr ? object->isA() : nullptr;
  const std::string name = cls != nullptr ? utf8(cls->name().c_str()) : std::string();
  const std::uint64_t handle = object != nullptr ? static_cast<std::uint64_t>(object->objectId().handle()) : 0;
  Log::Get("core")->error(QVDB::DbMessages::kConversionOnLoadFailedLog, name.c_str(),
                          static_cast<unsigned long long>(handle), why != nullptr ? why : "");
}

QVDB::ErrorStatus QVDbDatabaseImpl::ReadXml(QVDbDatabase* database, const wchar_t* fileName) {
  m_xmlLoadCounts = QVDbXmlLoadCounts();
  QVDbXmlLoader loader(fileName, database);
  QVDbXmlFiler filer;
  loader.setFiler(&filer);
  try {
    const QVDB::ErrorStatus status = loader.loadDrawing();
    m_xmlLoadCounts = loader.counts();
    keepReadVersion();
    return status;
  } catch (const std::exception& e) {
    m_xmlLoadCounts = loader.counts();
    Log::Get("core")->critical(QVDB::XmlLoaderMessages::kLoadingFailedLog, e.what());
    return QVDB::eInvalidOpenState;
  }
}

QVDB::ErrorStatus QVDbDatabaseImpl::dxfFailureStatus(const char* text) {
  const std::string what(text != nullptr ? text : "");
  if (what == "eCantOpenFile")
    return QVDB::eCantOpenFile;
  if (what == "Unknown version of file")
    return QVDB::eUnknownDxfFileFormat;
  if (what == "eUnsupportedFileFormat")
    return QVDB::eUnsupportedFileFormat;
  if (what.find("LoadHeader") != std::string::npos || what.find("LoadContents") != std::string::npos)
    return QVDB::eBadDxfFile;
  return QVDB::eInvalidOpenState;
}

std::wstring QVDbDatabaseImpl::lowerCaseExtension(const wchar_t* fileName) {
  if (fileName == nullptr)
    return std::wstring();
  const std::wstring name(fileName);
  const size_t component = name.find_last_of(L'/');
  const size_t dot = name.rfind(L'.');
  if (dot == std::wstring::npos || (component != std::wstring::npos && dot < component))
    return std::wstring();
  std::wstring extension = name.substr(dot);
  for (wchar_t& c : extension)
    if (c >= L'A' && c <= L'Z')
      c = static_cast<wchar_t>(c - L'A' + L'a');
  return extension;
}

QVDB::ErrorStatus QVDbDatabaseImpl::ReadDxf(QVDbDatabase* database, QVDbRWFileBuf& file) {
  QVDbDxfLoader loader;
  QVDbRWStream stream(file);
  loader.openR(&stream);
  loader.startDbLoading(database);
  QVDbAsciiDxfFiler filer;
  loader.setFiler(&filer);
  setSourceFileType(1);
  const QVDB::AcDbDwgVersion version = loader.loadDrawing();
  m_dxfLoadCounts = loader.loadCounts();
  setLastSavedAsVersion(version);
  // Older files, and those whose version is unknown, are refused alike.
  if (version < kFirstDxfVersion || loader.fileVersionRead() == QVDbDxfLoader::kFailed)
    return QVDB::eUnknownDxfFileFormat;
  // What was read before the failure stays.
  if (version == QVDbDxfLoader::kFailed)
    return QVDB::eBadDxfFile;
  setFileVersion(version);
  QVDBStreamWith16Crc crc(file);
  QVDbRWStream saveStream(crc);
  QVDbRWStreamR15 saveStreamR15(crc);
  std::unique_ptr<FileRWManager> manager = createFileManager(version, saveStream, saveStreamR15, *database);
  if (!manager)
    return QVDB::eInvalidDwgVersion;
  FileRWManager* kept = manager.get();
  setFileManager(manager.release());
  kept->SetRawStream(nullptr);
  loader.applyDelayedActions();
  loader.SetDatabase(nullptr);
  // Conversions and repairs add objects, and the tree's iterator does not
  // survive new stubs: the ids of the objects read are taken first.
  const std::vector<QVDbObjectId> read = objectIdsOf(handleTree());
  const unsigned failedBefore = failedConversions();
  {
    const IsolatedConversions isolated(*this);
    // Round-trip header data of older files, the repairs, and the tables and
    // the named-objects dictionary over their objects.
    convertDatabaseTo(database, QVDB::kDHL_1032, QVDB::kDxf, true);
    loader.applyFailedDelayedActionsAgain();
    loader.resolveCurrentRecords(database);
    loader.keyXDataByRecords(database);
    // Objects neither a table nor a dictionary reaches are converted to the
    // version in memory too, as a DWG read converts every object; the others
    // are converted already and pass.
    convertObjectsOnLoad(read, QVDB::kDxf, version);
  }
  m_dxfLoadCounts.failed += failedConversions() - failedBefore;
  for (const QVDbObjectId& id : read) {
    auto* object = dynamic_cast<QVDbObject*>(static_cast<QVDbStub*>(id)->getObject());
    QVDbObjectImpl* impl = object != nullptr && object->objectId() == id ? QVDbObjectImpl::getImpl(object) : nullptr;
    if (impl != nullptr && !id.isErased())
      impl->setFlag(QVDbObjectImpl::kNewObject, false);
  }
  setFileVersion(QVDB::kDHL_1032);
  keepReadVersion();
  closeInput(version, m_dxfLoadCounts.withoutClass == 0 && m_dxfLoadCounts.proxies == 0 && m_dxfLoadCounts.failed == 0);
  if (m_dxfLoadCounts.withoutMarkers != 0)
    Log::Get("core")->warn(QVDB::DbMessages::dxfRecordsWithoutMarkersLog(m_dxfLoadCounts.withoutMarkers),
                           m_dxfLoadCounts.withoutMarkers);
  if (m_dxfLoadCounts.failed != 0)
    Log::Get("core")->warn(QVDB::DbMessages::dxfRecordsNotReadLog(m_dxfLoadCounts.failed), m_dxfLoadCounts.failed,
                           m_dxfLoadCounts.failedText(QVDbDatabase::kRecordsNotReadShown).c_str());
  if (m_dxfLoadCounts.withoutXData != 0)
    Log::Get("core")->warn(QVDB::DbMessages::dxfRecordsWithoutXDataLog(m_dxfLoadCounts.withoutXData),
                           m_dxfLoadCounts.withoutXData,
                           m_dxfLoadCounts.withoutXDataText(QVDbDatabase::kRecordsNotReadShown).c_str());
  return QVDB::eOk;
}

void QVDbDatabaseImpl::closeInput(QVDB::AcDbDwgVersion version, bool everyRecordHasClass) {
  std::vector<std::function<void()>> actions;
  actions.swap(m_afterObjectsRead);
  for (const std::function<void()>& action : actions) {
    try {
      action();
    } catch (const std::exception& e) {
      conversionFailed(nullptr, e.what());
    }
  }
  if (auto* table = dynamic_cast<QVDbBlockTable*>(getBlockTableId().openObject(QVDB::kForWrite))) {
    QVDbBlockTableImpl* tableImpl = QVDbBlockTableImpl::getImpl(table);
    if (version <= kLastEntityChainVersion)
      tableImpl->verifyRecordContents();
    // Before the anonymous blocks are numbered and purged.
    if (version <= kLastAnonymousDynamicBlockVersion)
      tableImpl->restoreDynamicBlockNames();
    tableImpl->updateAnonymousBlocks(sourceFileType() == QVDB::kDwg && version > kLastR12Version &&
                                     everyRecordHasClass && anonymousBlockUsersRead());
  }
  restoreErasedLayersOfEntities();
  eraseUnreferencedAfterLoad();
  clearOwnershipCheckFlags();
}

void QVDbDatabaseImpl::restoreErasedLayersOfEntities() {
  // The load erases the layers of annotation scales; an entity the load
  // left on one (none of its readers restored it) gets back the layer the
  // layer stands for, or keeps the layer as the file held it.
  std::vector<QVDbObjectId> ids;
  for (QVHandleTreeIterator it(m_pHandleTree); !it.done(); it.step())
    if (QVDbStub* stub = it.getCurrentObjectId())
      ids.push_back(QVDbObjectId(stub));
  for (const QVDbObjectId& id : ids) {
    if (id.isErased())
      continue;
    auto* entity = dynamic_cast<QVDbEntity*>(id.openObject(QVDB::kForRead));
    if (entity == nullptr || entity->objectId() != id || entity->layerId().isNull() || !entity->layerId().isErased())
      continue;
    if (!dynamic_cast<QVDbLayerTableRecord*>(entity->layerId().openObject(QVDB::kForRead, true)))
      continue;
    QVDbEntityImpl::getImpl(entity)->restoreAnnotativeLayer(entity, false);
  }
}

void QVDbDatabaseImpl::eraseUnreferencedAfterLoad() {
  std::vector<QVDbObjectId> ids;
  ids.swap(m_erasedAfterLoad);
  for (const QVDbObjectId& id : ids) {
    if (id.isNull() || id.isErased())
      continue;
    auto* record = dynamic_cast<QVDbSymbolTableRecord*>(id.openObject(QVDB::kForWrite));
    if (record == nullptr)
      continue;
    // The marks of the hard pointers read are still there: an entity on a
    // record erased here would land on a stand-in when saved. A dimension
    // style cannot be erased. Either stays as read, listed by its table as
    // a DWG read lists it: a DXF read leaves such records out of the tables
    // it lists none in.
    if (static_cast<QVDbStub*>(id)->Flags(QVDbStubImpl::kHardPointerMark) ||
        record->isKindOf(QVDbDimStyleTableRecord::desc())) {
      QVDbSymbolTableRecordImpl::getImpl(record)->setKeptForReferences(true);
      auto* table = dynamic_cast<QVDbSymbolTable*>(record->ownerId().openObject(QVDB::kForWrite));
      if (table != nullptr && !table->has(id))
        table->add(record);
      continue;
    }
    record->erase(true);
  }
}

namespace {

// The end of the text every not-implemented operation throws.
constexpr char kNotImplementedText[] = "' is not implemented.";

std::string statusText(QVDB::ErrorStatus status) { return Log::wconv(acadErrorStatusText(status)); }

// A save ends in a status, never in an exception: what the engine throws is
// logged with the file's name and becomes the status of its kind. The file
// already there stays as it was.
template <class Save>
QVDB::ErrorStatus guardedSave(QVDbDatabaseImpl& db, const wchar_t* fileName, Save save) {
  db.setSaveFailure(std::string());
  const auto failed = [&db, fileName](const char* what) {
    Log::Get("core")->error(QVDB::DbMessages::kSaveFailedLog, nameText(fileName).c_str(), what);
    db.setSaveFailure(what);
  };
  try {
    return save();
  } catch (QVDB::ErrorStatus status) {
    failed(statusText(status).c_str());
    return status;
  } catch (const QVError& e) {
    failed(statusText(static_cast<QVDB::ErrorStatus>(e.code())).c_str());
    return static_cast<QVDB::ErrorStatus>(e.code());
  } catch (const std::exception& e) {
    failed(e.what());
    const std::string what = e.what();
    if (what.rfind(QVDB::DbMessages::kCantCreateOutputFile, 0) == 0)
      return QVDB::eFileAccessErr;
    if (what.find(kNotImplementedText) != std::string::npos)
      return QVDB::eNotImplementedYet;
    return QVDB::eFileInternalErr;
  }
}

}  // namespace

QVDB::ErrorStatus QVDbDatabaseImpl::WriteFile(QVDbDatabase* database, const wchar_t* fileName, int saveType,
                                              int version, const wchar_t* password) {
  m_saveLosses.clear();
  m_leftOutByVersion.clear();
  return guardedSave(*this, fileName, [&] { return writeDwgFile(database, fileName, saveType, version, password); });
}

QVDB::ErrorStatus QVDbDatabaseImpl::writeDwgFile(QVDbDatabase* database, const wchar_t* fileName, int saveType,
                                                 int version, const wchar_t* password) {
  // Refusals come before the output, the manager, the versions or the
  // drawing are touched: a file already there stays.
  if (asksForProtection(&m_securityParams) || (password != nullptr && *password != 0))
    return QVDB::eSecErrorWritingFile;
  if (!isWritableVersion(version))
    return QVDB::eInvalidDwgVersion;
  if (!managerWrites(version)) {
    const char* text = QVDB::GetFileFormatVersionAsString(static_cast<QVDB::AcDbDwgVersion>(version));
    Log::Get("core")->error(
        version <= 23 ? QVDB::DbMessages::kR15WriteRefusedLog : QVDB::DbMessages::kR21WriteRefusedLog,
        text != nullptr ? text : "?");
    return QVDB::eNotImplementedYet;
  }
  if (version <= kLastShortNameVersion && r14NameTaken(database))
    return QVDB::eNotImplementedYet;

  // A target that no save replaces is refused before the audit touches
  // the drawing.
  OutputFile output(fileName);
  QVDbAuditInfo audit(database);
  audit.fixErrors(true);
  database->audit(&audit);

  SavedVersionGuard savedVersion(*this);
  ReadManagerAside readManager(*this);
  std::uint32_t status = 0;
  // What the file lacks is told once the file is in place: a save that
  // fails reports no losses of a file there is not.
  QVDbSaveLosses fileLosses;
  PutBack putBack(*this, version == kCurrentVersion);
  {
    QVDbRWFileBuf file(output.descriptor(), L"wb+", output.shownName());
    QVDBStreamWith16Crc crc(file);
    crc.InitCRC(0);
    QVDbRWStream stream(crc);
    QVDbRWStreamR15 streamR15(crc);
    // A file of the version the drawing was last saved as keeps its
    // maintenance release, one of the version it was read as that file's; one
    // of another version gets that version's.
    setLastSavedAsMaintenanceVersion(maintenanceReleaseFor(static_cast<QVDB::AcDbDwgVersion>(version)));
    setLastSavedAsVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    std::unique_ptr<FileRWManager> manager =
        createFileManager(static_cast<QVDB::AcDbDwgVersion>(version), stream, streamR15, *database);
    if (!manager)
      return QVDB::eNotImplementedYet;
    FileRWManager* writer = manager.get();
    setFileManager(manager.release());
    writer->setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    {
      // The database keeps no manager of a save, also when the save throws.
      WriterRelease release(*this);
      RawStreamRelease streams(writer);
      const SaveLeftOut leftOut(*this, saveType, version);
      status = convertForSave(*this, [&] {
        qvdbDecomposeForSave(database, static_cast<QVDB::AcDbDwgVersion>(version),
                             static_cast<QVDB::SaveFileType>(saveType));
      });
      if (status == QVDB::eOk)
        status = writer->Write();
      fileLosses = writer->saveLosses();
      fileLosses.add(m_leftOutByVersion);
      if (status == QVDB::eOk)
        leftOut.nameLeftOutOf(*writer, fileLosses);
    }
    // A full disk shows only when the buffered bytes go out.
    file.Close();
  }
  if (status == QVDB::eOk) {
    output.commit();
    m_saveLosses = fileLosses;
    putBack.written();
  }
  putBack.restore();
  if (status != QVDB::eOk)
    return static_cast<QVDB::ErrorStatus>(status);
  readManager.drop();
  savedVersion.keep();
  setFileName(fileName != nullptr ? QVDB::String(fileName) : QVDB::String());
  logLosses();
  return QVDB::eOk;
}

QVDB::MaintenanceReleaseVersion QVDbDatabaseImpl::maintenanceReleaseFor(QVDB::AcDbDwgVersion version) const {
  if (version == m_lastSavedAsVersion)
    return m_lastSavedAsMaintenance;
  return version == m_readVersion ? m_readMaintenance : maintenanceReleaseOf(version);
}

std::uint16_t QVDbDatabaseImpl::writingApplication(int version) const {
  constexpr int kVersionR14 = 21;
  constexpr std::uint16_t kOwnApplication = 0x3721;
  if (fileVersion() == version && originalFileVersion() != kUnknownVersion &&
      originalFileMaintenanceVersion() != kUnknownMaintenance)
    return static_cast<std::uint16_t>((originalFileMaintenanceVersion() & 0xFF) << 8 | (originalFileVersion() & 0xFF));
  return version == kVersionR14 ? 0 : kOwnApplication;
}

void QVDbDatabaseImpl::leftOutByVersion(const QVDbObject* object) { m_leftOutByVersion.add(QVDB::eOk, object); }

void QVDbDatabaseImpl::leftOutByVersionOf(const QVDbObject* object) {
  if (QVDbDatabase* db = object != nullptr ? object->database() : nullptr)
    getImpl(db)->leftOutByVersion(object);
}

void QVDbDatabaseImpl::logLosses() const {
  // What the file could not keep is said, by class; the save still wrote
  // its file and answers so.
  if (!m_saveLosses.empty())
    Log::Get("core")->warn(QVDB::DbMessages::kSaveLossesLog, m_saveLosses.count, m_saveLosses.summary().c_str());
  if (!m_saveLosses.notGivenBack.empty())
    Log::Get("core")->warn(QVDB::DbMessages::kSaveNotGivenBackLog,
                           static_cast<unsigned>(m_saveLosses.notGivenBack.size()),
                           m_saveLosses.notGivenBackSummary().c_str());
}

QVDB::ErrorStatus QVDbDatabaseImpl::saveAs(QVDbDatabase* database, const wchar_t* fileName, bool,
                                           QVDB::AcDbDwgVersion version, const QVDB::SecurityParams* security) {
  if (asksForProtection(security))
    return QVDB::eSecErrorWritingFile;
  return WriteFile(database, fileName, 0, version, nullptr);
}

QVDB::ErrorStatus QVDbDatabaseImpl::dxfOut(QVDbDatabase* database, const wchar_t* fileName, int precision,
                                           QVDB::AcDbDwgVersion version) {
  m_saveLosses.clear();
  m_leftOutByVersion.clear();
  if (!isDxfVersion(version))
    return QVDB::eInvalidDwgVersion;
  return guardedSave(*this, fileName, [&] {
    // Refused before the audit or any conversion touches the drawing.
    if (version <= kLastShortNameVersion && r14NameTaken(database))
      return QVDB::eNotImplementedYet;
    return writeDxfFile(database, fileName, precision, version, false);
  });
}

QVDB::ErrorStatus QVDbDatabaseImpl::WriteDxf(QVDbDatabase* database, const wchar_t* fileName) {
  m_saveLosses.clear();
  m_leftOutByVersion.clear();
  return writeDxfFile(database, fileName, QVDbAsciiDxfFiler::kDefaultDigits, QVDB::kDHL_1032, true);
}

QVDB::ErrorStatus QVDbDatabaseImpl::writeDxfFile(QVDbDatabase* database, const wchar_t* fileName, int precision,
                                                 QVDB::AcDbDwgVersion version, bool recordVersion) {
  OutputFile output(fileName);
  // Only the save of a DXF version audits.
  if (!recordVersion) {
    QVDbAuditInfo audit(database);
    audit.fixErrors(true);
    database->audit(&audit);
  }
  SavedVersionGuard savedVersion(*this);
  {
    PutBack putBack(*this, version == kCurrentVersion);
    QVDbRWFileBuf file(output.descriptor(), L"wb", output.shownName());
    QVDbRWStream stream(file);
    QVDbAsciiDxfFiler filer;
    filer.setPrecision(precision);
    QVDbDxfWriter writer;
    writer.setDwgVersion(version);
    writer.setFiler(&filer);
    writer.SetDatabase(database);
    writer.setStream(&stream);
    const SaveLeftOut leftOut(*this, QVDB::kDxf, version);
    const QVDB::ErrorStatus status = convertForSave(
        *this,
        [&] {
          if (recordVersion)
            convertDatabaseTo(database, version, QVDB::kDxf, false);
          else
            qvdbDecomposeForSave(database, version, QVDB::kDxf);
        },
        true);
    if (status != QVDB::eOk)
      return status;
    writer.writeDatabase(database);
    // A full disk shows only when the buffered bytes go out.
    file.Close();
    // What the file lacks is told once the file is in place.
    QVDbSaveLosses fileLosses = writer.lossReport();
    fileLosses.add(m_leftOutByVersion);
    leftOut.nameLeftOutOfDxf(fileLosses);
    output.commit();
    m_saveLosses = fileLosses;
    putBack.written();
  }
  savedVersion.keep();
  setFileName(fileName != nullptr ? QVDB::String(fileName) : QVDB::String());
  logLosses();
  return QVDB::eOk;
}
