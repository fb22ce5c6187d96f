/*
 * Stores an embedded image's compressed pixels with their source data, and wraps them as a TIFF
 * file on request. The DWG reader and writer must keep the same field order, because the record
 * carries no field tags. File filers hold the pixels as end bits of the record, while other filers
 * get a byte count and the bytes. getRasterImage adds a header, directory and resolutions around
 * the stored bytes without decoding them, and getBufferSize gives the resulting length.
 */
#include "Dictionaries/AECIDbEmbeddedImageDataImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/AECIDbEmbeddedImageData.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DwgStream.h>
#include <QV/Db/MemoryStream.h>
#include <QV/Db/RWStream.h>
#include <QV/Logger/Log.h>

#include "Dictionaries/AECIDbEmbeddedImages.h"

#include <cmath>
#include <functional>

namespace {

// The newest record form read.
constexpr int kNewestClassVersion = 1;
// Two 64-bit integers.
constexpr unsigned kPairSize = 16;
constexpr unsigned kWordSize = 4;
constexpr std::uint64_t kByteBits = 8;

// TIFF: the header, the directory of sixteen entries of twelve bytes, its
// end word, and the two resolution rationals after it.
constexpr unsigned kTiffHeaderSize = 8;
constexpr unsigned kTiffEntries = 16;
constexpr unsigned kTiffDirectorySize = 2 + kTiffEntries * 12 + 4;
constexpr unsigned kTiffRationalSize = 8;
// 8 + 198 + 16 = 222 bytes around the pixels, where the directory is 2 + 16 * 12 + 4 = 198.
constexpr unsigned kTiffOverhead = kTiffHeaderSize + kTiffDirectorySize + 2 * kTiffRationalSize;
constexpr std::uint16_t kShort = 3;
constexpr std::uint16_t kLong = 4;
constexpr std::uint16_t kRational = 5;
// The scaling limit of the resolution's numerator and denominator.
constexpr double kResolutionLimit = 268435456.0;
constexpr double kDefaultPixelSize = 1.0 / 300.0;

// A raw group of the record, little-endian, decoded from or encoded into a
// small memory stream.
void readRaw(QVDbDwgFiler* filer, unsigned size, const std::function<void(QVDbRWStream&)>& decode) {
  // The array has room for the largest group, 52 bytes, so size must not exceed that.
  unsigned char bytes[AECISourceCorrelationInfo::kSize] = {};
  filer->ReadBytes(bytes, size);
  QVDbMemoryStream memory(bytes, size);
  QVDbRWStream stream(memory);
  decode(stream);
}

void writeRaw(QVDbDwgFiler* filer, unsigned size, const std::function<void(QVDbRWStream&)>& encode) {
  unsigned char bytes[AECISourceCorrelationInfo::kSize] = {};
  QVDbMemoryStream memory(bytes, size);
  QVDbRWStream stream(memory);
  // The stream works on the array itself, so encode has to run before the bytes go to the filer.
  encode(stream);
  filer->WriteBytes(bytes, size);
}

// One directory entry of 12 bytes with a count of 1. Little-endian order puts the low half of a
// 32-bit value first, which is where TIFF looks for a SHORT, so one form serves both SHORT and
// LONG. For a RATIONAL the value is the file offset of the number.
void writeEntry(QVDbRWStream& s, std::uint16_t tag, std::uint16_t type, std::uint32_t value) {
  s.WriteUInt16(tag);
  s.WriteUInt16(type);
  s.WriteUInt32(1);
  s.WriteUInt32(value);
}

}  // namespace

void refuseResidentDxf(const QVDbObjectImpl& object) {
  if (!object.objectId().isNull())
    QV_NOT_IMPLEMENTED("dxfOutFields");
}

// Takes 4 + 6 * 8 = 52 bytes, which has to stay equal to kSize.
void AECISourceCorrelationInfo::read(QVDbRWStream& stream) {
  unit = stream.ReadInt32();
  for (double& value : values)
    value = stream.ReadDouble();
}

void AECISourceCorrelationInfo::write(QVDbRWStream& stream) const {
  stream.WriteInt32(unit);
  for (double value : values)
    stream.WriteDouble(value);
}

void AECIImageProperties::read(QVDbRWStream& stream) {
  for (std::int32_t& value : values)
    value = stream.ReadInt32();
}

void AECIImageProperties::write(QVDbRWStream& stream) const {
  for (std::int32_t value : values)
    stream.WriteInt32(value);
}

