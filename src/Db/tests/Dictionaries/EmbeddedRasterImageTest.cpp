// Embedded raster images: the three classes, the image data's DWG record
// (pixels as end bits of a file record, or counted elsewhere), the TIFF file
// it gives out with its resolution rational, which tiffinfo and tiffdump
// read, and the definition's way to its data through
// "AECI_EMBED_IMAGE_DATA_DICT".
#include <QV/Base/RxClass.h>
#include <QV/Db/AECIDbEmbeddedImageData.h>
#include <QV/Db/AECIDbEmbeddedRasterImage.h>
#include <QV/Db/AECIDbEmbeddedRasterImageDef.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/RWBinaryRamBuf.h>

#include "Dictionaries/AECIDbEmbeddedImageDataImpl.h"
#include "Dictionaries/AECIDbEmbeddedRasterImageDefImpl.h"
#include "support/EntityRecords.h"
#include "support/PythonRun.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The bytes are joined low byte first, so 0D 00 00 00 gives 13. The top byte is made unsigned
// before its shift, because a value of 0x80 or more shifted by 24 does not fit an int. Nothing
// checks the range: at + 3 must lie inside the bytes.
std::uint32_t word(const Bytes& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Low byte first, as in word(). The shift works on int, so the result is cast back to 16 bits; at
// + 1 must lie inside the bytes.
std::uint16_t half(const Bytes& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// The buffer's position has to be back at 0 after the write, so that a reader can start at once.
// EXPECT is used because ASSERT needs a function that returns void. The bytes are copied out,
// since the buffer ends with this function.
Bytes tiffOf(const QVAECIDbEmbeddedImageData& data) {
  QVDbRWBinaryRamBuf buffer;
  EXPECT_EQ(data.getRasterImage(&buffer), QVDB::eOk);
  EXPECT_EQ(buffer.Tell(), 0);
  return Bytes(buffer.getBuffer().begin(), buffer.getBuffer().end());
}

class EmbeddedImages : public ::testing::Test {
 protected:
  // Makes the object resident in the drawing and hands back the same pointer, so that calls nest,
  // as in add(withPixels(5)). No test deletes what it has added.
  template <class T>
  T* add(T* object) {
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, object), QVDB::eOk);
    return object;
  }
  QVAECIDbEmbeddedImageDataImpl* impl(QVAECIDbEmbeddedImageData* data) {
    return QVAECIDbEmbeddedImageDataImpl::getImpl(data);
  }
  // Data of `count` pixel bytes of a 64 × 32 image.
  QVAECIDbEmbeddedImageData* withPixels(unsigned count) {
    // The object is not resident yet; a test that needs it in the drawing passes it to add() or
    // puts it into a dictionary. Property values 0 and 1 are the width and height that the TIFF
    // file shows as 64 and 32.
    auto* data = new QVAECIDbEmbeddedImageData;
    QVAECIDbEmbeddedImageDataImpl* fields = impl(data);
    fields->m_properties.values[0] = 64;
    fields->m_properties.values[1] = 32;
    // The length counts bits, so 5 bytes are 40 bits. It has to be set before the bytes are stored
    // below.
    fields->m_imageBits.setBitSize(count * 8ul);
    // The bytes rise from 0xA0, five of them being A0 to A4, so a lost or swapped byte shows.
    // Beyond 96 bytes the values would wrap round to 0.
    for (unsigned i = 0; i < count; ++i)
      fields->m_imageBits[i] = static_cast<unsigned char>(0xA0 + i);
    return data;
  }

  qvtest::EntityDrawing drawing;
};

