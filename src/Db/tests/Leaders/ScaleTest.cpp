// Scale objects of the scale list: their values, DWG, DXF and XML forms,
// the default lists, the run-time collections built from a list, and the
// database's current annotation scale.
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbAnnotationScaleCollection.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbDictionaryVar.h>
#include <QV/Db/DbScale.h>

#include "Dictionaries/DbAnnotationScaleImpl.h"
#include "Leaders/DbScaleImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/NamedObjects.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;

// Gives nullptr both when the name has no collection and when the collection is of another type,
// since dynamic_cast passes a null through. Tests therefore assert the result before they read
// m_contexts.
QVDbAnnotationScaleCollectionImpl* collectionOf(QVDbDatabase& db, const wchar_t* name) {
  auto* collection = dynamic_cast<QVDbAnnotationScaleCollection*>(db.objectContextManager()->contextCollection(name));
  return collection != nullptr ? collection->impl() : nullptr;
}

TEST(Scale, ValuesAndTheirRules) {
  qvtest::registerObjectClasses();
  QVDbScale scale;
  EXPECT_EQ(scale.scale(), 1.0);
  EXPECT_FALSE(scale.isTemporaryScale());
  EXPECT_FALSE(scale.isUnitScale());
  // scale() is paper units divided by drawing units, here 0.25 / 12, about 0.0208.
  scale.setPaperUnits(0.25);
  scale.setDrawingUnits(12);
  EXPECT_DOUBLE_EQ(scale.scale(), 0.25 / 12);
  // Drawing units within 1e-10 of zero, the bound included, count as zero, and scale() then
  // answers 0.0 instead of dividing. Paper units are still 0.25 here, so the zero comes from the
  // divisor alone.
  for (double zero : {0.0, 1e-10, -1e-10}) {
    scale.setDrawingUnits(zero);
    EXPECT_EQ(scale.scale(), 0.0) << zero;
  }
  // Just outside the bound, so the division is done again.
  scale.setDrawingUnits(2e-10);
  EXPECT_NE(scale.scale(), 0.0);
  scale.setScaleName(L"1:4");
  EXPECT_EQ(scale.scaleName(), QVDB::String(L"1:4"));
  QVDbDatabase db(false, false);
  auto* held = new QVDbScale;
  QVDbObjectId id;
  ASSERT_EQ(db.addAcDbObject(id, held), QVDB::eOk);
  // Once the scale is in a database this call leaves the name as it was, unlike the free-standing
  // scale above. A scale must get its name before it is added.
  held->setScaleName(L"ignored");
  EXPECT_TRUE(held->scaleName().isEmpty());
  std::unique_ptr<QVDbScale> made(QVDbScale::createObject());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(QVDbScale::desc()->dxfName(), QVDB::String(L"SCALE"));
}

TEST(Scale, DwgTakesTheTemporaryFlagAndAlwaysWritesZero) {
  struct Case {
    // Just the value 1 means temporary; 2 and -1 read as false, so the flag is not a plain
    // "non-zero" test.
    short flag;
    bool temporary;
  } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (const Case& c : cases) {
    RecordingDwgFiler out;
    // The scale reads the base object's fields before its own, so the input has to start with what
    // the base class writes. Without them the flag and the name would be taken for base data.
    QVDbObjectImpl().dwgOutFields(&out);
    std::vector<DwgItem> items = out.items();
    // The scale's own fields follow in fixed order: flag, name, paper units, drawing units,
    // unit-scale mark.
    items.push_back(DwgItem::ofInt(DwgItem::Int16, c.flag));
    items.push_back(DwgItem::ofText(L"1:50"));
    items.push_back(DwgItem::ofDoubles(DwgItem::Double, 1));
    items.push_back(DwgItem::ofDoubles(DwgItem::Double, 50));
    items.push_back(DwgItem::ofInt(DwgItem::Bool, 1));
    RecordingDwgFiler in(items);
    QVDbScaleImpl scale;
    ASSERT_EQ(scale.dwgInFields(&in), QVDB::eOk);
    EXPECT_EQ(scale.m_record.m_isTemporary, c.temporary) << c.flag;
    EXPECT_EQ(scale.m_record.m_name, QVDB::String(L"1:50"));
    EXPECT_EQ(scale.m_record.m_drawingUnits, 50.0);
    EXPECT_TRUE(scale.m_record.m_isUnitScale);
    RecordingDwgFiler again;
    scale.dwgOutFields(&again);
    const std::vector<std::string> lines = again.lines();
    // The last five items are the scale's own; the base fields stand before them. The leading item
    // is 0 even in the case with flag 1, where m_isTemporary is true in memory, so a temporary
    // scale does not stay temporary through a write and a read.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 5, lines.end()),
              (std::vector<std::string>{"Int16 0", "String 1:50", "Double 1", "Double 50", "Bool 1"}));
  }
}

