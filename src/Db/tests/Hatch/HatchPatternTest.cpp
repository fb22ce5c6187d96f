// Hatch patterns: the two built-in libraries (sizes, counts, order, the
// metric rule and the listed rows), the lookup by name with its suffixes,
// no file but the two library names, setPattern and its refusals, user
// defined lines, the placement and its inverse, and new scales and angles
// for lines no library knows.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAbstractViewportData.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/DbHatchScaleContextData.h>
#include <QV/Db/DbObjectContextPE.h>
#include <QV/Db/DbViewportTableRecord.h>
#include <QV/Gi/GiHatchPattern.h>
#include <QV/Ge/GeLineSeg2d.h>

#include "Database/DatabaseHeader.h"
#include "Database/DatabaseImpl.h"
#include "Hatch/DbHatchImpl.h"
#include "support/ContextDataDrawing.h"
#include "support/EntityDrawing.h"
#include "support/RecordingDraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kDegree = 3.141592653589793 / 180.0;
// Lookups that find nothing answer with this status number: a name in the wrong case, a file name
// other than the two libraries, and a custom pattern nobody supplied.
constexpr auto kNotFound = static_cast<QVDB::ErrorStatus>(306);

// The angle is in radians and is the same in both libraries. The four values and the dashes are
// lengths, so they are what the metric rule multiplies.
struct LibraryLine {
  double angle = 0.0;
  double values[4] = {0, 0, 0, 0};
  std::vector<double> dashes;
};

struct LibraryPattern {
  std::string name;
  std::vector<LibraryLine> lines;
};

// The block read as the format says, independently of the loader.
std::vector<LibraryPattern> parse(const unsigned char* block, std::int32_t& size) {
  // Every number is copied out with memcpy because names of arbitrary length put the ones after
  // them at unaligned addresses. The bytes are taken in the machine's own order.
  std::memcpy(&size, block, 4);
  const unsigned char* at = block + 4;
  const auto int32 = [&at] {
    std::int32_t v;
    std::memcpy(&v, at, 4);
    at += 4;
    return v;
  };
  const auto real = [&at] {
    double v;
    std::memcpy(&v, at, 8);
    at += 8;
    return v;
  };
  std::vector<LibraryPattern> patterns(static_cast<size_t>(int32()));
  for (LibraryPattern& pattern : patterns) {
    // The name length is a single unsigned byte, so a name has at most 255 characters and carries
    // no terminator. The int32 straight after the name is the number of lines.
    const unsigned length = *at++;
    pattern.name.assign(reinterpret_cast<const char*>(at), length);
    at += length;
    pattern.lines.resize(static_cast<size_t>(int32()));
    for (LibraryLine& line : pattern.lines) {
      line.angle = real();
      for (double& v : line.values)
        v = real();
      line.dashes.resize(static_cast<size_t>(int32()));
      for (double& d : line.dashes)
        d = real();
    }
  }
  // The size stored at the front leaves out its own four bytes, hence the extra 4. Equality shows
  // that the counts led the reader exactly to the end of the block. EXPECT is needed here, since
  // ASSERT cannot be used in a function that returns a value.
  EXPECT_EQ(at - block - 4, size);
  return patterns;
}

// An empty definition list makes setPattern get its lines from the name or from the hatch's own
// settings, so a test that passes it exercises the lookup or the user defined path. Only the test
// of unknown lines passes real definitions.
QVGiHatchPattern noLines() { return QVGiHatchPattern(QVArray<QVGiHatchPatternDefinition>()); }

class HatchPatternTest : public ::testing::Test {
 protected:
  // The hatch joins model space before a test touches it, so header values such as the measurement
  // and the list of scales are within its reach.
  QVDbHatch* add() {
    auto* hatch = new QVDbHatch;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, hatch, drawing.modelSpace), QVDB::eOk);
    return hatch;
  }
  // Writes the header variable directly. It has to be set before setPattern, which picks the
  // imperial or the metric library at the moment of the call.
  void setMeasurement(QVDB::MeasurementValue value) {
    QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_MEASUREMENT = value;
  }
  static QVDbHatchImpl* impl(QVDbHatch* hatch) { return QVDbHatchImpl::getImpl(hatch); }
  // The test framework builds a new fixture for each test, so a measurement, scale list or hatch
  // from one test is not seen by the next.
  qvtest::EntityDrawing drawing;
};

