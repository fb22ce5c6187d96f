/*
 * Reads and writes object records as bit streams, with handle references, and in the later classes
 * text, held in streams beside the data. A full split record lies as data, text, text size words,
 * a flag bit and then the handles, so a reader works back from the handle start to find the text.
 * For reading, OpenR() puts the streams on one array and ReadInitData() then places them; for
 * writing, Close() joins the separate arrays into the data array. With a single array to write,
 * references and text go inline; m_pIdStream and the text stream's buffer tell which case holds.
 */
#include <QV/Db/DwgStreams.h>

#include <QV/Base/Hooks.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbMessages.h>

#include "Database/StubEx.h"

#include <stdexcept>

namespace {

namespace Msg = QVDB::DbMessages;

// The version from which the text block's size words run in 15-bit parts
// all the way, and records carry no data size.
constexpr int kLongTextSizes = 28;
// The largest text block each size coding holds. From 28 the four words
// hold 60 bits: a 61st would set the top word's continuation bit.
constexpr std::uint64_t kMaxTextBitsBefore28 = 0x7FFFFFFFu;
constexpr std::uint64_t kMaxTextBitsFrom28 = 0x0FFFFFFFFFFFFFFFull;
// Bit 15 of a size word says that a further word, with the next higher 15 bits, stands before it.
constexpr unsigned kMorePart = 0x8000;
constexpr unsigned kPartMask = 0x7FFF;

// Reference codes of the handle stream.
enum : unsigned {
  // Codes 2 to 5 come with the handle itself, and their low two bits are the ReferenceType. Codes
  // from 6 on are relative to a base handle: 6 and 8 mean one up and one down and need no value,
  // 10 and 12 carry the distance.
  kCodeSoftOwnership = 2,
  kCodeHardOwnership = 3,
  kCodeSoftPointer = 4,
  kCodeHardPointer = 5,
  kCodeNext = 6,
  kCodePrevious = 8,
  kCodeForward = 10,
  kCodeBackward = 12,
};

// Object types of the OT coding's second form.
constexpr unsigned kOtOffset = 0x1F0;

void seekTo(QVDwgStream& s, std::uint64_t bit) { s.seek(static_cast<long>(bit), QVDB::kSeekFromStart); }

}  // namespace

// ============================================================ file stream

QVDwgFileStream::QVDwgFileStream() = default;

QVDwgFileStream::~QVDwgFileStream() = default;

QVDB::FilerType QVDwgFileStream::filerType() const { return QVDB::kFileFiler; }

QVDB::ErrorStatus QVDwgFileStream::dwgVersion(QVDB::AcDbDwgVersion& version,
                                              QVDB::MaintenanceReleaseVersion& maintenance) const {
  return QVDbFiler::dwgVersion(version, maintenance);
}

QVDbFilerController* QVDwgFileStream::controller() const { return QVDbFiler::controller(); }

bool QVDwgFileStream::isPersistentMode() const { return true; }

// A record is read with the version of its file throughout.
void QVDwgFileStream::OpenR(const QVDB::BinaryData* data, QVDbFilerController* controller) {
  setController(controller);
  QVDwgStream::OpenR(data);
  keepDwgVersion();
}

void QVDwgFileStream::OpenR(const QVDB::BitBinaryData* data, QVDbFilerController* controller) {
  setController(controller);
  QVDwgStream::OpenR(data);
  keepDwgVersion();
}

void QVDwgFileStream::OpenW(QVDB::BinaryData* data, QVDbFilerController* controller) {
  setController(controller);
  QVDwgStream::OpenW(data);
}

// One stream needs no placing; the split streams override this to find their handles and text.
void QVDwgFileStream::ReadInitData() {}

unsigned short QVDwgFileStream::ReadDwgType() { return static_cast<unsigned short>(ReadInt16()); }

void QVDwgFileStream::WriteDwgType(unsigned short type) { WriteInt16(static_cast<short>(type)); }

// A null handle, a missing database and a failed lookup all give the null id, so callers cannot
// tell them apart. The true asks the database to make an id for a handle it does not know yet, so
// a reference may be read before its object.
QVDbObjectId QVDwgFileStream::HandleToId(const QVDbHandle& handle) {
  if (handle.isNull())
    return QVDbObjectId::kNull;
  QVDbDatabase* db = database();
  if (db == nullptr)
    return QVDbObjectId::kNull;
  QVDbObjectId id;
  if (db->getAcDbObjectId(id, true, handle, 0) != QVDB::eOk)
    return QVDbObjectId::kNull;
  return id;
}

