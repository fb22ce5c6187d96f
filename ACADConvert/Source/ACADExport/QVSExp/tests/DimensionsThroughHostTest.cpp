// Dimensions as a user moves them: a DXF of one dimension of each kind,
// and one of dimensions with a hidden extension line and a dotted arrow,
// imported by Tarven's stand-in host, exported again to DXF and DWG and
// printed; an outside reader looks at what was written.
#include "support/ExportCoreFixture.h"

#include <QvPython.h>
#include <QvRegex.h>
#include <gmk/GkPoint.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using exportcore::ExportCoreTest;
namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;

GkVector along(double degrees) { return GkVector(std::cos(degrees * kPi / 180), std::sin(degrees * kPi / 180)); }

// An ASCII DXF written group by group.
class Dxf {
 public:
  void group(int code, const std::string& value) { out_ << code << '\n' << value << '\n'; }
  void group(int code, double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    group(code, std::string(buffer, end));
  }
  void point(int code, const GkCartPoint& p) {
    group(code, p.x);
    group(code + 10, p.y);
    group(code + 20, 0.0);
  }
  std::string handle() {
    char buffer[16];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, ++handle_, 16).ptr;
    return std::string(buffer, end);
  }
  void entity(const char* type, const char* subclass) {
    group(0, type);
    group(5, handle());
    group(100, "AcDbEntity");
    group(8, "0");
    group(100, subclass);
  }
  void line(const GkCartPoint& a, const GkCartPoint& b) {
    entity("LINE", "AcDbLine");
    point(10, a);
    point(11, b);
  }
  void arc(const GkCartPoint& centre, double radius, double from, double to) {
    entity("ARC", "AcDbCircle");
    point(10, centre);
    group(40, radius);
    group(100, "AcDbArc");
    group(50, from);
    group(51, to);
  }
  // A filled arrowhead with its tip at `tip`, pointing along `direction`.
  void arrow(const GkCartPoint& tip, GkVector direction) {
    direction.Normalize();
    const GkCartPoint back = tip - direction * 2.5;
    const GkVector side = direction.Perpendicular() * (2.5 / 6);
    entity("SOLID", "AcDbTrace");
    point(10, tip);
    point(11, back + side);
    point(12, back - side);
    point(13, back - side);
  }
  void mtext(const GkCartPoint& at, const std::string& text, double degrees) {
    entity("MTEXT", "AcDbMText");
    point(10, at);
    group(40, 2.5);
    group(71, 5);
    group(1, text);
    group(7, "Standard");
    const GkVector d = along(degrees);
    point(11, GkCartPoint(d.x, d.y));
  }
  std::string text() const { return out_.str(); }

 private:
  std::ostringstream out_;
  int handle_ = 0x100;
};

// One dimension of the drawing: its block's drawing, its entity (given the
// names of its block and its dimension style) and that style.
struct Dimension {
  std::function<void(Dxf&)> block;
  std::function<void(Dxf&, const std::string& name, const std::string& style)> entity;
  std::string style = "Standard";
};

void dimensionStart(Dxf& dxf, const std::string& block, const std::string& style, const GkCartPoint& definition,
                    const GkCartPoint& text, int type, double measurement, const std::string& override = "") {
  dxf.entity("DIMENSION", "AcDbDimension");
  dxf.group(2, block);
  dxf.point(10, definition);
  dxf.point(11, text);
  dxf.group(70, std::to_string(type | 32));
  dxf.group(71, "5");
  if (!override.empty())
    dxf.group(1, override);
  dxf.group(42, measurement);
  dxf.group(3, style);
}

// A linear dimension from x1 to x2 whose line runs at `rotation` degrees
// through `onLine`, the point at x2's extension line; the extension lines
// at `oblique` degrees when given (else square to the line). The entity
// gives its line by the point over x1 instead when `overFirst` is set, as
// some programs write every linear dimension.
Dimension linear(GkCartPoint x1, GkCartPoint x2, double rotation, GkCartPoint onLine, bool aligned, std::string text,
                 double measurement, std::optional<double> oblique = std::nullopt, bool limits = false,
                 bool overFirst = false) {
  const GkVector u = along(rotation);
  GkVector e = onLine - x2;
  if (!e.Normalize())
    e = u.Perpendicular();
  // x1 + s e on the line through onLine along u.
  const double s = (onLine - x1).Cross(u) / e.Cross(u);
  const GkCartPoint d1 = x1 + e * s;
  double reading = rotation;
  if (reading > 90 + 1e-9 || reading <= -90)
    reading += 180;
  const GkCartPoint middle = d1 + (onLine - d1) * 0.5;
  const GkCartPoint textAt = middle + along(reading).Perpendicular() * 2.5;
  Dimension d;
  d.block = [=](Dxf& dxf) {
    dxf.line(x1 + e * 0.625, d1 + e * 1.25);
    dxf.line(x2 + e * 0.625, onLine + e * 1.25);
    dxf.line(d1, onLine);
    dxf.arrow(d1, d1 - onLine);
    dxf.arrow(onLine, onLine - d1);
    dxf.mtext(textAt, text, reading);
  };
  d.entity = [=](Dxf& dxf, const std::string& name, const std::string& style) {
    dimensionStart(dxf, name, style, overFirst ? d1 : onLine, textAt, aligned ? 1 : 0, measurement);
    dxf.group(100, "AcDbAlignedDimension");
    dxf.point(13, x1);
    dxf.point(14, x2);
    if (!aligned)
      dxf.group(50, rotation);
    if (oblique)
      dxf.group(52, *oblique);
    if (!aligned)
      dxf.group(100, "AcDbRotatedDimension");
    if (limits) {
      // DIMLIM on, DIMTP 0.1 and DIMTM 0.2 for this dimension only.
      dxf.group(1001, "ACAD");
      dxf.group(1000, "DSTYLE");
      dxf.group(1002, "{");
      dxf.group(1070, "72");
      dxf.group(1070, "1");
      dxf.group(1070, "47");
      dxf.group(1040, 0.1);
      dxf.group(1070, "48");
      dxf.group(1040, 0.2);
      dxf.group(1002, "}");
    }
  };
  return d;
}

// An aligned dimension from x1 to x2, its line 10 to the left of them.
Dimension aligned(GkCartPoint x1, GkCartPoint x2, const std::string& text) {
  const double rotation = std::atan2(x2.y - x1.y, x2.x - x1.x) * 180 / kPi;
  return linear(x1, x2, rotation, x2 + along(rotation).Perpendicular() * 10, true, text, x1.DistanceTo(x2));
}

// A three-point angular dimension about `centre` from the side through
// `first` to the one through `second`, its arc of radius `radius` drawn from
// `from` to `to` degrees, counter-clockwise, through the arc point at
// `middle` degrees, where its text stands unless it was placed at
// `placed` degrees.
Dimension threePoint(GkCartPoint centre, GkCartPoint first, GkCartPoint second, double radius, double from, double to,
                     double middle, std::string text, double measurement,
                     std::optional<double> placed = std::nullopt) {
  const double textDegrees = placed.value_or(middle);
  const GkCartPoint arcPoint = centre + along(middle) * radius,
                    textAt = centre + along(textDegrees) * (radius + 3);
  Dimension d;
  d.block = [=](Dxf& dxf) {
    dxf.arc(centre, radius, from, to);
    dxf.arrow(centre + along(from) * radius, along(from - 90));
    dxf.arrow(centre + along(to) * radius, along(to + 90));
    dxf.mtext(textAt, text, textDegrees - 90);
  };
  d.entity = [=](Dxf& dxf, const std::string& name, const std::string& style) {
    // A text placed by hand: bit 128 of the kind.
    dimensionStart(dxf, name, style, arcPoint, textAt, placed ? 5 | 128 : 5, measurement);
    dxf.group(100, "AcDb3PointAngularDimension");
    dxf.point(13, first);
    dxf.point(14, second);
    dxf.point(15, centre);
  };
  return d;
}

