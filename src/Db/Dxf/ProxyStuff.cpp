/*
 * Keeps the data of an object held as a proxy, carries them between DWG, DXF and an XML dump, and
 * turns the proxy into a real object once its class can make one. QVProxyStuff holds a bit block,
 * a string block, a list of typed ids and the version the data belong to; ProxyDxfUnknownData
 * reads and writes the same two blocks as a list of DXF groups ended by code 0. Readers fill the
 * blocks, and writers either replay them as groups or copy their bits. adjustProxyForSave must run
 * before a save, since the flag it sets decides whether a header is written, and the writers clear
 * it.
 */
#include "Dxf/ProxyStuff.h"

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/DxfCode.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DwgProxyFiler.h>
#include <QV/Db/DwgStreams.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "Objects/DbObjectImpl.h"
#include "Entity/EntityImpl.h"
#include "Database/StubEx.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// A proxy record of this class number with data of version 25 holds a
// colour object.
constexpr int kColorClassNumber = 83;
// Proxy records label their data from AC1500 on.
constexpr int kLastUnlabelledVersion = 21;
constexpr int kColorDataVersion = 25;
constexpr wchar_t kColorClassName[] = L"AcDbColor";
constexpr wchar_t kEntityClassName[] = L"AcDbEntity";
constexpr wchar_t kEvalGraphClassName[] = L"AcDbEvalGraph";
constexpr wchar_t kClassNamePrefix[] = L"cn:";
constexpr wchar_t kRoundTripMarker[] = L"AcadProxyRoundTripData";
constexpr char kUnexpectedProxyFormatLog[] = "sidUnexpectedProxyFormat";
// An empty graphics record: its total size and no primitives.
constexpr unsigned char kEmptyGraphics[8] = {8, 0, 0, 0, 0, 0, 0, 0};

// Compares names along the chain of parents, the class itself included. A null class gives false,
// so getItemClassId treats a proxy without a class as a plain object.
bool derivesFrom(const QVRxClass* cls, const wchar_t* name) {
  for (; cls != nullptr; cls = cls->myParent())
    if (cls->name() == name)
      return true;
  return false;
}

// Values of these kinds live in the string block, and the data block holds just their code. Every
// pass over the groups asks this same function; if one sorted kinds differently, the two blocks
// would fall out of step.
bool isTextKind(int type) {
  return type == QVDxfCode::Name || type == QVDxfCode::String || type == QVDxfCode::LayerName ||
         type == QVDxfCode::Handle;
}

// A range test, so it depends on the id kinds standing next to each other in the enum.
bool isIdKind(int type) { return type >= QVDxfCode::ObjectId && type <= QVDxfCode::HardOwnershipId; }

// The version takes the low half and the maintenance release the high half: version 25 with
// release 3 gives 0x00030019, or 196633. The readers undo it with & 0xFFFF and >> 16.
std::uint32_t versionWord(unsigned short version, int maintenance) {
  return static_cast<std::uint32_t>(version) | (static_cast<std::uint32_t>(maintenance) << 16);
}

QVDbDatabaseImpl* databaseImplOf(QVDbDatabase* database) {
  return database != nullptr ? QVDbDatabaseImpl::getImpl(database) : nullptr;
}

// The number of the original class in the drawing's class list; 0 without.
unsigned short classNumberOf(QVDbDatabase* database, const QVRxClass* cls) {
  QVDbDatabaseImpl* impl = databaseImplOf(database);
  return impl != nullptr && cls != nullptr ? impl->classId(cls->name()) : 0;
}

// Whole bytes of a declared bit count, with the bytes received: the count
// must fit them and need their last byte.
// Writers of other programs leave one spare byte after whole-byte data
// (320 bits in 41 bytes); more than that is damage.
bool bitSizeFits(std::uint64_t bits, std::size_t bytes) {
  // With 320 bits, 41 bytes pass since 336 > 328, and 42 bytes fail since 336 is not above 336.
  // The first test also keeps bits + 16 from overflowing, as bits is bounded by then.
  return bits <= 8ull * bytes && bits + 16 > 8ull * bytes;
}

// A record stream writes a soft pointer to an object it does not hold as
// handle 0; the kept reference stays as it was read.
void writeKeptSoftPointer(QVDbDwgFiler* filer, const QVDbObjectId& id) {
  // The special path is for an id that is set but leads to no object, on a split stream. Null ids,
  // valid ids and other filers take the ordinary call.
  auto* split = dynamic_cast<QVDwgFileSplitStream*>(filer);
  if (split == nullptr || id.isNull() || id.isValid()) {
    filer->WriteSoftPointerId(id);
    return;
  }
  // References may have a stream of their own; written to the data stream in that case, the handle
  // would end up among the object's fields.
  QVDwgFileStream& target = split->idsSeparated() ? split->handleStream() : *split;
  target.WriteBitHRef(QVDB::kSoftPointerRef, id.handle());
}

// The bits as they are: a bit stream appends them at once; any other filer
// gets the whole bytes and then each bit left.
void writeBits(QVDbDwgFiler* filer, const QVDB::BitBinaryData& bits) {
  if (auto* stream = dynamic_cast<QVDwgStream*>(filer)) {
    stream->WriteEndBits(bits);
    return;
  }
  const unsigned long whole = bits.getBitSize() / 8;
  if (whole != 0)
    filer->WriteBytes(bits.data(), static_cast<unsigned>(whole));
  // Bits are numbered from the top of each byte. For 19 bits, two bytes go out whole and then bits
  // 16 to 18, taken from the third byte with shifts 7, 6 and 5.
  for (unsigned long bit = 8 * whole; bit < bits.getBitSize(); ++bit)
    filer->WriteBool(((bits.data()[bit / 8] >> (7 - bit % 8)) & 1) != 0);
}

// Kept DXF data carry string data of their own only when their last bit,
// the flag of a string block, is set; a replayed group list ends with a
// zero code, whose last bit is clear.
bool endsWithStringData(const QVDB::BitBinaryData& data) {
  // Looks at the last bit in use, not the last bit of the last byte: with 19 bits it is bit 5 of
  // the third byte. Empty data hold no flag and give false.
  const unsigned long bits = data.getBitSize();
  return bits != 0 && ((data.data()[(bits - 1) / 8] >> (7 - (bits - 1) % 8)) & 1) != 0;
}

// The string block off the end of `data`, when it is one; else both stay.
void splitStringData(QVDB::BitBinaryData& data, QVDB::BitBinaryData& strings) {
  // The split works on copies, so a throw halfway leaves both of the caller's blocks as they were.
  QVDB::BitBinaryData rest = data;
  QVDB::BitBinaryData split;
  try {
    QVDwgR21FileSplitStream::extractStrData(rest, split);
  } catch (const std::exception&) {
    return;
  }
  data = rest;
  strings = split;
}

// An id of another kind is left out without an error, so a reader that counts ids would find one
// fewer.
void writeIdByKind(QVDbDwgFiler* filer, const QVDbObjectId& id, int kind) {
  switch (kind) {
    case QVDB::kSoftPointerRef:
      writeKeptSoftPointer(filer, id);
      break;
    case QVDB::kHardPointerRef:
      filer->WriteHardPointerId(id);
      break;
    case QVDB::kSoftOwnershipRef:
      filer->WriteSoftOwnershipId(id);
      break;
    case QVDB::kHardOwnershipRef:
      filer->WriteHardOwnershipId(id);
      break;
    default:
      break;
  }
}

}  // namespace

// ============================================================ kept DXF groups

void ProxyDxfUnknownData::openForReading() {
  // Opening puts both streams back at their start. Each pass over the groups begins with this
  // call, because a check such as isGroupList leaves the streams wherever it stopped.
  m_data.OpenR(&m_owner.binaryData());
  m_strings.OpenR(&m_owner.stringData());
}