TEST_F(EmbeddedImages, TheClasses) {
  // One row per class. The raster image and its definition derive from the plain raster classes,
  // while the image data derives straight from QVDbObject.
  const struct {
    QVRxClass* cls;
    const wchar_t* name;
    const wchar_t* dxf;
    QVRxClass* parent;
    unsigned proxyFlags;
  } classes[] = {
      {QVAECIDbEmbeddedImageData::desc(), L"AeciDbEmbeddedImageData", L"AECIDBEMBEDDEDIMAGEDATA", QVDbObject::desc(),
       0x81},
      {QVAECIDbEmbeddedRasterImage::desc(), L"AeciDbEmbeddedRasterImage", L"AECIDBEMBEDDEDRASTERIMAGE",
       QVDbRasterImage::desc(), 0x87F},
      {QVAECIDbEmbeddedRasterImageDef::desc(), L"AeciDbEmbeddedRasterImageDef", L"AECIDBEMBEDDEDRASTERIMAGEDEF",
       QVDbRasterImageDef::desc(), 0x87F},
  };
  for (const auto& c : classes) {
    // ASSERT stops here when a class is not registered, as the lines below go through the pointer.
    ASSERT_NE(c.cls, nullptr);
    EXPECT_EQ(c.cls->name(), c.name);
    EXPECT_EQ(c.cls->dxfName(), c.dxf);
    EXPECT_EQ(c.cls->myParent(), c.parent);
    EXPECT_EQ(c.cls->proxyFlags(), c.proxyFlags);
    // Starts at zero, so the 1 expected below can only come from the call.
    QVDB::MaintenanceReleaseVersion maintenance{};
    EXPECT_EQ(c.cls->getClassVersion(&maintenance), 27);
    EXPECT_EQ(maintenance, 1);
    EXPECT_EQ(c.cls->appName().c_str(), std::wstring(L"AECIIB|Autodesk Raster Design|Tarven DWG modules"));
  }
  QVAECIDbEmbeddedRasterImageDef definition;
  // A definition made by its constructor alone, with no file and no database, already counts as
  // loaded.
  EXPECT_TRUE(definition.isLoaded());
  EXPECT_EQ(definition.queryX(QVDbRasterImageDef::desc()), &definition);
}

// The size is given even without pixels, as the fixed part of the file: 8 header bytes, 2 for the
// entry count, 16 entries of 12, 4 for the next directory and two rationals of 8 make 222. The
// write itself is refused and leaves the buffer empty.
TEST_F(EmbeddedImages, DataWithoutPixelsGivesNoFile) {
  QVAECIDbEmbeddedImageData data;
  EXPECT_EQ(data.getBufferSize(), 222u);
  QVDbRWBinaryRamBuf buffer;
  EXPECT_EQ(data.getRasterImage(&buffer), QVDB::eInvalidInput);
  EXPECT_EQ(buffer.GetSize(), 0u);
}

// With 5 pixel bytes the file is laid out as header 0 to 7, pixels 8 to 12, entry count at 13,
// entries from 15 to 206, next directory at 207 and the rationals at 211 and 219, which end at
// 227. All the fixed offsets below follow from this.
TEST_F(EmbeddedImages, TheTiffFile) {
  auto* data = add(withPixels(5));
  const Bytes tiff = tiffOf(*data);
  // ASSERT, because word() and half() read at fixed offsets without a range check.
  ASSERT_EQ(tiff.size(), 5u + 222u);
  EXPECT_EQ(data->getBufferSize(), 227u);
  EXPECT_EQ(Bytes(tiff.begin(), tiff.begin() + 4), (Bytes{0x49, 0x49, 0x2A, 0x00}));
  // The directory starts right behind the pixels: 8 + 5.
  EXPECT_EQ(word(tiff, 4), 13u);
  EXPECT_EQ(Bytes(tiff.begin() + 8, tiff.begin() + 13), (Bytes{0xA0, 0xA1, 0xA2, 0xA3, 0xA4}));
  ASSERT_EQ(half(tiff, 13), 16);
  // Tags rise, as TIFF demands. Type 3 is a 16-bit value, 4 a 32-bit one and 5 a rational. A
  // rational does not fit the four value bytes, so entries 282 and 283 hold the offsets 211 and
  // 219 instead. The whole image is one tile, with 324 its offset 8 and 325 its length 5.
  const struct {
    std::uint16_t tag;
    std::uint16_t type;
    std::uint32_t value;
  } entries[] = {{256, 3, 64},  {257, 3, 32}, {258, 3, 1},  {259, 3, 4},   {262, 3, 0},  {277, 3, 1},
                 {278, 3, 32},  {282, 5, 211}, {283, 5, 219}, {284, 3, 1}, {296, 3, 1},  {322, 3, 64},
                 {323, 3, 32},  {324, 4, 8},   {325, 4, 5},   {339, 3, 1}};
  for (unsigned i = 0; i < 16; ++i) {
    // Entry i starts at 15 + 12 * i, so the last one, 15, is at 195 and ends before 207. Short
    // values are compared as a full word too, which means that their two upper bytes must be zero.
    const std::size_t at = 15 + 12 * i;
    EXPECT_EQ(half(tiff, at), entries[i].tag) << i;
    EXPECT_EQ(half(tiff, at + 2), entries[i].type) << i;
    EXPECT_EQ(word(tiff, at + 4), 1u) << i;
    EXPECT_EQ(word(tiff, at + 8), entries[i].value) << i;
  }
  // Zero ends the chain of directories, so the file holds a single image.
  EXPECT_EQ(word(tiff, 207), 0u);
  // Both directions carry the same resolution: 629145600 / 2097152 = 300.
  for (std::size_t at : {211u, 219u}) {
    EXPECT_EQ(word(tiff, at), 629145600u);
    EXPECT_EQ(word(tiff, at + 4), 2097152u);
  }
}

