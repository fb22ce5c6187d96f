// The MPOLYGON entity: a hand-written DXF one read, and kept through DWG
// (with and without the gradient part), DXF and its XML dump.
#include <QV/Base/RxClass.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMPolygon.h>
#include <QV/Ge/GeSegmentChain2d.h>

#include "Hatch/DbHatchImpl.h"
#include "Hatch/MPolygonImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/DxfLoading.h"
#include "support/DxfText.h"
#include "support/RecordingDwgFiler.h"
#include "support/FileObjects.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Groups = std::vector<qvtest::DxfGroup>;

// A square main loop written with its first vertex repeated at the end, a
// second-list loop (group 74) with bulges, fill colour 5, a two-line
// pattern and a two-colour gradient.
Groups polygonFile() {
  // Handle F30 is the one polygonOf looks up. Group 91 counts the main loops, 99 those of the
  // second list and 93 the vertices that follow, so the main loop says 5 with its repeated vertex.
  // Colour 63 stands once for the fill and again for each gradient colour, so its meaning depends
  // on its place. The tests below expect these very numbers.
  return {{0, "SECTION"},   {2, "ENTITIES"},  {0, "MPOLYGON"},  {5, "F30"},       {100, "AcDbEntity"},
          {8, "0"},         {62, "3"},        {100, "AcDbMPolygon"},                {70, "1"},
          {10, "0"},        {20, "0"},        {30, "2.5"},      {210, "0"},       {220, "0"},
          {230, "1"},       {2, "ANSI31"},    {71, "0"},        {91, "1"},
          {92, "2"},        {73, "0"},        {72, "0"},        {93, "5"},
          {10, "0"},        {20, "0"},        {10, "4"},        {20, "0"},        {10, "4"},
          {20, "4"},        {10, "0"},        {20, "4"},        {10, "0"},        {20, "0"},
          {76, "1"},        {52, "45"},       {41, "1"},        {77, "0"},        {78, "2"},
          {53, "45"},       {43, "0"},        {44, "0"},        {45, "-0.5"},     {46, "0.5"},
          {79, "0"},        {53, "135"},      {43, "0"},        {44, "0"},        {45, "0.5"},
          {46, "0.5"},      {79, "2"},        {49, "0.25"},     {49, "-0.125"},
          {63, "5"},        {11, "1.5"},      {21, "-2"},       {99, "1"},
          {92, "2"},        {73, "1"},        {74, "1"},        {72, "1"},        {93, "3"},
          {10, "1"},        {20, "1"},        {42, "0.5"},      {10, "2"},        {20, "1"},
          {42, "0"},        {10, "2"},        {20, "2"},        {42, "0"},
          {450, "1"},       {451, "0"},       {460, "0.25"},    {461, "0.5"},     {452, "0"},
          {462, "1"},       {453, "2"},       {463, "0"},       {63, "5"},        {421, "255"},
          {463, "1"},       {63, "2"},        {421, "16776960"},                  {470, "LINEAR"},
          {0, "ENDSEC"}};
}

// The values lie in flat lists where only the position tells what a number is. Two sets can be
// compared only if valuesOf made both with the same flags. Reals get a tolerance, the other two
// lists must match exactly.
struct PolygonValues {
  std::vector<double> reals;
  std::vector<long long> exact;
  std::wstring texts;
};

// Sizes go in ahead of the contents, so the same numbers split differently between loops still
// differ. The square gives 8 reals and the second loop 9, its 6 coordinates and 3 bulges.
void putLoops(PolygonValues& v, const LoopList& loops) {
  v.exact.push_back(loops.size());
  for (const Loop& loop : loops) {
    v.exact.push_back(loop.loopType);
    v.exact.push_back(loop.annotativeMpolygonLoop);
    v.exact.push_back(loop.unknownMpolygonVar);
    // ASSERT needs a function returning void, as this one does. On failure it leaves only
    // putLoops: the test is marked failed, but valuesOf carries on with a shorter list.
    ASSERT_NE(loop.chain(), nullptr);
    v.exact.push_back(loop.chain()->getVertices().size());
    for (const QVGePoint2d& p : loop.chain()->getVertices()) {
      v.reals.push_back(p.x);
      v.reals.push_back(p.y);
    }
    for (double b : loop.chain()->getBulges())
      v.reals.push_back(b);
  }
}

