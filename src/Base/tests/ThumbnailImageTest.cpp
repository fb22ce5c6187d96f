/*
 * Checks how a thumbnail image counts its filled parts, dumps them and copies them. The dump tests
 * run WriteXmlDump against a recording filer and compare the recorded lines as a whole with an
 * expected list, so order, nesting, sizes and byte values are all pinned. The filer can be told to
 * refuse named children, which shows how the dump goes on when one is turned down.
 */
#include <QV/Base/ThumbnailImage.h>

#include <QvRecordingXmlFiler.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

QVDB::BinaryData bytes(std::initializer_list<unsigned char> list) {
  QVDB::BinaryData out;
  for (unsigned char b : list)
    out.push_back(b);
  return out;
}

TEST(ThumbnailImage, EmptyImageDumpsOnlyItsCount) {
  QVDB::QVThumbnailImage image;
  EXPECT_EQ(image.getNumEntries(), 0);
  EXPECT_FALSE(image.hasHeader() || image.hasBmp() || image.hasWmf() || image.hasPng());
  qvtest::RecordingXmlFiler filer;
  image.WriteXmlDump(filer);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(filer.lines(), (Lines{"child QvPreview", "QvPreview WriteInt32 numEntries=0 code=-1 inline"}));
}

TEST(ThumbnailImage, HeaderAndPngInThatOrder) {
  QVDB::QVThumbnailImage image;
  // The PNG is stored before the header, yet the expected dump lists the header first: the order
  // comes from the dump, not from the assignments.
  image.png() = bytes({0x89, 0x50});
  image.header() = bytes({1, 2, 3});
  EXPECT_TRUE(image.hasHeader());
  EXPECT_TRUE(image.hasPng());
  EXPECT_EQ(image.getNumEntries(), 2);
  qvtest::RecordingXmlFiler filer;
  image.WriteXmlDump(filer);
  EXPECT_EQ(filer.lines(), (Lines{
                               "child QvPreview",
                               "QvPreview WriteInt32 numEntries=2 code=-1 inline",
                               "child QvPreview/PreviewHeader",
                               "QvPreview/PreviewHeader WriteUInt32 BinaryDataSize=3 code=-1",
                               "QvPreview/PreviewHeader WriteBytes BinaryData=010203 code=-1",
                               "child QvPreview/ThumbnailImage",
                               "QvPreview/ThumbnailImage WriteString Type=PNG code=-1",
                               "QvPreview/ThumbnailImage WriteUInt32 BinaryDataSize=2 code=-1",
                               "QvPreview/ThumbnailImage WriteBytes BinaryData=8950 code=-1",
                           }));
}

TEST(ThumbnailImage, PicturesGoBmpFirstAndRefusedEntriesAreSkipped) {
  QVDB::QVThumbnailImage image;
  image.wmf() = bytes({0xD7});
  image.bmp() = bytes({0x42, 0x4D});
  image.header() = bytes({9});
  // A refused header still counts in numEntries, which stays at 3, but its size and bytes aren't
  // written. The pictures after it are dumped as usual.
  qvtest::RecordingXmlFiler filer({L"PreviewHeader"});
  image.WriteXmlDump(filer);
  EXPECT_EQ(filer.lines(), (Lines{
                               "child QvPreview",
                               "QvPreview WriteInt32 numEntries=3 code=-1 inline",
                               "refused QvPreview/PreviewHeader",
                               "child QvPreview/ThumbnailImage",
                               "QvPreview/ThumbnailImage WriteString Type=BMP code=-1",
                               "QvPreview/ThumbnailImage WriteUInt32 BinaryDataSize=2 code=-1",
                               "QvPreview/ThumbnailImage WriteBytes BinaryData=424D code=-1",
                               "child QvPreview/ThumbnailImage",
                               "QvPreview/ThumbnailImage WriteString Type=WMF code=-1",
                               "QvPreview/ThumbnailImage WriteUInt32 BinaryDataSize=1 code=-1",
                               "QvPreview/ThumbnailImage WriteBytes BinaryData=D7 code=-1",
                           }));
  // Refusing the outer element ends the dump there: neither the count nor any picture is written.
  qvtest::RecordingXmlFiler none({L"QvPreview"});
  image.WriteXmlDump(none);
  EXPECT_EQ(none.lines(), Lines{"refused QvPreview"});
}

TEST(ThumbnailImage, CopiesAreDeep) {
  QVDB::QVThumbnailImage image;
  image.bmp() = bytes({1, 2});
  QVDB::QVThumbnailImage copy;
  copy = image;
  // The source changes after the assignment, so a copy that shared its buffer would read 7 instead
  // of 1.
  image.bmp()[0] = 7;
  EXPECT_EQ(copy.bmp().size(), 2u);
  EXPECT_EQ(copy.bmp()[0], 1);
  EXPECT_EQ(copy.getNumEntries(), 1);
}

}  // namespace
