/*
 * Holds an xrecord's values as one run of bytes, each item a group code followed by a value whose
 * form depends on that code, in a narrow or a wide text layout. Chains enter through appendTo, and
 * the values are read back through iterators from newIteratorImpl. m_bNarrowStrings names the
 * layout of m_binData, so the two must change together. Narrow data from a DWG file is widened on
 * reading where possible, and a DWG write converts it when the target version needs the other
 * layout. The merge style is filed apart from the values.
 */
#include "Dictionaries/DbXrecordImpl.h"

#include <QV/Base/DbStub.h>
#include <QV/Base/DxfCode.h>
#include <QV/Base/Error.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Base/String.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DbXrecordIterator.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "Database/SaveLeftOut.h"
#include "Dictionaries/DbXrecordIteratorImpl.h"
#include "Dictionaries/DbXrecordR21IteratorImpl.h"
#include "Dictionaries/XrecordValues.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbXrecord";
constexpr wchar_t kXmlName[] = L"QvDbXrecord";
// Items of this code carry no value of the xrecord's own.
constexpr int kSkippedCode = 5000;
constexpr int kLastGroupCode = 4999;
// A chunk keeps its length in a single byte.
constexpr unsigned kMaxChunk = 0xFF;
// Ends the values of a filer that carries them as result buffers.
constexpr int kEndOfValuesCode = -1;
constexpr int kDxfMergeStyleCode = 280;

// Versions of the layouts and fields.
constexpr int kFirstWideVersion = 26;
constexpr int kFirstVersionWithMergeStyle = 22;
constexpr int kLastVersionVerifiedForDxf = 27;
// Filers from this type on carry the values as result buffers when the
// references are to be translated.
constexpr int kFirstResbufFilerType = QVDB::kIdXlateFiler;

// Texts of 2,048 characters or more go to DXF in pieces of 255.
constexpr unsigned kLongDxfString = 2048;
constexpr unsigned kDxfStringPiece = 255;
// Bytes read from a stream at once: a byte count from a file takes memory
// only as its bytes arrive.
constexpr unsigned kReadStep = 0x10000;

using Chain = ResBufChain;

using xrecordvalues::isId;
using xrecordvalues::isText;

// The type of a code as the data keeps it: a negative code would come back
// as another one, so it has none.
int storedType(int code) { return code < 0 ? QVDxfCode::Unknown : QVDxfCode::GetType(code); }

// position is where the iterator stands at first. appendTo passes the size of the data, so that
// new items land behind those already there.
std::unique_ptr<QVDbXrecordIteratorImpl> iteratorOver(QVDB::BinaryData* data, bool narrow, unsigned position = 0) {
  if (narrow)
    return std::make_unique<QVDbXrecordIteratorImpl>(data, position);
  return std::make_unique<QVDbXrecordR21IteratorImpl>(data, position);
}

struct CodeRange {
  int first;
  int last;
};

// Tells whether a DXF file of the version cannot take the code. Code 295 is refused for version 21
// but not for 23, 450 for both, and 165 for each version up to 27. Above 27 nothing is refused.
bool refusedBy(int code, QVDB::AcDbDwgVersion version) {
  static const CodeRange kUpTo21[] = {{160, 169}, {290, 299}, {370, 998}};
  static const CodeRange kAt23[] = {{160, 169}, {420, 998}};
  static const CodeRange kUpTo27[] = {{160, 169}};
  auto in = [code](const auto& ranges) {
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [code](const CodeRange& r) { return code >= r.first && code <= r.last; });
  };
  if (version <= 21)
    return in(kUpTo21);
  if (version == 23)
    return in(kAt23);
  if (version <= kLastVersionVerifiedForDxf)
    return in(kUpTo27);
  return false;
}

}  // namespace

QVDbXrecordImpl::~QVDbXrecordImpl() = default;

QVDbXrecordImpl* QVDbXrecordImpl::getImpl(const QVDbObject* xrecord) {
  return static_cast<QVDbXrecordImpl*>(QVDbObjectImpl::getImpl(xrecord));
}

// ============================================================ values