// A horizontal dimension from (x, 0) to (x + length, 0), its line at y = 10,
// of the text override given, whose block draws these texts (each at its
// point, 2.5 high); DIMLFAC as given, for this dimension only.
Dimension typed(double x, double length, std::string override,
                std::vector<std::pair<GkCartPoint, std::string>> texts, double lfac = 1) {
  const GkCartPoint x1(x, 0), x2(x + length, 0), d1(x, 10), d2(x + length, 10);
  Dimension d;
  d.block = [=](Dxf& dxf) {
    dxf.line(x1 + GkVector(0, 0.625), d1 + GkVector(0, 1.25));
    dxf.line(x2 + GkVector(0, 0.625), d2 + GkVector(0, 1.25));
    dxf.line(d1, d2);
    dxf.arrow(d1, d1 - d2);
    dxf.arrow(d2, d2 - d1);
    for (const auto& [at, text] : texts)
      dxf.mtext(at, text, 0);
  };
  d.entity = [=](Dxf& dxf, const std::string& name, const std::string& style) {
    dimensionStart(dxf, name, style, d2, texts.front().first, 0, length, override);
    dxf.group(100, "AcDbAlignedDimension");
    dxf.point(13, x1);
    dxf.point(14, x2);
    dxf.group(50, 0.0);
    dxf.group(100, "AcDbRotatedDimension");
    if (lfac != 1) {
      dxf.group(1001, "ACAD");
      dxf.group(1000, "DSTYLE");
      dxf.group(1002, "{");
      dxf.group(1070, "144");
      dxf.group(1040, lfac);
      dxf.group(1002, "}");
    }
  };
  return d;
}

// A radius of `radius` about `centre` towards `degrees`.
Dimension radial(GkCartPoint centre, double radius, double degrees) {
  const GkCartPoint chord = centre + along(degrees) * radius;
  const GkCartPoint textAt = centre + along(degrees) * (radius / 2) + along(degrees + 90) * 2.5;
  const std::string text = "R" + std::to_string(int(std::lround(radius)));
  Dimension d;
  d.block = [=](Dxf& dxf) {
    dxf.line(centre, chord);
    dxf.arrow(chord, chord - centre);
    dxf.mtext(textAt, text, degrees);
  };
  d.entity = [=](Dxf& dxf, const std::string& name, const std::string& style) {
    dimensionStart(dxf, name, style, centre, textAt, 4, radius);
    dxf.group(100, "AcDbRadialDimension");
    dxf.point(15, chord);
    dxf.group(40, 0.0);
  };
  return d;
}

// A diameter of twice `radius` about `centre` towards `degrees`, its text
// at `textAt`.
Dimension diametral(GkCartPoint centre, double radius, double degrees, GkCartPoint textAt) {
  const GkCartPoint chord = centre + along(degrees) * radius, far = centre - along(degrees) * radius;
  const std::string text = "\\U+2205 " + std::to_string(int(std::lround(2 * radius)));
  Dimension d;
  d.block = [=](Dxf& dxf) {
    dxf.line(far, chord);
    dxf.arrow(chord, chord - far);
    dxf.arrow(far, far - chord);
    dxf.mtext(textAt, text, degrees);
  };
  d.entity = [=](Dxf& dxf, const std::string& name, const std::string& style) {
    dimensionStart(dxf, name, style, far, textAt, 3, 2 * radius);
    dxf.group(100, "AcDbDiametricDimension");
    dxf.point(15, chord);
    dxf.group(40, 0.0);
  };
  return d;
}

// A dimension style: "Standard"'s values and those of its own.
struct DimensionStyle {
  std::string name;
  std::vector<std::pair<int, std::string>> own;
};

// A drawing of a LINE (0,0)-(50,0) and the dimensions, each with its block,
// in its style; the "Standard" style keeps DIMLFAC 1, and so does every
// other style.
// Blocks of the drawing's own besides the dimensions' (arrowheads), by name.
using Blocks = std::vector<std::pair<std::string, std::function<void(Dxf&)>>>;

std::string drawingOf(const std::vector<Dimension>& dims, std::vector<DimensionStyle> styles = {},
                      const Blocks& blocks = {}) {
  styles.insert(styles.begin(), DimensionStyle{"Standard", {}});
  Dxf dxf;
  dxf.group(0, "SECTION");
  dxf.group(2, "HEADER");
  dxf.group(9, "$ACADVER");
  dxf.group(1, "AC1015");
  dxf.group(9, "$DIMSTYLE");
  dxf.group(2, "Standard");
  dxf.group(0, "ENDSEC");
  dxf.group(0, "SECTION");
  dxf.group(2, "TABLES");
  dxf.group(0, "TABLE");
  dxf.group(2, "DIMSTYLE");
  dxf.group(5, dxf.handle());
  dxf.group(100, "AcDbSymbolTable");
  dxf.group(70, std::to_string(styles.size()));
  dxf.group(100, "AcDbDimStyleTable");
  for (const DimensionStyle& style : styles) {
    dxf.group(0, "DIMSTYLE");
    dxf.group(105, dxf.handle());
    dxf.group(100, "AcDbSymbolTableRecord");
    dxf.group(100, "AcDbDimStyleTableRecord");
    dxf.group(2, style.name);
    dxf.group(70, "0");
    // DIMASZ, DIMEXO, DIMEXE, DIMTXT, DIMGAP 2.5, 0.625, 1.25, 2.5, 0.625;
    // DIMLFAC 1; DIMTAD 1; DIMDEC and DIMTDEC 2.
    for (const auto& [code, value] : std::vector<std::pair<int, double>>{
             {41, 2.5}, {42, 0.625}, {44, 1.25}, {140, 2.5}, {147, 0.625}, {144, 1.0}})
      dxf.group(code, value);
    for (const auto& [code, value] : std::vector<std::pair<int, int>>{{77, 1}, {271, 2}, {272, 2}})
      dxf.group(code, std::to_string(value));
    for (const auto& [code, value] : style.own)
      dxf.group(code, value);
  }
  dxf.group(0, "ENDTAB");
  dxf.group(0, "ENDSEC");
  dxf.group(0, "SECTION");
  dxf.group(2, "BLOCKS");
  for (const auto& [name, content] : blocks) {
    dxf.entity("BLOCK", "AcDbBlockBegin");
    dxf.group(2, name);
    dxf.group(70, "0");
    dxf.point(10, {0, 0});
    dxf.group(3, name);
    content(dxf);
    dxf.entity("ENDBLK", "AcDbBlockEnd");
  }
  for (std::size_t i = 0; i < dims.size(); ++i) {
    const std::string name = "*D" + std::to_string(i + 1);
    dxf.entity("BLOCK", "AcDbBlockBegin");
    dxf.group(2, name);
    dxf.group(70, "1");
    dxf.point(10, {0, 0});
    dxf.group(3, name);
    dims[i].block(dxf);
    dxf.entity("ENDBLK", "AcDbBlockEnd");
  }
  dxf.group(0, "ENDSEC");
  dxf.group(0, "SECTION");
  dxf.group(2, "ENTITIES");
  dxf.line({0, 0}, {50, 0});
  for (std::size_t i = 0; i < dims.size(); ++i)
    dims[i].entity(dxf, "*D" + std::to_string(i + 1), dims[i].style);
  dxf.group(0, "ENDSEC");
  dxf.group(0, "EOF");
  return dxf.text();
}