namespace {

// UTF-16 units of a text, as the string data keep it.
std::size_t utf16Units(const QVDB::String& text) {
  // Where wchar_t has 32 bits, a character above 0xFFFF takes two UTF-16 units, so counting
  // characters alone could let through a text too long for its length field.
  std::size_t units = 0;
  for (const wchar_t* c = text.c_str(); *c != 0; ++c)
    units += static_cast<std::uint32_t>(*c) > 0xFFFF ? 2 : 1;
  return units;
}

// Lengths are stored in a 16-bit field and read back as unsigned: 65535 is written as the short -1
// and returns as 65535. One more would return as 0.
constexpr std::size_t kMaxKeptLength = 0xFFFF;

}  // namespace

// Turns the remaining groups of an object into the kept form: codes and numbers go to the data
// block, texts to the string block and ids to m_ids. The values carry no type of their own, so a
// reader derives it from the code by the same rules. Extended data are left to the caller.
QVDB::ErrorStatus ProxyDxfUnknownData::ReadData(QVDbDxfFiler& filer) {
  m_data.OpenW(&m_owner.binaryData());
  m_strings.OpenW(&m_owner.stringData());
  m_ids.clear();
  // A value whose length the 16-bit length field cannot hold: the rest of
  // the object is still read, and nothing of it is kept.
  bool refused = false;
  if (!filer.atEndOfObject()) {
    while (!filer.atExtendedData()) {
      const int code = filer.nextItem();
      const int type = QVDxfCode::GetType(code);
      if (type == QVDxfCode::Unknown)
        QV_FATAL();
      // The code is written before the value is looked at, so text and id groups leave their code
      // here too. That keeps the order of the groups, while the values wait in their own lists.
      m_data.WriteInt16(static_cast<short>(code));
      if (isTextKind(type)) {
        const QVDB::String text = filer.ReadString();
        if (utf16Units(text) > kMaxKeptLength)
          refused = true;
        else
          m_strings.WriteString(text);
      } else if (isIdKind(type)) {
        // The id is listed as a soft pointer whatever its group code says; the code in the data
        // block still tells a DXF writer the original kind.
        m_ids.push_back(QVDbTypedId(filer.ReadObjectId(), QVDB::kSoftPointerRef));
      } else {
        switch (type) {
          case QVDxfCode::Bool:
            // Booleans and 8-bit numbers are kept as 16-bit ones, so every pass over the kept form
            // must read them back with ReadInt16.
            m_data.WriteInt16(filer.ReadBool() ? 1 : 0);
            break;
          case QVDxfCode::Integer8:
            m_data.WriteInt16(filer.ReadInt8());
            break;
          case QVDxfCode::Integer16:
            m_data.WriteInt16(filer.ReadInt16());
            break;
          case QVDxfCode::Integer32:
            m_data.WriteInt32(filer.ReadInt32());
            break;
          case QVDxfCode::Double:
            m_data.WriteDouble(filer.ReadDouble());
            break;
          case QVDxfCode::Angle:
            m_data.WriteDouble(filer.ReadAngle());
            break;
          case QVDxfCode::Point: {
            QVGePoint3d point;
            filer.ReadPoint3d(point);
            m_data.WritePoint3d(point);
            break;
          }
          case QVDxfCode::BinaryChunk: {
            QVDB::BinaryData chunk;
            filer.ReadBinaryChunk(chunk);
            if (chunk.size() > kMaxKeptLength) {
              refused = true;
              break;
            }
            m_data.WriteInt16(static_cast<short>(static_cast<unsigned short>(chunk.size())));
            m_data.WriteBytes(chunk.data(), chunk.size());
            break;
          }
          case QVDxfCode::Integer64:
            m_data.WriteInt64(filer.ReadInt64());
            break;
          default:
            QV_FATAL();
        }
      }
      if (filer.atEndOfObject())
        break;
    }
  }
  // Ends the list. An object without groups still gets this zero, which makes it a valid empty
  // list for isGroupList.
  m_data.WriteInt16(0);
  // The positions are taken while the streams are open, as the exact bit counts are needed:
  // isGroupList compares its end position with them, and a size rounded up to bytes would fail.
  const unsigned long dataBits = static_cast<unsigned long>(m_data.InternalTell());
  const unsigned long stringBits = static_cast<unsigned long>(m_strings.InternalTell());
  m_data.Close();
  m_strings.Close();
  // Both bit sizes are cleared with the bytes, so a refused object leaves no half-kept list
  // behind.
  if (refused) {
    m_owner.binaryData().clear();
    m_owner.stringData().clear();
    m_owner.binaryData().setBitSize(0);
    m_owner.stringData().setBitSize(0);
    m_ids.clear();
    return QVDB::eStringTooLong;
  }
  m_owner.binaryData().setBitSize(dataBits);
  m_owner.stringData().setBitSize(stringBits);
  return QVDB::eOk;
}

// Replays the kept groups into a DXF file. Texts and ids are taken from their lists in order, one
// for each matching code, so neither list may be sorted or thinned out.
void ProxyDxfUnknownData::WriteData(QVDbDxfFiler& filer) {
  openForReading();
  // Data that came from a DWG file have their ids in the proxy's list only.
  const QVArray<QVDbTypedId>& ids = m_ids.empty() ? m_owner.ids() : m_ids;
  unsigned nextId = 0;
  for (;;) {
    const int code = m_data.ReadInt16();
    if (code == 0)
      break;
    const int type = QVDxfCode::GetType(code);
    if (type == QVDxfCode::Name) {
      filer.WriteName(code, m_strings.ReadString());
    } else if (isTextKind(type)) {
      filer.WriteString(code, m_strings.ReadString());
    } else if (isIdKind(type)) {
      // If the list runs out, a null id is written, so the group keeps its place and the groups
      // after it stay in order.
      filer.WriteObjectId(code, nextId < ids.size() ? QVDbObjectId(ids[nextId]) : QVDbObjectId());
      ++nextId;
    } else {
      switch (type) {
        case QVDxfCode::Bool:
          filer.WriteBool(code, m_data.ReadInt16() != 0);
          break;
        case QVDxfCode::Integer8:
          filer.WriteInt8(code, static_cast<signed char>(m_data.ReadInt16()));
          break;
        case QVDxfCode::Integer16:
          filer.WriteInt16(code, m_data.ReadInt16());
          break;
        case QVDxfCode::Integer32:
          filer.WriteInt32(code, m_data.ReadInt32());
          break;
        case QVDxfCode::Double:
          filer.WriteDouble(code, m_data.ReadDouble());
          break;
        case QVDxfCode::Angle:
          filer.WriteAngle(code, m_data.ReadDouble());
          break;
        case QVDxfCode::Point:
          filer.WritePoint3d(code, m_data.ReadPoint3d());
          break;
        case QVDxfCode::BinaryChunk: {
          // Through unsigned short, or a chunk of 40000 bytes would come back as -25536.
          const unsigned size = static_cast<unsigned short>(m_data.ReadInt16());
          QVDB::BinaryData chunk;
          chunk.resize(size);
          m_data.ReadBytes(chunk.data(), size);
          filer.WriteBinaryChunk(code, chunk.data(), size);
          break;
        }
        case QVDxfCode::Integer64:
          filer.WriteInt64(code, static_cast<long>(m_data.ReadInt64()));
          break;
        default:
          QV_FATAL();
      }
    }
  }
}

// Replays the groups in the value types of a DWG record: a boolean goes out by WriteBool and an
// 8-bit number by WriteInt8, although both are kept as 16-bit values. keptFromReplay is the exact
// reverse, so a change to one needs the same change in the other.
void ProxyDxfUnknownData::WriteData(QVDbDwgFiler& filer) {
  openForReading();
  for (;;) {
    const short code = m_data.ReadInt16();
    if (code == 0)
      break;
    filer.WriteInt16(code);
    const int type = QVDxfCode::GetType(code);
    if (isTextKind(type)) {
      filer.WriteString(m_strings.ReadString());
    } else if (isIdKind(type)) {
      // The ids follow with the proxy's other ids.
    } else {
      switch (type) {
        case QVDxfCode::Bool:
          filer.WriteBool(m_data.ReadInt16() != 0);
          break;
        case QVDxfCode::Integer8:
          filer.WriteInt8(static_cast<signed char>(m_data.ReadInt16()));
          break;
        case QVDxfCode::Integer16:
          filer.WriteInt16(m_data.ReadInt16());
          break;
        case QVDxfCode::Integer32:
          filer.WriteInt32(m_data.ReadInt32());
          break;
        case QVDxfCode::Double:
        case QVDxfCode::Angle:
          filer.WriteDouble(m_data.ReadDouble());
          break;
        case QVDxfCode::Point:
          filer.WritePoint3d(m_data.ReadPoint3d());
          break;
        case QVDxfCode::BinaryChunk: {
          const short size = m_data.ReadInt16();
          QVDB::BinaryData chunk;
          chunk.resize(static_cast<unsigned short>(size));
          m_data.ReadBytes(chunk.data(), chunk.size());
          filer.WriteInt16(size);
          filer.WriteBytes(chunk.data(), chunk.size());
          break;
        }
        case QVDxfCode::Integer64:
          filer.WriteInt64(m_data.ReadInt64());
          break;
        default:
          QV_FATAL();
      }
    }
  }
  // The closing zero goes out as well; keptFromReplay finds the end of the list by it.
  filer.WriteInt16(0);
}

