// A document's user metadata: named storages of files, by identifier, that
// the host saves with the document.
#pragma once

#include <tvapi/APIObject.h>

#include <string>
#include <vector>

namespace tvapi {

inline constexpr IAPIObjectIID IID_IUserMetadataManager{"2b7e9f14-c5a0-4d63-8e1b-f04a6c9d3e75"};

class IUserMetadataManager : public IAPIObject {
 public:
  TVAPI_INTERFACE(IUserMetadataManager)
  virtual bool IsStorageExist(const std::wstring& id) = 0;
  virtual bool DeleteStorage(const std::wstring& id) = 0;
  // False when it was not made (one of that id exists, or the host refused).
  virtual bool CreateStorage(const std::wstring& id, const std::wstring& name, const std::wstring& version) = 0;
  // A copy of the file at `path` under `name` in the storage.
  virtual bool AddFile(const std::wstring& id, const std::wstring& name, const std::wstring& path,
                       bool replace) = 0;
  virtual std::vector<std::wstring> GetFileNames(const std::wstring& id) = 0;
  // The storage's file `name` written to `path`.
  virtual bool ExtractFile(const std::wstring& id, const std::wstring& name, const std::wstring& path,
                           bool replace) = 0;
};
TVAPI_POINTER(IUserMetadataManager)

}  // namespace tvapi
