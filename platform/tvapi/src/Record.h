// The one document model: every object of a document, and every style of the
// application, is a typed record of named values in a store, kept in the
// order it was made. The objects that plug-ins hold are the records
// themselves, seen through their interfaces.
#pragma once

#include <tvapi/APIObject.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace tvhost::model {

class Record;
class Store;

// The count shared by all interfaces of one object.
class Counted {
 public:
  Counted() = default;
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
  virtual ~Counted() = default;

  uint32_t retain() { return ++count_; }
  uint32_t release() {
    const uint32_t left = --count_;
    if (left == 0)
      delete this;
    return left;
  }

 private:
  uint32_t count_ = 0;
};

// A strong reference to a counted object.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object) : p_(object) {
    if (p_)
      p_->retain();
  }
  Ref(const Ref& other) : Ref(other.p_) {}
  Ref(Ref&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}
  ~Ref() {
    if (p_)
      p_->release();
  }
  Ref& operator=(Ref other) noexcept {
    std::swap(p_, other.p_);
    return *this;
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

using RecordRef = Ref<Record>;

enum class Kind { Int, Real, Bool, Text, Ref, Reals };

// Held in the order of Kind.
using Value = std::variant<int64_t, double, bool, std::wstring, RecordRef, std::vector<double>>;

struct PropertySpec {
  const char* name;
  Kind kind;
  // For a reference: the type of record it must name, or null for any. For
  // a list of reals, kReferenceList: the references of records of the same
  // document, which a dump keeps as the records they name.
  const char* target = nullptr;
};

inline constexpr char kReferenceList[] = "references";

// What a record of one type may hold. Types register themselves by name so
// that a dump can make their records again.
class RecordType {
 public:
  using Maker = Record* (*)(Store& store);

  RecordType(const char* name, std::initializer_list<PropertySpec> properties, Maker make);
  const char* name() const { return name_; }
  const std::vector<PropertySpec>& properties() const { return properties_; }
  // The property's index, or -1.
  int find(std::string_view property) const;
  // A blank record in the store, as a dump is read into.
  Record* make(Store& store) const { return make_(store); }

  static const RecordType* byName(std::string_view name);

 private:
  const char* name_;
  std::vector<PropertySpec> properties_;
  // The properties' names with their lengths: a look-up measures none.
  std::vector<std::string_view> names_;
  Maker make_;
};

// A number for an object of the host, never given twice in a process:
// what Tarven's core and its transfer service know objects by. The numbers
// grow: an object made later has a greater one.
int nextReference();
// The number given last.
int lastReference();

class Record : public Counted {
 public:
  Record(const RecordType& type, Store& store);
  ~Record() override;

  int reference() const { return reference_; }
  // The live record of that reference, or null.
  static Record* withReference(int reference);

  const RecordType& type() const { return type_; }
  // Null once the record has left its store (deleted, store closed).
  Store* store() const { return store_; }
  // Committed by an update (or made committed by the host).
  bool updated() const { return updated_; }
  void markUpdated() { updated_ = true; }

  // A property not in the type, or of another kind, is a fault of the caller.
  void set(std::string_view property, Value value);
  // Null when never set.
  const Value* get(std::string_view property) const;
  const Value* valueAt(std::size_t index) const;
  void setAt(std::size_t index, Value value);

  void setInt(std::string_view property, int64_t v) { set(property, Value(std::in_place_index<0>, v)); }
  void setReal(std::string_view property, double v) { set(property, Value(std::in_place_index<1>, v)); }
  void setBool(std::string_view property, bool v) { set(property, Value(std::in_place_index<2>, v)); }
  void setText(std::string_view property, std::wstring v) {
    set(property, Value(std::in_place_index<3>, std::move(v)));
  }
  // Adds to the end of a text in place, with `separator` before `more` when
  // the text held something: a long text grown piece by piece is not
  // copied at each piece.
  void appendText(std::string_view property, std::wstring_view more, std::wstring_view separator);
  void setRef(std::string_view property, Record* v) {
    set(property, Value(std::in_place_index<4>, RecordRef(v)));
  }
  void setReals(std::string_view property, std::vector<double> v) {
    set(property, Value(std::in_place_index<5>, std::move(v)));
  }

  int64_t integer(std::string_view property, int64_t absent = 0) const;
  double real(std::string_view property, double absent = 0) const;
  bool boolean(std::string_view property, bool absent = false) const;
  std::wstring text(std::string_view property) const;
  Record* ref(std::string_view property) const;
  std::vector<double> reals(std::string_view property) const;

  // The object as its first interface: what identity compares.
  virtual tvapi::IAPIObject* face() = 0;

 private:
  friend class Store;
  std::size_t index(std::string_view property, Kind kind) const;
  // The records this one names are told, so that each knows who names it.
  void refer(const Value& value);
  void unrefer(const Value& value);
  void dropValues();

  const RecordType& type_;
  Store* store_;
  int reference_;
  bool updated_ = false;
  std::vector<std::pair<bool, Value>> values_;
  // The records that name this one by reference, with how many of their
  // values do: what leaves with it is found without a walk of the store.
  std::unordered_map<Record*, uint32_t> referrers_;
  // Where the record stands in its store's list and in its type's.
  std::size_t slot_ = 0;
  std::size_t typeSlot_ = 0;
};

// Owns records in the order they were made.
class Store {
 public:
  Store() = default;
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;
  virtual ~Store();

  void adopt(Record* record);
  // The records leave the store, and with them every record that refers to
  // one that leaves (the objects of a view, the font of a style); those who
  // hold one keep a detached record. It takes the time of what leaves and
  // of the records made after the earliest of them, so the newest records
  // (a decomposition's temporaries) leave at no cost of the store's size.
  void erase(const std::vector<Record*>& records);
  // The records of this store that refer to `target`, in the order they
  // were made.
  std::vector<Record*> referringTo(const Record& target) const;
  // Every record leaves; their references to each other are dropped.
  void clear();
  const std::vector<RecordRef>& records() const { return records_; }
  // The records of one type, in the order they were made.
  const std::vector<Record*>& ofType(const RecordType& type) const;
  // Changes whenever a record comes or goes, for those who keep lists.
  uint64_t generation() const { return generation_; }
  // The generation at which a record of the type last came or went: a list
  // of one type stays good while others change.
  uint64_t generationOf(const RecordType& type) const;

  // The greatest reference of the groups of the store looked at so far for
  // open ones, and those found open (Objects2D.cpp): kept here, so that they
  // go with the store and a store made later at the same address starts
  // with none.
  struct OpenGroups {
    int lastSeen = 0;
    std::vector<int> open;
  };
  OpenGroups& openGroups() const { return openGroups_; }

  // The styles of one type by number (Styles.cpp), good while the type's
  // generation is `generation`.
  struct StyleIndex {
    uint64_t generation = 0;
    bool built = false;
    std::unordered_map<int64_t, Record*> byNumber;
    // The first style not of the system by its low bits.
    std::unordered_map<int64_t, Record*> byLowBits;
    int64_t highestLowBits = 0;
  };
  StyleIndex& styleIndex(const RecordType& type) const { return styleIndexes_[&type]; }

 private:
  mutable OpenGroups openGroups_;
  mutable std::unordered_map<const RecordType*, StyleIndex> styleIndexes_;
  std::unordered_map<const RecordType*, uint64_t> typeGenerations_;
  std::vector<RecordRef> records_;
  std::unordered_map<const RecordType*, std::vector<Record*>> byType_;
  uint64_t generation_ = 0;
};

// Whether the record is of the type of that name.
inline bool isType(const Record& record, std::string_view name) { return record.type().name() == name; }

// The records of a type that refer to `owner` through `property`, in the
// order made. Found among the owner's referrers: a walk over every record of
// the type would make each owner's cost grow with the document.
std::vector<Record*> partsOf(const Record& owner, const RecordType& type, const char* property);

// The records of a type as the class its maker makes.
template <class T>
std::vector<T*> recordsOf(const Store& store, const RecordType& type) {
  std::vector<T*> found;
  for (Record* record : store.ofType(type))
    found.push_back(static_cast<T*>(record));
  return found;
}

// The interface `iid` names among the faces, or null; IAPIObject is the first face.
template <class Self, class First, class... Rest>
tvapi::IAPIObject* answer(Self* self, const tvapi::IAPIObjectIID& iid) {
  if (iid == tvapi::IID_IAPIObject || iid == First::InterfaceId())
    return static_cast<tvapi::IAPIObject*>(static_cast<First*>(self));
  tvapi::IAPIObject* found = nullptr;
  ((found = found ? found
                  : iid == Rest::InterfaceId()
                        ? static_cast<tvapi::IAPIObject*>(static_cast<Rest*>(self))
                        : nullptr),
   ...);
  return found;
}

// The counting and the answers of an object with these faces.
#define TVHOST_FACES(Self, First, ...)                                                 \
  uint32_t AddRef() override { return retain(); }                                     \
  uint32_t Release() override { return release(); }                                   \
  tvapi::IAPIObject* QueryInterface(tvapi::IAPIObjectIID iid) override {              \
    return ::tvhost::model::answer<Self, First, ##__VA_ARGS__>(this, iid);            \
  }

#define TVHOST_RECORD_FACES(Self, First, ...)                                          \
  TVHOST_FACES(Self, First, ##__VA_ARGS__)                                            \
  tvapi::IAPIObject* face() override {                                                \
    return static_cast<tvapi::IAPIObject*>(static_cast<First*>(this));                \
  }

}  // namespace tvhost::model
