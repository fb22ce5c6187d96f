// What older DWG versions keep of an entity in "ACAD" sections: the sections
// each version gets, a save for R14, R2000 and R2004 followed by a load that
// gives back the same entity, repeated saves without stale sections, and the
// load of sections other writers left, damaged ones among them. An entity's
// colour through every save form, or the save's word that it went with less.
#include <QV/Base/CmTransparency.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/Db2dPolyline.h>
#include <QV/Db/Db2dVertex.h>
#include <QV/Db/Db3dPolyline.h>
#include <QV/Db/Db3dPolylineVertex.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbUtils.h>
#include <QV/Db/ResBuf.h>

#include "Database/DatabaseImpl.h"
#include "Entity/EntityImpl.h"
#include "Entity/EntitySeqEndContainer.h"
#include "Objects/DbObjectImpl.h"
#include "QvLogCapture.h"
#include "support/DrawingSaves.h"
#include "support/DxfLoading.h"
#include "support/EntityDrawing.h"
#include "support/RecordStreams.h"
#include "support/RecordingTraits.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using qvtest::EntityDrawing;
using qvtest::TestEntity;
using qvtest::handleText;
using Lines = std::vector<std::string>;

Lines acadData(const QVDbObject& object) {
  resbuf* chain = object.xData(L"ACAD");
  Lines lines = qvtest::describeChain(chain);
  relRb(chain);
  return lines;
}

// The names of the sections, in the chain's order.
Lines sectionNames(const QVDbObject& object) {
  Lines names;
  for (const std::string& line : acadData(object))
    if (line.rfind("1000 RT", 0) == 0)
      names.push_back(line.substr(5));
  return names;
}

class EntityConversion : public ::testing::Test {
 protected:
  void save(QVDbObject* object, int version, QVDB::SaveFileType type = QVDB::kDwg) {
    // Each save pass converts an object once.
    static_cast<QVDbStub*>(object->objectId())->SetFlags(0x20, 0);
    QVDbObjectImpl::getImpl(object)->convertOnSave(object, type, static_cast<QVDB::AcDbDwgVersion>(version));
  }
  void load(QVDbObject* object, int version, QVDB::SaveFileType type = QVDB::kDwg) {
    QVDbObjectImpl::getImpl(object)->convertOnLoad(object, type, static_cast<QVDB::AcDbDwgVersion>(version));
  }
  // An entity of every property that older versions keep in sections.
  TestEntity* full() {
    TestEntity* entity = drawing.addEntity();
    QVDbEntityImpl* impl = drawing.impl(entity);
    impl->setLineWeightIndex(5);
    impl->setColor(QVCmColor(QVCmEntityColor(0x12, 0x34, 0x56)), false);
    impl->setMaterial(drawing.addObject(), false);
    impl->setShadowFlags(1);
    for (int i = 0; i < 3; ++i)
      impl->setVisualStyle(drawing.addObject(), i, false);
    return entity;
  }
  EntityDrawing drawing;
};

TEST_F(EntityConversion, TheSectionsOfEachVersion) {
  const struct {
    int version;
    QVDB::SaveFileType type;
    Lines sections;
  } cases[] = {
      {33, QVDB::kDwg, {}},
      {28, QVDB::kDwg, {}},
      {27, QVDB::kDwg, {"RTEdgeStyle", "RTFaceStyle", "RTVisualStyle"}},
      {26, QVDB::kDwg, {"RTEdgeStyle", "RTFaceStyle", "RTVisualStyle"}},
      {25, QVDB::kDwg, {"RTEdgeStyle", "RTFaceStyle", "RTVisualStyle", "RTShadowFlags", "RTMaterial"}},
      {23, QVDB::kDwg, {"RTEdgeStyle", "RTFaceStyle", "RTVisualStyle", "RTShadowFlags", "RTMaterial", "RTTcAl"}},
      {21,
       QVDB::kDwg,
       {"RTEdgeStyle", "RTFaceStyle", "RTVisualStyle", "RTShadowFlags", "RTMaterial", "RTTcAl", "RTLwPs"}},
      {16, QVDB::kDwg, {}},
      {21, QVDB::kDxf, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + (c.type == QVDB::kDxf ? " DXF" : " DWG"));
    TestEntity* entity = full();
    QVDbObjectImpl::getImpl(entity)->setFlag(QVDbObjectImpl::kGraphicsModified, true);
    save(entity, c.version, c.type);
    EXPECT_EQ(sectionNames(*entity), c.sections);
    EXPECT_FALSE(QVDbObjectImpl::getImpl(entity)->flag(QVDbObjectImpl::kGraphicsModified));
  }
}