void tiffResolution(double pixelSize, std::uint32_t& numerator, std::uint32_t& denominator) {
  // The sign of the pixel size is dropped. An infinite size gives 0 here and also falls back to
  // the default of 300.
  double r = std::fabs(1.0 / pixelSize);
  if (!std::isfinite(r) || r <= 0.0)
    r = 1.0 / kDefaultPixelSize;
  double d = 1.0;
  // Scaling both by 8 keeps the ratio while adding precision. A pixel size of 1/300 starts at
  // 300/1 and stops after seven rounds at 629145600/2097152, which is still 300. A value already
  // at the limit is not scaled and keeps the denominator 1.
  while (r < kResolutionLimit && d < kResolutionLimit) {
    r *= 8.0;
    d *= 8.0;
  }
  // A pixel too small for a 32-bit numerator gets the largest there is.
  const double rounded = r + 0.5;
  numerator = rounded >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(rounded);
  // At most 8^10 = 2^30, so the denominator fits 32 bits.
  denominator = static_cast<std::uint32_t>(d);
}

QVAECIDbEmbeddedImageDataImpl::~QVAECIDbEmbeddedImageDataImpl() = default;

QVAECIDbEmbeddedImageDataImpl* QVAECIDbEmbeddedImageDataImpl::getImpl(const QVAECIDbEmbeddedImageData* data) {
  return dynamic_cast<QVAECIDbEmbeddedImageDataImpl*>(QVDbObjectImpl::getImpl(data));
}

QVDB::ErrorStatus QVAECIDbEmbeddedImageDataImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Versions up to 1 share the layout below; a higher one is not read.
  if (filer->ReadInt32() > kNewestClassVersion)
    QV_NOT_IMPLEMENTED("dwgInFields");
  readRaw(filer, kPairSize, [&](QVDbRWStream& s) {
    m_timeStamp = s.ReadInt64();
    m_secondValue = s.ReadInt64();
  });
  m_firstText = filer->ReadString();
  m_secondText = filer->ReadString();
  readRaw(filer, kPairSize, [&](QVDbRWStream& s) {
    m_thirdValue = s.ReadInt64();
    m_fourthValue = s.ReadInt64();
  });
  for (std::int32_t& value : m_values)
    value = filer->ReadInt32();
  readRaw(filer, AECISourceCorrelationInfo::kSize, [&](QVDbRWStream& s) { m_correlation.read(s); });
  // Cleared before the presence flag is read, so an object that is read again without an image
  // does not keep its earlier pixels.
  m_imageBits = QVDB::BitBinaryData();
  if (!filer->ReadBool())
    return QVDB::eOk;
  readRaw(filer, kWordSize, [&](QVDbRWStream& s) { m_imageUnknown = s.ReadInt32(); });
  readRaw(filer, AECIImageProperties::kSize, [&](QVDbRWStream& s) { m_properties.read(s); });
  auto* stream = dynamic_cast<QVDwgStream*>(filer);
  // Only a file filer that is also a QVDwgStream has end bits; other filers take the counted form
  // below.
  if (filer->filerType() == QVDB::kFileFiler && stream != nullptr) {
    if (stream->ReadEndBits(m_imageBits) == 0)
      QV_NOT_IMPLEMENTED("dwgInFields");
    return QVDB::eOk;
  }
  const int count = filer->ReadInt32();
  // The count is checked against the data left before it sizes the buffer. A negative count is
  // caught first, as the cast to unsigned would turn it into a huge one.
  if (count < 0 || !filer->bitsCover(static_cast<std::uint64_t>(count), kByteBits)) {
    Log::Get("core")->error(QVDB::DbMessages::kCountBeyondDataLog, "embedded image data",
                            static_cast<unsigned long long>(objectId().handle()), static_cast<long long>(count));
    return QVDB::eDwgObjectImproperlyRead;
  }
  // Whole bytes: the bit count follows them, so a later file keeps them all.
  m_imageBits.setBitSize(static_cast<unsigned long>(count) * 8ul);
  // A count of 0 leaves the image empty and reads no bytes.
  if (count != 0)
    filer->ReadBytes(m_imageBits.data(), static_cast<unsigned>(count));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVAECIDbEmbeddedImageDataImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  QVDbObjectImpl::dwgOutFields(filer);
  filer->WriteInt32(kNewestClassVersion);
  writeRaw(filer, kPairSize, [&](QVDbRWStream& s) {
    s.WriteInt64(m_timeStamp);
    s.WriteInt64(m_secondValue);
  });
  filer->WriteString(m_firstText);
  filer->WriteString(m_secondText);
  writeRaw(filer, kPairSize, [&](QVDbRWStream& s) {
    s.WriteInt64(m_thirdValue);
    s.WriteInt64(m_fourthValue);
  });
  for (std::int32_t value : m_values)
    filer->WriteInt32(value);
  writeRaw(filer, AECISourceCorrelationInfo::kSize, [&](QVDbRWStream& s) { m_correlation.write(s); });
  // The flag tells the reader whether the word, the properties and the pixels follow; without
  // pixels the record ends here.
  const bool present = !m_imageBits.empty();
  filer->WriteBool(present);
  if (!present)
    return QVDB::eOk;
  writeRaw(filer, kWordSize, [&](QVDbRWStream& s) { s.WriteInt32(m_imageUnknown); });
  writeRaw(filer, AECIImageProperties::kSize, [&](QVDbRWStream& s) { m_properties.write(s); });
  auto* stream = dynamic_cast<QVDwgStream*>(filer);
  if (filer->filerType() == QVDB::kFileFiler && stream != nullptr) {
    stream->WriteEndBits(m_imageBits);
    return QVDB::eOk;
  }
  filer->WriteInt32(static_cast<int>(m_imageBits.size()));
  filer->WriteBytes(m_imageBits.data(), m_imageBits.size());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVAECIDbEmbeddedImageDataImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  // Comes first, so that a refused object has written no groups.
  refuseResidentDxf(*this);
  return QVDbObjectImpl::dxfOutFields(filer);
}

