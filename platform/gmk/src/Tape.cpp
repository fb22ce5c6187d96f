/*
 * Stores graphs of objects as bytes and builds them again. Registered TapeClass entries link a
 * name and application id to functions that build, read and write; the writer looks its class up
 * by the object's descriptor, the reader by what was stored. Both sides number classes and objects
 * from 0 as they first appear, so a later mention needs just an index, and the two must take
 * numbers at the same moments. Each record carries its length, which lets the reader pass over a
 * class it lacks. Failures gather as state bits instead of being thrown.
 */
#include <gmk/GkStorage.h>
#include <gmk/GkText.h>
#include <gmk/Math.h>
#include <gmk/Tape.h>

#include <cstring>
#include <new>
#include <typeinfo>

namespace {

// The tags of an object pointer.
constexpr uint8_t kNullObject = 0;
// Followed by the class name and id, then the length and the record.
constexpr uint8_t kNewClassObject = 1;
// Followed by the index of a class named earlier, then the length and the record.
constexpr uint8_t kKnownClassObject = 2;
// Followed by the index of an object alone, with no record.
constexpr uint8_t kObjectReference = 3;

// Records inside records deeper than this are damage, not data.
constexpr std::size_t kMaxNesting = 256;

// The reader's state bits after which the position no longer means anything.
constexpr uint32_t kLost = io::failbit | io::eofbit | io::damagedbit;

// Made on first use, so a TapeClass constructed during static initialisation finds the list ready
// whichever file is initialised first.
std::vector<TapeClass*>& registry() {
  // Lives as long as the process: registrations end in exit-time destructors.
  static auto* classes = new std::vector<TapeClass*>;
  return *classes;
}

std::vector<std::string>& classEvents() {
  // As long-lived as the registry: libraries unloaded at exit still log here.
  static auto* events = new std::vector<std::string>;
  return *events;
}

// The width of counts follows the math version, so a stream must be read with the version it was
// written with.
int countWidth(uint32_t mathVersion) {
  if (IsVersion16bit(mathVersion))
    return 2;
  return IsVersion64bit(mathVersion) ? 8 : 4;
}

// A run of digits at `pos` and the name of that length after it.
bool takeSourceName(const char* name, std::size_t size, std::size_t& pos, std::string& out) {
  // For "5Plane" the length is 5 and pos ends at 6. Digits stop once the length reaches size,
  // which keeps it from overflowing; such a length then fails the check below.
  std::size_t length = 0;
  const std::size_t start = pos;
  while (pos < size && name[pos] >= '0' && name[pos] <= '9' && length < size)
    length = length * 10 + std::size_t(name[pos++] - '0');
  if (pos == start || length == 0 || length > size - pos)
    return false;
  out.append(name + pos, length);
  pos += length;
  return true;
}

}  // namespace

// --------------------------------------------------------------- identifiers

GkUuid GkUuid::FromText(const char* text, uint32_t data) {
  GkUuid id;
  id.data = data;
  if (!text || std::strlen(text) != 36)
    return GkUuid();
  std::size_t byte = 0;
  // The groups between hyphens have 8, 4, 4, 4 and 12 digits, all even, so a pair never straddles
  // a hyphen and i + 1 stays within the 36 characters. Failure gives the empty id, without the
  // data passed in.
  for (std::size_t i = 0; i < 36;) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (text[i++] != '-')
        return GkUuid();
      continue;
    }
    const int high = gmk::HexValue(char32_t(text[i])), low = gmk::HexValue(char32_t(text[i + 1]));
    if (high < 0 || low < 0)
      return GkUuid();
    id.bytes[byte++] = uint8_t(high * 16 + low);
    i += 2;
  }
  return id;
}

bool GkUuid::IsEmpty() const { return *this == GkUuid(); }

bool GkUuid::operator==(const GkUuid& other) const {
  return data == other.data && std::memcmp(bytes, other.bytes, sizeof bytes) == 0;
}

// Bytes decide first and data breaks ties, so two ids are unordered exactly when operator== holds.
bool GkUuid::operator<(const GkUuid& other) const {
  const int order = std::memcmp(bytes, other.bytes, sizeof bytes);
  return order != 0 ? order < 0 : data < other.data;
}

VersionContainer::VersionContainer() : VersionContainer(kDefaultAppVersion, Math::DefaultMathVersion()) {}

VersionContainer::VersionContainer(uint32_t appVersion, uint32_t mathVersion) : m_math(mathVersion) {
  m_app[kOwnApplication] = appVersion;
}