// The flags leave out what a file version does not carry: gradient covers the gradient part, fill
// the colour of the inner hatch.
PolygonValues valuesOf(QVDbMPolygon* polygon, bool gradient, bool fill = true) {
  PolygonValues v;
  QVDbMPolygonImpl* impl = QVDbMPolygonImpl::getImpl(polygon);
  const QVDbHatchImpl& h = impl->hatchData();
  v.exact.push_back(impl->version);
  v.reals.push_back(h.elevation);
  v.texts += h.patternName.c_str();
  v.exact.push_back(h.solidFill);
  v.exact.push_back(h.patternType);
  v.reals.push_back(h.angle);
  v.reals.push_back(h.patternScale);
  v.exact.push_back(h.patternLines.size());
  for (const QVHatchPatternLine& line : h.patternLines) {
    v.reals.push_back(line.angle);
    v.reals.push_back(line.offset.x);
    v.reals.push_back(line.offset.y);
    v.exact.push_back(line.dashes.size());
    for (double d : line.dashes)
      v.reals.push_back(d);
  }
  // This is the colour of the hatch held inside the polygon, which is separate from the polygon's
  // own entity colour.
  if (fill)
    v.exact.push_back(impl->hatch->colorIndex());
  v.reals.push_back(impl->offsetVector.x);
  v.reals.push_back(impl->offsetVector.y);
  // Each list puts in its own count, so a loop that moved from one list to the other changes the
  // result.
  putLoops(v, h.loops);
  putLoops(v, impl->invalidLoops);
  if (gradient) {
    v.exact.push_back(h.isGradient);
    v.reals.push_back(h.gradientShift);
    v.exact.push_back(h.gradientColors.size());
    // Only the number of gradient values is recorded here, not the values themselves.
    v.exact.push_back(h.gradientValues.size());
    for (const QVCmColor& c : h.gradientColors)
      v.exact.push_back(c.color());
    // The bar keeps the two names apart, as in "ANSI31|LINEAR"; without it, letters moving from
    // one name to the other would go unnoticed.
    v.texts += L"|";
    v.texts += h.gradientName.c_str();
  }
  return v;
}

void expectSame(const PolygonValues& a, const PolygonValues& b, const std::string& what) {
  EXPECT_EQ(a.exact, b.exact) << what;
  EXPECT_EQ(a.texts, b.texts) << what;
  // This has to be fatal, since the loop indexes both lists by the size of the first.
  ASSERT_EQ(a.reals.size(), b.reals.size()) << what;
  for (size_t i = 0; i < a.reals.size(); ++i)
    EXPECT_NEAR(a.reals[i], b.reals[i], 1e-9) << what << " real " << i;
}

// Gives null if the object is of another class, so callers assert on the result. Finding it by
// handle in a copy also requires the save to keep that handle.
QVDbMPolygon* polygonOf(QVDbDatabase& db) {
  return dynamic_cast<QVDbMPolygon*>(qvtest::objectOfHandle(db, 0xF30));
}

class MPolygonTest : public ::testing::Test {
 protected:
  // When an assertion here fails, GoogleTest does not run the test body, so the tests use polygon
  // without checking it for null.
  void SetUp() override {
    qvtest::registerObjectClasses();
    read = qvtest::readDxfText(qvtest::dxfFile("AC1018", {}, polygonFile()), true);
    ASSERT_EQ(read.status, QVDB::eOk);
    polygon = polygonOf(*read.db);
    ASSERT_NE(polygon, nullptr);
  }
  QVDbMPolygonImpl* impl() const { return QVDbMPolygonImpl::getImpl(polygon); }
  qvtest::DxfRead read;
  // Points into the database held by read, so it is good only as long as read is.
  QVDbMPolygon* polygon = nullptr;
};

