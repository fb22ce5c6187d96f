// The public entity: its registration, the traits it hands to a vectorizer,
// the hidden-layer rule of setLayer, what it answers without an entity
// implementation, the forwarding of the working protocol, and the
// operations that report themselves not implemented.
#include <QV/Base/Array.h>
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDictionaryWithDefault.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeMatrix2d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePlane.h>
#include <QV/Ge/GePoint3dArray.h>

#include "Entity/EntityImpl.h"
#include "QvLogCapture.h"
#include "support/EntityDrawing.h"
#include "support/RecordingTraits.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::EntityDrawing;
using qvtest::RecordingTraits;
using qvtest::TestEntity;
using qvtest::handleText;
using Lines = std::vector<std::string>;

TEST(EntityClass, RegisteredByNameAsAnAbstractClass) {
  // The classes must be registered before desc() is asked for. The result is dereferenced right
  // after, which is why a null ends the test with an ASSERT instead of an EXPECT.
  qvtest::registerObjectClasses();
  QVRxClass* cls = QVDbEntity::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), L"AcDbEntity");
  EXPECT_EQ(cls->xmlName(), L"QvDbEntity");
  EXPECT_EQ(cls->myParent(), QVDbObject::desc());
  // The maintenance value goes in by pointer and is not looked at afterwards; the returned version
  // is what counts.
  QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
  EXPECT_EQ(static_cast<int>(cls->getClassVersion(&maintenance)), 19);
  try {
    // An abstract class has nothing to make, so the call must throw. The failure line is reached
    // if it returns instead.
    QVDbEntity::pseudoConstructor();
    ADD_FAILURE() << "made";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "QVDbEntity::pseudoConstructor should be never called!");
  }
  QVDbEntity entity;
  EXPECT_TRUE(entity.isEntity());
  EXPECT_EQ(entity.isA(), cls);
  EXPECT_EQ(entity.queryX(cls), &entity);
  // The qualified call skips the entity's override and asks the base directly. For a class other
  // than its own, the entity must therefore answer just as the base does.
  EXPECT_EQ(entity.queryX(QVDbObject::desc()), entity.QVDbObject::queryX(QVDbObject::desc()));
}

class EntityInterface : public ::testing::Test {
 protected:
  // GoogleTest builds the fixture anew for each test, so layers, linetypes and dictionaries made
  // in one test are not there in the next.
  EntityDrawing drawing;
};

// One row of the plot-style table: set prepares a fresh entity through its implementation, and
// plotStyle is the line the traits must end with.
struct TraitsCase {
  const char* label;
  std::function<void(QVDbEntityImpl*)> set;
  // Handed to the constructor of RecordingTraits. The rows that expect a plot-style line pass 3
  // and the one that expects none passes 2, so the lowest bit makes the difference.
  unsigned setup;
  // The plot-style line, or empty for none.
  std::string plotStyle;
};

TEST_F(EntityInterface, TheTraitsGetTheStoredPropertiesUnresolved) {
  TestEntity* entity = drawing.addEntity();
  QVDbEntityImpl* impl = drawing.impl(entity);
  impl->setLinetypeScale(2.5, false);
  impl->setTransparency(QVCmTransparency(0x02000010u), false);
  impl->setLineWeight(QVDB::kLnWt050, false);
  RecordingTraits traits;
  // The result is a set of attribute flags, not a status: 1 for a visible entity.
  // InvisibleEntitiesSayIt shows what is added for an invisible one.
  EXPECT_EQ(entity->subSetAttributes(&traits), 1u);
  // The whole sequence is compared, so the order of the calls is part of the contract, and other
  // checks here pick lines by position. Layer and linetype were not set on this entity, yet the
  // handles of layer zero and ByLayer appear, because the database supplies them. Words are
  // printed in hexadecimal without leading zeros: 0x02000010 gives 2000010.
  EXPECT_EQ(traits.lines(), (Lines{"layer " + handleText(drawing.layerZero), "trueColor C0000000",
                                   "lineType " + handleText(drawing.byLayer), "lineTypeScale 2.5", "lineWeight 50",
                                   "thickness 0", "transparency 2000010", "plotStyleName 0 null"}));
  // Outside a database the entity has neither layer nor linetype.
  TestEntity loose;
  // A recorder of its own makes positions 0 and 2 count from this call's first line.
  RecordingTraits looseTraits;
  loose.subSetAttributes(&looseTraits);
  EXPECT_EQ(looseTraits.lines()[0], "layer null");
  EXPECT_EQ(looseTraits.lines()[2], "lineType null");
  // A named colour's word reaches the traits as the entity keeps it.
  QVCmColor fire;
  // The three components pack into the low bytes as 010203 and the top byte of a named colour is
  // C2, hence C2010203. The names themselves leave no trace in the recorded line.
  fire.setRGB(1, 2, 3);
  fire.setNames(L"FIRE", L"B");
  impl->setColor(fire, false);
  RecordingTraits named;
  entity->subSetAttributes(&named);
  EXPECT_EQ(named.lines()[1], "trueColor C2010203");
}

