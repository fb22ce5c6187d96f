// The host's side of objects' user data, for tests. Plug-ins never include it.
#pragma once

#include <tvapi/APIObject.h>

#include <string>
#include <vector>

namespace tvhost {

// One stored value: its storage, its name, its kind (tvapi::StorageValue's)
// and its text or reals.
struct UserDataValue {
  std::wstring storage;
  std::wstring name;
  int kind = 0;
  std::wstring text;
  std::vector<double> reals;
};

// Whether the documents' managers give storages (they do at start and after Reset).
void SetUserDataStoragesOffered(bool offered);
// The values stored for the object, in the order they were added.
std::vector<UserDataValue> UserDataOf(const tvapi::IAPIObjectPtr& object);

}  // namespace tvhost
