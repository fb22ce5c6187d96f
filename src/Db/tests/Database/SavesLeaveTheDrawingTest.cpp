// A save leaves the open drawing as it was, whatever it writes and however
// it ends. Each kind of state a save of an older version used to change, in
// a small drawing of its own (opened from its file, as users meet them),
// comes out of every save form, written or failed, as it went in: the save
// names nothing as not put back, and the R2018 DXF file the drawing writes
// next is the one a fresh drawing writes. What a save of the current
// version adds for good takes the handles a direct save gives it.
#include <QV/Db/CmColor.h>
#include <QV/Db/Db3dPolyline.h>
#include <QV/Db/Db3dPolylineVertex.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbLeader.h>
#include <QV/Db/DbLight.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbMaterial.h>
#include <QV/Db/DbRotatedDimension.h>
#include <QV/Db/DbSpline.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbViewport.h>
#include <QV/Db/ResBuf.h>
#include <QV/Logger/Log.h>

#include "QvXmlFiles.h"
#include "Database/DatabaseImpl.h"
#include "Dimensions/DbDimensionImpl.h"
#include "Entity/EntityImpl.h"
#include "Leaders/DbLeaderImpl.h"
#include "Objects/DbObjectImpl.h"
#include "Rendering/DbLightImpl.h"
#include "SymbolTables/DbLayerTableRecordImpl.h"
#include "support/DrawingSaves.h"
#include "support/DxfLoading.h"
#include "support/SaveOutcomes.h"
#include "support/TestObjects.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qvtest::SaveForm;

constexpr auto& kForms = qvtest::kEverySaveForm;
constexpr SaveForm kCurrent{"DWG AC1032", false, 33};

using Handle = std::uint64_t;

Handle handleOf(const QVDbObjectId& id) { return static_cast<Handle>(id.handle()); }

QVDbBlockTableRecord* modelSpaceOf(QVDbDatabase& db) {
  return db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
}

QVDbObjectId append(QVDbBlockTableRecord* block, QVDbEntity* entity) {
  QVDbObjectId id;
  EXPECT_EQ(block->appendAcDbEntity(id, entity), QVDB::eOk);
  return id;
}

QVDbLayerTableRecord* layerNamed(QVDbDatabase& db, const wchar_t* name) {
  QVDbLayerTable* layers = nullptr;
  if (db.getLayerTable(layers, QVDB::kForRead) != QVDB::eOk || layers == nullptr)
    return nullptr;
  QVDbObjectId id;
  if (layers->getAt(name, id) != QVDB::eOk)
    return nullptr;
  return id.openObject<QVDbLayerTableRecord>(QVDB::kForWrite);
}

// A rotated dimension whose points lie 3 apart.
QVDbRotatedDimension* newDimension() {
  auto* rotated = new QVDbRotatedDimension;
  rotated->setXLine1Point(QVGePoint3d(0, 0, 0));
  rotated->setXLine2Point(QVGePoint3d(3, 0, 0));
  rotated->setDimLinePoint(QVGePoint3d(1.5, 1, 0));
  rotated->setRotation(0.0);
  return rotated;
}

std::string hex(Handle handle) {
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(handle));
  return text;
}

// A reference as the drawing holds it: none, or the handle, marked when the
// object it names is erased or gone.
std::string named(QVDbDatabase& db, const QVDbObjectId& id) {
  if (id.isNull())
    return "none";
  const QVDbObject* object = qvtest::objectOfHandle(db, handleOf(id));
  return hex(handleOf(id)) + (object == nullptr ? " (gone)" : id.isErased() ? " (erased)" : "");
}

class SavesLeaveTheDrawing : public ::testing::Test, protected qvtest::SaveOutcomes {
 protected:
  using Build = std::function<void(QVDbDatabase&)>;
  using Describe = std::function<std::string(QVDbDatabase&)>;

  SavesLeaveTheDrawing() : SaveOutcomes("qvsavesleave") {}

  // The drawing `build` makes; opened as a user opens it, saved in the form
  // `as` and read back from that file, unless `as` is null.
  std::unique_ptr<QVDbDatabase> made(const Build& build, const SaveForm* as) {
    auto made = std::make_unique<QVDbDatabase>(true, false);
    build(*made);
    if (as == nullptr)
      return made;
    const fs::path file = dir() / (std::string("made") + (as->dxf ? ".dxf" : ".dwg"));
    EXPECT_EQ(qvtest::saveIn(*made, *as, file), QVDB::eOk);
    auto db = std::make_unique<QVDbDatabase>(false, true);
    EXPECT_EQ(db->ReadFile(file.wstring().c_str()), QVDB::eOk);
    return db;
  }

  // The same where what `describe` tells of the drawing is `expected`,
  // before the save and after it.
  void afterEverySaveOf(const Open& open, const Describe& describe, const std::string& expected) {
    afterEveryOutcome(
        [&] {
          std::unique_ptr<QVDbDatabase> db = open();
          EXPECT_EQ(describe(*db), expected) << "before the save";
          return db;
        },
        [&](QVDbDatabase& db, const SaveForm&, bool) { EXPECT_EQ(describe(db), expected); });
  }

  // The same on the drawing `build` makes, opened from its file, made once,
  // or made anew for each save when `as` is null, with the first one's
  // dates: a drawing made takes the time it was made.
  void afterEverySave(const Build& build, const Describe& describe, const std::string& expected,
                      const SaveForm* as = &kCurrent) {
    if (as == nullptr) {
      std::optional<std::pair<QVDbDate, QVDbDate>> firstDates;
      afterEverySaveOf(
          [&] {
            std::unique_ptr<QVDbDatabase> db = made(build, nullptr);
            QVDbDatabaseHeader& header = QVDbDatabaseImpl::getImpl(db.get())->header();
            if (!firstDates)
              firstDates.emplace(header.m_TDCREATE, header.m_TDUPDATE);
            header.m_TDCREATE = firstDates->first;
            header.m_TDUPDATE = firstDates->second;
            return db;
          },
          describe, expected);
      return;
    }
    auto once = std::make_unique<QVDbDatabase>(true, false);
    build(*once);
    const fs::path file = dir() / (std::string("made") + (as->dxf ? ".dxf" : ".dwg"));
    ASSERT_EQ(qvtest::saveIn(*once, *as, file), QVDB::eOk);
    afterEverySaveOf(
        [&] {
          auto db = std::make_unique<QVDbDatabase>(false, true);
          EXPECT_EQ(db->ReadFile(file.wstring().c_str()), QVDB::eOk);
          return db;
        },
        describe, expected);
  }
};