TEST_F(EntityInterface, ThePlotStyleOnlyForTraitsThatWantIt) {
  // An ordinary object serves as the plot style here, since the rows compare nothing but its
  // handle. The lambdas capture the id by value.
  const QVDbObjectId own = drawing.addObject();
  const TraitsCase cases[] = {
      {"type 0", [](QVDbEntityImpl*) {}, 3, "plotStyleName 0 null"},
      {"not wanted", [](QVDbEntityImpl*) {}, 2, ""},
      {"by block", [](QVDbEntityImpl* e) { e->setPlotStyleNameType(1); }, 3, "plotStyleName 1 null"},
      {"negative", [](QVDbEntityImpl* e) { e->setPlotStyleNameType(-4); }, 3, "plotStyleName 0 null"},
      {"by id", [own](QVDbEntityImpl* e) { e->setPlotStyleName(QVDB::kPlotStyleNameById, own, false); }, 3,
       "plotStyleName 3 " + handleText(own)},
      // An id of another type stays out.
      {"stored id of type 1",
       [own](QVDbEntityImpl* e) {
         // The id and the type are stored separately, so the two raw setters can build an entity
         // that holds an id while its type is 1. The type decides what is reported, and the id
         // comes out as null.
         e->setPlotStyleId(own);
         e->setPlotStyleNameType(1);
       },
       3, "plotStyleName 1 null"},
  };
  // A new entity and a new recorder for each row keep one row's settings out of the next.
  for (const TraitsCase& c : cases) {
    SCOPED_TRACE(c.label);
    TestEntity* entity = drawing.addEntity();
    c.set(drawing.impl(entity));
    RecordingTraits traits(c.setup);
    entity->subSetAttributes(&traits);
    const Lines& lines = traits.lines();
    // Searching backwards from position 0 can match only at the start of the string, so this asks
    // whether a line begins with the word.
    const bool any = std::any_of(lines.begin(), lines.end(),
                                 [](const std::string& l) { return l.rfind("plotStyleName", 0) == 0; });
    if (c.plotStyle.empty())
      EXPECT_FALSE(any);
    else
      EXPECT_EQ(lines.back(), c.plotStyle);
  }
  // Type 3 without an id: the default of the plot-style dictionary, made
  // the first time.
  TestEntity* entity = drawing.addEntity();
  // This sets the type without an id, a combination that setPlotStyleName with an id of its own
  // would not leave behind.
  drawing.impl(entity)->setPlotStyleNameType(3);
  // With false the lookup makes nothing, as the null id shows. The dictionary found further down
  // must therefore come from subSetAttributes.
  EXPECT_TRUE(drawing.db.getPlotStyleNameDictionaryId(false).isNull());
  RecordingTraits traits;
  entity->subSetAttributes(&traits);
  auto* names =
      dynamic_cast<QVDbDictionaryWithDefault*>(drawing.db.getPlotStyleNameDictionaryId(false).openObject());
  // The cast gives null both when nothing opened and when the object is a plain dictionary, so
  // this check covers the two at once.
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(traits.lines().back(), "plotStyleName 3 " + handleText(names->defaultId()));
}

TEST_F(EntityInterface, InvisibleEntitiesSayIt) {
  TestEntity* entity = drawing.addEntity();
  // Null traits are accepted: the flags are still worked out, there is just nobody to tell the
  // properties to.
  EXPECT_EQ(entity->subSetAttributes(nullptr), 1u);
  EXPECT_EQ(entity->setVisibility(QVDB::kInvisible), QVDB::eOk);
  EXPECT_EQ(entity->visibility(), QVDB::kInvisible);
  // Invisibility adds 16 to the 1 of a visible entity, giving 17. The same value must come back
  // whether or not traits are passed.
  EXPECT_EQ(entity->subSetAttributes(nullptr), 17u);
  RecordingTraits traits;
  EXPECT_EQ(entity->subSetAttributes(&traits), 17u);
}

