/*
 * Keeps the registry of runtime classes in two maps, one by type number and one by name, plus a
 * process-wide dictionary. initEntry enters a class in both maps, each with its own description
 * object, while newQVRxClass enters it by name alone. Lookups by type try a small pointer table
 * before the map. The same class therefore has different addresses by type and by name, and the
 * searches for a given class compare names instead of pointers. The free functions at the end
 * forward to the static methods.
 */
#include <QV/Base/DbCoreModule.h>

#include <QV/Base/BaseMessages.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClassImpl.h>
#include <QV/Base/RxDictionary.h>
#include <QV/Logger/Log.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr wchar_t kBuiltInAppName[] = L"QVDBRx";

// Types from here on are only in the type map.
constexpr unsigned kIndexedTypes = 1024;

// The type map's descriptions again, indexed by the smaller types: a read
// asks for one per record.
std::vector<QVRxClass*>& classesByType() {
  // Points into the map of classMapStatic() without owning anything. It relies on that map's
  // entries keeping their addresses, as those of a std::map do, and on uninitEntry clearing a slot
  // when its entry goes.
  static std::vector<QVRxClass*> table;
  return table;
}

// Returns by value because each map stores its own description; initEntry calls it twice with the
// same arguments.
QVRxClass makeDescription(QVRxClass* parent, QVPseudoConstructor pseudoConstructor, const QVDB::String& name,
                          const QVDB::String& dxfName, const QVDB::String& appName, QVDB::AcDbDwgVersion dwgVersion,
                          QVDB::MaintenanceReleaseVersion maintenance, unsigned proxyFlags, unsigned classFlags) {
  QVRxClass cls;
  QVRxClassImpl::getImpl(&cls)->init(parent, pseudoConstructor, name, dxfName, appName, dwgVersion, maintenance,
                                     proxyFlags, classFlags);
  return cls;
}

[[noreturn]] void throwNameTaken(const QVDB::String& name) {
  Log::Get("base")->error(QVDB::BaseMessages::kClassAlreadyInitializedLog, Log::wconv(name.c_str()).c_str());
  throw std::logic_error(QVDB::BaseMessages::kDoubleInsert);
}

// Built at load, before any library above registers its classes; the
// accessors themselves also build on first use, whatever the load order.
const bool registryBuilt = [] {
  // Called for its side effect of building the type map. The name map is not touched here and is
  // built by its first user.
  QVDbCoreModule::classMapDescSize();
  QVDbCoreModule::sysRegistry();
  return true;
}();

}  // namespace

// A function-local static is built by the first call, so registration from another file's static
// initializer finds it ready.
QVDbCoreModule::ClassMapStatic& QVDbCoreModule::classMapStatic() {
  static ClassMapStatic map;
  return map;
}

QVDbCoreModule::ClassMapDynamic& QVDbCoreModule::classMapDynamic() {
  static ClassMapDynamic map;
  return map;
}

QVRxDictionary& QVDbCoreModule::sysRegistryDict() {
  // Lives as long as the process with what start-up keeps in it (a
  // dictionary does not free its entries, so a destroyed registry would only
  // lose them).
  static QVRxDictionary* dictionary = new QVRxDictionary;
  return *dictionary;
}

QVRxClass* QVDbCoreModule::initEntry(unsigned short type, QVRxClass* parent, QVPseudoConstructor pseudoConstructor,
                                     const QVDB::String& name, const QVDB::String& dxfName,
                                     QVDB::AcDbDwgVersion dwgVersion, QVDB::MaintenanceReleaseVersion maintenance,
                                     unsigned proxyFlags, unsigned classFlags) {
  ClassMapStatic& byType = classMapStatic();
  ClassMapDynamic& byName = classMapDynamic();
  // One descent per map: each class of the engine comes here at start-up.
  const auto typeAt = byType.lower_bound(type);
  if (typeAt != byType.end() && typeAt->first == type)
    throw std::logic_error(std::string(QVDB::BaseMessages::kDoubleInsert) + std::to_string(type));
  const QVDB::String appName(kBuiltInAppName);
  QVRxClass first = makeDescription(parent, pseudoConstructor, name, dxfName, appName, dwgVersion, maintenance,
                                    proxyFlags, classFlags);
  QVRxClass second = makeDescription(parent, pseudoConstructor, name, dxfName, appName, dwgVersion, maintenance,
                                     proxyFlags, classFlags);
  std::vector<QVRxClass*>& indexed = classesByType();
  // Grown before the insertion, so a failed allocation leaves the type map unchanged. Type 5 needs
  // 6 slots. Types from 1024 up get none and are found through the map.
  if (type < kIndexedTypes && indexed.size() <= type)
    indexed.resize(type + 1u, nullptr);
  // The caller receives the type map's description, which is not the object that classMapDesc
  // returns for the name.
  QVRxClass* registered = &byType.emplace_hint(typeAt, type, std::move(first))->second;
  if (type < kIndexedTypes)
    indexed[type] = registered;
  const auto nameAt = byName.lower_bound(name);
  // lower_bound gives the first key not less than the name, so if the name is not less than that
  // key either, the two are equal.
  if (nameAt != byName.end() && !(name < nameAt->first))
    throwNameTaken(name);
  byName.emplace_hint(nameAt, name, std::move(second));
  return registered;
}

