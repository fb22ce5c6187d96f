// The facade's dimensions, leaders, multileaders, tolerance frames and
// tables: dimension variables as the engine keeps them, whole copies of
// dimensions, style data into a record of the caller's, the pieces of
// exploded frames and multileaders kept by the pool, and cell texts.
#include <QV/Db/Db2LineAngularDimension.h>
#include <QV/Db/Db3PointAngularDimension.h>
#include <QV/Db/DbAlignedDimension.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDiametricDimension.h>
#include <QV/Db/DbFcf.h>
#include <QV/Db/DbLeader.h>
#include <QV/Db/DbMLeader.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbOrdinateDimension.h>
#include <QV/Db/DbRadialDimension.h>
#include <QV/Db/DbRotatedDimension.h>
#include <QV/Db/DbTable.h>
#include <QV/Wrapper/CastObjectInternal.h>
#include <QV/Wrapper/ExHostAppServices.h>
#include <QV/Wrapper/OdDb2LineAngularDimension.h>
#include <QV/Wrapper/OdDb3PointAngularDimension.h>
#include <QV/Wrapper/OdDbAlignedDimension.h>
#include <QV/Wrapper/OdDbArc.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbDiametricDimension.h>
#include <QV/Wrapper/OdDbDimStyleTableRecord.h>
#include <QV/Wrapper/OdDbFcf.h>
#include <QV/Wrapper/OdDbLeader.h>
#include <QV/Wrapper/OdDbLine.h>
#include <QV/Wrapper/OdDbMLeader.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdDbOrdinateDimension.h>
#include <QV/Wrapper/OdDbRadialDimension.h>
#include <QV/Wrapper/OdDbRotatedDimension.h>
#include <QV/Wrapper/OdDbSolid.h>
#include <QV/Wrapper/OdDbTable.h>
#include <QV/Wrapper/OdDbText.h>
#include <QV/Wrapper/WrapHelper.h>

#include "QvTestData.h"
#include "support/PoolFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace {

using qvtest::facadeError;

class Dimensions : public qvtest::PoolTest {
 protected:
  // No host services are made here. The tests work on single entities, or on an engine database
  // they build themselves, and need just the pool for the wrappers.
  void SetUp() override {
    PoolTest::SetUp();
    wrpMemoryInit();
  }
};

// A dimension made through the facade is the caller's.
template <class W>
std::unique_ptr<QVRxObject> owned(const OdSmartPtr<W>& made) {
  // Takes over the engine object, not the wrapper. It may only be used while no database holds the
  // entity, otherwise the object would be deleted twice. The caller has to keep the result for as
  // long as it uses the wrapper, which points to the same object.
  return std::unique_ptr<QVRxObject>(made->engineObject());
}

// The second argument has to be true. With false the call is refused before anything changes, so
// the block set earlier is still in place afterwards.
TEST_F(Dimensions, BlockTakenOnlyWhenSingleReferenced) {
  QVDbDatabase db(true);
  OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
  const auto keep = owned(dim);
  const OdDbObjectId space = WrapHelper::ToOd(db.getModelSpaceId());
  const OdDbObjectId paper = WrapHelper::ToOd(db.getPaperSpaceId());
  dim->setDimBlockId(space, true);
  EXPECT_EQ(dim->dimBlockId(), space);
  EXPECT_EQ(facadeError([&] { dim->setDimBlockId(paper, false); }),
            QVWrapperMessages::kNotSupportedDimBlockOption);
  EXPECT_EQ(dim->dimBlockId(), space);
}

