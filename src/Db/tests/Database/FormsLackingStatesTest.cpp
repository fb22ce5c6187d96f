// States of records that some forms of a save cannot hold, in one drawing
// saved in every form and read back: where the read-back gives the state
// otherwise, the save names the record, and where it gives it back the same
// the save does not. Each case says which forms lack its state.
#include <QV/Base/DbHandle.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDetailViewStyle.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryWithDefault.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/DbIdBuffer.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbMLeaderStyle.h>
#include <QV/Db/DbMaterial.h>
#include <QV/Db/DbTableContent.h>
#include <QV/Db/DbText.h>
#include <QV/Db/DbViewTable.h>
#include <QV/Db/DbViewTableRecord.h>
#include <QV/Db/DbViewport.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/Value.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeNurbCurve2d.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Logger/Log.h>

#include "Blocks/DbAttributeImpl.h"
#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbAbstractViewTableRecordImpl.h"
#include "Dictionaries/DbXrecordImpl.h"
#include "Entities/DbTextImpl.h"
#include "Entities/DbViewportImpl.h"
#include "Entity/EntityImpl.h"
#include "Hatch/DbHatchImpl.h"
#include "Leaders/DbMLeaderStyleImpl.h"
#include "Objects/ValueImpl.h"
#include "QvXmlFiles.h"
#include "Rendering/DbModelDocViewStyleImpl.h"
#include "SymbolTables/DbLayerTableRecordImpl.h"
#include "Table/DbLinkedTableDataImpl.h"
#include "support/DrawingSaves.h"
#include "support/DxfLoading.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Gives a reference as text that compares between two databases: an object id belongs to one
// database, while the handle is what the tests look up in both. A null id and an id whose object
// does not open both give "none", so a reference whose target is gone after the read counts as
// changed. The number is decimal: handle 0x1F gives "31".
std::string handleOf(const QVDbObjectId& id) {
  if (id.isNull() || id.openObject(QVDB::kForRead) == nullptr)
    return std::string("none");
  return std::to_string(static_cast<std::uint64_t>(id.handle()));
}

// EXPECT_EQ is used because a function that returns a value cannot hold an ASSERT: a failure is
// recorded and the caller goes on with whatever root then is.
QVDbDictionary* rootOf(QVDbDatabase& db) {
  QVDbDictionary* root = nullptr;
  EXPECT_EQ(db.getNamedObjectsDictionary(root, QVDB::kForWrite), QVDB::eOk);
  return root;
}

QVDbBlockTableRecord* modelSpaceOf(QVDbDatabase& db) {
  return db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
}

// Puts the entity into the given block, or into model space when block is null. The defaults are
// set before the entity goes in, and the cases set the state they test only after this call, so
// setDatabaseDefaults cannot overwrite it.
QVDbObjectId append(QVDbDatabase& db, QVDbEntity* entity, QVDbBlockTableRecord* block = nullptr) {
  entity->setDatabaseDefaults(&db);
  QVDbObjectId id;
  EXPECT_EQ((block != nullptr ? block : modelSpaceOf(db))->appendAcDbEntity(id, entity), QVDB::eOk);
  return id;
}

// Gives null when the handle leads to nothing and also when the object has come back as another
// class. The state functions turn that null into "none", so a lost or replaced record reads as a
// changed state and not as a crash.
template <class T>
T* objectOf(QVDbDatabase& db, std::uint64_t handle) {
  return dynamic_cast<T*>(qvtest::objectOfHandle(db, handle));
}

// The forms by their names in kEverySaveForm.
const std::set<std::string> kOlderDxf = {"DXF R14", "DXF R2000", "DXF R2004"};
// The names are compared as whole strings with SaveForm::name. A name that matches no form has no
// effect: count() stays 0 for the real form, and the case then expects that form to keep the
// state.
const std::set<std::string> kBefore2007 = {"DWG AC1014", "DWG AC1015", "DWG AC1018", "DXF R14", "DXF R2000",
                                           "DXF R2004"};

