// The common data of an entity in memory: the defaults an entity outside a
// database answers, the database values an entity of one takes and keeps,
// colours with their colour objects, the given-properties flags and what
// setDatabaseDefaults does with them, copies, the owner walk, the normal
// check, the transformation defaults and the material mapper.
#include <QV/Base/Array.h>
#include <QV/Db/DbColor.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryWithDefault.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbUtils.h>
#include <QV/Db/DbMaterial.h>
#include <QV/Db/DbPlaceHolder.h>
#include <QV/Db/ResBuf.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePlane.h>
#include <QV/Gi/GiMapper.h>

#include "Database/StartupClasses.h"
#include "support/TestColors.h"
#include "Database/DatabaseImpl.h"
#include "Entity/EntityImpl.h"
#include "QvLogCapture.h"
#include "support/EntityDrawing.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::EntityDrawing;
using qvtest::TestEntity;
using Lines = std::vector<std::string>;

using qvtest::namedColor;

// Returns a reference into the database itself: what a test writes through it takes effect at
// once, and it must not be used after the database is gone.
QVDbDatabaseHeader& headerOf(QVDbDatabase& db) { return QVDbDatabaseImpl::getImpl(&db)->header(); }

Lines xData(const QVDbObject& object, const wchar_t* app) {
  // The chain belongs to the caller. It is turned into strings first and released afterwards,
  // because relRb frees the nodes the description reads. An application without data gives an
  // empty list.
  resbuf* chain = object.xData(app);
  Lines lines = qvtest::describeChain(chain);
  relRb(chain);
  return lines;
}

class EntityProperties : public ::testing::Test {
 protected:
  // The main drawing of each test. Tests that need a second database make another EntityDrawing of
  // their own.
  EntityDrawing drawing;
};

TEST(EntityDefaults, AnEntityOutsideADatabase) {
  // No drawing is set up in this test, so the classes are registered by hand before the first
  // entity is made.
  qvtest::registerObjectClasses();
  TestEntity entity;
  QVDbEntityImpl* impl = QVDbEntityImpl::getImpl(&entity);
  EXPECT_TRUE(impl->layerId().isNull());
  EXPECT_TRUE(impl->linetypeId().isNull());
  // The string starts with old text to show that a failing getter empties it and does not leave
  // the caller with a stale name.
  QVDB::String name(L"stale");
  EXPECT_EQ(impl->linetype(name), QVDB::eBadLinetypeName);
  EXPECT_TRUE(name.isEmpty());
  name = L"stale";
  EXPECT_EQ(impl->material(name), QVDB::eBadMaterialName);
  EXPECT_TRUE(name.isEmpty());
  EXPECT_FALSE(impl->isAnnotative());
  EXPECT_FALSE(impl->isAnnotativeForRendering());
  EXPECT_TRUE(impl->subWorldDraw(nullptr));
  QVGeExtents3d extents;
  EXPECT_EQ(impl->getGeomExtents(extents), QVDB::eInvalidExtents);
  QVGePlane plane;
  // Preset to a known value so that the check after getPlane can tell that a refused call leaves
  // the argument as it was.
  QVDB::Planarity planarity = QVDB::kLinear;
  EXPECT_EQ(impl->getPlane(plane, planarity), QVDB::eNotApplicable);
  EXPECT_EQ(planarity, QVDB::kLinear);
  EXPECT_FALSE(impl->isPlanar());
  QVArray<QVRxObject*> pieces;
  EXPECT_EQ(impl->subExplode(pieces), QVDB::eNotApplicable);
  // Colour index 256, scale 1.0 and weight index 29 are the values of an entity nobody has set
  // anything on. DatabaseDefaultsFillWhatWasNotGiven expects the same numbers wherever the
  // database's value must not be taken.
  EXPECT_EQ(impl->colorIndex(), 256);
  EXPECT_EQ(impl->linetypeScale(), 1.0);
  EXPECT_EQ(impl->lineWeightIndex(), 29);
  EXPECT_EQ(impl->thickness(), 0.0);
  // The setter reports success although the value is not kept: the common data have no thickness,
  // and the getter goes on answering 0.0.
  EXPECT_EQ(impl->setThickness(3.0), QVDB::eOk);
  EXPECT_EQ(impl->thickness(), 0.0);
  EXPECT_EQ(impl->givenFlags(), 0);
  EXPECT_EQ(impl->subVisibility(), QVDB::kVisible);
  // This one is a runtime_error, while the operations below throw logic_error. Neither type
  // derives from the other, so the two checks cannot be swapped.
  EXPECT_THROW(impl->subViewportDraw(nullptr), std::runtime_error);
  // The plus turns each lambda, which captures nothing, into a plain function pointer. Without it
  // the three would have different types and could not share one braced list.
  for (auto op : {+[](QVDbEntityImpl* e) {
                    QVGeExtents3d x;
                    e->bounds(x);
                  },
                  +[](QVDbEntityImpl* e) { e->transformBy(QVGeMatrix2d()); },
                  +[](QVDbEntityImpl* e) {
                    QVDB::String s;
                    e->plotStyleName(s);
                  }})
    EXPECT_THROW(op(impl), std::logic_error);
}

