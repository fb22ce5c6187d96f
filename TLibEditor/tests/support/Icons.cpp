/*
 * Draws icons into pictures of one fixed size and measures their opacity.
 */
#include "support/Icons.h"

#include <QPainter>

#include <algorithm>

namespace editortest {

namespace {

constexpr int kIconSide = 32;

}  // namespace

QImage IconImage(const QIcon& icon) {
  // Painted as a view paints it.
  QImage image(kIconSide, kIconSide, QImage::Format_ARGB32);
  // A new QImage has undefined pixels; unfilled, the parts an icon leaves blank would disturb
  // comparisons and MaxAlpha.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  icon.paint(&painter, image.rect());
  painter.end();
  return image;
}

int MaxAlpha(const QImage& image) {
  int alpha = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      alpha = std::max(alpha, qAlpha(image.pixel(x, y)));
  }
  return alpha;
}

}  // namespace editortest