// A dimension without a block of its own keeps the measurement it holds,
// though its points give another. The drawing is the one made: reading a
// file gives such a dimension the measurement of its points.
TEST_F(SavesLeaveTheDrawing, ADimensionWithoutItsBlockKeepsItsMeasurement) {
  Handle dimension = 0;
  afterEverySave(
      [&](QVDbDatabase& db) {
        QVDbRotatedDimension* rotated = newDimension();
        QVDbDimensionImpl::getImpl(rotated)->setMeasurement(4.0);
        dimension = handleOf(append(modelSpaceOf(db), rotated));
      },
      [&](QVDbDatabase& db) {
        auto* rotated = dynamic_cast<QVDbRotatedDimension*>(qvtest::objectOfHandle(db, dimension));
        if (rotated == nullptr)
          return std::string("no dimension");
        return "block " + named(db, rotated->dimBlockId()) + ", measurement " +
               std::to_string(rotated->getMeasurement());
      },
      "block none, measurement 4.000000", nullptr);
}

// A layout of two viewports keeps the second active.
TEST_F(SavesLeaveTheDrawing, ALayoutKeepsItsActiveViewport) {
  Handle layout = 0;
  Handle second = 0;
  afterEverySave(
      [&](QVDbDatabase& db) {
        auto* space = db.getPaperSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
        ASSERT_NE(space, nullptr);
        append(space, new QVDbViewport);
        const QVDbObjectId active = append(space, new QVDbViewport);
        auto* sheet = space->getLayoutId().openObject<QVDbLayout>(QVDB::kForWrite);
        ASSERT_NE(sheet, nullptr);
        ASSERT_EQ(sheet->setActiveViewportId(active), QVDB::eOk);
        layout = handleOf(sheet->objectId());
        second = handleOf(active);
      },
      [&](QVDbDatabase& db) {
        auto* sheet = dynamic_cast<QVDbLayout*>(qvtest::objectOfHandle(db, layout));
        if (sheet == nullptr)
          return std::string("no layout");
        return std::to_string(sheet->getViewportArray().size()) + " viewports, the second active: " +
               (handleOf(sheet->activeViewportId()) == second ? "yes" : "no, " + named(db, sheet->activeViewportId()));
      },
      "2 viewports, the second active: yes");
}

// What a drawing of R14 does not name stays unnamed: layer 0's plot style,
// the material and plot style of a line, of a 3D polyline, its vertices and
// its end.
TEST_F(SavesLeaveTheDrawing, WhatAnR14DrawingDoesNotNameStaysUnnamed) {
  std::vector<Handle> entities;
  const SaveForm r14{"DWG AC1014", false, 21};
  afterEverySave(
      [&](QVDbDatabase& db) {
        entities.clear();
        QVDbBlockTableRecord* space = modelSpaceOf(db);
        entities.push_back(handleOf(append(space, new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(2, 1, 0)))));
        auto* polyline = new QVDb3dPolyline;
        const QVDbObjectId polylineId = append(space, polyline);
        for (double x : {0.0, 1.0, 2.0}) {
          auto* vertex = new QVDb3dPolylineVertex;
          vertex->setPosition(QVGePoint3d(x, x * x, x));
          QVDbObjectId vertexId;
          ASSERT_EQ(polyline->appendVertex(vertexId, vertex), QVDB::eOk);
          entities.push_back(handleOf(vertexId));
        }
        entities.push_back(handleOf(polylineId));
      },
      [&](QVDbDatabase& db) {
        QVDbLayerTableRecord* zero = layerNamed(db, L"0");
        std::string text = "layer 0 plot style " +
                           (zero == nullptr ? std::string("(no layer)")
                                            : named(db, QVDbLayerTableRecordImpl::getImpl(zero)->storedPlotStyleId()));
        for (Handle handle : entities) {
          auto* entity = dynamic_cast<QVDbEntity*>(qvtest::objectOfHandle(db, handle));
          if (entity == nullptr) {
            text += "; no entity";
            continue;
          }
          const QVDbEntityImpl* impl = QVDbEntityImpl::getImpl(entity);
          text += "; material " + named(db, impl->storedMaterialId()) + " plot style " +
                  named(db, impl->storedPlotStyleId());
        }
        return text;
      },
      "layer 0 plot style none; material none plot style none; material none plot style none; material none "
      "plot style none; material none plot style none; material none plot style none",
      &r14);
}

// Attribute definitions of several lines keep their text's place, box and
// direction, their material and their empty extension dictionary; so does a
// dimension its dictionary.
TEST_F(SavesLeaveTheDrawing, AttributeDefinitionsAndDimensionsKeepWhatTheyHold) {
  Handle definition = 0;
  Handle dimension = 0;
  Handle brass = 0;
  afterEverySave(
      [&](QVDbDatabase& db) {
        QVDbObjectId materialsId;
        ASSERT_EQ(db.getNamedObjectsDictionaryId().openObject<QVDbDictionary>()->getAt(L"ACAD_MATERIAL", materialsId),
                  QVDB::eOk);
        auto* materials = materialsId.openObject<QVDbDictionary>(QVDB::kForWrite);
        ASSERT_NE(materials, nullptr);
        auto* material = new QVDbMaterial;
        material->setName(L"Brass");
        const QVDbObjectId materialId = materials->setAt(L"Brass", material);
        brass = handleOf(materialId);

        QVDbBlockTable* blocks = nullptr;
        ASSERT_EQ(db.getBlockTable(blocks, QVDB::kForWrite), QVDB::eOk);
        auto* block = new QVDbBlockTableRecord;
        block->setName(L"TITLE");
        QVDbObjectId blockId;
        ASSERT_EQ(blocks->add(blockId, block), QVDB::eOk);
        auto* attribute = new QVDbAttributeDefinition;
        attribute->setTag(L"NAME");
        attribute->setHeight(0.25);
        definition = handleOf(append(block, attribute));
        auto* text = new QVDbMText;
        text->setDatabaseDefaults(&db);
        text->setTextHeight(0.25);
        text->setWidth(2.0);
        text->setContents(L"first\\Psecond");
        text->setLocation(QVGePoint3d(0, 0.13, 0));
        text->setFlowDirection(QVDbMText::kByStyle);
        ASSERT_EQ(attribute->setMTextAttributeDefinition(text), QVDB::eOk);
        ASSERT_EQ(attribute->setMaterial(materialId), QVDB::eOk);
        ASSERT_EQ(attribute->createExtensionDictionary(), QVDB::eOk);

        QVDbRotatedDimension* rotated = newDimension();
        dimension = handleOf(append(modelSpaceOf(db), rotated));
        ASSERT_EQ(rotated->createExtensionDictionary(), QVDB::eOk);
      },
      [&](QVDbDatabase& db) {
        // An extension dictionary: there, and how many entries it holds.
        const auto dictionaryOf = [&](const QVDbObject* object) {
          const QVDbObjectId id = object->extensionDictionary();
          auto* dictionary = dynamic_cast<QVDbDictionary*>(qvtest::objectOfHandle(db, handleOf(id)));
          if (id.isNull() || dictionary == nullptr || id.isErased())
            return "dictionary " + named(db, id);
          return std::string("dictionary of ") + std::to_string(dictionary->numEntries());
        };
        auto* attribute = dynamic_cast<QVDbAttributeDefinition*>(qvtest::objectOfHandle(db, definition));
        auto* rotated = dynamic_cast<QVDbEntity*>(qvtest::objectOfHandle(db, dimension));
        if (attribute == nullptr || rotated == nullptr || !attribute->isMTextAttributeDefinition())
          return std::string("no definition of several lines or no dimension");
        const QVDbMText* text = attribute->getMTextAttributeDefinition();
        const QVGePoint3d at = text->location();
        const QVDbObjectId material = attribute->materialId();
        return "text at " + std::to_string(at.x) + "," + std::to_string(at.y) + " width " +
               std::to_string(text->width()) + " flow " + std::to_string(static_cast<int>(text->flowDirection())) +
               ", material " + (handleOf(material) == brass && !material.isErased() ? "Brass" : named(db, material)) +
               ", " + dictionaryOf(attribute) + "; dimension " + dictionaryOf(rotated);
      },
      "text at 0.000000,0.130000 width 2.000000 flow 5, material Brass, dictionary of 0; dimension dictionary of 0");
}