// A LINE (0,0)-(50,0) and one dimension of each kind, in the "Standard"
// style.
std::string drawing() {
  std::vector<Dimension> dims;
  // Over the line at y = 5.
  dims.push_back(linear({0, 0}, {50, 0}, 0, {50, 5}, false, "50", 50));
  // Turned by 30 degrees: it measures 50 cos 30.
  {
    const GkCartPoint x1(100, 0), x2(150, 0);
    const GkVector n = along(30).Perpendicular();
    const GkCartPoint onLine = x2 + n * ((x1 - x2).Dot(n) + 10);
    dims.push_back(linear(x1, x2, 30, onLine, false, "43.3", 50 * std::cos(kPi / 6)));
  }
  // Aligned from (0, 20) to (30, 60): 50 long.
  dims.push_back(aligned({0, 20}, {30, 60}, "50"));
  // Aligned with its extension lines at 60 degrees.
  dims.push_back(linear({200, 0}, {250, 0}, 0, GkCartPoint(250, 0) + along(60) * (10 / std::sin(kPi / 3)), true,
                        "50", 50, 60.0));
  // Given as its limits, 50 + 0.1 and 50 - 0.2.
  dims.push_back(linear({0, -40}, {50, -40}, 0, {50, -30}, false, "\\S50.1^49.8;", 50, std::nullopt, true));
  // The 60 degrees at (300, 0) between (340, 0) and the point at 60 degrees.
  dims.push_back(
      threePoint({300, 0}, {340, 0}, GkCartPoint(300, 0) + along(60) * 40, 30, 0, 60, 30, "60\\U+00B0", kPi / 3));
  // A diameter of 40 about (400, 0) and a radius of 15 about (500, 0).
  dims.push_back(diametral({400, 0}, 20, 45, {396, 4}));
  dims.push_back(radial({500, 0}, 15, 30));
  return drawingOf(dims);
}

// Each dimension of the model space as the outside reader finds it: its
// kind, its definition points, the rotation or obliquing it is written
// with, what its points measure, whether its block draws its lines (or its
// arc) and the texts of its block.
const char* kDimensions = R"(
import sys, math, re, ezdxf
from ezdxf.tools.text import plain_mtext
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
def p(v):
    return '(%g %g)' % (round(v[0], 3) + 0.0, round(v[1], 3) + 0.0)
def angle(a, b):
    return math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
# What a program that draws the dimension from its entity shows: the
# measurement in place of "<>" (or of no text), as its limits under DIMLIM;
# a stack "\Sa^b;" read as a/b; blanks at the ends show nothing.
def shows(e, measures):
    o = e.override()
    text = e.dxf.get('text', '')
    value = '%g' % round(measures, 2)
    if o.get('dimlim'):
        value = '%g/%g' % (round(measures + o.get('dimtp', 0), 4), round(measures - o.get('dimtm', 0), 4))
    if text == '':
        text = '<>'
    text = re.sub(r'\\S([^^;]*)\^ ?([^;]*);', lambda m: m.group(1) + '/' + m.group(2), text)
    return plain_mtext(text).replace('<>', value).strip()
for e in doc.modelspace().query('DIMENSION'):
    d = e.dxf
    kind = d.dimtype & 7
    block = doc.blocks.get(d.geometry)
    kinds = [b.dxftype() for b in block] if block else []
    texts = '/'.join(plain_mtext(b.text) for b in block if b.dxftype() == 'MTEXT') if block else ''
    if kind in (0, 1):
        x1, x2 = d.defpoint2, d.defpoint3
        if kind == 0:
            u = (math.cos(math.radians(d.angle)), math.sin(math.radians(d.angle)))
            measures = abs((x2[0] - x1[0]) * u[0] + (x2[1] - x1[1]) * u[1])
            how = 'rotated %g' % round(d.angle, 2)
        else:
            measures = math.hypot(x2[0] - x1[0], x2[1] - x1[1])
            how = 'aligned oblique %g' % round(d.get('oblique_angle', 0), 2)
        drawn = kinds.count('LINE') >= 3
        points = ' '.join(p(v) for v in (d.defpoint, x1, x2))
    elif kind == 2:
        a = angle(d.defpoint2, d.defpoint3) - angle(d.defpoint4, d.defpoint)
        measures = abs(a) % 360
        how = 'two lines'
        drawn = 'ARC' in kinds
        points = ' '.join(p(v) for v in (d.defpoint2, d.defpoint3, d.defpoint))
    elif kind == 5:
        measures = abs(angle(d.defpoint4, d.defpoint3) - angle(d.defpoint4, d.defpoint2)) % 360
        how = 'three points'
        drawn = 'ARC' in kinds
        points = ' '.join(p(v) for v in (d.defpoint4, d.defpoint2, d.defpoint3))
    else:
        measures = math.hypot(d.defpoint[0] - d.defpoint4[0], d.defpoint[1] - d.defpoint4[1])
        how = 'diameter' if kind == 3 else 'radius'
        drawn = 'LINE' in kinds
        points = ' '.join(p(v) for v in (d.defpoint, d.defpoint4))
    # The measurement the entity stores for a reader that trusts it (an
    # angle's in radians).
    stored = d.get('actual_measurement', -1)
    if kind in (2, 5):
        stored = math.degrees(stored) if stored >= 0 else stored
    stores = 'stores it' if abs(stored - measures) < 1e-6 * max(1, measures) else 'stores %g' % stored
    print(how, points, 'measures %g' % round(measures, 2), stores, 'drawn' if drawn else 'not drawn', texts,
          'shows', shows(e, measures))
)";

// Each dimension's text as a reader shows it, and its block's
// (support/dimension_reading.py): rows from the top, " | " between them; a
// stack as (upper/lower), blanks left out.
const char* kTexts = R"(
import sys, ezdxf
sys.path.insert(0, sys.argv[2])
from dimension_reading import rows_of, block_rows
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace().query('DIMENSION'):
    measured = '%g' % round(abs(e.dxf.defpoint3[0] - e.dxf.defpoint2[0]) * e.override().get('dimlfac', 1), 2)
    text = e.dxf.get('text', '') or '<>'
    print(' | '.join(rows_of(text.replace('<>', measured))), '; block',
          ' | '.join(block_rows(doc, doc.blocks.get(e.dxf.geometry))))
)";

// A word of a print with its box (points, y downwards).
struct PrintedWord {
  double left, top, right, bottom;
};

// The first word that holds `part`.
std::map<std::string, PrintedWord>::const_iterator wordHolding(const std::map<std::string, PrintedWord>& words,
                                                              const std::string& part) {
  return std::find_if(words.begin(), words.end(),
                      [&](const auto& w) { return w.first.find(part) != std::string::npos; });
}

