// The shared DXF drawings read through the facade agree with an outside
// reader (ezdxf, run as a black box) on block names, model-space classes and
// the values of curves and layers; what the facade writes, ezdxf reads with a
// clean audit, and a DWG it writes reads back with the same objects.
#include <QV/Base/RxClass.h>
#include <QV/Logger/Log.h>
#include <QV/Wrapper/ExHostAppServices.h>
#include <QV/Wrapper/OdCmPalette.h>
#include <QV/Wrapper/OdDbArc.h>
#include <QV/Wrapper/OdDbBlockTable.h>
#include <QV/Wrapper/OdDbCircle.h>
#include <QV/Wrapper/OdDbLayerTable.h>
#include <QV/Wrapper/OdDbLine.h>
#include <QV/Wrapper/OdDbPolyline.h>
#include <QV/Wrapper/OdDbSpline.h>

#include "QvTestData.h"
#include "QvPython.h"
#include "support/PoolFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One fact a line: "B name", "E handle class", "L handle x y z x y z",
// "A handle x y z r" (arcs and circles), "P handle x y bulge ...",
// "S handle degree n x y z ... k knot ...", "Y layer index". Curves off the
// world's plane are left out: the two sides keep them in different systems.
constexpr char kFacts[] = R"(import sys
import ezdxf
names = {'LINE': 'AcDbLine', 'ARC': 'AcDbArc', 'CIRCLE': 'AcDbCircle', 'ELLIPSE': 'AcDbEllipse',
         'SPLINE': 'AcDbSpline', 'LWPOLYLINE': 'AcDbPolyline', 'POINT': 'AcDbPoint', 'TEXT': 'AcDbText',
         'MTEXT': 'AcDbMText', 'INSERT': 'AcDbBlockReference', 'XLINE': 'AcDbXline', 'RAY': 'AcDbRay',
         'SOLID': 'AcDbSolid', '3DFACE': 'AcDbFace', 'HATCH': 'AcDbHatch'}
try:
    doc = ezdxf.readfile(sys.argv[1])
except Exception as error:
    print('UNREADABLE', type(error).__name__)
    sys.exit(0)
def num(v):
    return repr(float(v))
def out(*words):
    print('\t'.join(str(w) for w in words))
flat = lambda e: tuple(e.dxf.get('extrusion', (0, 0, 1))) == (0, 0, 1)
# Only what the file itself holds: ezdxf adds resources to older drawings.
# Anonymous and layout blocks are numbered anew by the engine.
raw = set(line.strip() for line in open(sys.argv[1], 'rb').read().decode('latin-1').splitlines())
def block_key(name):
    return name.rstrip('0123456789') if name.startswith('*') else name
for record in doc.block_records:
    if record.dxf.name in raw:
        out('B', block_key(record.dxf.name))
for layer in doc.layers:
    if layer.dxf.name in raw:
        out('Y', layer.dxf.name.lstrip('*'), abs(layer.dxf.color))
for e in doc.modelspace():
    t = e.dxftype()
    h = e.dxf.handle
    if t == 'INSERT' and (e.dxf.get('row_count', 1) > 1 or e.dxf.get('column_count', 1) > 1):
        out('E', h, 'AcDbMInsertBlock')
    elif t in names:
        out('E', h, names[t])
    if t == 'LINE':
        out('L', h, *map(num, list(e.dxf.start) + list(e.dxf.end)))
    elif t in ('ARC', 'CIRCLE') and flat(e):
        out('A', h, *map(num, list(e.dxf.center) + [e.dxf.radius]))
    elif t == 'LWPOLYLINE' and flat(e) and e.dxf.get('elevation', 0) == 0:
        values = []
        for x, y, b in e.get_points('xyb'):
            values += [x, y, b]
        out('P', h, *map(num, values))
    elif t == 'SPLINE':
        values = [len(e.control_points)]
        for p in e.control_points:
            values += list(p)
        out('S', h, e.dxf.degree, *map(num, values), 'k', *map(num, e.knots))
)";

