// Debugging aids: the objects of a database one by one as DXF files, the
// DXF of one object into a buffer, all objects in handle order; and the
// file names of the dumps' per-object files.
#include <QV/Base/DbStub.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAsciiDxfFiler.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDxfWriter.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Db/RWFileBuf.h>
#include <QV/Db/RWStream.h>

#include <set>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/DwgXmlDump.h>
#include <QV/XmlIO/FS.h>

#include "Database/DatabaseImpl.h"

#include <cwchar>
#include <stdexcept>
#include <vector>

namespace {

// Room for the DXF folder's path, its end included.
constexpr unsigned long kFolderRoom = 1024;
constexpr int kDumpPrecision = 10;

QVDbDatabaseImpl* implOf(const QVDbDatabase* db) { return QVDbDatabaseImpl::getImpl(db); }

// Names come from files (layouts, proxy classes): beyond the characters the
// escaping knows, control characters and names made of dots only would let
// a name step out of its folder or be refused by the file system.
std::wstring fileSystemForm(const std::wstring& name) {
  std::wstring escaped;
  if (!QVFS::StringToFSName(name, escaped))
    return std::wstring();
  const bool onlyDots = !escaped.empty() && escaped.find_first_not_of(L'.') == std::wstring::npos;
  std::wstring out;
  out.reserve(escaped.size());
  for (wchar_t c : escaped) {
    if (c < 0x20 || c == 0x7F || (onlyDots && c == L'.')) {
      out += L'#';
      out += QVFS::CharCodeToHex(static_cast<short>(c));
    } else {
      out += c;
    }
  }
  return out;
}

// The stubs as they are now: loading objects may add stubs, which the
// tree's iterator does not survive.
std::vector<QVDbStub*> stubsInHandleOrder(QVHandleTree* tree) {
  std::vector<QVDbStub*> stubs;
  for (QVHandleTreeIterator it(tree); !it.done(); it.step())
    if (QVDbStub* stub = it.getCurrentObjectId())
      stubs.push_back(stub);
  return stubs;
}

// Null when the stub has no object or its loading fails; a failing load is
// logged and the walk goes on.
QVDbObject* loadedObject(QVDbStub* stub) {
  try {
    return dynamic_cast<QVDbObject*>(stub->getObject());
  } catch (const std::exception& error) {
    const auto handle = static_cast<unsigned long long>(static_cast<std::uint64_t>(stub->getHandle()));
    Log::Get("core")->warn(QVDB::DbMessages::kDumpObjectLeftOutLog, handle, error.what());
    return nullptr;
  }
}

}  // namespace

std::wstring QVDbDatabaseImpl::dumpFileName(const std::wstring& folder, const std::wstring& name,
                                            const QVDbHandle& handle, const wchar_t* extension) {
  wchar_t hex[24];
  std::swprintf(hex, sizeof hex / sizeof hex[0], L"_0x%llx",
                static_cast<unsigned long long>(static_cast<std::uint64_t>(handle)));
  return folder + L"/" + fileSystemForm(name) + hex + (extension != nullptr ? extension : L"");
}

void QVDbDatabaseImpl::WriteDxfDump(const QVDB::String& folder) {
  QVDbDatabase* database = static_cast<QVDbDatabase*>(publicObject());
  QVDbAsciiDxfFiler filer;
  filer.setPrecision(kDumpPrecision);
  QVDbDxfWriter writer;
  writer.setFiler(&filer);
  writer.SetDatabase(database);
  const std::wstring base = folder.c_str();
  // Writing an object may make the standard objects it names (the default
  // materials of a layer): they are written on the next pass.
  std::set<std::uint64_t> written;
  for (bool more = true; more;) {
    more = false;
    for (QVDbStub* stub : stubsInHandleOrder(m_pHandleTree)) {
      if (!written.insert(static_cast<std::uint64_t>(stub->getHandle())).second)
        continue;
      more = true;
      QVDbObject* object = loadedObject(stub);
      if (object == nullptr)
        continue;
      const QVRxClass* cls = object->isA();
      const std::wstring fileName =
          dumpFileName(base, cls != nullptr ? cls->name().c_str() : L"", stub->getHandle(), L".dxf");
      QVDbRWFileBuf file(fileName.c_str(), L"wb");
      QVDbRWStream stream(file);
      writer.setStream(&stream);
      object->dxfOut(&filer);
      writer.setStream(nullptr);
      file.Close();
    }
  }
}

void QVDbDatabaseImpl::WriteObjectsDumpTest(const QVDbHandle& handle, IQVDbRWFileBuf* buffer) {
  if (buffer == nullptr)
    return;
  QVDbDatabase* database = static_cast<QVDbDatabase*>(publicObject());
  QVDbObjectId id;
  if (getAcDbObjectId(database, id, false, handle, 0) != QVDB::eOk || id.isNull())
    return;
  auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
  if (object == nullptr)
    return;
  QVDbRWStream stream(*buffer);
  QVDbAsciiDxfFiler filer;
  QVDbDxfWriter writer;
  writer.setFiler(&filer);
  writer.SetDatabase(database);
  writer.setStream(&stream);
  object->dxfOut(&filer);
  writer.setStream(nullptr);
}

QVArray<QVDbObject*> QVDbDatabaseImpl::GetObjects() {
  QVArray<QVDbObject*> objects;
  for (QVDbStub* stub : stubsInHandleOrder(m_pHandleTree))
    if (QVDbObject* object = loadedObject(stub))
      objects.push_back(object);
  return objects;
}

void QVDbDatabase::WriteDxfDump() {
  QVDwgXmlDump* dump = GetXmlDump();
  wchar_t folder[kFolderRoom];
  if (dump == nullptr || !dump->DxfChunksObjectsDir(folder, kFolderRoom))
    return;
  implOf(this)->WriteDxfDump(QVDB::String(folder));
}

void QVDbDatabase::WriteObjectsDumpTest(const QVDbHandle& handle, IQVDbRWFileBuf* buffer) {
  implOf(this)->WriteObjectsDumpTest(handle, buffer);
}

QVArray<QVDbObject*> QVDbDatabase::GetObjects() { return implOf(this)->GetObjects(); }