// Reads a replay from a DWG record and writes the kept form of it into the two output streams. Id
// groups give just their code, since the ids follow with the record's references. A code of
// unknown kind gives false, because the size of its value, and so the start of the next group,
// cannot be told.
bool ProxyDxfUnknownData::keptFromReplay(QVDwgStream& in, QVDwgStream& bits, QVDwgR21Stream& texts,
                                         unsigned& textCount) {
  for (;;) {
    const short code = in.ReadInt16();
    // Written before the test for zero, so the kept list gets its own ending.
    bits.WriteInt16(code);
    if (code == 0)
      return true;
    const int type = QVDxfCode::GetType(code);
    if (isTextKind(type)) {
      QVDB::String text;
      in.ReadString(text);
      texts.WriteString(text);
      ++textCount;
      continue;
    }
    if (isIdKind(type))
      continue;
    switch (type) {
      case QVDxfCode::Bool:
        bits.WriteInt16(in.ReadBool() ? 1 : 0);
        break;
      case QVDxfCode::Integer8:
        bits.WriteInt16(in.ReadInt8());
        break;
      case QVDxfCode::Integer16:
        bits.WriteInt16(in.ReadInt16());
        break;
      case QVDxfCode::Integer32:
        bits.WriteInt32(in.ReadInt32());
        break;
      case QVDxfCode::Double:
      case QVDxfCode::Angle:
        bits.WriteDouble(in.ReadDouble());
        break;
      case QVDxfCode::Point:
        bits.WritePoint3d(in.ReadPoint3d());
        break;
      case QVDxfCode::BinaryChunk: {
        const short size = in.ReadInt16();
        QVDB::BinaryData chunk;
        chunk.resize(static_cast<unsigned short>(size));
        in.ReadBytes(chunk.data(), static_cast<unsigned>(chunk.size()));
        bits.WriteInt16(size);
        bits.WriteBytes(chunk.data(), static_cast<unsigned>(chunk.size()));
        break;
      }
      case QVDxfCode::Integer64:
        bits.WriteInt64(in.ReadInt64());
        break;
      default:
        return false;
    }
  }
}

// Tries to read the owner's bits as a replay of groups and swaps in the kept form if that works.
// The result is built in local blocks and assigned at the very end, so on failure the owner keeps
// its bits and writes them out unchanged.
bool ProxyDxfUnknownData::takeReplay(QVDbFilerController* controller, int version) {
  // Texts of records from AC1021 on are apart from the data: a replay of
  // such a record has none.
  constexpr int kFirstTextsApartVersion = 26;
  // Matches the choice in dwgOutKeptData: from version 26 on, groups are replayed when they have
  // no texts, and up to 25 when they have some. Groups taken here against that rule would be saved
  // at the same version as bits instead of a replay.
  const bool textsApart = version >= kFirstTextsApartVersion;
  if (textsApart && !m_owner.stringData().empty())
    return false;
  QVDwgStream in;
  in.setController(controller);
  in.OpenR(&m_owner.binaryData());
  QVDB::BitBinaryData bits;
  QVDB::BitBinaryData texts;
  QVDwgStream bitsOut;
  bitsOut.OpenW(&bits);
  QVDwgR21Stream textsOut;
  textsOut.OpenW(&texts);
  unsigned textCount = 0;
  bool whole = false;
  try {
    // Reading must end exactly at the last bit. Foreign data may happen to hold a zero code early
    // on, and what follows it would be lost if they were taken for groups.
    whole = keptFromReplay(in, bitsOut, textsOut, textCount) &&
            in.InternalTell() == m_owner.binaryData().getBitSize();
  } catch (...) {
    // Bits that are no replay may well make the reader throw; that is an answer here, not an
    // error.
    whole = false;
  }
  const unsigned long bitCount = static_cast<unsigned long>(bitsOut.InternalTell());
  const unsigned long textBits = static_cast<unsigned long>(textsOut.InternalTell());
  bitsOut.Close();
  textsOut.Close();
  // The record a save writes of the kept groups must be this one again.
  if (!whole || (textsApart ? textCount != 0 : textCount == 0))
    return false;
  bits.setBitSize(bitCount);
  texts.setBitSize(textBits);
  m_owner.binaryData() = bits;
  m_owner.stringData() = texts;
  return true;
}

// A trial read that tells whether the blocks form a complete group list: known codes up to the
// zero, with both blocks used up to their last bit. Writers ask this before a replay, since
// WriteData gives up on a code it does not know.
bool ProxyDxfUnknownData::isGroupList() {
  try {
    openForReading();
    for (;;) {
      const int code = m_data.ReadInt16();
      if (code == 0)
        return m_data.InternalTell() == m_owner.binaryData().getBitSize() &&
               m_strings.InternalTell() == m_owner.stringData().getBitSize();
      const int type = QVDxfCode::GetType(code);
      if (isTextKind(type)) {
        m_strings.ReadString();
      } else if (isIdKind(type)) {
        // Id groups have no value in either block, so the next code follows at once.
        continue;
      } else {
        switch (type) {
          case QVDxfCode::Bool:
          case QVDxfCode::Integer8:
          case QVDxfCode::Integer16:
            m_data.ReadInt16();
            break;
          case QVDxfCode::Integer32:
            m_data.ReadInt32();
            break;
          case QVDxfCode::Double:
          case QVDxfCode::Angle:
            m_data.ReadDouble();
            break;
          case QVDxfCode::Point:
            m_data.ReadPoint3d();
            break;
          case QVDxfCode::BinaryChunk: {
            // The chunk is passed over, not read: 10 bytes move the position by 80 bits.
            const unsigned size = static_cast<unsigned short>(m_data.ReadInt16());
            if (size > 0)
              m_data.seek(static_cast<long>(8u * size), QVDB::kSeekFromCurrent);
            break;
          }
          case QVDxfCode::Integer64:
            m_data.ReadInt64();
            break;
          default:
            return false;
        }
      }
    }
  } catch (const std::exception&) {
    return false;
  }
}

// The XML form covers texts, binary chunks and ids. One group of another kind, such as a double,
// gives false, and the caller then dumps the raw bits.
bool ProxyDxfUnknownData::hasXmlForm() {
  if (!isGroupList())
    return false;
  // Opened again because the check above has read both streams to their end.
  openForReading();
  for (;;) {
    const int code = m_data.ReadInt16();
    if (code == 0)
      return true;
    const int type = QVDxfCode::GetType(code);
    if (isTextKind(type)) {
      m_strings.ReadString();
    } else if (type == QVDxfCode::BinaryChunk) {
      const unsigned size = static_cast<unsigned short>(m_data.ReadInt16());
      if (size > 0)
        m_data.seek(static_cast<long>(8u * size), QVDB::kSeekFromCurrent);
    } else if (!isIdKind(type)) {
      return false;
    }
  }
}