// An application with no version set reads as 0.
uint32_t VersionContainer::GetAppVersion(uint32_t index) const {
  const auto found = m_app.find(index);
  return found == m_app.end() ? 0 : found->second;
}

void VersionContainer::SetAppVersion(uint32_t version, uint32_t index) { m_app[index] = version; }

const VersionContainer& VersionContainer::defaultVersionContainer() {
  static const VersionContainer versions;
  return versions;
}

// --------------------------------------------------------------- classes

TapeBase::~TapeBase() = default;

std::string TapeBase::GetPureName(const VersionContainer&) const { return pureName(typeid(*this).name()); }

// The default pairs the dynamic type's name with an empty id. A class registered under an
// application id has to override this, or Find will not match it when writing.
ClassDescriptor TapeBase::GetClassDescriptor(const VersionContainer& versions) const {
  return ClassDescriptor(GetPureName(versions), GkUuid());
}

// Turns type names of the Itanium C++ ABI into source names: "7GkPlane" gives "GkPlane" and
// "N3gmk5PlaneE" gives "gmk::Plane". A name of another form, such as a template's, comes back
// unchanged, and null gives an empty string.
std::string pureName(const char* typeName) {
  if (!typeName)
    return std::string();
  const std::size_t size = std::strlen(typeName);
  std::string out;
  std::size_t pos = 0;
  if (size > 2 && typeName[0] == 'N' && typeName[size - 1] == 'E') {
    pos = 1;
    while (pos < size - 1) {
      if (!out.empty())
        out += "::";
      if (!takeSourceName(typeName, size - 1, pos, out))
        return typeName;
    }
    return out;
  }
  if (takeSourceName(typeName, size, pos, out) && pos == size)
    return out;
  return typeName;
}

TapeClass::TapeClass(const char* storedName, const GkUuid& application, BuildFunction build,
                     CastFunction cast, ReadFunction read, WriteFunction write)
    : m_name(pureName(storedName)), m_app(application), m_build(build), m_cast(cast), m_read(read),
      m_write(write) {
  // The registry keeps the address, so the object must stay where it is until its destructor takes
  // it out.
  registry().push_back(this);
  classEvents().push_back("add " + m_name);
}

TapeClass::~TapeClass() {
  classEvents().push_back("remove " + m_name);
  auto& classes = registry();
  for (auto it = classes.begin(); it != classes.end(); ++it)
    if (*it == this) {
      classes.erase(it);
      break;
    }
}

const std::vector<std::string>& TapeClass::Events() { return classEvents(); }

// The first registered match wins. With forWriting, entries without a write function are passed
// over, so a later one of the same name can serve.
const TapeClass* TapeClass::Find(const std::string& name, const GkUuid& application, bool forWriting) {
  for (const TapeClass* cls : registry())
    if (cls->m_name == name && cls->m_app == application && (!forWriting || cls->m_write))
      return cls;
  return nullptr;
}

// --------------------------------------------------------------- writer

void writer::keepUntilEnd(TapeBase* object) { m_kept.emplace_back(object); }

writer::writer(std::vector<unsigned char>& sink, const VersionContainer& versions)
    : tape(versions), m_sink(sink) {}

writer::writer(StorageEntry& entry, int mode) : tape(entry.Versions()), m_sink(entry.Bytes()) {
  if (mode == StorageEntry::kTruncate)
    m_sink.clear();
}

writer::~writer() = default;

// Running out of memory becomes failbit, so writing code need not catch anything here.
void writer::writeBlock(const void* data, std::size_t size) {
  try {
    const auto* bytes = static_cast<const unsigned char*>(data);
    m_sink.insert(m_sink.end(), bytes, bytes + size);
  } catch (const std::bad_alloc&) {
    setState(io::failbit);
  }
}

// Lowest byte first whatever the machine's own order: 0x1234 in two bytes is 34 12. bytes may be
// at most 8.
void writer::writeFixed(uint64_t value, int bytes) {
  unsigned char out[8];
  for (int i = 0; i < bytes; ++i)
    out[i] = static_cast<unsigned char>(value >> (8 * i));
  writeBlock(out, std::size_t(bytes));
}

void writer::writeBool(bool value) { writeFixed(value ? 1 : 0, IsVersion16bit(MathVersion()) ? 2 : 1); }

void writer::writeDouble(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  writeFixed(bits, 8);
}