// 1000 bytes of pixels give 1222. With no pixels the result is still 222, although getRasterImage
// then refuses to write.
std::uint32_t QVAECIDbEmbeddedImageDataImpl::getBufferSize() const { return m_imageBits.size() + kTiffOverhead; }

QVDB::ErrorStatus QVAECIDbEmbeddedImageDataImpl::getRasterImage(IQVDbRWFileBuf* buffer) const {
  const std::uint32_t n = m_imageBits.size();
  if (n == 0 || buffer == nullptr)
    return QVDB::eInvalidInput;
  QVDbRWStream s(*buffer);
  s.WriteUInt8('I');
  s.WriteUInt8('I');
  s.WriteUInt16(42);
  // The directory comes after the pixels, which start right behind the header at offset 8.
  s.WriteUInt32(n + kTiffHeaderSize);
  s.PutBytes(m_imageBits.data(), n);
  // For 1000 bytes of pixels the directory lies at 1008, the resolutions at 1206 and 1214, and the
  // file ends at 1222, matching getBufferSize.
  const std::uint32_t xResolution = n + kTiffHeaderSize + kTiffDirectorySize;
  const std::uint32_t yResolution = xResolution + kTiffRationalSize;
  const auto width = static_cast<std::uint32_t>(m_properties.width());
  const auto height = static_cast<std::uint32_t>(m_properties.height());
  // TIFF wants entries in ascending tag order, and their number must equal kTiffEntries. Adding
  // one moves the resolution offsets and the buffer size, which both derive from that constant.
  s.WriteUInt16(kTiffEntries);
  writeEntry(s, 256, kShort, width);
  writeEntry(s, 257, kShort, height);
  writeEntry(s, 258, kShort, 1);
  // CCITT T.6, white is zero.
  writeEntry(s, 259, kShort, 4);
  writeEntry(s, 262, kShort, 0);
  writeEntry(s, 277, kShort, 1);
  writeEntry(s, 278, kShort, height);
  writeEntry(s, 282, kRational, xResolution);
  writeEntry(s, 283, kRational, yResolution);
  writeEntry(s, 284, kShort, 1);
  writeEntry(s, 296, kShort, static_cast<std::uint32_t>(m_correlation.unit));
  // One tile covers the whole image.
  writeEntry(s, 322, kShort, width);
  writeEntry(s, 323, kShort, height);
  // The tile's data is the pixel block directly after the header, n bytes long.
  writeEntry(s, 324, kLong, kTiffHeaderSize);
  writeEntry(s, 325, kLong, n);
  writeEntry(s, 339, kShort, 1);
  // A zero offset says that no further directory follows.
  s.WriteUInt32(0);
  std::uint32_t numerator = 0;
  std::uint32_t denominator = 0;
  tiffResolution(m_correlation.pixelSize(), numerator, denominator);
  // Both axes get the same resolution, written at the two offsets the directory names.
  for (int axis = 0; axis < 2; ++axis) {
    s.WriteUInt32(numerator);
    s.WriteUInt32(denominator);
  }
  // Leaves the buffer at its start, ready to be read.
  buffer->Rewind();
  return QVDB::eOk;
}