TEST_F(HatchPatternTest, TheLibrariesHoldTheirPatternsInOrderWithTheMetricRule) {
  std::int32_t imperialSize = 0;
  std::int32_t metricSize = 0;
  const std::vector<LibraryPattern> imperial = parse(QVHatchLibraries::imperial(), imperialSize);
  const std::vector<LibraryPattern> metric = parse(QVHatchLibraries::metric(), metricSize);
  EXPECT_EQ(imperialSize, 16898);
  EXPECT_EQ(metricSize, 18186);
  ASSERT_EQ(imperial.size(), 72u);
  ASSERT_EQ(metric.size(), 83u);
  size_t imperialLines = 0;
  size_t metricLines = 0;
  for (const LibraryPattern& p : imperial)
    imperialLines += p.lines.size();
  for (const LibraryPattern& p : metric)
    metricLines += p.lines.size();
  EXPECT_EQ(imperialLines, 266u);
  EXPECT_EQ(metricLines, 291u);
  EXPECT_EQ(imperial.front().name, "SOLID");
  EXPECT_EQ(imperial.back().name, "ZIGZAG");
  EXPECT_EQ(imperial[57].name, "ACAD_ISO15W100");
  EXPECT_EQ(metric[58].name, "JIS_LC_20");
  EXPECT_EQ(metric[68].name, "JIS_WOOD");
  EXPECT_EQ(metric[69].name, "LINE");

  // Shared patterns: metric = imperial x 25.4, but for those alike in both;
  // five hold metric values rounded on their own.
  const std::vector<std::string> alike = {"SOLID", "GOST_GLASS", "GOST_WOOD", "GOST_GROUND"};
  const std::vector<std::string> rounded = {"ANSI34", "AR-BRELM", "AR-CONC", "GRAVEL", "SACNCR"};
  // The two indices run level until the metric library reaches its JIS_ block, which the imperial
  // one lacks. At i = 58, j jumps from 58 to 69 (LINE) and stays 11 ahead, so the last pair is 71
  // and 82. The 11 is both 83 - 72 and the length of the block from 58 to 68, and must change if a
  // JIS_ pattern is added or removed.
  for (size_t i = 0, j = 0; i < imperial.size(); ++i, ++j) {
    if (metric[j].name.rfind("JIS_", 0) == 0)
      j += 11;
    const LibraryPattern& a = imperial[i];
    const LibraryPattern& b = metric[j];
    ASSERT_EQ(a.name, b.name);
    ASSERT_EQ(a.lines.size(), b.lines.size()) << a.name;
    // Patterns already given in drawing units keep a factor of 1. That covers the four listed
    // names and everything that starts with ACAD_ISO, so a new ISO pattern needs no entry in the
    // list.
    const bool same = std::find(alike.begin(), alike.end(), a.name) != alike.end() ||
                      a.name.rfind("ACAD_ISO", 0) == 0;
    const bool own = std::find(rounded.begin(), rounded.end(), a.name) != rounded.end();
    const double factor = same ? 1.0 : 25.4;
    // Values rounded separately cannot match the product to 1e-9. A tolerance of 6e-4 admits a
    // rounding to three decimals, which is off by at most 0.0005, yet still catches a wrong factor
    // on ordinary lengths.
    const double tolerance = own ? 6e-4 : 1e-9;
    for (size_t k = 0; k < a.lines.size(); ++k) {
      EXPECT_NEAR(b.lines[k].angle, a.lines[k].angle, own ? 2e-6 : 1e-12) << a.name;
      for (int v = 0; v < 4; ++v)
        EXPECT_NEAR(b.lines[k].values[v], a.lines[k].values[v] * factor, tolerance) << a.name;
      // This has to stop the test, because the loop below indexes both dash lists by the imperial
      // count.
      ASSERT_EQ(a.lines[k].dashes.size(), b.lines[k].dashes.size()) << a.name;
      for (size_t d = 0; d < a.lines[k].dashes.size(); ++d)
        EXPECT_NEAR(b.lines[k].dashes[d], a.lines[k].dashes[d] * factor, tolerance) << a.name;
    }
  }

  // Listed rows.
  const auto find = [](const std::vector<LibraryPattern>& lib, const std::string& name) {
    // An unknown name gives back a pattern without lines, which the last row uses to show that
    // JIS_LC_20 is metric only. Rows that index lines directly need a name that the library holds.
    for (const LibraryPattern& p : lib)
      if (p.name == name)
        return p;
    return LibraryPattern();
  };
  EXPECT_EQ(find(imperial, "ANSI31").lines[0].angle, 0.7853981633974483);
  EXPECT_EQ(find(imperial, "ANSI31").lines[0].values[3], 0.125);
  // 0.125 x 25.4 = 3.175. Converted values are compared with a tolerance, since the product may
  // differ from the literal in its last bits.
  EXPECT_NEAR(find(metric, "ANSI31").lines[0].values[3], 3.175, 1e-12);
  EXPECT_NEAR(find(metric, "ANGLE").lines[1].dashes[0], 5.08, 1e-12);
  // In a hatch pattern a positive dash is drawn, a negative one is a gap and zero is a dot. DOTS
  // therefore puts a point every 0.0625 along its line.
  EXPECT_EQ(find(imperial, "DOTS").lines[0].dashes, (std::vector<double>{0, -0.0625}));
  EXPECT_EQ(find(imperial, "BRICK").lines[2].dashes, (std::vector<double>{-0.25, 0.25}));
  EXPECT_EQ(find(metric, "ACAD_ISO02W100").lines[0].dashes, (std::vector<double>{12, -3}));
  EXPECT_EQ(find(metric, "GOST_WOOD").lines[1].dashes, (std::vector<double>{6, -1.5, 3, -1.5}));
  EXPECT_EQ(find(metric, "JIS_STN_2.5").lines[1].values[0], 1.765);
  EXPECT_TRUE(find(imperial, "JIS_LC_20").lines.empty());
}