QVDbObjectId QVDwgFileStream::ReadObjectId(QVDB::ReferenceType* type) {
  QVDbHandle handle;
  const QVDB::ReferenceType kind = ReadBitHRef(handle);
  if (type != nullptr)
    *type = kind;
  return HandleToId(handle);
}

// Takes the value as the handle whatever the code says; relative codes are resolved in
// QVDwgFileSplitStream::ReadObjectId(). readHandleParts() returns the code in the high four bits
// of its result, while writeHandleParts() takes it unshifted.
QVDB::ReferenceType QVDwgFileStream::ReadBitHRef(QVDbHandle& handle) {
  unsigned long value = 0;
  const unsigned char code = readHandleParts(value);
  handle = QVDbHandle(value);
  return static_cast<QVDB::ReferenceType>((code >> 4) & 3);
}

signed char QVDwgFileStream::referenceCode(QVDB::ReferenceType type) {
  switch (type) {
    case QVDB::kSoftPointerRef:
      return kCodeSoftPointer;
    case QVDB::kHardPointerRef:
      return kCodeHardPointer;
    case QVDB::kSoftOwnershipRef:
      return kCodeSoftOwnership;
    case QVDB::kHardOwnershipRef:
      return kCodeHardOwnership;
    default:
      return 0;
  }
}

void QVDwgFileStream::WriteObjectId(const QVDbObjectId& id, QVDB::ReferenceType type) {
  writeHandleParts(referenceCode(type), static_cast<long>(static_cast<std::uint64_t>(id.handle())));
}

void QVDwgFileStream::WriteBitHRef(QVDB::ReferenceType type, const QVDbHandle& value) {
  writeHandleParts(referenceCode(type), static_cast<long>(static_cast<std::uint64_t>(value)));
}

// Picks the shortest form for a handle near a base. The relative codes have no room for a
// reference type, so the absolute fallback uses the soft pointer code to match. Equal handles give
// distance 0, written as backward by 0.
void QVDwgFileStream::WriteBitRelativeHRef(const QVDbHandle& base, const QVDbHandle& handle) {
  const std::uint64_t b = base;
  const std::uint64_t h = handle;
  if (h == 0) {
    writeHandleParts(kCodeSoftPointer, 0);
    return;
  }
  const bool forward = b < h;
  const std::uint64_t d = forward ? h - b : b - h;
  if (d == 1) {
    writeHandleParts(forward ? kCodeNext : kCodePrevious, 0);
    return;
  }
  // Relative when the distance needs no more bytes than the handle.
  std::uint64_t dd = d;
  std::uint64_t hh = h;
  // Strips whole bytes from both until one fits in a byte. Base 0x10 and handle 0x12345 give
  // distance 0x12335: both shrink to 1 in two rounds, so the relative form is taken. Base 0x10005
  // and handle 5 give distance 0x10000: the loop does not run, and the handle is written whole as
  // the shorter one.
  while (dd > 255 && hh > 255) {
    dd >>= 8;
    hh >>= 8;
  }
  if (dd <= 255)
    writeHandleParts(forward ? kCodeForward : kCodeBackward, static_cast<long>(d));
  else
    writeHandleParts(kCodeSoftPointer, static_cast<long>(h));
}

// ====================================================== split stream

QVDwgFileSplitStream::QVDwgFileSplitStream() : m_pIdStream(&m_handleStream) {}

// Closes the data stream without appending the handles; a writer gets a complete record just by
// calling Close() first.
QVDwgFileSplitStream::~QVDwgFileSplitStream() { QVDwgStream::Close(); }

void QVDwgFileSplitStream::OpenR(const QVDB::BinaryData* data, QVDbFilerController* controller) {
  QVDwgFileStream::OpenR(data, controller);
  if (idsSeparated())
    m_handleStream.OpenR(data, controller);
  m_bSizeReserved = false;
}