// A layer's colour of a colour book keeps its book.
TEST_F(SavesLeaveTheDrawing, ALayersColourKeepsItsBook) {
  afterEverySave(
      [&](QVDbDatabase& db) {
        QVDbLayerTable* layers = nullptr;
        ASSERT_EQ(db.getLayerTable(layers, QVDB::kForWrite), QVDB::eOk);
        auto* layer = new QVDbLayerTableRecord;
        layer->setName(L"Booked");
        QVCmColor colour;
        colour.setRGB(200, 40, 10);
        ASSERT_EQ(colour.setNames(L"COLOUR 7", L"BOOK"), QVDB::eOk);
        layer->setColor(colour);
        QVDbObjectId id;
        ASSERT_EQ(layers->add(id, layer), QVDB::eOk);
      },
      [&](QVDbDatabase& db) {
        QVDbLayerTableRecord* layer = layerNamed(db, L"Booked");
        if (layer == nullptr)
          return std::string("no layer");
        const QVCmColor colour = layer->color();
        return Log::wconv(colour.bookName().c_str()) + "$" + Log::wconv(colour.colorName().c_str());
      },
      "BOOK$COLOUR 7");
}

// A hidden layer keeps its name: an older file takes it without its "*",
// the drawing does not.
TEST_F(SavesLeaveTheDrawing, AHiddenLayerKeepsItsName) {
  afterEverySave(
      [&](QVDbDatabase& db) {
        QVDbLayerTable* layers = nullptr;
        ASSERT_EQ(db.getLayerTable(layers, QVDB::kForWrite), QVDB::eOk);
        auto* layer = new QVDbLayerTableRecord;
        layer->setName(L"*Hidden");
        QVDbObjectId id;
        ASSERT_EQ(layers->add(id, layer), QVDB::eOk);
      },
      [&](QVDbDatabase& db) {
        const bool hidden = layerNamed(db, L"*Hidden") != nullptr;
        const bool shown = layerNamed(db, L"Hidden") != nullptr;
        return std::string(hidden ? "*Hidden" : "no *Hidden") + (shown ? ", Hidden" : "");
      },
      "*Hidden");
}

// A save of a version that records the scales fills the list of a drawing
// without one; only a save of the current version that writes its file
// keeps it.
TEST_F(SavesLeaveTheDrawing, OnlyAWrittenSaveOfTheCurrentVersionKeepsTheScalesItFilledIn) {
  const auto withoutScales = [](QVDbDatabase& db) {
    db.getNamedObjectsDictionaryId().openObject<QVDbDictionary>(QVDB::kForWrite)->remove(L"ACAD_SCALELIST");
  };
  for (const SaveForm& form : kForms)
    for (const bool fails : {false, true}) {
      SCOPED_TRACE(std::string(form.name) + (fails ? ", failed" : ""));
      const std::unique_ptr<QVDbDatabase> db = made(withoutScales, &kCurrent);
      const auto listed = [&] {
        return db->getNamedObjectsDictionaryId().openObject<QVDbDictionary>()->has(L"ACAD_SCALELIST");
      };
      ASSERT_FALSE(listed());
      const Handle seed = static_cast<Handle>(db->handseed());
      save(*db, form, fails);
      const bool kept = !fails && form.version == kCurrent.version;
      EXPECT_EQ(listed(), kept);
      if (!kept) {
        EXPECT_EQ(static_cast<Handle>(db->handseed()), seed);
      }
    }
}

