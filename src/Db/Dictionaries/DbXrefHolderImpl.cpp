#include "Dictionaries/DbXrefHolderImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/DbMessages.h>
#include <QV/Logger/FileName.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/DwgXmlDump.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"
#include "Database/XrefReading.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

// TRACEMODE 2 asks that no external reference be loaded.
constexpr unsigned char kNoXrefTraceMode = 2;
constexpr wchar_t kXrefsFolder[] = L"xrefs";
constexpr wchar_t kDumpSuffix[] = L".xml_dump";

namespace fs = std::filesystem;

// The drawings this thread is reading as external references, innermost
// last: one of them met again is a reference cycle.
thread_local std::vector<fs::path> t_loading;

class LoadingMark {
 public:
  explicit LoadingMark(const fs::path& path) { t_loading.push_back(path); }
  LoadingMark(const LoadingMark&) = delete;
  LoadingMark& operator=(const LoadingMark&) = delete;
  ~LoadingMark() { t_loading.pop_back(); }
};

// Forgets the dump of the external drawing however the load ends.
class DumpDetacher {
 public:
  explicit DumpDetacher(QVDbDatabase* database) : m_pDatabase(database) {}
  DumpDetacher(const DumpDetacher&) = delete;
  DumpDetacher& operator=(const DumpDetacher&) = delete;
  ~DumpDetacher() {
    if (m_pDatabase != nullptr)
      m_pDatabase->SetXmlDump(nullptr);
  }

 private:
  QVDbDatabase* m_pDatabase;
};

bool samePath(const fs::path& a, const fs::path& b) {
  std::error_code error;
  const bool same = fs::equivalent(a, b, error);
  return error ? a.lexically_normal() == b.lexically_normal() : same;
}

fs::path fileOf(QVDbDatabase* database) {
  const wchar_t* name = nullptr;
  if (database == nullptr || database->getFilename(name) != QVDB::eOk || name == nullptr)
    return fs::path();
  return QVFileName::toPath(name);
}

// The drawing is the host, a host further up or one being read right now.
bool alreadyOnTheChain(QVDbDatabase* host, const fs::path& found) {
  for (QVDbDatabase* db = host; db != nullptr; db = QVDbDatabaseImpl::getImpl(db)->xrefHostDatabase()) {
    const fs::path file = fileOf(db);
    if (!file.empty() && samePath(file, found))
      return true;
  }
  for (const fs::path& loading : t_loading)
    if (samePath(loading, found))
      return true;
  return false;
}

// The dump of the external drawing beside the host's: its folder "xrefs"
// (made here), then the found file's last component. Empty without a dump
// of the host, or when the folder cannot be made, which fails that dump.
std::wstring xrefDumpPath(QVDbDatabase* host, const QVDB::String& found) {
  QVDwgXmlDump* hostDump = host->GetXmlDump();
  if (hostDump == nullptr || hostDump->RootXmlFile().empty())
    return std::wstring();
  const fs::path folder = QVFileName::toPath(hostDump->RootXmlFile()).parent_path() / kXrefsFolder;
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    hostDump->folderFailed(QVFileName::fromPath(folder), error.value());
    return std::wstring();
  }
  return QVFileName::fromPath(folder / QVFileName::toPath(found.c_str()).filename());
}

// The dump of the external drawing is a part of the host's: closed however
// the load ends, and one that could not be written whole fails the host's.
class DumpOfHost {
 public:
  DumpOfHost(std::unique_ptr<QVDwgXmlDump>& dump, QVDwgXmlDump* host) : m_dump(dump), m_pHost(host) {}
  DumpOfHost(const DumpOfHost&) = delete;
  DumpOfHost& operator=(const DumpOfHost&) = delete;
  ~DumpOfHost() {
    if (!m_dump || m_pHost == nullptr)
      return;
    m_dump->Close();
    m_pHost->partFailed(*m_dump);
  }

 private:
  std::unique_ptr<QVDwgXmlDump>& m_dump;
  QVDwgXmlDump* m_pHost;
};

// Marks the record so that neither its check nor its drawing reads the file
// again.
void markFailed(QVDbBlockTableRecordImpl* impl) {
  impl->setFlag(QVDbBlockTableRecordImpl::kXrefFileNotFound, true);
  impl->setXrefReadFailed(true);
}

