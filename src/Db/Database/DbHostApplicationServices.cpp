#include <QV/Db/DbHostApplicationServices.h>

#include <QV/Base/AnsiString.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbLayoutManager.h>
#include <QV/Logger/FileName.h>

#include "Database/DatabaseImpl.h"

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

QVDbHostApplicationServices* g_pHostAppServices = nullptr;

// Empty for a name no file has.
std::string toBytes(const wchar_t* name) { return QVFileName::toPath(name).native(); }
QVDB::String fromBytes(const std::string& bytes) { return QVDB::String(QVFileName::toWide(bytes).c_str()); }

// Devices, pipes, sockets and folders are never what a drawing refers to.
bool isRegularFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// `name` resolved against `folder` without leaving it: "." and empty
// components drop out, ".." takes one back; false when the name would climb
// above the folder or names the folder itself.
bool resolveInside(const std::string& folder, const std::string& name, std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos)
      end = name.size();
    const std::string part = name.substr(start, end - start);
    if (part == "..") {
      if (parts.empty())
        return false;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  if (parts.empty())
    return false;
  path = folder;
  for (const std::string& part : parts) {
    if (!path.empty() && path.back() != '/')
      path += '/';
    path += part;
  }
  return true;
}

std::string parentFolder(const std::string& file) {
  const size_t slash = file.rfind('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : file.substr(0, slash);
}

// Drawings made on Windows name their references with backslashes.
std::string lastComponent(const std::string& name) {
  const size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// A regular file at `name` inside `folder`.
bool findInside(const std::string& folder, const std::string& name, std::string& path) {
  return resolveInside(folder, name, path) && isRegularFile(path);
}

}  // namespace

QVDbHostApplicationServices::QVDbHostApplicationServices(int) {}

QVDbHostApplicationServices::~QVDbHostApplicationServices() {
  if (g_pHostAppServices == this)
    g_pHostAppServices = nullptr;
  for (QVDbDatabaseImpl* database : m_cachingDatabases)
    database->appServicesGone(this);
}

QVDB::ErrorStatus QVDbHostApplicationServices::getRoamableRootFolder(const wchar_t*&) {
  QV_NOT_IMPLEMENTED("getRoamableRootFolder");
}
QVDB::ErrorStatus QVDbHostApplicationServices::getLocalRootFolder(const wchar_t*&) {
  QV_NOT_IMPLEMENTED("getLocalRootFolder");
}
QVDB::ErrorStatus QVDbHostApplicationServices::getAllUsersRootFolder(QVDB::String&) {
  QV_NOT_IMPLEMENTED("getAllUsersRootFolder");
}
QVDB::ErrorStatus QVDbHostApplicationServices::getGraphicsCacheFolder(QVDB::String&) {
  QV_NOT_IMPLEMENTED("getGraphicsCacheFolder");
}
QVDB::ErrorStatus QVDbHostApplicationServices::selectFile(int&, QVDB::String&, void*, int, const wchar_t*,
                                                          const wchar_t*, int) {
  QV_NOT_IMPLEMENTED("selectFile");
}
QVDB::ErrorStatus QVDbHostApplicationServices::registerSelectFileCallback(const wchar_t*, void*, bool, bool) {
  QV_NOT_IMPLEMENTED("registerSelectFileCallback");
}
const wchar_t* QVDbHostApplicationServices::primaryClientForSelectFileCallback(int) {
  QV_NOT_IMPLEMENTED("primaryClientForSelectFileCallback");
}
QVDB::ErrorStatus QVDbHostApplicationServices::getRegisteredSelectFileClients(void*) {
  QV_NOT_IMPLEMENTED("getRegisteredSelectFileClients");
}
QVDB::ErrorStatus QVDbHostApplicationServices::mapFile(QVDB::String&, const wchar_t*, int, int, int) {
  QV_NOT_IMPLEMENTED("mapFile");
}
QVDB::ErrorStatus QVDbHostApplicationServices::registerMapFileCallback(const wchar_t*, void*, bool) {
  QV_NOT_IMPLEMENTED("registerMapFileCallback");
}
const wchar_t* QVDbHostApplicationServices::primaryClientForMapFileCallback() {
  QV_NOT_IMPLEMENTED("primaryClientForMapFileCallback");
}
QVDB::ErrorStatus QVDbHostApplicationServices::setMapFlag(bool) { QV_NOT_IMPLEMENTED("setMapFlag"); }
QVDB::ErrorStatus QVDbHostApplicationServices::getRegisteredFileMapClients(void*) {
  QV_NOT_IMPLEMENTED("getRegisteredFileMapClients");
}
QVDB::ErrorStatus QVDbHostApplicationServices::registerMapFileNotification(const wchar_t*, void*, bool) {
  QV_NOT_IMPLEMENTED("registerMapFileNotification");
}
void QVDbHostApplicationServices::fatalError(const wchar_t*, ...) { QV_NOT_IMPLEMENTED("fatalError"); }
void QVDbHostApplicationServices::reportUnhandledArxException(const void*, const wchar_t*) {
  QV_NOT_IMPLEMENTED("reportUnhandledArxException");
}
bool QVDbHostApplicationServices::userBreak(bool) const { QV_NOT_IMPLEMENTED("userBreak"); }
void QVDbHostApplicationServices::displayChar(wchar_t) const { QV_NOT_IMPLEMENTED("displayChar"); }
void QVDbHostApplicationServices::displayString(const wchar_t*, int) const { QV_NOT_IMPLEMENTED("displayString"); }
bool QVDbHostApplicationServices::readyToDisplayMessages() { QV_NOT_IMPLEMENTED("readyToDisplayMessages"); }
void QVDbHostApplicationServices::enableMessageDisplay(bool) { QV_NOT_IMPLEMENTED("enableMessageDisplay"); }
bool QVDbHostApplicationServices::doFullCRCCheck() { QV_NOT_IMPLEMENTED("doFullCRCCheck"); }
unsigned QVDbHostApplicationServices::getTempPath(unsigned, wchar_t*) { QV_NOT_IMPLEMENTED("getTempPath"); }
const wchar_t* QVDbHostApplicationServices::getEnv(const wchar_t*) { QV_NOT_IMPLEMENTED("getEnv"); }
void* QVDbHostApplicationServices::newClipBoundaryRectangular() { QV_NOT_IMPLEMENTED("newClipBoundaryRectangular"); }
void* QVDbHostApplicationServices::newClipBoundaryPolygonal() { QV_NOT_IMPLEMENTED("newClipBoundaryPolygonal"); }
void* QVDbHostApplicationServices::newClipBoundaryArray() { QV_NOT_IMPLEMENTED("newClipBoundaryArray"); }
QVDbUndoController* QVDbHostApplicationServices::defaultUndoController() {
  QV_NOT_IMPLEMENTED("defaultUndoController");
}
QVDbTransactionManager* QVDbHostApplicationServices::workingTransactionManager() {
  QV_NOT_IMPLEMENTED("workingTransactionManager");
}
QVDbGlobals* QVDbHostApplicationServices::createWorkingGlobals() { QV_NOT_IMPLEMENTED("createWorkingGlobals"); }
const wchar_t* QVDbHostApplicationServices::program() { QV_NOT_IMPLEMENTED("program"); }
const wchar_t* QVDbHostApplicationServices::product() { return program(); }
const wchar_t* QVDbHostApplicationServices::companyName() { QV_NOT_IMPLEMENTED("companyName"); }
const wchar_t* QVDbHostApplicationServices::releaseMajorMinorString() {
  QV_NOT_IMPLEMENTED("releaseMajorMinorString");
}
int QVDbHostApplicationServices::releaseMajorVersion() { QV_NOT_IMPLEMENTED("releaseMajorVersion"); }
int QVDbHostApplicationServices::releaseMinorVersion() { QV_NOT_IMPLEMENTED("releaseMinorVersion"); }
const wchar_t* QVDbHostApplicationServices::versionString() { QV_NOT_IMPLEMENTED("versionString"); }
const wchar_t* QVDbHostApplicationServices::getMachineRegistryProductRootKey() {
  QV_NOT_IMPLEMENTED("getMachineRegistryProductRootKey");
}
const wchar_t* QVDbHostApplicationServices::getUserRegistryProductRootKey() {
  QV_NOT_IMPLEMENTED("getUserRegistryProductRootKey");
}
const wchar_t* QVDbHostApplicationServices::releaseMarketVersion() { QV_NOT_IMPLEMENTED("releaseMarketVersion"); }
bool QVDbHostApplicationServices::supportsMultiRedo() const { QV_NOT_IMPLEMENTED("supportsMultiRedo"); }
int QVDbHostApplicationServices::getModelerFlavor() const { QV_NOT_IMPLEMENTED("getModelerFlavor"); }
void* QVDbHostApplicationServices::acadInternalServices() { QV_NOT_IMPLEMENTED("acadInternalServices"); }
bool QVDbHostApplicationServices::isURL(const wchar_t*) const { QV_NOT_IMPLEMENTED("isURL"); }
bool QVDbHostApplicationServices::isRemoteFile(const wchar_t*, wchar_t*, unsigned) const {
  QV_NOT_IMPLEMENTED("isRemoteFile");
}
QVDB::ErrorStatus QVDbHostApplicationServices::getRemoteFile(const wchar_t*, wchar_t*, unsigned, bool) const {
  QV_NOT_IMPLEMENTED("getRemoteFile");
}
QVDB::ErrorStatus QVDbHostApplicationServices::putRemoteFile(const wchar_t*, const wchar_t*) const {
  QV_NOT_IMPLEMENTED("putRemoteFile");
}
bool QVDbHostApplicationServices::launchBrowserDialog(wchar_t*, unsigned, const wchar_t*, const wchar_t*,
                                                      const wchar_t*, const wchar_t*, bool) const {
  QV_NOT_IMPLEMENTED("launchBrowserDialog");
}
void QVDbHostApplicationServices::drawOleOwnerDrawItem(void*, void*, long, long, long, long) {
  QV_NOT_IMPLEMENTED("drawOleOwnerDrawItem");
}
void* QVDbHostApplicationServices::getNewOleClientItem() { QV_NOT_IMPLEMENTED("getNewOleClientItem"); }
QVDB::ErrorStatus QVDbHostApplicationServices::serializeOleItem(void*, void*) {
  QV_NOT_IMPLEMENTED("serializeOleItem");
}
QVDB::ErrorStatus QVDbHostApplicationServices::_entToWorldTransform(double[3], void*) {
  QV_NOT_IMPLEMENTED("_entToWorldTransform");
}
void QVDbHostApplicationServices::terminateScript() { QV_NOT_IMPLEMENTED("terminateScript"); }
bool QVDbHostApplicationServices::getSubstituteFont(wchar_t**, const wchar_t*, int, int) {
  QV_NOT_IMPLEMENTED("getSubstituteFont");
}
bool QVDbHostApplicationServices::getSubstituteFont(wchar_t** fileName, wchar_t* fontName, int charset,
                                                    int pitchAndFamily) {
  return getSubstituteFont(fileName, static_cast<const wchar_t*>(fontName), charset, pitchAndFamily);
}
void QVDbHostApplicationServices::alert(const wchar_t*) const { QV_NOT_IMPLEMENTED("alert"); }
const wchar_t* QVDbHostApplicationServices::getAlternateFontName() const { QV_NOT_IMPLEMENTED("getAlternateFontName"); }
const wchar_t* QVDbHostApplicationServices::getFontMapFileName() const { QV_NOT_IMPLEMENTED("getFontMapFileName"); }
bool QVDbHostApplicationServices::cacheSymbolIndices() const { QV_NOT_IMPLEMENTED("cacheSymbolIndices"); }
QVDbPlotSettingsValidator* QVDbHostApplicationServices::plotSettingsValidator() const {
  QV_NOT_IMPLEMENTED("plotSettingsValidator");
}

QVDbLayoutManager* QVDbHostApplicationServices::layoutManager() const {
  if (m_pLayoutManager != nullptr)
    return m_pLayoutManager;
  if (QVRxClass* cls = QVDbLayoutManager::desc()) {
    QVRxObject* made = cls->create();
    m_pLayoutManager = dynamic_cast<QVDbLayoutManager*>(made);
    if (m_pLayoutManager == nullptr)
      delete made;
  }
  return m_pLayoutManager;
}

bool QVDbHostApplicationServices::getDefaultPlotCfgInfo(wchar_t*, wchar_t*) {
  QV_NOT_IMPLEMENTED("getDefaultPlotCfgInfo");
}
void QVDbHostApplicationServices::signingComplete(QVDB::ErrorStatus, const wchar_t*, bool) {
  QV_NOT_IMPLEMENTED("signingComplete");
}
bool QVDbHostApplicationServices::getPassword(const wchar_t*, bool, wchar_t*, int) {
  QV_NOT_IMPLEMENTED("getPassword");
}
void QVDbHostApplicationServices::usedPasswordFromCacheMsg(const wchar_t*) {
  QV_NOT_IMPLEMENTED("usedPasswordFromCacheMsg");
}
void QVDbHostApplicationServices::missingCryptoProviderMsg() { QV_NOT_IMPLEMENTED("missingCryptoProviderMsg"); }
const wchar_t* QVDbHostApplicationServices::getColorBookLocation() const {
  QV_NOT_IMPLEMENTED("getColorBookLocation");
}
short QVDbHostApplicationServices::getKeyState(int) const { QV_NOT_IMPLEMENTED("getKeyState"); }
bool QVDbHostApplicationServices::requiredVersionNotAvailable(void*, QVDbDatabase*) const {
  QV_NOT_IMPLEMENTED("requiredVersionNotAvailable");
}
bool QVDbHostApplicationServices::notifyCorruptDrawingFoundOnOpen(void*, QVDB::ErrorStatus) {
  QV_NOT_IMPLEMENTED("notifyCorruptDrawingFoundOnOpen");
}

void QVDbHostApplicationServices::setDefaultUndoController(QVDbUndoController*) {
  QV_NOT_IMPLEMENTED("setDefaultUndoController");
}
void QVDbHostApplicationServices::setWorkingTransactionManager(QVDbTransactionManager*) {
  QV_NOT_IMPLEMENTED("setWorkingTransactionManager");
}
QVDbGlobals* QVDbHostApplicationServices::workingGlobals() const { QV_NOT_IMPLEMENTED("workingGlobals"); }
void QVDbHostApplicationServices::setWorkingGlobals(QVDbGlobals*) { QV_NOT_IMPLEMENTED("setWorkingGlobals"); }
void* QVDbHostApplicationServices::workingAppSysvars() const { QV_NOT_IMPLEMENTED("workingAppSysvars"); }
void QVDbHostApplicationServices::setWorkingAppSysvars(void*) { QV_NOT_IMPLEMENTED("setWorkingAppSysvars"); }
int QVDbHostApplicationServices::getSystemCodePage() const { QV_NOT_IMPLEMENTED("getSystemCodePage"); }
void* QVDbHostApplicationServices::acadInternalGetvar(const wchar_t*) { QV_NOT_IMPLEMENTED("acadInternalGetvar"); }
void* QVDbHostApplicationServices::acadInternalSetvar(const wchar_t*, void*) {
  QV_NOT_IMPLEMENTED("acadInternalSetvar");
}
bool QVDbHostApplicationServices::isRemoteFile(const wchar_t*, QVDB::String&) const {
  QV_NOT_IMPLEMENTED("isRemoteFile");
}
QVDB::ErrorStatus QVDbHostApplicationServices::getRemoteFile(const wchar_t*, QVDB::String&, bool) const {
  QV_NOT_IMPLEMENTED("getRemoteFile");
}
bool QVDbHostApplicationServices::getPassword(const wchar_t*, bool, QVDB::String&) {
  QV_NOT_IMPLEMENTED("getPassword");
}
void* QVDbHostApplicationServices::getPasswordCache() const { QV_NOT_IMPLEMENTED("getPasswordCache"); }
void* QVDbHostApplicationServices::acadInternalServices2() { return acadInternalServices(); }

void QVDbHostApplicationServices::start(const QVDB::String& displayString) {
  if (m_pProgressMeter != nullptr)
    m_pProgressMeter->start(displayString);
}

void QVDbHostApplicationServices::setDisplayTextId(ProgressMessageId id) {
  if (m_pProgressMeter != nullptr)
    m_pProgressMeter->setDisplayTextId(id);
}

void QVDbHostApplicationServices::stop() {
  if (m_pProgressMeter != nullptr)
    m_pProgressMeter->stop();
}

void QVDbHostApplicationServices::meterProgress() {
  if (m_pProgressMeter != nullptr)
    m_pProgressMeter->meterProgress();
}

void QVDbHostApplicationServices::setLimit(int limit) {
  if (m_pProgressMeter != nullptr)
    m_pProgressMeter->setLimit(limit);
}

void QVDbHostApplicationServices::startProgress(int limit, ProgressMessageId id) {
  if (m_pProgressMeter == nullptr)
    return;
  m_pProgressMeter->setLimit(limit);
  m_pProgressMeter->setDisplayTextId(id);
}

QVDB::ErrorStatus QVDbHostApplicationServices::findFile(QVDB::String& found, const wchar_t* fileName,
                                                        QVDbDatabase* database, FindFileHint) {
  if (fileName == nullptr || *fileName == L'\0')
    return QVDB::eFileNotFound;
  const std::string name = toBytes(fileName);
  std::string path;
  if (name[0] == '/') {
    if (isRegularFile(name)) {
      found = QVDB::String(fileName);
      return QVDB::eOk;
    }
  } else if (findInside("", name, path)) {
    // Relative names are taken in the current folder and never lead out.
    found = fromBytes(path);
    return QVDB::eOk;
  }
  if (database == nullptr)
    return QVDB::eFileNotFound;
  const wchar_t* drawing = nullptr;
  const QVDB::ErrorStatus status = database->getFilename(drawing);
  if (status != QVDB::eOk)
    return status;
  const std::string folder = parentFolder(toBytes(drawing));
  if (findInside(folder, name + ".dwg", path) || findInside(folder, lastComponent(name), path)) {
    found = fromBytes(path);
    return QVDB::eOk;
  }
  return QVDB::eFileNotFound;
}

QVDB::ErrorStatus qvdbSetHostApplicationServices(QVDbHostApplicationServices* services) {
  g_pHostAppServices = services;
  return QVDB::eOk;
}

QVDbHostApplicationServices* qvdbHostApplicationServices() { return g_pHostAppServices; }

QVDB::ErrorStatus qvdbInitializeDefaultHostAppServices() {
  if (g_pHostAppServices == nullptr)
    g_pHostAppServices = new QVDbHostApplicationServices(1);
  return QVDB::eOk;
}
