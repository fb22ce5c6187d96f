// Tarven's library manager: the procedures libraries it has loaded, found by
// their ids, with their help and string dictionaries; resource modules of
// libraries by name.
#pragma once

#include <tvapi/APIObject.h>

#include <string>

namespace tvapi {

inline constexpr IAPIObjectIID IID_ILibraryManager{"8ee2f60e-d385-4bf3-a204-43a2b5d3473d"};
inline constexpr IAPIObjectIID IID_IProceduresLibraries{"a1af9bab-9fb5-4059-9ff0-215f3e909ebb"};
inline constexpr IAPIObjectIID IID_IProceduresLibrary{"a2f225d5-f28c-4f40-a9c6-f18d05e82c83"};
inline constexpr IAPIObjectIID IID_IStringDictionary{"77869d9b-fe1f-42e9-a722-0c79a7f69c23"};
inline constexpr IAPIObjectIID IID_IResourcesModule{"eec87a94-4906-4340-99db-50f72847faf7"};

// A library's resource module: the names of its string resources by id.
class IResourcesModule : public IAPIObject {
 public:
  TVAPI_INTERFACE(IResourcesModule)
  virtual std::wstring GetName() = 0;
  virtual void RegisterStringId(const std::wstring& name, int id) = 0;
  // Ends a series of registrations.
  virtual void EndRegistration() = 0;
};
TVAPI_POINTER(IResourcesModule)

// The texts of the string resources of modules.
class IStringDictionary : public IAPIObject {
 public:
  TVAPI_INTERFACE(IStringDictionary)
  // Empty for a null module.
  virtual std::wstring GetString(const IResourcesModulePtr& module, int id) = 0;
};
TVAPI_POINTER(IStringDictionary)

class IProceduresLibrary : public IAPIObject {
 public:
  TVAPI_INTERFACE(IProceduresLibrary)
  virtual std::wstring GetId() = 0;
  virtual IStringDictionaryPtr GetDictionary() = 0;
  virtual bool ShowHelp(int topic) = 0;
};
TVAPI_POINTER(IProceduresLibrary)

class IProceduresLibraries : public IAPIObject {
 public:
  TVAPI_INTERFACE(IProceduresLibraries)
  // The loaded library of that id (letter case counts), or null.
  virtual IProceduresLibraryPtr GetLibraryById(const std::wstring& id) = 0;
};
TVAPI_POINTER(IProceduresLibraries)

class ILibraryManager : public IAPIObject {
 public:
  TVAPI_INTERFACE(ILibraryManager)
  virtual IProceduresLibrariesPtr GetProceduresLibraries() = 0;
};
TVAPI_POINTER(ILibraryManager)

}  // namespace tvapi
