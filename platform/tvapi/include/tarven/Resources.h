// Tarven's resources: the texts of a library's resource module, by id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

enum class ResourceIdType { string = 0, rcdata = 1, ununiq = 2, menu = 3, cursor = 4 };

// The key of a resource: its key name and kind.
struct ResourceName {
  std::wstring_view m_ids;
  ResourceIdType m_t;

  bool operator==(const ResourceName& other) const { return m_t == other.m_t && m_ids == other.m_ids; }
};

struct ResourceNameHash {
  std::size_t operator()(const ResourceName& name) const {
    return std::hash<std::wstring_view>()(name.m_ids) * 31 + static_cast<std::size_t>(name.m_t);
  }
};

// A resource by number and kind.
struct ResourceNum {
  uint32_t m_id;
  ResourceIdType m_t;
};

using ResourceIdMap = std::unordered_map<ResourceName, unsigned, ResourceNameHash>;
// Fills the map with every resource of the module, key to id.
using ResourceLoader = void (*)(ResourceIdMap& ids);

// A registered resource module; a default one names no module.
class ResourceModuleHandle {
 public:
  ResourceModuleHandle() = default;
  bool IsValid() const { return index_ >= 0; }
  std::wstring GetName() const;
  // The id the module's table gives the key, or -1.
  long GetId(std::wstring_view key, ResourceIdType type) const;
  bool operator==(const ResourceModuleHandle& other) const { return index_ == other.index_; }
  bool operator!=(const ResourceModuleHandle& other) const { return index_ != other.index_; }

 private:
  friend ResourceModuleHandle InitResourceModuleHandle(ResourceLoader, const wchar_t*, std::size_t);
  friend class ItResId;
  explicit ResourceModuleHandle(int index) : index_(index) {}
  int index_ = -1;
};

// Registers the module under its name with the loader's table on the first
// call; every call for that name gives the same handle.
ResourceModuleHandle InitResourceModuleHandle(ResourceLoader load, const wchar_t* name,
                                              std::size_t length);

// A string resource: a numeric id of a module.
class ItResId {
 public:
  ItResId(unsigned id, ResourceModuleHandle module) : id_(id), module_(module) {}
  // Never null; the text belongs to the resources and lives as long as the process.
  const wchar_t* GetString() const;
  std::wstring str() const { return GetString(); }
  unsigned GetId() const { return id_; }
  ResourceModuleHandle GetModule() const { return module_; }

 private:
  unsigned id_;
  ResourceModuleHandle module_;
};
