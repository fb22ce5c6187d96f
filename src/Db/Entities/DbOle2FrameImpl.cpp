/*
 * Reads, writes, copies and dumps an OLE frame, whose corners, himetric size and embedded item
 * travel together in one binary item block. load and save define that block once for both formats:
 * DWG stores it as a byte run after its size, DXF as a size group followed by binary chunks. Two
 * small input streams hide that difference from load and stop it at the announced size. Output
 * goes through a memory stream first, because the size must be written before the bytes. Fields
 * outside the block are handled by each format separately.
 */
#include "Entities/DbOle2FrameImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbOle2Frame.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/PagedMemoryStream.h>
#include <QV/Db/RWStream.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbOle2Frame";
constexpr wchar_t kXmlName[] = L"QvDbOle2Frame";
constexpr wchar_t kEndMarker[] = L"OLE";
constexpr int kChunkCode = 310;
// The writer's chunk length only; the reader takes chunks of other lengths too.
constexpr unsigned kChunkSize = 32;
constexpr unsigned kPageSize = 2048;
// The regeneration type of a drawing asked only for its box.
constexpr int kExtentsPass = 7;
// The object base's bit 3, which a frame leaves clear.
constexpr std::uint32_t kFrameClearedFlag = 0x8;
// The item arrives in pieces of this size at most, so that a damaged block
// size claims no more memory than the bytes that really come.
constexpr std::uint64_t kItemPiece = 65536;
// Unknown0 and the output quality are in the record from AC1500 on.
constexpr int kQualityFrom = 22;

void readCorner(QVDbRWStream& s, QVGePoint3d& point) {
  point.x = s.ReadDouble();
  point.y = s.ReadDouble();
  point.z = s.ReadDouble();
}

void writeCorner(QVDbRWStream& s, const QVGePoint3d& point) {
  s.WriteDouble(point.x);
  s.WriteDouble(point.y);
  s.WriteDouble(point.z);
}

}  // namespace

// ============================================================ item block readers

void QVOleItemInitStream::Close() { QV_NOT_IMPLEMENTED("Close"); }

bool QVOleItemInitStream::IsOpen() { QV_NOT_IMPLEMENTED("IsOpen"); }

unsigned char* QVOleItemInitStream::GetData() { QV_NOT_IMPLEMENTED("GetData"); }

long QVOleItemInitStream::Seek(long, QVDB::SeekType) { QV_NOT_IMPLEMENTED("Seek"); }

void QVOleItemInitStream::PutByte(unsigned char) { QV_NOT_IMPLEMENTED("PutByte"); }

void QVOleItemInitStream::PutBytes(const void*, unsigned int) { QV_NOT_IMPLEMENTED("PutBytes"); }

void QVOleItemInitStream::Truncate() { QV_NOT_IMPLEMENTED("Truncate"); }

long QVOleItemInitStream::Rewind() { QV_NOT_IMPLEMENTED("Rewind"); }

// size is the length the record announces for the block; GetBytes hands out no byte beyond it, so
// a faulty block cannot eat into the fields that follow.
DwgOleInStream::DwgOleInStream(QVDbDwgFiler* filer, std::uint32_t size, const QVDbObjectId& frame)
    : m_filer(filer), m_size(size), m_frame(frame) {}

unsigned char DwgOleInStream::GetByte() {
  unsigned char byte = 0;
  GetBytes(&byte, 1);
  return byte;
}

void DwgOleInStream::GetBytes(void* dst, unsigned int count) {
  // m_delivered never passes m_size, so the subtraction cannot wrap, whereas adding count to
  // m_delivered could. With a size of 106 and 100 bytes delivered, a request for 8 exceeds the 6
  // left and throws before anything is read.
  if (count > m_size - m_delivered)
    throw std::logic_error(QVDB::DbMessages::kOleImproperlyRead);
  m_filer->ReadBytes(dst, count);
  m_delivered += count;
}

DxfOleInStream::DxfOleInStream(QVDbDxfFiler* filer, std::uint32_t size, const QVDbObjectId& frame)
    : m_filer(filer), m_size(size), m_frame(frame) {}

unsigned char DxfOleInStream::GetByte() {
  unsigned char byte = 0;
  GetBytes(&byte, 1);
  return byte;
}