unsigned QVDbXrecordImpl::getRbSize(const resbuf* rb, bool) {
  // The size includes two bytes for the group code: a text of 5 characters counts 2 * 5 + 4 = 14,
  // a point 2 + 3 * 8 = 26, a handle 2 + 8 = 10. appendTo only reserves room by the total, so a
  // text that needs more UTF-16 units than it has characters merely makes the data grow later.
  const int type = storedType(rb->restype);
  if (isText(type)) {
    const QVDB::String* text = ResBufHelper::getString(rb);
    return 2 * static_cast<unsigned>(text ? text->length() : 0u) + 4;
  }
  switch (type) {
    case QVDxfCode::Bool:
    case QVDxfCode::Integer8:
      return 3;
    case QVDxfCode::Integer16:
      return 4;
    case QVDxfCode::Integer32:
      return 6;
    case QVDxfCode::Point:
      return 26;
    case QVDxfCode::BinaryChunk: {
      const QVDB::BinaryData* bytes = ResBufHelper::getBinaryData(rb);
      return (bytes ? bytes->size() : 0u) + 3;
    }
    case QVDxfCode::Double:
    case QVDxfCode::Angle:
    case QVDxfCode::Integer64:
      return 10;
    default:
      if (isId(type))
        return 10;
      // A code with no storable type ends the append here, during the checking pass, while the
      // data is still untouched.
      throw std::logic_error(QVDB::DbMessages::kXrecordRbSize);
  }
}

QVDB::ErrorStatus QVDbXrecordImpl::appendTo(QVDB::BinaryData& data, bool narrow, const resbuf* chain) {
  // Every item is checked before the first is stored, so that a refused
  // chain leaves the data as it was.
  std::unique_ptr<QVDbXrecordIteratorImpl> it = iteratorOver(&data, narrow, data.size());
  unsigned total = data.size();
  // A text or chunk that is too long only sets this mark and the check goes on, so an item further
  // on that throws still does so.
  QVDB::ErrorStatus refused = QVDB::eOk;
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->next) {
    if (rb->restype == kSkippedCode)
      continue;
    total += getRbSize(rb, narrow);
    const int type = storedType(rb->restype);
    if (isId(type) && rb->restype > kLastGroupCode)
      throw std::out_of_range(QVDB::DbMessages::kOutOfRange);
    if (isText(type)) {
      const QVDB::String* text = ResBufHelper::getString(rb);
      if (text != nullptr && !it->textFits(*text))
        refused = QVDB::eInvalidInput;
    } else if (type == QVDxfCode::BinaryChunk) {
      const QVDB::BinaryData* bytes = ResBufHelper::getBinaryData(rb);
      if (bytes != nullptr && bytes->size() > kMaxChunk)
        refused = QVDB::eInvalidInput;
    }
  }
  if (refused != QVDB::eOk)
    return refused;
  data.reserve(total);
  QVDB::ErrorStatus result = QVDB::eOk;
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->next) {
    if (rb->restype == kSkippedCode)
      continue;
    // An item that fails here does not hold back those behind it; the caller gets the last
    // failure.
    const QVDB::ErrorStatus status = it->addItem(rb);
    if (status != QVDB::eOk)
      result = status;
  }
  return result;
}

// The new values are built aside and swapped in at the end, so a refused chain or an exception
// leaves the old ones in place.
QVDB::ErrorStatus QVDbXrecordImpl::setFromRbChain(const resbuf* chain) {
  QVDB::BinaryData data;
  const QVDB::ErrorStatus status = appendTo(data, m_bNarrowStrings, chain);
  // Status 78 does not stop the change: the values are taken over and the status is passed on to
  // the caller.
  if (status != QVDB::eOk && status != static_cast<QVDB::ErrorStatus>(78))
    return status;
  m_binData.swap(data);
  return status;
}

// Works on the live data, so the checking pass in appendTo is what keeps a refused chain from
// being half stored.
QVDB::ErrorStatus QVDbXrecordImpl::appendRbChain(const resbuf* chain) {
  return appendTo(m_binData, m_bNarrowStrings, chain);
}