TEST_F(EntityConversion, TheValuesOfEachSection) {
  TestEntity* entity = full();
  QVDbEntityImpl* impl = drawing.impl(entity);
  save(entity, 21);
  const unsigned aci = QVCmEntityColor::lookUpACI(0x12, 0x34, 0x56);
  EXPECT_EQ(acadData(*entity), (Lines{
                                   "1001 ACAD",
                                   "1000 RTEdgeStyle",
                                   "1005 " + handleText(impl->visualStyleId(2)),
                                   "1000 RTFaceStyle",
                                   "1005 " + handleText(impl->visualStyleId(1)),
                                   "1000 RTVisualStyle",
                                   "1005 " + handleText(impl->visualStyleId(0)),
                                   "1000 RTShadowFlags",
                                   "1070 1",
                                   "1000 RTMaterial",
                                   "1005 " + handleText(impl->materialId()),
                                   "1000 RTTcAl",
                                   "1070 " + std::to_string(static_cast<short>(0x9200 + aci)),
                                   "1071 " + std::to_string(static_cast<int>(0xC2123456u)),
                                   "1000 $$NoName$$",
                                   "1000 RTLwPs",
                                   "1070 133",
                               }));
  // Defaults need no sections: a weight by layer, an index colour, the
  // material by layer.
  TestEntity* plain = drawing.addEntity();
  drawing.impl(plain)->setColorIndex(3, false);
  save(plain, 21);
  EXPECT_TRUE(acadData(*plain).empty());
}

// Saved for an older version, written and read back with the extended data,
// then loaded: the same entity.
TEST_F(EntityConversion, ASaveForAnOlderVersionAndALoadGiveBackTheEntity) {
  for (int version : {21, 23, 25, 27}) {
    SCOPED_TRACE(version);
    TestEntity* source = full();
    QVDbEntityImpl* impl = drawing.impl(source);
    save(source, version);
    const qvtest::Record record = qvtest::writeRecord(drawing.db, version, [&](QVDwgFileSplitStream& s) {
      // The extended data's application handles go in the data, as the
      // object writer puts them.
      s.separateIds(false);
      impl->dwgOutXData(&s);
      s.separateIds(true);
      ASSERT_EQ(impl->dwgOutFields(&s), QVDB::eOk);
    });
    TestEntity* back = drawing.addEntity();
    QVDbEntityImpl* read = drawing.impl(back);
    auto s = qvtest::readRecord(record, drawing.controller(version));
    ASSERT_EQ(read->dwgInXData(s.get()), QVDB::eOk);
    ASSERT_EQ(read->dwgInFields(s.get()), QVDB::eOk);
    load(back, version);
    EXPECT_TRUE(acadData(*back).empty());
    EXPECT_EQ(read->lineWeightIndex(), 5);
    EXPECT_EQ(read->entityColorWord(), impl->entityColorWord());
    EXPECT_EQ(read->storedMaterialId(), impl->storedMaterialId());
    EXPECT_EQ(read->materialKind(), QVDbEntityImpl::kMaterialById);
    EXPECT_EQ(read->shadowFlags(), 1);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(read->visualStyleId(i), impl->visualStyleId(i));
  }
}

TEST_F(EntityConversion, ANamedColourComesBackWithItsColourObject) {
  TestEntity* source = drawing.addEntity();
  QVCmColor fire;
  fire.setRGB(0xFF, 0x40, 0x00);
  fire.setNames(L"FIRE", L"BOOK");
  drawing.impl(source)->setColor(fire, false);
  ASSERT_FALSE(drawing.impl(source)->colorBookId().isNull());
  save(source, 23);
  const Lines sections = acadData(*source);
  ASSERT_EQ(sections.size(), 5u);
  EXPECT_EQ(sections[2], "1070 " + std::to_string(static_cast<short>(0x0D00 + QVCmEntityColor::lookUpACI(255, 64, 0))));
  EXPECT_EQ(sections[4], "1000 BOOK$FIRE");
  // In a drawing without the colour object, the load makes it again.
  EntityDrawing other;
  TestEntity* back = other.addEntity();
  QVDbEntityImpl* read = other.impl(back);
  read->setColorIndex(QVCmEntityColor::lookUpACI(255, 64, 0), false);
  resbuf* chain = source->xData(L"ACAD");
  back->setXData(chain);
  relRb(chain);
  load(back, 23);
  ASSERT_FALSE(read->colorBookId().isNull());
  EXPECT_EQ(read->color(), fire);
  EXPECT_TRUE(acadData(*back).empty());
}