void QVDwgFileSplitStream::OpenR(const QVDB::BitBinaryData* data, QVDbFilerController* controller) {
  QVDwgFileStream::OpenR(data, controller);
  if (idsSeparated())
    m_handleStream.OpenR(data, controller);
  m_bSizeReserved = false;
}

// With one array the references go into the data itself. The handle stream loses its buffer, which
// is also what makes Close() skip the size and the append.
void QVDwgFileSplitStream::OpenW(QVDB::BinaryData* data, QVDbFilerController* controller) {
  m_pIdStream = this;
  QVDwgFileStream::OpenW(data, controller);
  m_handleStream.setBuffer(nullptr);
  m_handleStream.setStreamEndBit(0);
  m_bSizeReserved = false;
}

void QVDwgFileSplitStream::OpenW(QVDB::BinaryData* data, QVDB::BinaryData* ids, QVDbFilerController* controller) {
  m_pIdStream = &m_handleStream;
  QVDwgFileStream::OpenW(data, controller);
  m_handleStream.OpenW(ids, controller);
  m_bSizeReserved = false;
}

// Has to be called before OpenR(), which opens the handle stream or leaves it out by this choice.
void QVDwgFileSplitStream::separateIds(bool separate) { m_pIdStream = separate ? &m_handleStream : this; }

// Holds 32 bits free at the current position for the start of the handles, which is not known
// until the data is complete. ReadInitData() reads them at the same place.
void QVDwgFileSplitStream::reserveDataSizePos() {
  m_reservedSizePos = InternalTell();
  m_bSizeReserved = true;
  writeRawUInt32(0);
}

void QVDwgFileSplitStream::writeReservedSize(std::uint64_t size) {
  if (!m_bSizeReserved)
    return;
  // The position is put back because the handles are appended right after this call and must land
  // behind the data.
  const std::uint64_t back = InternalTell();
  seekTo(*this, m_reservedSizePos);
  writeRawUInt32(static_cast<unsigned int>(size));
  seekTo(*this, back);
}

void QVDwgFileSplitStream::appendHandleStream() {
  const std::uint64_t bits = m_handleStream.streamEndBit();
  const QVDB::BinaryData* ids = m_handleStream.buffer();
  if (bits == 0 || ids == nullptr)
    return;
  // Whole bytes: the padding bits of the last one come along.
  WriteBytes(ids->data(), static_cast<unsigned>((bits + 7) / 8));
}

// The size goes in before the append, while the position is still the bit where the handles will
// begin. If 900 bits are written, the slot gets 900 and a reader's handle stream starts at bit
// 900.
void QVDwgFileSplitStream::Close() {
  if (isWriting() && m_handleStream.isWriting() && m_handleStream.buffer() != nullptr) {
    writeReservedSize(InternalTell());
    appendHandleStream();
  }
  m_handleStream.Close();
  QVDwgStream::Close();
}

void QVDwgFileSplitStream::ReadInitData() {
  if (!idsSeparated())
    return;
  m_idStreamPos = readRawUInt32();
  // Data reads stop where the handles begin.
  if (m_idStreamPos <= streamEndBit())
    setStreamEndBit(m_idStreamPos);
  seekTo(m_handleStream, m_idStreamPos);
}

// The stream end was pulled in to where the text or handles begin, so it alone would count too few
// bits. The larger of it and the record's size is used, and a position past that end gives 0
// instead of wrapping round.
std::uint64_t QVDwgFileSplitStream::bitsLeft() const {
  if (isWriting())
    return QVDbDwgFiler::bitsLeft();
  const std::uint64_t end = recordBits() > streamEndBit() ? recordBits() : streamEndBit();
  return InternalTell() < end ? end - InternalTell() : 0;
}

// With inline references m_pIdStream is this stream, so the handle position equals the data
// position and SeekPos() does not use it.
QVDwgFileSplitStream::Pos QVDwgFileSplitStream::TellPos() {
  Pos pos;
  pos.data = InternalTell();
  pos.string = kNoStringPos;
  pos.handle = m_pIdStream->InternalTell();
  return pos;
}

void QVDwgFileSplitStream::SeekPos(const Pos& pos) {
  seekTo(*this, pos.data);
  if (idsSeparated())
    seekTo(m_handleStream, pos.handle);
}

QVDwgR21Stream* QVDwgFileSplitStream::getStrStream() { return nullptr; }

