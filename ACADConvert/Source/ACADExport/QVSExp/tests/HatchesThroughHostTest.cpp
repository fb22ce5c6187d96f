// Pattern hatches as a user moves them: a DXF written by an outside library,
// imported by Tarven's stand-in host and exported again to DXF and DWG; the
// outside reader finds every hatch of the source at its place with its
// pattern, also in a drawing of more hatches than a document has style
// numbers.
#include "support/ExportCoreFixture.h"
#include "support/HostRuns.h"

#include <QvPython.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using exportcore::ExportCoreTest;
using exportcore::HostRun;
namespace fs = std::filesystem;

// Writes the drawing (argument 1) of hatches over squares of 10 on a grid
// of 100 columns. "kinds": two each of predefined patterns at several
// scales and angles, user-defined ones single and double, and a custom
// pattern of dashes. "many N": N hatches on the layer "HATCHES", ANSI31 at
// 0.5 for every thousandth and the last, every other one a custom pattern
// of its own.
const char* kWriter = R"(
import sys, ezdxf
path, kind = sys.argv[1], sys.argv[2]
doc = ezdxf.new('R2010')
msp = doc.modelspace()
def place(h, i):
    x, y = (i % 100) * 20.0, (i // 100) * 20.0
    h.paths.add_polyline_path([(x, y), (x + 10, y), (x + 10, y + 10), (x, y + 10)], is_closed=True)
if kind == 'kinds':
    dashes = [[0, (0, 0), (0.5, 1.0), [1.0, -0.5]], [90, (0, 0), (0, 2.0), [0.5, -0.25]]]
    i = 0
    for name, scale, angle in [('ANSI31', 0.5, 0), ('ANSI31', 2, 30), ('ANSI37', 1, 0), ('_USER', 1.5, 15),
                               ('_USER', 2, 0), ('DASHES', 2, 0), ('DASHES', 1, 45)]:
        for twice in range(2):
            h = msp.add_hatch()
            if name == '_USER':
                h.set_pattern_fill(name, pattern_type=0, scale=scale, angle=angle, double=(angle == 0))
            elif name == 'DASHES':
                h.set_pattern_fill(name, pattern_type=2, scale=scale, angle=angle, definition=dashes)
            else:
                h.set_pattern_fill(name, scale=scale, angle=angle)
            place(h, i)
            i += 1
else:
    count = int(sys.argv[3])
    doc.layers.add('HATCHES')
    for i in range(count):
        h = msp.add_hatch(dxfattribs={'layer': 'HATCHES'})
        if i % 1000 == 0 or i == count - 1:
            h.set_pattern_fill('ANSI31', scale=0.5)
        else:
            h.set_pattern_fill('P%d' % i, pattern_type=2, definition=[[0, (0, 0), (0, 1 + i / 10000.0), []]])
        place(h, i)
doc.saveas(path)
)";

// The hatches of the source (argument 1) against those of each result
// (LABEL=FILE): for each result "LABEL written N", then a line for every
// source hatch not written at its place ("LABEL missing HANDLE PATTERN
// (X, Y)", the lower left corner of its boundary), written with another
// pattern or angle ("LABEL differs HANDLE"), and for every hatch written
// where the source has none or has fewer ("LABEL extra (X, Y)").
const char* kChecker = R"(
import sys, ezdxf
def hatches(path):
    found = []
    for h in ezdxf.readfile(path).modelspace().query('HATCH'):
        points = []
        for p in h.paths:
            if hasattr(p, 'vertices'):
                points += [(v[0], v[1]) for v in p.vertices]
            else:
                points += [(e.start[0], e.start[1]) for e in p.edges]
        corner = (round(min(p[0] for p in points), 6), round(min(p[1] for p in points), 6))
        lines = [(round(l.angle, 6), round(l.base_point[0], 6), round(l.base_point[1], 6), round(l.offset[0], 6),
                  round(l.offset[1], 6), [round(d, 6) for d in l.dash_length_items]) for l in h.pattern.lines]
        found.append((corner, (round(h.dxf.pattern_angle, 6), lines), h.dxf.handle, h.dxf.pattern_name))
    return found