// Each facade setter writes the engine's override; each getter gives the
// engine's effective value.
TEST_F(Dimensions, VariablesAreTheEnginesEffectiveOnes) {
  OdDbAlignedDimensionPtr dim = OdDbAlignedDimension::createObject();
  const auto keep = owned(dim);
  auto* engine = dynamic_cast<QVDbDimension*>(dim->engineObject());
  // One variable: set writes it through the facade, holds reads it back, from the engine object or
  // through the facade's getter. All cases share one dimension, so a value set by an earlier case
  // is still there in the later ones.
  struct Case {
    const char* name;
    std::function<void()> set;
    std::function<bool()> holds;
  };
  // The numbers are stored and handed back without arithmetic, so comparing doubles with == is
  // exact here, also for values such as 0.3 that binary cannot hold exactly.
  const std::vector<Case> cases = {
      {"DIMTOL", [&] { dim->setDimtol(true); }, [&] { return dim->dimtol() && engine->dimtol(); }},
      {"DIMLIM", [&] { dim->setDimlim(true); }, [&] { return engine->dimlim(); }},
      {"DIMTOH", [&] { dim->setDimtoh(false); }, [&] { return !engine->dimtoh(); }},
      {"DIMSE1", [&] { dim->setDimse1(true); }, [&] { return engine->dimse1(); }},
      {"DIMTAD", [&] { dim->setDimtad(2); }, [&] { return engine->dimtad() == 2; }},
      {"DIMTDEC", [&] { dim->setDimtdec(3); }, [&] { return engine->dimtdec() == 3; }},
      {"DIMATFIT", [&] { dim->setDimatfit(1); }, [&] { return engine->dimatfit() == 1; }},
      {"DIMTOLJ", [&] { dim->setDimtolj(2); }, [&] { return engine->dimtolj() == 2; }},
      {"DIMTP", [&] { dim->setDimtp(0.25); }, [&] { return engine->dimtp() == 0.25; }},
      {"DIMGAP", [&] { dim->setDimgap(0.3); }, [&] { return dim->dimgap() == 0.3; }},
      {"DIMEXO", [&] { dim->setDimexo(0.4); }, [&] { return dim->dimexo() == 0.4; }},
      {"DIMLFAC", [&] { dim->setDimlfac(2.5); }, [&] { return dim->dimlfac() == 2.5; }},
      {"DIMPOST", [&] { dim->setDimpost(L"<> mm"); },
       [&] { return std::wstring(dim->dimpost().c_str()) == L"<> mm"; }},
      {"DIMCLRT", [&] { dim->setDimclrt(QVCmColor(QVCmEntityColor(QVCmEntityColor::kByLayer))); },
       [&] { return engine->dimclrt().isByLayer(); }},
  };
  // Each value is checked right after it is set, before a later case could touch a related
  // variable.
  for (const Case& c : cases) {
    c.set();
    EXPECT_TRUE(c.holds()) << c.name;
  }
  // A getter without an override of the entity reads the style's default.
  EXPECT_EQ(dim->dimtxt(), engine->dimtxt());
  // Not set by any case above, so facade and engine both have to fall back to the same default.
  EXPECT_EQ(dim->dimrnd(), engine->dimrnd());
  EXPECT_EQ(std::wstring(dim->dimapost().c_str()), std::wstring(engine->dimapost().c_str()));
}

TEST_F(Dimensions, DecimalPlacesComeAsADouble) {
  OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
  const auto keep = owned(dim);
  // Set on the engine as a whole number; the facade's getter hands the same number out as a
  // double.
  dynamic_cast<QVDbDimension*>(dim->engineObject())->setDimdec(3);
  EXPECT_EQ(dim->dimdec(), 3.0);
}

TEST_F(Dimensions, TextStyleOverrideByItsId) {
  QVDbDatabase db(true);
  OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
  // A text style is an entry of a database, so the dimension is put into the model space of the
  // same database before it is given the style's id.
  auto* space = dynamic_cast<QVDbBlockTableRecord*>(db.getModelSpaceId().openObject(QVDB::kForWrite));
  ASSERT_NE(space, nullptr);
  QVDbObjectId appended;
  // From here on the database owns the engine object. That is why this test does not use owned(),
  // which would delete it a second time.
  ASSERT_EQ(space->appendAcDbEntity(appended, dynamic_cast<QVDbEntity*>(dim->engineObject())), QVDB::eOk);
  // The block is open for writing and is closed as soon as the entity is in it.
  space->close();
  const OdDbObjectId style = WrapHelper::ToOd(db.getTextStyleStandardId());
  dim->setDimtxsty(style);
  EXPECT_EQ(dim->dimtxsty(), style);
}