QVDbObjectId QVDwgFileSplitStream::ReadObjectId(QVDB::ReferenceType* type) {
  unsigned long value = 0;
  const unsigned code = static_cast<unsigned>(m_pIdStream->readHandleParts(value)) >> 4;
  // The relative codes count as soft pointers. Their low bits must not be used: 6 & 3 is 2, which
  // would make kCodeNext a soft ownership.
  if (type != nullptr)
    *type = code < kCodeNext ? static_cast<QVDB::ReferenceType>(code & 3) : QVDB::kSoftPointerRef;
  // An image names the stub itself: it never leaves the process that wrote
  // it, and gives back what a handle cannot (a stub outside the tree, an
  // erased object) without making stubs or owners.
  if (isMemoryImage())
    return QVDbObjectId(reinterpret_cast<QVDbStub*>(static_cast<std::uintptr_t>(value)));
  // The base is the object now being read, so m_pCurrentObject must be set before relative
  // references are met; without one the base is 0. With base 0x50, backward 3 gives 0x4D.
  const std::uint64_t base = m_pCurrentObject ? static_cast<std::uint64_t>(m_pCurrentObject->getHandle()) : 0;
  std::uint64_t handle;
  switch (code) {
    case kCodeSoftOwnership:
    case kCodeHardOwnership:
    case kCodeSoftPointer:
    case kCodeHardPointer:
      handle = value;
      break;
    case kCodeNext:
      handle = base + 1;
      break;
    case kCodePrevious:
      handle = base - 1;
      break;
    case kCodeForward:
      handle = base + value;
      break;
    case kCodeBackward:
      handle = base - value;
      break;
    default:
      throw std::logic_error(Msg::kDataNeedRecovery);
  }
  const QVDbObjectId id = HandleToId(QVDbHandle(handle));
  if ((code == kCodeSoftOwnership || code == kCodeHardOwnership) && !id.isNull() && m_pCurrentObject != nullptr) {
    auto* stub = static_cast<QVDbStub*>(id);
    // An object read already keeps the owner its record gives, none too.
    const bool read = !stub->IsNull() && !stub->Flags(QVDbStub::kLeftOnDisk);
    // An owner already set is kept, and a stub whose object is in memory is left alone even
    // without one. So just a stub still waiting for its object takes the current object as owner.
    if (stub->OwnerId() == nullptr && !read)
      stub->SetOwner(m_pCurrentObject);
  }
  return id;
}

QVDbObjectId QVDwgFileSplitStream::ReadSoftOwnershipId() {
  const QVDbObjectId id = ReadObjectId(nullptr);
  addReference(id, QVDB::kSoftOwnershipRef);
  return id;
}

QVDbObjectId QVDwgFileSplitStream::ReadHardOwnershipId() {
  const QVDbObjectId id = ReadObjectId(nullptr);
  addReference(id, QVDB::kHardOwnershipRef);
  return id;
}

QVDbObjectId QVDwgFileSplitStream::ReadHardPointerId() {
  const QVDbObjectId id = ReadObjectId(nullptr);
  addReference(id, QVDB::kHardPointerRef);
  return id;
}

// Soft pointers are not passed to addReference(), unlike the three kinds above.
QVDbObjectId QVDwgFileSplitStream::ReadSoftPointerId() { return ReadObjectId(nullptr); }

namespace {

long handleValue(const QVDbHandle& handle) { return static_cast<long>(static_cast<std::uint64_t>(handle)); }

// The address of the stub, which ReadObjectId() casts back in a memory image.
long stubValue(const QVDbObjectId& id) {
  return static_cast<long>(reinterpret_cast<std::uintptr_t>(static_cast<QVDbStub*>(id)));
}

// An object the drawing held when the save began and that is erased now is
// one the file leaves out: a pointer to it is written null, as a reader
// would meet a handle of nothing. A pointer to an object erased before the
// save keeps its handle.
bool leftOutBySave(const QVDbObjectId& id) {
  const auto* stub = static_cast<const QVDbStub*>(id);
  return stub != nullptr && stub->Flags(QVDbStubImpl::kHeldBySave) && id.isErased();
}

}  // namespace

