// Per-scale data of hatches and dimensions in the XML form: pattern lines,
// dashes and loops as their own elements give them whatever the counts, the
// view kind's extras, the values the six dimension kinds share and each
// kind's points, the common values' defaults and references to objects that
// come later.
#include <QV/Db/DbAlignedDimension.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/DbDimensionObjectContextData.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/DbHatchScaleContextData.h>
#include <QV/Db/HatchCommon.h>
#include <QV/Ge/GeSegmentChain2d.h>

#include "Leaders/DbDimensionObjectContextDataImpl.h"
#include "Leaders/DbHatchScaleContextDataImpl.h"
#include "QvTestData.h"
#include "QvXmlFiles.h"
#include "support/BlockDrawing.h"
#include "support/TestObjects.h"
#include "support/XmlReadBack.h"
#include "support/ContextDataDrawing.h"
#include "support/XmlLoading.h"
#include <QV/XmlIO/DwgXmlDump.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::handleOf;
using qvtest::objectAt;
using qvtest::objectElement;

// Handle of the context-data object under test. The drawing places it ahead of the object with
// handle kScale, so a reference to kScale inside the data names an object the reader has not met
// yet. Several tests spell that handle as the text 0x70 inside XML strings, so changing kScale
// means changing those strings too.
constexpr std::uint64_t kData = 0x51;
constexpr std::uint64_t kScale = 0x70;

// The text goes in unescaped, so v must not hold quotes, ampersands or angle brackets. Numbers are
// passed as text on purpose: this lets a test write a count far too large or a word where a number
// belongs.
std::string value(const char* name, const std::string& v) { return std::string("<") + name + " value=\"" + v + "\"/>"; }

// std::to_string writes six decimals, so 0.5 becomes "0.500000" and comes back exactly.
// Coordinates that need more decimals would be rounded before the reader sees them, which matters
// because the tests compare points for equality.
std::string point3(const char* name, double x, double y, double z) {
  return std::string("<") + name + " x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" z=\"" +
         std::to_string(z) + "\"/>";
}

std::string point2(const char* name, double x, double y) {
  return std::string("<") + name + " x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
}

// A drawing whose named-objects dictionary holds a dictionary holding the
// context-data element `element` (handle kData) with `children`, and after
// it a scale list holding the scale kScale.
std::string dataDrawing(const std::string& element, const std::string& children) {
  // The handles follow the nesting: data 0x51 inside dictionary 0x50, which sits inside the root
  // dictionary 0xC. Keep the numbers in step with the nesting when adding a level.
  const std::string data = objectElement(element, kData, 0x50, children);
  const std::string dictionary = objectElement("QvDbDictionary", 0x50, 0xC, "<Item key=\"S1\">" + data + "</Item>");
  const std::string scales = objectElement(
      "QvDbDictionary", 0x60, 0xC, "<Item key=\"A0\">" + objectElement("QvDbScale", kScale, 0x60, "") + "</Item>");
  // The order of the two items matters. With the scale list first, the scale would already exist
  // when the data is read, and the tests of forward references would no longer exercise late
  // binding.
  const std::string items =
      "<Item key=\"X\">" + dictionary + "</Item><Item key=\"ACAD_SCALELIST\">" + scales + "</Item>";
  return qvtest::xmlDrawing("", "", objectElement("QvDbDictionary", 0xC, 0, items));
}

template <class T>
T* dataAt(QVDbDatabase& db) {
  // Gives null both when nothing has the handle and when the object there is of another class,
  // because dynamic_cast passes a null pointer through. Callers therefore need one null check for
  // both.
  return dynamic_cast<T*>(objectAt(db, kData));
}