TEST_F(MPolygonTest, TheRegisteredClassAndTheNotImplementedOperations) {
  ASSERT_NE(QVDbMPolygon::desc(), nullptr);
  EXPECT_EQ(polygon->isA(), QVDbMPolygon::desc());
  EXPECT_EQ(std::wstring(QVDbMPolygon::desc()->name().c_str()), L"AcDbMPolygon");
  EXPECT_EQ(polygon->queryX(QVDbMPolygon::desc()), polygon);
  double area = 0.0;
  // Operations that are not implemented throw and do not return an error status, so callers get no
  // result to test.
  EXPECT_ANY_THROW(polygon->getArea(area));
  EXPECT_ANY_THROW(polygon->patternName());
  EXPECT_ANY_THROW(polygon->setGradientShift(0.5f));
  EXPECT_TRUE(impl()->hatchData().mpolygonOwned);
}

TEST_F(MPolygonTest, DxfReadingSortsTheLoopsDropsTheRepeatedVertexAndTakesTheFillColour) {
  const QVDbHatchImpl& h = impl()->hatchData();
  ASSERT_EQ(h.loops.size(), 1u);
  ASSERT_EQ(h.loops[0].chain()->getVertices().size(), 4u);
  // A loop without bulges keeps an empty list, not a list of zeros.
  EXPECT_TRUE(h.loops[0].chain()->getBulges().isEmpty());
  ASSERT_EQ(impl()->invalidLoops.size(), 1u);
  const Loop& second = impl()->invalidLoops[0];
  EXPECT_EQ(second.annotativeMpolygonLoop, 1);
  EXPECT_EQ(second.unknownMpolygonVar, 1);
  ASSERT_EQ(second.chain()->getVertices().size(), 3u);
  // Once a loop has bulges there is one for each vertex: 0.5, 0 and 0 for these three.
  ASSERT_EQ(second.chain()->getBulges().size(), 3u);
  EXPECT_DOUBLE_EQ(second.chain()->getBulges()[0], 0.5);
  // The fill is 5 and the entity's own colour 3. The last group 63 in the file is the gradient's
  // 2, so the result also shows that the gradient colours do not overwrite the fill.
  EXPECT_EQ(impl()->hatch->colorIndex(), 5);
  EXPECT_EQ(polygon->colorIndex(), 3);
  EXPECT_DOUBLE_EQ(h.elevation, 2.5);
  EXPECT_EQ(h.patternLines.size(), 2u);
  EXPECT_EQ(h.gradientColors.size(), 2u);
  EXPECT_EQ(std::wstring(h.gradientName.c_str()), L"LINEAR");
  EXPECT_TRUE(impl()->offsetVector.isEqualTo(QVGeVector2d(1.5, -2)));
}

TEST_F(MPolygonTest, DwgAndDxfSavesKeepEveryField) {
  struct Case {
    const char* name;
    QVDB::AcDbDwgVersion version;
    bool dxf;
    bool gradient;
  };
  // AC1015 DXF is the one case without a gradient, and that flag also switches off the fill colour
  // comparison below.
  const Case cases[] = {{"DWG AC1018", static_cast<QVDB::AcDbDwgVersion>(25), false, true},
                        {"DWG AC1032", QVDB::kDHL_1032, false, true},
                        {"DXF AC1032", QVDB::kDHL_1032, true, true},
                        {"DXF AC1015", QVDB::kDHL_1015, true, false}};
  for (const Case& c : cases) {
    qvtest::TempFile file(c.dxf ? ".dxf" : ".dwg");
    // The 16 asks for sixteen digits in the DXF text, well within the 1e-9 that expectSame allows.
    const QVDB::ErrorStatus saved = c.dxf ? read.db->dxfOut(file.widePath().c_str(), 16, c.version)
                                          : read.db->saveAs(file.widePath().c_str(), false, c.version, nullptr);
    ASSERT_EQ(saved, QVDB::eOk) << c.name;
    QVDbDatabase copy(false, true);
    const QVDB::ErrorStatus back = copy.ReadFile(file.widePath().c_str());
    ASSERT_TRUE(back == QVDB::eOk || back == QVDB::eDwgNeedsRecovery) << c.name << " " << back;
    QVDbMPolygon* again = polygonOf(copy);
    ASSERT_NE(again, nullptr) << c.name;
    // The fill colour travels in DXF only from R2004 on.
    const bool fill = !c.dxf || c.gradient;
    // Both sides are built with the same flags, because a value left out on one side alone would
    // shift all those after it.
    expectSame(valuesOf(polygon, c.gradient, fill), valuesOf(again, c.gradient, fill), c.name);
    if (!c.gradient) {
      EXPECT_TRUE(QVDbMPolygonImpl::getImpl(again)->hatchData().gradientColors.isEmpty()) << c.name;
    }
  }
}