void QVDwgFileSplitStream::WriteHardOwnershipId(const QVDbObjectId& id) {
  if (isMemoryImage()) {
    m_pIdStream->writeHandleParts(kCodeHardOwnership, stubValue(id));
    return;
  }
  // Ownership of an erased object is written null whenever it was erased, and is not passed to
  // addReference(). The pointer writers below are narrower: they write null just for objects
  // leftOutBySave() names.
  const bool erased = id.isErased();
  m_pIdStream->writeHandleParts(kCodeHardOwnership, erased ? 0 : handleValue(id.handle()));
  if (!erased)
    addReference(id, QVDB::kHardOwnershipRef);
}

void QVDwgFileSplitStream::WriteSoftOwnershipId(const QVDbObjectId& id) {
  if (isMemoryImage()) {
    m_pIdStream->writeHandleParts(kCodeSoftOwnership, stubValue(id));
    return;
  }
  const bool erased = id.isErased();
  m_pIdStream->writeHandleParts(kCodeSoftOwnership, erased ? 0 : handleValue(id.handle()));
  if (!erased)
    addReference(id, QVDB::kSoftOwnershipRef);
}

void QVDwgFileSplitStream::WriteHardPointerId(const QVDbObjectId& id) {
  if (isMemoryImage()) {
    m_pIdStream->writeHandleParts(kCodeHardPointer, stubValue(id));
    return;
  }
  const bool leftOut = leftOutBySave(id);
  m_pIdStream->writeHandleParts(kCodeHardPointer, leftOut ? 0 : handleValue(id.handle()));
  // The save learns which of its anonymous blocks the file's hard pointers
  // keep from the purge of the file's read.
  auto* stub = static_cast<QVDbStub*>(id);
  if (!leftOut && stub != nullptr && stub->Flags(QVDbStubImpl::kHeldBySave))
    stub->SetFlags(QVDbStubImpl::kHardPointerMark, QVDbStubImpl::kHardPointerMark);
}

void QVDwgFileSplitStream::WriteSoftPointerId(const QVDbObjectId& id) {
  if (isMemoryImage())
    m_pIdStream->writeHandleParts(kCodeSoftPointer, stubValue(id));
  else
    m_pIdStream->writeHandleParts(kCodeSoftPointer, !leftOutBySave(id) ? handleValue(id.handle()) : 0);
}

// ============================================= R2007 split stream

QVDwgR21FileSplitStream::QVDwgR21FileSplitStream() = default;

QVDwgR21FileSplitStream::~QVDwgR21FileSplitStream() = default;

// The buffer is the switch between separate and inline text: the open methods that set it to null
// make ReadString() and WriteString() use the data stream.
bool QVDwgR21FileSplitStream::hasStrStream() const { return m_strStream.buffer() != nullptr; }

void QVDwgR21FileSplitStream::ReadString(QVDB::String& value) {
  if (hasStrStream())
    m_strStream.ReadString(value);
  else
    readWideText(value);
}

void QVDwgR21FileSplitStream::WriteString(const QVDB::String& value) {
  if (hasStrStream())
    m_strStream.WriteString(value);
  else
    writeWideText(value);
}

void QVDwgR21FileSplitStream::OpenR(const QVDB::BinaryData* data, QVDbFilerController* controller) {
  QVDwgFileSplitStream::OpenR(data, controller);
  // Inline references mean inline text, as a one-array writer leaves it.
  if (idsSeparated()) {
    // The text stream shares the whole record here. locateStrings() gives it its start and end, so
    // ReadInitData() must run before the first ReadString().
    m_strStream.OpenR(data);
  } else {
    m_strStream.setBuffer(nullptr);
    m_strStream.setStreamEndBit(0);
  }
}

void QVDwgR21FileSplitStream::OpenR(const QVDB::BitBinaryData* data, QVDbFilerController* controller) {
  QVDwgFileSplitStream::OpenR(data, controller);
  m_strStream.setBuffer(nullptr);
  m_strStream.setStreamEndBit(0);
}

void QVDwgR21FileSplitStream::OpenW(QVDB::BinaryData* data, QVDbFilerController* controller) {
  // One array cannot take two writers: text stays inline like the
  // references.
  QVDwgFileSplitStream::OpenW(data, controller);
  m_strStream.setBuffer(nullptr);
  m_strStream.setStreamEndBit(0);
}

