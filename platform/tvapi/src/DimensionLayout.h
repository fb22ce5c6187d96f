// What Tarven's core makes of a dimension from its definition: the lines,
// arc and terminators it draws, where its texts stand and what they say.
// The core's answers (MdDimensionText.cpp), a dimension's decomposition
// (DimensionDrawing.cpp) and its print (PagePicture.cpp) all take it from
// here, so that they agree.
#pragma once

#include "Record.h"

#include <gmk/GkPoint.h>
#include <gmk/GkRect.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tvhost::model::dimension {

// Where a dimension's texts come from: the lines it owns, their items and
// the font of a text style (name and height).
struct TextSource {
  std::function<std::vector<const Record*>(const Record& owner)> lines;
  std::function<std::vector<const Record*>(const Record& line)> items;
  std::function<std::pair<std::wstring, double>(int style)> font;
};

// Read from the dimension's own document.
TextSource storeSource(const Record& dimension);

// Characters in one font.
struct Run {
  std::wstring chars;
  std::wstring font;
  double height = 3.5;
  double widthFactor = 1;
  bool italic = false;
  bool bold = false;
  bool underline = false;
  uint32_t color = 0;
  // Its item's kind: a stack's upper and lower parts stand one above the
  // other.
  int kind = 0;
};

// One text on one base line.
struct Piece {
  GkCartPoint origin;  // the start of its base line
  double angle = 0;    // radians
  std::vector<Run> runs;
  double width() const;
  double height() const;
  std::wstring chars() const;
};

struct Segment {
  GkCartPoint a, b;
};

// Part of a circle from one angle to the other (radians).
struct ArcPiece {
  GkCartPoint centre;
  double radius = 0;
  double from = 0, to = 0;
  bool clockwise = false;
};

// A terminator's symbol: its tip, the way it points and how long it is.
struct Terminator {
  GkCartPoint tip;
  GkVector direction;
  int shape = 0;
  double length = 0;
};

struct Layout {
  bool valid = false;
  std::vector<Segment> segments;  // extension lines, dimension line, shelf
  std::vector<ArcPiece> arcs;
  std::vector<Terminator> terminators;
  // The ends of the dimension line (of the arc of an angular dimension).
  std::optional<std::pair<GkCartPoint, GkCartPoint>> dimensionLine;
  // The value first, then deviations or limits, what follows them and the
  // lines under the dimension line.
  std::vector<Piece> texts;
  // The text object: the value's base line start, direction and the box of
  // its row in that frame.
  GkCartPoint textOrigin;
  double textAngle = 0;
  GkRect textRect;
  std::optional<std::pair<GkCartPoint, GkCartPoint>> shelf;
  // Millimetres, or degrees for an angular dimension.
  double value = 0;
};

bool isDimension(const Record& record);
Layout layoutOf(const Record& dimension, const TextSource& source);
// How long runs stand on one base line, a stack as wide as its wider part.
double rowWidth(const std::vector<Run>& runs);
// Runs of a text's line on one base line from the origin, a fraction's or
// a deviation's parts stacked one above the other after what stands before
// them, centred on the height of the line's own characters (the tallest
// run that is no stack part, `fallback` without one): where each text
// stands, where each fraction's bar runs and how long the row is.
struct RowLayout {
  std::vector<Piece> pieces;
  std::vector<Segment> bars;
  double width = 0;
};
RowLayout layTextRow(const std::vector<Run>& runs, double fallback);
// The number a deviation line says (tvDTLUpperDeviation or
// tvDTLLowerDeviation), none when it says none.
std::optional<double> deviationOf(const Record& dimension, int part, const TextSource& source);
// Tarven's type number of the dimension's kind: 18 linear, 20 angular, 22
// diametral, 23 radial.
int typeNumberOf(const Record& dimension);

// ---------------------------------------------------------------- terminators

// The shapes of terminators; each style of terminator is drawn as one.
enum Shape {
  kNoShape = 0,
  kClosedArrow,
  kOpenArrow,
  kRightAngle,
  kNotch,
  kDot,
  kSmallDot,
  kUpHalfArrow,
  kDownHalfArrow,
  kTriangle60,
  kTriangle90,
};

// The shape of a terminator style (Tarven's symbol numbers), kNoShape for
// a style that draws none.
Shape shapeOfStyle(int style);
// The length a style is drawn with; 0 for one that draws nothing.
double terminatorLength(int style);
// The shape of a dimension's arrow kind (tvArrowEnum).
Shape shapeOfArrow(int kind);

struct Symbol {
  std::vector<Segment> segments;
  std::vector<std::pair<GkCartPoint, double>> circles;  // centre, radius
};
Symbol symbolOf(Shape shape, const GkCartPoint& tip, const GkVector& direction, double length);

}  // namespace tvhost::model::dimension