TEST_F(MPolygonTest, DwgRecordsByVersionFillKindAndFiler) {
  // R2000 stores no gradient: reading one leaves the gradient as it was.
  qvtest::RecordingDwgFiler older;
  older.setVersion(QVDB::kDHL_1015);
  ASSERT_EQ(impl()->dwgOutFields(&older), QVDB::eOk);
  qvtest::RecordingDwgFiler newer;
  newer.setVersion(25);
  ASSERT_EQ(impl()->dwgOutFields(&newer), QVDB::eOk);
  // The gradient part alone accounts for more than ten further items.
  EXPECT_GT(newer.items().size(), older.items().size() + 10u);

  auto* olderCopy = new QVDbMPolygon;
  QVDbObjectId olderId;
  // The database owns the new polygon once it is added, so the test does not delete it.
  ASSERT_EQ(read.db->addAcDbObject(olderId, olderCopy), QVDB::eOk);
  QVDbMPolygon& fromOlder = *olderCopy;
  qvtest::RecordingDwgFiler readOlder(older.items());
  // The reader must have the version the items were written with, since dwgInFields goes by it to
  // decide whether a gradient follows.
  readOlder.setVersion(QVDB::kDHL_1015);
  ASSERT_EQ(QVDbMPolygonImpl::getImpl(&fromOlder)->dwgInFields(&readOlder), QVDB::eOk);
  // Nothing left over means that reading took exactly as many items as writing produced.
  EXPECT_EQ(readOlder.remaining(), 0u);
  const QVDbHatchImpl& old = QVDbMPolygonImpl::getImpl(&fromOlder)->hatchData();
  EXPECT_FALSE(old.isGradient);
  EXPECT_TRUE(old.gradientColors.isEmpty());
  // Unlike an AC1015 DXF, the DWG record of that version does carry the fill colour.
  EXPECT_EQ(QVDbMPolygonImpl::getImpl(&fromOlder)->hatch->colorIndex(), 5);
  EXPECT_EQ(old.loops.size(), 1u);
  EXPECT_EQ(QVDbMPolygonImpl::getImpl(&fromOlder)->invalidLoops.size(), 1u);

  auto* newerCopy = new QVDbMPolygon;
  QVDbObjectId newerId;
  ASSERT_EQ(read.db->addAcDbObject(newerId, newerCopy), QVDB::eOk);
  QVDbMPolygon& fromNewer = *newerCopy;
  qvtest::RecordingDwgFiler readNewer(newer.items());
  readNewer.setVersion(25);
  ASSERT_EQ(QVDbMPolygonImpl::getImpl(&fromNewer)->dwgInFields(&readNewer), QVDB::eOk);
  EXPECT_EQ(readNewer.remaining(), 0u);
  EXPECT_EQ(QVDbMPolygonImpl::getImpl(&fromNewer)->hatchData().gradientColors.size(), 2u);
  EXPECT_EQ(QVDbMPolygonImpl::getImpl(&fromNewer)->hatchData().gradientValues.size(), 2u);

  // A solid fill stores no angle, scale, double flag or lines.
  impl()->hatchData().solidFill = true;
  qvtest::RecordingDwgFiler solid;
  solid.setVersion(25);
  ASSERT_EQ(impl()->dwgOutFields(&solid), QVDB::eOk);
  // Angle, scale, flag, count, and per line six values and a dash count,
  // with the second line's two dashes.
  EXPECT_EQ(newer.items().size() - solid.items().size(), 4u + 2u * 6u + 2u);
  // The polygon must have its pattern fill back, as the checks below write the same object again.
  impl()->hatchData().solidFill = false;

  // The id and purge filers find no references here: nothing past the
  // entity's own data, and no failure.
  for (QVDB::FilerType type : {QVDB::kIdXlateFiler, QVDB::kIdFiler, QVDB::kPurgeFiler}) {
    qvtest::RecordingDwgFiler ids(type);
    qvtest::RecordingDwgFiler base(type);
    ASSERT_EQ(impl()->dwgOutFields(&ids), QVDB::eOk) << type;
    // The qualified call bypasses the override and writes the base entity's part alone, which
    // gives the size to compare with.
    ASSERT_EQ(impl()->QVDbEntityImpl::dwgOutFields(&base), QVDB::eOk) << type;
    EXPECT_EQ(ids.items().size(), base.items().size()) << type;
  }
}

