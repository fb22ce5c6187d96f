#include <QV/Db/DbFilerController.h>

#include <QV/Base/DbStub.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbProxyEntity.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Base/RxClass.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Database/StubEx.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kFirstClassNumber = 500;
constexpr int kLastClassNumber = 0x7FFF;

}  // namespace

QVDbFilerController::QVDbFilerController() = default;

QVDbFilerController::~QVDbFilerController() { SetDatabase(nullptr); }

bool QVDbFilerController::addClass(QVProxyClass* cls, int number) {
  // Numbers below 500 are the fixed object types: no class of the list can
  // take one.
  if (m_pDb == nullptr || cls == nullptr || number < kFirstClassNumber || number > kLastClassNumber)
    return false;
  return m_pDb->addClass(cls, number) == nullptr;
}

QVDB::AcDbDwgVersion QVDbFilerController::GetDwgVer(QVDB::MaintenanceReleaseVersion* maintenance) const {
  if (maintenance != nullptr)
    *maintenance = m_pDb ? QVDbDatabaseImpl::getImpl(m_pDb)->fileMaintenanceVersion() : QVDB::kMRelease0;
  return m_dwgVersion;
}

QVDbObject* QVDbFilerController::loadObject(unsigned long) { throw std::runtime_error(QVDB::DbMessages::kMustBeImplemented); }

void QVDbFilerController::SetDatabase(QVDbDatabase* database) {
  if (m_pDb != nullptr && m_pDb != database && m_pDb->filerController() == this)
    m_pDb->setFilerController(nullptr);
  m_pDb = database;
  if (database != nullptr)
    database->setFilerController(this);
}

void QVDbFilerController::addReference(QVDbObjectId id, QVDB::ReferenceType type) {
  // An object's image is no pass over the drawing: it leaves the marks of
  // the pass it is taken in as they are.
  if (m_memoryImages || id.isNull() || id.originalDatabase() != m_pDb)
    return;
  auto* stub = static_cast<QVDbStub*>(id);
  switch (type) {
    case QVDB::kSoftOwnershipRef:
    case QVDB::kHardOwnershipRef:
      if (!id.isErased() && !stub->Flags(QVDbStubImpl::kVisited))
        stub->SetFlags(QVDbStubImpl::kVisited, QVDbStubImpl::kVisited);
      break;
    case QVDB::kHardPointerRef:
      stub->SetFlags(QVDbStubImpl::kHardPointerMark, QVDbStubImpl::kHardPointerMark);
      break;
    default:
      break;
  }
}

QVProxyClass* QVDbFilerController::getClass(unsigned short number) const {
  return m_pDb ? QVDbDatabaseImpl::getImpl(m_pDb)->classAt(number) : nullptr;
}

unsigned short QVDbFilerController::getClassId(const QVRxClass* cls) {
  if (m_pDb == nullptr || cls == nullptr)
    return 0;
  return QVDbDatabaseImpl::getImpl(m_pDb)->classId(cls->name());
}

QVDB::ErrorStatus QVDbFilerController::LoadClasses(QVDbDwgFiler* stream, unsigned long endBit) {
  const QVDB::AcDbDwgVersion version = stream->DwgVersion();
  const bool from2004 = version >= 24;
  int maxNumber = 0x7FFF;
  if (from2004) {
    maxNumber = stream->ReadInt32();
    stream->ReadBool();
  }
  while (stream->tell() >= 0 && static_cast<unsigned long>(stream->tell()) < endBit) {
    const short number = stream->ReadInt16();
    auto cls = std::make_unique<QVProxyClass>();
    cls->setProxyFlags(static_cast<unsigned>(static_cast<int>(stream->ReadInt16())));
    cls->setAppName(stream->ReadString());
    cls->setName(stream->ReadString());
    cls->setDxfName(stream->ReadString());
    cls->setWasAProxy(stream->ReadBool());
    cls->setItemClassId(static_cast<unsigned short>(stream->ReadInt16()));
    if (from2004) {
      cls->setNumObjects(static_cast<unsigned>(stream->ReadInt32()));
      const int dwgVersion = static_cast<std::uint16_t>(stream->ReadInt32());
      const int maintenance = static_cast<std::int16_t>(stream->ReadInt32());
      cls->setClassVersion(dwgVersion, maintenance);
      stream->ReadInt32();
      stream->ReadInt32();
    }
    // A record the list does not take (a number below 500, or one filed
    // already, which keeps its class) is dropped and freed here.
    if (addClass(cls.get(), number))
      cls.release();
    if (number == maxNumber)
      break;
  }
  return QVDB::eOk;
}

void QVDbSaveLosses::add(QVDB::ErrorStatus lossStatus, const std::string& className, unsigned n) {
  if (n == 0)
    return;
  if (count == 0)
    status = lossStatus;
  count += n;
  byClass[className] += n;
}

void QVDbSaveLosses::add(QVDB::ErrorStatus lossStatus, const QVDbObject* object) {
  add(lossStatus, object, object != nullptr ? static_cast<std::uint64_t>(object->objectId().handle()) : 0);
}