// Each kind's points, as the copy must hold them.
struct KindCase {
  const char* name;
  // Returns a bare pointer although the smart pointer it came from is gone by then. The wrapper
  // stays valid because its life does not hang on that smart pointer; the engine object behind it
  // still has to be deleted by the caller.
  std::function<OdDbDimension*()> make;
  // Gives the dimension values that differ from those of a new one, so a copy that was merely
  // newly made would not match.
  std::function<void(OdDbDimension*)> place;
  // Lists all that is compared in one vector. Angles and flags are packed into the coordinates of
  // an extra point, so that one comparison covers them too.
  std::function<std::vector<QVGePoint3d>(OdDbDimension*)> points;
};

// Four different points with no two alike, so a copy that mixes up two of them is noticed.
const QVGePoint3d kP1(1, 2, 0);
const QVGePoint3d kP2(7, 3, 0);
const QVGePoint3d kP3(4, 9, 0);
const QVGePoint3d kP4(-2, 5, 0);

// One entry for each kind of dimension. A new kind needs its three functions here, and the clone
// test then covers it without further change.
std::vector<KindCase> kindCases() {
  return {
      {"rotated", [] { return OdDbRotatedDimension::createObject().get(); },
       [](OdDbDimension* d) {
         auto* r = dynamic_cast<OdDbRotatedDimension*>(d);
         r->setXLine1Point(kP1);
         r->setXLine2Point(kP2);
         r->setDimLinePoint(kP3);
         r->setRotation(0.5);
       },
       [](OdDbDimension* d) {
         auto* r = dynamic_cast<OdDbRotatedDimension*>(d);
         // The last point is no place in the drawing: x holds the rotation, 0.5 after the step
         // above, and y the oblique angle.
         return std::vector<QVGePoint3d>{r->xLine1Point(), r->xLine2Point(), r->dimLinePoint(),
                                         QVGePoint3d(r->rotation(), r->oblique(), 0)};
       }},
      {"aligned", [] { return OdDbAlignedDimension::createObject().get(); },
       [](OdDbDimension* d) {
         auto* a = dynamic_cast<OdDbAlignedDimension*>(d);
         a->setXLine1Point(kP1);
         a->setXLine2Point(kP2);
         a->setDimLinePoint(kP3);
         a->setOblique(0.25);
       },
       [](OdDbDimension* d) {
         auto* a = dynamic_cast<OdDbAlignedDimension*>(d);
         return std::vector<QVGePoint3d>{a->xLine1Point(), a->xLine2Point(), a->dimLinePoint(),
                                         QVGePoint3d(a->oblique(), 0, 0)};
       }},
      {"3-point angular", [] { return OdDb3PointAngularDimension::createObject().get(); },
       [](OdDbDimension* d) {
         auto* a = dynamic_cast<OdDb3PointAngularDimension*>(d);
         a->setCenterPoint(kP1);
         a->setXLine1Point(kP2);
         a->setXLine2Point(kP3);
         a->setArcPoint(kP4);
       },
       [](OdDbDimension* d) {
         auto* a = dynamic_cast<OdDb3PointAngularDimension*>(d);
         return std::vector<QVGePoint3d>{a->centerPoint(), a->xLine1Point(), a->xLine2Point(), a->arcPoint()};
       }},
      {"2-line angular", [] { return OdDb2LineAngularDimension::createObject().get(); },
       [](OdDbDimension* d) {
         auto* a = dynamic_cast<OdDb2LineAngularDimension*>(d);
         a->setXLine1Start(kP1);
         a->setXLine1End(kP2);
         a->setXLine2Start(kP3);
         a->setXLine2End(kP4);
         // A fifth point, different from the four shared ones, because this kind takes two points
         // for each of its two lines and one for the arc.
         a->setArcPoint(QVGePoint3d(3, 3, 0));
       },
       [](OdDbDimension* d) {
         auto* a = dynamic_cast<OdDb2LineAngularDimension*>(d);
         return std::vector<QVGePoint3d>{a->xLine1Start(), a->xLine1End(), a->xLine2Start(), a->xLine2End(),
                                         a->arcPoint()};
       }},
      {"diametric", [] { return OdDbDiametricDimension::createObject().get(); },
       [](OdDbDimension* d) {
         auto* a = dynamic_cast<OdDbDiametricDimension*>(d);
         a->setChordPoint(kP1);
         a->setFarChordPoint(kP2);
       },
       [](OdDbDimension* d) {
         auto* a = dynamic_cast<OdDbDiametricDimension*>(d);
         return std::vector<QVGePoint3d>{a->chordPoint(), a->farChordPoint()};
       }},
      {"radial", [] { return OdDbRadialDimension::createObject().get(); },
       [](OdDbDimension* d) {
         auto* a = dynamic_cast<OdDbRadialDimension*>(d);
         a->setCenter(kP1);
         a->setChordPoint(kP2);
       },
       [](OdDbDimension* d) {
         auto* a = dynamic_cast<OdDbRadialDimension*>(d);
         // The three values of the extension arc are not set above, so they show that defaults
         // survive the copy. The flag turns into 0 or 1 as the z coordinate.
         return std::vector<QVGePoint3d>{a->center(), a->chordPoint(),
                                         QVGePoint3d(a->extArcStartAngle(), a->extArcEndAngle(), a->extArcOn())};
       }},
      {"ordinate", [] { return OdDbOrdinateDimension::createObject().get(); },
       [](OdDbDimension* d) {
         // This kind is filled and read on the engine object directly; the facade takes part only
         // in making and cloning it.
         auto* engine = dynamic_cast<QVDbOrdinateDimension*>(d->engineObject());
         engine->setDefiningPoint(kP1);
         engine->setLeaderEndPoint(kP2);
         engine->useYAxis();
       },
       [](OdDbDimension* d) {
         auto* engine = dynamic_cast<QVDbOrdinateDimension*>(d->engineObject());
         // With the Y axis chosen above, the extra point is (1, 0, 0). A copy that lost the choice
         // would give (0, 0, 0).
         return std::vector<QVGePoint3d>{engine->definingPoint(), engine->leaderEndPoint(),
                                         QVGePoint3d(engine->isUsingYAxis(), 0, 0)};
       }},
  };
}

