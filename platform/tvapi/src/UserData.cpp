// Objects' user data: the storages of an object, their storages by name and
// the named values, all records of the object's document, saved with it.
#include "Application.h"
#include "Extras.h"
#include "HostState.h"

#include <tvapi/UserData.h>
#include <tvhost/Host.h>
#include <tvhost/UserData.h>

#include <map>

namespace tvhost::model {
namespace {

extern const RecordType kStoragesType;
extern const RecordType kStorageType;
extern const RecordType kValueType;

bool& managerOffered() {
  static bool* offered = [] {
    state::addResetHook([] { managerOffered() = true; });
    return new bool(true);
  }();
  return *offered;
}

class ValueRecord final : public TarvenRecord<tvapi::ITarvenAPIObject> {
 public:
  explicit ValueRecord(Store& store) : TarvenRecord(kValueType, store) {}
  TVHOST_RECORD_FACES(ValueRecord, tvapi::ITarvenAPIObject)

  tvapi::StorageValue value() const {
    const std::vector<double> numbers = reals("reals");
    const double first = numbers.empty() ? 0.0 : numbers.front();
    switch (integer("kind")) {
      case tvapi::StorageValue::kReal:
        return tvapi::StorageValue(first);
      case tvapi::StorageValue::kInt16:
        return tvapi::StorageValue(int16_t(first));
      case tvapi::StorageValue::kBool:
        return tvapi::StorageValue(first != 0);
      case tvapi::StorageValue::kReals:
        return tvapi::StorageValue(numbers);
      default:
        return tvapi::StorageValue(text("text"));
    }
  }
};

class StorageRecord final : public TarvenRecord<tvapi::IUserDataStorage> {
 public:
  explicit StorageRecord(Store& store) : TarvenRecord(kStorageType, store) {}
  TVHOST_RECORD_FACES(StorageRecord, tvapi::IUserDataStorage, tvapi::ITarvenAPIObject)

  std::wstring GetName() override { return text("name"); }
  bool Add(const std::wstring&, const tvapi::StorageValue& value, const std::wstring& name) override {
    if (!store())
      return false;
    auto* made = makeRecord<ValueRecord>(*store());
    made->setRef("storage", this);
    made->setText("name", name);
    made->setInt("kind", value.GetKind());
    if (value.GetKind() == tvapi::StorageValue::kText)
      made->setText("text", value.GetText());
    else
      made->setReals("reals", value.GetReals());
    made->markUpdated();
    return true;
  }
  std::size_t GetCount() override { return values().size(); }
  std::wstring GetValueName(std::size_t index) override {
    const auto all = values();
    return index < all.size() ? all[index]->text("name") : std::wstring();
  }
  tvapi::StorageValue GetValue(std::size_t index) override {
    const auto all = values();
    return index < all.size() ? all[index]->value() : tvapi::StorageValue(std::wstring());
  }

 private:
  std::vector<ValueRecord*> values() const {
    std::vector<ValueRecord*> found;
    if (store())
      for (ValueRecord* value : recordsOf<ValueRecord>(*store(), kValueType))
        if (value->ref("storage") == this)
          found.push_back(value);
    return found;
  }
};

class StoragesRecord final : public TarvenRecord<tvapi::IUserDataStorages> {
 public:
  explicit StoragesRecord(Store& store) : TarvenRecord(kStoragesType, store) {}
  TVHOST_RECORD_FACES(StoragesRecord, tvapi::IUserDataStorages, tvapi::ITarvenAPIObject)

  tvapi::IUserDataStoragePtr GetStorage(const std::wstring& name) override {
    if (!store() || name.empty())
      return nullptr;
    for (StorageRecord* storage : recordsOf<StorageRecord>(*store(), kStorageType))
      if (storage->ref("owner") == this && storage->GetName() == name)
        return storage;
    auto* made = makeRecord<StorageRecord>(*store());
    made->setRef("owner", this);
    made->setText("name", name);
    made->markUpdated();
    return made;
  }
};

const RecordType kStoragesType("UserDataStorages", {{"object", Kind::Ref}},
                               [](Store& store) -> Record* { return makeRecord<StoragesRecord>(store); });
const RecordType kStorageType("UserDataStorage", {{"owner", Kind::Ref, "UserDataStorages"}, {"name", Kind::Text}},
                              [](Store& store) -> Record* { return makeRecord<StorageRecord>(store); });
const RecordType kValueType("UserDataValue",
                            {{"storage", Kind::Ref, "UserDataStorage"},
                             {"name", Kind::Text},
                             {"kind", Kind::Int},
                             {"text", Kind::Text},
                             {"reals", Kind::Reals}},
                            [](Store& store) -> Record* { return makeRecord<ValueRecord>(store); });

class StoragesManager final : public Counted, public tvapi::IUserDataStoragesMng {
 public:
  explicit StoragesManager(int document) : document_(document) { retain(); }
  TVHOST_FACES(StoragesManager, tvapi::IUserDataStoragesMng)

  tvapi::IUserDataStoragesPtr GetUserDataStorages(const tvapi::ITarvenAPIObjectPtr& object) override {
    DocumentObject* document = nullptr;
    for (const auto& open : application().documents())
      if (open->reference() == document_)
        document = open.get();
    auto* record = object ? dynamic_cast<Record*>(object.get()) : nullptr;
    if (!document || !managerOffered() || !record || record->store() != document)
      return nullptr;
    for (StoragesRecord* storages : recordsOf<StoragesRecord>(*document, kStoragesType))
      if (storages->ref("object") == record)
        return storages;
    auto* made = makeRecord<StoragesRecord>(*document);
    made->setRef("object", record);
    made->markUpdated();
    return made;
  }

 private:
  int document_;
};

// Kept for the process: a plug-in may hold the manager past its document.
std::map<int, StoragesManager*>& managers() {
  static auto* made = new std::map<int, StoragesManager*>;
  return *made;
}

}  // namespace

tvapi::IAPIObject* userDataFace(DocumentObject& document, const tvapi::IAPIObjectIID& iid) {
  if (iid != tvapi::IID_IUserDataStoragesMng || !document.is2D())
    return nullptr;
  StoragesManager*& manager = managers()[document.reference()];
  if (!manager)
    manager = new StoragesManager(document.reference());
  return static_cast<tvapi::IUserDataStoragesMng*>(manager);
}

}  // namespace tvhost::model

namespace tvhost {

void SetUserDataStoragesOffered(bool offered) { model::managerOffered() = offered; }

std::vector<UserDataValue> UserDataOf(const tvapi::IAPIObjectPtr& object) {
  std::vector<UserDataValue> found;
  auto* record = object ? dynamic_cast<model::Record*>(object.get()) : nullptr;
  model::Store* store = record ? record->store() : nullptr;
  if (!store)
    return found;
  for (model::Record* storages : store->ofType(model::kStoragesType)) {
    if (storages->ref("object") != record)
      continue;
    for (model::Record* value : store->ofType(model::kValueType)) {
      model::Record* storage = value->ref("storage");
      if (!storage || storage->ref("owner") != storages)
        continue;
      UserDataValue entry;
      entry.storage = storage->text("name");
      entry.name = value->text("name");
      entry.kind = int(value->integer("kind"));
      entry.text = value->text("text");
      entry.reals = value->reals("reals");
      found.push_back(std::move(entry));
    }
  }
  return found;
}

}  // namespace tvhost