class DimensionsThroughHost : public ExportCoreTest {
 protected:
  // True, the test to be skipped (failed under CI), without pdftotext.
  static bool pdftotextMissing() {
    if (qvtest::run("command -v pdftotext > /dev/null 2>&1", nullptr) == 0)
      return false;
    if (qvtest::underCi())
      ADD_FAILURE() << "pdftotext (poppler-utils) is missing";
    return true;
  }
  // The document printed to `pdf`: its words by their text (the first of
  // each), as pdftotext finds them; the text it gives in `printedText`.
  std::map<std::string, PrintedWord> printedWords(const fs::path& document, const fs::path& pdf) {
    std::map<std::string, PrintedWord> words;
    if (host("pdf '" + document.string() + "' '" + pdf.string() + "'") != 0) {
      ADD_FAILURE() << lastLog;
      return words;
    }
    printedText.clear();
    EXPECT_EQ(qvtest::run("pdftotext -bbox '" + pdf.string() + "' -", &printedText), 0) << printedText;
    const qvtest::Regex word(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    for (const auto& found : word.all(printedText))
      words.emplace(found[5], PrintedWord{std::stod(found[1]), std::stod(found[2]), std::stod(found[3]),
                                          std::stod(found[4])});
    return words;
  }
  std::string printedText;
  // The dimensions' texts (kTexts) of the source and of each written file.
  static void expectTexts(const fs::path& source, const std::vector<fs::path>& written,
                          const std::vector<std::string>& expected) {
    EXPECT_EQ(qvtest::pythonOutput(kTexts, std::vector<std::string>{source.string(), DIMENSION_READING}), expected);
    for (const fs::path& file : written) {
      SCOPED_TRACE(file.string());
      EXPECT_EQ(qvtest::pythonOutput(kTexts, std::vector<std::string>{file.string(), DIMENSION_READING}), expected);
    }
  }
  int host(const std::string& arguments) {
    const std::string log = path("host.log").string();
    const std::string command = "env TVHOST_ROOT='" + path("hostroot").string() + "' '" + TVHOST_PROGRAM + "' " +
                                arguments + " > '" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    lastLog = readBytes(log);
    return status;
  }
  // The drawing imported by the host into `imported` and exported again, as
  // DXF and as DWG; the DWG as our engine reads it, saved as DXF for the
  // outside reader. The two DXF files, or none when a step failed.
  std::vector<fs::path> roundTrip(const std::string& drawing, const fs::path& imported) {
    const fs::path source = path("dimensions.dxf");
    std::ofstream(source, std::ios::binary) << drawing;
    return roundTripOf(source, imported);
  }
  // The same of a drawing of tests/common/fixture_drawings.py, written into
  // the test's folder as `source`.
  std::vector<fs::path> roundTripOfFixture(const std::string& name, fs::path& source, const fs::path& imported) {
    std::string said;
    const int status = qvtest::run(qvtest::quote(qvtest::python()) + " " + qvtest::quote(QV_FIXTURE_DRAWINGS) + " " +
                                       qvtest::quote(name) + " " + qvtest::quote(path("").string()),
                                   &said);
    source = said.substr(0, said.find('\n'));
    if (status != 0 || !fs::exists(source)) {
      ADD_FAILURE() << said;
      return {};
    }
    return roundTripOf(source, imported);
  }
  std::vector<fs::path> roundTripOf(const fs::path& source, const fs::path& imported) {
    if (host("import '" + source.string() + "' '" + imported.string() + "'") != 0) {
      ADD_FAILURE() << lastLog;
      return {};
    }
    importLog = lastLog;
    const fs::path dxf = path("out.dxf"), dwg = path("out.dwg"), again = path("out-dwg.dxf");
    for (const fs::path& target : {dxf, dwg})
      if (host("export '" + imported.string() + "' '" + target.string() + "'") != 0) {
        ADD_FAILURE() << lastLog;
        return {};
      }
    std::string saved;
    qvtest::run(std::string("'") + QVDUMP_PROGRAM + "' '" + dwg.string() + "' --save '" + again.string() + "'",
                &saved);
    if (saved.find("save status: eOk") == std::string::npos) {
      ADD_FAILURE() << saved;
      return {};
    }
    return {dxf, again};
  }
  // Each written file, as the outside reader's script prints it.
  static void expectEach(const char* script, const std::vector<fs::path>& files,
                         const std::vector<std::string>& expected) {
    for (const fs::path& file : files) {
      SCOPED_TRACE(file.string());
      EXPECT_EQ(qvtest::pythonOutput(script, qvtest::quote(file.string())), expected);
    }
  }
  std::string lastLog;
  // The log of roundTripOf's import.
  std::string importLog;
};

TEST_F(DimensionsThroughHost, EachKindComesOutWithItsPointsItsDrawingAndItsText) {
  QV_REQUIRE_EZDXF();
  const fs::path imported = path("dimensions.frw");
  const std::vector<fs::path> written = roundTrip(drawing(), imported);
  ASSERT_FALSE(written.empty());
  const std::vector<std::string> expected = {
      "errors 0",
      // The dimension-line point of the first at y = 5. Each entity shows
      // what its block draws.
      "rotated 0 (50 5) (0 0) (50 0) measures 50 stores it drawn 50 shows 50",
      "rotated 30 (132.5 30.311) (100 0) (150 0) measures 43.3 stores it drawn 43.3 shows 43.3",
      // Aligned: rotated along its dimension line, measuring its 50.
      "rotated 53.13 (22 66) (0 20) (30 60) measures 50 stores it drawn 50 shows 50",
      "aligned oblique 60 (255.774 10) (200 0) (250 0) measures 50 stores it drawn 50 shows 50",
      // The limits, in the entity too.
      "rotated 0 (50 -30) (0 -40) (50 -40) measures 50 stores it drawn 50.1/49.8 shows 50.1/49.8",
      "two lines (300 0) (340 0) (320 34.641) measures 60 stores it drawn 60\u00B0 shows 60\u00B0",
      "diameter (385.858 -14.142) (414.142 14.142) measures 40 stores it drawn \u220540 shows \u220540",
      "radius (500 0) (512.99 7.5) measures 15 stores it drawn R15 shows R15",
  };
  for (const fs::path& file : written) {
    SCOPED_TRACE(file.string());
    EXPECT_EQ(qvtest::pythonOutput(kDimensions, qvtest::quote(file.string())), expected);
  }

  // The print draws the same texts.
  if (qvtest::run("command -v pdftotext > /dev/null 2>&1", nullptr) != 0) {
    if (qvtest::underCi())
      FAIL() << "pdftotext (poppler-utils) is missing";
    GTEST_SKIP() << "pdftotext (poppler-utils) is missing: the print was not read";
  }
  const fs::path pdf = path("out.pdf");
  ASSERT_EQ(host("pdf '" + imported.string() + "' '" + pdf.string() + "'"), 0) << lastLog;
  std::string printed;
  ASSERT_EQ(qvtest::run("pdftotext '" + pdf.string() + "' -", &printed), 0) << printed;
  std::map<std::string, int> words;
  std::istringstream in(printed);
  for (std::string word; in >> word;)
    ++words[word];
  EXPECT_EQ(words["50"], 3) << printed;
  for (const char* text : {"43.3", "60\u00B0", "R15", "50.1", "49.8"})
    EXPECT_EQ(words[text], 1) << text << "\n" << printed;
  // The diameter sign before its value (the reader may part them).
  std::string joined;
  for (char c : printed)
    if (c != ' ' && c != '\n')
      joined += c;
  EXPECT_NE(joined.find("\u220540"), std::string::npos) << printed;
}

// Three-point angles of 90 degrees with their texts placed by hand near
// their first side and near their second, drawn with the arc running
// counter-clockwise and clockwise (the same arc from the other side).
std::string placedAnglesDrawing() {
  std::vector<Dimension> dims;
  const GkCartPoint c1(0, 0), c2(100, 0);
  for (double placed : {20.0, 70.0}) {
    dims.push_back(threePoint(c1, c1 + GkVector(40, 0), c1 + GkVector(0, 40), 30, 0, 90, 45, "90\\U+00B0", kPi / 2,
                              placed));
    dims.push_back(threePoint(c2, c2 + GkVector(0, 40), c2 + GkVector(40, 0), 30, 0, 90, 45, "90\\U+00B0", kPi / 2,
                              placed));
  }
  return drawingOf(dims);
}

// Each angle's vertex, the direction from it of its text position and of
// its block's text.
const char* kPlacedTexts = R"(
import sys, math, ezdxf
doc = ezdxf.readfile(sys.argv[1])
def towards(c, q):
    return round(math.degrees(math.atan2(q[1] - c[1], q[0] - c[0]))) % 360
for e in doc.modelspace().query('DIMENSION'):
    d = e.dxf
    c = d.defpoint4 if d.dimtype & 7 == 5 else None
    if c is None:
        # Two lines: where they cross.
        from ezdxf.math import intersection_line_line_2d, Vec2
        c = intersection_line_line_2d((Vec2(d.defpoint2), Vec2(d.defpoint3)), (Vec2(d.defpoint4), Vec2(d.defpoint)),
                                      virtual=True)
    texts = [t for t in doc.blocks.get(d.geometry) if t.dxftype() == 'MTEXT']
    print('(%g %g)' % (round(c[0], 3) + 0.0, round(c[1], 3) + 0.0), 'text towards', towards(c, d.text_midpoint),
          'block text towards', ' '.join(str(towards(c, t.dxf.insert)) for t in texts))
)";