// Loads the drawing into db and hands back the implementation of its data object, or null when the
// load fails or the object is not hatch data. The object lives in db, so db has to outlive the
// pointer. The view kind comes back through the same base type and has to be cast further by the
// caller.
QVDbHatchScaleContextDataImpl* hatchData(QVDbDatabase& db, const std::string& children,
                                         const std::string& element = "QvDbHatchScaleContextData") {
  if (qvtest::readXmlText(db, dataDrawing(element, children)) != QVDB::eOk)
    return nullptr;
  auto* data = dataAt<QVDbHatchScaleContextData>(db);
  return data != nullptr ? QVDbHatchScaleContextDataImpl::getImpl(data) : nullptr;
}

std::string patternLine(const std::string& children) { return "<HatchPatternLine>" + children + "</HatchPatternLine>"; }

// The announced count is wrong in each case, or absent, and the number of elements must win. For
// example, a count of 1 with 40 lines gives 40 lines, and a count of 3 with none gives an empty
// list.
TEST(XmlHatchContextData, PatternLinesComeFromTheirElementsWhateverTheCount) {
  const struct {
    const char* name;
    std::string countElement;
    int lines;
  } cases[] = {
      {"no count", "", 3},
      {"count below the lines", value("HatchDefLineListSize", "1"), 40},
      {"count above the lines", value("HatchDefLineListSize", "9"), 2},
      {"count beyond the input", value("HatchDefLineListSize", "4000000000"), 2},
      {"no lines", value("HatchDefLineListSize", "3"), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string children = c.countElement;
    for (int i = 0; i < c.lines; ++i)
      children += patternLine(value("LineAngle", std::to_string(i)) + point2("BasePoint", i, -i) +
                              point2("PatternOffset", 0.5, i) + value("DashesSize", "1") +
                              value("Dash", std::to_string(i + 1)) + value("Dash", "-0.25"));
    QVDbDatabase db(false, false);
    QVDbHatchScaleContextDataImpl* data = hatchData(db, children);
    ASSERT_NE(data, nullptr);
    // This has to be fatal, since the loop below indexes m_pattern up to the expected count.
    ASSERT_EQ(data->m_pattern.size(), static_cast<unsigned>(c.lines));
    // A count beyond what the input can hold reserves no more than that.
    EXPECT_LT(data->m_pattern.capacity(), 100000u);
    for (int i = 0; i < c.lines; ++i) {
      const QVHatchPatternLine& line = data->m_pattern[i];
      EXPECT_DOUBLE_EQ(line.angle, i);
      EXPECT_EQ(line.basePoint, QVGePoint2d(i, -i));
      EXPECT_EQ(line.offset, QVGeVector2d(0.5, i));
      ASSERT_EQ(line.dashes.size(), 2u);
      EXPECT_DOUBLE_EQ(line.dashes[0], i + 1);
      EXPECT_DOUBLE_EQ(line.dashes[1], -0.25);
    }
  }
}

// Each case is one pattern line with something odd in it. An element without children still makes
// a line with zero values, a Dash without a value counts as a dash of 0.0, and DashLength, which
// the DefLine of a QvDbHatch uses for its dashes, adds none here.
TEST(XmlHatchContextData, PatternLineEdgeCases) {
  const struct {
    const char* name;
    std::string children;
    double angle;
    QVGePoint2d base;
    std::vector<double> dashes;
  } cases[] = {
      {"no children", "", 0.0, QVGePoint2d(0, 0), {}},
      {"dash count above the dashes", value("DashesSize", "4") + value("Dash", "1.5") + value("Dash", "2"), 0.0,
       QVGePoint2d(0, 0), {1.5, 2.0}},
      {"dash without its value", value("Dash", "3") + "<Dash/>", 0.0, QVGePoint2d(0, 0), {3.0, 0.0}},
      {"unknown children and subtrees", "<Other><LineAngle value=\"9\"/></Other>" + value("DashLength", "5") +
                                            value("LineAngle", "0.5") + point2("BasePoint", 1, 2),
       0.5, QVGePoint2d(1, 2), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbDatabase db(false, false);
    QVDbHatchScaleContextDataImpl* data = hatchData(db, patternLine(c.children));
    ASSERT_NE(data, nullptr);
    // The element alone makes the line, so the size is 1 even in the case without children.
    ASSERT_EQ(data->m_pattern.size(), 1u);
    // The offset is checked against zero for every case because none of them gives a
    // PatternOffset.
    const QVHatchPatternLine& line = data->m_pattern[0];
    EXPECT_DOUBLE_EQ(line.angle, c.angle);
    EXPECT_EQ(line.basePoint, c.base);
    EXPECT_EQ(line.offset, QVGeVector2d(0, 0));
    ASSERT_EQ(line.dashes.size(), c.dashes.size());
    for (unsigned i = 0; i < c.dashes.size(); ++i)
      EXPECT_DOUBLE_EQ(line.dashes[i], c.dashes[i]);
  }
}

// One loop with a closed triangle as its chain and a single source id. Flags 2 is the polyline
// bit, and Polyline 0 announces that the boundary follows.
std::string chainLoop(std::uint64_t source) {
  char id[32];
  // The cast matches %llX whatever type std::uint64_t is on the platform. The longest result is
  // "0x", sixteen digits and the terminator, 19 characters, so 32 are enough.
  std::snprintf(id, sizeof id, "0x%llX", static_cast<unsigned long long>(source));
  return "<Loop>" + value("Flags", "2") + value("Polyline", "0") +
         "<QvGeSegmentChain2d><HasBulges value=\"0\"/><Closed value=\"1\"/><VertexesSize value=\"3\"/>" +
         point2("Vertex", 0, 0) + point2("Vertex", 1, 0) + point2("Vertex", 1, 1) + "</QvGeSegmentChain2d>" +
         value("EntIdsSize", "1") + "<EntId handle=\"" + id + "\"/></Loop>";
}

// "Polyline" of this form tells that no boundary follows, not the loop's
// kind: the flags alone give the kind.
TEST(XmlHatchContextData, LoopsInDocumentOrderWithTheirFlagsAndSources) {
  // The announced count is 0, yet 31 loops follow and have to be read.
  std::string children = value("LoopsListSize", "0");
  for (std::uint64_t i = 0; i < 30; ++i)
    children += chainLoop(0x100 + i);
  // The last loop reverses both values: Flags 1 lacks the polyline bit, and Polyline 1 says that
  // no boundary comes. If Polyline were taken for the kind, the expected loopType of 1 would not
  // hold.
  children += "<Loop>" + value("Flags", "1") + value("Polyline", "1") + "</Loop>";
  QVDbDatabase db(false, false);
  QVDbHatchScaleContextDataImpl* data = hatchData(db, children);
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->m_loops.size(), 31u);
  for (unsigned i = 0; i < 30; ++i) {
    SCOPED_TRACE(i);
    const Loop& loop = data->m_loops[i];
    EXPECT_EQ(loop.loopType, 2u);
    ASSERT_EQ(loop.assocObjIds.size(), 1u);
    // Sources run from 0x100 to 0x11D, one per loop, so the handle also proves the loop's place in
    // the order. dataDrawing itself puts no object under these handles, and the id keeps its
    // handle all the same.
    EXPECT_EQ(handleOf(loop.assocObjIds[0]), 0x100u + i);
    ASSERT_NE(loop.chain(), nullptr);
    EXPECT_EQ(loop.chain()->vertices().size(), 3u);
  }
  EXPECT_EQ(data->m_loops[30].loopType, 1u);
  EXPECT_FALSE(data->m_loops[30].hasBoundary());
}

// Three loads: the plain kind given elements of the view kind, the view kind with its values mixed
// among the shared ones, and a view whose viewport element carries no handle.
TEST(XmlHatchContextData, ScaleAndViewValues) {
  const std::string scaleValues = value("PatternScale", "2.5") + point3("PatternBaseAngle", 0, 1, 0);
  {
    QVDbDatabase db(false, false);
    // Angle and VPId belong to the view kind. In the plain kind they must neither stop the load
    // nor disturb the scale and base angle read before them.
    QVDbHatchScaleContextDataImpl* data = hatchData(db, scaleValues + value("Angle", "1") + "<VPId handle=\"0x70\"/>");
    ASSERT_NE(data, nullptr);
    EXPECT_DOUBLE_EQ(data->m_patternScale, 2.5);
    EXPECT_EQ(data->m_patternBaseAngle, QVGeVector3d(0, 1, 0));
  }
  {
    QVDbDatabase db(false, false);
    QVDbHatchScaleContextDataImpl* scale =
        hatchData(db,
                  scaleValues + patternLine("") + "<VPId handle=\"0x70\"/>" + point3("Target", 1, 2, 3) +
                      value("Angle", "0.75") + value("Bool", "1"),
                  "QvDbHatchViewContextData");
    // hatchData returns the base type, so this cast also proves that the element name produced the
    // view kind. It yields null for a failed load as well, and the assertion after it covers both.
    auto* data = dynamic_cast<QVDbHatchViewContextDataImpl*>(scale);
    ASSERT_NE(data, nullptr);
    EXPECT_DOUBLE_EQ(data->m_patternScale, 2.5);
    EXPECT_EQ(data->m_pattern.size(), 1u);
    // The viewport id is the one the later object is bound to.
    ASSERT_NE(objectAt(db, kScale), nullptr);
    // Compares object ids rather than handles, so the id read from VPId must be the very one the
    // scale received when it was read later.
    EXPECT_EQ(data->m_viewportId, objectAt(db, kScale)->objectId());
    EXPECT_EQ(data->m_target, QVGeVector3d(1, 2, 3));
    EXPECT_DOUBLE_EQ(data->m_angle, 0.75);
    EXPECT_TRUE(data->m_flag);
  }
  {
    QVDbDatabase db(false, false);
    auto* data = dynamic_cast<QVDbHatchViewContextDataImpl*>(
        hatchData(db, "<VPId/>" + value("Bool", "1"), "QvDbHatchViewContextData"));
    ASSERT_NE(data, nullptr);
    // A VPId without a handle leaves the id null and does not end the load, as the Bool read after
    // it shows.
    EXPECT_TRUE(data->m_viewportId.isNull());
    EXPECT_TRUE(data->m_flag);
  }
}

// ------------------------------------------------------------ dimensions

struct DimensionKind {
  const char* element;
  // Names in the order of their slots in m_points: for the ordinate kind Origin is slot 0 and
  // LeaderEndPoint slot 1. The number of names is also the expected m_count.
  std::vector<const char*> points;
  // A point of another kind, ignored by this one.
  const char* foreign;
};

// Each foreign name is a real point of another row, so the reader is tested with a name the form
// knows but this kind must pass over. Both tests that loop over the table pick up a new row by
// themselves.
const DimensionKind kKinds[] = {
    {"QvDbAlignedDimensionObjectContextData", {"Point"}, "ChordPoint"},
    {"QvDbAngularDimensionObjectContextData", {"Point"}, "Origin"},
    {"QvDbOrdinateDimensionObjectContextData", {"Origin", "LeaderEndPoint"}, "Point"},
    {"QvDbRadialDimensionObjectContextData", {"ChordPoint"}, "FarChordPoint"},
    {"QvDbDiametricDimensionObjectContextData", {"ChordPoint", "FarChordPoint"}, "JogPoint"},
    {"QvDbRadialDimensionLargeObjectContextData", {"ChordPoint", "OverrideCenter", "JogPoint"}, "Point"},
};

// Works like hatchData, with the same null results and the same lifetime. The six kinds are
// reached through one implementation type that keeps their points in m_points, so the tests need
// no branch per kind.
QVDbDimensionPointsContextDataImpl* dimensionData(QVDbDatabase& db, const char* element, const std::string& children) {
  if (qvtest::readXmlText(db, dataDrawing(element, children)) != QVDB::eOk)
    return nullptr;
  auto* data = dataAt<QVDbDimensionObjectContextData>(db);
  return data != nullptr ? QVDbDimensionPointsContextDataImpl::getImpl(data) : nullptr;
}

TEST(XmlDimensionContextData, EveryKindReadsTheSharedValuesAndItsOwnPoints) {
  // The values are chosen to differ from the defaults, so an element that is not read shows:
  // Version is 4 where the default is 3, and FileToExtensionDictionary 0 must turn m_inMemory from
  // true to false. Flags is 200 because a signed byte ends at 127 and would turn it into -56.
  // BlockRecordId names the scale merely to have a target that comes later.
  const std::string shared =
      point2("TextLocation", 4, 5) + value("DefTextLocation", "1") + value("TextRotation", "0.5") +
      "<BlockRecordId handle=\"0x70\"/>" + value("Bool1", "1") + value("Dimtofl", "1") + value("Dimsoxd", "1") +
      value("Dimatfit", "3") + value("Dimtix", "1") + value("Dimtmove", "2") + value("Flags", "200") +
      value("Bool6", "1") + value("FlipFirstArrow", "1") + value("FlipSecondArrow", "1") +
      "<Scale handle=\"0x70\"/>" + value("Version", "4") + value("Default", "1") +
      value("FileToExtensionDictionary", "0");
  for (const DimensionKind& kind : kKinds) {
    SCOPED_TRACE(kind.element);
    std::string children = shared + point3(kind.foreign, 9, 9, 9);
    // Point i is (i + 1, 2i, -1), so the three points of the large radial kind are (1, 0, -1), (2,
    // 2, -1) and (3, 4, -1). Distinct coordinates reveal points stored in each other's slots.
    for (unsigned i = 0; i < kind.points.size(); ++i)
      children += point3(kind.points[i], i + 1, 2 * i, -1);
    QVDbDatabase db(false, false);
    QVDbDimensionPointsContextDataImpl* data = dimensionData(db, kind.element, children);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->m_textLocation, QVGePoint2d(4, 5));
    EXPECT_TRUE(data->m_defTextLocation);
    EXPECT_DOUBLE_EQ(data->m_textRotation, 0.5);
    ASSERT_NE(objectAt(db, kScale), nullptr);
    // Both references name an object that comes later.
    EXPECT_EQ(data->m_blockRecordId, objectAt(db, kScale)->objectId());
    EXPECT_EQ(data->m_scaleId, objectAt(db, kScale)->objectId());
    EXPECT_TRUE(data->m_bool1);
    EXPECT_TRUE(data->m_dimtofl);
    EXPECT_TRUE(data->m_dimsoxd);
    EXPECT_EQ(data->m_dimatfit, 3);
    EXPECT_TRUE(data->m_dimtix);
    EXPECT_EQ(data->m_dimtmove, 2);
    EXPECT_EQ(data->m_flags, 200);
    EXPECT_TRUE(data->m_bool6);
    EXPECT_TRUE(data->m_flipFirstArrow);
    EXPECT_TRUE(data->m_flipSecondArrow);
    EXPECT_EQ(data->m_version, 4);
    EXPECT_TRUE(data->m_isDefault);
    EXPECT_FALSE(data->m_inMemory);
    // Fatal, because the loop below indexes m_points. It also shows that the foreign point has not
    // been added as one more slot.
    ASSERT_EQ(data->m_count, kind.points.size());
    for (unsigned i = 0; i < kind.points.size(); ++i)
      EXPECT_EQ(data->m_points[i], QVGePoint3d(i + 1, 2 * i, -1)) << kind.points[i];
  }
}