// The fraction is one over the pixel size, without its sign: 0.5 and -0.5 both give 268435456 /
// 134217728 = 2. The exact pair is compared and not just the quotient, so another scaling of the
// same fraction fails here.
TEST_F(EmbeddedImages, TheResolutionOfAPixelSize) {
  const struct {
    double pixelSize;
    std::uint32_t numerator;
    std::uint32_t denominator;
  } cases[] = {{1.0 / 300.0, 629145600u, 2097152u}, {1.0, 1073741824u, 1073741824u},
               {0.5, 268435456u, 134217728u},      {-0.5, 268435456u, 134217728u},
               // No size, or one that is no number, gives the default's.
               {0.0, 629145600u, 2097152u},        {std::nan(""), 629145600u, 2097152u},
               // Too fine for the numerator: its largest value.
               {1e-300, 0xFFFFFFFFu, 1u}};
  for (const auto& c : cases) {
    std::uint32_t numerator = 0;
    std::uint32_t denominator = 0;
    tiffResolution(c.pixelSize, numerator, denominator);
    EXPECT_EQ(numerator, c.numerator) << c.pixelSize;
    EXPECT_EQ(denominator, c.denominator) << c.pixelSize;
  }
}

TEST_F(EmbeddedImages, TiffToolsReadTheFile) {
  // The shell gives 0 only if both tools are found.
  const bool have = qvtest::run("command -v tiffinfo >/dev/null && command -v tiffdump >/dev/null", nullptr) == 0;
  if (!have) {
    // On a developer's machine missing tools merely skip the test; under CI they fail it, so that
    // the check cannot drop out unnoticed.
    if (qvtest::underCi())
      FAIL() << "libtiff-tools is missing (it belongs to the project's packages)";
    GTEST_SKIP() << "tiffinfo and tiffdump are not installed";
  }
  auto* data = add(withPixels(40));
  // TIFF counts 2 as inches, which makes tiffinfo print "pixels/inch" below; the default seen in
  // TheTiffFile is 1, no unit.
  impl(data)->m_correlation.unit = 2;
  const Bytes tiff = tiffOf(*data);
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "qv_embedded_image.tif";
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the tools open it. Binary mode keeps the bytes from any newline translation.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(tiff.data()), tiff.size());
  std::string info;
  ASSERT_EQ(qvtest::run("tiffinfo " + qvtest::quote(path.string()), &info), 0) << info;
  for (const char* part : {"Image Width: 64 Image Length: 32", "Tile Width: 64 Tile Length: 32",
                           "Resolution: 300, 300 pixels/inch", "Bits/Sample: 1", "Compression Scheme: CCITT Group 4",
                           "Photometric Interpretation: min-is-white"})
    EXPECT_NE(info.find(part), std::string::npos) << part << "\n" << info;
  std::string dump;
  ASSERT_EQ(qvtest::run("tiffdump " + qvtest::quote(path.string()), &dump), 0) << dump;
  // The directory's offset moves with the pixels: 8 + 40 = 48.
  EXPECT_NE(dump.find("Directory 0: offset 48"), std::string::npos) << dump;
  EXPECT_NE(dump.find("TileByteCounts (325) LONG (4) 1<40>"), std::string::npos) << dump;
  std::filesystem::remove(path);
}