TEST_F(DimensionsThroughHost, AnAnglesTextPlacedByHandStaysWhereItWasPlaced) {
  QV_REQUIRE_EZDXF();
  const std::vector<fs::path> written = roundTrip(placedAnglesDrawing(), path("placed.frw"));
  ASSERT_FALSE(written.empty());
  for (const fs::path& file : written) {
    SCOPED_TRACE(file.string());
    const std::vector<std::string> lines = qvtest::pythonOutput(kPlacedTexts, qvtest::quote(file.string()));
    ASSERT_EQ(lines.size(), 4u) << testing::PrintToString(lines);
    const double expected[] = {20, 20, 70, 70};
    for (std::size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE(lines[i]);
      std::istringstream in(lines[i].substr(lines[i].find("text towards")));
      std::string w1, w2, w3, w4, w5;
      double text = 0, block = 0;
      in >> w1 >> w2 >> text >> w3 >> w4 >> w5 >> block;
      // Within the degree the import rounds a placement to, and the
      // block's text (its start) a little further round.
      EXPECT_NEAR(text, expected[i], 1.5);
      EXPECT_NEAR(block, expected[i], 10);
    }
  }
}

// Dimensions of each kind with one extension line hidden and a dot for one
// arrow: DIMSE1 and DIMBLK1 in the "FirstOff" style, DIMSE2 and DIMBLK2 in
// "SecondOff"; DIMSAH on in both.
std::string endsDrawing() {
  std::vector<Dimension> dims;
  for (const auto& [style, offset] : {std::pair{"FirstOff", GkVector(0, 0)}, std::pair{"SecondOff", GkVector(0, -300)}}) {
    const GkCartPoint o = GkCartPoint(0, 0) + offset;
    std::vector<Dimension> ofStyle;
    ofStyle.push_back(linear(o + GkVector(0, 0), o + GkVector(50, 0), 0, o + GkVector(50, 5), false, "50", 50));
    ofStyle.push_back(aligned(o + GkVector(100, 20), o + GkVector(130, 60), "50"));
    // Counter-clockwise from the first side to the second, and the other
    // way round: the arc outside the sides.
    const GkCartPoint c1 = o + GkVector(300, 0), c2 = o + GkVector(400, 0);
    ofStyle.push_back(threePoint(c1, c1 + GkVector(40, 0), c1 + along(60) * 40, 30, 0, 60, 30, "60\\U+00B0", kPi / 3));
    ofStyle.push_back(
        threePoint(c2, c2 + GkVector(40, 0), c2 + along(60) * 40, 30, 60, 360, 210, "300\\U+00B0", 5 * kPi / 3));
    ofStyle.push_back(radial(o + GkVector(500, 0), 15, 30));
    // Its text inside: the diameter is drawn with a break, one arrow.
    ofStyle.push_back(diametral(o + GkVector(600, 0), 20, 0, o + GkVector(595, 1)));
    // Horizontal and vertical, their line given by the point over the
    // first origin.
    ofStyle.push_back(linear(o + GkVector(700, 0), o + GkVector(750, 0), 0, o + GkVector(750, 10), false, "50", 50,
                             std::nullopt, false, true));
    ofStyle.push_back(linear(o + GkVector(800, 0), o + GkVector(800, 40), 90, o + GkVector(790, 40), false, "40", 40,
                             std::nullopt, false, true));
    for (Dimension& d : ofStyle) {
      d.style = style;
      dims.push_back(d);
    }
  }
  return drawingOf(dims, {{"FirstOff", {{75, "1"}, {173, "1"}, {6, "_DOT"}}},
                          {"SecondOff", {{76, "1"}, {173, "1"}, {7, "_DOT"}}}});
}

// Each dimension's first and second extension line points (a radius: its
// chord point), its DIMSE1 and DIMSE2, the blocks of its two arrows ("-"
// for none) and whether its block draws a line through each point (of an
// angle, one through the point and the vertex).
const char* kEnds = R"(
import sys, math, ezdxf
doc = ezdxf.readfile(sys.argv[1])
def p(v):
    return '(%g %g)' % (round(v[0], 3) + 0.0, round(v[1], 3) + 0.0)
def through(line, q):
    a, b = line.dxf.start, line.dxf.end
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    return length > 1e-9 and abs((q[0] - a[0]) * (b[1] - a[1]) - (q[1] - a[1]) * (b[0] - a[0])) / length < 1e-3
for e in doc.modelspace().query('DIMENSION'):
    d = e.dxf
    kind = d.dimtype & 7
    ends = {0: (d.defpoint2, d.defpoint3), 1: (d.defpoint2, d.defpoint3), 2: (d.defpoint3, d.defpoint),
            5: (d.defpoint2, d.defpoint3), 4: (d.defpoint4,), 3: (d.defpoint4,)}[kind]
    how = {0: 'rotated', 1: 'aligned', 2: 'two lines', 5: 'three points', 4: 'radius', 3: 'diameter'}[kind]
    o = e.override()
    lines = [b for b in doc.blocks.get(d.geometry) if b.dxftype() == 'LINE']
    if kind in (2, 5):
        lines = [b for b in lines if through(b, d.defpoint4)]
    drawn = ''.join('1' if any(through(b, q) for b in lines) else '0' for q in ends)
    # A radius or diameter: whether its block draws a dot at its chord point.
    dot = ''
    if kind in (3, 4):
        q = d.defpoint4
        dot = ' dot %d' % any(b.dxftype() in ('ARC', 'CIRCLE') and math.hypot(b.dxf.center[0] - q[0], b.dxf.center[1] - q[1]) < 1e-3
                               for b in doc.blocks.get(d.geometry))
    print(how, ' '.join(p(q) for q in ends), 'dimse %d%d' % (o.get('dimse1', 0), o.get('dimse2', 0)),
          'arrows', o.get('dimblk1') or '-', o.get('dimblk2') or '-', 'lines', drawn + dot)
)";