// A read that fails partway returns the values before the failure together with eInvalidInput. A
// caller that needs the whole list must look at the status, not at the chain.
resbuf* QVDbXrecordImpl::rbChain(QVDB::ErrorStatus& status) const {
  status = QVDB::eOk;
  Chain head;
  resbuf* last = nullptr;
  std::unique_ptr<QVDbXrecordIteratorImpl> it(newIteratorImpl());
  try {
    while (!it->done()) {
      resbuf* rb = it->getCurResbuf();
      // An item that gives no buffer is left out of the chain, and next() decides whether the walk
      // can go on.
      if (rb != nullptr) {
        if (last == nullptr)
          head.reset(rb);
        else
          last->next = rb;
        last = rb;
      }
      it->next();
    }
  } catch (const std::exception&) {
    status = QVDB::eInvalidInput;
  } catch (const QVError&) {
    status = QVDB::eInvalidInput;
  }
  return head.release();
}

namespace {

// Stores the low byte first: 330 is 0x014A and goes in as 4A 01. Text lengths are written the same
// way.
void appendCode(QVDB::BinaryData& out, int code) {
  const unsigned char bytes[2] = {static_cast<unsigned char>(code & 0xFF), static_cast<unsigned char>((code >> 8) & 0xFF)};
  out.append(bytes, bytes + 2);
}

// Appends a value in the wide layout as QVDbXrecordR21IteratorImpl::addItem
// stores the resbuf that getCurResbuf made of it; false where appendTo would
// refuse the value or throw.
bool appendWide(const QVDbXrecordValue& value, QVDB::BinaryData& out) {
  const int code = value.code;
  const int type = value.type;
  // Nothing is stored, yet this is no failure: appendTo passes over such items as well.
  if (code == kSkippedCode)
    return true;
  if (isId(type)) {
    if (code > kLastGroupCode)
      return false;
    appendCode(out, code);
    // Eight bytes, lowest first, whatever the byte order of the machine: handle 0x1A2B becomes 2B
    // 1A and six zeros.
    unsigned char bytes[8];
    std::uint64_t handle = static_cast<std::uint64_t>(value.handle);
    for (unsigned char& b : bytes) {
      b = static_cast<unsigned char>(handle & 0xFF);
      handle >>= 8;
    }
    out.append(bytes, bytes + 8);
    return true;
  }
  if (isText(type)) {
    const wchar_t* chars = value.text.c_str();
    const size_t length = value.text.size();
    const size_t units = xrecordvalues::utf16Units(value.text);
    // The length field has two bytes and counts UTF-16 units, not characters.
    if (units > 0xFFFF)
      return false;
    appendCode(out, code);
    appendCode(out, static_cast<int>(units));
    // The units as String::toUtf16 gives them, appended a block at a time.
    unsigned char block[256];
    size_t used = 0;
    for (size_t i = 0; i < length; ++i) {
      // One character adds at most four bytes, so the block is emptied before it could overflow:
      // with 252 bytes used the next character still fits, with 254 the block goes out first.
      if (used + 4 > sizeof block) {
        out.append(block, block + used);
        used = 0;
      }
      const auto c = static_cast<std::uint32_t>(chars[i]);
      // Where wchar_t is wider than 16 bits, such a character becomes a surrogate pair. For
      // 0x1F600 v is 0xF600, which gives 0xD83D and 0xDE00, stored as 3D D8 00 DE. With a 16-bit
      // wchar_t the text already holds pairs, and their halves pass through the other branch.
      if (c >= 0x10000 && c <= 0x10FFFF) {
        const std::uint32_t v = c - 0x10000;
        const unsigned high = 0xD800 + (v >> 10);
        const unsigned low = 0xDC00 + (v & 0x3FF);
        block[used++] = static_cast<unsigned char>(high & 0xFF);
        block[used++] = static_cast<unsigned char>(high >> 8);
        block[used++] = static_cast<unsigned char>(low & 0xFF);
        block[used++] = static_cast<unsigned char>(low >> 8);
      } else {
        block[used++] = static_cast<unsigned char>(c & 0xFF);
        block[used++] = static_cast<unsigned char>((c >> 8) & 0xFF);
      }
    }
    out.append(block, block + used);
    return true;
  }
  if (type == QVDxfCode::BinaryChunk) {
    const unsigned count = value.bytes.size();
    if (count > kMaxChunk)
      return false;
    appendCode(out, code);
    const unsigned char size = static_cast<unsigned char>(count);
    out.append(&size, &size + 1);
    out.append(value.bytes.data(), value.bytes.data() + count);
    return true;
  }
  const unsigned size = xrecordvalues::fixedSize(type);
  if (size == 0)
    return true;
  appendCode(out, code);
  if (type == QVDxfCode::Bool) {
    // A flag is brought to 0 or 1, so a stored 5 becomes 1; other values of fixed size are copied
    // byte for byte.
    const unsigned char flag = value.stored[0] != 0 ? 1 : 0;
    out.append(&flag, &flag + 1);
  } else {
    out.append(value.stored, value.stored + size);
  }
  return true;
}

}  // namespace