TEST_F(HatchPatternTest, PredefinedLookupFillsTheCacheAndNoFileIsRead) {
  QVDbHatch* hatch = add();
  QVDbHatchImpl* data = impl(hatch);
  QVHatchPattern lines;
  EXPECT_EQ(data->retrievePattern(QVDbHatch::kPatternPredefined, QVDB::String(L"ANSI31"), 0, lines), QVDB::eOk);
  EXPECT_EQ(lines.size(), 1u);
  // Asking for one pattern loads the whole imperial library: 72 entries, each with its unit system
  // in the key.
  EXPECT_EQ(data->patternCache.size(), 72u);
  for (const auto& entry : data->patternCache)
    EXPECT_TRUE(std::wstring(entry.first.c_str()).find(L"_eng") != std::wstring::npos);
  EXPECT_EQ(data->retrievePattern(QVDbHatch::kPatternPredefined, QVDB::String(L"JIS_WOOD"), 1, lines), QVDB::eOk);
  // The metric entries are added beside the imperial ones. Names found in both libraries, such as
  // ANSI31, would overwrite each other if the keys did not tell the units apart, and the total
  // would fall short of 155.
  EXPECT_EQ(data->patternCache.size(), 72u + 83u);
  EXPECT_EQ(data->retrievePattern(QVDbHatch::kPatternPredefined, QVDB::String(L"ansi31"), 0, lines), kNotFound);
  // User defined lines are computed from the hatch's settings, so that type is refused before any
  // search, even for a name the library holds.
  EXPECT_EQ(data->retrievePattern(QVDbHatch::kPatternUserDefined, QVDB::String(L"ANSI31"), 0, lines),
            QVDB::eInvalidInput);
  // A name from a drawing never becomes a path.
  for (const wchar_t* file : {L"../etc/passwd", L"ACAD.PAT", L"/tmp/acad.pat", L"acad.pat.bak"})
    EXPECT_EQ(data->loadPattern(QVDB::String(file), QVDB::String(L"*"), QVDB::String()), kNotFound) << file;
  EXPECT_EQ(data->retrievePattern(QVDbHatch::kPatternCustom, QVDB::String(L"../../mine"), 0, lines), kNotFound);
}

