// The kernel's streams (tapes). A writer puts values and persistent objects
// into bytes, a reader takes them out again; both carry the versions of the
// model they belong to. Objects are written by the pure name of their class
// the first time and by a back-reference afterwards; every object's record is
// framed by its length. A failed step sets a bit of the state, which stays
// set: later reads give zeros and later writes add nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace io {

// Bits of a tape's state; 0 is good.
enum state : uint32_t {
  goodbit = 0,
  failbit = 0x1,
  eofbit = 0x2,           // read beyond the end of the data
  damagedbit = 0x4,       // the bytes contradict themselves
  fieldbit = 0x8,         // a field this version cannot carry
  unknownclassbit = 0x10, // a class without a registration
  versionbit = 0x400000,  // the stream is too old for a record
  countbit = 0x800000,    // a count beyond what the version stores
};

}  // namespace io

// An identifier of 16 bytes and a trailing 32-bit number; all zero is the
// empty identifier, that of the kernel's own classes.
struct GkUuid {
  uint8_t bytes[16] = {};
  uint32_t data = 0;

  GkUuid() = default;
  // "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX"; the empty identifier for any other text.
  static GkUuid FromText(const char* text, uint32_t data = 0);
  bool IsEmpty() const;
  bool operator==(const GkUuid& other) const;
  bool operator!=(const GkUuid& other) const { return !(*this == other); }
  bool operator<(const GkUuid& other) const;
};

// The versions a model was made with: application versions by index (the
// index all-ones is the model's own application) and the math version.
class VersionContainer {
 public:
  static constexpr uint32_t kOwnApplication = 0xFFFFFFFF;
  static constexpr uint32_t kDefaultAppVersion = 0x12000000;

  VersionContainer();
  VersionContainer(uint32_t appVersion, uint32_t mathVersion);

  // 0 for an index that holds none.
  uint32_t GetAppVersion(uint32_t index = kOwnApplication) const;
  void SetAppVersion(uint32_t version, uint32_t index = kOwnApplication);
  uint32_t MathVersion() const { return m_math; }
  void SetMathVersion(uint32_t version) { m_math = version; }
  const std::map<uint32_t, uint32_t>& AppVersions() const { return m_app; }

  static const VersionContainer& defaultVersionContainer();

  bool operator==(const VersionContainer& other) const { return m_math == other.m_math && m_app == other.m_app; }

 private:
  std::map<uint32_t, uint32_t> m_app;
  uint32_t m_math;
};

class reader;
class writer;
class ClassDescriptor;

// The tag of the constructors that make an empty object for a reader to fill.
struct TapeInit {};

// The base of every persistent object.
class TapeBase {
 public:
  // `registrable` is kept for the derived classes; the kernel does not use it.
  explicit TapeBase(int registrable = 1) : m_registrable(registrable) {}
  explicit TapeBase(TapeInit) {}
  TapeBase(const TapeBase&) = default;
  TapeBase& operator=(const TapeBase&) = default;
  virtual ~TapeBase();

  // The name the object is stored under: the pure name of its dynamic class.
  virtual std::string GetPureName(const VersionContainer& versions) const;
  // Its pure name with the empty application identifier.
  virtual ClassDescriptor GetClassDescriptor(const VersionContainer& versions) const;
  int Registrable() const { return m_registrable; }

 private:
  int m_registrable = 1;
};

// The pure name of a type name as the compiler gives it: "15ProjectionCurve"
// gives "ProjectionCurve", "N3gmk5ShapeE" gives "gmk::Shape"; a name in no
// such form is its own pure name.
std::string pureName(const char* typeName);

class ClassDescriptor {
 public:
  ClassDescriptor(std::string name, const GkUuid& application) : m_name(std::move(name)), m_app(application) {}
  const std::string& Name() const { return m_name; }
  const GkUuid& Application() const { return m_app; }

 private:
  std::string m_name;
  GkUuid m_app;
};

// One class in the stream registry, registered while it lives. A class is
// found by its pure name and application identifier; a registration without
// a write function only reads.
class TapeClass {
 public:
  using BuildFunction = TapeBase* (*)();
  using CastFunction = void* (*)(const TapeBase*);
  using ReadFunction = void (*)(reader&, void*);
  using WriteFunction = void (*)(writer&, const void*);