// All or nothing: wide changes only when each value was read and stored. On false the caller goes
// on with the narrow data, which this method does not touch.
bool QVDbXrecordImpl::widenNarrowData(QVDB::BinaryData& wide) const {
  std::unique_ptr<QVDbXrecordIteratorImpl> it(newIteratorImpl());
  // A narrow value never takes more than twice its room in the wide layout.
  QVDB::BinaryData out;
  out.reserve(2 * m_binData.size() + 16);
  // One value object for all: a read sets the fields of its value's type,
  // which are all appendWide looks at.
  QVDbXrecordValue value;
  try {
    while (!it->done()) {
      if (it->readValue(value) && !appendWide(value, out))
        return false;
      it->next();
    }
  } catch (const std::exception&) {
    return false;
  } catch (const QVError&) {
    return false;
  }
  // As the store leaves it: no room beyond the values.
  QVDB::BinaryData exact(out, out.size());
  wide.swap(exact);
  return true;
}

// The caller owns the iterator. It points into m_binData, so it must be gone before the data is
// replaced or this object ends.
QVDbXrecordIteratorImpl* QVDbXrecordImpl::newIteratorImpl() const {
  // Iterators read the data; writing goes through this object only.
  std::unique_ptr<QVDbXrecordIteratorImpl> it = iteratorOver(const_cast<QVDB::BinaryData*>(&m_binData), m_bNarrowStrings);
  // Texts stored without a page of their own are read in the drawing's.
  if (QVDbDatabase* db = database())
    it->setFallbackCodepage(db->getDWGCODEPAGE());
  return it.release();
}

QVDbXrecordIterator* QVDbXrecordImpl::newIterator() const { return new QVDbXrecordIterator(newIteratorImpl()); }

// The bytes are taken as they are. narrow must state their true layout, since later reads choose
// their iterator by it.
void QVDbXrecordImpl::setBinaryData(const QVDB::BinaryData& data, bool narrow) {
  m_binData = data;
  m_bNarrowStrings = narrow;
}

// Reports the owned objects to the filer, because their handles sit inside the packed bytes and
// are not filed as references. Soft and hard pointers are not reported. Handles need a database to
// be resolved, so without one there is nothing to do.
void QVDbXrecordImpl::collectReferences(QVDbDwgFiler* filer) const {
  QVDbDatabase* db = filer->database();
  if (db == nullptr)
    return;
  std::unique_ptr<QVDbXrecordIteratorImpl> it(newIteratorImpl());
  // A value that does not read ends the walk, and the references added before it stay.
  try {
    for (; !it->done(); it->next()) {
      const int type = it->type();
      if (type != QVDxfCode::SoftOwnershipId && type != QVDxfCode::HardOwnershipId)
        continue;
      QVDbObjectId id;
      db->getAcDbObjectId(id, false, it->getHandle(), 0);
      filer->addReference(id, type == QVDxfCode::SoftOwnershipId ? QVDB::kSoftOwnershipRef
                                                                 : QVDB::kHardOwnershipRef);
    }
  } catch (const std::exception&) {
  }
}

