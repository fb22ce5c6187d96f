// User data of one Tarven object at a time: its storages are looked up once
// and remembered for the process, values go to named storages of it until
// they are forgotten.
#pragma once

#include <tvapi/tvapi.h>

#include <string>

namespace tAPI {

// True when storages of the object are now remembered; a second call for
// another object replaces the first's.
bool AddAndRememberUserData(const tvapi::SmartPtr<tvapi::IAPIObject>& ptrMacro);
void ResetRememberedUserData();
// True when the storage `propGroup` was there and got the value as `propDescr`.
bool AddPropToStorage(const tvapi::StorageValue& prop, const std::wstring& propGroup, const std::wstring& propDescr);

}  // namespace tAPI