// Writes one child per group, and expects hasXmlForm to have said yes, as another kind of value is
// fatal here. An id group shows its code alone; the ids themselves are listed later by
// QVProxyStuff::WriteXmlDump.
void ProxyDxfUnknownData::WriteXmlDump(IQVXmlDBFiler& filer) {
  openForReading();
  for (;;) {
    std::int32_t code = m_data.ReadInt16();
    if (code == 0)
      break;
    IQVXmlDBFiler* child = filer.AddChildFiler(L"ProxyDxfUnknownData");
    if (child == nullptr)
      QV_FATAL();
    child->WriteInt32(code, L"code", -1, true);
    const int type = QVDxfCode::GetType(code);
    if (isTextKind(type)) {
      const QVDB::String text = m_strings.ReadString();
      child->WriteString(std::wstring(text.c_str()), L"value", -1, true);
    } else if (type == QVDxfCode::BinaryChunk) {
      std::int16_t size = m_data.ReadInt16();
      QVDB::BinaryData chunk;
      chunk.resize(static_cast<std::uint16_t>(size));
      m_data.ReadBytes(chunk.data(), chunk.size());
      child->WriteInt16(size, L"BinaryDataSize", -1, false);
      child->WriteBytes(chunk.data(), chunk.size(), L"BinaryData", -1, false);
    } else if (!isIdKind(type)) {
      QV_FATAL();
    }
  }
}

// ============================================================ proxy data

QVProxyStuff::QVProxyStuff() : m_unknownData(*this) {}

QVProxyStuff::~QVProxyStuff() = default;

QVDbObject* QVProxyStuff::getObject() const { QV_NOT_IMPLEMENTED("getObject"); }

QVRxClass* QVProxyStuff::saveAsClass(QVRxClass*) { QV_NOT_IMPLEMENTED("saveAsClass"); }

unsigned short QVProxyStuff::getItemClassId() const {
  // A class of the drawing's list knows whether its objects are entities.
  if (const auto* listed = dynamic_cast<const QVProxyClass*>(m_pOriginalClass))
    return listed->getItemClassId();
  // A class that is not from the drawing's list has no such record, so its ancestors decide
  // whether it counts as an entity.
  return getGroupCode(derivesFrom(m_pOriginalClass, kEntityClassName));
}

// Tells whether a file of the given type and version can hold these data. Records up to version 21
// do not state the version of their data, so data in DWG form must be of the file's own version
// there; groups of DXF form pass in a DWG file but not in a DXF one.
bool QVProxyStuff::keptBy(QVDB::SaveFileType type, int version) const {
  if (version > kLastUnlabelledVersion)
    return true;
  if (type == QVDB::kDxf)
    return !m_bOriginalDataFormatIsDxf && m_dataVersion == version;
  return m_bOriginalDataFormatIsDxf || m_dataVersion == version;
}

// Tells whether the maintenance release survives a DWG save. A record with a header stores it;
// data saved in their original form have no header, and their reader takes the release from the
// file, so the two must agree.
bool QVProxyStuff::releaseKeptByDwg(int version, int writerMaintenance) const {
  constexpr int kFirstLabelledVersion = 22;
  // Older records carry no release: their read gives the file's.
  if (version < kFirstLabelledVersion)
    return m_dataVersion == version && m_maintenanceVersion == writerMaintenance;
  const bool original = !m_bOriginalDataFormatIsDxf && version >= kFirstLabelledVersion && version == m_dataVersion;
  return !original || m_maintenanceVersion == writerMaintenance;
}

bool QVProxyStuff::releaseKeptByDxf(int version, int fileMaintenance) const {
  constexpr int kFirstLabelledVersion = 22;
  return version >= kFirstLabelledVersion || m_maintenanceVersion == fileMaintenance;
}

// Reads data saved in their original form. Such a record does not say which version wrote it, so
// version and release come from the file itself, and the data are of DWG form by definition.
QVDB::ErrorStatus QVProxyStuff::dwgInWithoutHeader(QVDbDwgFiler* filer) {
  QVDB::AcDbDwgVersion version;
  QVDB::MaintenanceReleaseVersion maintenance;
  const QVDB::ErrorStatus status = filer->dwgVersion(version, maintenance);
  if (status != QVDB::eOk)
    return status;
  setDataVersion(version);
  setMaintenanceVersion(maintenance);
  m_bOriginalDataFormatIsDxf = false;
  return dwgInKeptData(filer);
}

QVDB::ErrorStatus QVProxyStuff::dwgInFields(QVDbDwgFiler* filer) {
  if (filer->filerType() != QVDB::kFileFiler)
    QV_NOT_IMPLEMENTED("dwgInFields");
  // The order matches the memory image part of dwgOutFields. The blocks and ids are not part of an
  // image and stay as they are.
  if (filer->isMemoryImage()) {
    m_dataVersion = static_cast<unsigned short>(filer->ReadInt16());
    m_maintenanceVersion = filer->ReadInt32();
    m_bOriginalDataFormatIsDxf = filer->ReadBool();
    m_bSaveInOrigFormat = filer->ReadBool();
    m_bClassFromFile = filer->ReadBool();
    return QVDB::eOk;
  }
  // With the class already set, the record is the object's own data and has no proxy header to
  // read.
  if (m_pOriginalClass != nullptr)
    return dwgInWithoutHeader(filer);

  const int version = filer->DwgVersion();
  // The header grew with the versions, and each test here has its twin in dwgOutFileFields. Values
  // without a use are still read, or the following fields would start at the wrong bit.
  if (version < 22)
    filer->ReadInt32();
  const int classNumber = filer->ReadInt32();
  if (version >= 24)
    filer->ReadString();
  if (version >= 22 && version <= 31) {
    // For example, 196633 splits into version 25 and release 3.
    const std::uint32_t word = static_cast<std::uint32_t>(filer->ReadInt32());
    m_dataVersion = static_cast<unsigned short>(word & 0xFFFF);
    m_maintenanceVersion = static_cast<int>(word >> 16);
  } else if (version >= 32) {
    m_dataVersion = static_cast<unsigned short>(filer->ReadInt16());
    m_maintenanceVersion = filer->ReadInt32();
  } else {
    // Old records carry no version of their own.
    m_dataVersion = static_cast<unsigned short>(version);
    m_maintenanceVersion = 0;
  }
  if (version >= 22) {
    m_bOriginalDataFormatIsDxf = filer->ReadBool();
    // Records of DXF form repeat the item class and the class number; both are read to move past
    // them.
    if (m_bOriginalDataFormatIsDxf) {
      filer->ReadInt32();
      filer->ReadInt32();
    }
  } else {
    // Old records have no flag for the form. Taking them as DXF makes dwgInKeptData test the bits
    // as a list of groups.
    m_bOriginalDataFormatIsDxf = true;
  }

  QVDbFilerController* controller = filer->controller();
  // The range is tested before the number is narrowed; otherwise 65537 would pass as class 1.
  QVRxClass* cls = controller != nullptr && classNumber >= 0 && classNumber <= 0xFFFF
                       ? controller->getClass(static_cast<unsigned short>(classNumber))
                       : nullptr;
  if (cls == nullptr && classNumber == kColorClassNumber && m_dataVersion == kColorDataVersion)
    cls = dwgClassMapDesc(kColorClassName);
  if (cls == nullptr) {
    Log::Get("base")->critical(QVDB::DbMessages::kInternalErrorLog, "dwgInFields", __FILE__, __LINE__);
    return QVDB::eNoClassId;
  }
  m_pOriginalClass = cls;
  m_bClassFromFile = true;
  return dwgInKeptData(filer);
}