TEST(Scale, DxfAndTheDumpCarryNoTemporaryFlag) {
  qvtest::registerObjectClasses();
  QVDbScaleImpl scale;
  scale.m_record.m_name = L"2:1";
  scale.m_record.m_paperUnits = 2;
  // Set so that the checks below can show it lost: group 70 is still written as 0, and the XML
  // dump has no entry for it.
  scale.m_record.m_isTemporary = true;
  RecordingDxfFiler out;
  scale.dxfOutFields(&out);
  EXPECT_EQ(out.lines(), (std::vector<std::string>{"100 String AcDbScale", "70 Int16 0", "300 String 2:1",
                                                   "140 Double 2", "141 Double 1", "290 Bool 0"}));
  // Group 70 holds 1 here, yet the scale read is not temporary, which differs from the DWG form.
  // The unknown group 999 after the last field must not make the read fail or disturb the values.
  RecordingDxfFiler in({DxfItem::ofText(100, L"AcDbScale"), DxfItem::ofInt(70, 1, "Int16"), DxfItem::ofText(300, L"x"),
                        DxfItem::ofDouble(140, 3), DxfItem::ofDouble(141, 4), DxfItem::ofInt(290, 1, "Bool"),
                        DxfItem::ofInt(999, 0, "Int16"), DxfItem::ofText(0, L"ENDSEC")});
  QVDbScaleImpl read;
  ASSERT_EQ(read.dxfInFields(&in), QVDB::eOk);
  EXPECT_FALSE(read.m_record.m_isTemporary);
  EXPECT_EQ(read.m_record.m_name, QVDB::String(L"x"));
  EXPECT_EQ(read.m_record.m_paperUnits, 3.0);
  EXPECT_EQ(read.m_record.m_drawingUnits, 4.0);
  EXPECT_TRUE(read.m_record.m_isUnitScale);
  // Under a foreign subclass marker the 300 text is not taken as the name. The read still reports
  // eOk, so a caller can't tell from the status that nothing was loaded.
  RecordingDxfFiler other({DxfItem::ofText(100, L"AcDbOther"), DxfItem::ofText(300, L"y")});
  QVDbScaleImpl untouched;
  ASSERT_EQ(untouched.dxfInFields(&other), QVDB::eOk);
  EXPECT_TRUE(untouched.m_record.m_name.isEmpty());
  qvtest::RecordingXmlFiler xml;
  scale.WriteXmlDump(xml);
  const std::vector<std::string>& lines = xml.lines();
  EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
            (std::vector<std::string>{"WriteString Name=2:1 code=300", "WriteDouble PaperUnits=2 code=140",
                                      "WriteDouble DrawingUnits=1 code=141", "WriteBool UnitScale=0 code=290"}));
}

// One measurement system with the keys expected in its default list, and the name and value of the
// scale stored under "A8".
struct ListCase {
  QVDB::MeasurementValue measurement;
  std::vector<std::wstring> keys;
  const wchar_t* eighthName;
  double eighthScale;
};