  // `storedName` is a type name; its pure name is what streams hold.
  TapeClass(const char* storedName, const GkUuid& application, BuildFunction build, CastFunction cast,
            ReadFunction read, WriteFunction write);
  ~TapeClass();
  TapeClass(const TapeClass&) = delete;
  TapeClass& operator=(const TapeClass&) = delete;

  const std::string& Name() const { return m_name; }
  const GkUuid& Application() const { return m_app; }
  bool CanWrite() const { return m_write != nullptr; }

  // The first live registration of the class, or null; `forWriting` asks for one with a write function.
  static const TapeClass* Find(const std::string& name, const GkUuid& application, bool forWriting = false);
  // "add <name>" and "remove <name>" for every registration made and ended, in
  // order (registrations of the kernel's own classes included).
  static const std::vector<std::string>& Events();
  // The object that the registration's build function makes, or null.
  TapeBase* Build() const { return m_build ? m_build() : nullptr; }
  void* Cast(const TapeBase* object) const { return m_cast ? m_cast(object) : nullptr; }

 private:
  friend class reader;
  friend class writer;
  std::string m_name;
  GkUuid m_app;
  BuildFunction m_build;
  CastFunction m_cast;
  ReadFunction m_read;
  WriteFunction m_write;
};

class tape {
 public:
  explicit tape(const VersionContainer& versions) : m_versions(versions) {}
  virtual ~tape() = default;

  uint32_t MathVersion() const { return m_versions.MathVersion(); }
  uint32_t AppVersion(uint32_t index = VersionContainer::kOwnApplication) const {
    return m_versions.GetAppVersion(index);
  }
  const VersionContainer& Versions() const { return m_versions; }
  bool good() const { return m_state == io::goodbit; }
  uint32_t rdstate() const { return m_state; }
  // Bits once set stay set.
  void setState(uint32_t bits) { m_state |= bits; }

 private:
  VersionContainer m_versions;
  uint32_t m_state = io::goodbit;
};

class StorageEntry;

class writer : public tape {
 public:
  // Appends to `sink`.
  writer(std::vector<unsigned char>& sink, const VersionContainer& versions = VersionContainer::defaultVersionContainer());
  // Writes into a storage entry with its versions; mode 4 empties it first, any other appends.
  writer(StorageEntry& entry, int mode);
  ~writer() override;

  void writeBlock(const void* data, std::size_t size);
  // A byte, or two in a stream of a 16-bit math version.
  void writeBool(bool value);
  void writeInt8(int8_t value) { writeFixed(uint64_t(uint8_t(value)), 1); }
  void writeInt16(int16_t value) { writeFixed(uint64_t(uint16_t(value)), 2); }
  void writeUInt16(uint16_t value) { writeFixed(value, 2); }
  void writeInt32(int32_t value) { writeFixed(uint64_t(uint32_t(value)), 4); }
  void writeUInt32(uint32_t value) { writeFixed(value, 4); }
  void writeInt64(int64_t value) { writeFixed(uint64_t(value), 8); }
  void writeUInt64(uint64_t value) { writeFixed(value, 8); }
  void writeDouble(double value);
  // A count: 16 bits in a stream of a 16-bit math version, 32 bits in a 32-bit
  // one, 64 bits otherwise. One beyond the width sets io::countbit and writes
  // all ones of the width.
  void writeCount(uint64_t count);
  // A count of bytes, then the text in UTF-8.
  void writeString(const std::wstring& text);
  void writeString8(const std::string& text);
  void writeUuid(const GkUuid& id);
  // Null, an object written before (by reference), or the object's class and record.
  void writeObjectPointer(const TapeBase* object);
  // Takes over an object made only to be written: it lives as long as the
  // writer, so no later object at its address is taken for a back-reference.
  void keepUntilEnd(TapeBase* object);

  writer& operator<<(bool v) { writeBool(v); return *this; }
  writer& operator<<(int32_t v) { writeInt32(v); return *this; }
  writer& operator<<(uint32_t v) { writeUInt32(v); return *this; }
  writer& operator<<(double v) { writeDouble(v); return *this; }
  writer& operator<<(const std::wstring& v) { writeString(v); return *this; }