// A clone is a whole dimension of its own: the same kind, points, text and
// overrides, and what is changed on it stays off the original.
TEST_F(Dimensions, CloneIsAWholeCopyOfItsOwn) {
  for (const KindCase& c : kindCases()) {
    SCOPED_TRACE(c.name);
    OdDbDimension* original = c.make();
    // Taken over at once, so the engine object is deleted even when an ASSERT below leaves the
    // test early. The copy gets the same treatment as soon as it exists.
    std::unique_ptr<QVRxObject> keepOriginal(original->engineObject());
    c.place(original);
    original->setDimensionText(L"<> x");
    original->setDimgap(0.75);
    original->setTextPosition(QVGePoint3d(5, 5, 0));

    // clone() gives a general object; the cast brings it back to a dimension so that the setters
    // can be used on it.
    OdDbDimensionPtr copy = OdDbDimension::cast(original->clone().get());
    std::unique_ptr<QVRxObject> keepCopy(copy->engineObject());
    ASSERT_NE(copy.get(), original);
    // A new wrapper alone is not enough. If both wrappers shared one engine object, the
    // comparisons below would hold trivially and each change to the copy would reach the original.
    ASSERT_NE(copy->engineObject(), original->engineObject());
    const OdDbDimension& copied = *copy.get();
    // Asks for the real class of both wrappers through references, which is what typeid needs to
    // see past the common base. The line after it asks the same of the engine's class.
    EXPECT_EQ(std::type_index(typeid(copied)), std::type_index(typeid(*original)));
    EXPECT_EQ(copy->isA(), original->isA());
    EXPECT_EQ(c.points(copy.get()), c.points(original));
    EXPECT_EQ(std::wstring(copy->dimensionText().c_str()), L"<> x");
    EXPECT_EQ(copy->dimgap(), 0.75);
    EXPECT_EQ(copy->textPosition(), QVGePoint3d(5, 5, 0));
    // Compared with the original and not with a fixed value, since the position set above may
    // change this flag and the copy just has to follow.
    EXPECT_EQ(copy->isUsingDefaultTextPosition(), original->isUsingDefaultTextPosition());

    // Now the other direction: three values are changed on the copy, and the original has to keep
    // the ones it was given before cloning.
    copy->setDimensionText(L"changed");
    copy->setDimgap(1.5);
    copy->setTextPosition(QVGePoint3d(-1, -1, 0));
    EXPECT_EQ(std::wstring(original->dimensionText().c_str()), L"<> x");
    EXPECT_EQ(original->dimgap(), 0.75);
    EXPECT_EQ(original->textPosition(), QVGePoint3d(5, 5, 0));
  }
}

