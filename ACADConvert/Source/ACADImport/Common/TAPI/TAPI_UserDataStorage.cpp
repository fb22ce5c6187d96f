/*
 * Keeps the user data storages of one object in a static pointer and writes property values into
 * them. AddAndRememberUserData has to succeed before AddPropToStorage, which returns false while
 * nothing is remembered.
 */
#include "TAPI/TAPI_UserDataStorage.h"

#include "TAPI/TAPILoader.h"

namespace tAPI {
namespace {

// One object's storages for the whole import; the thread that runs the
// import is the only one using it.
tvapi::IUserDataStoragesPtr& storedUserDataStorages() {
  static tvapi::IUserDataStoragesPtr stored;
  return stored;
}

}  // namespace

bool AddAndRememberUserData(const tvapi::SmartPtr<tvapi::IAPIObject>& ptrMacro) {
  if (!ptrMacro)
    return false;
  tvapi::ITarvenDocumentPtr document = TAPILoader::instance()->GetDocument();
  if (!document)
    return false;
  tvapi::IUserDataStoragesMngPtr manager(document);
  if (!manager)
    return false;
  tvapi::ITarvenAPIObjectPtr object(ptrMacro);
  if (!object)
    return false;
  tvapi::IUserDataStoragesPtr storages = manager->GetUserDataStorages(object);
  tvapi::IUserDataStoragesPtr& stored = storedUserDataStorages();
  // Both pointers are brought to the base interface before comparing, so that the object's
  // identity decides and not the interface it was reached through.
  const bool same = stored && storages &&
                    tvapi::IAPIObjectPtr(stored).get() == tvapi::IAPIObjectPtr(storages).get();
  // An object without storages also lands here and empties the memory, whereas the early returns
  // above leave the former object's storages remembered.
  if (!same)
    stored = storages;
  return bool(stored);
}

void ResetRememberedUserData() { storedUserDataStorages().reset(); }

bool AddPropToStorage(const tvapi::StorageValue& prop, const std::wstring& propGroup, const std::wstring& propDescr) {
  tvapi::IUserDataStoragesPtr& stored = storedUserDataStorages();
  if (!stored)
    return false;
  tvapi::IUserDataStoragePtr storage = stored->GetStorage(propGroup);
  if (!storage)
    return false;
  storage->Add(std::wstring(), prop, propDescr);
  return true;
}

}  // namespace tAPI