 private:
  void writeFixed(uint64_t value, int bytes);
  void writeClassOf(const TapeClass& cls);

  std::vector<unsigned char>& m_sink;
  std::map<const TapeBase*, uint64_t> m_objects;
  std::map<const TapeClass*, uint64_t> m_classes;
  std::vector<std::unique_ptr<TapeBase>> m_kept;
};

class reader : public tape {
 public:
  reader(const unsigned char* data, std::size_t size,
         const VersionContainer& versions = VersionContainer::defaultVersionContainer());
  explicit reader(const std::vector<unsigned char>& data,
                  const VersionContainer& versions = VersionContainer::defaultVersionContainer())
      : reader(data.data(), data.size(), versions) {}
  explicit reader(const StorageEntry& entry);

  // False, the state set and the bytes untouched, when fewer are left.
  bool readBlock(void* data, std::size_t size);
  bool readBool();
  int8_t readInt8() { return int8_t(readFixed(1)); }
  int16_t readInt16() { return int16_t(readFixed(2)); }
  uint16_t readUInt16() { return uint16_t(readFixed(2)); }
  int32_t readInt32() { return int32_t(uint32_t(readFixed(4))); }
  uint32_t readUInt32() { return uint32_t(readFixed(4)); }
  int64_t readInt64() { return int64_t(readFixed(8)); }
  uint64_t readUInt64() { return readFixed(8); }
  double readDouble();
  // A count of items of at least `itemBytes` bytes each; one that the bytes
  // left cannot hold is damage: 0 and the fail state.
  uint64_t readCount(std::size_t itemBytes = 1);
  std::wstring readString();
  std::string readString8();
  GkUuid readUuid();
  // The object: made new the first time (the caller owns it), the same one
  // for a back-reference, null for the null pointer, an unknown class or damage.
  TapeBase* readObjectPointer() { return readObject(false); }
  // An object that only its caller will hold: a back-reference is damage
  // here, and so is a back-reference to it later.
  TapeBase* readOwnedObject() { return readObject(true); }

  // The end of the data, or of the record of the object being read.
  bool eof() const { return m_pos >= limit(); }
  std::size_t left() const { return m_pos >= limit() ? 0 : limit() - m_pos; }

  reader& operator>>(bool& v) { v = readBool(); return *this; }
  reader& operator>>(int32_t& v) { v = readInt32(); return *this; }
  reader& operator>>(uint32_t& v) { v = readUInt32(); return *this; }
  reader& operator>>(double& v) { v = readDouble(); return *this; }
  reader& operator>>(std::wstring& v) { v = readString(); return *this; }

 private:
  TapeBase* readObject(bool owned);
  uint64_t readFixed(int bytes);
  std::size_t limit() const { return m_limits.empty() ? m_size : m_limits.back(); }

  const unsigned char* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
  std::vector<std::size_t> m_limits;
  std::vector<TapeBase*> m_objects;
  std::vector<bool> m_owned;
  std::vector<const TapeClass*> m_classes;
};

// An array of objects: its owning flag, the count, then one object pointer each.
template <class T, class Array>
void WriteObjectArray(writer& out, const Array& items, bool owning = true) {
  out.writeBool(owning);
  out.writeCount(items.Count());
  for (std::size_t i = 0; i < items.Count() && out.good(); ++i)
    out.writeObjectPointer(items[i]);
}

// Reads what WriteObjectArray wrote, appending the objects of type T; an
// object of another type is damage (deleted, the fail state set). An array
// that owns its objects reads them as owned, whatever the stream says: a
// second owner would free them twice.
template <class T, class Array>
void ReadObjectArray(reader& in, Array& items, bool owning) {
  in.readBool();
  const uint64_t count = in.readCount(1);
  for (uint64_t i = 0; i < count && in.good(); ++i) {
    TapeBase* object = owning ? in.readOwnedObject() : in.readObjectPointer();
    T* item = dynamic_cast<T*>(object);
    if (object && !item) {
      if (owning)
        delete object;
      in.setState(io::damagedbit | io::failbit);
      return;
    }
    items.Add(item);
  }
}