TEST_F(EntityProperties, AnEntityOfADatabaseTakesAndKeepsItsDefaults) {
  TestEntity* entity = drawing.addEntity();
  QVDbEntityImpl* impl = drawing.impl(entity);
  // The stored id has to be looked at before layerId() is called. The getter writes the default it
  // finds into the entity, so the stored id goes from null to layer zero by being asked for.
  EXPECT_TRUE(impl->storedLayerId().isNull());
  EXPECT_EQ(impl->layerId(), drawing.layerZero);
  EXPECT_EQ(impl->storedLayerId(), drawing.layerZero);
  // The linetype works the same way, with ByLayer as the default that is stored on the first
  // request.
  EXPECT_EQ(impl->linetypeId(), drawing.byLayer);
  EXPECT_EQ(impl->storedLinetypeId(), drawing.byLayer);
  QVDB::String name;
  EXPECT_EQ(impl->layer(name), QVDB::eOk);
  EXPECT_EQ(name, QVDB::String(L"0"));
  EXPECT_EQ(impl->linetype(name), QVDB::eOk);
  EXPECT_EQ(name, QVDB::String(L"ByLayer"));
  // An id of another database is given, not kept.
  EntityDrawing other;
  // The foreign entity starts from a null layer and must answer with layer zero of its own
  // database, not with that of the fixture's drawing.
  TestEntity* foreign = other.addEntity();
  drawing.impl(foreign)->setLayer(QVDbObjectId(), false);
  EXPECT_EQ(drawing.impl(foreign)->layerId(), other.layerZero);
}

TEST_F(EntityProperties, LinetypesByName) {
  TestEntity* entity = drawing.addEntity();
  QVDbEntityImpl* impl = drawing.impl(entity);
  const QVDbObjectId dashed = drawing.addLinetype(L"DASHED");
  impl->setLinetypeWithCheck(QVDB::String(L"DASHED"));
  EXPECT_EQ(impl->storedLinetypeId(), dashed);
  // An unknown name is no error here. The entity falls back to ByLayer and does not keep the
  // DASHED it had before.
  impl->setLinetypeWithCheck(QVDB::String(L"NOSUCH"));
  EXPECT_EQ(impl->storedLinetypeId(), drawing.byLayer);
  TestEntity loose;
  try {
    // Without a database there is no table to look the name up in, so the call throws and does not
    // fall back to ByLayer.
    QVDbEntityImpl::getImpl(&loose)->setLinetypeWithCheck(QVDB::String(L"DASHED"));
    ADD_FAILURE() << "no database";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Database is null");
  }
  // The setters take the database of the id for an entity without one.
  QVDbEntityImpl::getImpl(&loose)->setLayer(drawing.layerZero, false);
  // The layer's id brings its database along, and from here on the entity belongs to it. The check
  // for "Database is null" has to come before this step.
  EXPECT_EQ(QVDbEntityImpl::getImpl(&loose)->database(), &drawing.db);
}