class DefaultScaleLists : public ::testing::TestWithParam<ListCase> {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    root = qvtest::addNamedObjectsDictionary(db);
    // Has to come before the list is made, because the measurement decides which default list is
    // used.
    db.setMeasurement(GetParam().measurement);
  }
  // The classes first: the database makes its collections through them.
  bool m_registered = (qvtest::registerObjectClasses(), true);
  // Must stay below m_registered: members are initialised in the order they are declared, and
  // SetUp runs after the whole fixture is built, too late for this constructor.
  QVDbDatabase db{false, false};
  QVDbDictionary* root = nullptr;
};

TEST_P(DefaultScaleLists, ADrawingWithoutScalesGetsTheDefaultList) {
  const ListCase& c = GetParam();
  QVDbInitializeAnnotationScales(&db);
  auto* list = db.getScaleListDictionaryId(false).openObject<QVDbDictionary>();
  ASSERT_NE(list, nullptr);
  std::vector<std::wstring> keys;
  std::unique_ptr<QVDbDictionaryIterator> it(list->newIterator());
  for (; !it->done(); it->next())
    keys.push_back(it->name());
  // Compares the order as well as the keys, so the iterator has to deliver them sorted as in the
  // case.
  EXPECT_EQ(keys, c.keys);
  QVDbObjectId eighth;
  ASSERT_EQ(list->getAt(L"A8", eighth), QVDB::eOk);
  auto* scale = eighth.openObject<QVDbScale>();
  EXPECT_EQ(scale->scaleName(), QVDB::String(c.eighthName));
  EXPECT_DOUBLE_EQ(scale->scale(), c.eighthScale);
  EXPECT_FALSE(scale->isUnitScale());
  QVDbObjectId first;
  list->getAt(L"A0", first);
  EXPECT_TRUE(first.openObject<QVDbScale>()->isUnitScale());
  ASSERT_NE(collectionOf(db, L"ACDB_ANNOTATIONSCALES"), nullptr);
  ASSERT_NE(collectionOf(db, L"ACDB_ANNOTATIONSCALE_VIEW_COLLECTION"), nullptr);
  // Making the list also fills both run-time collections. A name that occurred twice in the list
  // would be kept once, so 17 contexts from 17 entries also show that the names differ.
  EXPECT_EQ(collectionOf(db, L"ACDB_ANNOTATIONSCALES")->m_contexts.size(), 17u);
  EXPECT_EQ(collectionOf(db, L"ACDB_ANNOTATIONSCALE_VIEW_COLLECTION")->m_contexts.size(), 17u);
  // The test sets no CANNOSCALE variable, so the current scale falls back to the one named "1:1".
  QVDbAnnotationScale* current = db.cannoscale();
  ASSERT_NE(current, nullptr);
  QVDB::String name;
  current->getName(name);
  EXPECT_EQ(name, QVDB::String(L"1:1"));
  // A list with entries is left alone.
  QVDbInitializeAnnotationScales(&db);
  EXPECT_EQ(list->numEntries(), 17u);
}

// Both lists have 17 entries, but the keys differ: metric runs A0 to A9 and B0 to B6, imperial A0
// to A9 and B1 to B7, with no B0.
INSTANTIATE_TEST_SUITE_P(
    Measurements, DefaultScaleLists,
    ::testing::Values(ListCase{QVDB::kMetric,
                               {L"A0", L"A1", L"A2", L"A3", L"A4", L"A5", L"A6", L"A7", L"A8", L"A9", L"B0", L"B1",
                                L"B2", L"B3", L"B4", L"B5", L"B6"},
                               L"1:30",
                               1.0 / 30},
                      ListCase{QVDB::kEnglish,
                               {L"A0", L"A1", L"A2", L"A3", L"A4", L"A5", L"A6", L"A7", L"A8", L"A9", L"B1", L"B2",
                                L"B3", L"B4", L"B5", L"B6", L"B7"},
                               L"1/4\" = 1'-0\"",
                               0.25 / 12}),
    [](const ::testing::TestParamInfo<ListCase>& info) {
      // Becomes the last part of the test's name, so it must be unique among the cases and hold no
      // spaces or punctuation.
      return info.param.measurement == QVDB::kMetric ? std::string("metric") : std::string("imperial");
    });