QVDB::ErrorStatus QVProxyStuff::dwgInKeptData(QVDbDwgFiler* filer) {
  auto* stream = dynamic_cast<QVDwgFileSplitStream*>(filer);
  if (stream == nullptr)
    return QVDB::eInvalidInput;
  const int version = filer->DwgVersion();
  // Reading appends nothing to earlier data: blocks and ids start empty, so a proxy read twice
  // does not hold its contents twice.
  m_BinaryData = QVDB::BitBinaryData();
  m_StringData = QVDB::BitBinaryData();
  m_ids.clear();
  stream->ReadEndBits(m_BinaryData);
  // String data reach the string block in one of three ways. A record with a string stream gives
  // it directly. In versions 22 to 25, newer data of DWG form have the strings joined to the end
  // of the bits and are split. Data of DXF form are split just when their last bit flags a string
  // block, and a split that fails there leaves them whole.
  QVDwgR21Stream* strings = stream->getStrStream();
  if (strings != nullptr && strings->buffer() != nullptr)
    strings->ReadEndBits(m_StringData);
  else if (version >= 22 && version <= 25 && m_dataVersion >= 27 && !m_bOriginalDataFormatIsDxf)
    QVDwgR21FileSplitStream::extractStrData(m_BinaryData, m_StringData);
  else if (version >= 22 && version <= 25 && m_dataVersion >= 27 && endsWithStringData(m_BinaryData))
    splitStringData(m_BinaryData, m_StringData);

  // References are whole bytes from the read position on.
  QVDwgFileStream& handles = stream->handleStream();
  const std::uint64_t position = static_cast<std::uint64_t>(handles.tell());
  std::uint64_t end = handles.streamEndBit();
  // Cuts the end back to whole bytes after the current position: from bit 100 to 130 there are 30
  // bits, so the end becomes 124. The leftover bits are filler, and the loop below would take them
  // for one more reference.
  if (end > position)
    end -= (end - position) % 8;
  handles.setStreamEndBit(end);
  while (!handles.isEof()) {
    QVDB::ReferenceType kind = QVDB::kSoftPointerRef;
    const QVDbObjectId id = stream->ReadObjectId(&kind);
    m_ids.push_back(QVDbTypedId(id, static_cast<int>(kind)));
    // Soft pointers and null ids are kept in the list but not reported as references.
    if (!id.isNull() && kind != QVDB::kSoftPointerRef)
      handles.addReference(id, kind);
  }
  // DXF groups the record holds as their replay are kept as groups again,
  // which a DXF file writes as such.
  if (m_bOriginalDataFormatIsDxf && !m_unknownData.isGroupList())
    m_unknownData.takeReplay(filer->controller(), version);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVProxyStuff::dwgOutFields(QVDbDwgFiler* filer) const {
  // An image holds how the proxy stands; the data it keeps, which a save
  // only reads, stay where they are.
  if (filer->isMemoryImage()) {
    filer->WriteInt16(static_cast<short>(m_dataVersion));
    filer->WriteInt32(m_maintenanceVersion);
    filer->WriteBool(m_bOriginalDataFormatIsDxf);
    filer->WriteBool(m_bSaveInOrigFormat);
    filer->WriteBool(m_bClassFromFile);
    return QVDB::eOk;
  }
  if (filer->filerType() == QVDB::kFileFiler)
    return dwgOutFileFields(filer);
  return dwgOutOtherFields(filer);
}

QVDB::ErrorStatus QVProxyStuff::dwgOutFileFields(QVDbDwgFiler* filer) const {
  const int version = filer->DwgVersion();
  // Data saved in their original form go out without a header, as if the object itself had been
  // saved; dwgInWithoutHeader reads such a record.
  if (!m_bSaveInOrigFormat) {
    QVDbFilerController* controller = filer->controller();
    // Without a controller or a class the number is 0, and the record is written all the same.
    const int classNumber =
        controller != nullptr && m_pOriginalClass != nullptr ? controller->getClassId(m_pOriginalClass) : 0;
    const int itemClassId = getItemClassId();
    if (version < 22)
      filer->WriteInt32(itemClassId);
    filer->WriteInt32(classNumber);
    if (version >= 24) {
      // The name goes out behind its prefix; dwgInFields reads past this text and finds the class
      // by number.
      QVDB::String name(kClassNamePrefix);
      if (m_pOriginalClass != nullptr)
        name += m_pOriginalClass->name();
      filer->WriteString(name);
    }
    if (version >= 22 && version <= 31) {
      filer->WriteInt32(static_cast<int>(versionWord(m_dataVersion, m_maintenanceVersion)));
    } else if (version >= 32) {
      filer->WriteInt16(static_cast<short>(m_dataVersion));
      filer->WriteInt32(m_maintenanceVersion);
    }
    if (version >= 22) {
      filer->WriteBool(m_bOriginalDataFormatIsDxf);
      // Repeated for DXF form, where dwgInFields reads two more numbers.
      if (m_bOriginalDataFormatIsDxf) {
        filer->WriteInt32(itemClassId);
        filer->WriteInt32(classNumber);
      }
    }
  }
  dwgOutKeptData(filer);
  return QVDB::eOk;
}

// Writes the part that follows the header: the groups as a replay or the bits as they are, then
// the ids. The const_casts are needed because checking and replaying move the read streams inside
// m_unknownData; the kept blocks do not change.
void QVProxyStuff::dwgOutKeptData(QVDbDwgFiler* filer) const {
  const int version = filer->DwgVersion();
  const bool hasStrings = !m_StringData.empty();
  // Data of DXF form that came from a DWG file are no group list to replay:
  // they go out as they are.
  if (m_bOriginalDataFormatIsDxf && ((version >= 26 && !hasStrings) || (version <= 25 && hasStrings)) &&
      const_cast<ProxyDxfUnknownData&>(m_unknownData).isGroupList()) {
    const_cast<ProxyDxfUnknownData&>(m_unknownData).WriteData(*filer);
  } else {
    auto* stream = dynamic_cast<QVDwgStream*>(filer);
    writeBits(filer, m_BinaryData);
    // From version 26 on the strings go to the string stream, when the filer has one. Up to 25
    // there is no such stream, and the branch below joins them to the data bits.
    if (version >= 26 && hasStrings) {
      if (auto* split = dynamic_cast<QVDwgR21FileSplitStream*>(filer)) {
        if (QVDwgR21Stream* strings = split->getStrStream())
          strings->WriteEndBits(m_StringData);
      }
    } else if (version <= 25 && m_dataVersion >= 26 && (!m_bOriginalDataFormatIsDxf || hasStrings)) {
      if (stream == nullptr)
        QV_FATAL();
      // Data of DWG form from version 26 on get this block even when they have no strings, while
      // data of DXF form get it just when there are some.
      QVDwgR21FileSplitStream::appendStrData(stream, m_StringData, m_StringData.getBitSize());
    }
  }
  dwgOutIds(filer);
  // The flag holds for one save. A later save has to call adjustProxyForSave again, or it would
  // write a header.
  m_bSaveInOrigFormat = false;
}

// The order of the list is kept, since replayed groups pick up their ids by position.
void QVProxyStuff::dwgOutIds(QVDbDwgFiler* filer) const {
  for (const QVDbTypedId& id : m_ids)
    writeIdByKind(filer, id, id.getRefType());
}

QVDB::ErrorStatus QVProxyStuff::dwgOutOtherFields(QVDbDwgFiler* filer) const {
  const QVDB::FilerType type = filer->filerType();
  filer->WriteBool(m_bClassFromFile);
  filer->WriteBool(m_bOriginalDataFormatIsDxf);
  // Undo is refused after the two flags have been written, so the filer has already received them.
  if (type == QVDB::kUndoFiler)
    QV_NOT_IMPLEMENTED("dwgOutFields");
  // This is the bare address of the class, which has a meaning in the running process alone; a
  // wblock clone does not get it.
  if (type != QVDB::kWblockCloneFiler)
    filer->writeItem(static_cast<const void*>(m_pOriginalClass));
  if (filer->DwgVersion() >= 32) {
    filer->WriteInt16(static_cast<short>(m_dataVersion));
    filer->WriteInt32(m_maintenanceVersion);
  } else {
    filer->WriteInt32(static_cast<int>(versionWord(m_dataVersion, m_maintenanceVersion)));
  }
  // Each block goes out as byte size, bit size and bytes. Both sizes are needed: 19 bits fill 3
  // bytes, and the bytes alone would not tell that the last five bits are filler.
  for (const QVDB::BitBinaryData* block : {&m_BinaryData, &m_StringData}) {
    filer->WriteInt32(static_cast<int>(block->size()));
    filer->WriteInt32(static_cast<int>(block->getBitSize()));
    if (!block->empty())
      filer->WriteBytes(block->data(), block->size());
  }
  filer->WriteInt32(static_cast<int>(m_ids.size()));
  for (const QVDbTypedId& id : m_ids) {
    // The kind goes ahead of the id, so that a reader can tell which sort of reference follows.
    filer->WriteUInt8(static_cast<unsigned char>(id.getRefType()));
    writeIdByKind(filer, id, id.getRefType());
  }
  return QVDB::eOk;
}

// ============================================================ DXF

QVDB::ErrorStatus QVProxyStuff::dxfInFields(QVDbDxfFiler* filer) {
  if (filer == nullptr)
    return QVDB::eInvalidInput;
  m_BinaryData = QVDB::BitBinaryData();
  m_StringData = QVDB::BitBinaryData();
  m_ids.clear();
  QVDB::BinaryData graphics;
  QVDB::MaintenanceReleaseVersion maintenance;
  // The file's own version is the starting value; groups 71, 95 and 97 replace it when the record
  // states one.
  m_dataVersion = static_cast<unsigned short>(filer->DwgVersion(maintenance));
  m_maintenanceVersion = maintenance;
  const int version = filer->DwgVersion();

  // Groups 310 and 311 do not say what they hold, so the size group before them sets the target:
  // after 93 with 320, the chunks go to the data bits. A size of zero leaves the target alone, as
  // the writer sends no chunk after it.
  enum class Target { None, Graphics, Data, Strings };
  Target target = Target::None;
  std::uint64_t dataBits = 0;
  std::uint64_t stringBits = 0;
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 70:
        m_bOriginalDataFormatIsDxf = filer->ReadInt16() != 0;
        break;
      case 71:
        m_dataVersion = static_cast<unsigned short>(filer->ReadInt16());
        break;
      case 90:
        filer->ReadInt32();
        break;
      case 91: {
        const int number = filer->ReadInt32();
        QVDbFilerController* controller = filer->controller();
        // The bounds keep a number such as 65537 from being narrowed to class 1.
        QVProxyClass* cls = controller != nullptr && number >= 0 && number <= 0xFFFF
                                ? controller->getClass(static_cast<unsigned short>(number))
                                : nullptr;
        if (cls == nullptr)
          return QVDB::eNoClassId;
        m_pOriginalClass = cls;
        break;
      }
      case 92:
        filer->ReadInt32();
        target = Target::Graphics;
        break;
      case 160:
        // The stated graphics size is read past; the chunks that arrive decide the size.
        filer->ReadInt64();
        target = Target::Graphics;
        break;
      case 93:
      case 161:
        dataBits = code == 93 ? filer->ReadUInt32() : filer->ReadUInt64();
        if (dataBits != 0)
          target = Target::Data;
        break;
      case 96:
      case 162:
        stringBits = code == 96 ? filer->ReadUInt32() : filer->ReadUInt64();
        if (stringBits != 0)
          target = Target::Strings;
        break;
      case 94:
        filer->ReadInt32();
        break;
      case 95: {
        const std::uint32_t word = filer->ReadUInt32();
        m_dataVersion = static_cast<unsigned short>(word & 0xFFFF);
        m_maintenanceVersion = static_cast<int>(word >> 16);
        break;
      }
      case 97:
        m_maintenanceVersion = filer->ReadInt32();
        break;
      case 310:
      case 311: {
        QVDB::BinaryData chunk;
        filer->ReadBinaryChunk(chunk);
        QVDB::BinaryData* into = target == Target::Graphics ? &graphics
                                 : target == Target::Data   ? static_cast<QVDB::BinaryData*>(&m_BinaryData)
                                 : target == Target::Strings ? static_cast<QVDB::BinaryData*>(&m_StringData)
                                                             : nullptr;
        // A chunk with no size group before it has no place to go and is fatal.
        if (into == nullptr)
          QV_FATAL();
        // Grows as push_back would: data of many chunks reads in linear time.
        if (!chunk.empty())
          into->append(chunk.data(), chunk.data() + chunk.size());
        break;
      }
      case 330:
      case 340:
      case 350:
      case 360:
        // Codes 330, 340, 350 and 360 give kinds 0 to 3; dxfOutFields goes back with 330 + 10 *
        // kind.
        m_ids.push_back(QVDbTypedId(filer->ReadObjectId(), (code - 330) / 10));
        break;
      case 1: {
        // Files written without a controller name the class here in place of its number in group
        // 91.
        const QVDB::String name = filer->ReadString();
        QVDbDatabaseImpl* db = databaseImplOf(filer->database());
        QVProxyClass* cls = db != nullptr ? db->classAt(name) : nullptr;
        if (cls == nullptr) {
          Log::Get("base")->critical(QVDB::DbMessages::kInternalErrorLog, "dxfInFields", __FILE__, __LINE__);
          return QVDB::eNoClassId;
        }
        m_pOriginalClass = cls;
        break;
      }
      default:
        break;
    }
  }

  // A bit count the chunks do not hold is damage, not data.
  if (!m_BinaryData.empty()) {
    if (!bitSizeFits(dataBits, m_BinaryData.size()))
      return QVDB::eBadDxfSequence;
    // The chunks delivered whole bytes, so the exact bit count has to be set afterwards; 320 bits
    // may have come in 41 bytes.
    m_BinaryData.setBitSize(static_cast<unsigned long>(dataBits));
  }
  if (!m_StringData.empty()) {
    if (!bitSizeFits(stringBits, m_StringData.size()))
      return QVDB::eBadDxfSequence;
    m_StringData.setBitSize(static_cast<unsigned long>(stringBits));
  }
  if (!graphics.empty()) {
    QVDbEntityImpl* entity = getEntityImpl();
    if (entity == nullptr)
      QV_FATAL();
    // The graphics belong to the entity and not to the proxy data, so a plain object with a
    // graphics block is fatal here.
    QVDB::BinaryData& kept = entity->getGraphicData(graphics.size());
    std::memcpy(kept.data(), graphics.data(), graphics.size());
  }

  if (m_bOriginalDataFormatIsDxf) {
    // Looks one group ahead and puts it back. Code 100 is a subclass marker, with which the
    // original object's own groups begin; ReadData must still find it in the stream.
    const int next = filer->nextItem();
    filer->pushBackItem();
    // A record that ends here without data bits keeps a list of no groups.
    if (next == 100 || (next == 0 && m_BinaryData.empty() && m_StringData.empty())) {
      const QVArray<QVDbTypedId> kept = m_ids;
      const QVDB::ErrorStatus status = m_unknownData.ReadData(*filer);
      if (status != QVDB::eOk)
        return status;
      // The ids of the record's own 330 to 360 groups come first in the list, and those found
      // inside the kept groups follow.
      m_ids = kept;
      for (const QVDbTypedId& id : m_unknownData.ids())
        m_ids.push_back(id);
    }
  } else if (!m_bClassFromFile && m_dataVersion >= 27 && version >= 22 && version <= 25) {
    // In files of versions 22 to 25, newer DWG data carry their strings at the end of the data
    // bits, where dxfOutFields joins them.
    QVDwgR21FileSplitStream::extractStrData(m_BinaryData, m_StringData);
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVProxyStuff::dxfInUnknownObjectFields(QVDbDxfFiler* filer) {
  if (filer == nullptr)
    return QVDB::eInvalidInput;
  // There is no proxy record to read a form or version from: the object's groups are kept as they
  // stand, under the version of the file.
  m_bOriginalDataFormatIsDxf = true;
  QVDB::MaintenanceReleaseVersion maintenance;
  m_dataVersion = static_cast<unsigned short>(filer->DwgVersion(maintenance));
  m_maintenanceVersion = maintenance;
  const QVDB::ErrorStatus status = m_unknownData.ReadData(*filer);
  if (status != QVDB::eOk)
    return status;
  for (const QVDbTypedId& id : m_unknownData.ids())
    m_ids.push_back(id);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVProxyStuff::dxfInProxyOrUnknown(QVDbDxfFiler* filer, const wchar_t* marker,
                                                    const wchar_t* oldMarker) {
  QVDB::ErrorStatus status = QVDB::eOk;
  if (filer->AtSubclassData(marker) || filer->atSubclassData(oldMarker))
    status = dxfInFields(filer);
  else
    status = dxfInUnknownObjectFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Groups may have been read without trouble while the class is still unknown. The path for
  // unknown objects does not set it, so the caller must have done so beforehand.
  return m_pOriginalClass == nullptr ? QVDB::eNoClassId : QVDB::eOk;
}

QVDB::ErrorStatus QVProxyStuff::dxfOutFields(QVDbDxfFiler* filer, bool entity) const {
  // Data in their original form are not written as a proxy record, so this just uses up the flag
  // of this save.
  if (m_bSaveInOrigFormat) {
    m_bSaveInOrigFormat = false;
    return QVDB::eOk;
  }
  const int version = filer->DwgVersion();
  if (version <= 20)
    filer->WriteSubclassMarker(entity ? L"AcDbZombieEntity" : L"AcDbZombieObject");
  else
    filer->WriteSubclassMarker(entity ? L"AcDbProxyEntity" : L"AcDbProxyObject");
  filer->WriteInt32(90, getGroupCode(entity));
  // The class is given by number when the filer has a controller and by name otherwise;
  // dxfInFields accepts both, in groups 91 and 1.
  if (filer->controller() != nullptr)
    filer->WriteInt32(91, classNumberOf(filer->database(), m_pOriginalClass));
  else
    filer->WriteString(1, m_pOriginalClass != nullptr ? m_pOriginalClass->name() : QVDB::String());
  if (version >= 22 && version <= 31) {
    filer->WriteInt32(95, static_cast<int>(versionWord(m_dataVersion, m_maintenanceVersion)));
  } else if (version >= 32) {
    filer->WriteInt16(71, static_cast<short>(m_dataVersion));
    filer->WriteInt32(97, m_maintenanceVersion);
  }
  if (version >= 22)
    filer->WriteInt16(70, m_bOriginalDataFormatIsDxf ? 1 : 0);
  if (entity) {
    // The graphics the entity keeps, or an empty graphics record.
    const QVDbEntityImpl* impl = getEntityImpl();
    const QVDB::BinaryData* graphics = impl != nullptr ? &impl->getGraphicData() : nullptr;
    const bool kept = graphics != nullptr && !graphics->empty();
    const unsigned size = kept ? graphics->size() : static_cast<unsigned>(sizeof kEmptyGraphics);
    // Up to version 27 sizes use 32-bit groups (92, 93, 96), later ones 64-bit groups (160, 161,
    // 162).
    if (version <= 27)
      filer->WriteInt32(92, static_cast<int>(size));
    else
      filer->WriteInt64(160, static_cast<long>(size));
    if (kept)
      filer->WriteBinaryChunk(310, *graphics);
    else
      filer->WriteBinaryChunk(310, kEmptyGraphics, size);
  }

  // Data of DXF form that came from a DWG file are no group list: they go
  // out as data bits, which a reader keeps as they are.
  if (m_bOriginalDataFormatIsDxf && const_cast<ProxyDxfUnknownData&>(m_unknownData).isGroupList()) {
    // The replay ends the record. The ids are not listed apart from it, because each one goes out
    // within its own group.
    const_cast<ProxyDxfUnknownData&>(m_unknownData).WriteData(*filer);
    m_bSaveInOrigFormat = false;
    return QVDB::eOk;
  }
  const QVDB::BitBinaryData* data = &m_BinaryData;
  QVDB::BitBinaryData joined;
  // The join is made on a copy, so the kept data bits stay free of string data and can be written
  // again for another version.
  if (version < 27 && m_dataVersion >= 26) {
    // Below 2007 the string data go back into the data bits with their sizes,
    // as the DWG writer puts them there.
    joined = m_BinaryData;
    try {
      QVDwgR21FileSplitStream::appendStrData(joined, m_StringData);
    } catch (const std::logic_error&) {
      // Too much string data for the joined form ends the write with an error instead of storing a
      // wrong size.
      return QVDB::eDataTooLarge;
    }
    data = &joined;
  } else if (version >= 27 && !m_StringData.empty()) {
    if (version == 27)
      filer->WriteUInt32(96, static_cast<unsigned>(m_StringData.getBitSize()));
    else
      filer->WriteUInt64(162, m_StringData.getBitSize());
    filer->WriteBinaryChunk(311, m_StringData);
  }
  if (version <= 27)
    filer->WriteUInt32(93, static_cast<unsigned>(data->getBitSize()));
  else
    filer->WriteUInt64(161, data->getBitSize());
  // No chunk goes out for zero bits, which agrees with the reader: a zero size sets no target, and
  // a chunk after it would land elsewhere.
  if (data->getBitSize() != 0)
    filer->WriteBinaryChunk(310, *data);
  for (const QVDbTypedId& id : m_ids) {
    const int kind = id.getRefType();
    // Just the kinds 0 to 3 have a group code, 330 to 360 in steps of ten; an id of another kind
    // is left out.
    if (kind >= 0 && kind <= 3)
      filer->WriteObjectId(330 + 10 * kind, id);
  }
  if (!m_ids.empty())
    filer->WriteInt32(94, 0);
  m_bSaveInOrigFormat = false;
  return QVDB::eOk;
}

// ============================================================ XML dump

void QVProxyStuff::WriteXmlDump(IQVXmlDBFiler& filer, QVDbDatabase* database) {
  const bool entity = isAnEntity();
  filer.WriteSubclassMarker(entity ? L"QvDbProxyEntity" : L"QvDbProxyObject", L"SubclassMarker", 100, false);
  const std::uint32_t classNumber = classNumberOf(database, m_pOriginalClass);
  bool keptGroups = false;
  // For data saved in their original form the header fields are left out, and keptGroups stays
  // false, so the bits are dumped.
  if (!m_bSaveInOrigFormat) {
    bool anEntity = entity;
    filer.WriteBool(anEntity, L"AnEntity", -1, false);
    filer.WriteUInt32(classNumber, L"ClassId", -1, false);
    const std::wstring name = m_pOriginalClass != nullptr ? m_pOriginalClass->name().c_str() : L"";
    filer.WriteString(name, L"ProxyClassName", -1, false);
    std::int16_t version = static_cast<std::int16_t>(m_dataVersion);
    filer.WriteInt16(version, L"DwgVer", -1, false);
    std::int32_t maintenance = m_maintenanceVersion;
    filer.WriteInt32(maintenance, L"MaintReleaseVer", -1, false);
    bool dxf = m_bOriginalDataFormatIsDxf;
    filer.WriteBool(dxf, L"OrigDataFormatIsDxf", -1, false);
    if (dxf) {
      std::uint16_t itemClassId = getItemClassId();
      filer.WriteUInt16(itemClassId, L"ItemClassId", -1, false);
      filer.WriteUInt32(classNumber, L"ClassId", -1, false);
    }
    // Kept groups without an XML form of their own are listed as bits.
    keptGroups = dxf && m_StringData.empty() && m_unknownData.hasXmlForm();
  }
  if (keptGroups) {
    filer.WriteComment(L"UnknownDxfDataFields.WriteData(*pFiler)");
    m_unknownData.WriteXmlDump(filer);
  } else {
    // Byte and bit sizes are both listed, since the last byte may be partly filler.
    std::uint64_t bits = m_BinaryData.getBitSize();
    filer.WriteUInt64(bits, L"DataBitSize", -1, false);
    filer.WriteUInt32(static_cast<std::uint32_t>(m_BinaryData.size()), L"BinaryDataSize", -1, false);
    filer.WriteBytes(m_BinaryData.data(), m_BinaryData.size(), L"BinaryData", -1, false);
    if (!m_StringData.empty()) {
      std::uint64_t stringBits = m_StringData.getBitSize();
      filer.WriteUInt64(stringBits, L"StringDataBitSize", -1, false);
      filer.WriteUInt32(static_cast<std::uint32_t>(m_StringData.size()), L"StringDataSize", -1, false);
      filer.WriteBytes(m_StringData.data(), m_StringData.size(), L"StringData", -1, false);
    }
  }
  filer.WriteUInt32(static_cast<std::uint32_t>(m_ids.size()), L"IdsSize", -1, false);
  const bool structured = filer.IsStructuredForm();
  for (const QVDbTypedId& id : m_ids) {
    IQVXmlDBFiler* child = filer.AddChildFiler(L"Id");
    if (child == nullptr)
      continue;
    // A null id is shown as handle 0, so the list keeps its full length.
    std::uint64_t handle = id.isNull() ? 0 : static_cast<std::uint64_t>(id.handle());
    child->WriteDbHandle(handle, L"handle", -1, true);
    std::int32_t kind = id.getRefType();
    child->WriteInt32(kind, L"refType", -1, true);
    if (!structured || id.isNull())
      continue;
    // In structured form a referenced evaluation graph is dumped inside its id. Other objects,
    // proxies and ids that do not open show their handle and kind alone, which keeps the dump from
    // following every reference through the drawing.
    auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
    if (object == nullptr || object->isAProxy() || !derivesFrom(object->isA(), kEvalGraphClassName))
      continue;
    if (IQVXmlDBFiler* dump = child->AddChildFiler(object->isA()->xmlName().c_str()))
      QVDbObjectImpl::getImpl(object)->WriteXmlDump(*dump);
  }
  m_bSaveInOrigFormat = false;
}

// ============================================================ saving and loading

void QVProxyStuff::adjustProxyForSave(QVDbFiler* filer) {
  const int version = filer->DwgVersion();
  // True for a file save of DWG data that need no proxy header. Data of version 24 qualify for a
  // file of 24, and data of 18 for one of 21, as that is newer but below 22. Data of 18 in a file
  // of 24 do not and get a header. Data of DXF form do not qualify at all.
  m_bSaveInOrigFormat = filer->filerType() == QVDB::kFileFiler && !m_bOriginalDataFormatIsDxf &&
                        (version == m_dataVersion || (m_dataVersion < version && version < 22));
}

// Looks in the owner's extended data for a marker text followed by class number, version word and
// form flag, and takes class and versions from there. It gives false when there is no database, no
// such data or no class of that number.
bool QVProxyStuff::restoreRoundTrip(QVDbObject* owner) {
  QVDbDatabaseImpl* db = databaseImplOf(owner->database());
  if (db == nullptr)
    return false;
  const QVDB::String app = QVSymbolUtilities::regAppAcadName();
  const ResBufChain chain(owner->xData(app.c_str()));
  if (!chain)
    return false;
  bool found = false;
  for (resbuf* before = chain.get(); before->next != nullptr && !found; before = before->next) {
    resbuf* marker = before->next;
    const QVDB::String* text = marker->restype == 1000 ? ResBufHelper::getString(marker) : nullptr;
    if (text == nullptr || *text != kRoundTripMarker)
      continue;
    resbuf* number = marker->next;
    resbuf* word = number != nullptr ? number->next : nullptr;
    resbuf* format = word != nullptr ? word->next : nullptr;
    if (number == nullptr || number->restype != 1071 || word->restype != 1071 || format == nullptr ||
        format->restype != 1070)
      break;
    QVProxyClass* cls = db->classAt(number->resval.rint32);
    if (cls == nullptr)
      break;
    // The same packing as in versionWord: version in the low half, release in the high half.
    const std::uint32_t versions = static_cast<std::uint32_t>(word->resval.rint32);
    m_pOriginalClass = cls;
    m_dataVersion = static_cast<unsigned short>(versions & 0xFFFF);
    m_maintenanceVersion = static_cast<int>(versions >> 16);
    m_bOriginalDataFormatIsDxf = format->resval.rint16 != 0;
    // convertOnLoad asks for this flag first, so a second pass over the same proxy does not search
    // the extended data again.
    m_bClassFromFile = false;
    before->next = format->next;
    format->next = nullptr;
    relRb(marker);
    found = true;
  }
  if (found) {
    // The extended data are put back and the owner is marked as modified, since its contents now
    // differ from the file.
    owner->setXData(chain.get());
    QVDbObjectImpl::getImpl(owner)->setModified(true);
  }
  return found;
}

void QVProxyStuff::convertOnLoad(QVDbObject* owner, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  // The restore comes first because it can change class, version and form, on which the steps
  // below depend.
  const bool roundTrip = owner != nullptr && m_bClassFromFile && restoreRoundTrip(owner);
  QVDbDatabaseImpl* db = owner != nullptr ? databaseImplOf(owner->database()) : nullptr;
  if (version <= 21 && m_dataVersion >= 27 && m_StringData.empty()) {
    try {
      QVDwgR21FileSplitStream::extractStrData(m_BinaryData, m_StringData);
    } catch (const std::exception&) {
      // Data that cannot be split are reported, and loading goes on.
      Log::Get("core")->warn("%s", kUnexpectedProxyFormatLog);
    }
  }
  // Passes the conversion on to the objects this proxy owns. When the database converts object by
  // object this is skipped, or they would be converted twice.
  if (db == nullptr || !db->isPerObjectConverting()) {
    for (const QVDbTypedId& id : m_ids) {
      if (id.getRefType() != QVDB::kSoftOwnershipRef && id.getRefType() != QVDB::kHardOwnershipRef)
        continue;
      if (auto* owned = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForWrite)))
        owned->convertOnLoad(type, version);
    }
  }
  // Kept DXF groups cannot be handed to a real object yet: the proxy stays.
  if (!roundTrip || m_bOriginalDataFormatIsDxf)
    return;
  // The id is taken before the change: the owner is erased by it, and the replacement is then
  // reached through this same id.
  const QVDbObjectId id = owner->objectId();
  if (turnToOriginalObject(owner, nullptr) != QVDB::eOk)
    return;
  if (QVDbStub* stub = static_cast<QVDbStub*>(id))
    stub->SetFlags(0, QVDbStubImpl::kConvertedOnLoad);
  if (auto* replacement = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForWrite)))
    replacement->convertOnLoad(type, version);
}