TEST_F(EntityInterface, HiddenLayersNeedTheFlag) {
  const QVDbObjectId hidden = drawing.addLayer(L"*HIDDEN");
  const QVDbObjectId open = drawing.addLayer(L"OPEN");
  // The table below means nothing unless this layer really counts as hidden, so that is settled
  // first.
  ASSERT_TRUE(drawing.layer(hidden)->isHidden());
  // A row starts at layer "from", asks for layer "to", and names both the status and the layer
  // that must be stored afterwards.
  const struct {
    const char* label;
    QVDbObjectId from;
    QVDbObjectId to;
    bool allow;
    QVDB::ErrorStatus status;
    QVDbObjectId after;
  } cases[] = {
      {"open to open", open, drawing.layerZero, false, QVDB::eOk, drawing.layerZero},
      {"to a hidden one", open, hidden, false, QVDB::eInvalidLayer, open},
      {"to a hidden one, allowed", open, hidden, true, QVDB::eOk, hidden},
      {"from a hidden one", hidden, open, false, QVDB::eInvalidLayer, hidden},
      {"from a hidden one, allowed", hidden, open, true, QVDB::eOk, open},
      // Without a stored layer only the new one counts.
      {"from none", QVDbObjectId(), open, false, QVDB::eOk, open},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TestEntity* entity = drawing.addEntity();
    // The starting layer goes in through the implementation, which takes a hidden layer without
    // asking. The rule under test belongs to the public setLayer.
    drawing.impl(entity)->setLayer(c.from, false);
    // The rule looks at both ends: without the flag, a hidden old layer blocks the change just as
    // a hidden new one does. A refused change leaves the stored layer alone, so open to hidden
    // without the flag gives eInvalidLayer and the entity stays on open.
    EXPECT_EQ(entity->setLayer(c.to, true, c.allow), c.status);
    // The stored id is read because layerId() would fill in the database's default for a null one
    // and hide a missing value.
    EXPECT_EQ(drawing.impl(entity)->storedLayerId(), c.after);
  }
}

TEST_F(EntityInterface, TheProtocolForwardsToTheImplementation) {
  // The steps build on one another: the linetype set early on is what the copy is checked against
  // near the end, so new steps must not change it in between.
  TestEntity* entity = drawing.addEntity();
  const QVDbObjectId dashed = drawing.addLinetype(L"DASHED");
  EXPECT_EQ(entity->setColorIndex(4), QVDB::eOk);
  EXPECT_EQ(entity->colorIndex(), 4);
  // Index 4 sits in the low byte under the top byte C3, where a named colour has C2.
  EXPECT_EQ(entity->color().color(), 0xC3000004u);
  EXPECT_EQ(entity->setLinetype(dashed), QVDB::eOk);
  EXPECT_EQ(entity->linetypeId(), dashed);
  QVDB::String name;
  EXPECT_EQ(entity->linetype(name), QVDB::eOk);
  EXPECT_EQ(name, QVDB::String(L"DASHED"));
  EXPECT_EQ(entity->layer(name), QVDB::eOk);
  EXPECT_EQ(name, QVDB::String(L"0"));
  // Unlike its neighbours this setter does not answer with a status; it returns a number, 0.0
  // here.
  EXPECT_EQ(entity->setLinetypeScale(3.0), 0.0);
  EXPECT_EQ(entity->linetypeScale(), 3.0);
  EXPECT_EQ(entity->setLineWeight(QVDB::kLnWt035), QVDB::eOk);
  EXPECT_EQ(entity->lineWeight(), QVDB::kLnWt035);
  EXPECT_EQ(entity->setTransparency(QVCmTransparency(0x02000001u)), QVDB::eOk);
  EXPECT_EQ(entity->transparency().value(), 0x02000001u);
  // The id of an ordinary object is accepted as a material and kept. Only the request for its name
  // finds out that it names no material, with eBadMaterialName.
  EXPECT_EQ(entity->setMaterial(drawing.addObject()), QVDB::eOk);
  EXPECT_FALSE(entity->materialId().isNull());
  EXPECT_EQ(entity->material(name), QVDB::eBadMaterialName);
  EXPECT_EQ(entity->setPlotStyleName(QVDB::kPlotStyleNameByBlock), QVDB::eOk);
  EXPECT_EQ(drawing.impl(entity)->plotStyleNameType(), 1);
  EXPECT_EQ(entity->blockId(), drawing.modelSpace);
  QVGeExtents3d extents;
  // From here to transformBy the entity answers as a kind without geometry: with a status, not an
  // exception. Callers can test for eNotApplicable, whereas the operations in
  // OperationsThatAreNotImplemented throw.
  EXPECT_EQ(entity->getGeomExtents(extents), QVDB::eInvalidExtents);
  QVGePlane plane;
  QVDB::Planarity planarity;
  EXPECT_EQ(entity->getPlane(plane, planarity), QVDB::eNotApplicable);
  EXPECT_FALSE(entity->isPlanar());
  QVArray<QVRxObject*> pieces;
  EXPECT_EQ(entity->explode(pieces), QVDB::eNotApplicable);
  // Even the identity matrix is refused, so the answer does not depend on what the matrix would
  // do.
  EXPECT_EQ(entity->transformBy(QVGeMatrix3d::kIdentity), QVDB::eNotApplicable);
  // The database's defaults through the entity, from its own database.
  EXPECT_EQ(entity->setDatabaseDefaults(), QVDB::eOk);
  // The call above passes no database and this one names the entity's own; both must be accepted.
  EXPECT_EQ(entity->setDatabaseDefaults(&drawing.db), QVDB::eOk);
  // Properties of another entity.
  TestEntity copy;
  // The copy starts outside a database and still takes the properties, the linetype as an id of
  // the source's drawing.
  EXPECT_EQ(copy.setPropertiesFrom(entity), QVDB::eOk);
  EXPECT_EQ(copy.linetypeId(), dashed);
  // The graphics-modified mark.
  entity->recordGraphicsModified(true);
  EXPECT_TRUE(QVDbObjectImpl::getImpl(entity)->flag(QVDbObjectImpl::kGraphicsModified));
  entity->recordGraphicsModified(false);
  EXPECT_FALSE(QVDbObjectImpl::getImpl(entity)->flag(QVDbObjectImpl::kGraphicsModified));
  // An entity of an old list keeps its stub until it is erased for good.
  EXPECT_TRUE(entity->subErasePermanently());
  // One link is enough: with a previous id and a null next, the entity counts as part of an old
  // list and the answer turns from true to false.
  drawing.impl(entity)->attachEntityStub(dashed, QVDbObjectId());
  EXPECT_FALSE(entity->subErasePermanently());
}