TEST_F(EntityConversion, RepeatedSavesLeaveNoStaleSections) {
  TestEntity* entity = drawing.addEntity();
  QVDbEntityImpl* impl = drawing.impl(entity);
  impl->setLineWeightIndex(5);
  save(entity, 21);
  save(entity, 21);
  EXPECT_EQ(acadData(*entity), (Lines{"1001 ACAD", "1000 RTLwPs", "1070 133"}));
  // A value changed after an R14 save does not come back from a later one.
  impl->setLineWeightIndex(9);
  save(entity, 33);
  EXPECT_TRUE(acadData(*entity).empty());
  load(entity, 33);
  EXPECT_EQ(impl->lineWeightIndex(), 9);
  // Data of other applications and other sections stay.
  qvtest::ChainBuilder other;
  other.app(L"ACAD").text(1000, L"Kept").int16(1070, 2);
  entity->setXData(other.chain());
  save(entity, 21);
  save(entity, 33);
  EXPECT_EQ(acadData(*entity), (Lines{"1001 ACAD", "1000 Kept", "1070 2"}));
}

struct LoadCase {
  const char* label;
  void (*build)(qvtest::ChainBuilder&, const QVDbObjectId& id);
  Lines left;
  const char* log;
};

TEST_F(EntityConversion, SectionsOfOtherWritersLoadOrStay) {
  const LoadCase cases[] = {
      {"line weight of another type",
       [](qvtest::ChainBuilder& b, const QVDbObjectId&) { b.text(1000, L"RTLwPs").int32(1071, 133); },
       {"1001 ACAD", "1000 RTLwPs", "1071 133"},
       "eInvalidResBuf"},
      {"material of another type",
       [](qvtest::ChainBuilder& b, const QVDbObjectId&) { b.text(1000, L"RTMaterial").int16(1070, 1); },
       {"1001 ACAD", "1000 RTMaterial", "1070 1"},
       "eInvalidResBuf"},
      {"visual style at the end",
       [](qvtest::ChainBuilder& b, const QVDbObjectId&) { b.text(1000, L"RTVisualStyle"); },
       {"1001 ACAD", "1000 RTVisualStyle"},
       "eInvalidResBuf"},
      {"true colour of another index",
       [](qvtest::ChainBuilder& b, const QVDbObjectId&) {
         b.text(1000, L"RTTcAl").int16(1070, static_cast<short>(0x9200 + 7)).int32(1071, static_cast<int>(0xC2FFFFFEu));
       },
       {},
       nullptr},
      {"true colour without its word",
       [](qvtest::ChainBuilder& b, const QVDbObjectId&) {
         b.text(1000, L"RTTcAl").int16(1070, 5).text(1000, L"after");
       },
       {"1001 ACAD", "1000 after"},
       "Error occured in convertOnLoad: QvTestEntity"},
      {"bounds",
       [](qvtest::ChainBuilder& b, const QVDbObjectId& id) {
         b.text(1000, L"ASC_BOUNDS").text(1002, L"{").handle(1005, id.handle()).text(1002, L"}").int16(1070, 8);
       },
       {"1001 ACAD", "1070 8"},
       nullptr},
      {"bounds of a hatch",
       [](qvtest::ChainBuilder& b, const QVDbObjectId& id) {
         b.text(1000, L"HATCH").text(1000, L"ASC_BOUNDS").text(1002, L"{").handle(1005, id.handle()).text(1002, L"}");
       },
       {"1001 ACAD", "1000 HATCH", "1000 ASC_BOUNDS", "1002 {", "1005 " + std::string("?"), "1002 }"},
       nullptr},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.label);
    TestEntity* entity = drawing.addEntity();
    QVDbEntityImpl* impl = drawing.impl(entity);
    impl->setColorIndex(5, false);
    const QVDbObjectId reactor = drawing.addObject();
    qvtest::ChainBuilder builder;
    builder.app(L"ACAD");
    c.build(builder, reactor);
    entity->setXData(builder.chain());
    qvtest::clearLoggedLines();
    load(entity, 23);
    Lines left = c.left;
    for (std::string& line : left)
      if (line == "1005 ?")
        line = "1005 " + handleText(reactor);
    EXPECT_EQ(acadData(*entity), left);
    if (c.log != nullptr) {
      EXPECT_TRUE(qvtest::logged("core", c.log));
    }
    EXPECT_EQ(impl->colorIndex(), 5);
    const bool bounds = std::string(c.label) == "bounds";
    EXPECT_EQ(entity->hasPersistentReactor(reactor), bounds);
  }
}