TEST_F(DimensionsThroughHost, AHiddenExtensionLineAndAnArrowKindStayAtTheirPoint) {
  QV_REQUIRE_EZDXF();
  const std::vector<fs::path> written = roundTrip(endsDrawing(), path("ends.frw"));
  ASSERT_FALSE(written.empty());
  // The export's arrow blocks: TDIMARROW_11 the dot, TDIMARROW_01 the
  // plain arrow inside. The aligned dimension is written rotated along its
  // line, the angle of 300 degrees with its points on its arc; a radius has
  // no extension lines and names its one arrow as both; a diameter drawn
  // with a break, its text inside, shows the kind of the DWG second arrow
  // at its chord point.
  const std::vector<std::string> expected = {
      "rotated (0 0) (50 0) dimse 10 arrows TDIMARROW_11 TDIMARROW_01 lines 01",
      "rotated (100 20) (130 60) dimse 10 arrows TDIMARROW_11 TDIMARROW_01 lines 01",
      "two lines (340 0) (320 34.641) dimse 10 arrows TDIMARROW_11 TDIMARROW_01 lines 01",
      "three points (430 0) (415 25.981) dimse 10 arrows TDIMARROW_11 TDIMARROW_01 lines 01",
      "radius (512.99 7.5) dimse 00 arrows TDIMARROW_11 TDIMARROW_11 lines 1 dot 1",
      "diameter (620 0) dimse 00 arrows TDIMARROW_01 TDIMARROW_01 lines 1 dot 0",
      // Written from the second origin: its first extension line and arrow
      // are the drawing's second.
      "rotated (750 0) (700 0) dimse 01 arrows TDIMARROW_01 TDIMARROW_11 lines 10",
      "rotated (800 40) (800 0) dimse 01 arrows TDIMARROW_01 TDIMARROW_11 lines 10",
      "rotated (0 -300) (50 -300) dimse 01 arrows TDIMARROW_01 TDIMARROW_11 lines 10",
      "rotated (100 -280) (130 -240) dimse 01 arrows TDIMARROW_01 TDIMARROW_11 lines 10",
      "two lines (340 -300) (320 -265.359) dimse 01 arrows TDIMARROW_01 TDIMARROW_11 lines 10",
      "three points (430 -300) (415 -274.019) dimse 01 arrows TDIMARROW_01 TDIMARROW_11 lines 10",
      "radius (512.99 -292.5) dimse 00 arrows TDIMARROW_01 TDIMARROW_01 lines 1 dot 0",
      "diameter (620 -300) dimse 00 arrows TDIMARROW_11 TDIMARROW_11 lines 1 dot 1",
      "rotated (750 -300) (700 -300) dimse 10 arrows TDIMARROW_11 TDIMARROW_01 lines 01",
      "rotated (800 -260) (800 -300) dimse 10 arrows TDIMARROW_11 TDIMARROW_01 lines 01",
  };
  for (const fs::path& file : written) {
    SCOPED_TRACE(file.string());
    EXPECT_EQ(qvtest::pythonOutput(kEnds, qvtest::quote(file.string())), expected);
  }
}

// A damaged file's gap before the extension lines far beyond what Tarven
// keeps: the import takes the nearest it can, the export writes the gap
// that gives back.
TEST_F(DimensionsThroughHost, AHugeExtensionLineGapComesBackAsTheNearestTarvenKeeps) {
  QV_REQUIRE_EZDXF();
  Dimension far = linear({0, 0}, {50, 0}, 0, {50, 5}, false, "50", 50);
  far.entity = [entity = far.entity](Dxf& dxf, const std::string& name, const std::string& style) {
    entity(dxf, name, style);
    // DIMEXO 1e300 for this dimension only.
    dxf.group(1001, "ACAD");
    dxf.group(1000, "DSTYLE");
    dxf.group(1002, "{");
    dxf.group(1070, "42");
    dxf.group(1040, 1e300);
    dxf.group(1002, "}");
  };
  const std::vector<fs::path> written = roundTrip(drawingOf({far}), path("far.frw"));
  ASSERT_FALSE(written.empty());
  const char* script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace().query('DIMENSION'):
    # The extension lines: the block's lines square to the dimension line,
    # longer than an arrowhead's back.
    up = [l for l in doc.blocks.get(e.dxf.geometry).query('LINE')
          if abs(l.dxf.start[0] - l.dxf.end[0]) < 1e-9 and abs(l.dxf.start[1] - l.dxf.end[1]) > 1.5]
    print('dimexo %.0f' % e.override().get('dimexo', -1),
          'extension lines from', ' '.join('%g' % round(min(l.dxf.start[1], l.dxf.end[1]), 6) for l in up))
)";
  // The extension lines start at the dimension line (y = 5).
  expectEach(script, written, std::vector<std::string>{"dimexo 2147483648 extension lines from 5 5"});
}

// A dimension too short for its arrows, the first an arrowhead of the
// drawing's own: Tarven draws it from its block, turned outside with its
// tail as the arrows that do not fit go.
TEST_F(DimensionsThroughHost, AnArrowheadOfTheDrawingsOwnThatDoesNotFitIsTurnedOutsideWithItsTail) {
  QV_REQUIRE_EZDXF();
  Dimension shortOne = linear({0, 0}, {4, 0}, 0, {4, 10}, false, "4", 4);
  shortOne.style = "Own";
  const Blocks blocks = {{"TICK", [](Dxf& dxf) {
                            // Its tip at the origin, pointing along +X.
                            dxf.line({0, 0}, {-1, 0.4});
                            dxf.line({0, 0}, {-1, -0.4});
                          }}};
  // DIMBLK1 the block, DIMSAH on, DIMATFIT 3 (arrows outside when they do
  // not fit: 2 x (2.5 + 0.625) > 4).
  const std::vector<fs::path> written = roundTrip(
      drawingOf({shortOne}, {{"Own", {{6, "TICK"}, {173, "1"}, {289, "3"}}}}, blocks), path("own.frw"));
  ASSERT_FALSE(written.empty());
  // The dimension and its drawn arrow are one block reference; what it
  // draws besides the dimension is the arrow and its tail: where it lies
  // along the line.
  const char* script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for ref in doc.modelspace().query('INSERT'):
    xs = []
    def walk(e):
        if e.dxftype() == 'INSERT':
            for v in e.virtual_entities():
                walk(v)
        elif e.dxftype() == 'LINE':
            xs.extend([e.dxf.start[0], e.dxf.end[0]])
    for e in ref.virtual_entities():
        if e.dxftype() != 'DIMENSION':
            walk(e)
    print('arrow from %g to %g' % (round(min(xs), 3), round(max(xs), 3)) if xs else 'no arrow',
          'dimensions', len([e for e in ref.virtual_entities() if e.dxftype() == 'DIMENSION']))
)";
  // Outside the first extension line (x = 0): its body 2.5 and its tail
  // twice that long.
  expectEach(script, written, std::vector<std::string>{"arrow from -5 to 0 dimensions 1"});
}

