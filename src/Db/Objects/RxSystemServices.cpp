/*
 * Answers questions about files and environment variables and hands out the one services object of
 * the process. The file queries share statOf, which turns the path into bytes and calls stat, and
 * they report -1 on failure. qvrxSystemServices creates the object on first use and ties its
 * deletion to program exit.
 */
#include <QV/Db/RxSystemServices.h>

#include <QV/Base/AnsiString.h>
#include <QV/Base/Hooks.h>
#include <QV/Logger/FileName.h>

#include <cstdlib>
#include <cwchar>
#include <vector>

#include <sys/stat.h>

namespace {

// The file's status; false when the path holds a character no name holds
// or stat fails.
bool statOf(const QVDB::String& path, struct stat& status) {
  std::string bytes;
  return QVFileName::toBytes(path.c_str(), bytes) && ::stat(bytes.c_str(), &status) == 0;
}

QVRxSystemServicesImpl* g_services = nullptr;

// Deletes the services at exit; later calls find none.
struct ServicesEnd {
  ~ServicesEnd() {
    delete g_services;
    g_services = nullptr;
  }
};

}  // namespace

QVDB::String QVRxSystemServices::createGuid() { QV_NOT_IMPLEMENTED("createGuid"); }

QVGUID QVRxSystemServices::createQVGUID() { QV_NOT_IMPLEMENTED("createQVGUID"); }

QVDB::String QVRxSystemServices::getTemporaryPath() const { QV_NOT_IMPLEMENTED("getTemporaryPath"); }

QVDB::String QVRxSystemServices::getUserName(QVDB::UserNameFormat) { QV_NOT_IMPLEMENTED("getUserName"); }

QVDB::String QVRxSystemServices::getTempFileName() { QV_NOT_IMPLEMENTED("getTempFileName"); }

// On POSIX systems st_ctime is the time of the last status change, not of creation.
long QVRxSystemServicesImpl::getFileCTime(const QVDB::String& path) {
  struct stat status {};
  return statOf(path, status) ? static_cast<long>(status.st_ctime) : -1;
}

long QVRxSystemServicesImpl::getFileMTime(const QVDB::String& path) {
  struct stat status {};
  return statOf(path, status) ? static_cast<long>(status.st_mtime) : -1;
}

// An empty file gives 0, which keeps it apart from the -1 of a failed query.
std::int64_t QVRxSystemServicesImpl::getFileSize(const QVDB::String& path) {
  struct stat status {};
  return statOf(path, status) ? static_cast<std::int64_t>(status.st_size) : -1;
}

QVDB::code_page_id QVRxSystemServicesImpl::systemCodePage() const { return m_systemCodePage; }

void QVRxSystemServicesImpl::setSystemCodePage(QVDB::code_page_id page) { m_systemCodePage = page; }

// A variable that is set but empty counts as found and returns eOk. When it is missing, value
// keeps its old content.
QVDB::ErrorStatus QVRxSystemServicesImpl::getEnvVar(const QVDB::String& name, QVDB::String& value) {
  const AnsiString key(name, QVDB::CODE_PAGE_CNT);
  const char* text = std::getenv(key.c_str());
  if (text == nullptr)
    return QVDB::eKeyNotFound;
  value = QVDB::String(AnsiString(text));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVRxSystemServicesImpl::setEnvVar(const QVDB::String&, const QVDB::String&) {
  QV_NOT_IMPLEMENTED("setEnvVar");
}

QVRxSystemServices* qvrxSystemServices() {
  // Its destructor runs at exit and needs no reference to the object, since it reads g_services.
  static ServicesEnd end;
  // The initialiser of a local static runs once, even with several threads calling. It does not
  // run again after ServicesEnd has cleared the pointer, so late callers get null and no second
  // object.
  static const bool made = [] {
    g_services = new QVRxSystemServicesImpl;
    return true;
  }();
  static_cast<void>(made);
  return g_services;
}