// ============================================================ the real object

QVDB::ErrorStatus turnToOriginalObject(QVDbObject* proxy, QVDbFilerController*) {
  // The result eOk does not mean that anything was replaced: it also comes back when there is no
  // proxy data, no class or no fitting object, and the proxy then stays in place. A caller that
  // needs to know must look at the object itself.
  QVDbObjectImpl* impl = proxy != nullptr ? QVDbObjectImpl::getImpl(proxy) : nullptr;
  QVProxyStuff* stuff = impl != nullptr ? impl->getProxyStuff() : nullptr;
  if (stuff == nullptr || stuff->originalClass() == nullptr)
    return QVDB::eOk;
  QVDbDatabase* database = proxy->database();
  QVDbDatabaseImpl* db = databaseImplOf(database);
  // The class is looked up again by name, since the entry in the drawing's list is the one asked
  // to create the object.
  QVProxyClass* cls = db != nullptr ? db->classAt(stuff->originalClass()->name()) : nullptr;
  if (cls == nullptr)
    return QVDB::eOk;
  QVRxObject* made = cls->create();
  auto* object = dynamic_cast<QVDbObject*>(made);
  if (object == nullptr) {
    // The new object belongs to this function until takeOwnership, so each early exit has to
    // delete it.
    delete made;
    return QVDB::eOk;
  }
  // Still unknown, or of the other kind: the proxy stays.
  if (object->isAProxy() || object->isEntity() != stuff->isAnEntity()) {
    delete object;
    return QVDB::eOk;
  }
  if (stuff->originalDataFormatIsDxf()) {
    delete object;
    QV_NOT_IMPLEMENTED("turnToOriginalObject");
  }

  QVDwgProxyFiler filer(database, stuff);
  QVDB::BitBinaryData bits;
  filer.OpenW(&bits, nullptr);
  // Must come before dwgOutFields, which decides by this flag whether to write a header.
  stuff->adjustProxyForSave(&filer);
  proxy->dwgOutFields(&filer);
  filer.Close();
  // The order matters: the proxy has written its data by now, and the new object takes its place
  // before reading, so its fields are read into the object that stays.
  proxy->handOverTo(object, true, true);
  // The bits come from the proxy's own output, while the strings are lent straight from its string
  // block, so the proxy data must stay alive until the filer is closed.
  filer.OpenR(&bits, &stuff->stringData());
  const QVDB::ErrorStatus status = object->dwgInFields(&filer);
  filer.Close();
  // The database takes over the object before the proxy is erased; the status of the read is
  // returned after both steps.
  db->takeOwnership(object);
  proxy->erase(true);
  return status;
}