class RuntimeCollections : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    root = qvtest::addNamedObjectsDictionary(db);
    // The list goes into the root dictionary while still empty. The tests pass list->objectId()
    // on, which needs the list to be in the database.
    list = new QVDbDictionary;
    root->setAt(L"ACAD_SCALELIST", list);
  }
  // Name and units are set before setAt, because a scale held by a database ignores setScaleName.
  // Paper units keep their default 1, so drawing 2 gives the value 0.5. The pointer returned is
  // for looking at; the caller must not delete it.
  QVDbScale* addScale(const wchar_t* key, const wchar_t* name, double drawing) {
    auto* scale = new QVDbScale;
    scale->setScaleName(name);
    scale->setDrawingUnits(drawing);
    list->setAt(key, scale);
    return scale;
  }
  // Puts a new variable dictionary under the root. Call it before cannoscale(), which keeps the
  // scale it finds first.
  void setCannoscale(const wchar_t* value) {
    auto* variables = new QVDbDictionary;
    root->setAt(L"AcDbVariableDictionary", variables);
    auto* variable = new QVDbDictionaryVar;
    variable->setValue(QVDB::String(value));
    variables->setAt(L"CANNOSCALE", variable);
  }
  // The classes first: the database makes its collections through them.
  bool m_registered = (qvtest::registerObjectClasses(), true);
  // Depends on m_registered above it, as in DefaultScaleLists.
  QVDbDatabase db{false, false};
  QVDbDictionary* root = nullptr;
  QVDbDictionary* list = nullptr;
};

TEST_F(RuntimeCollections, TheListFillsBothCollectionsOnce) {
  QVDbScale* half = addScale(L"A0", L"1:2", 2);
  // Same name as "A0" but other drawing units, so the three entries yield two contexts, "1:2" and
  // "1:4".
  addScale(L"A1", L"1:2", 3);
  addScale(L"A2", L"1:4", 4);
  ASSERT_EQ(QVDbInitializeRuntimeAnnotationCollection(list->objectId()), QVDB::eOk);
  QVDbAnnotationScaleCollectionImpl* scales = collectionOf(db, L"ACDB_ANNOTATIONSCALES");
  QVDbAnnotationScaleCollectionImpl* views = collectionOf(db, L"ACDB_ANNOTATIONSCALE_VIEW_COLLECTION");
  ASSERT_NE(scales, nullptr);
  ASSERT_NE(views, nullptr);
  ASSERT_EQ(scales->m_contexts.size(), 2u);
  ASSERT_EQ(views->m_contexts.size(), 2u);
  // The first scale of a name is the one kept.
  auto* context = dynamic_cast<QVDbAnnotationScale*>(scales->getContext(L"1:2"));
  EXPECT_EQ(context->impl()->m_scaleId, half->objectId());
  EXPECT_FALSE(context->impl()->m_isTemporary);
  // The view collection holds objects of its own type under the same names.
  EXPECT_NE(dynamic_cast<QVDbAnnotationScaleView*>(views->getContext(L"1:2")), nullptr);
  // The collections are already filled, so the second call returns eOk and leaves them at two
  // contexts. A scale added to the list later does not reach them this way.
  addScale(L"A3", L"1:8", 8);
  ASSERT_EQ(QVDbInitializeRuntimeAnnotationCollection(list->objectId()), QVDB::eOk);
  EXPECT_EQ(scales->m_contexts.size(), 2u);
  // A null id is accepted and is not an error.
  EXPECT_EQ(QVDbInitializeRuntimeAnnotationCollection(QVDbObjectId()), QVDB::eOk);
}

