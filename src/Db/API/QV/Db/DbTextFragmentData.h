// QVDbTextFragmentData: a piece of text with its style and paragraph
// settings; the base of the runs of multi-line text and the text pieces of
// tolerance frames.
#pragma once

#include <QV/Base/String.h>
#include <QV/Db/TextIndent.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Gi/GiTextStyle.h>

class QVDbTextFragmentData {
 public:
  QVDbTextFragmentData();
  QVDbTextFragmentData(const QVDbTextFragmentData& other);
  QVDbTextFragmentData& operator=(const QVDbTextFragmentData& other);
  virtual ~QVDbTextFragmentData();

  void swap(QVDbTextFragmentData& other);

  // The start of the baseline.
  QVGePoint3d position;
  // What the tolerance drawing measured; multi-line text leaves them 0.
  double measuredWidth = 0.0;
  double measuredHeight = 0.0;
  QVDB::String text;
  QVGiTextStyle style;
  TextIndent indent;
};