TEST_F(MPolygonTest, ANegativeDwgLoopCountIsRefused) {
  qvtest::RecordingDwgFiler written;
  written.setVersion(25);
  ASSERT_EQ(impl()->dwgOutFields(&written), QVDB::eOk);
  std::vector<qvtest::DwgItem> items = written.items();
  // The main loop count follows the solid flag.
  bool patched = false;
  // Starts at 1 because the test looks back one item. The first Int32 of value 1 right after a
  // Bool is taken as the count, so a new field of that shape written earlier would be patched in
  // its place.
  for (size_t i = 1; i < items.size() && !patched; ++i)
    if (items[i].kind == qvtest::DwgItem::Int32 && items[i].integer == 1 && items[i - 1].kind == qvtest::DwgItem::Bool) {
      items[i].integer = -1;
      patched = true;
    }
  // Without this check, a search that found nothing would leave an intact record, and the failure
  // below would point to the wrong cause.
  ASSERT_TRUE(patched);
  auto* target = new QVDbMPolygon;
  QVDbObjectId targetId;
  ASSERT_EQ(read.db->addAcDbObject(targetId, target), QVDB::eOk);
  qvtest::RecordingDwgFiler reader(items);
  reader.setVersion(25);
  // Refusal is by exception, not by status; a class derived from std::logic_error passes too.
  EXPECT_THROW(QVDbMPolygonImpl::getImpl(target)->dwgInFields(&reader), std::logic_error);
}

TEST_F(MPolygonTest, XmlDumpWritesLoopsWithTheirCountsAndTheEntitysOwnColour) {
  qvtest::RecordingXmlFiler xml;
  polygon->WriteXmlDump(xml);
  // Taking the lines from the subclass marker on keeps those the base entity wrote before it out
  // of the searches below.
  const std::vector<std::string> lines =
      qvtest::linesFrom(xml.lines(), "WriteSubclassMarker SubclassMarker=QvDbMPolygon code=100");
  ASSERT_FALSE(lines.empty());
  const auto has = [&](const std::string& text) {
    // Compares whole lines, so the label, the value and the group code must all match.
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  };
  EXPECT_TRUE(has("WriteUInt32 LoopsListSize=1 code=91"));
  EXPECT_TRUE(has("LoopsList WriteUInt32 VertexesSize=4 code=93"));
  EXPECT_TRUE(has("InvalidLoopsList WriteUInt32 VertexesSize=3 code=93"));
  EXPECT_TRUE(has("InvalidLoopsList WriteBool UnknownMpolygonVar=1 code=74"));
  // The dump gives the polygon's colour 3 under code 63, not the fill colour 5 that the DXF file
  // has under that group.
  EXPECT_TRUE(has("WriteInt16 ColorIndex=3 code=63"));
  EXPECT_TRUE(has("WriteUInt32 GradColorsSize=2 code=453"));
  int vertices = 0;
  for (const std::string& l : lines)
    vertices += l.find("WritePoint2d Vertex=") != std::string::npos;
  // Four vertices of the square and three of the second loop; the repeated vertex dropped on
  // reading does not come back here.
  EXPECT_EQ(vertices, 7);
}

}  // namespace