// "AUDIT clean" when ezdxf reads the file and its audit finds no error.
constexpr char kAudit[] = R"(import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
if auditor.has_errors:
    for error in auditor.errors:
        print('AUDIT', error.code, error.message)
else:
    print('AUDIT clean')
)";

constexpr char kReadable[] = R"(import sys
import ezdxf
try:
    ezdxf.readfile(sys.argv[1])
    print('readable')
except Exception:
    print('unreadable')
)";

// The audit's own lines; what ezdxf logs while it reads is left out.
std::vector<std::string> auditLines(const fs::path& file) {
  std::vector<std::string> lines;
  for (const std::string& line : qvtest::pythonOutput(kAudit, {file.string()}))
    if (line.rfind("AUDIT", 0) == 0)
      lines.push_back(line);
  return lines;
}

std::string hexHandle(const OdDbHandle& handle) {
  char text[32];
  std::snprintf(text, sizeof text, "%lX", static_cast<unsigned long>(handle));
  return text;
}

std::string num(double v) {
  std::ostringstream out;
  out.precision(17);
  out << v;
  return out.str();
}

// The facts of one line, words after the first two as numbers.
struct Fact {
  std::string kind;
  std::string key;
  std::vector<std::string> words;
};

Fact parse(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');)
    fields.push_back(field);
  Fact f;
  if (!fields.empty())
    f.kind = fields[0];
  if (fields.size() > 1)
    f.key = fields[1];
  f.words.assign(fields.begin() + std::min<std::size_t>(2, fields.size()), fields.end());
  return f;
}

// Equal word by word, numbers within 1e-12 of their size.
bool sameWords(const std::vector<std::string>& a, const std::vector<std::string>& b, std::string& why) {
  if (a.size() != b.size()) {
    why = std::to_string(a.size()) + " words against " + std::to_string(b.size());
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    char* endA = nullptr;
    char* endB = nullptr;
    const double x = std::strtod(a[i].c_str(), &endA);
    const double y = std::strtod(b[i].c_str(), &endB);
    const bool numbers = *endA == '\0' && *endB == '\0';
    if (numbers ? std::fabs(x - y) > 1e-12 * std::max(1.0, std::fabs(x)) : a[i] != b[i]) {
      why = "word " + std::to_string(i) + ": " + a[i] + " against " + b[i];
      return false;
    }
  }
  return true;
}

// Anonymous and layout blocks without the number the engine gives them anew.
std::string blockKey(std::string name) {
  if (!name.empty() && name[0] == '*')
    while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back())))
      name.pop_back();
  return name;
}