TEST_F(EntityProperties, SettersMarkWhatWasGiven) {
  // Each row runs one setter on a fresh entity, and the whole flag byte is compared, so a setter
  // that marked a second property would fail as well. The marks decide later what
  // setDatabaseDefaults may overwrite.
  const struct {
    const char* label;
    void (*set)(QVDbEntityImpl*);
    std::uint8_t given;
  } cases[] = {
      {"colour", [](QVDbEntityImpl* e) { e->setColor(namedColor(0xC3000005u, nullptr, nullptr), false); }, 0x04},
      {"colour index", [](QVDbEntityImpl* e) { e->setColorIndex(3, false); }, 0x04},
      {"colour index none", [](QVDbEntityImpl* e) { e->setColorIndex(257, false); }, 0},
      {"transparency", [](QVDbEntityImpl* e) { e->setTransparency(QVCmTransparency(0x0200007Fu), false); }, 0x08},
      {"line weight", [](QVDbEntityImpl* e) { e->setLineWeight(QVDB::kLnWt050, false); }, 0x10},
      {"plot style", [](QVDbEntityImpl* e) { e->setPlotStyleName(QVDB::kPlotStyleNameByBlock, QVDbObjectId(), false); },
       0x20},
      {"linetype scale", [](QVDbEntityImpl* e) { e->setLinetypeScale(2.0, false); }, 0},
      {"visibility", [](QVDbEntityImpl* e) { e->subSetVisibility(QVDB::kInvisible, false); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    QVDbEntityImpl* impl = drawing.impl(drawing.addEntity());
    // Index 257 leaves the colour unmarked, so the database's colour can still replace it later.
    // The linetype scale sets no mark either; the 0x02 that setDatabaseDefaults heeds for the
    // scale is put in directly by its own test.
    c.set(impl);
    EXPECT_EQ(impl->givenFlags(), c.given);
  }
}

TEST_F(EntityProperties, StoredValuesOfTheSetters) {
  QVDbEntityImpl* impl = drawing.impl(drawing.addEntity());
  impl->setLineWeight(QVDB::kLnWt050, false);
  // The entity keeps an index into the table of weights, not the weight itself, so the index is
  // translated back before comparing.
  EXPECT_EQ(QVDbUtils::lineWeightByIndex(impl->lineWeightIndex()), QVDB::kLnWt050);
  // A weight of no table entry is by layer.
  impl->setLineWeight(static_cast<QVDB::LineWeight>(7), false);
  // The value 7 is not in the table, and the index becomes 29, the same as on an untouched entity.
  EXPECT_EQ(impl->lineWeightIndex(), 29);
  impl->setTransparency(QVCmTransparency(0x0200007Fu), false);
  EXPECT_EQ(impl->transparency().value(), 0x0200007Fu);
  const QVDbObjectId style = drawing.addObject();
  impl->setPlotStyleName(QVDB::kPlotStyleNameById, style, false);
  EXPECT_EQ(impl->storedPlotStyleId(), style);
  impl->setPlotStyleName(QVDB::kPlotStyleNameByBlock, QVDbObjectId(), false);
  // Changing to by block replaces the type alone. The id from the step before stays stored
  // although the type no longer points to it, so a reader must look at the type first.
  EXPECT_EQ(impl->storedPlotStyleId(), style);
  EXPECT_EQ(impl->plotStyleNameType(), QVDB::kPlotStyleNameByBlock);
  impl->subSetVisibility(QVDB::kInvisible, false);
  // The comparison is for equality, so switching visibility must leave no other bit behind;
  // switching it back returns the flags to 0.
  EXPECT_EQ(impl->entityFlags(), QVDbEntityImpl::kInvisibleFlag);
  impl->subSetVisibility(QVDB::kVisible, false);
  EXPECT_EQ(impl->entityFlags(), 0);
  // There are three places for visual styles, numbered 0 to 2.
  for (int type = 0; type < 3; ++type) {
    const QVDbObjectId id = drawing.addObject();
    EXPECT_EQ(impl->setVisualStyle(id, type, false), QVDB::eOk);
    EXPECT_EQ(impl->visualStyleId(type), id);
  }
  // One past the end and one before the start are refused with a status. The getter has no status
  // to give and answers a null id.
  EXPECT_EQ(impl->setVisualStyle(style, 3, false), QVDB::eInvalidInput);
  EXPECT_EQ(impl->setVisualStyle(style, -1, false), QVDB::eInvalidInput);
  EXPECT_TRUE(impl->visualStyleId(3).isNull());
}

TEST_F(EntityProperties, MaterialKindAndName) {
  // In place of start-up's description, the class that makes materials.
  if (QVDbMaterial::desc() != nullptr)
    QVDbMaterial::rxUninit();
  // The class description is global to the process. It is exchanged here for the length of this
  // test and put back at the end, so that later tests find the one from start-up.
  QVDbMaterial::rxInit();
  {
    // The drawing lives in a block of its own so that its materials are destroyed while their
    // class is still registered.
    EntityDrawing local;
    QVDbEntityImpl* impl = local.impl(local.addEntity());
    auto* materials = new QVDbDictionary;
    local.root->setAt(L"ACAD_MATERIAL", materials);
    auto* steel = new QVDbMaterial;
    // setAt returns the id of the new entry. The pointer stays in use below to rename the
    // material.
    const QVDbObjectId steelId = materials->setAt(L"Steel", steel);
    const QVDbObjectId current = materials->setAt(L"Current", new QVDbMaterial);
    // Makes this material the drawing's current one, which the kind below depends on.
    headerOf(local.db).m_CMATERIAL = current;
    const struct {
      QVDbObjectId id;
      // The kind follows from comparing the entity's id with the current material: Steel is
      // neither null nor current and gives 3, while the current one and a null id give 0. The id
      // itself is returned as stored in each case.
      int kind;
    } cases[] = {{steelId, 3}, {current, 0}, {QVDbObjectId(), 0}};
    for (const auto& c : cases) {
      impl->setMaterial(c.id, false);
      EXPECT_EQ(impl->materialId(), c.id);
      EXPECT_EQ(impl->materialKind(), c.kind);
    }
    impl->setMaterial(steelId, false);
    QVDB::String name;
    EXPECT_EQ(impl->material(name), QVDB::eOk);
    EXPECT_EQ(name, QVDB::String(L"Steel"));
    // The dictionary's key, not the stored name, is the material's name.
    EXPECT_EQ(steel->setName(L"Iron"), QVDB::eOk);
    EXPECT_EQ(impl->material(name), QVDB::eOk);
    EXPECT_EQ(name, QVDB::String(L"Iron"));
    // An empty name cannot be a key. The rename is refused and the old key stays, so the entity
    // still reads Iron.
    EXPECT_EQ(steel->setName(L""), QVDB::eInvalidKey);
    EXPECT_EQ(impl->material(name), QVDB::eOk);
    EXPECT_EQ(name, QVDB::String(L"Iron"));
    QVDbMaterial loose;
    // Without a dictionary there is no key to change: setting the name succeeds, but reading it
    // throws.
    EXPECT_EQ(loose.setName(L"Loose"), QVDB::eOk);
    EXPECT_THROW(loose.name(), std::logic_error);
    EXPECT_EQ(loose.queryX(QVDbMaterial::desc()), &loose);
  }
  QVDbMaterial::rxUninit();
  // Runs after the material class has been unregistered and brings back the start-up description
  // under its registered name.
  restoreStartupClass(QVDB::String(L"AcDbMaterial"));
}

TEST_F(EntityProperties, ANamedColourRefersToItsColourObject) {
  // The word holds the RGB value FF4000 under the top byte C2, and the two names say which colour
  // of which book it is.
  const QVCmColor fire = namedColor(0xC2FF4000u, L"FIRE", L"BOOK");
  QVDbEntityImpl* first = drawing.impl(drawing.addEntity());
  first->setColor(fire, false);
  // The checks below compare other ids with this one, so a null must stop the test here.
  ASSERT_FALSE(first->colorBookId().isNull());
  // Comparing whole colours includes the names. The entity stores the word and a reference, and
  // the names come back through the colour object.
  EXPECT_EQ(first->color(), fire);
  EXPECT_EQ(first->entityColor().getRGBM(), 0xC2FF4000u);
  EXPECT_EQ(first->entityColorWord().getRGBM(), 0xC2FF4000u);
  // The colour dictionary holds it under its key.
  auto* colors = dynamic_cast<QVDbDictionary*>(drawing.db.colorDictionaryId(false).openObject());
  ASSERT_NE(colors, nullptr);
  QVDbObjectId entry;
  // The key is the book, a dollar sign and the colour name. Both names are needed, since two books
  // may use the same colour name.
  EXPECT_EQ(colors->getAt(L"BOOK$FIRE", entry), QVDB::eOk);
  EXPECT_EQ(entry, first->colorBookId());
  // A second entity of the colour shares the entry.
  QVDbEntityImpl* second = drawing.impl(drawing.addEntity());
  second->setColor(fire, false);
  EXPECT_EQ(second->colorBookId(), entry);
  // One entry after two entities shows that the second setColor found the existing object and did
  // not add another.
  EXPECT_EQ(colors->numEntries(), 1u);
  // An entry of another colour under the key is not taken.
  QVDbEntityImpl* other = drawing.impl(drawing.addEntity());
  // Same names but a different value, 000001 against FF4000. Taking the entry would change this
  // entity's colour, so the reference stays null, and without it the name is lost.
  other->setColor(namedColor(0xC2000001u, L"FIRE", L"BOOK"), false);
  EXPECT_TRUE(other->colorBookId().isNull());
  EXPECT_EQ(other->color().colorName(), QVDB::String());
  // An index drops the reference.
  first->setColorIndex(4, false);
  // The reference must go together with the named colour; if it stayed, the entity would hold an
  // index and a colour object that contradict each other.
  EXPECT_TRUE(first->colorBookId().isNull());
  EXPECT_EQ(first->color().color(), 0xC3000004u);
  // Outside a database a named colour keeps its word only.
  TestEntity loose;
  QVDbEntityImpl::getImpl(&loose)->setColor(fire, false);
  EXPECT_TRUE(QVDbEntityImpl::getImpl(&loose)->colorBookId().isNull());
  EXPECT_EQ(QVDbEntityImpl::getImpl(&loose)->color().color(), 0xC2FF4000u);
  // The value 257 is accepted as no colour, while 258 is beyond the range and throws.
  EXPECT_THROW(QVDbEntityImpl::getImpl(&loose)->setColorIndex(258, false), std::logic_error);
}

TEST_F(EntityProperties, TheOwnerWalkStopsAtWhatDoesNotOpen) {
  // A stub without an object stands for a block record not read.
  QVDbObjectId unread;
  // Asking for handle 0x7777 with true makes the id although no object has that handle, which is
  // the state met in the middle of reading a file.
  drawing.db.getAcDbObjectId(unread, true, QVDbHandle(0x7777));
  TestEntity* inner = drawing.addEntity();
  TestEntity* outer = drawing.addEntity(unread);
  // The owners now run from inner to outer to the unread id. The walk passes the entity in between
  // and returns the first id that does not open, without insisting that it is a block.
  QVDbObjectImpl::getImpl(inner)->setOwnerId(outer->objectId());
  EXPECT_EQ(drawing.impl(inner)->blockId(), unread);
  // A chain that ends gives none, and so does a ring.
  QVDbObjectImpl::getImpl(outer)->setOwnerId(QVDbObjectId());
  EXPECT_TRUE(drawing.impl(inner)->blockId().isNull());
  // Inner and outer now own each other. The walk has to notice that it goes round, or the call
  // would not return.
  QVDbObjectImpl::getImpl(outer)->setOwnerId(inner->objectId());
  EXPECT_TRUE(drawing.impl(inner)->blockId().isNull());
  TestEntity loose;
  EXPECT_TRUE(QVDbEntityImpl::getImpl(&loose)->blockId().isNull());
}

TEST_F(EntityProperties, PropertiesCopiedFromAnotherEntity) {
  // The source gets values that differ from the defaults, so a property the copy left out would
  // show up as a default in the target.
  QVDbEntityImpl* source = drawing.impl(drawing.addEntity());
  const QVDbObjectId layer = drawing.addLayer(L"WALLS");
  const QVDbObjectId dashed = drawing.addLinetype(L"DASHED");
  const QVDbObjectId style = drawing.addObject();
  const QVDbObjectId material = drawing.addObject();
  source->setLayer(layer, false);
  source->setLinetype(dashed, false);
  source->setColorIndex(5, false);
  source->setTransparency(QVCmTransparency(0x02000010u), false);
  source->setLinetypeScale(4.0, false);
  source->setLineWeight(QVDB::kLnWt030, false);
  source->setPlotStyleId(style);
  // A negative type can be stored through the raw setter. The copy does not take it over as it is:
  // -2 arrives as 0.
  source->setPlotStyleNameType(-2);
  source->setEntityFlags(0x1F | 0x80);
  source->setMaterialId(material);
  TestEntity target;
  QVDbEntityImpl* impl = QVDbEntityImpl::getImpl(&target);
  // Both sides carry 0x80 before the copy and the source adds 0x1F, so the target must end at 0x80
  // | 0x1F = 0x9F.
  impl->setEntityFlags(0x80);
  EXPECT_EQ(impl->setPropertiesFrom(source, false), QVDB::eOk);
  // The target had no database and takes the source's, since the copied ids belong to that
  // drawing.
  EXPECT_EQ(impl->database(), &drawing.db);
  EXPECT_EQ(impl->storedLayerId(), layer);
  EXPECT_EQ(impl->storedLinetypeId(), dashed);
  EXPECT_EQ(impl->colorIndex(), 5);
  EXPECT_EQ(impl->transparencyWord(), 0x02000010u);
  EXPECT_EQ(impl->linetypeScale(), 4.0);
  EXPECT_EQ(impl->lineWeightIndex(), source->lineWeightIndex());
  EXPECT_EQ(impl->storedPlotStyleId(), style);
  EXPECT_EQ(impl->plotStyleNameType(), 0);
  // The other marks are copied from the source, but the plot-style mark is set on the target
  // whether or not the source has it.
  EXPECT_EQ(impl->givenFlags(), source->givenFlags() | QVDbEntityImpl::kGivenPlotStyle);
  EXPECT_EQ(impl->entityFlags(), 0x9F);
  EXPECT_EQ(impl->storedMaterialId(), material);
}

// One row of the defaults table: given is the flag byte the entity starts with, and a true in the
// list below it means that the database's value is expected to be taken.
struct DefaultsCase {
  const char* label;
  std::uint8_t given;
  bool color, scale, weight, plotStyle, transparency;
};

TEST_F(EntityProperties, DatabaseDefaultsFillWhatWasNotGiven) {
  // The header values set here differ from the values of a new entity, for example scale 2.5
  // against 1.0, so each check can tell which side won.
  QVDbDatabaseHeader& header = headerOf(drawing.db);
  const QVDbObjectId clayer = drawing.addLayer(L"CURRENT");
  const QVDbObjectId celtype = drawing.addLinetype(L"CENTER");
  const QVDbObjectId cmaterial = drawing.addObject();
  const QVDbObjectId cepsnid = drawing.addObject();
  header.m_CLAYER = clayer;
  header.m_CELTYPE = celtype;
  header.m_CMATERIAL = cmaterial;
  header.m_CECOLOR.setColorIndex(3);
  header.m_CELTSCALE = 2.5;
  header.m_CELWEIGHT = QVDB::kLnWt035;
  header.m_CEPSNTYPE = 2;
  header.m_CEPSNID = cepsnid;
  header.m_CSHADOW = 6;
  header.m_CETRANSPARENCY = QVCmTransparency(0x02000020u);
  const DefaultsCase cases[] = {
      {"nothing given", 0, true, true, true, true, true},
      {"colour given", 0x04, false, true, true, true, true},
      {"scale given", 0x02, true, false, true, true, true},
      {"weight given", 0x10, true, true, false, true, true},
      {"plot style given", 0x20, true, true, true, false, true},
      {"transparency given", 0x08, true, true, true, true, false},
      {"all given", 0x7E, false, false, false, false, false},
  };
  for (const DefaultsCase& c : cases) {
    SCOPED_TRACE(c.label);
    TestEntity entity;
    QVDbEntityImpl* impl = QVDbEntityImpl::getImpl(&entity);
    // The flags are set directly, without giving values. A property marked as given therefore
    // shows its untouched default afterwards, such as 256 for the colour.
    impl->setGivenFlags(c.given);
    // Starts invisible so that the visibility check further down proves that the call makes the
    // entity visible again.
    impl->subSetVisibility(QVDB::kInvisible, false);
    ASSERT_EQ(impl->setDatabaseDefaults(&drawing.db, false), QVDB::eOk);
    EXPECT_EQ(impl->database(), &drawing.db);
    // Layer, linetype and material are taken in each row, even with 0x7E, so no mark in this table
    // protects them.
    EXPECT_EQ(impl->storedLayerId(), clayer);
    EXPECT_EQ(impl->storedLinetypeId(), celtype);
    EXPECT_EQ(impl->materialId(), cmaterial);
    // The material is the drawing's current one, which counts as kind 0.
    EXPECT_EQ(impl->materialKind(), 0);
    EXPECT_EQ(impl->colorIndex(), c.color ? 3 : 256);
    EXPECT_EQ(impl->linetypeScale(), c.scale ? 2.5 : 1.0);
    EXPECT_EQ(impl->lineWeightIndex(), c.weight ? QVDbUtils::lineWeightIndex(QVDB::kLnWt035) : 29);
    EXPECT_EQ(impl->plotStyleNameType(), c.plotStyle ? 2 : 0);
    // The mark for the plot style holds back the type alone. The id from the header is stored even
    // in the rows where the type stays 0.
    EXPECT_EQ(impl->storedPlotStyleId(), cepsnid);
    EXPECT_EQ(impl->transparencyWord(), c.transparency ? 0x02000020u : 0u);
    // Always: the shadow flags and visibility.
    EXPECT_EQ(impl->shadowFlags(), 2);
    EXPECT_EQ(impl->subVisibility(), QVDB::kVisible);
    // The plot style counts as given after the call in each row, so a second call would leave its
    // type alone.
    EXPECT_NE(impl->givenFlags() & QVDbEntityImpl::kGivenPlotStyle, 0);
  }
  // A colour of none is no given colour: the database's comes later.
  TestEntity none;
  QVDbEntityImpl* impl = QVDbEntityImpl::getImpl(&none);
  // Setting 257 leaves no mark, so the defaults treat the colour as not given and bring in the
  // header's 3.
  impl->setColorIndex(257, false);
  impl->setDatabaseDefaults(&drawing.db, false);
  EXPECT_EQ(impl->colorIndex(), 3);
  // A named current colour refers to its colour object.
  header.m_CECOLOR = namedColor(0xC2123456u, L"CURRENT", L"BOOK");
  TestEntity current;
  QVDbEntityImpl::getImpl(&current)->setDatabaseDefaults(&drawing.db, false);
  // Equality includes the names, which the entity can answer only through a colour object. Taking
  // the defaults must therefore do the same work as setColor and not just copy the word.
  EXPECT_EQ(QVDbEntityImpl::getImpl(&current)->color(), header.m_CECOLOR);
  EXPECT_FALSE(QVDbEntityImpl::getImpl(&current)->colorBookId().isNull());
}

TEST_F(EntityProperties, DatabaseDefaultsNeedTheEntitysDatabase) {
  TestEntity loose;
  QVDbEntityImpl* impl = QVDbEntityImpl::getImpl(&loose);
  try {
    // A null database means the entity's own, and this entity has none. The problem is reported by
    // an exception whose text is the name of a status, not by the returned status.
    impl->setDatabaseDefaults(nullptr, false);
    ADD_FAILURE() << "no database";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "eNoDatabase");
  }
  QVDbEntityImpl* resident = drawing.impl(drawing.addEntity());
  EntityDrawing other;
  try {
    // An entity that already lives in a drawing cannot take ids from another one, so a different
    // database is refused, again by an exception.
    resident->setDatabaseDefaults(&other.db, false);
    ADD_FAILURE() << "another database";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "eWrongDatabase");
  }
  // Null is fine for an entity that has a database; the call uses that one.
  EXPECT_EQ(resident->setDatabaseDefaults(nullptr, false), QVDB::eOk);
}