TEST_F(Dimensions, StyleDataFillsADefaultRecord) {
  OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
  const auto keep = owned(dim);
  auto* engine = dynamic_cast<QVDbDimension*>(dim->engineObject());
  // Set on the engine object, so that the record can only get these values from the dimension's
  // overrides.
  engine->setDimasz(0.7);
  engine->setDimtxt(3.5);
  OdDbDimStyleTableRecord record;
  // A record made by its default constructor is an empty wrapper. The first call has to give it an
  // engine record, the later ones have to use the one it has.
  ASSERT_EQ(record.engineObject(), nullptr);
  dim->getDimstyleData(&record);
  ASSERT_NE(record.engineObject(), nullptr);
  EXPECT_NE(dynamic_cast<QVDbDimStyleTableRecord*>(record.engineObject()), nullptr);
  EXPECT_EQ(record.dimasz(), 0.7);
  EXPECT_EQ(record.dimtxt(), 3.5);
  // The same record is filled in place the next time.
  QVRxObject* held = record.engineObject();
  engine->setDimasz(1.25);
  dim->getDimstyleData(&record);
  // The same address with a new value: 1.25 has replaced 0.7 in the record made by the first call.
  // Were a new record made each time, pointers a caller took from the first would go stale.
  EXPECT_EQ(record.engineObject(), held);
  EXPECT_EQ(record.dimasz(), 1.25);
  EXPECT_EQ(facadeError([&] { dim->getDimstyleData(nullptr); }), QVWrapperMessages::kNullArgument);
}

TEST_F(Dimensions, MeasurementFormattedIntoTheCallersString) {
  OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
  const auto keep = owned(dim);
  // The suffix is emptied so that the text around the number comes from the format handed to the
  // call.
  dim->setDimpost(L"");
  // Holds a text already, which the call has to replace and not extend.
  OdString text(L"old");
  dim->formatMeasurement(text, 12.5, L"<> long");
  QVDB::String expected;
  // The engine formats the same value with the same format, so the test needs no fixed text and
  // does not depend on units or decimal places.
  dynamic_cast<QVDbDimension*>(dim->engineObject())->formatMeasurement(expected, 12.5, L"<> long");
  EXPECT_EQ(std::wstring(text.c_str()), std::wstring(expected.c_str()));
  // The comparison above would also hold if both texts were empty. Finding "long" shows that the
  // format really was applied.
  EXPECT_NE(std::wstring(text.c_str()).find(L"long"), std::wstring::npos);
}

TEST_F(Dimensions, MultileaderWithoutTextGivesNoText) {
  OdDbMLeaderPtr leader = OdDbMLeader::createObject();
  const auto keep = owned(leader);
  // A leader without text answers with a null pointer and not with an empty text, so callers have
  // to check before they use it.
  EXPECT_TRUE(leader->mtext().isNull());
  auto* engine = dynamic_cast<QVDbMLeader*>(leader->engineObject());
  // The engine's own arrow size, not a constant of the facade.
  EXPECT_EQ(leader->arrowSize(), engine->arrowSize());
}