// What the facade gives of a drawing, in the outside reader's facts.
std::map<std::string, Fact> facadeFacts(const OdDbDatabasePtr& db) {
  std::map<std::string, Fact> facts;
  auto put = [&](const std::string& kind, const std::string& key, std::vector<std::string> words) {
    facts[kind + " " + key] = Fact{kind, key, std::move(words)};
  };
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject());
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step())
    put("B", blockKey(Log::wconv(OdDbSymbolTableRecord::cast(it->getRecordId().safeOpenObject())->getName().c_str())),
        {});
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().safeOpenObject());
  for (OdDbSymbolTableIteratorPtr it = layers->newIterator(); !it->done(); it->step()) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(it->getRecordId().safeOpenObject());
    const int index = std::abs(layer->colorIndex());
    // The converters' palette must know every index a layer has.
    if (index >= 1 && index <= 255)
      odcmLookupRGB(index, odcmAcadPalette(0xFFFFFF));
    // The engine marks hidden layers with a leading '*'.
    std::string name = Log::wconv(layer->getName().c_str());
    put("Y", name.substr(name.find_first_not_of('*') == std::string::npos ? 0 : name.find_first_not_of('*')),
        {std::to_string(index)});
  }
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject());
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    if (entity.isNull())
      continue;
    const std::string h = hexHandle(entity->getDbHandle());
    put("E", h, {Log::wconv(entity->isA()->name().c_str())});
    if (OdDbLine* line = dynamic_cast<OdDbLine*>(entity.get())) {
      const QVGePoint3d s = line->startPoint();
      const QVGePoint3d e = line->endPoint();
      put("L", h, {num(s.x), num(s.y), num(s.z), num(e.x), num(e.y), num(e.z)});
    } else if (OdDbArc* arc = dynamic_cast<OdDbArc*>(entity.get())) {
      const QVGePoint3d c = arc->center();
      put("A", h, {num(c.x), num(c.y), num(c.z), num(arc->radius())});
    } else if (OdDbCircle* circle = dynamic_cast<OdDbCircle*>(entity.get())) {
      const QVGePoint3d c = circle->center();
      put("A", h, {num(c.x), num(c.y), num(c.z), num(circle->radius())});
    } else if (OdDbPolyline* pline = dynamic_cast<OdDbPolyline*>(entity.get())) {
      std::vector<std::string> words;
      for (unsigned i = 0; i < pline->numVerts(); ++i) {
        QVGePoint3d p;
        pline->getPointAt(i, p);
        words.insert(words.end(), {num(p.x), num(p.y), num(pline->getBulgeAt(i))});
      }
      put("P", h, words);
    } else if (OdDbSpline* spline = dynamic_cast<OdDbSpline*>(entity.get())) {
      int degree = 0;
      bool rational = false, closed = false, periodic = false;
      QVGePoint3dArray points;
      QVGeDoubleArray knots, weights;
      double pointTolerance = 0, knotTolerance = 0;
      spline->getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTolerance, knotTolerance);
      std::vector<std::string> words{std::to_string(degree), num(points.size())};
      for (const QVGePoint3d& p : points)
        words.insert(words.end(), {num(p.x), num(p.y), num(p.z)});
      words.push_back("k");
      for (double k : knots)
        words.push_back(num(k));
      put("S", h, words);
    }
  }
  return facts;
}

// A pool, a converter's host services and a folder for the files written.
class FacadeFiles : public qvtest::PoolTest {
 protected:
  void SetUp() override {
    PoolTest::SetUp();
    wrpMemoryInit();
    services = std::make_unique<ExHostAppServices>();
    dir = fs::temp_directory_path() / ("qv_facade_outside_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::remove_all(dir);
    services.reset();
    PoolTest::TearDown();
  }

  std::unique_ptr<ExHostAppServices> services;
  fs::path dir;
};

// Differences that lie in the engine's reading of a drawing, not in the
// facade; each is reported where it belongs.
struct KnownDifference {
  const char* drawing;
  const char* fact;
  const char* why;
};
const KnownDifference kKnownDifferences[] = {
    {"libredwg/test/test-data/2018/Leader.dxf", "Y\t0 @ 1\t7", "the engine's DXF reading leaves this layer erased"},
};

bool known(const qvtest::Drawing& d, const std::string& line) {
  for (const KnownDifference& k : kKnownDifferences)
    if (d.folder + "/" + d.path == k.drawing && line == k.fact)
      return true;
  return false;
}

class OutsideReader : public FacadeFiles, public ::testing::WithParamInterface<qvtest::Drawing> {};

TEST_P(OutsideReader, FacadeAndEzdxfAgree) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QV_REQUIRE_EZDXF();
  const std::string path = d.fullPath();
  OdDbDatabasePtr db;
  try {
    db = services->readFile(OdString(fs::path(path).wstring().c_str()));
  } catch (const OdError& error) {
    GTEST_SKIP() << "the engine does not read it: " << error.what();
  }
  const std::vector<std::string> lines = qvtest::pythonOutput(kFacts, {path});
  if (!lines.empty() && lines.front().rfind("UNREADABLE", 0) == 0) {
    db->free();
    GTEST_SKIP() << "ezdxf does not read it: " << lines.front();
  }
  const std::map<std::string, Fact> ours = facadeFacts(db);
  for (const std::string& line : lines) {
    if (known(d, line))
      continue;
    const Fact theirs = parse(line);
    const auto found = ours.find(theirs.kind + " " + theirs.key);
    std::string why;
    if (found == ours.end()) {
      std::string known;
      for (const auto& [key, fact] : ours)
        if (fact.kind == theirs.kind)
          known += " [" + fact.key + "]";
      ADD_FAILURE() << "missing through the facade: " << line << "; the facade has" << known;
    }
    else if (!sameWords(found->second.words, theirs.words, why))
      ADD_FAILURE() << line << ": " << why;
  }
  db->free();
}