void DxfOleInStream::GetBytes(void* dst, unsigned int count) {
  if (count > m_size - m_delivered)
    throw std::logic_error(QVDB::DbMessages::kOleEndOfFile);
  auto* out = static_cast<unsigned char*>(dst);
  // A value may straddle chunks. With 32-byte chunks the second corner starts at byte 26, so its x
  // takes 6 bytes from the first chunk and 2 from the next.
  while (count != 0) {
    if (m_chunkPosition >= m_chunk.size()) {
      const int code = m_filer->nextItem();
      if (code != kChunkCode) {
        // The group belongs to whoever reads next, so it goes back before the throw. The flag lets
        // dxfInFields tell a missing chunk from a block that is too short for its content.
        m_filer->pushBackItem();
        m_chunkMissing = true;
        Log::Get("core")->error(QVDB::DbMessages::kOleChunkMissing, code,
                                static_cast<unsigned long long>(m_frame.handle()), m_size - m_delivered);
        throw std::logic_error(QVDB::DbMessages::kOleEndOfFile);
      }
      m_filer->ReadBinaryChunk(m_chunk);
      m_chunkPosition = 0;
      // Going round again tests the new chunk's length first, so an empty chunk is passed over
      // instead of being copied from.
      continue;
    }
    const unsigned taken = std::min(count, m_chunk.size() - m_chunkPosition);
    std::memcpy(out, m_chunk.data() + m_chunkPosition, taken);
    out += taken;
    count -= taken;
    m_chunkPosition += taken;
    m_delivered += taken;
  }
}

// ============================================================ the frame

QVDbOle2FrameImpl::QVDbOle2FrameImpl() { setFlag(kFrameClearedFlag, false); }

QVDbOle2FrameImpl::~QVDbOle2FrameImpl() = default;

QVDbOle2FrameImpl* QVDbOle2FrameImpl::getImpl(const QVDbOle2Frame* frame) {
  // Null when the implementation behind the frame is of another class.
  return dynamic_cast<QVDbOle2FrameImpl*>(QVDbObjectImpl::getImpl(frame));
}

void QVDbOle2FrameImpl::position(QVRectangle3d& rectangle) const {
  rectangle.upLeft = m_upLeft;
  rectangle.upRight = m_upRight;
  rectangle.lowLeft = m_lowLeft;
  rectangle.lowRight = m_lowRight;
}

// 1 for a frame owned by the model space block, else 0. It is worked out from the owner at each
// call and not stored, so it stays right when the frame changes owner. The null test keeps a frame
// without an owner from matching a null model space id.
std::uint32_t QVDbOle2FrameImpl::modelFlag() const {
  const QVDbDatabase* db = database();
  return db != nullptr && !ownerId().isNull() && ownerId() == db->getModelSpaceId() ? 1 : 0;
}

// The fixed part takes 106 bytes: 2 single bytes, 4 corners of 24, two 16-bit sizes and a 32-bit
// flag. All that follows is the item, so a block of exactly 106 bytes has an empty one. A shorter
// block makes the stream throw, and the fields read up to then keep their new values.
void QVDbOle2FrameImpl::load(IQVDbRWFileBuf& buffer) {
  QVDbRWStream s(buffer);
  m_unknown1 = s.ReadUInt8();
  m_unknown2 = s.ReadUInt8();
  readCorner(s, m_upLeft);
  // The corners run round the rectangle, lower right before lower left; save must keep the same
  // order.
  readCorner(s, m_upRight);
  readCorner(s, m_lowRight);
  readCorner(s, m_lowLeft);
  m_himetricWidth = s.ReadUInt16();
  m_himetricHeight = s.ReadUInt16();
  // The model space flag is skipped, since modelFlag derives it from the owner.
  s.ReadInt32();
  const std::uint64_t size = buffer.GetSize();
  const std::uint64_t position = static_cast<std::uint64_t>(buffer.Tell());
  // Both numbers are unsigned, so the comparison prevents a wrap to a huge remainder.
  std::uint64_t remaining = size > position ? size - position : 0;
  QVArray<char> item;
  while (remaining != 0) {
    // An item of 150000 bytes arrives as 65536, 65536 and 18928. The array grows just before each
    // piece, so a stream that ends early throws before the rest is claimed.
    const unsigned piece = static_cast<unsigned>(std::min(remaining, kItemPiece));
    const unsigned start = item.size();
    item.resize(start + piece);
    buffer.GetBytes(item.data() + start, piece);
    remaining -= piece;
  }
  // Swapped in only once complete: a failed read leaves the former item in place.
  m_item.swap(item);
}

// The mirror of load; a change to the order or width of a field must be made in both, and it
// alters the DWG and DXF forms alike.
void QVDbOle2FrameImpl::save(IQVDbRWFileBuf& buffer) const {
  QVDbRWStream s(buffer);
  s.WriteUInt8(m_unknown1);
  s.WriteUInt8(m_unknown2);
  writeCorner(s, m_upLeft);
  writeCorner(s, m_upRight);
  writeCorner(s, m_lowRight);
  writeCorner(s, m_lowLeft);
  s.WriteUInt16(m_himetricWidth);
  s.WriteUInt16(m_himetricHeight);
  s.WriteUInt32(modelFlag());
  if (m_item.size() != 0)
    s.PutBytes(m_item.data(), m_item.size());
}