// After a save of any form, a save of the current version adds what it
// adds for good under the handles a direct save of the drawing gives it.
// A light is given the record of its photometric data for the file, and
// the record is taken out again after it: the additions come after it.
TEST_F(SavesLeaveTheDrawing, WhatTheCurrentVersionAddsTakesTheHandlesOfADirectSave) {
  const auto withoutVariables = [](QVDbDatabase& db) {
    auto* root = db.getNamedObjectsDictionaryId().openObject<QVDbDictionary>(QVDB::kForWrite);
    for (const wchar_t* key : {L"AcDbVariableDictionary", L"ACAD_SCALELIST", L"ACAD_DETAILVIEWSTYLE",
                               L"ACAD_SECTIONVIEWSTYLE"})
      root->remove(key);
    auto* light = new QVDbLight;
    QVDbLightImpl::getImpl(light)->m_hasPhotometricData = true;
    append(modelSpaceOf(db), light);
  };
  // The handle of each entry of the dictionaries the additions fill.
  const auto additions = [](QVDbDatabase& db) {
    std::string text;
    auto* root = db.getNamedObjectsDictionaryId().openObject<QVDbDictionary>();
    for (const wchar_t* key : {L"AcDbVariableDictionary", L"ACAD_SCALELIST", L"ACAD_DETAILVIEWSTYLE",
                               L"ACAD_SECTIONVIEWSTYLE", L"ACAD_MATERIAL"}) {
      QVDbObjectId id;
      if (root->getAt(key, id) != QVDB::eOk) {
        text += Log::wconv(key) + " none\n";
        continue;
      }
      text += Log::wconv(key) + " " + std::to_string(handleOf(id)) + ":";
      auto* entries = id.openObject<QVDbDictionary>();
      std::unique_ptr<QVDbDictionaryIterator> it(entries != nullptr ? entries->newIterator() : nullptr);
      for (; it != nullptr && !it->done(); it->next())
        text += " " + Log::wconv(it->name()) + "=" + std::to_string(handleOf(it->objectId()));
      text += "\n";
    }
    return text + "seed " + std::to_string(static_cast<Handle>(db.handseed())) + "\n";
  };
  const std::unique_ptr<QVDbDatabase> direct = made(withoutVariables, &kCurrent);
  save(*direct, kCurrent, false);
  const std::string expected = additions(*direct);
  for (const SaveForm& form : kForms)
    for (const bool fails : {false, true}) {
      SCOPED_TRACE(std::string(form.name) + (fails ? ", failed" : ""));
      if (form.version == kCurrent.version && !fails)
        continue;
      const std::unique_ptr<QVDbDatabase> db = made(withoutVariables, &kCurrent);
      save(*db, form, fails);
      save(*db, kCurrent, false);
      EXPECT_EQ(additions(*db), expected);
    }
}


// An entity's colour of a colour book keeps its colour word beside the
// book's colour object: the record names the book colour by its object and
// index alone.
TEST_F(SavesLeaveTheDrawing, AnEntitysBookColourKeepsItsWord) {
  const std::string text =
      qvtest::dxfFile("AC1032", {},
                      {{0, "SECTION"}, {2, "ENTITIES"}, {0, "CIRCLE"}, {5, "2A"}, {100, "AcDbEntity"}, {8, "0"},
                       {62, "42"}, {420, "14848000"}, {430, "SHADES$SHADE 1006"}, {100, "AcDbCircle"}, {10, "1"},
                       {20, "2"}, {30, "0"}, {40, "3"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "OBJECTS"},
                       {0, "DICTIONARY"}, {5, "C"}, {330, "0"}, {100, "AcDbDictionary"}, {0, "ENDSEC"}});
  afterEverySaveOf(
      [&] { return readDxf(text); },
      [](QVDbDatabase& db) {
        auto* circle = dynamic_cast<QVDbEntity*>(qvtest::objectOfHandle(db, 0x2A));
        if (circle == nullptr)
          return std::string("no circle");
        const QVDbEntityImpl* impl = QVDbEntityImpl::getImpl(circle);
        char word[16];
        std::snprintf(word, sizeof word, "%08X", impl->entityColorWord().getRGBM());
        const QVCmColor shown = circle->color();
        return std::string(word) + ", book colour " + (impl->colorBookId().isNull() ? "none" : "named") + " " +
               Log::wconv(shown.bookName().c_str()) + "$" + Log::wconv(shown.colorName().c_str());
      },
      "C2E29000, book colour named SHADES$SHADE 1006");
}

// The marks of an entity read and of one added since: whether its graphics
// are marked modified, it is marked modified, and it is new.
std::string marksOf(QVDbDatabase& db, Handle handle) {
  auto* entity = dynamic_cast<QVDbEntity*>(qvtest::objectOfHandle(db, handle));
  if (entity == nullptr)
    return "no entity";
  const QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(entity);
  const auto yes = [](bool on) { return on ? std::string("yes") : std::string("no"); };
  return "graphics " + yes(impl->flag(QVDbObjectImpl::kGraphicsModified)) + ", modified " +
         yes(impl->flag(QVDbObjectImpl::kModified)) + ", new " + yes(entity->isNewObject());
}

// A written save clears the graphics-modified marks, as its conversion
// does; a failed one leaves them. No save changes the modified and
// new-object marks.
TEST_F(SavesLeaveTheDrawing, AWrittenSaveClearsTheGraphicsModifiedMarksAsItsConversionDoes) {
  Handle read = 0;
  for (const SaveForm& form : kForms)
    for (const bool fails : {false, true}) {
      SCOPED_TRACE(std::string(form.name) + (fails ? ", failed" : ""));
      const std::unique_ptr<QVDbDatabase> db = made(
          [&](QVDbDatabase& made) {
            read = handleOf(append(modelSpaceOf(made), new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0))));
          },
          &kCurrent);
      const Handle added =
          handleOf(append(modelSpaceOf(*db), new QVDbLine(QVGePoint3d(0, 1, 0), QVGePoint3d(1, 1, 0))));
      std::string expected[2];
      int n = 0;
      for (const Handle handle : {read, added}) {
        auto* line = dynamic_cast<QVDbEntity*>(qvtest::objectOfHandle(*db, handle));
        ASSERT_NE(line, nullptr);
        line->recordGraphicsModified(true);
        const std::string before = marksOf(*db, handle);
        ASSERT_EQ(before.rfind("graphics yes", 0), 0u) << before;
        expected[n++] = fails ? before : "graphics no" + before.substr(std::string("graphics yes").size());
      }
      save(*db, form, fails);
      EXPECT_EQ(marksOf(*db, read), expected[0]) << "the line read";
      EXPECT_EQ(marksOf(*db, added), expected[1]) << "the line added";
    }
}

// An object whose memory image cannot be taken, and one whose image cannot
// be read back once the save changed it: the save goes on, and its report
// names each as not put back.
class Unimaged : public qvtest::TestObject {
 public:
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override {
    if (filer->isMemoryImage())
      throw std::runtime_error("no image");
    return TestObject::dwgOutFields(filer);
  }
};

class Unreadable : public qvtest::TestObject {
 public:
  QVDbObject* decomposeForSave(QVDB::SaveFileType type, QVDB::AcDbDwgVersion version, QVDbObjectId& replaceId,
                               bool& exchangeXData) override {
    ++m_converted;
    return TestObject::decomposeForSave(type, version, replaceId, exchangeXData);
  }
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override {
    const QVDB::ErrorStatus status = TestObject::dwgOutFields(filer);
    if (filer->isMemoryImage())
      filer->WriteInt32(m_converted);
    return status;
  }
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override {
    if (filer->isMemoryImage())
      throw std::runtime_error("not read");
    return TestObject::dwgInFields(filer);
  }