TEST_F(EntityConversion, MaterialsOfOlderFilesTakeTheirKind) {
  QVDbDatabaseHeader& header = QVDbDatabaseImpl::getImpl(&drawing.db)->header();
  header.m_MaterialByLayerId = drawing.addObject();
  header.m_MaterialByBlockId = drawing.addObject();
  header.m_MaterialGlobalId = drawing.addObject();
  const QVDbObjectId own = drawing.addObject();
  const struct {
    const char* label;
    int kind;
    QVDbObjectId id;
    bool section;
    int kindBack;
  } cases[] = {
      {"explicit", 3, own, true, 3},
      {"by block", 1, QVDbObjectId(), true, 1},
      {"global", 2, QVDbObjectId(), true, 2},
      {"by layer", 0, QVDbObjectId(), false, 0},
      {"the by-layer material", 3, header.m_MaterialByLayerId, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TestEntity* entity = drawing.addEntity();
    QVDbEntityImpl* impl = drawing.impl(entity);
    impl->setMaterialId(c.id);
    impl->setMaterialKind(c.kind);
    save(entity, 25);
    const Lines sections = sectionNames(*entity);
    EXPECT_EQ(!sections.empty(), c.section);
    TestEntity* back = drawing.addEntity();
    resbuf* chain = entity->xData(L"ACAD");
    back->setXData(chain);
    relRb(chain);
    load(back, 25);
    EXPECT_EQ(drawing.impl(back)->materialKind(), c.kindBack);
  }
}

TEST_F(EntityConversion, AColourObjectOfANewerRecordGivesTheEntityItsWord) {
  QVDbColor* object = QVDbColor::createObject();
  QVCmColor fire;
  fire.setRGB(0xFF, 0x40, 0x00);
  fire.setNames(L"FIRE", L"BOOK");
  object->setColor(fire);
  QVDbObjectId id;
  drawing.db.addAcDbObject(id, object);
  const struct {
    const char* label;
    unsigned short index;
    unsigned word;
  } cases[] = {
      {"the same index", QVCmEntityColor::lookUpACI(255, 64, 0), 0xC2FF4000u},
      {"another index", 3, 0xC3000003u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    QVDbEntityImpl* impl = drawing.impl(drawing.addEntity());
    impl->setColorIndex(c.index, false);
    impl->setColorBookId(id);
    load(impl->publicObject(), 25);
    EXPECT_EQ(impl->entityColorWord().getRGBM(), c.word);
    EXPECT_EQ(impl->color(), fire);
  }
}

}  // namespace

namespace {

// A material section needs the drawing's by-layer and by-block materials;
// in a damaged drawing whose named-object dictionary is another object they
// cannot be made, and the load fails. It fails with the chain it took of
// the entity's "ACAD" data freed (the sanitizer build's leak check shows a
// chain left behind).
TEST_F(EntityConversion, ALoadFailingOnTheDrawingsRecordsLeavesNoChainBehind) {
  QVDbDatabaseImpl* db = QVDbDatabaseImpl::getImpl(&drawing.db);
  const QVDbObjectId dictionaries = db->getNamedObjectsDictionaryId();
  db->setNamedObjectsDictionaryId(drawing.addObject());
  TestEntity* entity = drawing.addEntity();
  const QVDbObjectId material = drawing.addObject();
  qvtest::ChainBuilder builder;
  builder.app(L"ACAD").text(1000, L"RTMaterial").handle(1005, material.handle()).text(1000, L"after");
  entity->setXData(builder.chain());
  EXPECT_THROW(load(entity, 23), std::logic_error);
  db->setNamedObjectsDictionaryId(dictionaries);
  // The entity's own data is as it was.
  EXPECT_EQ(acadData(*entity), (Lines{"1001 ACAD", "1000 RTMaterial", "1005 " + handleText(material), "1000 after"}));
}

}  // namespace

namespace {

// What a drawing holds of colours, saved in every form and read back: each
// object's colour (its word, book and name) and an entity's transparency
// come back whole, or the save names the object as kept with less, and
// never one that comes back. Circles of a true colour, of a colour-book
// colour and of an index; a gradient hatch by layer and a hatch of a true
// colour; lines of a transparency by value and by block; 2D and 3D
// polylines whose vertices and ends are of a true colour too; a layer of a
// true colour beside an index of its own, as a newer file gives it, and one
// of a colour-book colour. Each form saves a drawing of its own.
TEST(EntityColourSaves, AColourComesBackWholeOrTheSaveNamesTheObject) {
  qvtest::registerObjectClasses();
  QVCmColor trueColor;
  trueColor.setRGB(200, 120, 40);
  QVCmColor bookColor;
  bookColor.setRGB(10, 20, 30);
  ASSERT_EQ(bookColor.setNames(L"COLOUR 9", L"BOOK"), QVDB::eOk);
  QVCmColor indexColor;
  indexColor.setColorIndex(3);
  QVCmColor byLayer;
  byLayer.setColorIndex(256);
  QVCmColor layerColor;
  layerColor.setRGB(0x12, 0x34, 0x56);
  layerColor.setOwnColorIndex(30);
  ASSERT_NE(layerColor.filedColorIndex(), QVCmEntityColor::lookUpACI(0x12, 0x34, 0x56));
  // The colour and transparency words as an object holds them.
  struct Held {
    QVCmColor color;
    std::uint32_t transparency;
  };
  const auto heldBy = [](QVDbObject* object) {
    if (auto* layer = dynamic_cast<QVDbLayerTableRecord*>(object))
      return Held{layer->color(), 0};
    auto* entity = dynamic_cast<QVDbEntity*>(object);
    return entity != nullptr ? Held{entity->color(), entity->transparency().value()} : Held{QVCmColor(), 0};
  };
  for (const qvtest::SaveForm& save : qvtest::kEverySaveForm) {
    SCOPED_TRACE(save.name);
    QVDbDatabase db(true, false);
    auto* space = db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
    ASSERT_NE(space, nullptr);
    std::vector<std::pair<QVDbObjectId, std::string>> objects;
    const auto append = [&](QVDbEntity* entity, const QVCmColor& color, const std::string& what) {
      QVDbObjectId id;
      ASSERT_EQ(space->appendAcDbEntity(id, entity), QVDB::eOk);
      ASSERT_EQ(entity->setColor(color), QVDB::eOk);
      objects.emplace_back(id, what);
    };
    for (const QVCmColor& color : {trueColor, bookColor, indexColor}) {
      auto* circle = new QVDbCircle;
      circle->setRadius(1.0);
      append(circle, color, "circle of " + std::to_string(color.color()));
    }
    auto* gradient = new QVDbHatch;
    ASSERT_NO_FATAL_FAILURE(append(gradient, byLayer, "gradient hatch by layer"));
    ASSERT_EQ(gradient->setHatchObjectType(QVDbHatch::kObjectGradient), QVDB::eOk);
    QVCmColor ends[2];
    ends[0].setColorIndex(5);
    ends[1].setRGB(255, 255, 0);
    const double values[] = {0.0, 1.0};
    ASSERT_EQ(gradient->setGradientColors(2, ends, values), QVDB::eOk);
    ASSERT_EQ(gradient->setGradient(QVDbHatch::kPreDefinedGradient, L"LINEAR"), QVDB::eOk);
    ASSERT_NO_FATAL_FAILURE(append(new QVDbHatch, trueColor, "hatch of a true colour"));
    for (const std::uint32_t word : {0x020000E5u, 0x01000000u}) {
      auto* line = new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0));
      ASSERT_NO_FATAL_FAILURE(append(line, byLayer, "line of transparency " + std::to_string(word)));
      ASSERT_EQ(line->setTransparency(QVCmTransparency(word)), QVDB::eOk);
    }
    // A polyline's vertices and its end take their colours with it.
    const auto addParts = [&](auto* polyline, auto makeVertex, const std::string& what) {
      ASSERT_NO_FATAL_FAILURE(append(polyline, trueColor, what));
      for (int i = 0; i < 3; ++i) {
        QVDbObjectId id;
        ASSERT_EQ(polyline->appendVertex(id, makeVertex(i)), QVDB::eOk);
        auto* vertex = id.openObject<QVDbEntity>(QVDB::kForWrite);
        ASSERT_NE(vertex, nullptr);
        ASSERT_EQ(vertex->setColor(trueColor), QVDB::eOk);
        objects.emplace_back(id, what + "'s vertex " + std::to_string(i));
      }
      auto* parts = dynamic_cast<QVDbEntitySeqEndContainer*>(QVDbObjectImpl::getImpl(polyline));
      ASSERT_NE(parts, nullptr);
      ASSERT_EQ(parts->addSeqEndIfNotPresent(), QVDB::eOk);
      auto* seqEnd = parts->seqEndId().openObject<QVDbEntity>(QVDB::kForWrite);
      ASSERT_NE(seqEnd, nullptr);
      ASSERT_EQ(seqEnd->setColor(trueColor), QVDB::eOk);
      objects.emplace_back(seqEnd->objectId(), what + "'s end");
    };
    ASSERT_NO_FATAL_FAILURE(addParts(
        new QVDb2dPolyline,
        [](int i) {
          auto* vertex = new QVDb2dVertex;
          vertex->setPosition(QVGePoint3d(i, i * i, 0));
          return vertex;
        },
        "2D polyline"));
    ASSERT_NO_FATAL_FAILURE(addParts(
        new QVDb3dPolyline,
        [](int i) {
          auto* vertex = new QVDb3dPolylineVertex;
          vertex->setPosition(QVGePoint3d(i, i * i, i));
          return vertex;
        },
        "3D polyline"));
    auto* layers = db.getLayerTableId().openObject<QVDbLayerTable>(QVDB::kForWrite);
    ASSERT_NE(layers, nullptr);
    for (const QVCmColor& color : {layerColor, bookColor}) {
      auto* layer = new QVDbLayerTableRecord;
      layer->setName(color.bookName().isEmpty() ? L"TRUE" : L"BOOK");
      layer->setColor(color);
      QVDbObjectId id;
      ASSERT_EQ(layers->add(id, layer), QVDB::eOk);
      objects.emplace_back(id, "layer of " + std::to_string(color.color()));
    }
    std::vector<Held> before;
    for (const auto& object : objects)
      before.push_back(heldBy(dynamic_cast<QVDbObject*>(object.first.openObject(QVDB::kForRead))));
    qvtest::TempFile file(save.dxf ? ".dxf" : ".dwg");
    ASSERT_EQ(qvtest::saveIn(db, save, file.path()), QVDB::eOk);
    const QVDbSaveLosses& losses = QVDbDatabaseImpl::getImpl(&db)->saveLosses();
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(file.widePath().c_str()), QVDB::eOk);
    for (size_t i = 0; i < objects.size(); ++i) {
      SCOPED_TRACE(objects[i].second);
      const auto handle = static_cast<std::uint64_t>(objects[i].first.handle());
      QVDbObject* read = qvtest::objectOfHandle(copy, handle);
      ASSERT_NE(read, nullptr);
      const Held back = heldBy(read);
      const Held& was = before[i];
      const bool whole = back.color.color() == was.color.color() && back.color.bookName() == was.color.bookName() &&
                         back.color.colorName() == was.color.colorName() && back.transparency == was.transparency;
      EXPECT_EQ(losses.names(handle), !whole) << losses.summary();
    }
    // A file before AC1018 that cannot keep a circle's colour holds its
    // nearest index.
    for (size_t i = 0; i < 3; ++i) {
      auto* read = dynamic_cast<QVDbEntity*>(qvtest::objectOfHandle(copy, static_cast<std::uint64_t>(objects[i].first.handle())));
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(read->color().colorIndex(), before[i].color.colorIndex());
    }
  }
}

}  // namespace