QVDB::ErrorStatus readInto(QVDbBlockTableRecord* record, QVDbDatabase* host, const QVDB::String& found) {
  QVDbBlockTableRecordImpl* impl = QVDbBlockTableRecordImpl::getImpl(record);
  QVDbHostApplicationServices* services = host->appServices();
  const std::wstring dumpPath = xrefDumpPath(host, found);
  impl->setFlag(QVDbBlockTableRecordImpl::kXrefFileNotFound, false);
  auto xref = std::make_unique<QVDbDatabase>(false, true);
  std::unique_ptr<QVDwgXmlDump> dump;
  const DumpOfHost partOfHost(dump, host->GetXmlDump());
  DumpDetacher detacher(dumpPath.empty() ? nullptr : xref.get());
  if (!dumpPath.empty()) {
    dump = std::make_unique<QVDwgXmlDump>(dumpPath.c_str(), true, kDumpSuffix);
    xref->SetXmlDump(dump.get());
  }
  QVDB::ErrorStatus read = QVDB::eOk;
  {
    LoadingMark loading{QVFileName::toPath(found.c_str())};
    WorkingDatabaseRestore restore(*services);
    services->setWorkingDatabase(xref.get());
    read = xref->ReadFile(found.c_str(), 1, false, nullptr);
  }
  if (!xrefDrawingWasRead(read)) {
    Log::Get("core")->warn(QVDB::DbMessages::kXrefNotReadLog, xrefLogText(found).c_str(), static_cast<int>(read));
    markFailed(impl);
    return QVDB::eOk;
  }
  QVDbDatabaseImpl* xrefImpl = QVDbDatabaseImpl::getImpl(xref.get());
  xrefImpl->setXrefHost(host, record->objectId());
  xrefImpl->setLoadedAsXref(true);
  QVDbDatabase* attached = xref.release();
  impl->setXrefDatabase(attached);
  if (dump) {
    attached->WriteXmlDump();
    dump->Close();
  }
  return QVDB::eOk;
}

}  // namespace

QVDB::ErrorStatus QvDbXrefHolderImpl::load(QVDbBlockTableRecord* record) {
  QVDbBlockTableRecordImpl* impl = QVDbBlockTableRecordImpl::getImpl(record);
  QVDbDatabase* host = record->database();
  if (host != nullptr && host->tracemode() == kNoXrefTraceMode)
    return QVDB::eInvalidContext;
  if (impl->xrefDatabase() != nullptr || impl->xrefReadFailed())
    return QVDB::eOk;
  if (host == nullptr)
    return QVDB::eNoDatabase;
  impl->setUnloaded(false);

  try {
    // The name is asked for first, as the host expects; the path (or the
    // name without one) decides, so a drawing kept elsewhere under an
    // absolute path loads.
    QVDbHostApplicationServices* services = host->appServices();
    QVDB::String found;
    services->findFile(found, record->getName().c_str(), host, kXRefDrawing);
    QVDB::String path;
    record->pathName(path);
    if (path.isEmpty())
      path = record->getName();
    found = QVDB::String();
    const QVDB::ErrorStatus status = services->findFile(found, path.c_str(), host, kXRefDrawing);
    if (status != QVDB::eOk)
      return status;
    if (found.isEmpty()) {
      impl->setFlag(QVDbBlockTableRecordImpl::kXrefFileNotFound, true);
      return QVDB::eFileNotFound;
    }
    if (alreadyOnTheChain(host, QVFileName::toPath(found.c_str()))) {
      Log::Get("core")->warn(QVDB::DbMessages::kXrefCycleLog, xrefLogText(found).c_str());
      impl->setXrefReadFailed(true);
      return QVDB::eOk;
    }
    return readInto(record, host, found);
  } catch (const std::exception&) {
    markFailed(impl);
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QvDbXrefHolderImpl::load(QVDbDatabase*, const QVDB::String&) { QV_NOT_IMPLEMENTED("load"); }

QVDB::ErrorStatus QvDbXrefHolderImpl::load(QVDbObjectIdArray&) { QV_NOT_IMPLEMENTED("load"); }

QVDB::ErrorStatus QvDbXrefHolderImpl::loadAll(QVDbDatabase*, bool) { QV_NOT_IMPLEMENTED("loadAll"); }

QVDB::ErrorStatus QvDbXrefHolderImpl::unload(QVDbBlockTableRecord*) { QV_NOT_IMPLEMENTED("unload"); }

QVDB::ErrorStatus QvDbXrefHolderImpl::unload(QVDbObjectIdArray&) { QV_NOT_IMPLEMENTED("unload"); }

QVDB::ErrorStatus QvDbXrefHolderImpl::unloadAll(QVDbDatabase*) { QV_NOT_IMPLEMENTED("unloadAll"); }

QVDB::ErrorStatus QvDbXrefHolderImpl::bind(QVDbBlockTableRecord*, bool) { QV_NOT_IMPLEMENTED("bind"); }

QVDB::ErrorStatus QvDbXrefHolderImpl::detach(QVDbBlockTableRecord*) { QV_NOT_IMPLEMENTED("detach"); }

QVDB::ErrorStatus QvDbXrefHolderImpl::setOverlaid(QVDbBlockTableRecord*, bool) { QV_NOT_IMPLEMENTED("setOverlaid"); }