TEST_F(HatchPatternTest, SetPatternPlacesTheLibraryLinesOfTheMeasurement) {
  struct Case {
    QVDB::MeasurementValue measurement;
    double scale;
    double offset;
  };
  for (const Case& c : {Case{QVDB::kEnglish, 1.0, 0.125}, Case{QVDB::kEnglish, 2.0, 0.25},
                        Case{QVDB::kMetric, 1.0, 3.175}}) {
    setMeasurement(c.measurement);
    QVDbHatch* hatch = add();
    // The scale is written into the implementation before setPattern, so it is already there when
    // the lines are placed: 0.125 x 2 = 0.25.
    impl(hatch)->patternScale = c.scale;
    ASSERT_EQ(hatch->setPattern(QVDbHatch::kPatternPredefined, L"ANSI31", noLines()), QVDB::eOk);
    ASSERT_EQ(hatch->numPatternDefinitions(), 1);
    double angle = 0, bx = 0, by = 0, ox = 0, oy = 0;
    QVGeDoubleArray dashes;
    ASSERT_EQ(hatch->getPatternDefinitionAt(0, angle, bx, by, ox, oy, dashes), QVDB::eOk);
    EXPECT_NEAR(angle, 45 * kDegree, 1e-12);
    // The length is compared rather than the two components, because turning the offset with the
    // 45-degree line changes the components but not the length.
    EXPECT_NEAR(std::hypot(ox, oy), c.offset, 1e-12);
    EXPECT_EQ(hatch->getPatternDefinitionAt(1, angle, bx, by, ox, oy, dashes), QVDB::eInvalidIndex);
  }
}

TEST_F(HatchPatternTest, SetPatternRefusalsAndSuffixes) {
  setMeasurement(QVDB::kEnglish);
  QVDbHatch* hatch = add();
  ASSERT_EQ(hatch->setPattern(QVDbHatch::kPatternPredefined, L"ANSI31", noLines()), QVDB::eOk);
  // setPattern reports the failed lookup as invalid input, not as the lookup's own status. The
  // name and the line placed by the previous call stay as they were.
  EXPECT_EQ(hatch->setPattern(QVDbHatch::kPatternPredefined, L"ansi31", noLines()), QVDB::eInvalidInput);
  EXPECT_EQ(hatch->patternName(), QVDB::String(L"ANSI31"));
  EXPECT_EQ(hatch->numPatternDefinitions(), 1);
  EXPECT_EQ(hatch->setPattern(QVDbHatch::kPatternUserDefined, L"SOLID", noLines()), QVDB::eInvalidInput);

  // The suffix _I selects the ignore style and is left out of the library search, which finds the
  // two lines of ANGLE. The stored name keeps the suffix.
  ASSERT_EQ(hatch->setPattern(QVDbHatch::kPatternPredefined, L"ANGLE,_I", noLines()), QVDB::eOk);
  EXPECT_EQ(hatch->patternName(), QVDB::String(L"ANGLE,_I"));
  EXPECT_EQ(hatch->hatchStyle(), QVDbHatch::kStyleIgnore);
  EXPECT_EQ(hatch->numPatternDefinitions(), 2);

  // Predefined SOLID: a solid fill of no lines, once the loops close.
  ASSERT_EQ(hatch->setPattern(QVDbHatch::kPatternPredefined, L"SOLID", noLines()), QVDB::eOk);
  EXPECT_TRUE(hatch->isSolidFill());
  EXPECT_TRUE(impl(hatch)->patternLines.isEmpty());
  EXPECT_EQ(hatch->numPatternDefinitions(), 0);
  double angle = 0, bx = 0, by = 0, ox = 0, oy = 0;
  QVGeDoubleArray dashes;
  // Index 0 still answers for a solid fill, with a 45-degree definition, although the count is 0.
  // A caller that loops up to the count never meets it.
  ASSERT_EQ(hatch->getPatternDefinitionAt(0, angle, bx, by, ox, oy, dashes), QVDB::eOk);
  EXPECT_NEAR(angle, 45 * kDegree, 1e-12);

  bool ignore = false, outer = false, solid = false;
  QVDB::String bare(L"kept");
  // An empty name is accepted and leaves the output string untouched, so callers must give it a
  // sensible value beforehand.
  EXPECT_EQ(QVDbHatchImpl::parsePatternName(L"", QVDbHatch::kPatternCustom, ignore, outer, solid, bare), QVDB::eOk);
  EXPECT_EQ(bare, QVDB::String(L"kept"));
  EXPECT_EQ(QVDbHatchImpl::parsePatternName(L"_SOLID,_O", QVDbHatch::kPatternPredefined, ignore, outer, solid, bare),
            QVDB::eOk);
  EXPECT_TRUE(outer);
  EXPECT_TRUE(solid);
  // Only the style suffix is cut off. The leading underscore stays in the bare name, although the
  // name is recognised as solid.
  EXPECT_EQ(bare, QVDB::String(L"_SOLID"));
}