// Scale and BlockRecordId are present but empty, which must give null ids and not an error.
// FlipSecondArrow is the one value given, so the two arrow flags must come out different, which
// shows that neither sets the other.
TEST(XmlDimensionContextData, DefaultsStayWithoutTheirElements) {
  for (const DimensionKind& kind : kKinds) {
    SCOPED_TRACE(kind.element);
    QVDbDatabase db(false, false);
    QVDbDimensionPointsContextDataImpl* data =
        dimensionData(db, kind.element, "<Scale/><BlockRecordId/>" + value("FlipSecondArrow", "1"));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->m_version, 3);
    EXPECT_TRUE(data->m_inMemory);
    EXPECT_FALSE(data->m_isDefault);
    EXPECT_TRUE(data->m_scaleId.isNull());
    EXPECT_TRUE(data->m_blockRecordId.isNull());
    EXPECT_FALSE(data->m_flipFirstArrow);
    EXPECT_TRUE(data->m_flipSecondArrow);
    for (unsigned i = 0; i < data->m_count; ++i)
      EXPECT_EQ(data->m_points[i], QVGePoint3d(0, 0, 0));
  }
}

TEST(XmlDimensionContextData, ANumberThatIsNoneEndsTheLoad) {
  QVDbDatabase db(false, false);
  // The status is checked directly because dimensionData would also return null for an object of
  // the wrong class. An unreadable number fails the whole load, unlike a missing value attribute,
  // which the pattern-line test sees read as 0.0.
  EXPECT_NE(qvtest::readXmlText(db, dataDrawing(kKinds[0].element, value("TextRotation", "abc"))), QVDB::eOk);
}