TEST_F(Dimensions, UnknownCellTextOptionRefusedBeforeTheEngine) {
  OdDbTablePtr table = OdDbTable::createObject();
  const auto keep = owned(table);
  // The cast lets numbers through that stand for no option. Each of them has to be stopped by the
  // facade's table of options; the error is the one for an unknown enum value, not one about the
  // cell.
  for (int option : {3, 5, 16, -1})
    EXPECT_EQ(facadeError([&] { table->textString(0, 0, static_cast<OdValue::FormatOption>(option)); }),
              QVWrapperMessages::kCannotFindEnum)
        << option;
}

// The annotation entities of the shared example drawings.
class AnnotationDrawings : public qvtest::PoolTest, public ::testing::WithParamInterface<qvtest::Drawing> {
 protected:
  void SetUp() override {
    PoolTest::SetUp();
    wrpMemoryInit();
    // Made after the pool, which its constructor needs, and released in TearDown before the pool
    // goes.
    services = std::make_unique<ExHostAppServices>();
  }
  void TearDown() override {
    services.reset();
    PoolTest::TearDown();
  }

  // Every model-space entity of the drawing read through the facade.
  std::vector<OdDbEntityPtr> entities(const OdDbDatabasePtr& db) {
    std::vector<OdDbEntityPtr> all;
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject());
    // An entity that comes back null is left out of the list, so the tests can use what they get
    // without checking it again.
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (OdDbEntityPtr e = it->entity(); !e.isNull())
        all.push_back(e);
    return all;
  }

  // Null when the engine does not read the drawing.
  OdDbDatabasePtr read(const qvtest::Drawing& d) {
    // A drawing that cannot be read becomes null, and the tests then skip instead of failing.
    // Reading is covered elsewhere; here it is just the way to the entities.
    try {
      return services->readFile(OdString(std::filesystem::path(d.fullPath()).wstring().c_str()));
    } catch (const OdError&) {
      return nullptr;
    }
  }

  std::unique_ptr<ExHostAppServices> services;
};

TEST_P(AnnotationDrawings, FramesExplodeIntoWrappedPieces) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  OdDbDatabasePtr db = read(d);
  if (db.isNull())
    GTEST_SKIP() << "the engine does not read it";
  // Counted so that the check at the end can fail: without it, a drawing whose frames were not
  // recognised would pass with nothing tested.
  int frames = 0;
  for (const OdDbEntityPtr& e : entities(db)) {
    auto* frame = dynamic_cast<OdDbFcf*>(e.get());
    if (frame == nullptr)
      continue;
    ++frames;
    // The engine explodes the same frame directly, which gives the reference for the number, order
    // and class of the facade's pieces.
    QVArray<QVRxObject*> engine;
    ASSERT_EQ(dynamic_cast<QVDbFcf*>(frame->engineObject())->explodeGeometry(engine), QVDB::eOk);
    OdArray<OdSmartPtr<OdRxObject>> pieces;
    EXPECT_EQ(frame->explodeGeometry(pieces), eOk);
    // Has to stop the test here, as the loop below uses one index for both lists.
    ASSERT_EQ(pieces.size(), engine.size());
    for (unsigned i = 0; i < engine.size(); ++i) {
      EXPECT_EQ(pieces[i]->isA(), engine[i]->isA()) << i;
      // The class of the engine object can be right while its wrapper is only a general one. A
      // caller casts the wrapper, so it has to be one of these five kinds.
      const bool known = dynamic_cast<OdDbLine*>(pieces[i].get()) != nullptr ||
                         dynamic_cast<OdDbMText*>(pieces[i].get()) != nullptr ||
                         dynamic_cast<OdDbText*>(pieces[i].get()) != nullptr ||
                         dynamic_cast<OdDbArc*>(pieces[i].get()) != nullptr ||
                         dynamic_cast<OdDbSolid*>(pieces[i].get()) != nullptr;
      EXPECT_TRUE(known) << i;
      // The pieces of the direct call belong to the test and are deleted here. Those of the facade
      // are not, since the pool keeps them.
      delete engine[i];
    }
    EXPECT_FALSE(frame->text().isEmpty());
    EXPECT_GT(frame->dimtxt(), 0.0);
  }
  EXPECT_GT(frames, 0);
  db->free();
}