TEST_F(EntityProperties, PlotStylesDefaultToTheDictionarysDefault) {
  QVDbEntityImpl* impl = drawing.impl(drawing.addEntity());
  // Without the dictionary the drawing gets one, "Normal" its default.
  const QVDbObjectId normal = impl->plotStyleId();
  ASSERT_FALSE(normal.isNull());
  EXPECT_EQ(impl->storedPlotStyleId(), normal);
  auto* names =
      dynamic_cast<QVDbDictionaryWithDefault*>(drawing.db.getPlotStyleNameDictionaryId(false).openObject());
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(names->defaultId(), normal);
  QVDbObjectId entry;
  EXPECT_EQ(names->getAt(L"Normal", entry), QVDB::eOk);
  EXPECT_EQ(entry, normal);
  // During a file pass nothing is made.
  EntityDrawing reading;
  QVDbEntityImpl* read = reading.impl(reading.addEntity());
  // With a filer controller in place the database counts as being read or written. The getter then
  // gives a null id and leaves the dictionary unmade.
  reading.db.setFilerController(&reading.controller(33));
  EXPECT_TRUE(read->plotStyleId().isNull());
  EXPECT_TRUE(reading.db.getPlotStyleNameDictionaryId(false).isNull());
  // Takes the controller away again before the drawing goes out of scope.
  reading.db.setFilerController(nullptr);
}