  int m_converted = 0;
};

TEST_F(SavesLeaveTheDrawing, TheReportNamesWhatASaveCouldNotPutBack) {
  Handle unimaged = 0;
  Handle unreadable = 0;
  for (const SaveForm& form : kForms)
    for (const bool fails : {false, true}) {
      SCOPED_TRACE(std::string(form.name) + (fails ? ", failed" : ""));
      const std::unique_ptr<QVDbDatabase> db = made(
          [&](QVDbDatabase& made) {
            auto* root = made.getNamedObjectsDictionaryId().openObject<QVDbDictionary>(QVDB::kForWrite);
            ASSERT_NE(root, nullptr);
            unimaged = handleOf(root->setAt(L"UNIMAGED", new Unimaged));
            unreadable = handleOf(root->setAt(L"UNREADABLE", new Unreadable));
          },
          nullptr);
      save(*db, form, fails);
      const QVDbSaveLosses& report = QVDbDatabaseImpl::getImpl(db.get())->saveLosses();
      EXPECT_EQ(report.notGivenBackSummary(), "QvTestObject " + hex(unimaged) + ", QvTestObject " + hex(unreadable));
      EXPECT_NE(qvtest::objectOfHandle(*db, unimaged), nullptr);
      auto* kept = dynamic_cast<Unreadable*>(qvtest::objectOfHandle(*db, unreadable));
      ASSERT_NE(kept, nullptr);
      EXPECT_GT(kept->m_converted, 0) << "as the save left it";
    }
}

// Points whose materials are the drawing's standard ones, read from a file
// that names them by handle: the record of each names its material by kind
// once the save has cached the standard materials' ids, and by handle
// before. An image compared under the database's state of another time
// would name them not put back.
TEST_F(SavesLeaveTheDrawing, AnEntityOfAStandardMaterialIsPutBackAsFound) {
  std::vector<qvtest::DxfGroup> body = {{0, "SECTION"}, {2, "ENTITIES"}};
  const char* points[][2] = {{"2A", "30"}, {"2B", "31"}, {"2C", "32"}};
  for (const auto& point : points)
    body.insert(body.end(), {{0, "POINT"}, {5, point[0]}, {100, "AcDbEntity"}, {8, "0"}, {347, point[1]},
                             {100, "AcDbPoint"}, {10, "1"}, {20, "2"}, {30, "0"}});
  body.insert(body.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "OBJECTS"}, {0, "DICTIONARY"}, {5, "C"}, {330, "0"},
                           {100, "AcDbDictionary"}, {3, "ACAD_MATERIAL"}, {350, "2F"}, {0, "DICTIONARY"}, {5, "2F"},
                           {330, "C"}, {100, "AcDbDictionary"}, {3, "ByBlock"}, {350, "30"}, {3, "ByLayer"},
                           {350, "31"}, {3, "Global"}, {350, "32"}});
  const char* materials[][2] = {{"30", "ByBlock"}, {"31", "ByLayer"}, {"32", "Global"}};
  for (const auto& material : materials)
    body.insert(body.end(), {{0, "MATERIAL"}, {5, material[0]}, {330, "2F"}, {100, "AcDbMaterial"},
                             {1, material[1]}});
  body.insert(body.end(), {{0, "ENDSEC"}});
  afterEveryOutcomeOfDxf(qvtest::dxfFile("AC1032", {}, body), [](QVDbDatabase& db, const SaveForm&, bool) {
    std::string held;
    for (const Handle handle : {0x2A, 0x2B, 0x2C}) {
      auto* point = dynamic_cast<QVDbEntity*>(qvtest::objectOfHandle(db, handle));
      held += point == nullptr ? std::string(" none") : " " + named(db, point->materialId());
    }
    EXPECT_EQ(held, " 30 31 32");
  });
}

