// Casts, createObject, desc and the choice of wrapper for an engine object.
#include <QV/Db/DbArc.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBody.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbRay.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/DbText.h>
#include <QV/Db/DbWipeout.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/IdViewArc.h>
#include <QV/Base/RxDictionary.h>
#include <QV/Base/RxClass.h>
#include <QV/Wrapper/CastObjectInternal.h>
#include <QV/Wrapper/OdDbArc.h>
#include <QV/Wrapper/OdDbAttributeDefinition.h>
#include <QV/Wrapper/OdDbBody.h>
#include <QV/Wrapper/OdDbCurve.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbEntity.h>
#include <QV/Wrapper/OdDbLayerTableRecord.h>
#include <QV/Wrapper/OdDbLayout.h>
#include <QV/Wrapper/OdDbLine.h>
#include <QV/Wrapper/OdDbPolyline.h>
#include <QV/Wrapper/OdDbRasterImage.h>
#include <QV/Wrapper/OdDbTable.h>
#include <QV/Wrapper/OdDbText.h>
#include <QV/Wrapper/OdDbWipeout.h>
#include <QV/Wrapper/OdIdViewArc.h>
#include <QV/Wrapper/OdDbArcAlignedText.h>

#include "support/PoolFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

using qvtest::facadeError;

// Keeps a pool ready and owns the engine objects of a test. The pool destroys wrappers and not
// what they wrap, so an engine object made with new has to go into owned or be freed elsewhere.
class WrapperCast : public qvtest::PoolTest {
 protected:
  void SetUp() override {
    PoolTest::SetUp();
    // Needed before the test body runs, since Memory::alloc throws without a pool.
    wrpMemoryInit();
  }

 public:
  // A general wrapper, as an open would make it, of a new engine object.
  template <class Engine>
  OdDbEntity* entityOf() {
    // Handed to owned before the wrapper is made, so a throw from alloc cannot lose it.
    auto* engine = new Engine;
    owned.emplace_back(engine);
    return Memory::alloc<OdDbEntity>(engine);
  }
  // Public because the case tables work through a plain WrapperCast reference, which gives a
  // derived test no access to protected members.
  std::vector<std::unique_ptr<QVRxObject>> owned;
};

// When the wrapper already is of the class asked for, or derived from it, a cast hands back the
// same pointer and enters nothing in the pool; null gives null.
TEST_F(WrapperCast, CastOfTheClassItselfIsTheSamePointer) {
  auto* engine = new QVDbLine;
  owned.emplace_back(engine);
  OdDbLine* line = Memory::alloc<OdDbLine>(engine);
  const std::size_t before = Memory::_self->size();
  EXPECT_EQ(OdDbLine::cast(line).get(), line);
  EXPECT_EQ(OdDbCurve::cast(line).get(), line);
  EXPECT_EQ(OdRxObject::cast(line).get(), line);
  EXPECT_EQ(OdRxObject::cast(nullptr).get(), nullptr);
  EXPECT_EQ(Memory::_self->size(), before);
}

// Row: the cast, the engine object under a general wrapper, and what the
// cast gives: "same engine object", "null" or the error text.
struct CastCase {
  const char* name;
  std::function<OdRxObject*(const OdRxObject*)> cast;
  std::function<OdDbEntity*(WrapperCast&)> make;
  const char* expected;
};