namespace {

// The class a proxy stands for; empty for another object, or a proxy whose
// class is not known.
std::string proxiedClassOf(const QVDbObject* object) {
  if (object == nullptr || !object->isAProxy())
    return std::string();
  try {
    const wchar_t* name = nullptr;
    if (const auto* proxy = dynamic_cast<const QVDbProxyObject*>(object))
      name = proxy->originalClassName();
    else if (const auto* entity = dynamic_cast<const QVDbProxyEntity*>(object))
      name = entity->originalClassName();
    return name != nullptr ? Log::wconv(name) : std::string();
  } catch (const std::logic_error&) {
    return std::string();
  }
}

}  // namespace

void QVDbSaveLosses::add(QVDB::ErrorStatus lossStatus, const QVDbObject* object, std::uint64_t handle) {
  if (handle != 0 && !objects.insert(handle).second)
    return;
  const QVRxClass* cls = object != nullptr ? object->isA() : nullptr;
  const std::string name = cls != nullptr ? Log::wconv(cls->name().c_str()) : std::string();
  add(lossStatus, name);
  const std::string proxied = proxiedClassOf(object);
  if (!proxied.empty())
    ++proxiedClasses[name][proxied];
}

void QVDbSaveLosses::add(const QVDbSaveLosses& other) {
  objects.insert(other.objects.begin(), other.objects.end());
  notGivenBack.insert(other.notGivenBack.begin(), other.notGivenBack.end());
  for (const auto& [name, n] : other.notReadOnLoad)
    notReadOnLoad[name] += n;
  if (other.count == 0)
    return;
  if (count == 0)
    status = other.status;
  count += other.count;
  for (const auto& entry : other.byClass)
    byClass[entry.first] += entry.second;
  for (const auto& [proxy, classes] : other.proxiedClasses)
    for (const auto& [name, n] : classes)
      proxiedClasses[proxy][name] += n;
}

namespace {

bool isDrawingProperty(const std::string& name) {
  return name.rfind(QVDB::DbMessages::kDrawingPropertyLoss, 0) == 0;
}

std::string countedText(const std::string& name, unsigned n) {
  return (name.empty() ? std::string("(no class)") : name) + " " + std::to_string(n);
}

}  // namespace

std::string QVDbSaveLosses::summary() const {
  std::string text;
  for (const auto& entry : byClass) {
    if (!text.empty())
      text += ", ";
    text += countedText(entry.first, entry.second);
    const std::string proxied = proxiedSummary(entry.first);
    if (!proxied.empty())
      text += " (" + proxied + ")";
  }
  return text;
}

std::string QVDbSaveLosses::classSummary() const {
  std::string text;
  unsigned properties = 0;
  for (const auto& entry : byClass) {
    if (isDrawingProperty(entry.first)) {
      properties += entry.second;
      continue;
    }
    text += (text.empty() ? "" : ", ") + countedText(entry.first, entry.second);
  }
  if (properties != 0)
    text += (text.empty() ? "" : ", ") + std::string("drawing properties ") + std::to_string(properties);
  return text;
}

std::string QVDbSaveLosses::proxiedSummary(const std::string& proxyClass) const {
  const auto proxied = proxiedClasses.find(proxyClass);
  if (proxied == proxiedClasses.end())
    return std::string();
  std::vector<std::pair<std::string, unsigned>> classes(proxied->second.begin(), proxied->second.end());
  std::stable_sort(classes.begin(), classes.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string text;
  for (const auto& [name, n] : classes)
    text += (text.empty() ? "" : ", ") + countedText(name, n);
  return text;
}

std::vector<std::string> QVDbSaveLosses::drawingProperties() const {
  std::vector<std::string> names;
  const std::size_t prefix = std::char_traits<char>::length(QVDB::DbMessages::kDrawingPropertyLoss);
  for (const auto& entry : byClass)
    if (isDrawingProperty(entry.first))
      names.push_back(entry.first.substr(prefix));
  return names;
}

void QVDbSaveLosses::addNotReadOnLoad(const QVDbObject* object, std::uint64_t handle) {
  if (handle != 0 && !objects.insert(handle).second)
    return;
  const QVRxClass* cls = object != nullptr ? object->isA() : nullptr;
  ++notReadOnLoad[cls != nullptr ? Log::wconv(cls->name().c_str()) : std::string()];
}

unsigned QVDbSaveLosses::notReadOnLoadCount() const {
  unsigned n = 0;
  for (const auto& entry : notReadOnLoad)
    n += entry.second;
  return n;
}

std::string QVDbSaveLosses::notReadOnLoadSummary() const {
  std::string text;
  for (const auto& [name, n] : notReadOnLoad)
    text += (text.empty() ? "" : ", ") + countedText(name, n);
  return text;
}

void QVDbSaveLosses::addNotGivenBack(std::uint64_t handle, const std::string& className) {
  notGivenBack.emplace(handle, className);
}

std::string QVDbSaveLosses::notGivenBackSummary() const {
  std::string text;
  for (const auto& [handle, className] : notGivenBack) {
    if (!text.empty())
      text += ", ";
    if (handle == 0) {
      text += "the drawing";
      continue;
    }
    char hex[24];
    std::snprintf(hex, sizeof hex, "%llX", static_cast<unsigned long long>(handle));
    text += (className.empty() ? std::string("(no class)") : className) + " " + hex;
  }
  return text;
}

void QVDbFilerController::reportLoss(QVDB::ErrorStatus status, const QVDbObject* object) {
  m_losses.add(status, object);
}

void QVDbFilerController::reportLoss(QVDB::ErrorStatus status, const std::string& className, unsigned count) {
  m_losses.add(status, className, count);
}