// An entity whose implementation object is no entity implementation.
class BareEntity : public QVDbEntity {
 public:
  // The base is handed an object implementation where an entity one is usual, so the entity
  // methods have to notice that their data are missing.
  BareEntity() : QVDbEntity(new QVDbObjectImpl) {}
};

TEST_F(EntityInterface, WithoutAnEntityImplementation) {
  BareEntity bare;
  // A number has no null to give, so the index answers 65535, while the id getters below answer
  // with null ids.
  EXPECT_EQ(bare.colorIndex(), 65535);
  EXPECT_TRUE(bare.layerId().isNull());
  EXPECT_TRUE(bare.linetypeId().isNull());
  EXPECT_TRUE(bare.materialId().isNull());
  EXPECT_TRUE(bare.blockId().isNull());
  TestEntity entity;
  // Here the target is complete and the source is not. Such a source is turned down with the same
  // status as a null one.
  EXPECT_EQ(entity.setPropertiesFrom(&bare), QVDB::eInvalidInput);
  EXPECT_EQ(entity.setPropertiesFrom(nullptr), QVDB::eInvalidInput);
}

TEST_F(EntityInterface, OperationsThatAreNotImplemented) {
  TestEntity* entity = drawing.addEntity();
  // Calling through the base type picks the overloads declared in QVDbEntity, whatever names
  // TestEntity declares itself.
  QVDbEntity* e = entity;
  // The paths are never looked at: storage stands in for them.
  alignas(16) static unsigned char storage[256] = {};
  const auto& path = *reinterpret_cast<const QVDbFullSubentPath*>(storage);
  const auto& paths = *reinterpret_cast<const QVDbFullSubentPathArray*>(storage);
  QVGePoint3dArray points;
  QVArray<int> ints;
  QVArray<QVRxObject*> objects;
  QVGeMatrix3d matrix;
  QVGeVector3d vector;
  QVDbGripDataPtrArray grips;
  QVDB::String name;
  // The operation text is the label of the row and also part of the expected message and log line,
  // so it must match the reported name letter by letter. Some names have working overloads:
  // setLayer by id and transformBy with a 3D matrix work, while setLayer by name and transformBy
  // with a 2D matrix are listed here.
  const struct {
    const char* operation;
    std::function<void()> call;
  } cases[] = {
      {"getGripPoints", [&] { e->getGripPoints(points, ints, ints); }},
      {"setLayer", [&] { e->setLayer(L"0"); }},
      {"setLinetype", [&] { e->setLinetype(L"DASHED"); }},
      {"setPlotStyleName", [&] { e->setPlotStyleName(L"Normal"); }},
      {"setMaterial", [&] { e->setMaterial(L"Steel"); }},
      {"explodeGeometry", [&] { e->explodeGeometry(objects); }},
      {"getEcs", [&] { e->getEcs(matrix); }},
      {"castShadows", [&] { e->castShadows(); }},
      {"cloneMeForDragging", [&] { e->cloneMeForDragging(); }},
      {"collisionType", [&] { e->collisionType(); }},
      {"getStretchPoints", [&] { e->getStretchPoints(points); }},
      {"getGsMarkersAtSubentPath", [&] {
         QVArray<long> markers;
         e->getGsMarkersAtSubentPath(path, markers);
       }},
      {"hideMeForDragging", [&] { e->hideMeForDragging(); }},
      {"highlight", [&] { e->highlight(path, false); }},
      {"intersectWith", [&] { e->intersectWith(e, static_cast<QVDB::Intersect>(0), points, 0, 0); }},
      {"isContentSnappable", [&] { e->isContentSnappable(); }},
      {"list", [&] { e->list(); }},
      {"moveGripPointsAt", [&] { e->moveGripPointsAt(ints, vector); }},
      {"moveStretchPointsAt", [&] { e->moveStretchPointsAt(ints, vector); }},
      {"receiveShadows", [&] { e->receiveShadows(); }},
      {"saveAs", [&] { e->saveAs(nullptr, static_cast<QVDB::SaveType>(0)); }},
      {"setCastShadows", [&] { e->setCastShadows(true); }},
      {"setColor", [&] { e->setColor(QVCmColor(), false, &drawing.db); }},
      {"setVisualStyle", [&] { e->setVisualStyle(QVDbObjectId()); }},
      {"subGetGripPoints", [&] { e->subGetGripPoints(grips, 1.0, 1, vector, 0); }},
      {"subList", [&] { e->subList(); }},
      {"subSetDatabaseDefaults", [&] { e->subSetDatabaseDefaults(&drawing.db); }},
      {"subTransformBy", [&] { e->subTransformBy(matrix); }},
      {"transformSubentPathsBy", [&] { e->transformSubentPathsBy(paths, matrix); }},
      {"unhighlight", [&] { e->unhighlight(path, false); }},
      {"draw", [&] { e->draw(); }},
      {"entityColor", [&] { e->entityColor(); }},
      {"getCompoundObjectTransform", [&] { e->getCompoundObjectTransform(matrix); }},
      {"boundingBoxIntersectWith",
       [&] { e->boundingBoxIntersectWith(e, static_cast<QVDB::Intersect>(0), points, 0, 0); }},
      {"addSubentPaths", [&] { e->addSubentPaths(paths); }},
      {"getPlotStyleNameId", [&] { e->getPlotStyleNameId(); }},
      {"popHighlight", [&] { e->popHighlight(path); }},
      {"visualStyleId", [&] { e->visualStyleId(); }},
      {"plotStyleName", [&] { e->plotStyleName(name); }},
      {"bounds", [&] {
         QVGeExtents3d extents;
         e->bounds(extents);
       }},
      {"transformBy", [&] { e->transformBy(QVGeMatrix2d()); }},
      {"applyPartialUndo", [&] { e->applyPartialUndo(nullptr, nullptr); }},
      {"drawable", [&] { e->drawable(); }},
      {"subGetClassID", [&] { e->subGetClassID(nullptr); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    // The log is emptied for each row; otherwise a line left by an earlier row could satisfy the
    // check below.
    qvtest::clearLoggedLines();
    try {
      c.call();
      ADD_FAILURE() << "no report";
    } catch (const std::logic_error& error) {
      EXPECT_EQ(std::string(error.what()),
                std::string("The method or operation '") + c.operation + "' is not implemented.");
    }
    // The report goes two ways, as an exception for the caller and as a line in the "dev" log.
    // This check also runs after a call that returned, since ADD_FAILURE does not end the test.
    EXPECT_TRUE(qvtest::logged("dev", std::string("not implemented ") + c.operation));
  }
}

}  // namespace