void writer::writeCount(uint64_t count) {
  const int width = countWidth(MathVersion());
  // Eight bytes are a case apart because shifting a 64-bit value by 64 is undefined. With two
  // bytes the most is 65535, and a count of 70000 is stored as that with countbit set.
  const uint64_t most = width == 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * width)) - 1;
  if (count > most) {
    setState(io::countbit);
    count = most;
  }
  writeFixed(count, width);
}

void writer::writeString8(const std::string& text) {
  writeCount(text.size());
  writeBlock(text.data(), text.size());
}

void writer::writeString(const std::wstring& text) {
  const auto bytes = gmk::ToUtf8(text);
  // Text that has no UTF-8 form still leaves a counted string, so the fields after it keep their
  // places; fieldbit records the loss.
  if (!bytes) {
    setState(io::fieldbit);
    writeString8(gmk::PathBytes(text));
    return;
  }
  writeString8(*bytes);
}

void writer::writeUuid(const GkUuid& id) {
  writeBlock(id.bytes, sizeof id.bytes);
  writeUInt32(id.data);
}

void writer::writeClassOf(const TapeClass& cls) {
  const auto known = m_classes.find(&cls);
  if (known != m_classes.end()) {
    writeFixed(kKnownClassObject, 1);
    writeCount(known->second);
    return;
  }
  // Taken before the insertion, so the first class gets 0, as in the reader's list.
  const uint64_t index = m_classes.size();
  m_classes[&cls] = index;
  writeFixed(kNewClassObject, 1);
  writeString8(cls.m_name);
  writeUuid(cls.m_app);
}

void writer::writeObjectPointer(const TapeBase* object) {
  if (!object) {
    writeFixed(kNullObject, 1);
    return;
  }
  // Objects are known by address, so one already written must stay alive while the writer is used;
  // another placed at its address would be stored as a reference to it.
  const auto seen = m_objects.find(object);
  if (seen != m_objects.end()) {
    writeFixed(kObjectReference, 1);
    writeCount(seen->second);
    return;
  }
  const ClassDescriptor descriptor = object->GetClassDescriptor(Versions());
  const TapeClass* cls = TapeClass::Find(descriptor.Name(), descriptor.Application(), true);
  if (!cls) {
    // A null tag stands in for the object, so the fields that follow can still be read.
    setState(io::unknownclassbit);
    writeFixed(kNullObject, 1);
    return;
  }
  // Numbered before its record is written, so a cycle ends: if A points to B and B back to A, the
  // inner mention of A becomes a reference.
  const uint64_t index = m_objects.size();
  m_objects[object] = index;
  writeClassOf(*cls);
  // The record's length goes before it once it is known.
  const std::size_t lengthAt = m_sink.size();
  // Eight bytes are held for the length. They are found again by index, since the sink may move
  // its storage as it grows.
  writeUInt64(0);
  const std::size_t start = m_sink.size();
  cls->m_write(*this, cls->m_cast(object));
  // If memory ran out the held bytes may be absent, so both positions are checked before the
  // length, which does not count its own eight bytes, is put in.
  if (m_sink.size() >= start && lengthAt + 8 <= m_sink.size()) {
    const uint64_t length = m_sink.size() - start;
    for (int i = 0; i < 8; ++i)
      m_sink[lengthAt + std::size_t(i)] = static_cast<unsigned char>(length >> (8 * i));
  }
}

// --------------------------------------------------------------- reader

reader::reader(const unsigned char* data, std::size_t size, const VersionContainer& versions)
    : tape(versions), m_data(data), m_size(data ? size : 0) {}

// Only a pointer to the entry's bytes is kept, so the entry must outlive the reader and not change
// meanwhile.
reader::reader(const StorageEntry& entry)
    : reader(entry.Bytes().data(), entry.Bytes().size(), entry.Versions()) {}

// Once a kLost bit is set, further reads do nothing. A block longer than what is left is refused
// whole: nothing is copied and the position stays.
bool reader::readBlock(void* data, std::size_t size) {
  if (rdstate() & kLost)
    return false;
  if (size > left()) {
    setState(io::eofbit | io::failbit);
    return false;
  }
  if (size)
    std::memcpy(data, m_data + m_pos, size);
  m_pos += size;
  return true;
}

// A failed read gives 0, the same as a stored zero; only the state tells them apart.
uint64_t reader::readFixed(int bytes) {
  unsigned char in[8];
  if (!readBlock(in, std::size_t(bytes)))
    return 0;
  uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i)
    value = (value << 8) | in[i];
  return value;
}