// References are separate but text stays inline, so closeRecord() writes a text block of size 0,
// which is one false bit.
void QVDwgR21FileSplitStream::OpenW(QVDB::BinaryData* data, QVDB::BinaryData* ids, QVDbFilerController* controller) {
  QVDwgFileSplitStream::OpenW(data, ids, controller);
  m_strStream.setBuffer(nullptr);
  m_strStream.setStreamEndBit(0);
}

void QVDwgR21FileSplitStream::OpenW(QVDB::BinaryData* data, QVDB::BinaryData* ids, QVDB::BinaryData* strings,
                                    QVDbFilerController* controller) {
  QVDwgFileSplitStream::OpenW(data, ids, controller);
  m_strStream.OpenW(strings);
}

// Finds the text by reading back from the handle start. With handles at bit 1000 and 200 bits of
// text, the flag is bit 999, the size word bits 983 to 998 and the text bits 783 to 982; data
// reads then stop at 783.
void QVDwgR21FileSplitStream::locateStrings() {
  const std::uint64_t record = recordBits();
  unsigned long stringEnd = static_cast<unsigned long>(m_idStreamPos);
  unsigned long size = 0;
  ReadStrDataLength(this, stringEnd, size);
  // A size larger than what lies before it would make the unsigned subtraction below wrap to a
  // huge start.
  if (size > stringEnd)
    throw std::logic_error(Msg::kSeekOutOfRange);
  const std::uint64_t start = stringEnd - size;
  if (hasStrStream()) {
    if (stringEnd <= record)
      m_strStream.setStreamEndBit(stringEnd);
    seekTo(m_strStream, start);
  }
  if (start <= record)
    setStreamEndBit(start);
  seekTo(m_handleStream, m_idStreamPos);
}

void QVDwgR21FileSplitStream::ReadInitData() {
  if (!idsSeparated())
    return;
  // The stream end is moved to the handles first, then locateStrings() moves it further in, to the
  // start of the text.
  m_idStreamPos = readRawUInt32();
  if (m_idStreamPos <= streamEndBit())
    setStreamEndBit(m_idStreamPos);
  locateStrings();
}

// The order makes the layout: text block, then the handle start, then the handles. The flag bit is
// written even without text, because a reader looks at the bit just before the handles in any
// case. The side streams are closed last, since their buffers are still copied from here. Without
// withSize the handle start stays in m_idStreamPos but is not put into the record.
void QVDwgR21FileSplitStream::closeRecord(bool withSize) {
  if (isWriting() && m_handleStream.isWriting() && m_handleStream.buffer() != nullptr) {
    if (hasStrStream() && m_strStream.isWriting())
      appendStrData(this, *m_strStream.buffer(), static_cast<unsigned long>(m_strStream.streamEndBit()));
    else
      appendStrData(this, QVDB::BinaryData(), 0);
    m_idStreamPos = InternalTell();
    if (withSize)
      writeReservedSize(m_idStreamPos);
    appendHandleStream();
  }
  m_strStream.Close();
  m_handleStream.Close();
  QVDwgStream::Close();
}

void QVDwgR21FileSplitStream::Close() { closeRecord(true); }

QVDwgFileSplitStream::Pos QVDwgR21FileSplitStream::TellPos() {
  Pos pos = QVDwgFileSplitStream::TellPos();
  pos.string = hasStrStream() ? m_strStream.InternalTell() : kNoStringPos;
  return pos;
}

// The position should come from a TellPos() made with the same streams open, since kNoStringPos is
// no place to seek to.
void QVDwgR21FileSplitStream::SeekPos(const Pos& pos) {
  QVDwgFileSplitStream::SeekPos(pos);
  if (hasStrStream())
    seekTo(m_strStream, pos.string);
}

QVDwgR21Stream* QVDwgR21FileSplitStream::getStrStream() { return &m_strStream; }