// A block's begin written before its block record, as other programs
// number them: the begin's record holds its block's name, which an R14
// save changes and puts back after the begin.
TEST_F(SavesLeaveTheDrawing, ABlocksBeginBeforeItsBlockIsPutBackAsFound) {
  const std::string text = qvtest::dxfFile(
      "AC1032", {},
      {{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "BLOCK_RECORD"}, {5, "1"}, {330, "0"},
       {100, "AcDbSymbolTable"}, {70, "1"}, {0, "BLOCK_RECORD"}, {5, "40"}, {330, "1"},
       {100, "AcDbSymbolTableRecord"}, {100, "AcDbBlockTableRecord"}, {2, "blk"}, {0, "ENDTAB"}, {0, "ENDSEC"},
       {0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {5, "30"}, {330, "40"}, {100, "AcDbEntity"}, {8, "0"},
       {100, "AcDbBlockBegin"}, {2, "blk"}, {70, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {3, "blk"}, {1, ""},
       {0, "LINE"}, {5, "32"}, {330, "40"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbLine"}, {10, "0"},
       {20, "0"}, {30, "0"}, {11, "1"}, {21, "1"}, {31, "0"}, {0, "ENDBLK"}, {5, "31"}, {330, "40"},
       {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbBlockEnd"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"},
       {0, "INSERT"}, {5, "33"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbBlockReference"}, {2, "blk"},
       {10, "0"}, {20, "0"}, {30, "0"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "OBJECTS"}, {0, "DICTIONARY"},
       {5, "C"}, {330, "0"}, {100, "AcDbDictionary"}, {0, "ENDSEC"}});
  afterEveryOutcomeOfDxf(text, [](QVDbDatabase& db, const SaveForm&, bool) {
    auto* block = dynamic_cast<QVDbBlockTableRecord*>(qvtest::objectOfHandle(db, 0x40));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Log::wconv(block->getName().c_str()), "blk");
  });
}

// Records whose objects a DXF read could not read, twelve lines of a point
// that is no number, beside two lines read whole: their objects hold what
// they read. Every save leaves them out and names them as not read on
// load; its file holds the whole lines alone. A save that fails names
// nothing of a file it did not write, though a file before AC1018 would
// lose the second line's transparency.
TEST_F(SavesLeaveTheDrawing, RecordsTheReadCouldNotReadStayOutOfEverySave) {
  std::vector<qvtest::DxfGroup> body = {{0, "SECTION"}, {2, "ENTITIES"}};
  for (int i = 0; i < 13; ++i)
    body.insert(body.end(), {{0, "LINE"}, {5, hex(0x50 + static_cast<Handle>(i))}, {100, "AcDbEntity"}, {8, "0"},
                             {100, "AcDbLine"}, {10, i == 0 ? "0" : "abc"}, {20, "0"}, {30, "0"}, {11, "1"},
                             {21, "1"}, {31, "0"}});
  body.insert(body.end(), {{0, "LINE"}, {5, "5D"}, {100, "AcDbEntity"}, {8, "0"}, {440, "33554661"},
                           {100, "AcDbLine"}, {10, "0"}, {20, "1"}, {30, "0"}, {11, "1"}, {21, "2"}, {31, "0"}});
  body.insert(body.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "OBJECTS"}, {0, "DICTIONARY"}, {5, "C"},
                           {330, "0"}, {100, "AcDbDictionary"}, {0, "ENDSEC"}});
  const std::string text = qvtest::dxfFile("AC1032", {}, body);
  // The lines 50 to 5D the file holds.
  const auto linesIn = [](QVDbDatabase& db) {
    std::string held;
    for (Handle handle = 0x50; handle <= 0x5D; ++handle)
      if (dynamic_cast<QVDbLine*>(qvtest::objectOfHandle(db, handle)) != nullptr)
        held += " " + hex(handle);
    return held;
  };
  const std::unique_ptr<QVDbDatabase> read = readDxf(text);
  ASSERT_EQ(read->recordsNotRead(), 12u);
  afterEveryOutcomeOfDxf(text, [&](QVDbDatabase& db, const SaveForm& form, bool fails) {
    const QVDbSaveLosses& losses = QVDbDatabaseImpl::getImpl(&db)->saveLosses();
    if (fails) {
      EXPECT_TRUE(losses.empty()) << losses.summary();
      EXPECT_EQ(losses.notReadOnLoadSummary(), "");
      return;
    }
    EXPECT_EQ(losses.notReadOnLoadSummary(), "AcDbLine 12");
    EXPECT_FALSE(losses.names(0x50));
    EXPECT_EQ(losses.names(0x5D), form.version < 25);
    for (Handle handle = 0x51; handle <= 0x5C; ++handle)
      EXPECT_TRUE(losses.names(handle)) << hex(handle);
    QVDbDatabase readBack(false, true);
    ASSERT_EQ(readBack.ReadFile(savedFile(form).wstring().c_str()), QVDB::eOk);
    EXPECT_EQ(linesIn(readBack), " 50 5D");
  });
}

// A drawing of an external reference's dimension style X|DS (flags 48),
// which is current, beside "Standard", and a dimension and a leader of it;
// with VISRETAIN or without.
std::string dependentDimensionStyleFile(bool visretain) {
  return qvtest::dxfFile(
      "AC1032", {{9, "$VISRETAIN"}, {70, visretain ? "1" : "0"}, {9, "$DIMSTYLE"}, {2, "X|DS"}},
      {{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "BLOCK_RECORD"}, {5, "1"}, {330, "0"},
       {100, "AcDbSymbolTable"}, {70, "1"}, {0, "BLOCK_RECORD"}, {5, "40"}, {330, "1"},
       {100, "AcDbSymbolTableRecord"}, {100, "AcDbBlockTableRecord"}, {2, "X"}, {0, "ENDTAB"}, {0, "TABLE"},
       {2, "DIMSTYLE"}, {5, "A"}, {330, "0"}, {100, "AcDbSymbolTable"}, {70, "2"}, {100, "AcDbDimStyleTable"},
       {71, "0"}, {0, "DIMSTYLE"}, {105, "64"}, {330, "A"}, {100, "AcDbSymbolTableRecord"},
       {100, "AcDbDimStyleTableRecord"}, {2, "Standard"}, {70, "0"}, {0, "DIMSTYLE"}, {105, "65"}, {330, "A"},
       {100, "AcDbSymbolTableRecord"}, {100, "AcDbDimStyleTableRecord"}, {2, "X|DS"}, {70, "48"}, {0, "ENDTAB"},
       {0, "ENDSEC"}, {0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {5, "41"}, {330, "40"}, {100, "AcDbEntity"},
       {8, "0"}, {100, "AcDbBlockBegin"}, {2, "X"}, {70, "4"}, {10, "0"}, {20, "0"}, {30, "0"}, {3, "X"},
       {1, "x.dwg"}, {0, "ENDBLK"}, {5, "42"}, {330, "40"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbBlockEnd"},
       {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "DIMENSION"}, {5, "50"}, {100, "AcDbEntity"}, {8, "0"},
       {100, "AcDbDimension"}, {2, ""}, {10, "1.5"}, {20, "1"}, {30, "0"}, {11, "1.5"}, {21, "1.2"}, {31, "0"},
       {70, "0"}, {3, "X|DS"}, {100, "AcDbAlignedDimension"}, {13, "0"}, {23, "0"}, {33, "0"}, {14, "3"},
       {24, "0"}, {34, "0"}, {100, "AcDbRotatedDimension"}, {0, "LEADER"}, {5, "51"}, {100, "AcDbEntity"},
       {8, "0"}, {100, "AcDbLeader"}, {3, "X|DS"}, {71, "1"}, {72, "0"}, {73, "3"}, {74, "1"}, {75, "0"},
       {40, "0"}, {41, "0"}, {76, "2"}, {10, "0"}, {20, "0"}, {30, "0"}, {10, "1"}, {20, "1"}, {30, "0"},
       {0, "ENDSEC"}, {0, "SECTION"}, {2, "OBJECTS"},
       {0, "DICTIONARY"}, {5, "C"}, {330, "0"}, {100, "AcDbDictionary"}, {0, "ENDSEC"}});
}

// The dimension style the dimension 50 and the leader 51 name, the style
// current, and whether the table lists X|DS.
std::string dimensionStylesOf(QVDbDatabase& db) {
  auto* dimension = dynamic_cast<QVDbDimension*>(qvtest::objectOfHandle(db, 0x50));
  auto* leader = dynamic_cast<QVDbLeader*>(qvtest::objectOfHandle(db, 0x51));
  auto* table = db.dimStyleTableId().openObject<QVDbSymbolTable>();
  const auto nameOf = [&](const QVDbObjectId& id) {
    auto* style = dynamic_cast<QVDbDimStyleTableRecord*>(qvtest::objectOfHandle(db, handleOf(id)));
    return id.isNull() ? std::string("none") : style == nullptr ? named(db, id) : Log::wconv(style->getName().c_str());
  };
  const QVDbObjectId leaderStyle = leader != nullptr ? QVDbLeaderImpl::getImpl(leader)->m_dimStyle : QVDbObjectId();
  return "dimension " + (dimension == nullptr ? std::string("none") : nameOf(dimension->dimensionStyle())) +
         ", leader " + (leader == nullptr ? std::string("none") : nameOf(leaderStyle)) +
         ", current " + nameOf(db.dimstyle()) + ", X|DS " +
         (table != nullptr && table->has(L"X|DS") ? "listed" : "not listed");
}

// A DWG read refuses the record of an external reference's dimension style:
// a DWG save leaves it out and names it, and the dimension and the leader
// of that style and the drawing take "Standard", the dimension and the
// leader named as kept with less.
// A DXF file keeps the style. The open drawing stays as it was.
TEST_F(SavesLeaveTheDrawing, ADependentDimensionStyleStaysOutOfDwgFiles) {
  for (const bool visretain : {true, false}) {
    SCOPED_TRACE(visretain ? "VISRETAIN" : "without VISRETAIN");
    const std::string text = dependentDimensionStyleFile(visretain);
    const std::string held = "dimension X|DS, leader X|DS, current X|DS, X|DS listed";
    EXPECT_EQ(dimensionStylesOf(*readDxf(text)), held);
    afterEveryOutcomeOfDxf(text, [&](QVDbDatabase& db, const SaveForm& form, bool fails) {
      EXPECT_EQ(dimensionStylesOf(db), held);
      if (fails)
        return;
      const QVDbSaveLosses& losses = QVDbDatabaseImpl::getImpl(&db)->saveLosses();
      EXPECT_EQ(losses.names(0x65), !form.dxf);
      EXPECT_EQ(losses.names(0x50), !form.dxf);
      EXPECT_EQ(losses.names(0x51), !form.dxf);
      QVDbDatabase readBack(false, true);
      ASSERT_EQ(readBack.ReadFile(savedFile(form).wstring().c_str()), QVDB::eOk);
      EXPECT_EQ(dimensionStylesOf(readBack),
                form.dxf ? held : std::string("dimension Standard, leader Standard, current Standard, X|DS not listed"));
    });
  }
}

// An external reference's linetype X|LT (flags 48) whose text has no text
// style, as a DXF file may give it, and a line of it: a DWG file's read
// refuses such a record. A DWG save gives the text a style the file holds
// and names the linetype; the open drawing keeps it as it was.
TEST_F(SavesLeaveTheDrawing, ADependentLinetypesTextWithoutAStyleTakesOneInDwgFiles) {
  const std::string text = qvtest::dxfFile(
      "AC1032", {{9, "$VISRETAIN"}, {70, "1"}},
      {{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LTYPE"}, {5, "5"}, {330, "0"}, {100, "AcDbSymbolTable"},
       {70, "1"}, {0, "LTYPE"}, {5, "66"}, {330, "5"}, {100, "AcDbSymbolTableRecord"},
       {100, "AcDbLinetypeTableRecord"}, {2, "X|LT"}, {70, "48"}, {3, "text"}, {72, "65"}, {73, "2"}, {40, "2"},
       {49, "1"}, {74, "0"}, {49, "-1"}, {74, "2"}, {75, "0"}, {340, "0"}, {46, "0.1"}, {50, "0"}, {44, "0"},
       {45, "0"}, {9, "A"}, {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {5, "50"},
       {100, "AcDbEntity"}, {8, "0"}, {6, "X|LT"}, {100, "AcDbLine"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "1"},
       {21, "1"}, {31, "0"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "OBJECTS"}, {0, "DICTIONARY"}, {5, "C"},
       {330, "0"}, {100, "AcDbDictionary"}, {0, "ENDSEC"}});
  // The linetype's text and its style, and the line's linetype.
  const auto heldBy = [](QVDbDatabase& db) {
    auto* linetype = dynamic_cast<QVDbLinetypeTableRecord*>(qvtest::objectOfHandle(db, 0x66));
    auto* line = dynamic_cast<QVDbLine*>(qvtest::objectOfHandle(db, 0x50));
    if (linetype == nullptr || line == nullptr || linetype->numDashes() != 2)
      return std::string("no linetype or line");
    QVDB::String dashText;
    linetype->textAt(1, dashText);
    return Log::wconv(dashText.c_str()) + (linetype->shapeStyleAt(1).isNull() ? ", no style" : ", a style") +
           (line->linetypeId() == linetype->objectId() ? ", line of it" : ", line of another");
  };
  const std::string held = "A, no style, line of it";
  EXPECT_EQ(heldBy(*readDxf(text)), held);
  afterEveryOutcomeOfDxf(text, [&](QVDbDatabase& db, const SaveForm& form, bool fails) {
    EXPECT_EQ(heldBy(db), held);
    if (fails)
      return;
    EXPECT_EQ(QVDbDatabaseImpl::getImpl(&db)->saveLosses().names(0x66), !form.dxf);
    QVDbDatabase readBack(false, true);
    ASSERT_EQ(readBack.ReadFile(savedFile(form).wstring().c_str()), QVDB::eOk);
    EXPECT_EQ(heldBy(readBack), form.dxf ? held : std::string("A, a style, line of it"));
  });
}

// Extended data set on an entity before it joined the drawing names its
// application by name, and one without a record (as the host's export sets
// it) has no place in a DWG file, which names applications by their
// records, nor has the older form of such data an R14 DXF file takes: each
// of those saves leaves that data out, keeps the rest, and names the entity
// as kept with less. A later DXF file names applications by name and keeps
// the data.
TEST_F(SavesLeaveTheDrawing, ExtendedDataOfAnApplicationWithoutARecordIsNamedByDwgSaves) {
  Handle line = 0;
  const auto appsOf = [&](QVDbDatabase& db) {
    auto* entity = dynamic_cast<QVDbLine*>(qvtest::objectOfHandle(db, line));
    if (entity == nullptr)
      return std::string("no line");
    const ResBufChain chain(entity->xData(nullptr));
    std::string apps;
    for (const std::string& item : qvtest::describeChain(chain.get()))
      if (item.rfind("1001 ", 0) == 0)
        apps += (apps.empty() ? "" : " ") + item.substr(5);
    return apps;
  };
  // Made anew for each save, with the first one's dates.
  std::optional<std::pair<QVDbDate, QVDbDate>> firstDates;
  afterEveryOutcome(
      [&] {
        auto db = std::make_unique<QVDbDatabase>(true, false);
        QVDbDatabaseHeader& header = QVDbDatabaseImpl::getImpl(db.get())->header();
        if (!firstDates)
          firstDates.emplace(header.m_TDCREATE, header.m_TDUPDATE);
        header.m_TDCREATE = firstDates->first;
        header.m_TDUPDATE = firstDates->second;
        EXPECT_EQ(db->registerApp(L"KNOWN"), QVDB::eOk);
        auto* entity = new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0));
        qvtest::ChainBuilder chain;
        chain.app(L"KNOWN").int16(1070, 1).app(L"NOWHERE").int16(1070, 2);
        EXPECT_EQ(entity->setXData(chain.chain()), QVDB::eOk);
        line = handleOf(append(modelSpaceOf(*db), entity));
        EXPECT_EQ(appsOf(*db), "KNOWN NOWHERE");
        return db;
      },
      [&](QVDbDatabase& db, const SaveForm& form, bool fails) {
        EXPECT_EQ(appsOf(db), "KNOWN NOWHERE");
        if (fails)
          return;
        const bool kept = form.dxf && form.version > 21;
        EXPECT_EQ(QVDbDatabaseImpl::getImpl(&db)->saveLosses().names(line), !kept);
        QVDbDatabase readBack(false, true);
        ASSERT_EQ(readBack.ReadFile(savedFile(form).wstring().c_str()), QVDB::eOk);
        EXPECT_EQ(appsOf(readBack), kept ? "KNOWN NOWHERE" : "KNOWN");
      });
}

// The fit method and the knot parameterization (group 70) of the spline in
// the R2018 DXF file `text`.
std::string splineFlagsIn(const std::string& text) {
  bool spline = false;
  for (const qvtest::DxfGroup& group : qvtest::dxfGroups(text)) {
    if (group.code == 0)
      spline = group.value == "SPLINE";
    else if (spline && group.code == 70)
      return group.value.substr(group.value.find_first_not_of(' '));
  }
  return "no spline";
}

// An R2018 DXF file of one planar spline 2A of degree 3 and four points, of
// the fit method and the uniform parameterization (70 = 1024 + 128 + 8):
// its control points and knots, or its fit points alone.
std::string uniformSplineFile(bool fitPoints) {
  std::vector<qvtest::DxfGroup> body = {{0, "SECTION"}, {2, "ENTITIES"}, {0, "SPLINE"}, {5, "2A"},
                                        {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbSpline"}, {210, "0"},
                                        {220, "0"}, {230, "1"}, {70, "1160"}, {71, "3"}};
  if (fitPoints) {
    body.insert(body.end(), {{72, "0"}, {73, "0"}, {74, "4"}, {44, "1e-10"}});
  } else {
    body.insert(body.end(), {{72, "8"}, {73, "4"}, {74, "0"}, {42, "1e-10"}, {43, "1e-10"}});
    for (const char* knot : {"0", "0", "0", "0", "1", "1", "1", "1"})
      body.push_back({40, knot});
  }
  const int code = fitPoints ? 11 : 10;
  const char* points[][2] = {{"0", "0"}, {"1", "2"}, {"3", "2"}, {"4", "0"}};
  for (const auto& point : points)
    body.insert(body.end(), {{code, point[0]}, {code + 10, point[1]}, {code + 20, "0"}});
  body.insert(body.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "OBJECTS"}, {0, "DICTIONARY"}, {5, "C"},
                           {330, "0"}, {100, "AcDbDictionary"}, {0, "ENDSEC"}});
  return qvtest::dxfFile("AC1032", {}, body);
}

// The spline held as its control points alone: the DWG record the memory
// image is tells the parameterization only with fit data. Every save
// leaves the spline as it was; the file a save writes keeps it, or the
// save names the spline under its handle.
TEST_F(SavesLeaveTheDrawing, ASplineKeepsItsFitMethodAndParameterization) {
  const std::string text = uniformSplineFile(false);
  EXPECT_EQ(splineFlagsIn(nextDxfFile(*readDxf(text))), "1160");
  afterEveryOutcomeOfDxf(text, [&](QVDbDatabase& db, const SaveForm& form, bool fails) {
    const bool named = QVDbDatabaseImpl::getImpl(&db)->saveLosses().names(0x2A);
    EXPECT_EQ(splineFlagsIn(nextDxfFile(db)), "1160");
    if (fails)
      return;
    // Before AC1027 a DWG record holds neither the fit method nor the
    // parameterization; from AC1027 on it holds them with fit data only.
    QVDbDatabase readBack(false, true);
    ASSERT_EQ(readBack.ReadFile(savedFile(form).wstring().c_str()), QVDB::eOk);
    const std::string kept = splineFlagsIn(nextDxfFile(readBack));
    EXPECT_EQ(kept, form.dxf ? "1160" : form.version < 31 ? "8" : "1288");
    EXPECT_EQ(named, kept != "1160");
  });
}

// The spline held as its fit points: a DXF record writes its control data
// alone, and so does a DWG record before AC1027. A file that keeps the fit points is read back
// with them; one that cannot hold them is named under the spline's handle.
TEST_F(SavesLeaveTheDrawing, ASplineKeepsItsFitPointsOrTheSaveNamesIt) {
  const std::string text = uniformSplineFile(true);
  const auto fitPointsOf = [](QVDbDatabase& db) {
    auto* spline = dynamic_cast<QVDbSpline*>(qvtest::objectOfHandle(db, 0x2A));
    return spline == nullptr ? -1 : spline->numFitPoints();
  };
  ASSERT_EQ(fitPointsOf(*readDxf(text)), 4);
  afterEveryOutcomeOfDxf(text, [&](QVDbDatabase& db, const SaveForm& form, bool fails) {
    EXPECT_EQ(fitPointsOf(db), 4);
    if (fails)
      return;
    QVDbDatabase readBack(false, true);
    ASSERT_EQ(readBack.ReadFile(savedFile(form).wstring().c_str()), QVDB::eOk);
    const int kept = fitPointsOf(readBack);
    EXPECT_EQ(kept, form.dxf || form.version < 31 ? 0 : 4);
    // A DWG record of fit data holds no knots: its read gives them the
    // version's tolerance, not the one this spline's file gave.
    EXPECT_EQ(QVDbDatabaseImpl::getImpl(&db)->saveLosses().names(0x2A), kept != 4 || !form.dxf);
  });
}

}  // namespace