// A pattern hatch turned into a solid fill closes its loops first; an edge
// given the wrong way round is turned, and the call answers as a status.
TEST_F(HatchPatternTest, SolidFillTurnsLoopEdgesRoundOrRefuses) {
  setMeasurement(QVDB::kEnglish);
  // The third edge runs from (0,10) to (10,10), against the direction of the others. The argument
  // sets where the last edge ends: (0,0) closes the loop, while (0,5) leaves a gap of 5 that no
  // turning can close.
  const auto square = [](const QVGePoint2d& gapTo) {
    QVArray<QVGeCurve2d*> edges;
    edges.push_back(new QVGeLineSeg2d(QVGePoint2d(0, 0), QVGePoint2d(10, 0)));
    edges.push_back(new QVGeLineSeg2d(QVGePoint2d(10, 0), QVGePoint2d(10, 10)));
    edges.push_back(new QVGeLineSeg2d(QVGePoint2d(0, 10), QVGePoint2d(10, 10)));
    edges.push_back(new QVGeLineSeg2d(QVGePoint2d(0, 10), gapTo));
    return edges;
  };
  QVDbHatch* closing = add();
  ASSERT_EQ(closing->appendLoop(Loop::kExternal, square(QVGePoint2d(0, 0)), QVGeIntArray()), QVDB::eOk);
  // The starting value is neither of the two expected answers, so a status that was never assigned
  // cannot pass for a result.
  QVDB::ErrorStatus status = QVDB::eNotImplementedYet;
  ASSERT_NO_THROW(status = closing->setPattern(QVDbHatch::kPatternPredefined, L"SOLID", noLines()));
  EXPECT_EQ(status, QVDB::eOk);
  EXPECT_TRUE(closing->isSolidFill());
  QVArray<QVGeCurve2d*> edges;
  int type = 0;
  QVGeIntArray kinds;
  ASSERT_EQ(closing->getLoopAt(0, type, edges, kinds), QVDB::eOk);
  ASSERT_EQ(edges.size(), 4u);
  for (unsigned i = 0; i < 4; ++i) {
    QVGePoint2d end, next;
    // Each edge must end where the next one starts. The modulo takes the last edge back to the
    // first, which checks the closing corner too.
    ASSERT_TRUE(edges[i]->hasEndPoint(end) && edges[(i + 1) % 4]->hasStartPoint(next));
    EXPECT_TRUE(end.isEqualTo(next)) << i;
  }
  const auto* third = static_cast<const QVGeLineSeg2d*>(edges[2]);
  EXPECT_EQ(third->startPoint(), QVGePoint2d(10, 10));
  EXPECT_EQ(third->endPoint(), QVGePoint2d(0, 10));

  // A loop that does not close: refused, and the hatch keeps its pattern.
  QVDbHatch* open = add();
  // The pattern is set before the open loop is added, so there is a known name to find again after
  // the refusal.
  ASSERT_EQ(open->setPattern(QVDbHatch::kPatternPredefined, L"ANSI31", noLines()), QVDB::eOk);
  ASSERT_EQ(open->appendLoop(Loop::kExternal, square(QVGePoint2d(0, 5)), QVGeIntArray()), QVDB::eOk);
  ASSERT_NO_THROW(status = open->setPattern(QVDbHatch::kPatternPredefined, L"SOLID", noLines()));
  EXPECT_EQ(status, QVDB::eInvalidInput);
  EXPECT_FALSE(open->isSolidFill());
  EXPECT_EQ(open->patternName(), QVDB::String(L"ANSI31"));
}

