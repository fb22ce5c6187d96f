// User data of Tarven objects: each object's storages, each storage a named
// group of named values.
#pragma once

#include <tvapi/Objects.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tvapi {

inline constexpr IAPIObjectIID IID_IUserDataStoragesMng{"7c3e51a2-9b04-4f6d-8e21-5a0d9c7b3f16"};
inline constexpr IAPIObjectIID IID_IUserDataStorage{"e2a94d07-61c8-4b3e-9f5a-0c7d2e8b4a93"};

// One value of a storage: a text, a real, a 16-bit integer, a flag or reals.
class StorageValue {
 public:
  enum Kind { kText = 0, kReal = 1, kInt16 = 2, kBool = 3, kReals = 4 };

  explicit StorageValue(std::wstring text) : kind_(kText), text_(std::move(text)) {}
  explicit StorageValue(const wchar_t* text) : kind_(kText), text_(text) {}
  explicit StorageValue(double value) : kind_(kReal), reals_{value} {}
  explicit StorageValue(int16_t value) : kind_(kInt16), reals_{double(value)} {}
  explicit StorageValue(bool value) : kind_(kBool), reals_{value ? 1.0 : 0.0} {}
  explicit StorageValue(std::vector<double> values) : kind_(kReals), reals_(std::move(values)) {}

  Kind GetKind() const { return kind_; }
  const std::wstring& GetText() const { return text_; }
  // The number of a real, integer or flag, the list of reals.
  const std::vector<double>& GetReals() const { return reals_; }

 private:
  Kind kind_;
  std::wstring text_;
  std::vector<double> reals_;
};

class IUserDataStorage : public ITarvenAPIObject {
 public:
  TVAPI_INTERFACE(IUserDataStorage)
  virtual std::wstring GetName() = 0;
  // Adds the value under its name; the first text is Tarven's reserved one,
  // given empty. A name already there gets a second value.
  virtual bool Add(const std::wstring& reserved, const StorageValue& value, const std::wstring& name) = 0;
  virtual std::size_t GetCount() = 0;
  virtual std::wstring GetValueName(std::size_t index) = 0;
  // The value at that place, in the order added; an empty text beyond them.
  virtual StorageValue GetValue(std::size_t index) = 0;
};
TVAPI_POINTER(IUserDataStorage)

// The storages of one object.
class IUserDataStorages : public ITarvenAPIObject {
 public:
  TVAPI_INTERFACE(IUserDataStorages)
  // The storage of that name, made when first asked for; null for an empty name.
  virtual IUserDataStoragePtr GetStorage(const std::wstring& name) = 0;
};
TVAPI_POINTER(IUserDataStorages)

// A 2D document's user data.
class IUserDataStoragesMng : public IAPIObject {
 public:
  TVAPI_INTERFACE(IUserDataStoragesMng)
  // The object's storages, one object for each object of the document; null
  // for an object of another document.
  virtual IUserDataStoragesPtr GetUserDataStorages(const ITarvenAPIObjectPtr& object) = 0;
};
TVAPI_POINTER(IUserDataStoragesMng)

}  // namespace tvapi
