/*
 * Forwards class registration and removal to the engine's registry, and keeps beside it a locked
 * map from each class to its application-name callback. The map is keyed by the class pointer, so
 * its entries must come and go with the classes.
 */
#include <oda-extra/OdRxClassSdk.h>

#include <QV/Base/DbCoreModule.h>

#include <map>
#include <mutex>

namespace {

std::mutex& callbackMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<const OdRxClass*, AppNameChangeFuncPtr>& callbacks() {
  static std::map<const OdRxClass*, AppNameChangeFuncPtr> map;
  return map;
}

}  // namespace

OdRxClass* newOdRxClass(const OdString& name, OdRxClass* parent, OdPseudoConstructorType constructor, int dwgVer,
                        int maintVer, int proxyFlags, const OdString& dxfName, const OdString& appName,
                        AppNameChangeFuncPtr appNameChange, int customFlags, OdRxMemberCollectionConstructorPtr,
                        void*) {
  OdRxClass* cls = QVDbCoreModule::newQVRxClass(QVDB::String(name.c_str()), parent, constructor, dwgVer, maintVer,
                                                proxyFlags, QVDB::String(dxfName.c_str()),
                                                QVDB::String(appName.c_str()), customFlags);
  // A null callback is stored as well; a lookup gives null for it just as for an unknown class.
  if (cls) {
    std::lock_guard<std::mutex> lock(callbackMutex());
    callbacks()[cls] = appNameChange;
  }
  return cls;
}

AppNameChangeFuncPtr appNameChangeCallback(const OdRxClass* cls) {
  std::lock_guard<std::mutex> lock(callbackMutex());
  const auto it = callbacks().find(cls);
  return it == callbacks().end() ? nullptr : it->second;
}

void deleteOdRxClass(OdRxClass* cls) {
  if (!cls)
    return;
  {
    // The entry goes before the class does, so no key outlives its class. The lock ends with this
    // block and isn't held during the registry's call.
    std::lock_guard<std::mutex> lock(callbackMutex());
    callbacks().erase(cls);
  }
  QVDbCoreModule::deleteQVRxClass(cls);
}