// A source of another class passes on only its base data. A field added to the frame must be
// listed here too; the model space flag needs no copy because it follows the owner.
void QVDbOle2FrameImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbOleFrameImpl::deepCopy(source);
  const auto* frame = dynamic_cast<const QVDbOle2FrameImpl*>(source);
  if (frame == nullptr)
    return;
  m_version = frame->m_version;
  m_userType = frame->m_userType;
  m_unknown0 = frame->m_unknown0;
  m_unknown1 = frame->m_unknown1;
  m_unknown2 = frame->m_unknown2;
  m_type = frame->m_type;
  m_outputQuality = frame->m_outputQuality;
  m_upLeft = frame->m_upLeft;
  m_upRight = frame->m_upRight;
  m_lowRight = frame->m_lowRight;
  m_lowLeft = frame->m_lowLeft;
  m_himetricWidth = frame->m_himetricWidth;
  m_himetricHeight = frame->m_himetricHeight;
  m_item = frame->m_item;
}

// Issues no geometry for any regeneration type; only the answer differs.
bool QVDbOle2FrameImpl::subWorldDraw(QVGiWorldDraw* draw) { return draw->regenType() == kExtentsPass; }

void QVDbOle2FrameImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  // An R14 record holds no output quality: the read gives the default.
  if ((type == QVDB::kDwg && (!m_userType.isEmpty() || m_type != 0)) ||
      (version < kQualityFrom && m_outputQuality != QVDbOle2FrameImpl().m_outputQuality))
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  QVDbOleFrameImpl::convertOnSave(object, type, version);
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbOle2FrameImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbFrameImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_version = filer->ReadInt32();
  // The order is version, this value, block size, block, quality. The two conditional reads must
  // match dwgOutFields, or later fields shift.
  m_unknown0 = filer->versionFrom(kQualityFrom) ? filer->ReadInt32() : 0;
  try {
    // A negative size turns into a very large unsigned one, -1 into 4294967295, and must fail the
    // check below. A size of 0 passes on to load, which throws at the first byte.
    const auto size = static_cast<std::uint32_t>(filer->ReadInt32());
    // The block lies inside the record.
    if (!filer->bitsCover(size, 8))
      throw std::logic_error(QVDB::DbMessages::kOleImproperlyRead);
    DwgOleInStream block(filer, size, objectId());
    load(block);
  } catch (const std::exception&) {
    // Any exception from the block, running out of memory included, ends as a status here, and the
    // quality byte stays unread.
    Log::Get("core")->error(QVDB::DbMessages::kOle2FrameDwgInError);
    return QVDB::eExtendedError;
  }
  m_outputQuality = filer->versionFrom(kQualityFrom) ? filer->ReadUInt8() : 1;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbOle2FrameImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  QVDbFrameImpl::dwgOutFields(filer);
  filer->WriteInt32(m_version);
  if (filer->versionFrom(kQualityFrom))
    filer->WriteInt32(m_unknown0);
  QVDbPagedMemoryStream block(kPageSize);
  save(block);
  // The position after saving is the block's length, at least the 106 bytes of the fixed part even
  // without an item.
  const auto size = static_cast<unsigned>(block.Tell());
  filer->WriteInt32(static_cast<int>(size));
  if (size != 0)
    filer->WriteBytes(block.GetData(), size);
  if (filer->versionFrom(kQualityFrom))
    filer->WriteUInt8(m_outputQuality);
  return QVDB::eOk;
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbOle2FrameImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbFrameImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without the subclass marker the frame keeps its present values, and that is no error.
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  // Set before the groups are read, since files of older versions have no group 73.
  m_outputQuality = 1;
  const bool bagFiler = filer->filerType() == QVDB::kBagFiler;
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 1:
        // The end marker's text is read and dropped; the loop ends at the end of the data, not at
        // this group.
        filer->ReadString();
        break;
      case 3:
        m_userType = filer->ReadString();
        break;
      case 10:
        // A file's corners are those of the item block.
        if (bagFiler) {
          filer->ReadPoint3d(m_upLeft);
          // A bag filer gets no item block, so the rectangle is built from two opposite corners.
          // Group 10 sets all four and group 11 must come after it, as it then corrects three.
          m_upRight = m_lowRight = m_lowLeft = m_upLeft;
        }
        break;
      case 11:
        if (bagFiler) {
          filer->ReadPoint3d(m_lowRight);
          // With (0,5,0) from group 10 and (8,1,0) from group 11, the upper right becomes (8,5,0)
          // and the lower left (0,1,0). The sides come out parallel to the axes, and both corners
          // keep the z of group 10.
          m_upRight.x = m_lowRight.x;
          m_lowLeft.y = m_lowRight.y;
        }
        break;
      case 70:
        m_version = filer->ReadInt16();
        break;
      case 71:
        m_type = static_cast<std::uint8_t>(filer->ReadInt16());
        break;
      case 72:
        filer->ReadInt16();
        break;
      case 73:
        m_outputQuality = static_cast<std::uint8_t>(filer->ReadInt16());
        break;
      case 90: {
        // Reading the block takes the chunk groups from the same filer, so the loop goes on with
        // the group after them.
        DxfOleInStream block(filer, static_cast<std::uint32_t>(filer->ReadInt32()), objectId());
        try {
          load(block);
        } catch (const std::exception&) {
          Log::Get("core")->error(QVDB::DbMessages::kOle2FrameDxfInError);
          // A missing chunk becomes a status. Other failures, such as an announced size below the
          // fixed part, go on to the caller as exceptions, unlike in dwgInFields.
          if (block.chunkMissing())
            return QVDB::eBadDxfSequence;
          throw;
        }
        break;
      }
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbOle2FrameImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDbFrameImpl::dxfOutFields(filer);
  filer->WriteSubclassMarker(kSubclass);
  // DXF carries the low 16 bits of the version, where DWG writes all 32.
  filer->WriteInt16(70, static_cast<short>(m_version));
  filer->WriteStringOpt(3, m_userType);
  filer->WritePoint3d(10, m_upLeft);
  filer->WritePoint3d(11, m_lowRight);
  filer->WriteInt16Opt(71, m_type, 0);
  // The sense is reversed here: 0 in model space, 1 elsewhere. The flag inside the item block is 1
  // in model space.
  filer->WriteInt16(72, modelFlag() == 1 ? 0 : 1);
  if (filer->versionFrom(kQualityFrom))
    filer->WriteInt16(73, m_outputQuality);
  // A bag filer gets the corners of groups 10 and 11 alone, which is why dxfInFields rebuilds the
  // rectangle for it.
  if (filer->filerType() != QVDB::kBagFiler) {
    QVDbPagedMemoryStream block(kPageSize);
    save(block);
    const auto size = static_cast<unsigned>(block.Tell());
    const unsigned char* bytes = block.GetData();
    filer->WriteInt32(90, static_cast<int>(size));
    // A block of 106 bytes goes out as chunks of 32, 32, 32 and 10; the minimum keeps the last one
    // inside the buffer.
    for (unsigned offset = 0; offset < size; offset += kChunkSize)
      filer->WriteBinaryChunk(kChunkCode, bytes + offset, std::min(kChunkSize, size - offset));
    filer->WriteString(1, QVDB::String(kEndMarker));
  }
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbOle2FrameImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbFrameImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(kXmlName, L"SubclassMarker", 100, false);
  std::int16_t version = static_cast<std::int16_t>(m_version);
  filer.WriteInt16(version, L"Version", -1, false);
  QVDB::WriteXmlDumpDefault(filer, m_userType, L"UserType", 3, QVDB::String());
  QVDB::WriteXmlDump(filer, m_upLeft, L"UpLeft", 10);
  QVDB::WriteXmlDump(filer, m_lowLeft, L"LowLeft", 11);
  QVDB::WriteXmlDump(filer, m_upRight, L"UpRight", 10);
  QVDB::WriteXmlDump(filer, m_lowRight, L"LowRight", 11);
  filer.WriteInt32(m_unknown0, L"Unknown0", -1, false);
  filer.WriteUInt8(m_unknown1, L"Unknown1", -1, false);
  filer.WriteUInt8(m_unknown2, L"Unknown2", -1, false);
  filer.WriteUInt16(m_himetricWidth, L"HimetricWidth", -1, false);
  filer.WriteUInt16(m_himetricHeight, L"HimetricHeight", -1, false);
  std::uint16_t type = m_type;
  QVDB::WriteXmlDumpDefault<std::uint16_t>(filer, type, L"Type", 71, 0);
  // Written as modelFlag gives it, 1 in model space, although DXF group 72 holds the reverse.
  filer.WriteUInt32(modelFlag(), L"ModelFlag", 72, false);
  filer.WriteUInt8(m_outputQuality, L"OutputQuality", 73, false);
  filer.WriteUInt32(m_item.size(), L"OleItemSize", -1, false);
  filer.WriteBytes(reinterpret_cast<const unsigned char*>(m_item.data()), m_item.size(), L"OleItem", -1, false);
}