TEST_F(EntityProperties, PlotStyleNamesFoundOrAdded) {
  QVDbObjectId id;
  // The conditions are met one at a time. A missing database gives one status, and a drawing still
  // in colour-dependent mode gives another before the name is looked up at all.
  EXPECT_EQ(qvDbPlotStyleNameId(nullptr, QVDB::String(L"Fine"), id), QVDB::eNoDatabase);
  EXPECT_EQ(qvDbPlotStyleNameId(&drawing.db, QVDB::String(L"Fine"), id), QVDB::ePlotStyleInColorDependentMode);
  headerOf(drawing.db).m_PSTYLEMODE = false;
  // This status does not mean failure: the name was not there, so it was added, and id holds the
  // new entry. A caller that gives up on anything but eOk would lose it.
  EXPECT_EQ(qvDbPlotStyleNameId(&drawing.db, QVDB::String(L"Fine"), id), QVDB::eKeyNotFound);
  ASSERT_FALSE(id.isNull());
  QVDbObjectId again;
  // The second call finds the entry the first one made and returns the same id, this time with
  // eOk.
  EXPECT_EQ(qvDbPlotStyleNameId(&drawing.db, QVDB::String(L"Fine"), again), QVDB::eOk);
  EXPECT_EQ(again, id);
  // A plain dictionary under the name names no plot styles.
  EntityDrawing plain;
  QVDbDatabaseImpl::getImpl(&plain.db)->header().m_PSTYLEMODE = false;
  plain.root->setAt(L"ACAD_PLOTSTYLENAME", new QVDbDictionary);
  // An object of the wrong kind under the expected key is reported and not replaced. A dictionary
  // without a default is not enough for plot styles.
  EXPECT_EQ(qvDbPlotStyleNameId(&plain.db, QVDB::String(L"Fine"), id), QVDB::eBadPlotStyleName);
}