// An angle of 20 degrees on an arc of radius 3, its text centred in a break
// of the arc (DIMTAD 0): the arc cannot hold the text, so it is drawn whole
// and the text stands beside it.
TEST_F(DimensionsThroughHost, AnAngleOnASmallArcKeepsItsWholeArcWithItsTextBeside) {
  QV_REQUIRE_EZDXF();
  const GkCartPoint c(0, 0);
  Dimension small = threePoint(c, c + GkVector(10, 0), c + along(20) * 10, 3, 0, 20, 10, "20\\U+00B0", 20 * kPi / 180);
  small.style = "Centred";
  const std::vector<fs::path> written =
      roundTrip(drawingOf({small}, {{"Centred", {{77, "0"}, {145, "0.0"}}}}), path("small.frw"));
  ASSERT_FALSE(written.empty());
  const char* script = R"(
import sys, math, ezdxf
from ezdxf.tools.text import plain_mtext
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace().query('DIMENSION'):
    block = doc.blocks.get(e.dxf.geometry)
    sweep = sum((a.dxf.end_angle - a.dxf.start_angle) % 360 for a in block.query('ARC'))
    # Where each text's base line starts and ends (the host's characters
    # are 0.6 of their height wide), as seen from the vertex.
    at = []
    for t in block.query('MTEXT'):
        d = t.dxf.text_direction
        n = len(plain_mtext(t.text))
        w = 0.6 * t.dxf.char_height * n / math.hypot(d[0], d[1])
        for q in (t.dxf.insert, (t.dxf.insert[0] + d[0] * w, t.dxf.insert[1] + d[1] * w)):
            at.append(round(math.degrees(math.atan2(q[1], q[0]))))
    print('arc %g' % round(sweep, 3), 'text beside' if at and (all(a < 0 for a in at) or all(a > 20 for a in at))
          else 'text at %s' % at)
)";
  expectEach(script, written, std::vector<std::string>{"arc 20 text beside"});
}

// Dimension texts of stacks and rows: feet and inches with a diagonal
// fraction, a value with an upper part alone and the unit after it, and a
// value scaled by DIMLFAC (so taken from the block) with a text under the
// line, drawn by the block as a row of its own.
std::string textsDrawing() {
  return drawingOf({
      typed(0, 48, "4'-0 \\S1#4;\"", {{{24, 12.5}, "4'-0 \\S1#4;\""}}),
      typed(100, 50, "<>\\S+0.1; mm", {{{125, 12.5}, "50\\S+0.1; mm"}}),
      typed(200, 50, "<>\\XCHECK ON SITE", {{{225, 12.5}, "4580"}, {{225, 7.5}, "CHECK ON SITE"}}, 91.6),
  });
}


TEST_F(DimensionsThroughHost, StacksOfEveryKindAndRowsUnderTheLineStayAsTheSourceShowsThem) {
  QV_REQUIRE_EZDXF();
  const fs::path imported = path("texts.frw");
  const std::vector<fs::path> written = roundTrip(textsDrawing(), imported);
  ASSERT_FALSE(written.empty());
  const std::vector<std::string> expected = {
      "4'-0(1/4)\" ; block 4'-0(1/4)\"",
      "50(+0.1/)mm ; block 50(+0.1/)mm",
      "4580 | CHECKONSITE ; block 4580 | CHECKONSITE",
  };
  // The source as the reader shows it, then each export.
  expectTexts(path("dimensions.dxf"), written, expected);

  // The print, each word with its box (y downwards): the fraction's parts
  // one above the other (the word of them twice as tall as the value's),
  // the row under the line below the value.
  if (qvtest::run("command -v pdftotext > /dev/null 2>&1", nullptr) != 0) {
    if (qvtest::underCi())
      FAIL() << "pdftotext (poppler-utils) is missing";
    GTEST_SKIP() << "pdftotext (poppler-utils) is missing: the print was not read";
  }
  const fs::path pdf = path("texts.pdf");
  ASSERT_EQ(host("pdf '" + imported.string() + "' '" + pdf.string() + "'"), 0) << lastLog;
  std::string printed;
  ASSERT_EQ(qvtest::run("pdftotext -bbox '" + pdf.string() + "' -", &printed), 0) << printed;
  struct Word {
    double top, bottom;
  };
  std::map<std::string, Word> words;
  const qvtest::Regex word(R"re(<word xMin="[-0-9.]+" yMin="([-0-9.]+)" xMax="[-0-9.]+" yMax="([-0-9.]+)">([^<]*)</word>)re");
  for (const auto& found : word.all(printed))
    words[found[3]] = {std::stod(found[1]), std::stod(found[2])};
  EXPECT_EQ(printed.find('#'), std::string::npos) << printed;
  const auto height = [&](const std::string& w) { return words.count(w) ? words[w].bottom - words[w].top : 0.0; };
  ASSERT_GT(height("0"), 0) << printed;
  const auto fraction = std::find_if(words.begin(), words.end(), [](const auto& w) { return w.first.find("14") == 0; });
  ASSERT_NE(fraction, words.end()) << printed;
  EXPECT_GT(fraction->second.bottom - fraction->second.top, 1.5 * height("0")) << printed;
  ASSERT_TRUE(words.count("4580") && words.count("CHECK")) << printed;
  EXPECT_GT(words["CHECK"].top, words["4580"].bottom) << printed;
}

// A dimension that takes its block's text (DIMLFAC 2) keeps its rows as the
// block draws them, each text in the row its box stands in: a value
// attached at its bottom above the line and a remark attached at its top
// below it, their points 1.25 apart at a height of 2.5, stay two rows; a
// tolerance drawn as smaller texts of their own beside the value stays the
// value's stack, its lower part too.
TEST_F(DimensionsThroughHost, BlockTextsKeepTheRowsTheirBoxesStandIn) {
  QV_REQUIRE_EZDXF();
  fs::path source;
  const fs::path imported = path("rows.frw");
  const std::vector<fs::path> written = roundTripOfFixture("dimension_rows", source, imported);
  ASSERT_FALSE(written.empty());
  const std::vector<std::string> expected = {
      "100 | CHECKONSITE ; block 100 | CHECKONSITE",
      "100(+0.10/-0.20) ; block 100(+0.10/-0.20)",
  };
  expectTexts(source, written, expected);
  if (pdftotextMissing())
    GTEST_SKIP() << "pdftotext (poppler-utils) is missing: the print was not read";
  const std::map<std::string, PrintedWord> words = printedWords(imported, path("rows.pdf"));
  // The remark's row lies below the value; the lower deviation beside the
  // value, reaching into its row.
  ASSERT_TRUE(words.count("100") && words.count("CHECK")) << printedText;
  EXPECT_GT(words.at("CHECK").top, words.at("100").bottom);
  const auto lower = wordHolding(words, "0.20");
  ASSERT_NE(lower, words.end()) << printedText;
  const auto value = wordHolding(words, "100+");
  ASSERT_NE(value, words.end()) << printedText;
  EXPECT_LT(lower->second.top, value->second.bottom);
  EXPECT_GT(lower->second.left, value->second.left);
}

