// StackedText: the two parts of a stacked run of multi-line text (a
// fraction or a tolerance pair) and their sizes.
#pragma once

#include <QV/Base/String.h>
#include <QV/Ge/GePoint3d.h>

class QVDbDatabase;
class TextProps;

class StackedText {
 public:
  // One part above the other without a line, a horizontal fraction and a
  // diagonal one (the parts side by side).
  static constexpr int kTolerance = L'^';
  static constexpr int kHorizontal = L'/';
  static constexpr int kDiagonal = L'#';

  // Measures both parts through the run, with its style, one after the
  // other, and sets the run's width and box from them.
  void calculateSize(TextProps& run, QVDbDatabase* database, bool raw);
  // The gap between the parts.
  double dividerSize() const;
  double dividerSizeFactor() const;
  // Where the parts are drawn from the stack's origin; the origin for an
  // unknown separator.
  QVGePoint3d topPos(const QVGePoint3d& base) const;
  QVGePoint3d bottomPos(const QVGePoint3d& base) const;

  QVDB::String top;
  QVDB::String bottom;
  int separator = 0;
  double topBoxWidth = 0.0;
  double bottomBoxWidth = 0.0;
  double topAdvance = 0.0;
  double bottomAdvance = 0.0;
  double maxBoxWidth = 0.0;
  double totalHeight = 0.0;
  double bottomBoxHeight = 0.0;
  double topBoxHeight = 0.0;
  double topMinX = 0.0;
  double bottomMinX = 0.0;
  double topMaxX = 0.0;
};