// A case is run in two halves. make is called once on the source and gives the handle; state is
// called with that handle on the source before the first save and then on the copy read back from
// each form, and the two texts are compared. state therefore has to give a text even when the
// record is missing.
struct StateCase {
  const char* what;
  // Makes the record in the drawing; its handle.
  std::function<std::uint64_t(QVDbDatabase&)> make;
  // The state of the record of the handle, as text.
  std::function<std::string(QVDbDatabase&, std::uint64_t)> state;
  // The forms whose file cannot hold the state.
  std::set<std::string> lacking;
  // The state is all a save could name the record for; else a form that
  // keeps it may name the record for another.
  bool whole = true;
};

// The cases build their records in one shared drawing, so a new case needs dictionary keys and
// table names of its own. The position in this array also ties a case to its handle and to its
// text from before the saves. An empty lacking set means that each form has to give the state
// back.
const StateCase kCases[] = {
    {"an xrecord's merge style",
     [](QVDbDatabase& db) {
       auto* record = new QVDbXrecord;
       QVDbObjectId id;
       EXPECT_EQ(rootOf(db)->setAt(L"MERGED", record, id), QVDB::eOk);
       record->setMergeStyle(QVDB::kDrcMangleName);
       return static_cast<std::uint64_t>(id.handle());
     },
     [](QVDbDatabase& db, std::uint64_t handle) {
       auto* record = objectOf<QVDbXrecord>(db, handle);
       return record == nullptr ? std::string("none")
                                : std::to_string(QVDbXrecordImpl::getImpl(record)->mergeStyle());
     },
     {"DWG AC1014", "DXF R14"}},
    {"a dictionary's default that the file leaves out",
     [](QVDbDatabase& db) {
       auto* dictionary = new QVDbDictionaryWithDefault;
       QVDbObjectId id;
       EXPECT_EQ(rootOf(db)->setAt(L"DEFAULTED", dictionary, id), QVDB::eOk);
       // The default is itself an entry of the dictionary. When the file leaves this record out,
       // the default has no target left and the text is no longer this record's handle.
       auto* record = new QVDbXrecord;
       QVDbObjectId recordId;
       EXPECT_EQ(dictionary->setAt(L"FLAGGED", record, recordId), QVDB::eOk);
       // A boolean item, which an R14 DXF file refuses.
       resbuf* item = newRb(290);
       ResBufHelper::setBool(item, true);
       EXPECT_EQ(record->setFromRbChain(*item), QVDB::eOk);
       relRb(item);
       // The record has an id only after the setAt above, so the default can be set no earlier.
       dictionary->setDefaultId(recordId);
       return static_cast<std::uint64_t>(id.handle());
     },
     [](QVDbDatabase& db, std::uint64_t handle) {
       auto* dictionary = objectOf<QVDbDictionaryWithDefault>(db, handle);
       return dictionary == nullptr ? std::string("none") : handleOf(dictionary->defaultId());
     },
     {"DXF R14"}},
    {"an entity's shadows",
     [](QVDbDatabase& db) {
       auto* line = new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0));
       const QVDbObjectId id = append(db, line);
       QVDbEntityImpl::getImpl(line)->setShadowFlags(2);
       return static_cast<std::uint64_t>(id.handle());
     },
     [](QVDbDatabase& db, std::uint64_t handle) {
       auto* line = objectOf<QVDbLine>(db, handle);
       return line == nullptr ? std::string("none") : std::to_string(QVDbEntityImpl::getImpl(line)->shadowFlags());
     },
     kOlderDxf},
    {"an entity's visual style",
     [](QVDbDatabase& db) {
       auto* styles = db.visualStyleDictionaryId(true).openObject<QVDbDictionary>(QVDB::kForRead);
       QVDbObjectId style;
       // The style has to be in the new drawing already. If it were not found, the state before
       // the saves would not be this style's handle, and the comparison below would no longer test
       // what the case is about.
       EXPECT_EQ(styles->getAt(L"Hidden", style), QVDB::eOk);
       auto* line = new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(2, 1, 0));
       const QVDbObjectId id = append(db, line);
       EXPECT_EQ(QVDbEntityImpl::getImpl(line)->setVisualStyle(style, 0, false), QVDB::eOk);
       return static_cast<std::uint64_t>(id.handle());
     },
     [](QVDbDatabase& db, std::uint64_t handle) {
       auto* line = objectOf<QVDbLine>(db, handle);
       // One form more lacks this state than lacks the shadows: DXF R2007 keeps the shadow flags
       // but not the visual style.
       return line == nullptr ? std::string("none") : handleOf(QVDbEntityImpl::getImpl(line)->visualStyleId(0));
     },
     {"DXF R14", "DXF R2000", "DXF R2004", "DXF R2007"}},
    {"an attribute definition's field length",
     [](QVDbDatabase& db) {
       QVDbBlockTable* blocks = nullptr;
       EXPECT_EQ(db.getBlockTable(blocks, QVDB::kForWrite), QVDB::eOk);
       auto* block = new QVDbBlockTableRecord;
       block->setName(L"FIELDED");
       QVDbObjectId blockId;
       // The block joins the block table before the definition is appended to it, so the
       // definition goes into a block that is already part of the drawing.
       EXPECT_EQ(blocks->add(blockId, block), QVDB::eOk);
       auto* definition = new QVDbAttributeDefinition;
       definition->setTag(L"CODE");
       definition->setHeight(0.25);
       const QVDbObjectId id = append(db, definition, block);
       // No form is listed as lacking this, so "12" has to come back from each one and the save
       // must not name the definition.
       QVDbAttributeImpl::getImpl(definition)->setFieldLength(12);
       return static_cast<std::uint64_t>(id.handle());
     },
     [](QVDbDatabase& db, std::uint64_t handle) {
       auto* definition = objectOf<QVDbAttributeDefinition>(db, handle);
       return definition == nullptr ? std::string("none")
                                    : std::to_string(QVDbAttributeImpl::getImpl(definition)->fieldLength());
     },
     {}},
    {"a view's render mode without a visual style",
     [](QVDbDatabase& db) {
       QVDbViewTable* views = nullptr;
       EXPECT_EQ(db.getViewTable(views, QVDB::kForWrite), QVDB::eOk);
       auto* view = new QVDbViewTableRecord;
       view->setName(L"SHADED");
       QVDbObjectId id;
       EXPECT_EQ(views->add(id, view), QVDB::eOk);
       // The mode is written straight into the view's data and no visual style is set along with
       // it, which is the combination the case is about.
       QVDbAbstractViewTableRecordImpl::getImpl(view)->m_viewInfo.setRenderMode(3);
       return static_cast<std::uint64_t>(id.handle());
     },
     [](QVDbDatabase& db, std::uint64_t handle) {
       auto* view = objectOf<QVDbViewTableRecord>(db, handle);
       if (view == nullptr)
         return std::string("none");
       // Only the mode is compared. A form whose read adds a visual style but leaves the mode at 3
       // still counts as giving the state back, although the save may name the view for that other
       // change; this is why whole is false here.
       return std::to_string(QVDbAbstractViewTableRecordImpl::getImpl(view)->m_viewInfo.m_renderMode);
     },
     // The read of a later file takes a view without a visual style to 2D
     // wireframe; before it the read gives the view the visual style of the
     // mode's name, and an R14 file keeps the mode in its round-trip data.
     {"DWG AC1024", "DWG AC1027", "DWG AC1032", "DXF R2007", "DXF R2010", "DXF R2013", "DXF R2018"},
     false},
    {"a viewport's UCS",
     [](QVDbDatabase& db) {
       auto* paper = db.getPaperSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
       auto* viewport = new QVDbViewport;
       const QVDbObjectId id = append(db, viewport, paper);
       QVDbViewportImpl* impl = QVDbViewportImpl::getImpl(viewport);
       // Flipping the value, instead of setting a fixed one, makes it differ from what a new
       // viewport has, whichever that is. A read that falls back to that initial value then shows
       // as a change.
       impl->m_ucsPerViewport = !impl->m_ucsPerViewport;
       return static_cast<std::uint64_t>(id.handle());
     },
     [](QVDbDatabase& db, std::uint64_t handle) {
       auto* viewport = objectOf<QVDbViewport>(db, handle);
       return viewport == nullptr ? std::string("none")
                                  : std::to_string(QVDbViewportImpl::getImpl(viewport)->m_ucsPerViewport);
     },
     {"DWG AC1014", "DXF R14"}},
    {"a layer's material",
     [](QVDbDatabase& db) {
       QVDbObjectId materialsId;
       EXPECT_EQ(rootOf(db)->getAt(L"ACAD_MATERIAL", materialsId), QVDB::eOk);
       auto* materials = materialsId.openObject<QVDbDictionary>(QVDB::kForWrite);
       auto* material = new QVDbMaterial;
       material->setName(L"Copper");
       const QVDbObjectId materialId = materials->setAt(L"Copper", material);
       QVDbLayerTable* layers = nullptr;
       EXPECT_EQ(db.getLayerTable(layers, QVDB::kForWrite), QVDB::eOk);
       auto* layer = new QVDbLayerTableRecord;
       layer->setName(L"COPPER");
       QVDbObjectId id;
       EXPECT_EQ(layers->add(id, layer), QVDB::eOk);
       // The state is the handle of the material, so the material object has to come back as well
       // as the layer's link to it: handleOf gives "none" for a link without an object.
       QVDbLayerTableRecordImpl::getImpl(layer)->setMaterialId(materialId);
       return static_cast<std::uint64_t>(id.handle());
     },
     [](QVDbDatabase& db, std::uint64_t handle) {
       auto* layer = objectOf<QVDbLayerTableRecord>(db, handle);
       return layer == nullptr ? std::string("none")
                               : handleOf(QVDbLayerTableRecordImpl::getImpl(layer)->materialId());
     },
     // An older DWG file keeps it in the layer's extended data.
     kOlderDxf},
    {"a multileader style's true colour",
     [](QVDbDatabase& db) {
       auto* styles = db.MLeaderStyleDictionaryId(true).openObject<QVDbDictionary>(QVDB::kForWrite);
       auto* style = new QVDbMLeaderStyle;
       const QVDbObjectId id = styles->setAt(L"COLOURED", style);
       QVCmColor colour;
       // The three channels differ, so a colour that comes back with channels swapped does not
       // pass for the same one, as a grey would.
       colour.setRGB(16, 32, 48);
       QVDbMLeaderStyleImpl::getImpl(style)->m_textColor = colour;
       return static_cast<std::uint64_t>(id.handle());
     },
     [](QVDbDatabase& db, std::uint64_t handle) {
       auto* style = objectOf<QVDbMLeaderStyle>(db, handle);
       return style == nullptr ? std::string("none")
                               : std::to_string(QVDbMLeaderStyleImpl::getImpl(style)->m_textColor.color());
     },
     // AC1014 holds no multileader styles at all.
     {"DWG AC1014", "DWG AC1015", "DXF R14"}},
    {"a spline edge's fit data",
     [](QVDbDatabase& db) {
       auto* hatch = new QVDbHatch;
       const QVDbObjectId id = append(db, hatch);
       QVGeDoubleArray knots;
       // A cubic with four control points needs 4 + 3 + 1 = 8 knots. Four equal knots at each end
       // make the curve start and end on its first and last control points.
       for (double knot : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0})
         knots.push_back(knot);
       QVGePoint2dArray points;
       for (const QVGePoint2d& point : {QVGePoint2d(0, 0), QVGePoint2d(3, 12), QVGePoint2d(7, 12), QVGePoint2d(10, 0)})
         points.push_back(point);
       // The fit points lie on the curve that the control points give. Halfway along, x is (0 +
       // 3*3 + 3*7 + 10) / 8 = 5 and y is (0 + 3*12 + 3*12 + 0) / 8 = 9, which is the middle
       // point; the other two are the ends. Keep this true when changing either set.
       QVGePoint2dArray fit;
       for (const QVGePoint2d& point : {QVGePoint2d(0, 0), QVGePoint2d(5, 9), QVGePoint2d(10, 0)})
         fit.push_back(point);
       auto* spline = new QVGeNurbCurve2d;
       EXPECT_TRUE(spline->setData(3, QVGeKnotVector(knots, 1e-9), points, QVGeDoubleArray(), false, fit,
                                   QVGeVector2d(0, 1), QVGeVector2d(0, -1)));
       QVArray<QVGeCurve2d*> edges;
       edges.push_back(spline);
       // The line runs from the spline's end at (10, 0) back to its start at (0, 0) and so closes
       // the loop.
       edges.push_back(new QVGeLineSeg2d(QVGePoint2d(10, 0), QVGePoint2d(0, 0)));
       // The types run parallel to edges: 4 goes with the spline and 1 with the line, so both
       // arrays have to keep the same order.
       QVGeIntArray types;
       types.push_back(4);
       types.push_back(1);
       EXPECT_EQ(hatch->appendLoop(1, edges, types), QVDB::eOk);
       return static_cast<std::uint64_t>(id.handle());
     },
     [](QVDbDatabase& db, std::uint64_t handle) {
       auto* hatch = objectOf<QVDbHatch>(db, handle);
       if (hatch == nullptr)
         return std::string("none");
       const QVDbHatchImpl* impl = QVDbHatchImpl::getImpl(hatch);
       // Each step is guarded because a read may give back a hatch without loops, a loop without
       // edges or a first edge of another class. Those results give "no spline", which differs
       // from the "3" of the source.
       const QVGeCurve2dArray* edges = impl->loops.empty() ? nullptr : impl->loops[0].edges();
       const auto* spline = edges != nullptr && !edges->empty() ? dynamic_cast<const QVGeNurbCurve2d*>((*edges)[0])
                                                                : nullptr;
       // The number of fit points stands for the fit data; their coordinates and the end tangents
       // are not compared.
       return spline == nullptr ? std::string("no spline") : std::to_string(spline->numFitPoints());
     },
     {"DWG AC1014", "DWG AC1015", "DWG AC1018", "DXF R14", "DXF R2000", "DXF R2004", "DXF R2007"}},
    {"a text of no height",
     [](QVDbDatabase& db) {
       auto* text = new QVDbText;
       text->setTextString(L"flat");
       const QVDbObjectId id = append(db, text);
       // As a DWG file can hold it, which the setter refuses.
       QVDbTextImpl::getImpl(text)->setHeight(0.0);
       return static_cast<std::uint64_t>(id.handle());
     },
     [](QVDbDatabase& db, std::uint64_t handle) {
       auto* text = objectOf<QVDbText>(db, handle);
       // to_string writes six decimals, so the source gives "0.000000". The lacking list holds DXF
       // forms only: a DWG form has to bring the zero back.
       return text == nullptr ? std::string("none") : std::to_string(text->height());
     },
     {"DXF R14", "DXF R2000", "DXF R2004", "DXF R2007", "DXF R2010", "DXF R2013", "DXF R2018"}},
    {"a view style shown by another name than its entry's",
     [](QVDbDatabase& db) {
       auto* styles = db.getDetailViewStyleDictionaryId(true).openObject<QVDbDictionary>(QVDB::kForWrite);
       auto* style = new QVDbDetailViewStyle;
       QVDbObjectId id;
       EXPECT_EQ(styles->setAt(L"ENTRY", style, id), QVDB::eOk);
       // Set after the entry is made, so the shown name differs from the key ENTRY whatever setAt
       // does with the name. AC1032 and DXF R2018 are not in the lacking list and have to bring
       // "Shown" back.
       QVDbModelDocViewStyleImpl::getImpl(style)->m_displayName = L"Shown";
       return static_cast<std::uint64_t>(id.handle());
     },
     [](QVDbDatabase& db, std::uint64_t handle) {
       auto* style = objectOf<QVDbDetailViewStyle>(db, handle);
       return style == nullptr ? std::string("none")
                               : Log::wconv(QVDbModelDocViewStyleImpl::getImpl(style)->m_displayName.c_str());
     },
     {"DWG AC1014", "DWG AC1015", "DWG AC1018", "DWG AC1024", "DWG AC1027", "DXF R14", "DXF R2000", "DXF R2004",
      "DXF R2007", "DXF R2010", "DXF R2013"}},
    {"a table content's value flags",
     [](QVDbDatabase& db) {
       auto* content = new QVDbTableContent;
       QVDbObjectId id;
       EXPECT_EQ(rootOf(db)->setAt(L"CONTENT", content, id), QVDB::eOk);
       content->setTableStyleId(db.tablestyle());
       // The content needs its one row and one column before cell (0, 0) can take the value below.
       EXPECT_EQ(content->setSize(1, 1), QVDB::eOk);
       EXPECT_EQ(content->setValue(0, 0, QVValue(QVDB::String(L"alone"))), QVDB::eOk);
       return static_cast<std::uint64_t>(id.handle());
     },
     [](QVDbDatabase& db, std::uint64_t handle) {
       auto* content = objectOf<QVDbTableContent>(db, handle);
       QVValue value;
       if (content == nullptr || content->getValue(0, 0, value) != QVDB::eOk)
         return std::string("none");
       // Only the flags are compared, not the string. A value that comes back with the same text
       // but other flags counts as changed.
       return std::to_string(QVValueImpl::getImpl(&value)->flags());
     },
     kBefore2007},
    {"an id buffer",
     [](QVDbDatabase& db) {
       auto* buffer = new QVDbIdBuffer;
       QVDbObjectId id;
       EXPECT_EQ(rootOf(db)->setAt(L"BUFFER", buffer, id), QVDB::eOk);
       buffer->addId(db.getModelSpaceId());
       return static_cast<std::uint64_t>(id.handle());
     },
     [](QVDbDatabase& db, std::uint64_t handle) {
       auto* buffer = objectOf<QVDbIdBuffer>(db, handle);
       // The count is compared, not the id itself: one id went in, so "1" has to come back from
       // each form.
       return buffer == nullptr ? std::string("none") : std::to_string(buffer->numIds());
     },
     {}},
};