TEST_F(EntityProperties, LinksOfOldEntityListsAttachAndDetach) {
  QVDbEntityImpl* impl = drawing.impl(drawing.addEntity());
  // An entity has no stub until it gets a link, so code that reads the links must check for null
  // first.
  EXPECT_EQ(impl->entityStub(), nullptr);
  const QVDbObjectId previous = drawing.addObject();
  impl->attachEntityStub(previous, QVDbObjectId());
  ASSERT_NE(impl->entityStub(), nullptr);
  EXPECT_EQ(impl->entityStub()->previous, previous);
  // Attaching two null ids removes the stub; an entity does not keep one with nothing in it.
  impl->attachEntityStub(QVDbObjectId(), QVDbObjectId());
  EXPECT_EQ(impl->entityStub(), nullptr);
  impl->attachEntityStub(previous, previous);
  // The links are returned by value, so they can still be read after the entity has given up its
  // stub.
  const QVDbEntityStub taken = impl->detachEntityStub();
  EXPECT_EQ(taken.previous, previous);
  EXPECT_EQ(taken.next, previous);
  EXPECT_EQ(impl->entityStub(), nullptr);
}

TEST_F(EntityProperties, DeepCopiesTakeTheCommonData) {
  QVDbEntityImpl* source = drawing.impl(drawing.addEntity());
  source->setColorIndex(6, false);
  source->setLinetypeScale(3.0, false);
  source->setVisualStyle(drawing.addObject(), 2, false);
  source->attachEntityStub(drawing.addObject(), QVDbObjectId());
  // Asking for a buffer of 4 bytes sizes the saved graphics and returns the place to fill, which
  // the later checks read back as size 4 and value 0x11.
  std::memset(source->getGrDataBuffer(4), 0x11, 4);
  TestEntity copy;
  QVDbEntityImpl* impl = QVDbEntityImpl::getImpl(&copy);
  impl->deepCopy(source);
  EXPECT_EQ(impl->colorIndex(), 6);
  EXPECT_EQ(impl->linetypeScale(), 3.0);
  EXPECT_EQ(impl->visualStyleId(2), source->visualStyleId(2));
  ASSERT_NE(impl->entityStub(), nullptr);
  // A deep copy carries over the links of an old list, and the source keeps its own, as the
  // comparison of the two shows.
  EXPECT_EQ(impl->entityStub()->previous, source->entityStub()->previous);
  EXPECT_TRUE(impl->entityStub()->next.isNull());
  EXPECT_EQ(impl->getGraphicData().size(), 4u);
  // Onto itself the saved graphics stay.
  source->deepCopy(source);
  EXPECT_EQ(source->getGraphicData().size(), 4u);
  EXPECT_EQ(source->getGraphicData()[3], 0x11);
  // A hand-over moves the links.
  TestEntity target;
  // A hand-over differs from a copy: afterwards the links are with the target and the source has
  // none.
  source->subHandOverTo(QVDbEntityImpl::getImpl(&target));
  EXPECT_EQ(source->entityStub(), nullptr);
  EXPECT_NE(QVDbEntityImpl::getImpl(&target)->entityStub(), nullptr);
}