// Appends the text bits, their size and a flag at the stream's position. No text means a single
// false bit. The size stands behind the text because readers come from the end.
void QVDwgR21FileSplitStream::appendStrData(QVDwgStream* stream, const QVDB::BinaryData& strData,
                                            unsigned long bitSize) {
  const bool from28 = stream->DwgVersion() >= kLongTextSizes;
  const std::uint64_t n = bitSize;
  if (n > (from28 ? kMaxTextBitsFrom28 : kMaxTextBitsBefore28))
    throw std::logic_error(Msg::kDataTooLarge);
  if (n == 0) {
    stream->WriteBool(false);
    return;
  }
  const std::uint64_t bytes = (n + 7) / 8;
  if (bytes > strData.size())
    throw std::logic_error(Msg::kDwgStreamError);
  stream->WriteBytes(strData.data(), static_cast<unsigned>(bytes));
  // Whole bytes were written, so step back over the padding and let the size follow the last text
  // bit directly: 13 bits take 2 bytes, and the step back is 3.
  if (n % 8 != 0)
    stream->seek(-static_cast<long>(8 - n % 8), QVDB::kSeekFromCurrent);
  // Highest part first; every word after the first says that one more
  // (lower) part follows it. Leading parts that are zero are left out.
  unsigned parts[4];
  unsigned count = 0;
  if (from28) {
    parts[count++] = static_cast<unsigned>(n >> 45) & 0xFFFF;
    parts[count++] = static_cast<unsigned>(n >> 30) & kPartMask;
    parts[count++] = static_cast<unsigned>(n >> 15) & kPartMask;
  } else {
    // Before 28 the top word uses all 16 bits, since the reader takes the second word whole; with
    // 15 low bits that makes 31, the limit checked above.
    parts[count++] = static_cast<unsigned>(n >> 15) & 0xFFFF;
  }
  parts[count++] = static_cast<unsigned>(n) & kPartMask;
  unsigned i = 0;
  // At least one word stays, the lowest. For 40000 bits before 28 the parts are 1 and 0x1C40,
  // written as 0x0001 and 0x9C40; for 200 bits the top part is zero and the one word 0x00C8 is
  // written.
  while (i + 1 < count && parts[i] == 0)
    ++i;
  stream->writeRawUInt16(static_cast<unsigned short>(parts[i]));
  for (++i; i < count; ++i)
    stream->writeRawUInt16(static_cast<unsigned short>(parts[i] | kMorePart));
  stream->WriteBool(true);
}

// On entry endBit is the bit just past the flag; on return it is the end of the text, and size the
// text's length in bits. Adding nothing but the flag, a record without text returns endBit less
// one and size 0. The stream's position is restored.
void QVDwgR21FileSplitStream::ReadStrDataLength(QVDwgStream* stream, unsigned long& endBit, unsigned long& size) {
  const std::uint64_t back = stream->InternalTell();
  stream->seek(static_cast<long>(endBit) - 1, QVDB::kSeekFromStart);
  std::uint64_t stringEnd = endBit - 1;
  std::uint64_t bits = 0;
  if (stream->ReadBool()) {
    const bool from28 = stream->DwgVersion() >= kLongTextSizes;
    long word = static_cast<long>(stringEnd) - 16;
    stream->seek(word, QVDB::kSeekFromStart);
    // The word nearest the flag holds the lowest 15 bits, and each step back of 16 bits adds
    // higher ones. 0x9C40 gives 0x1C40 with its top bit set, so the word before it, 1, is shifted
    // by 15 and added: 40000.
    unsigned w = stream->readRawUInt16();
    bits = w & kPartMask;
    unsigned shift = 15;
    for (unsigned k = 1; (w & kMorePart) != 0 && k <= 4; ++k) {
      word -= 16;
      stream->seek(word, QVDB::kSeekFromStart);
      w = stream->readRawUInt16();
      // The last word of a chain gives all its bits.
      const bool last = !from28 || k == 4;
      bits |= static_cast<std::uint64_t>(last ? w : w & kPartMask) << shift;
      shift += 15;
      if (last)
        break;
    }
    // The text ends where the highest size word begins.
    stringEnd = static_cast<std::uint64_t>(word);
  }
  seekTo(*stream, back);
  endBit = static_cast<unsigned long>(stringEnd);
  size = static_cast<unsigned long>(bits);
}