class FormsLackingStates : public qvtest::DrawingSaves {
 protected:
  FormsLackingStates() : DrawingSaves("qv_forms_lacking_states_") {}
};

// One source is saved in form after form, and each check works in both directions: a listed form
// that keeps the state fails just as an unlisted form that loses it does. When a file format gains
// or loses support for a state, the case's lacking set has to change with it.
TEST_F(FormsLackingStates, TheSaveNamesExactlyTheRecordsReadBackOtherwise) {
  // The cases look up things such as ACAD_MATERIAL and the Hidden visual style at once, so this
  // drawing has to start out with them, whereas each copy below gets its content from the read.
  QVDbDatabase source(true, false);
  std::vector<std::uint64_t> handles;
  for (const StateCase& c : kCases) {
    SCOPED_TRACE(c.what);
    // An exception from make becomes a failure that tells the case. FAIL also leaves the test,
    // which matters because a handle missing from the vector would shift the later ones against
    // kCases.
    try {
      handles.push_back(c.make(source));
    } catch (const std::exception& e) {
      FAIL() << c.what << ": " << e.what();
    }
    // Stops on fatal failures only. An EXPECT that fails inside make is recorded, and the next
    // case is still made.
    ASSERT_FALSE(HasFatalFailure());
  }
  // The texts are taken once all records exist and before the first save. They thus include what a
  // later case may have done to an earlier record, and nothing a save does to the source can move
  // the reference.
  std::vector<std::string> before;
  for (size_t i = 0; i < std::size(kCases); ++i)
    before.push_back(kCases[i].state(source, handles[i]));
  for (const qvtest::SaveForm& form : qvtest::kEverySaveForm) {
    SCOPED_TRACE(form.name);
    QVDbDatabase copy(false, true);
    // A form that cannot be saved and read back is passed over, and the remaining forms are still
    // checked.
    if (!saveAndReadBack(source, form, copy))
      continue;
    // The losses are asked of the source, which did the saving, and not of the copy. They are
    // fetched anew in each round, after the save of this form.
    const QVDbSaveLosses& named = QVDbDatabaseImpl::getImpl(&source)->saveLosses();
    for (size_t i = 0; i < std::size(kCases); ++i) {
      const StateCase& c = kCases[i];
      SCOPED_TRACE(c.what);
      const bool lacking = c.lacking.count(form.name) != 0;
      const std::string back = c.state(copy, handles[i]);
      EXPECT_EQ(back != before[i], lacking) << "was " << before[i] << ", back " << back;
      // With whole false, a form that keeps the state is not asked about names. The view case
      // shows both sides: for DWG AC1024, which lacks the mode, the save must name the view; for
      // DWG AC1015, which keeps it, the view may be named for another reason and nothing is
      // checked.
      if (c.whole || lacking) {
        EXPECT_EQ(named.names(handles[i]), lacking);
      }
    }
  }
}

}  // namespace