TEST_F(EntityProperties, CopiesOfAPlainEntityLeaveNoneOfTheRarerData) {
  // The target holds what few entities have; the source has none of it.
  QVDbEntityImpl* target = drawing.impl(drawing.addEntity());
  target->setVisualStyle(drawing.addObject(), 0, false);
  target->attachEntityStub(drawing.addObject(), QVDbObjectId());
  std::memset(target->getGrDataBuffer(2), 0x22, 2);
  target->addPersistentReactor(drawing.addObject());
  // The mapper is stored as extended data, and so it gives the target the store that the ASSERT
  // below looks for.
  QVGiMapper mapper;
  mapper.setProjection(QVGiMapper::kBox);
  ASSERT_EQ(target->setMaterialMapper(mapper, false), QVDB::eOk);
  ASSERT_TRUE(target->hasXDataStore());
  QVDbEntityImpl* plain = drawing.impl(drawing.addEntity());
  // The copy replaces and does not merge: what the source lacks must be cleared in the target, or
  // it would keep links, reactors and graphics of its former self.
  target->deepCopy(plain);
  EXPECT_TRUE(target->visualStyleId(0).isNull());
  EXPECT_EQ(target->entityStub(), nullptr);
  EXPECT_TRUE(target->getGraphicData().empty());
  EXPECT_TRUE(target->reactors().empty());
  EXPECT_FALSE(target->hasXDataStore());
}

TEST(EntityDefaults, SavedGraphicsResizeWithZeros) {
  qvtest::registerObjectClasses();
  TestEntity entity;
  QVDbEntityImpl* impl = QVDbEntityImpl::getImpl(&entity);
  impl->getGraphicData(3)[0] = 9;
  EXPECT_EQ(impl->getGraphicData().size(), 3u);
  // Growing from 3 to 5 bytes keeps what was written and fills the new end with zeros.
  unsigned char* bytes = impl->getGrDataBuffer(5);
  EXPECT_EQ(bytes[0], 9);
  EXPECT_EQ(bytes[4], 0);
  // Kept graphics are replayed by the proxy-graphics drawer: five bytes are
  // too few for the stream's header, which ends the draw before any
  // primitive.
  qvtest::clearLoggedLines();
  // Data that are too short end the drawing early but do not make it fail: the result is still
  // true, and the log is where the problem shows.
  EXPECT_TRUE(impl->subWorldDraw(nullptr));
  EXPECT_TRUE(qvtest::logged("gi", "Field size of primitive  is less than actual size of primitive!"));
}

