// What the print view makes of a page's objects: the lines, fills, texts and
// pictures Tarven draws of each kind, in sheet millimetres. The page's
// extents are those of what it draws.
#pragma once

#include "Record.h"

#include <tarven/Draw2D.h>

#include <gmk/GkCurve.h>
#include <gmk/GkPoint.h>
#include <gmk/GkRect.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class MdRaster;

namespace tvhost::model {

// A run of characters on one base line, each at its own place along it.
struct PictureText {
  GkCartPoint origin;  // the first character's point on the base line
  double angle = 0;    // radians, anticlockwise on the sheet
  double height = 3.5;
  double widthFactor = 1;
  bool italic = false;
  bool bold = false;
  std::wstring font;
  std::wstring chars;
  // How far along the base line each character starts, from the origin.
  std::vector<double> offsets;
  double width = 0;
};

struct PictureFill {
  // Filled by the even-odd rule: an inner boundary is a hole.
  std::vector<std::vector<GkCartPoint>> polygons;
  COLORREF color = 0;
};

struct PictureImage {
  GkCartPoint origin;  // the picture's corner at its first pixel row's end
  GkVector u, v;       // its sides along its rows and columns
  std::shared_ptr<const MdRaster> raster;
  // The part of it shown; empty: all of it.
  std::vector<GkCartPoint> clip;
};

struct Picture {
  std::vector<std::vector<GkCartPoint>> lines;
  std::vector<PictureFill> fills;
  std::vector<PictureText> texts;
  std::vector<PictureImage> images;

  GkRect Extent() const;
};

// The parts of a document the pictures of its objects need, found once:
// text lines by their owner, items by line, cells, branches, text styles.
class PageIndex {
 public:
  explicit PageIndex(const Store& document);
  // The parts of one object only, and the text styles.
  PageIndex(const Store& document, const Record& object);

  // The text lines an object owns (a drawing text's, a dimension's, a
  // table cell's), in the order they were made.
  const std::vector<const Record*>& linesOf(const Record& owner) const;
  const std::vector<const Record*>& itemsOf(const Record& line) const;
  const std::vector<const Record*>& partsOf(const Record& owner) const;
  // Name and height of a text style's font; "Tarven Sans" 3.5 when there is
  // no such style.
  std::pair<std::wstring, double> fontOf(int style) const;

 private:
  // Files the record where it belongs; false for none of the parts.
  bool take(const Record& r);
  void takeFonts();

  std::map<const Record*, std::vector<const Record*>> lines_, items_, parts_;
  std::vector<const Record*> textFonts_;
  std::map<int, std::pair<std::wstring, double>> fonts_;
};

// A curve of a sketch and the curve style it is drawn in (0: the object's).
struct SketchCurve {
  std::unique_ptr<GkCurve> curve;
  int style = 0;
};

// What Tarven draws of an object that keeps its geometry as values of its
// own (a leader, a tolerance frame, a table, a multiline): curves and
// texts, in its view's coordinates. The print steps the curves at its
// accuracy; a decomposition hands them out as segments and arcs.
struct Sketch {
  std::vector<SketchCurve> curves;
  std::vector<PictureText> texts;
};

// Where a line of a drawing text stands along the text's direction, as
// Tarven lays it out: a line of its own alignment (left, centre or right)
// stands so within the text's frame, which the text's point starts, halves
// or ends as the text's placement says (in a mirrored text, whose layout is
// turned about its vertical, a left line at the right and a right one at
// the left); any other line (justified, or of no alignment of its own)
// stands by the text's placement at its point.
struct LinePlace {
  int allocation = 0;  // tvAllocationEnum: how the line stands by its anchor
  double anchor = 0;   // the anchor's distance from the text's point, along it
};
LinePlace linePlace(int allocation, int align, double frame, bool mirrored);
// The share of a line that lies before its anchor by the placement: none
// for a left one, half a centred one, all of a right one.
double shareBefore(int allocation);
// A drawing text's frame width: its own where it has one, else its widest
// line's on the host's metric.
double frameWidthOf(const Record& text, const PageIndex& index);

// Whether the object is of a kind that has a sketch.
bool hasSketch(const Record& object);
// False, with nothing added, for an object of another kind.
bool addSketch(const Record& object, const PageIndex& index, Sketch& out);

// Adds what Tarven draws of a drawn object to the picture; `sag` is the
// drawing accuracy its curves are stepped at.
void addPicture(const Record& object, const PageIndex& index, double sag, Picture& out);

}  // namespace tvhost::model
