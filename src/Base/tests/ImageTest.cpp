/*
 * Checks that an image keeps its size through construction, assignment and copying, and that a
 * default image is 0 by 0.
 */
#include <QV/Base/Image.h>

#include <gtest/gtest.h>

namespace {

using namespace QVImage;

TEST(Image, RecordsItsSizeOnly) {
  EXPECT_EQ(Image().size().width, 0);
  EXPECT_EQ(Image().size().height, 0);

  const DataModel model;
  const Image image(Size(640, 480), &model, ImagePixel(DataModelAttributes::PixelType{}), DataModel::TileSize{});
  EXPECT_EQ(image.size().width, 640);
  EXPECT_EQ(image.size().height, 480);

  Image other;
  other = image;
  EXPECT_EQ(other.size().width, 640);
  EXPECT_EQ(other.size().height, 480);
  // The reference names the same image, making the next line a self-assignment that must keep the
  // size.
  const auto& same = other;
  other = same;
  EXPECT_EQ(other.size().width, 640);

  const Image copy(image);
  EXPECT_EQ(copy.size().height, 480);
}

}  // namespace