TEST_F(EmbeddedImages, TheDataRecord) {
  auto* data = add(withPixels(0));
  QVAECIDbEmbeddedImageDataImpl* fields = impl(data);
  // The values differ from one another, so two fields swapped between write and read would show.
  fields->m_timeStamp = 1700000000;
  fields->m_secondValue = -5;
  fields->m_firstText = QVDB::String(L"scan.tif");
  fields->m_secondText = QVDB::String(L"");
  fields->m_thirdValue = 7;
  fields->m_fourthValue = 8;
  fields->m_values[1] = 12;
  fields->m_imageUnknown = 0x0AAAAAA;
  fields->m_correlation.values[4] = 2.5;
  fields->m_properties.values[3] = 99;
  // Bits that are no whole bytes travel as they are in a file.
  fields->m_imageBits.setBitSize(21);
  // 21 bits are two full bytes and the five upper bits of a third, which is why the low three bits
  // of 0xE0 are zero.
  fields->m_imageBits[0] = 0x12;
  fields->m_imageBits[1] = 0x34;
  fields->m_imageBits[2] = 0xE0;
  for (int version : {27, 33}) {
    SCOPED_TRACE(version);
    auto* back = new QVAECIDbEmbeddedImageData;
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *data, *back, version), QVDB::eOk);
    QVAECIDbEmbeddedImageDataImpl* read = impl(back);
    EXPECT_EQ(read->m_timeStamp, 1700000000);
    EXPECT_EQ(read->m_secondValue, -5);
    EXPECT_EQ(read->m_firstText, L"scan.tif");
    EXPECT_EQ(read->m_fourthValue, 8);
    EXPECT_EQ(read->m_values[1], 12);
    EXPECT_EQ(read->m_imageUnknown, 0x0AAAAAA);
    EXPECT_EQ(read->m_correlation.values[4], 2.5);
    EXPECT_EQ(read->m_properties.values[3], 99);
    // The sentinel after the record is read as bits too: the file's
    // bits start with those written.
    ASSERT_GE(read->m_imageBits.getBitSize(), 21u);
    EXPECT_EQ(read->m_imageBits[0], 0x12);
    EXPECT_EQ(read->m_imageBits[1], 0x34);
    // Only the five upper bits belong to the 21 written; the mask drops the three that come from
    // what follows in the file.
    EXPECT_EQ(read->m_imageBits[2] & 0xF8, 0xE0);
  }
  // Without pixels the record ends after the correlation.
  auto* empty = add(new QVAECIDbEmbeddedImageData);
  qvtest::RecordingDwgFiler writer;
  ASSERT_EQ(empty->dwgOutFields(&writer), QVDB::eOk);
  // The flag for pixels is the last item when there are none, with no count after it.
  EXPECT_EQ(writer.lines().back(), "Bool 0");
  qvtest::RecordingDwgFiler reader(writer.items());
  auto* read = add(new QVAECIDbEmbeddedImageData);
  ASSERT_EQ(read->dwgInFields(&reader), QVDB::eOk);
  // Nothing left over means that the read took exactly the items the write gave.
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_TRUE(impl(read)->m_imageBits.empty());
}