// Splits a bit-counted array in two: the text is copied into strings, and data is cut to the bits
// before it. Flag and size words are dropped from both.
void QVDwgR21FileSplitStream::extractStrData(QVDB::BitBinaryData& data, QVDB::BitBinaryData& strings) {
  QVDwgStream s;
  s.OpenR(&data);
  unsigned long stringEnd = data.getBitSize();
  unsigned long size = 0;
  ReadStrDataLength(&s, stringEnd, size);
  if (size > stringEnd)
    throw std::logic_error(Msg::kSeekOutOfRange);
  seekTo(s, stringEnd - size);
  // Ends the stream before the size words, so ReadEndBits() takes the text alone.
  s.setStreamEndBit(stringEnd);
  s.ReadEndBits(strings);
  data.setBitSize(stringEnd - size);
}

namespace {

// A bare writer that lays out text-size words as a 2007 file does.
class R21TrailerStream : public QVDwgStream {
 public:
  QVDB::ErrorStatus dwgVersion(QVDB::AcDbDwgVersion& version,
                               QVDB::MaintenanceReleaseVersion& maintenance) const override {
    // 27 is below kLongTextSizes, so appendStrData() writes at most two size words.
    version = static_cast<QVDB::AcDbDwgVersion>(27);
    maintenance = QVDB::kMRelease0;
    return QVDB::eOk;
  }
};

}  // namespace

// The reverse of extractStrData(). With 10 data bits and 5 text bits, the text takes bits 10 to
// 14, the size word 15 to 30 and the flag bit 31, so the new bit count is 32. Empty strings still
// add the false flag.
void QVDwgR21FileSplitStream::appendStrData(QVDB::BitBinaryData& data, const QVDB::BitBinaryData& strings) {
  const unsigned long dataBits = data.getBitSize();
  // The written part only: bytes past the bit count are not data.
  data.resize(static_cast<unsigned>((dataBits + 7) / 8));
  R21TrailerStream s;
  s.OpenW(&data);
  // Goes on inside the last byte, right after the last data bit, rather than at the next whole
  // byte.
  s.seek(static_cast<long>(dataBits), QVDB::kSeekFromStart);
  appendStrData(&s, strings, strings.getBitSize());
  const std::uint64_t end = s.InternalTell();
  s.Close();
  data.setBitSize(static_cast<unsigned long>(end));
}

// ============================================= R2010 split stream

QVDwgR24FileSplitStream::QVDwgR24FileSplitStream() = default;

QVDwgR24FileSplitStream::~QVDwgR24FileSplitStream() = default;

// From 28 the handle start is left out of the record, so no reserved size is filled in.
void QVDwgR24FileSplitStream::Close() { closeRecord(!layoutFrom28()); }

void QVDwgR24FileSplitStream::ReadInitData() {
  if (!layoutFrom28()) {
    QVDwgR21FileSplitStream::ReadInitData();
    return;
  }
  if (!idsSeparated())
    return;
  // Nothing is read from the record here, so m_idStreamPos must be set after opening and before
  // this call.
  if (m_idStreamPos <= streamEndBit())
    setStreamEndBit(m_idStreamPos);
  locateStrings();
}

unsigned short QVDwgR24FileSplitStream::ReadDwgType() {
  if (!layoutFrom28())
    return QVDwgR21FileSplitStream::ReadDwgType();
  // A two-bit selector comes first. 0 is followed by a byte, 1 by a byte counted from kOtOffset,
  // and both 2 and 3 by the full 16 bits.
  switch (InternalRdUInt2()) {
    case 0:
      return InternalRdUInt8();
    case 1:
      return static_cast<unsigned short>(InternalRdUInt8() + kOtOffset);
    default:
      return InternalRdUInt16();
  }
}

void QVDwgR24FileSplitStream::WriteDwgType(unsigned short type) {
  if (!layoutFrom28()) {
    QVDwgR21FileSplitStream::WriteDwgType(type);
    return;
  }
  if (type <= 0xFF) {
    InternalWrUInt2(0);
    // Types up to 0xFF take 10 bits in all, as do 0x1F0 to 0x2EF in the second form: 0x200 becomes
    // selector 1 and byte 0x10. Those between, such as 0x100, and those above need 18 bits.
    InternalWrUInt8(static_cast<unsigned char>(type));
  } else if (type >= kOtOffset && type - kOtOffset <= 0xFF) {
    InternalWrUInt2(1);
    InternalWrUInt8(static_cast<unsigned char>(type - kOtOffset));
  } else {
    InternalWrUInt2(2);
    writeRawUInt16(type);
  }
}