TEST_F(RuntimeCollections, AnEmptyListGetsTheDefaults) {
  ASSERT_EQ(QVDbInitializeRuntimeAnnotationCollection(list->objectId()), QVDB::eOk);
  // The defaults are written into the dictionary itself, not just into the collections. Either
  // measurement gives 17 entries.
  EXPECT_EQ(list->numEntries(), 17u);
  ASSERT_NE(collectionOf(db, L"ACDB_ANNOTATIONSCALES"), nullptr);
  EXPECT_EQ(collectionOf(db, L"ACDB_ANNOTATIONSCALES")->m_contexts.size(), 17u);
}

TEST_F(RuntimeCollections, MissingCollectionsAreAnInvalidContext) {
  // Keeps the list from being empty, so the call does not take the path that adds the defaults.
  addScale(L"A0", L"1:1", 1);
  QVDbObjectContextManager* manager = db.objectContextManager();
  // Fetched before unregistering, as the name finds nothing afterwards; from then on the
  // unique_ptr owns the collection. The view collection stays registered, so one missing
  // collection is enough for eInvalidContext.
  std::unique_ptr<QVDbObjectContextCollection> taken(manager->contextCollection(L"ACDB_ANNOTATIONSCALES"));
  ASSERT_EQ(manager->unregisterContextCollection(L"ACDB_ANNOTATIONSCALES"), QVDB::eOk);
  EXPECT_EQ(QVDbInitializeRuntimeAnnotationCollection(list->objectId()), QVDB::eInvalidContext);
}

TEST_F(RuntimeCollections, TheCurrentScaleIsNamedByTheVariableElseOneToOne) {
  struct Case {
    const wchar_t* variable;
    const wchar_t* expected;
  } cases[] = {{L"1:4", L"1:4"}, {L"9:9", L"1:1"}, {nullptr, L"1:1"}};
  for (const Case& c : cases) {
    // A database per case, since a current scale once resolved is kept and would carry over into
    // the next case.
    QVDbDatabase own(false, false);
    QVDbDictionary* ownRoot = qvtest::addNamedObjectsDictionary(own);
    auto* ownList = new QVDbDictionary;
    ownRoot->setAt(L"ACAD_SCALELIST", ownList);
    for (const auto& [key, name] : {std::pair{L"A0", L"1:1"}, std::pair{L"A1", L"1:4"}}) {
      // Both scales keep the default units and so have equal values; the name alone tells them
      // apart.
      auto* scale = new QVDbScale;
      scale->setScaleName(name);
      ownList->setAt(key, scale);
    }
    if (c.variable != nullptr) {
      auto* variables = new QVDbDictionary;
      ownRoot->setAt(L"AcDbVariableDictionary", variables);
      auto* variable = new QVDbDictionaryVar;
      variable->setValue(QVDB::String(c.variable));
      variables->setAt(L"CANNOSCALE", variable);
    }
    // Nothing filled the collections beforehand, so cannoscale() has to do that itself from the
    // list.
    QVDbAnnotationScale* current = own.cannoscale();
    ASSERT_NE(current, nullptr);
    QVDB::String name;
    current->getName(name);
    EXPECT_EQ(name, QVDB::String(c.expected));
    // Resolved once, kept as the collection's current context.
    EXPECT_EQ(own.cannoscale(), current);
  }
}

TEST_F(RuntimeCollections, NoCurrentScaleWithoutItsNameOrADrawing) {
  addScale(L"A0", L"1:2", 2);
  // Neither "1:3" nor the fallback "1:1" is in the list. The existing "1:2" is not taken in their
  // place, so callers must expect null.
  setCannoscale(L"1:3");
  EXPECT_EQ(db.cannoscale(), nullptr);
  // This database gets no named objects dictionary, hence has no list to look in.
  QVDbDatabase bare(false, false);
  EXPECT_EQ(bare.cannoscale(), nullptr);
}

}  // namespace
