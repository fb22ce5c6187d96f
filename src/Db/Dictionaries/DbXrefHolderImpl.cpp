#include "Dictionaries/DbXrefHolderImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/XmlIO/DwgXmlDump.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"

#include <memory>
#include <string>

namespace {

// TRACEMODE 2 asks that no external reference be loaded.
constexpr unsigned char kNoXrefTraceMode = 2;
constexpr unsigned long kRootPathCapacity = 1024;
constexpr wchar_t kXrefsFolder[] = L"xrefs";
constexpr wchar_t kDumpSuffix[] = L".xml_dump";

std::wstring folderOf(const std::wstring& path) {
  const size_t slash = path.rfind(L'/');
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::wstring lastComponent(const std::wstring& path) {
  const size_t slash = path.rfind(L'/');
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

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

}  // namespace

QVDB::ErrorStatus QvDbXrefHolderImpl::load(QVDbBlockTableRecord* record) {
  QVDbBlockTableRecordImpl* impl = QVDbBlockTableRecordImpl::getImpl(record);
  QVDbDatabase* host = record->database();
  if (host != nullptr && host->tracemode() == kNoXrefTraceMode)
    return QVDB::eInvalidContext;
  if (impl->xrefDatabase() != nullptr)
    return QVDB::eOk;
  if (host == nullptr)
    return QVDB::eNoDatabase;
  impl->setUnloaded(false);

  QVDbHostApplicationServices* services = host->appServices();
  QVDB::String found;
  QVDB::ErrorStatus status = services->findFile(found, record->getName().c_str(), host, kXRefDrawing);
  if (status != QVDB::eOk)
    return status;
  try {
    QVDB::String path;
    record->pathName(path);
    if (path.isEmpty())
      path = record->getName();
    found = QVDB::String();
    status = services->findFile(found, path.c_str(), host, kXRefDrawing);
    if (status != QVDB::eOk)
      return status;
    if (found.isEmpty())
      return QVDB::eOk;

    std::wstring dumpPath;
    if (QVDwgXmlDump* hostDump = host->GetXmlDump()) {
      wchar_t root[kRootPathCapacity] = {};
      if (hostDump->RootXmlFile(root, kRootPathCapacity))
        dumpPath = folderOf(root) + L"/" + kXrefsFolder + L"/" + lastComponent(found.c_str());
    }
    impl->setFlag(QVDbBlockTableRecordImpl::kXrefFileNotFound, false);
    auto* xref = new QVDbDatabase(false, true);
    impl->setXrefDatabase(xref);
    std::unique_ptr<QVDwgXmlDump> dump;
    DumpDetacher detacher(dumpPath.empty() ? nullptr : xref);
    if (!dumpPath.empty()) {
      dump = std::make_unique<QVDwgXmlDump>(dumpPath.c_str(), true, kDumpSuffix);
      xref->SetXmlDump(dump.get());
    }
    const QVDB::ErrorStatus read = xref->ReadFile(found.c_str(), 1, false, nullptr);
    // A file refused as a whole counts as one that could not be read.
    if (read != QVDB::eOk && read != QVDB::eDwgNeedsRecovery)
      impl->setFlag(QVDbBlockTableRecordImpl::kXrefFileNotFound, true);
    QVDbDatabaseImpl* xrefImpl = QVDbDatabaseImpl::getImpl(xref);
    xrefImpl->setXrefHost(host, record->objectId());
    xrefImpl->setLoadedAsXref(true);
    if (dump) {
      xref->WriteXmlDump();
      dump->Close();
    }
  } catch (const std::exception&) {
    // The load-failed mark would be the object's proxy bit: the file-not-
    // found mark alone keeps the block from being tried again.
    impl->setFlag(QVDbBlockTableRecordImpl::kXrefFileNotFound, true);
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