// An annotative hatch shows its pattern at every scale: each scale's data
// gets the placed lines scaled by one over the scale, when the scale is
// added and whenever the lines are evaluated again.
TEST_F(HatchPatternTest, EveryScaleOfAnAnnotativeHatchDrawsItsPattern) {
  // The scales must be in the drawing first, because they are fetched by name further down, both
  // as the current scale and as contexts of the hatch.
  qvtest::addScaleList(drawing.db, drawing.root);
  setMeasurement(QVDB::kEnglish);
  QVDbHatch* hatch = add();
  QVArray<QVGeCurve2d*> edges;
  const QVGePoint2d corners[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (int i = 0; i < 4; ++i)
    edges.push_back(new QVGeLineSeg2d(corners[i], corners[(i + 1) % 4]));
  ASSERT_EQ(hatch->appendLoop(Loop::kExternal, edges, QVGeIntArray()), QVDB::eOk);
  ASSERT_EQ(hatch->setPattern(QVDbHatch::kPatternPredefined, L"ANSI31", noLines()), QVDB::eOk);
  // Makes the named scale current, draws the hatch into a recorder and counts the polylines, one
  // for each pattern line. The scale stays current afterwards.
  const auto drawnLines = [&](const wchar_t* scale) {
    drawing.db.setCannoscale(qvtest::scaleContext(drawing.db, scale));
    qvtest::Recorder recorder(&drawing.db);
    hatch->worldDraw(&recorder.world());
    int lines = 0;
    for (const qvtest::Primitive& p : recorder.primitives())
      lines += p.kind == "polyline";
    return lines;
  };
  // 45-degree lines 0.125 apart across the square's diagonal.
  EXPECT_EQ(drawnLines(L"1:1"), 113);

  auto* contexts = dynamic_cast<QVDbObjectContextPE*>(hatch->queryX(QVDbObjectContextInterface::desc()));
  ASSERT_NE(contexts, nullptr);
  ASSERT_EQ(contexts->addContext(hatch, *qvtest::scaleContext(drawing.db, L"1:1")), QVDB::eOk);
  ASSERT_EQ(contexts->addContext(hatch, *qvtest::scaleContext(drawing.db, L"1:2")), QVDB::eOk);
  // Returns -1 when the scale has no data or does not hold exactly one line, so a missing context
  // fails the comparison instead of crashing the test.
  const auto spacing = [&](const wchar_t* scale) {
    auto* data = dynamic_cast<QVDbHatchScaleContextData*>(
        contexts->getContextData(hatch, *qvtest::scaleContext(drawing.db, scale)));
    return data != nullptr && data->hatchPattern().size() == 1 ? data->hatchPattern()[0].offset.length() : -1.0;
  };
  EXPECT_NEAR(spacing(L"1:1"), 0.125, 1e-12);
  // At 1:2 the factor is one over a half, so 0.125 becomes 0.25.
  EXPECT_NEAR(spacing(L"1:2"), 0.25, 1e-12);
  EXPECT_EQ(drawnLines(L"1:1"), 113);
  EXPECT_EQ(drawnLines(L"1:2"), 57);

  // A new pattern scale reaches every scale's lines.
  ASSERT_EQ(hatch->setPatternScale(2.0), QVDB::eOk);
  EXPECT_NEAR(spacing(L"1:1"), 0.25, 1e-12);
  EXPECT_NEAR(spacing(L"1:2"), 0.5, 1e-12);
  EXPECT_EQ(drawnLines(L"1:2"), 29);

  // The lines of a scale are scaled about the pattern origin.
  ASSERT_EQ(hatch->setOriginPoint(QVGePoint2d(5, 7)), QVDB::eOk);
  ASSERT_EQ(hatch->setPattern(QVDbHatch::kPatternPredefined, L"ANSI31", noLines()), QVDB::eOk);
  auto* half = dynamic_cast<QVDbHatchScaleContextData*>(
      contexts->getContextData(hatch, *qvtest::scaleContext(drawing.db, L"1:2")));
  ASSERT_NE(half, nullptr);
  ASSERT_EQ(half->hatchPattern().size(), 1u);
  // Scaling by 2 about the world origin would have moved this point to (10,14). It stays at (5,7)
  // because the pattern origin is the fixed point, while the offset still grows to 0.125 x 2 x 2 =
  // 0.5.
  EXPECT_TRUE(half->hatchPattern()[0].basePoint.isEqualTo(QVGePoint2d(5, 7))) << half->hatchPattern()[0].basePoint.x;
  EXPECT_NEAR(half->hatchPattern()[0].offset.length(), 0.5, 1e-12);
}

// The origin the scales' lines are scaled about: in the plane of the
// hatch, through the active viewport's coordinate system.
TEST_F(HatchPatternTest, TheOriginOfTheScalesIsTakenIntoTheHatchPlane) {
  const QVGePoint2d origin(5, 7);
  QVDbDatabase standard(true, false);
  // The engine's viewports give no coordinate system of their own: the
  // origin stays as it is.
  for (QVDbDatabase* db : {static_cast<QVDbDatabase*>(nullptr), &standard})
    EXPECT_EQ(getOcsOriginPoint(origin, db, QVGeVector3d(0, 0, -1)), origin);
  // A host that gives its viewports that data: the world system at
  // elevation 0, and seen from below the plane's x axis is the world's -x.
  class WorldData : public QVDbAbstractViewportData {};
  WorldData world;
  // The class has to be registered before its descriptor can serve as a key. The extension is a
  // local object known to the viewport class by address, so it is removed before this test ends,
  // and the class is unregistered last. The checks in between are EXPECT, since an ASSERT would
  // return early and leave that address behind.
  QVDbAbstractViewportData::rxInit();
  QVDbViewportTableRecord::desc()->addX(QVDbAbstractViewportData::desc(), &world);
  EXPECT_TRUE(getOcsOriginPoint(origin, &standard, QVGeVector3d::kZAxis).isEqualTo(origin));
  // For the normal (0,0,-1) the plane's x axis is (0,1,0) x (0,0,-1) = (-1,0,0), and its y axis
  // remains the world's y. So (5,7) becomes (-5,7).
  const QVGePoint2d below = getOcsOriginPoint(origin, &standard, QVGeVector3d(0, 0, -1));
  EXPECT_TRUE(below.isEqualTo(QVGePoint2d(-5, 7))) << below.x << " " << below.y;
  QVDbViewportTableRecord::desc()->delX(QVDbAbstractViewportData::desc());
  QVDbAbstractViewportData::rxUninit();
}

TEST_F(HatchPatternTest, UserDefinedLinesAndWhenTheyAreEvaluated) {
  QVDbHatch* hatch = add();
  QVDbHatchImpl* data = impl(hatch);
  // The double flag adds a second line a quarter turn from the first. For user defined lines the
  // scale itself is the spacing, so both offsets have length 2.
  data->patternDouble = true;
  data->patternScale = 2.0;
  data->angle = 0.5;
  ASSERT_EQ(hatch->setPattern(QVDbHatch::kPatternUserDefined, L"_USER", noLines()), QVDB::eOk);
  ASSERT_EQ(data->patternLines.size(), 2u);
  EXPECT_NEAR(data->patternLines[0].angle, 0.5, 1e-12);
  EXPECT_NEAR(data->patternLines[1].angle, 0.5 + 1.5707963267948966, 1e-12);
  for (const QVHatchPatternLine& line : data->patternLines)
    EXPECT_NEAR(line.offset.length(), 2.0, 1e-12);

  // The same call again evaluates nothing; after a new origin it does.
  data->patternLines[0].basePoint.set(9, 9);
  ASSERT_EQ(hatch->setPattern(QVDbHatch::kPatternUserDefined, L"_USER", noLines()), QVDB::eOk);
  EXPECT_EQ(data->patternLines[0].basePoint, QVGePoint2d(9, 9));
  ASSERT_EQ(hatch->setOriginPoint(QVGePoint2d(1, 1)), QVDB::eOk);
  ASSERT_EQ(hatch->setPattern(QVDbHatch::kPatternUserDefined, L"_USER", noLines()), QVDB::eOk);
  EXPECT_EQ(data->patternLines[0].basePoint, QVGePoint2d(1, 1));
  // Evaluating the lines clears the flag. Were it left set, the next identical call would build
  // them once more.
  EXPECT_FALSE(data->reevaluatePattern);

  // The current scale changes nothing; no lines without a scale.
  data->patternLines[0].basePoint.set(9, 9);
  EXPECT_EQ(hatch->setPatternScale(2.0), QVDB::eOk);
  EXPECT_EQ(data->patternLines[0].basePoint, QVGePoint2d(9, 9));
  QVDbHatch* flat = add();
  // The scale is written past the setter. Asking for the count with a scale of 0 gives 0 lines.
  impl(flat)->patternScale = 0.0;
  EXPECT_EQ(flat->numPatternDefinitions(), 0);
}

TEST_F(HatchPatternTest, PlacementAndItsInverse) {
  QVHatchPattern lines;
  QVHatchPatternLine line;
  line.angle = 0.25;
  line.basePoint.set(1, 2);
  line.offset.set(0.5, 1.0);
  line.dashes.push_back(0.5);
  line.dashes.push_back(-0.25);
  lines.push_back(line);
  QVHatchPattern placed = lines;
  // The angle is added (0.25 + 0.5 = 0.75) and lengths are multiplied (0.5 x 3 = 1.5). The
  // arguments are origin, scale, angle here, but scale, angle, origin in removeScaleAndRotation.
  applyScaleAndRotation(placed, QVGePoint2d(10, 20), 3.0, 0.5);
  EXPECT_NEAR(placed[0].angle, 0.75, 1e-12);
  EXPECT_NEAR(placed[0].offset.length(), 3.0 * line.offset.length(), 1e-12);
  EXPECT_NEAR(placed[0].dashes[0], 1.5, 1e-12);
  QVDbHatch* hatch = add();
  impl(hatch)->patternLines = placed;
  impl(hatch)->removeScaleAndRotation(3.0, 0.5, QVGePoint2d(10, 20));
  const QVHatchPatternLine& back = impl(hatch)->patternLines[0];
  EXPECT_NEAR(back.angle, 0.25, 1e-12);
  EXPECT_NEAR(back.basePoint.x, 1.0, 1e-12);
  EXPECT_NEAR(back.basePoint.y, 2.0, 1e-12);
  // Comparing the components, and not just the length, shows that the rotation of the offset is
  // undone as well as its scale.
  EXPECT_NEAR(back.offset.x, 0.5, 1e-12);
  EXPECT_NEAR(back.offset.y, 1.0, 1e-12);
  EXPECT_NEAR(back.dashes[1], -0.25, 1e-12);
}

TEST_F(HatchPatternTest, LinesNoLibraryKnowsArePlacedAgainAtANewScaleOrAngle) {
  QVDbHatch* hatch = add();
  QVArray<QVGiHatchPatternDefinition> given;
  QVGeDoubleArray dashes;
  dashes.push_back(1.0);
  dashes.push_back(-0.5);
  given.push_back(QVGiHatchPatternDefinition(0.0, 0.0, 0.0, 0.0, 1.0, dashes));
  // No library holds this name, so the given definitions are the only source of the lines. Later
  // changes must work from the lines stored in the hatch.
  ASSERT_EQ(hatch->setPattern(QVDbHatch::kPatternCustom, L"MINE", QVGiHatchPattern(given)), QVDB::eOk);
  ASSERT_EQ(hatch->numPatternDefinitions(), 1);
  ASSERT_EQ(hatch->setPatternScale(4.0), QVDB::eOk);
  const QVHatchPatternLine& scaled = impl(hatch)->patternLines[0];
  EXPECT_NEAR(scaled.offset.length(), 4.0, 1e-12);
  EXPECT_NEAR(scaled.dashes[0], 4.0, 1e-12);
  // Only the angle changes, and the scale must not be applied a second time: the gap is -0.5 x 4 =
  // -2, where scaling twice would give -8.
  ASSERT_EQ(hatch->setPatternAngle(1.0), QVDB::eOk);
  // The line is fetched again because the new angle may rebuild the array, and the earlier
  // reference would then no longer be valid.
  const QVHatchPatternLine& turned = impl(hatch)->patternLines[0];
  EXPECT_NEAR(turned.angle, 1.0, 1e-12);
  EXPECT_NEAR(turned.offset.length(), 4.0, 1e-12);
  EXPECT_NEAR(turned.dashes[1], -2.0, 1e-12);
}

}  // namespace