TEST_P(AnnotationDrawings, MultileadersExplodeReadAndGiveTheirText) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  OdDbDatabasePtr db = read(d);
  if (db.isNull())
    GTEST_SKIP() << "the engine does not read it";
  int leaders = 0;
  int explodedPieces = 0;
  for (const OdDbEntityPtr& e : entities(db)) {
    auto* leader = dynamic_cast<OdDbMLeader*>(e.get());
    if (leader == nullptr)
      continue;
    ++leaders;
    auto* engine = dynamic_cast<QVDbMLeader*>(leader->engineObject());
    EXPECT_EQ(leader->arrowSize(), engine->arrowSize());
    // The engine hands out a text that the caller has to delete. It may be null, and then the
    // facade's has to be null as well.
    std::unique_ptr<QVDbMText> engineText(engine->mtext());
    OdSmartPtr<OdDbMText> text = leader->mtext();
    EXPECT_EQ(text.isNull(), engineText == nullptr);
    OdArray<int> roots;
    leader->getLeaderIndexes(roots);
    QVArray<int> engineRoots;
    engine->getLeaderIndexes(engineRoots);
    ASSERT_EQ(roots.size(), engineRoots.size());
    // A leader is read in three levels: its roots, the lines of each root, and the vertices of
    // each line. Line indexes come from the leader itself and need not be consecutive.
    for (int root : roots) {
      OdArray<int> lines;
      leader->getLeaderLineIndexes(root, lines);
      for (int line : lines) {
        // Starts at -1, so if the call left it unset the loop would read no vertices at all.
        int count = -1;
        EXPECT_EQ(leader->numVertices(line, count), 0);
        for (int i = 0; i < count; ++i) {
          QVGePoint3d ours;
          QVGePoint3d theirs;
          EXPECT_EQ(leader->getVertex(line, i, ours), 0);
          engine->getVertex(line, i, theirs);
          EXPECT_EQ(ours, theirs);
        }
      }
    }
    // What the engine explodes into comes back wrapped, kept by the pool.
    OdArray<OdSmartPtr<OdRxObject>> pieces;
    EXPECT_EQ(leader->subExplode(pieces), eOk);
    for (const OdSmartPtr<OdRxObject>& piece : pieces)
      EXPECT_NE(dynamic_cast<OdDbEntity*>(piece.get()), nullptr);
    // Summed over the whole drawing, because the check at the end asks for pieces from the leaders
    // together and not from each one.
    explodedPieces += static_cast<int>(pieces.size());
  }
  EXPECT_GT(leaders, 0);
  EXPECT_GT(explodedPieces, 0);
  db->free();
}

// The same fixture under its own name, so that it can have its own list of drawings. The tests
// written for AnnotationDrawings do not run for that list.
class LeaderDrawings : public AnnotationDrawings {};

TEST_P(LeaderDrawings, LeadersReadAndFillStyleData) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  OdDbDatabasePtr db = read(d);
  if (db.isNull())
    GTEST_SKIP() << "the engine does not read it";
  int leaders = 0;
  for (const OdDbEntityPtr& e : entities(db)) {
    auto* leader = dynamic_cast<OdDbLeader*>(e.get());
    if (leader == nullptr)
      continue;
    ++leaders;
    auto* engine = dynamic_cast<QVDbLeader*>(leader->engineObject());
    // The loop below uses the index for both leaders, so a different count has to end the test
    // here.
    ASSERT_EQ(leader->numVertices(), engine->numVertices());
    for (int i = 0; i < leader->numVertices(); ++i)
      EXPECT_EQ(leader->vertexAt(i), engine->vertexAt(i));
    EXPECT_EQ(leader->hasArrowHead(), engine->hasArrowHead());
    // The engine's id is turned into the facade's kind first, because the two id types are not
    // compared directly.
    EXPECT_EQ(leader->annotationObjId(), WrapHelper::ToOd(engine->annotationObjId()));
    EXPECT_EQ(leader->dimldrblk(), WrapHelper::ToOd(engine->dimldrblk()));
    // An empty record for each leader, so a size left from the leader before cannot make the check
    // pass.
    OdDbDimStyleTableRecord record;
    leader->getDimstyleData(&record);
    EXPECT_EQ(record.dimasz(), leader->dimasz());
    EXPECT_EQ(record.dimasz(), engine->dimasz());
  }
  EXPECT_GT(leaders, 0);
  db->free();
}