// Registers a class that has no type number: lookup by name finds it, lookup by type does not. The
// name is checked before anything is built, so a duplicate throws with the map unchanged.
QVRxClass* QVDbCoreModule::newQVRxClass(const QVDB::String& name, QVRxClass* parent,
                                        QVPseudoConstructor pseudoConstructor, int dwgVersion, int maintenance,
                                        int proxyFlags, const QVDB::String& dxfName, const QVDB::String& appName,
                                        int classFlags) {
  ClassMapDynamic& byName = classMapDynamic();
  const auto nameAt = byName.lower_bound(name);
  if (nameAt != byName.end() && !(name < nameAt->first))
    throwNameTaken(name);
  QVRxClass cls = makeDescription(parent, pseudoConstructor, name, dxfName, appName,
                                  static_cast<QVDB::AcDbDwgVersion>(dwgVersion),
                                  static_cast<QVDB::MaintenanceReleaseVersion>(maintenance),
                                  static_cast<unsigned>(proxyFlags), static_cast<unsigned>(classFlags));
  return &byName.emplace_hint(nameAt, name, std::move(cls))->second;
}

QVRxClass* QVDbCoreModule::classMapDesc(unsigned short type) {
  const std::vector<QVRxClass*>& indexed = classesByType();
  // An empty slot does not yet mean that the type is unknown, so the search goes on in the map,
  // which decides.
  if (type < indexed.size() && indexed[type] != nullptr)
    return indexed[type];
  ClassMapStatic& byType = classMapStatic();
  const auto it = byType.find(type);
  if (it == byType.end()) {
    Log::Get("base")->error(QVDB::BaseMessages::kClassNotFoundByTypeLog, static_cast<unsigned>(type));
    return nullptr;
  }
  return &it->second;
}

// A miss logs a warning and returns null; isRegistered answers the same question without logging.
QVRxClass* QVDbCoreModule::classMapDesc(const QVDB::String& name) {
  ClassMapDynamic& byName = classMapDynamic();
  const auto it = byName.find(name);
  if (it == byName.end()) {
    Log::Get("base")->warn(QVDB::BaseMessages::kClassNotFoundByNameLog, Log::wconv(name.c_str()).c_str());
    return nullptr;
  }
  return &it->second;
}

bool QVDbCoreModule::isRegistered(const QVDB::String& name) { return classMapDynamic().count(name) != 0; }

unsigned QVDbCoreModule::classMapDescSize() { return static_cast<unsigned>(classMapStatic().size()); }

// Searches the type map from start to end and compares names, since cls may be the name map's
// copy. Returns 0 for null and for a class without a type number.
unsigned short QVDbCoreModule::getDwgType(QVRxClass* cls) {
  if (cls == nullptr)
    return 0;
  for (const auto& entry : classMapStatic())
    if (entry.second.name() == cls->name())
      return entry.first;
  return 0;
}

// Sees only classes registered with a type number; one added through newQVRxClass alone gives
// false.
bool QVDbCoreModule::hasClass(const QVRxClass* cls) {
  if (cls == nullptr)
    return false;
  for (const auto& entry : classMapStatic())
    if (entry.second.name() == cls->name())
      return true;
  return false;
}

// Removes the entry from the name map only, so lookup by type still works. If cls points to that
// very entry, it is dangling after the call.
void QVDbCoreModule::deleteQVRxClass(QVRxClass* cls) {
  if (cls == nullptr)
    return;
  ClassMapDynamic& byName = classMapDynamic();
  for (auto it = byName.begin(); it != byName.end(); ++it) {
    if (it->second.name() == cls->name()) {
      byName.erase(it);
      // The loop has to end here, because its iterator died with the erased entry.
      return;
    }
  }
}

void QVDbCoreModule::uninitEntry(unsigned short type) {
  ClassMapStatic& byType = classMapStatic();
  const auto it = byType.find(type);
  if (it == byType.end())
    return;
  // initEntry registered the class under its name too.
  const QVDB::String name = it->second.name();
  std::vector<QVRxClass*>& indexed = classesByType();
  // Cleared before the entry is erased, as classMapDesc would otherwise return a pointer to a
  // destroyed description.
  if (type < indexed.size())
    indexed[type] = nullptr;
  byType.erase(it);
  classMapDynamic().erase(name);
}

QVRxDictionary* QVDbCoreModule::sysRegistry() { return &sysRegistryDict(); }

// This and the functions below add no state or checks of their own, so errors and null results
// come through unchanged.
QVRxClass* initEntry(unsigned short type, QVRxClass* parent, QVPseudoConstructor pseudoConstructor,
                     const QVDB::String& name, const QVDB::String& dxfName, QVDB::AcDbDwgVersion dwgVersion,
                     QVDB::MaintenanceReleaseVersion maintenance, unsigned proxyFlags, unsigned classFlags) {
  return QVDbCoreModule::initEntry(type, parent, pseudoConstructor, name, dxfName, dwgVersion, maintenance,
                                   proxyFlags, classFlags);
}

QVRxClass* newQVRxClass(const QVDB::String& name, QVRxClass* parent, QVPseudoConstructor pseudoConstructor,
                        int dwgVersion, int maintenance, int proxyFlags, const QVDB::String& dxfName,
                        const QVDB::String& appName, int classFlags) {
  return QVDbCoreModule::newQVRxClass(name, parent, pseudoConstructor, dwgVersion, maintenance, proxyFlags, dxfName,
                                      appName, classFlags);
}

QVRxClass* dwgClassMapDesc(unsigned short type) { return QVDbCoreModule::classMapDesc(type); }
QVRxClass* dwgClassMapDesc(const QVDB::String& name) { return QVDbCoreModule::classMapDesc(name); }
unsigned dwgClassMapDescSize() { return QVDbCoreModule::classMapDescSize(); }
unsigned short getDwgType(QVRxClass* cls) { return QVDbCoreModule::getDwgType(cls); }
bool hasClass(QVRxClass* cls) { return QVDbCoreModule::hasClass(cls); }
void deleteQVRxClass(QVRxClass* cls) { QVDbCoreModule::deleteQVRxClass(cls); }
void uninitEntry(unsigned short type) { QVDbCoreModule::uninitEntry(type); }