// Two behaviours meet here. The casts to line, view arc, body and text look at the engine object
// and make a second wrapper of the wanted class; the line cast shows null for a class that does
// not fit and for null input. The casts to polyline and wipeout throw "call MO" for a general
// wrapper even if the engine object is of the right class, and the polyline cast does so for null
// too, so neither can serve as a type test on a general wrapper.
TEST_F(WrapperCast, WrappingAndStrictCastsOfAGeneralWrapper) {
  const CastCase cases[] = {
      {"line to line", [](const OdRxObject* p) { return OdDbLine::cast(p).get(); },
       [](WrapperCast& t) { return t.entityOf<QVDbLine>(); }, "same engine object"},
      {"arc to line", [](const OdRxObject* p) { return OdDbLine::cast(p).get(); },
       [](WrapperCast& t) { return t.entityOf<QVDbArc>(); }, "null"},
      {"view arc to view arc", [](const OdRxObject* p) { return OdIdViewArc::cast(p).get(); },
       [](WrapperCast& t) { return t.entityOf<QVIdViewArc>(); }, "same engine object"},
      {"body to body", [](const OdRxObject* p) { return OdDbBody::cast(p).get(); },
       [](WrapperCast& t) { return t.entityOf<QVDbBody>(); }, "same engine object"},
      {"text to text", [](const OdRxObject* p) { return OdDbText::cast(p).get(); },
       [](WrapperCast& t) { return t.entityOf<QVDbText>(); }, "same engine object"},
      {"polyline to polyline", [](const OdRxObject* p) { return OdDbPolyline::cast(p).get(); },
       [](WrapperCast& t) { return t.entityOf<QVDbPolyline>(); }, "call MO"},
      {"wipeout to wipeout", [](const OdRxObject* p) { return OdDbWipeout::cast(p).get(); },
       [](WrapperCast& t) { return t.entityOf<QVDbWipeout>(); }, "call MO"},
      {"strict of null", [](const OdRxObject* p) { return OdDbPolyline::cast(p).get(); },
       [](WrapperCast&) { return static_cast<OdDbEntity*>(nullptr); }, "call MO"},
      {"wrapping of null", [](const OdRxObject* p) { return OdDbLine::cast(p).get(); },
       [](WrapperCast&) { return static_cast<OdDbEntity*>(nullptr); }, "null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbEntity* general = c.make(*this);
    const std::string expected = c.expected;
    if (expected == "call MO") {
      EXPECT_EQ(facadeError([&] { c.cast(general); }), expected);
      continue;
    }
    OdRxObject* result = c.cast(general);
    if (expected == "null") {
      EXPECT_EQ(result, nullptr);
      continue;
    }
    ASSERT_NE(result, nullptr);
    // A new wrapper, not the general one changed in place. Both refer to one engine object, so an
    // edit through either reaches the same object.
    EXPECT_NE(result, general);
    EXPECT_EQ(result->engineObject(), general->engineObject());
    // The general wrapper still works.
    EXPECT_EQ(general->isA(), general->engineObject()->isA());
  }
}

TEST_F(WrapperCast, CreateObjectMakesAnObjectInNoDatabase) {
  OdDbLinePtr line = OdDbLine::createObject();
  ASSERT_NE(line.get(), nullptr);
  // The object belongs to no database and its wrapper does not delete it, so the test takes it
  // over.
  owned.emplace_back(line->engineObject());
  auto* engine = dynamic_cast<QVDbLine*>(line->engineObject());
  ASSERT_NE(engine, nullptr);
  EXPECT_TRUE(engine->objectId().isNull());
  EXPECT_EQ(line->isA(), QVDbLine::desc());
}

TEST_F(WrapperCast, CreateObjectOfAnAbstractClassGivesTheEngineText) {
  EXPECT_EQ(facadeError([] { OdDbCurve::createObject(); }), "QVDbCurve::pseudoConstructor should be never called!");
  // Here the wording of the error is left open, unlike the engine text checked above.
  EXPECT_NE(facadeError([] { OdDbDatabase::createObject(); }), "nothing thrown");
}

// The engine object made first is not left to nobody when no pool takes its
// wrapper (the sanitizers' leak check sees it).
TEST_F(WrapperCast, CreateObjectWithoutAPoolFailsAndKeepsNothing) {
  // SetUp made a pool, so it has to go first. The failure then comes at the wrapper, when the
  // engine line already exists and has to be released.
  wrpMemoryFree();
  EXPECT_EQ(facadeError([] { OdDbLine::createObject(); }), "MemoryMgr is not initialized.");
}

TEST_F(WrapperCast, DescriptionsAreTheEngines) {
  // The root facade class gives no description at all, and OdDbDatabase answers with that of
  // QVDbObject rather than one of its own.
  EXPECT_EQ(OdRxObject::desc(), nullptr);
  EXPECT_EQ(OdDbDatabase::desc(), QVDbObject::desc());
  EXPECT_EQ(OdDbLine::desc(), QVDbLine::desc());
  EXPECT_EQ(facadeError([] { OdRxObject::rxInit(); }), "Not impl yet");
  // isA() and isKindOf() follow the engine object, not the wrapper's class: this OdDbEntity
  // reports QVDbRay, counts as a curve and not as a line.
  OdDbEntity* ray = entityOf<QVDbRay>();
  EXPECT_EQ(ray->isA(), QVDbRay::desc());
  EXPECT_TRUE(ray->isKindOf(OdDbCurve::desc()));
  EXPECT_FALSE(ray->isKindOf(OdDbLine::desc()));
}

// The engine's own exceptions stop at the facade as OdError.
TEST_F(WrapperCast, EngineExceptionsLeaveAsFacadeErrors) {
  OdDbEntity* line = entityOf<QVDbLine>();
  OdRxObject plain;
  EXPECT_EQ(facadeError([&] { plain.copyFrom(static_cast<const OdRxObject*>(line)); }), "eNotApplicable");
}

// A facade object registered as an engine class's protocol extension is
// what queryX of that class's wrappers answers.
TEST_F(WrapperCast, QueryXFindsAFacadeExtension) {
  OdRxObject* extension = Memory::store(new OdRxObject);
  // The extension is entered on the class description, which outlives the test, while the object
  // belongs to the pool. Setting it back to null at the end keeps QVDbLine from pointing at a
  // destroyed object. The check between is an EXPECT, so this step is reached even when it fails.
  QVDbLine::desc()->addX(QVDbXrecord::desc(), extension);
  OdDbEntity* line = entityOf<QVDbLine>();
  EXPECT_EQ(line->queryX(QVDbXrecord::desc()), extension);
  QVDbLine::desc()->addX(QVDbXrecord::desc(), nullptr);
}

// Row: an engine object and the wrapper class castObjectInternal picks.
struct DispatchCase {
  const char* name;
  std::function<QVRxObject*()> make;
  // A reference, since type_info cannot be copied; the objects typeid gives last until the program
  // ends.
  const std::type_info& wrapper;
};

// Some classes fall to a wrapper of a base: a ray becomes OdDbCurve, a body OdDbEntity, an xrecord
// OdDbObject. View arc, body and wipeout have wrapper classes of their own, yet dispatch gives
// OdDbArc, OdDbEntity and OdDbRasterImage for them.
TEST_F(WrapperCast, DispatchPicksTheMostDerivedWrappedClass) {
  const DispatchCase cases[] = {
      {"layer record", [] { return new QVDbLayerTableRecord; }, typeid(OdDbLayerTableRecord)},
      {"layout", [] { return new QVDbLayout; }, typeid(OdDbLayout)},
      {"attribute definition", [] { return new QVDbAttributeDefinition; }, typeid(OdDbAttributeDefinition)},
      {"table", [] { return new QVDbTable; }, typeid(OdDbTable)},
      {"view arc", [] { return new QVIdViewArc; }, typeid(OdDbArc)},
      {"wipeout", [] { return new QVDbWipeout; }, typeid(OdDbRasterImage)},
      {"ray", [] { return new QVDbRay; }, typeid(OdDbCurve)},
      {"body", [] { return new QVDbBody; }, typeid(OdDbEntity)},
      {"xrecord", [] { return new QVDbXrecord; }, typeid(OdDbObject)},
      {"line", [] { return new QVDbLine; }, typeid(OdDbLine)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVRxObject* engine = c.make();
    owned.emplace_back(engine);
    OdDbObject* wrapper = castObjectInternal(engine);
    ASSERT_NE(wrapper, nullptr);
    // Compares the exact dynamic type, so a wrapper of a derived class fails as well as one of a
    // base. The null check comes first because typeid of a dereferenced null pointer throws.
    EXPECT_EQ(typeid(*wrapper), c.wrapper);
    EXPECT_EQ(wrapper->engineObject(), engine);
  }
}

TEST_F(WrapperCast, ViewArcAndWipeoutReachTheirOwnClassOnlyByAWrappingCast) {
  auto* arc = new QVIdViewArc;
  owned.emplace_back(arc);
  OdDbObject* general = castObjectInternal(arc);
  // Dispatch gave an OdDbArc; this cast finds a QVIdViewArc beneath it and makes an OdIdViewArc
  // for the same object. Both report QVIdViewArc, as the class comes from the engine.
  OdIdViewArcPtr special = OdIdViewArc::cast(general);
  ASSERT_NE(special.get(), nullptr);
  EXPECT_EQ(special->engineObject(), arc);
  EXPECT_EQ(special->isA(), general->isA());
  EXPECT_EQ(general->isA(), QVIdViewArc::desc());

  auto* wipeout = new QVDbWipeout;
  owned.emplace_back(wipeout);
  OdDbObject* image = castObjectInternal(wipeout);
  // The strict cast refuses the OdDbRasterImage wrapper although a QVDbWipeout lies beneath it, so
  // dispatch followed by this cast does not reach OdDbWipeout.
  EXPECT_EQ(facadeError([&] { OdDbWipeout::cast(image); }), "call MO");
  EXPECT_EQ(facadeError([&] { OdDbArcAlignedText::cast(castObjectInternal(wipeout)); }), "call MO");
}

TEST_F(WrapperCast, DispatchRefusesWhatIsNoDatabaseObject) {
  EXPECT_EQ(facadeError([] { castObjectInternal(nullptr); }), "Not impl yet");
  auto dictionary = std::unique_ptr<QVRxObject>(QVRxDictionary::pseudoConstructor());
  EXPECT_EQ(facadeError([&] { castObjectInternal(dictionary.get()); }), "Not impl yet");
  // A class description is itself a QVRxObject and can be passed in; it is refused although the
  // class it describes has a wrapper.
  EXPECT_EQ(facadeError([] { castObjectInternal(QVDbLine::desc()); }), "Not impl yet");
  QVRxObject plain;
  EXPECT_EQ(facadeError([&] { castObjectInternal(&plain); }), "Not impl yet");
}

}  // namespace