// A stack of a lower part alone, "<>\S/4;\"" and "<>\S^-0.2; mm", stays a
// stack of an empty upper part in the entity's text, in its block and in
// the print: the value reads 50, not 504.
TEST_F(DimensionsThroughHost, AStackOfALowerPartAloneStaysAStack) {
  QV_REQUIRE_EZDXF();
  fs::path source;
  const fs::path imported = path("lone.frw");
  const std::vector<fs::path> written = roundTripOfFixture("lone_lower_stacks", source, imported);
  ASSERT_FALSE(written.empty());
  const std::vector<std::string> expected = {
      "50(/4)\" ; block 50(/4)\"",
      "50(/-0.2)mm ; block 50(/-0.2)mm",
  };
  expectTexts(source, written, expected);
  if (pdftotextMissing())
    GTEST_SKIP() << "pdftotext (poppler-utils) is missing: the print was not read";
  const std::map<std::string, PrintedWord> words = printedWords(imported, path("lone.pdf"));
  // pdftotext joins the lowered "4" to the value: the word reaches below
  // the unit's; the lowered "0.2" stands lower than the unit.
  ASSERT_TRUE(words.count("mm")) << printedText;
  const PrintedWord& unit = words.at("mm");
  const double high = unit.bottom - unit.top;
  const auto fraction = wordHolding(words, "504");
  ASSERT_NE(fraction, words.end()) << printedText;
  EXPECT_GT(fraction->second.bottom - fraction->second.top, 1.3 * high) << printedText;
  ASSERT_TRUE(words.count("0.2")) << printedText;
  EXPECT_GT(words.at("0.2").top - unit.top, 0.25 * high) << printedText;
}

// A negative gap before the extension lines (DIMEXO -0.625, the lines
// drawn past their points) keeps each dimension one, at its points (in
// either order), of every length and distance: none becomes a block
// reference.
TEST_F(DimensionsThroughHost, ANegativeExtensionLineOffsetKeepsTheDimension) {
  QV_REQUIRE_EZDXF();
  fs::path source;
  const std::vector<fs::path> written = roundTripOfFixture("negative_dimexo", source, path("dimexo.frw"));
  ASSERT_FALSE(written.empty());
  const char* script = R"(
import sys, ezdxf
for e in ezdxf.readfile(sys.argv[1]).modelspace():
    if e.dxftype() == 'DIMENSION':
        a, b = sorted([(e.dxf.defpoint2[0], e.dxf.defpoint2[1]), (e.dxf.defpoint3[0], e.dxf.defpoint3[1])])
        print('DIMENSION %g %g %g %g' % (a + b))
    else:
        print(e.dxftype())
)";
  const std::vector<std::string> drawn = qvtest::pythonOutput(script, qvtest::quote(source.string()));
  ASSERT_EQ(drawn.size(), 7u) << ::testing::PrintToString(drawn);
  expectEach(script, written, drawn);
}

// What the model space holds, a line an entity: its kind, and of a
// dimension its kind, points, measure, value (DIMLFAC applied) and its
// text's and block's rows (kTexts' reading).
const char* kModelKinds = R"(
import sys, ezdxf
sys.path.insert(0, sys.argv[2])
from dimension_reading import rows_of, block_rows
doc = ezdxf.readfile(sys.argv[1])
def p(v):
    return '(%g %g)' % (round(v[0], 3) + 0.0, round(v[1], 3) + 0.0)
for e in doc.modelspace():
    if e.dxftype() != 'DIMENSION':
        print(e.dxftype())
        continue
    d = e.dxf
    points = [d.defpoint2, d.defpoint3] if d.dimtype & 7 in (0, 1) else [d.defpoint, d.defpoint4]
    text = d.get('text', '') or '<>'
    value = '%g' % round(abs(d.defpoint3[0] - d.defpoint2[0]) * e.override().get('dimlfac', 1), 2)
    print('DIMENSION', d.dimtype & 7, ' '.join(p(v) for v in points), ' | '.join(rows_of(text.replace('<>', value))),
          '; block', ' | '.join(block_rows(doc, doc.blocks.get(d.geometry))))
)";

// A dimension the export wrote, imported and exported again, comes back as
// a dimension: the export's arrow blocks are the terminators they were
// drawn from, not user arrows that put it in a macro (a block reference in
// the export after). Of a drawing of every kind and of a small tolerance
// dimension of a drawing in metres (text 0.25 high, DIMLFAC 100), the
// exports of either first export (DXF and DWG) hold what it holds.
TEST_F(DimensionsThroughHost, ADimensionTheExportWroteComesBackAsADimension) {
  QV_REQUIRE_EZDXF();
  for (const char* fixture : {"", "small_tolerance_dimension"}) {
    SCOPED_TRACE(fixture);
    fs::path source;
    const fs::path imported = path("first.frw");
    const std::vector<fs::path> first =
        *fixture ? roundTripOfFixture(fixture, source, imported) : roundTrip(drawing(), imported);
    ASSERT_EQ(first.size(), 2u);
    const std::vector<std::string> expected =
        qvtest::pythonOutput(kModelKinds, std::vector<std::string>{first[0].string(), DIMENSION_READING});
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(std::count_if(expected.begin(), expected.end(),
                            [](const std::string& line) { return line.rfind("DIMENSION ", 0) == 0; }),
              *fixture ? 1 : 8)
        << ::testing::PrintToString(expected);
    // The first export's DXF, and its DWG as the engine reads it.
    const fs::path dxf = path("first.dxf"), dwg = path("first.dwg");
    fs::copy_file(first[0], dxf, fs::copy_options::overwrite_existing);
    fs::copy_file(path("out.dwg"), dwg, fs::copy_options::overwrite_existing);
    for (const fs::path& again : {dxf, dwg}) {
      SCOPED_TRACE(again.string());
      const std::vector<fs::path> second = roundTripOf(again, path("second.frw"));
      ASSERT_EQ(second.size(), 2u);
      EXPECT_EQ(importLog.find("log [import] [warning]"), std::string::npos) << importLog;
      for (const fs::path& file : second)
        EXPECT_EQ(qvtest::pythonOutput(kModelKinds, std::vector<std::string>{file.string(), DIMENSION_READING}),
                  expected)
            << file;
    }
  }
}

// A dimension that cannot come back as a dimension alone says why on the
// import's channel: one whose arrows are a block of the drawing's own goes
// into a macro with them, one whose block stands elsewhere than its points
// comes as that block's drawing; each is exported as a block reference.
TEST_F(DimensionsThroughHost, ADimensionKeptAsABlockSaysWhy) {
  QV_REQUIRE_EZDXF();
  fs::path source;
  const std::vector<fs::path> written = roundTripOfFixture("dimensions_kept_as_blocks", source, path("kept.frw"));
  ASSERT_EQ(written.size(), 2u);
  // Each warning that keeps an entity, its handle left out.
  std::vector<std::string> reasons;
  std::istringstream lines(importLog);
  const std::string warning = "log [import] [warning] ";
  for (std::string line; std::getline(lines, line);) {
    const std::size_t handle = line.find(' ', warning.size()), kept = line.find(": kept ");
    if (line.rfind(warning, 0) == 0 && handle != std::string::npos && kept != std::string::npos)
      reasons.push_back(line.substr(warning.size(), handle - warning.size()) + line.substr(kept));
  }
  EXPECT_EQ(reasons, (std::vector<std::string>{
                         "AcDbRotatedDimension: kept in a macro with the arrows its own blocks draw",
                         "AcDbRotatedDimension: kept as the drawing of its block, not as a dimension (its block "
                         "does not draw it at its points)"}))
      << importLog;
  for (const fs::path& file : written)
    EXPECT_EQ(qvtest::pythonOutput(kModelKinds, std::vector<std::string>{file.string(), DIMENSION_READING}),
              (std::vector<std::string>{"INSERT", "INSERT"}))
        << file;
}

}  // namespace