bool reader::readBool() { return readFixed(IsVersion16bit(MathVersion()) ? 2 : 1) != 0; }

double reader::readDouble() {
  const uint64_t bits = readFixed(8);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// itemBytes is the least space one item takes. With 10 bytes left and 4 per item, a count above 2
// is damage, caught before the caller allocates for it. Dividing avoids the overflow a product
// could have; 0 skips the check, as for indices.
uint64_t reader::readCount(std::size_t itemBytes) {
  const uint64_t count = readFixed(countWidth(MathVersion()));
  if (itemBytes && count > left() / itemBytes) {
    setState(io::damagedbit | io::failbit);
    return 0;
  }
  return count;
}

std::string reader::readString8() {
  const uint64_t size = readCount(1);
  std::string text(std::size_t(size), '\0');
  if (size && !readBlock(&text[0], std::size_t(size)))
    return std::string();
  return text;
}

std::wstring reader::readString() {
  const std::string bytes = readString8();
  auto text = gmk::FromUtf8(bytes);
  // Bytes that are not UTF-8 count as damage, which also stops the reads after this one.
  if (!text) {
    setState(io::damagedbit | io::failbit);
    return std::wstring();
  }
  return *text;
}

GkUuid reader::readUuid() {
  GkUuid id;
  if (!readBlock(id.bytes, sizeof id.bytes))
    return GkUuid();
  id.data = readUInt32();
  return id;
}

TapeBase* reader::readObject(bool owned) {
  const uint64_t tag = readFixed(1);
  if (rdstate() & kLost)
    return nullptr;
  const auto damaged = [this]() -> TapeBase* {
    setState(io::damagedbit | io::failbit);
    return nullptr;
  };
  const TapeClass* cls = nullptr;
  switch (tag) {
    case kNullObject:
      return nullptr;
    case kObjectReference: {
      const uint64_t index = readCount(0);
      if (rdstate() & kLost)
        return nullptr;
      // An object someone owns alone cannot be shared; a second owner would free it twice.
      if (owned || index >= m_objects.size() || m_owned[std::size_t(index)])
        return damaged();
      // May be null where the object's record was passed over.
      return m_objects[std::size_t(index)];
    }
    case kNewClassObject: {
      const std::string name = readString8();
      const GkUuid application = readUuid();
      if (rdstate() & kLost)
        return nullptr;
      cls = TapeClass::Find(name, application);
      // Entered even when null, so that later class indices still agree with the writer's; a
      // known-class tag can therefore also lead to a null class.
      m_classes.push_back(cls);
      break;
    }
    case kKnownClassObject: {
      const uint64_t index = readCount(0);
      if (rdstate() & kLost)
        return nullptr;
      if (index >= m_classes.size())
        return damaged();
      cls = m_classes[std::size_t(index)];
      break;
    }
    default:
      return damaged();
  }
  const uint64_t length = readUInt64();
  if (rdstate() & kLost)
    return nullptr;
  // m_limits holds one end for each record being read, so its size is the nesting depth, bounded
  // here to keep the recursion from exhausting the stack.
  if (length > left() || m_limits.size() >= kMaxNesting)
    return damaged();
  const std::size_t end = m_pos + std::size_t(length);
  const std::size_t slot = m_objects.size();
  // The slot is taken before the class is checked, since the writer numbered this object even if
  // its class is unknown here.
  m_objects.push_back(nullptr);
  m_owned.push_back(owned);
  if (!cls || !cls->m_read) {
    // A class this process does not know: its record is passed over.
    setState(io::unknownclassbit);
    m_pos = end;
    return nullptr;
  }
  TapeBase* object = nullptr;
  const std::size_t depth = m_limits.size();
  try {
    object = cls->m_build();
    if (!object)
      return damaged();
    // Registered before its record: objects inside it may refer back to it.
    m_objects[slot] = object;
    m_limits.push_back(end);
    cls->m_read(*this, cls->m_cast(object));
    m_limits.pop_back();
  } catch (const std::bad_alloc&) {
    // The exception may come from a deeper record, so the limits go back to the depth on entry.
    // The slot is cleared so that no later reference reaches the deleted object.
    m_limits.resize(depth);
    m_objects[slot] = nullptr;
    delete object;
    setState(io::failbit);
    return nullptr;
  }
  // What the record holds beyond what this reader knows of it is passed over.
  if (!(rdstate() & kLost))
    m_pos = end;
  // After damage inside the record the object is still returned, perhaps partly filled, so the
  // caller has to look at the state as well.
  return object;
}