// ------------------------------------------------------------ built

std::wstring widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The root file of the XML form of `db`, written under `folder`.
std::string dumped(QVDbDatabase& db, const std::string& folder) {
  std::filesystem::create_directories(folder);
  // The options are not tied to a database, so this setting reaches beyond the dump. It is set
  // back below, and an early return added in between would leave the export switched off for later
  // tests.
  qvtest::loadOptions("<config><svgExport enable=\"false\"/></config>");
  {
    // The inner block ends the dump's life before the path is returned, so the file can be read at
    // once. The database is given a pointer to this local object, which is why SetXmlDump(nullptr)
    // must come before the block ends.
    QVDwgXmlDump dump(widen(folder + "/built.dwg").c_str(), true, L"_dump");
    db.SetXmlDump(&dump);
    db.WriteXmlDump();
    dump.Close();
    db.SetXmlDump(nullptr);
  }
  qvtest::loadOptions("<config><svgExport enable=\"true\"/></config>");
  // The folder name is the drawing's name plus the suffix given above, and the root file takes the
  // name without its extension. For folder "t/d1" the result is "t/d1/built.dwg_dump/built.xml".
  return folder + "/built.dwg_dump/built.xml";
}

// The records of the owner's annotation-scale tree, in key order.
std::vector<QVDbObjectContextData*> recordsOf(QVDbDatabase& db, std::uint64_t owner) {
  std::vector<QVDbObjectContextData*> records;
  QVDbObject* object = objectAt(db, owner);
  // A missing owner, a missing extension dictionary and a missing level of the tree all give an
  // empty list. Callers cannot tell these apart, so they check the number of records themselves.
  if (object == nullptr || object->extensionDictionary().isNull())
    return records;
  auto* extension = dynamic_cast<QVDbDictionary*>(object->extensionDictionary().openObject(QVDB::kForRead));
  if (extension == nullptr)
    return records;
  QVDbDictionary* scales = extension;
  // Walks down two levels, each key looked up in the dictionary found in the round before. After
  // the loop, scales is the dictionary whose entries are the records.
  for (const wchar_t* key : {L"AcDbContextDataManager", L"ACDB_ANNOTATIONSCALES"}) {
    QVDbObject* next = nullptr;
    if (scales->getAt(key, next, QVDB::kForRead) != QVDB::eOk)
      return records;
    scales = dynamic_cast<QVDbDictionary*>(next);
    if (scales == nullptr)
      return records;
  }
  // The iterator belongs to the caller, and the unique_ptr frees it. Entries that are not context
  // data are skipped without notice.
  std::unique_ptr<QVDbDictionaryIterator> it(scales->newIterator());
  for (; it != nullptr && !it->done(); it->next())
    if (auto* record = dynamic_cast<QVDbObjectContextData*>(it->objectId().openObject(QVDB::kForRead)))
      records.push_back(record);
  return records;
}

