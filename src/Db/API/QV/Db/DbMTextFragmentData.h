// QVDbMTextFragmentData: a piece of multi-line text with what the parser
// and the layout add to it: colour, alignment in the line, the measured
// box and the decoration lines.
#pragma once

#include <QV/Base/CmEntityColor.h>
#include <QV/Db/DbTextFragmentData.h>

class QVDbDatabase;
class QVGeMatrix3d;

class QVDbMTextFragmentData : public QVDbTextFragmentData {
 public:
  enum VerticalAlignment : int { kBottom = 0, kMiddle = 1, kTop = 2 };

  QVDbMTextFragmentData();
  // The piece with every member of its own cleared.
  explicit QVDbMTextFragmentData(const QVDbTextFragmentData& fragment);
  QVDbMTextFragmentData(const QVDbMTextFragmentData& other);
  QVDbMTextFragmentData& operator=(const QVDbMTextFragmentData& other);
  ~QVDbMTextFragmentData() override;

  // Once: the text's box in a default style that carries only the
  // decorations (over- and underline only outside a stack part), moved to
  // the position; outside a stack part also the size and the advance.
  void calculateExtents(QVDbDatabase* database);
  // The position and the points of the decorations that are on.
  void transformBy(const QVGeMatrix3d& matrix);

  // By colour, black.
  QVCmEntityColor colour;
  int verticalAlignment = kBottom;
  double size[2] = {0.0, 0.0};
  QVGePoint3d extentsMin;
  QVGePoint3d extentsMax;
  double advance = 0.0;
  // Nothing sets them yet.
  bool stackTop = false;
  bool stackBottom = false;
  bool underlined = false;
  bool overlined = false;
  bool striked = false;
  bool extentsComputed = false;
  // The visual line ends after this piece.
  bool lineBreak = false;
  bool paragraphStart = false;
  // A piece of a field's text.
  bool field = false;
  QVGePoint3d underlinePoints[2];
  QVGePoint3d overlinePoints[2];
  QVGePoint3d strikePoints[2];
};
