// TextProps: one run of multi-line text with every property in force for it,
// as the format-code parser makes it, and its measured sizes, which the
// layout breaks and positions lines with.
#pragma once

#include <QV/Base/String.h>
#include <QV/Db/DbMTextFragmentData.h>
#include <QV/Ge/GePoint3d.h>

#include "Text/StackedText.h"

class QVDbDatabase;

class TextProps : public QVDbMTextFragmentData {
 public:
  // The text a stacked run carries in place of its parts.
  static const wchar_t kStackedPlaceholder[];

  TextProps();
  // The fragment with the run's own defaults (the tolerance frames' pieces).
  explicit TextProps(const QVDbTextFragmentData& fragment);
  TextProps(const TextProps& other);
  TextProps(TextProps&& other);
  TextProps& operator=(const TextProps& other);
  TextProps& operator=(TextProps&& other);
  ~TextProps() override;

  // Measures the run through the database's drawing context; without a
  // database, or where its fonts cannot measure, with the estimates.
  void calculateSize(QVDbDatabase* database, bool raw);
  // The oblique shifts and the ranges of the decoration lines.
  void calculateScorePos();

  double leadingSpace() const;
  double endingSpace() const;
  bool isHasText() const;
  double getActualHeight(bool forAlignment) const;
  double getHeightForAligned(bool forAlignment) const;

  // Advance: from the run's origin to where the next run starts.
  double width = 1.0;
  double boxHeight = 0.0;
  double boxWidth = 0.0;
  double actualHeight = 0.0;
  double trailingSpace = 0.0;
  double ascender = 0.0;
  double descender = 0.0;
  QVGePoint3d boxMin;
  QVGePoint3d boxMax;
  double verticalBoxRight = 0.0;
  double verticalBoxLeft = 0.0;
  // The pen after the last character (y for vertical text).
  double nextPosition = 0.0;
  StackedText stacked;
  bool isSeparator = false;
  bool isStacked = false;
  bool noWrap = false;
  QVDB::String measuredText;
  double obliqueShiftLeft = 0.0;
  double obliqueShiftRight = 0.0;
  double underlineStart = 0.0;
  double underlineEnd = 0.0;
  double overlineStart = 0.0;
  double overlineEnd = 0.0;

 private:
  void measureText(QVDbDatabase* database, bool raw);
  void measureStack(QVDbDatabase* database, bool raw);
};