// An annotative hatch and dimension made through the interface keep their
// per-scale data through dump, load and dump.
TEST(XmlHatchDimContextDataBuilt, PerScaleDataSurvivesDumpLoadDump) {
  qvtest::registerObjectClasses();
  qvtest::BlockDrawing drawing;
  qvtest::addScaleList(drawing.db, drawing.root);
  auto* hatch = new QVDbHatch;
  drawing.append(drawing.modelSpace, hatch);
  auto* hatchRecord = new QVDbHatchScaleContextData;
  QVDbHatchScaleContextDataImpl* hatchData = QVDbHatchScaleContextDataImpl::getImpl(hatchRecord);
  hatchData->m_patternScale = 2.0;
  hatchData->m_patternBaseAngle = QVGeVector3d(0, 1, 0);
  QVHatchPatternLine line;
  line.angle = 0.25;
  line.basePoint = QVGePoint2d(1, 2);
  line.offset = QVGeVector2d(0, 0.5);
  line.dashes.push_back(1.0);
  line.dashes.push_back(-0.5);
  hatchData->m_pattern.push_back(line);
  // The pointer refers to the element inside m_loops, so the loop is filled completely before
  // anything else could be appended. The polyline flag has to agree with the chain set below.
  Loop* loop = hatchData->m_loops.append();
  loop->loopType = Loop::kPolyline | Loop::kExternal;
  // The chain is made with new and handed over to the loop by setChain; the test does not delete
  // it.
  auto* chain = new QVGeSegmentChain2d;
  for (const QVGePoint2d& vertex : {QVGePoint2d(0, 0), QVGePoint2d(4, 0), QVGePoint2d(4, 3)})
    chain->vertices().push_back(vertex);
  chain->setClosed(true);
  loop->setChain(chain);
  qvtest::addRecord(hatch, hatchRecord, L"1:2", true);

  auto* dimension = new QVDbAlignedDimension;
  drawing.append(drawing.modelSpace, dimension);
  auto* dimensionRecord = new QVDbAlignedDimensionObjectContextData;
  auto* dimensionData = QVDbDimensionPointsContextDataImpl::getImpl(dimensionRecord);
  dimensionData->m_points[0] = QVGePoint3d(3, 4, 0);
  dimensionData->m_textLocation = QVGePoint2d(1, 1);
  dimensionData->m_flipFirstArrow = true;
  dimensionData->m_dimatfit = 2;
  qvtest::addRecord(dimension, dimensionRecord, L"1:50");

  // Handles, not pointers, because the loaded database holds different objects. The owners are
  // found again there by the same handles, so the dump has to keep them.
  const std::uint64_t owners[] = {handleOf(hatch->objectId()), handleOf(dimension->objectId())};
  std::vector<std::vector<std::string>> before;
  for (std::uint64_t owner : owners) {
    std::vector<QVDbObjectContextData*> records = recordsOf(drawing.db, owner);
    ASSERT_EQ(records.size(), 1u);
    // The fields are kept as text, taken before the dump, so the comparison needs no access to the
    // source records later.
    before.push_back(qvtest::contextLines(*records[0]));
  }

  const qvtest::TempDir dir;
  const std::string d1 = dumped(drawing.db, dir.path() + "/d1");
  QVDbDatabase loaded(false, true);
  ASSERT_EQ(loaded.ReadFile(widen(d1).c_str()), QVDB::eOk);
  for (unsigned i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    std::vector<QVDbObjectContextData*> records = recordsOf(loaded, owners[i]);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(qvtest::contextLines(*records[0]), before[i]);
    auto* scaled = dynamic_cast<QVDbAnnotScaleObjectContextData*>(records[0]);
    ASSERT_NE(scaled, nullptr);
    // Checks that the reference to the scale was resolved in the loaded drawing, where the scale
    // is a new object.
    EXPECT_FALSE(QVDbAnnotScaleObjectContextDataImpl::getImpl(scaled)->m_scaleId.isNull());
  }
  const std::string d2 = dumped(loaded, dir.path() + "/d2");
  const std::string first = qvtest::readFile(d1);
  const std::string second = qvtest::readFile(d2);
  // The trailing space keeps a longer element name with the same beginning from matching.
  for (const char* element : {"<QvDbHatchScaleContextData ", "<QvDbAlignedDimensionObjectContextData "}) {
    SCOPED_TRACE(element);
    const std::size_t a = first.find(element);
    const std::size_t b = second.find(element);
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    // Drops the leading bracket and the trailing space, two characters in all, which leaves the
    // bare name for the closing tag.
    const std::string name = std::string(element).substr(1, std::strlen(element) - 2);
    const std::string end = "</" + name + ">";
    // Compares the first such element of each file, from its opening tag up to its closing tag.
    // The rest of the two files is not compared.
    EXPECT_EQ(first.substr(a, first.find(end, a) - a), second.substr(b, second.find(end, b) - b));
  }
}