TEST_F(EmbeddedImages, NewerRecordsAndResidentDxfAreNotImplemented) {
  auto* data = add(withPixels(3));
  qvtest::RecordingDwgFiler writer;
  ASSERT_EQ(data->dwgOutFields(&writer), QVDB::eOk);
  std::vector<qvtest::DwgItem> items = writer.items();
  // The first Int32 of value 1 is the format version. The loop stops there, so a later 1 stays as
  // it is.
  for (qvtest::DwgItem& item : items)
    if (item.kind == qvtest::DwgItem::Int32 && item.integer == 1) {
      item.integer = 2;
      break;
    }
  qvtest::RecordingDwgFiler newer(items);
  auto* read = add(new QVAECIDbEmbeddedImageData);
  EXPECT_EQ(qvtest::thrownText([&] { read->dwgInFields(&newer); }), qvtest::notImplementedText("dwgInFields"));

  // A pixel count beyond what the record holds is refused.
  std::vector<qvtest::DwgItem> counted = writer.items();
  // This filer is no file, so the pixels are counted: the last two items are the count, 3, and the
  // bytes.
  ASSERT_EQ(counted[counted.size() - 2].kind, qvtest::DwgItem::Int32);
  EXPECT_EQ(counted[counted.size() - 2].integer, 3);
  counted[counted.size() - 2].integer = 1000000000;
  qvtest::RecordingDwgFiler beyond(counted);
  auto* refused = add(new QVAECIDbEmbeddedImageData);
  // The count is checked against the record, which holds 3 bytes and not 1000000000, and the
  // failure comes back as a status, not as an exception.
  EXPECT_EQ(refused->dwgInFields(&beyond), QVDB::eDwgObjectImproperlyRead);

  qvtest::RecordingDxfFiler dxf;
  EXPECT_EQ(qvtest::thrownText([&] { data->dxfOutFields(&dxf); }), qvtest::notImplementedText("dxfOutFields"));
  // An object outside a database has a different answer: the same call returns eOk and throws
  // nothing.
  QVAECIDbEmbeddedImageData free;
  EXPECT_EQ(free.dxfOutFields(&dxf), QVDB::eOk);
}

TEST_F(EmbeddedImages, ADefinitionFindsItsDataByName) {
  auto* definition = add(new QVAECIDbEmbeddedRasterImageDef);
  QVAECIDbEmbeddedRasterImageDefImpl::getImpl(definition)->setActiveFileName(L"IMG1");
  // The size is 3 as long as no data is found. It stays so below with the dictionary empty and
  // with an entry of the wrong class.
  EXPECT_EQ(definition->getBufferSize(), 3u);
  QVDbRWBinaryRamBuf buffer;
  EXPECT_EQ(definition->getRasterImage(&buffer), QVDB::eInvalidInput);

  auto* images = new QVDbDictionary;
  // The lookup goes by name twice: this key in the root dictionary, then the definition's active
  // file name, IMG1, inside it.
  drawing.root->setAt(L"AECI_EMBED_IMAGE_DATA_DICT", images);
  EXPECT_EQ(definition->getBufferSize(), 3u);
  auto* other = new QVDbDictionary;
  images->setAt(L"IMG1", other);
  // An entry of another class is no data.
  EXPECT_EQ(definition->getBufferSize(), 3u);
  // Setting the same key again puts the data in the other dictionary's place; the definition finds
  // it at its next call, with 10 + 222 = 232 bytes.
  images->setAt(L"IMG1", withPixels(10));
  EXPECT_EQ(definition->getBufferSize(), 232u);
  EXPECT_EQ(definition->getRasterImage(&buffer), QVDB::eOk);
  EXPECT_EQ(buffer.GetSize(), 232u);

  // Its record: the definition's fields, then version, key and loaded flag.
  auto* back = new QVAECIDbEmbeddedRasterImageDef;
  ASSERT_EQ(qvtest::copyThroughRecord(drawing, *definition, *back, 33), QVDB::eOk);
  EXPECT_EQ(std::wstring(back->sourceFileName()), L"IMG1");
  EXPECT_TRUE(back->isLoaded());
}

}  // namespace