TEST(EntityNormals, ExtrusionsFromFilesBecomeUnitVectors) {
  // Zero and nearly zero vectors have no usable direction and become the Z axis. Others are
  // divided by their length: 3,4,0 has length 5 and gives 0.6,0.8,0. The row with 1e300 needs
  // care, because squaring it exceeds the range of a double; a plain length would be infinite and
  // the result zero.
  const struct {
    QVGeVector3d in;
    QVGeVector3d out;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 1}},       {{1e-9, 0, 0}, {0, 0, 1}},     {{0, 0, 5}, {0, 0, 1}},
      {{3, 4, 0}, {0.6, 0.8, 0}},   {{0.6, 0.8, 0}, {0.6, 0.8, 0}}, {{0, 0, -1}, {0, 0, -1}},
      {{0, 0.5, 0}, {0, 1, 0}},     {{1e300, 1e300, 0}, {std::sqrt(0.5), std::sqrt(0.5), 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.in.x) + "," + std::to_string(c.in.y) + "," + std::to_string(c.in.z));
    const QVGeVector3d n = checkNormal(c.in);
    EXPECT_NEAR(n.x, c.out.x, 1e-15);
    EXPECT_NEAR(n.y, c.out.y, 1e-15);
    EXPECT_NEAR(n.z, c.out.z, 1e-15);
  }
  // A unit vector comes back bit for bit.
  const QVGeVector3d unit(0.6, 0.8, 0.0);
  const QVGeVector3d same = checkNormal(unit);
  EXPECT_EQ(same.x, unit.x);
  EXPECT_EQ(same.y, unit.y);
}

TEST(EntityTransform, AKindWithoutGeometryRefusesTheMatrix) {
  qvtest::registerObjectClasses();
  TestEntity entity;
  QVDbEntityImpl* impl = QVDbEntityImpl::getImpl(&entity);
  QVGeMatrix3d uniform;
  uniform.setToScaling(2.0);
  QVGeMatrix3d stretched;
  // Stretching Y alone is the case that gets a status of its own; scaling by 2 in all directions
  // ends in the general eNotApplicable.
  stretched.setToScaling(QVGeScale3d(1.0, 2.0, 1.0));
  qvtest::clearLoggedLines();
  EXPECT_EQ(impl->transformBy(uniform), QVDB::eNotApplicable);
  // The log names the class of the entity, which tells a maintainer what kind lacks the operation.
  EXPECT_TRUE(qvtest::logged("core", "transformBy() is not implemented in QvTestEntity"));
  EXPECT_EQ(impl->transformBy(stretched), QVDB::eCannotScaleNonUniformly);
  // A copy needs a clone, which the objects cannot make yet.
  QVDbEntity* copy = &entity;
  EXPECT_THROW(impl->getTransformedCopy(uniform, copy), std::logic_error);
}

TEST_F(EntityProperties, TheMaterialMapperTravelsInExtendedData) {
  TestEntity* entity = drawing.addEntity();
  QVDbEntityImpl* impl = drawing.impl(entity);
  // Both tilings are the same at first, and in that case one chain is enough to describe the
  // mapper.
  QVGiMapper mapper;
  mapper.setProjection(QVGiMapper::kBox);
  mapper.setUTiling(QVGiMapper::kCrop);
  mapper.setVTiling(QVGiMapper::kCrop);
  mapper.setAutoTransform(QVGiMapper::kObject);
  QVGeMatrix3d transform;
  transform.setToTranslation(QVGeVector3d(1, 2, 3));
  mapper.setTransform(transform);
  EXPECT_EQ(impl->setMaterialMapper(mapper, false), QVDB::eOk);
  // The first integer is the projection, and the four points hold the transform: the origin moved
  // to 1,2,3 and then the ends of the X, Y and Z axes, each one unit further, such as 2,2,3 for X.
  EXPECT_EQ(xData(*entity, L"ACAD_MATERIAL_MAPPER"),
            (Lines{"1001 ACAD_MATERIAL_MAPPER", "1070 2", "1070 2", "1070 2", "1011 1,2,3", "1011 2,2,3", "1011 1,3,3",
                   "1011 1,2,4"}));
  EXPECT_TRUE(xData(*entity, L"ACAD_MATERIAL_MAPPER_2").empty());
  QVGiMapper back;
  EXPECT_EQ(impl->getMaterialMapper(back), QVDB::eOk);
  // Reading back must rebuild an equal mapper, which covers the transform made from the four
  // points as well.
  EXPECT_EQ(back, mapper);
  // Different tilings add the second chain.
  mapper.setVTiling(QVGiMapper::kMirror);
  impl->setMaterialMapper(mapper, false);
  // The second chain holds the tiling in U and then in V, 2 for crop and 4 for mirror.
  EXPECT_EQ(xData(*entity, L"ACAD_MATERIAL_MAPPER_2"),
            (Lines{"1001 ACAD_MATERIAL_MAPPER_2", "1070 2", "1070 4"}));
  impl->getMaterialMapper(back);
  EXPECT_EQ(back, mapper);
  // Data that end early are read as far as they go.
  qvtest::ChainBuilder cut;
  // A string stands where the next integer should be, so reading stops after the projection, 3 for
  // cylinder.
  cut.app(L"ACAD_MATERIAL_MAPPER").int16(1070, 3).text(1000, L"odd");
  entity->setXData(cut.chain());
  QVGiMapper partial;
  EXPECT_EQ(impl->getMaterialMapper(partial), QVDB::eOk);
  EXPECT_EQ(partial.projection(), QVGiMapper::kCylinder);
  // The new data replaced only the first application's chain. The tilings still come from the
  // second one, written before with crop and mirror, so a broken first chain does not keep the
  // second from being read.
  EXPECT_EQ(partial.uTiling(), QVGiMapper::kCrop);
  EXPECT_EQ(partial.vTiling(), QVGiMapper::kMirror);
}

}  // namespace