// ------------------------------------------------------------ shared drawings

std::vector<qvtest::Drawing> drawingsWithContextData() {
  // Narrows the shared drawings to the one whose path holds this name. The test below demands at
  // least one record, so a drawing put in its place must have annotative hatches or dimensions.
  return qvtest::drawingCases(
      [](const qvtest::Drawing& d) { return d.path.find("2013/gh44-error.dwg") != std::string::npos; });
}

class XmlReadBackContextData : public ::testing::TestWithParam<qvtest::Drawing> {};

// Each annotative entity's records come back under the same keys' order with
// the same fields.
TEST_P(XmlReadBackContextData, EveryRecordOfHatchesAndDimensionsComesBack) {
  QV_REQUIRE_DRAWING(GetParam());
  qvtest::XmlReadBack both(GetParam());
  ASSERT_TRUE(both.read);
  ASSERT_EQ(both.loadStatus, QVDB::eOk);
  // Counts the records compared. Without the check at the end, a drawing with no records would
  // pass without having tested anything.
  int records = 0;
  qvtest::forEachBlockEntity(both.source, [&](QVDbObject* entity) {
    if (dynamic_cast<QVDbHatch*>(entity) == nullptr && dynamic_cast<QVDbDimension*>(entity) == nullptr)
      return;
    const std::uint64_t handle = handleOf(entity->objectId());
    const std::vector<QVDbObjectContextData*> source = recordsOf(both.source, handle);
    const std::vector<QVDbObjectContextData*> loaded = recordsOf(both.loaded, handle);
    // Fatal because loaded is indexed by the size of source. Inside the lambda it leaves just this
    // call, so the walk goes on to the next entity and can report further mismatches.
    ASSERT_EQ(loaded.size(), source.size()) << std::hex << handle;
    for (unsigned i = 0; i < source.size(); ++i) {
      EXPECT_EQ(loaded[i]->isA(), source[i]->isA()) << std::hex << handle;
      EXPECT_EQ(qvtest::contextLines(*loaded[i]), qvtest::contextLines(*source[i])) << std::hex << handle;
      EXPECT_EQ(handleOf(loaded[i]->objectId()), handleOf(source[i]->objectId()));
      ++records;
    }
  });
  EXPECT_GT(records, 0);
}

INSTANTIATE_TEST_SUITE_P(Shared, XmlReadBackContextData, ::testing::ValuesIn(drawingsWithContextData()),
                         qvtest::DrawingName());

}  // namespace