source = hatches(sys.argv[1])
for result in sys.argv[2:]:
    label, path = result.split('=', 1)
    written = {}
    for corner, look, handle, name in hatches(path):
        written.setdefault(corner, []).append(look)
    print(label, 'written', sum(len(looks) for looks in written.values()))
    for corner, look, handle, name in source:
        looks = written.get(corner, [])
        if not looks:
            print(label, 'missing', handle, name, '(%g, %g)' % corner)
        elif look in looks:
            looks.remove(look)
        else:
            print(label, 'differs', handle)
            looks.pop()
    for corner, looks in sorted(written.items()):
        for look in looks:
            print(label, 'extra', '(%g, %g)' % corner)
)";

class HatchesThroughHost : public ExportCoreTest {
 protected:
  struct Results {
    HostRun imported;
    // The export runs, DXF then DWG.
    std::vector<HostRun> exported;
    // What the checker says.
    std::vector<std::string> lines;
  };
  // The drawing the writer makes of `arguments`, imported and exported to
  // DXF and to DWG; the DWG as our engine reads it and saves it as DXF.
  Results roundTrip(const std::string& arguments) {
    Results results;
    const fs::path source = path("hatches.dxf"), document = path("hatches.frw");
    qvtest::pythonOutput(kWriter, qvtest::quote(source.string()) + " " + arguments);
    if (!fs::exists(source)) {
      ADD_FAILURE() << "the writer made no drawing";
      return results;
    }
    results.imported = exportcore::importDrawing(path("hostroot"), source, document, path("import.log"));
    if (results.imported.status != 0) {
      ADD_FAILURE() << results.imported.log;
      return results;
    }
    const fs::path dxf = path("out.dxf"), dwg = path("out.dwg"), dwgRead = path("out-dwg.dxf");
    for (const fs::path& target : {dxf, dwg}) {
      results.exported.push_back(exportcore::exportDocument(path("hostroot"), document, target, path("export.log")));
      if (results.exported.back().status != 0) {
        ADD_FAILURE() << results.exported.back().log;
        return results;
      }
    }
    const std::string saved = exportcore::dwgAsDxf(dwg, dwgRead);
    if (saved.find("save status: eOk") == std::string::npos) {
      ADD_FAILURE() << saved;
      return results;
    }
    results.lines = qvtest::pythonOutput(kChecker, {source.string(), "DXF=" + dxf.string(), "DWG=" + dwgRead.string()});
    return results;
  }
};

TEST_F(HatchesThroughHost, EveryHatchComesOutAtItsPlaceWithItsPattern) {
  QV_REQUIRE_EZDXF();
  const Results results = roundTrip("kinds");
  EXPECT_EQ(results.lines, (std::vector<std::string>{"DXF written 14", "DWG written 14"}));
}

// One hatch style per hatch would be more than a document holds; hatches of
// one pattern share one. Where the drawing holds more patterns than a
// document has style numbers, each hatch that gets none is named by the
// import and by each export, by its layer and its pattern as the drawing
// names them: none goes without a word.
TEST_F(HatchesThroughHost, HatchesPastTheStyleNumbersOfADocumentAreWrittenOrNamed) {
  QV_REQUIRE_EZDXF();
  constexpr std::size_t kHatches = 16400;
  const Results results = roundTrip("many " + std::to_string(kHatches));
  ASSERT_EQ(results.exported.size(), 2u);
  std::map<std::string, std::size_t> written, missing;
  for (const std::string& line : results.lines) {
    std::istringstream in(line);
    std::string label, what, handle, pattern, corner;
    in >> label >> what;
    if (what == "written") {
      in >> written[label];
      continue;
    }
    in >> handle >> pattern;
    std::getline(in >> std::ws, corner);
    ASSERT_EQ(what, "missing") << line;
    ++missing[label];
    // Hatches of a pattern that has a style keep it.
    EXPECT_NE(pattern, "ANSI31") << line;
    EXPECT_NE(results.imported.log.find(" " + handle + ": its pattern has no hatch style"), std::string::npos)
        << line;
    const HostRun& exported = results.exported[label == "DXF" ? 0 : 1];
    EXPECT_NE(exported.log.find("hatch on layer \"HATCHES\" at " + corner + ": left out, its pattern \"" + pattern +
                                "\" has no hatch style in the document"),
              std::string::npos)
        << line;
  }
  for (const char* label : {"DXF", "DWG"}) {
    EXPECT_EQ(written[label] + missing[label], kHatches) << label;
    // The drawing holds more patterns than a document has style numbers.
    EXPECT_GT(missing[label], 0u) << label;
  }
}

}  // namespace