TEST_P(AnnotationDrawings, TablesGiveCellsAndMergedRanges) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  OdDbDatabasePtr db = read(d);
  if (db.isNull())
    GTEST_SKIP() << "the engine does not read it";
  int tables = 0;
  for (const OdDbEntityPtr& e : entities(db)) {
    auto* table = dynamic_cast<OdDbTable*>(e.get());
    if (table == nullptr)
      continue;
    ++tables;
    auto* engine = dynamic_cast<QVDbTable*>(table->engineObject());
    // The facade counts in unsigned and the engine in int, hence the casts here and in the cell
    // calls below.
    ASSERT_EQ(table->numRows(), static_cast<unsigned>(engine->numRows()));
    ASSERT_EQ(table->numColumns(), static_cast<unsigned>(engine->numColumns()));
    for (unsigned r = 0; r < table->numRows(); ++r) {
      for (unsigned c = 0; c < table->numColumns(); ++c) {
        QVDB::String expected;
        // Option 0 is the engine's side of kFormatOptionNone, which the facade's call on the next
        // line uses for the same cell.
        engine->textString(static_cast<int>(r), static_cast<int>(c), static_cast<QVValue::FormatOption>(0), expected);
        EXPECT_EQ(std::wstring(table->textString(r, c, OdValue::kFormatOptionNone).c_str()),
                  std::wstring(expected.c_str()));
        // The facade's bounds start at 99 and the engine's at 0, so a bound the facade failed to
        // write stands out instead of agreeing by chance.
        unsigned first = 99, last = 99, left = 99, right = 99;
        int eFirst = 0, eLast = 0, eLeft = 0, eRight = 0;
        const bool merged = engine->isMergedCell(static_cast<int>(r), static_cast<int>(c), &eFirst, &eLast, &eLeft,
                                                 &eRight);
        EXPECT_EQ(table->isMergedCell(r, c, &first, &last, &left, &right), merged);
        // Bounds not asked for are not written.
        EXPECT_EQ(table->isMergedCell(r, c, nullptr, &last), merged);
        // Compared after the second call, which was given no place for the first row or the right
        // column. Both variables therefore still hold what the first call wrote.
        EXPECT_EQ(first, static_cast<unsigned>(eFirst));
        EXPECT_EQ(right, static_cast<unsigned>(eRight));
        EXPECT_EQ(table->cellType(r, c), engine->cellType(static_cast<int>(r), static_cast<int>(c)));
      }
    }
  }
  EXPECT_GT(tables, 0);
  db->free();
}

// Runs each AnnotationDrawings test once for every drawing the filter lets through.
INSTANTIATE_TEST_SUITE_P(Shared, AnnotationDrawings,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           // The paths are compared in full, so four drawings at most are chosen:
                           // three DXF files and one DWG. Each of them needs at least one frame,
                           // multileader and table, as the tests expect to find some.
                           return d.folder == "libredwg" && (d.path == "test/test-data/example_2000.dxf" ||
                                                             d.path == "test/test-data/example_2010.dxf" ||
                                                             d.path == "test/test-data/example_2018.dxf" ||
                                                             d.path == "test/test-data/example_2018.dwg");
                         })),
                         qvtest::DrawingName());

INSTANTIATE_TEST_SUITE_P(Shared, LeaderDrawings,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           // "Leader.dxf" has 10 characters. The length is checked first because
                           // size() is unsigned: for a shorter path, size() - 10 would wrap to a
                           // huge position and compare() would throw. A path of 12 characters such
                           // as "x/Leader.dxf" is compared from position 2.
                           return d.folder == "libredwg" && d.path.size() > 10 &&
                                  d.path.compare(d.path.size() - 10, 10, "Leader.dxf") == 0;
                         })),
                         qvtest::DrawingName());

}  // namespace