// Copies the values into the layout the record is not using and leaves m_binData alone, so that
// saving to another version does not change the record in memory. A value that does not read also
// ends the copy, and the caller then writes what came before it.
QVDB::BinaryData QVDbXrecordImpl::convertedLayout() const {
  QVDB::BinaryData converted;
  std::unique_ptr<QVDbXrecordIteratorImpl> from(newIteratorImpl());
  std::unique_ptr<QVDbXrecordIteratorImpl> to = iteratorOver(&converted, !m_bNarrowStrings);
  try {
    for (; !from->done(); from->next()) {
      Chain rb(from->getCurResbuf());
      if (!rb)
        break;
      // A value the other layout cannot hold ends the copy where it stands.
      const QVDB::String* text = isText(storedType(rb->restype)) ? ResBufHelper::getString(rb.get()) : nullptr;
      if (text != nullptr && !to->textFits(*text))
        break;
      to->addItem(rb.get());
    }
  } catch (const std::exception&) {
  } catch (const QVError&) {
  }
  return converted;
}

// One refused code is enough for false. Data whose read ends in a standard exception counts as
// refused too, since its remaining codes stay unknown.
bool verifyGroupcodes(const QVDbXrecord* xrecord, QVDB::AcDbDwgVersion version) {
  std::unique_ptr<QVDbXrecordIteratorImpl> it(QVDbXrecordImpl::getImpl(xrecord)->newIteratorImpl());
  try {
    for (; !it->done(); it->next())
      if (refusedBy(it->curRestype(), version))
        return false;
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbXrecordImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
  const int version = getObjectSaveVersion(filer, maintenance);
  const bool fileFiler = filer->filerType() == QVDB::kFileFiler;
  // The values come in one of two forms: result buffers from a filer that translates references,
  // otherwise a byte count and the packed bytes. dwgOutFields chooses by the same test, and the
  // two must agree or the read loses its place.
  if (filer->filerType() >= kFirstResbufFilerType && getXlateReferences()) {
    // The first item is a placeholder that gives readResBuf something to link the first value to;
    // only what follows it is stored.
    Chain head(newRb(kEndOfValuesCode));
    resbuf* last = head.get();
    for (;;) {
      filer->readResBuf(last);
      resbuf* read = last->next;
      if (read == nullptr)
        break;
      if (read->restype == kEndOfValuesCode) {
        // The end item is cut off and freed by itself, so that it does not become a value.
        last->next = nullptr;
        relRb(read);
        break;
      }
      last = read;
    }
    const QVDB::ErrorStatus set = setFromRbChain(head->next);
    if (set != QVDB::eOk && set != static_cast<QVDB::ErrorStatus>(78))
      return set;
  } else {
    const unsigned count = static_cast<unsigned>(filer->ReadInt32());
    // The count is compared with the data still to come before any memory is taken for it.
    if (!filer->bitsCover(count, 8))
      return QVDB::eDwgObjectImproperlyRead;
    QVDB::BinaryData data;
    for (unsigned read = 0; read < count;) {
      const unsigned step = std::min(kReadStep, count - read);
      // Room is doubled but never asked for beyond count, which keeps copying low for large
      // records. For 200,000 bytes the requests are 65,536, then 131,072, then 200,000.
      if (data.capacity() < read + step)
        data.reserve(std::max(read + step, std::min(count, 2 * data.capacity())));
      data.resize(read + step);
      filer->ReadBytes(data.data() + read, step);
      read += step;
    }
    m_binData.swap(data);
    m_bNarrowStrings = version < kFirstWideVersion;
    // Only data from a file is widened. Saving it to a version before 26 then turns it back
    // through convertedLayout.
    if (fileFiler && m_bNarrowStrings) {
      // Otherwise the narrow data stays as read.
      QVDB::BinaryData wide;
      if (widenNarrowData(wide)) {
        m_binData.swap(wide);
        m_bNarrowStrings = false;
      }
    }
    // This has to wait until bytes and layout flag are settled, because it reads the values
    // through an iterator chosen by that flag.
    if (fileFiler)
      collectReferences(filer);
  }
  // The translate bit belongs to this object and not to the file, so it is carried over whichever
  // way the rest of the flag is set. Data before version 22 has no style field, and reading one
  // would take bytes that belong to whatever follows.
  const std::uint8_t translate = m_flag & kXlateReferences;
  if (version < kFirstVersionWithMergeStyle)
    m_flag = static_cast<std::uint8_t>(QVDB::kDrcIgnore | translate);
  else
    m_flag = static_cast<std::uint8_t>((static_cast<unsigned>(filer->ReadInt16()) & 0xFF) | translate);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbXrecordImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (filer->filerType() == QVDB::kFileFiler)
    collectReferences(filer);
  const int version = filer->DwgVersion();
  if (filer->filerType() >= kFirstResbufFilerType && getXlateReferences()) {
    if (filer->filerType() == QVDB::kPurgeFiler)
      QV_NOT_IMPLEMENTED("dwgOutFields");
    QVDB::ErrorStatus chained = QVDB::eOk;
    Chain chain(rbChain(chained));
    for (const resbuf* rb = chain.get(); rb != nullptr; rb = rb->next)
      ResBufHelper::writeResBuf(filer, rb);
    // The end item is its code alone.
    filer->WriteInt16(static_cast<short>(kEndOfValuesCode));
  } else if (m_bNarrowStrings == (version < kFirstWideVersion)) {
    // Data and target agree here, narrow below version 26 and wide from there on, so the bytes go
    // out unchanged. Wide data for version 24 takes the other branch.
    filer->WriteInt32(static_cast<int>(m_binData.size()));
    if (!m_binData.empty())
      filer->WriteBytes(m_binData.data(), m_binData.size());
  } else {
    const QVDB::BinaryData converted = convertedLayout();
    filer->WriteInt32(static_cast<int>(converted.size()));
    if (!converted.empty())
      filer->WriteBytes(converted.data(), converted.size());
  }
  // The same version limit as in dwgInFields, so that the field is read exactly where it was
  // written.
  if (version >= kFirstVersionWithMergeStyle)
    filer->WriteInt16(static_cast<short>(mergeStyle()));
  return QVDB::eOk;
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbXrecordImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  const std::uint8_t translate = m_flag & kXlateReferences;
  if (filer->versionFrom(kFirstVersionWithMergeStyle)) {
    // The style is optional and can only be the first item. Any other item is put back, so that
    // the loop below takes it as a value.
    if (filer->nextItem() == kDxfMergeStyleCode) {
      m_flag = static_cast<std::uint8_t>(filer->ReadUInt8() | translate);
    } else {
      m_flag = static_cast<std::uint8_t>(QVDB::kDrcIgnore | translate);
      filer->pushBackItem();
    }
  }
  // Values from DXF are stored in the wide layout, so flag and data are reset together before the
  // iterator is set on them.
  m_bNarrowStrings = false;
  m_binData.clear();
  std::unique_ptr<QVDbXrecordIteratorImpl> it = iteratorOver(&m_binData, false);
  while (!filer->atEOF()) {
    Chain rb(newRb(0));
    // An item that does not read ends the values; those before it are kept and the result is still
    // eOk.
    if (filer->nextRb(rb.get()) != QVDB::eOk)
      break;
    it->addItem(rb.get());
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbXrecordImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteString(100, kSubclass);
  if (filer->versionFrom(kFirstVersionWithMergeStyle))
    filer->WriteInt8Opt(kDxfMergeStyleCode, static_cast<signed char>(mergeStyle()), 0);
  QVDbDatabase* db = filer->database();
  // Data that does not read to its end (a damaged file's) gives the values
  // up to the one that fails; the save names the record.
  try {
    writeValues(filer, db);
  } catch (const std::exception&) {
  } catch (const QVError&) {
  }
  return QVDB::eOk;
}

void QVDbXrecordImpl::writeValues(QVDbDxfFiler* filer, QVDbDatabase* db) const {
  std::unique_ptr<QVDbXrecordIteratorImpl> it(newIteratorImpl());
  for (; !it->done(); it->next()) {
    Chain rb(it->getCurResbuf());
    if (!rb)
      continue;  // next() then refuses the value
    const int type = storedType(rb->restype);
    // An owned object has to be found before its handle is written. Without a database, or when no
    // live object answers to the handle, the value is left out. Pointers skip this test.
    if (type == QVDxfCode::SoftOwnershipId || type == QVDxfCode::HardOwnershipId) {
      QVDbObjectId id;
      if (db != nullptr)
        db->getAcDbObjectId(id, false, ResBufHelper::getHandle(rb.get()), 0);
      // Nor does a handle a read met without its object, or one of an
      // erased object, which a file would name as 0.
      if (id.isNull() || static_cast<QVDbStub*>(id)->IsNull() || id.isErased())
        continue;
    }
    const QVDB::String* text = type == QVDxfCode::String ? ResBufHelper::getString(rb.get()) : nullptr;
    if (text != nullptr && text->length() >= kLongDxfString && filer->filerType() == QVDB::kFileFiler) {
      Log::Get("core")->warn(QVDB::DbMessages::kDxfStringTooLongLog, static_cast<size_t>(text->length()),
                             static_cast<unsigned long long>(static_cast<std::uint64_t>(objectId().handle())));
      // Each piece goes out under the same group code: 2,048 characters make eight items of 255
      // and one of 8, which dxfInFields reads back as nine values.
      for (unsigned long at = 0; at < text->length(); at += kDxfStringPiece)
        filer->WriteString(rb->restype,
                           QVDB::String(text->c_str() + at, std::min<unsigned long>(kDxfStringPiece, text->length() - at)));
      continue;
    }
    filer->WriteRb(rb.get());
  }
}

// ============================================================ XML

void QVDbXrecordImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(kXmlName, L"SubclassMarker", 100, false);
  std::uint8_t flag = m_flag;
  filer.WriteUInt8(flag, L"Flag", -1, false);
  std::int8_t mergeStyleValue = static_cast<std::int8_t>(mergeStyle());
  filer.WriteInt8(mergeStyleValue, L"MergeStyle", -1, false);
  // The bytes are dumped in the layout they are held in, and nothing written here says which one
  // that is.
  filer.WriteUInt32(m_binData.size(), L"BinaryDataSize", -1, false);
  filer.WriteBytes(m_binData.data(), m_binData.size(), L"BinaryData", -1, false);
}

// ============================================================ conversions

void QVDbXrecordImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  // Reports what the target version cannot keep before the save and leaves the values themselves
  // alone. The last step can take the whole record out of a DXF file.
  QVDbObjectImpl::convertOnSave(object, type, version);
  // An older file has no merge style: its read gives the default one.
  if (object != nullptr && version < kFirstVersionWithMergeStyle && mergeStyle() != QVDB::kDrcIgnore)
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  // A value that refers to an object the file leaves out comes back as
  // none.
  if (auto* record = dynamic_cast<QVDbXrecord*>(object)) {
    // A DXF file holds the values up to one that does not read.
    QVDB::ErrorStatus whole = QVDB::eOk;
    // The chain is built for its status only and freed at the end of the block.
    const ResBufChain values(rbChain(whole));
    if (type != QVDB::kDwg && whole != QVDB::eOk)
      QVDbDatabaseImpl::leftOutByVersionOf(object);
    const ResBufChain chain = rbChainOf(*record, database());
    for (const resbuf* item = chain.get(); item != nullptr; item = item->next) {
      const int kind = QVDxfCode::GetType(item->restype);
      // This test relies on the id types being numbered without a gap from ObjectId to
      // HardOwnershipId. One lost reference is enough to report the record, so the loop stops at
      // the first.
      if (kind >= QVDxfCode::ObjectId && kind <= QVDxfCode::HardOwnershipId &&
          leftOutBySave(ResBufHelper::getObjectId(item, database()))) {
        QVDbDatabaseImpl::leftOutByVersionOf(object);
        break;
      }
    }
  }
  // The group code check concerns DXF files up to version 27 only, as refusedBy accepts everything
  // above that. A single refused code, such as 165, keeps the whole record out.
  if (type == QVDB::kDwg || version > kLastVersionVerifiedForDxf)
    return;
  auto* xrecord = dynamic_cast<QVDbXrecord*>(object);
  // Marked only: an erase would end the record for good, and putting the
  // drawing back after the save brings it back.
  if (xrecord != nullptr && !verifyGroupcodes(xrecord, version))
    setErased(true);
}