TEST_P(OutsideReader, WrittenDxfAuditsCleanAndDwgReadsBack) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QV_REQUIRE_EZDXF();
  OdDbDatabasePtr db;
  try {
    db = services->readFile(OdString(fs::path(d.fullPath()).wstring().c_str()));
  } catch (const OdError& error) {
    GTEST_SKIP() << "the engine does not read it: " << error.what();
  }
  const fs::path dxf = dir / "out.dxf";
  const fs::path dwg = dir / "out.dwg";
  db->writeFile(dxf.wstring().c_str(), OdDb::kDxf, OdDb::kDHL_1032);
  db->writeFile(dwg.wstring().c_str(), OdDb::kDwg, OdDb::kDHL_1032);
  // Drawings damaged on purpose that ezdxf cannot read itself say nothing
  // of what the facade writes.
  if (qvtest::pythonOutput(kReadable, {d.fullPath()}) == std::vector<std::string>{"readable"}) {
    EXPECT_EQ(auditLines(dxf), std::vector<std::string>{"AUDIT clean"});
  }

  std::set<std::string> before;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject());
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    before.insert(hexHandle(it->objectId().getHandle()));
  db->free();
  OdDbDatabasePtr back = services->readFile(dwg.wstring().c_str());
  std::set<std::string> after;
  space = OdDbBlockTableRecord::cast(back->getModelSpaceId().safeOpenObject());
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    after.insert(hexHandle(it->objectId().getHandle()));
  EXPECT_EQ(after, before);
  back->free();
}

// A drawing made through the facade, with a curve of each kind, written as
// DXF of each version the engine writes.
class WrittenVersions : public FacadeFiles, public ::testing::WithParamInterface<OdDb::DwgVersion> {};

TEST_P(WrittenVersions, AuditClean) {
  QV_REQUIRE_EZDXF();
  OdDbDatabasePtr db = services->createDatabase(true, OdDb::kMetric);
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(QVGePoint3d(10, 5, 0));
  space->appendOdDbEntity(line);
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setRadius(3);
  arc->setEndAngle(2);
  space->appendOdDbEntity(arc);
  OdDbPolylinePtr pline = OdDbPolyline::createObject();
  pline->addVertexAt(0, QVGePoint2d(0, 0));
  pline->addVertexAt(1, QVGePoint2d(5, 0), 0.5);
  pline->addVertexAt(2, QVGePoint2d(5, 5));
  space->appendOdDbEntity(pline);
  const fs::path dxf = dir / "made.dxf";
  db->writeFile(dxf.wstring().c_str(), OdDb::kDxf, GetParam());
  EXPECT_EQ(auditLines(dxf), std::vector<std::string>{"AUDIT clean"});
  db->free();
}

INSTANTIATE_TEST_SUITE_P(Versions, WrittenVersions,
                         ::testing::Values(OdDb::kDHL_1014, OdDb::kDHL_1015, OdDb::kDHL_1800, OdDb::kDHL_1021,
                                           OdDb::kDHL_1024, OdDb::kDHL_1027, OdDb::kDHL_1032));

INSTANTIATE_TEST_SUITE_P(Shared, OutsideReader,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.type == "DXF";
                         })),
                         qvtest::DrawingName());

}  // namespace
