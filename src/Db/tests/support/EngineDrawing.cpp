/*
 * Builds a drawing in memory with the engine's own classes, saves it in the version asked for and
 * writes a text of what the saved file must hold. The step functions share one Maker: each adds
 * its objects to the Maker's database, and some note expected groups under the handle of the
 * object just made. After the last step a sweep over the handles adds the owner of each object.
 * The expectations are written after the save, because the save's list of losses decides which of
 * them are left out.
 */
#include "support/EngineDrawing.h"

#include <QV/Base/CmTransparency.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/Db3dSolid.h>
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBody.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbRegion.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/DbTableContent.h>
#include <QV/Db/Value.h>
#include <QV/Db/DbAlignedDimension.h>
#include <QV/Db/DbArcAlignedText.h>
#include <QV/Db/DbBlkRefObjectContextData.h>
#include <QV/Db/DbCamera.h>
#include <QV/Db/DbCellStyleMap.h>
#include <QV/Db/DbDetailViewStyle.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDimAssoc.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/DbDimensionObjectContextData.h>
#include <QV/Db/DbBlockRepresentationData.h>
#include <QV/Db/DbBlockParameters.h>
#include <QV/Db/DbBlockPropertiesTable.h>
#include <QV/Db/DbEvalGraph.h>
#include <QV/Db/DbExtrudedSurface.h>
#include <QV/Db/DbFcf.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbFieldList.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/DbHatchScaleContextData.h>
#include <QV/Db/DbIdBuffer.h>
#include <QV/Db/DbIndex.h>
#include <QV/Db/DbLayerFilter.h>
#include <QV/Db/DbLayerIndex.h>
#include <QV/Db/DbLeader.h>
#include <QV/Db/DbLeaderObjectContextData.h>
#include <QV/Db/DbLoftedSurface.h>
#include <QV/Db/DbMLeader.h>
#include <QV/Db/DbMLeaderObjectContextData.h>
#include <QV/Db/DbNurbSurface.h>
#include <QV/Db/DbOle2Frame.h>
#include <QV/Db/DbOleFrame.h>
#include <QV/Db/DbPlaneSurface.h>
#include <QV/Db/DbRadialDimension.h>
#include <QV/Db/DbRadialDimensionLarge.h>
#include <QV/Db/DbDiametricDimension.h>
#include <QV/Db/DbOrdinateDimension.h>
#include <QV/Db/Db3PointAngularDimension.h>
#include <QV/Db/DbRapidRTRenderSettings.h>
#include <QV/Db/DbRenderSettings.h>
#include <QV/Db/DbRevolvedSurface.h>
#include <QV/Db/DbRotatedDimension.h>
#include <QV/Db/DbSection.h>
#include <QV/Db/DbSectionSettings.h>
#include <QV/Db/DbSectionViewStyle.h>
#include <QV/Db/DbSpatialFilter.h>
#include <QV/Db/DbSurface.h>
#include <QV/Db/DbSweptSurface.h>
#include <QV/Db/DbTableGeometry.h>
#include <QV/Db/DbText.h>
#include <QV/Db/DbTextObjectContextData.h>
#include <QV/Db/IdBlockReference.h>
#include <QV/Db/IdComplexEntity.h>
#include <QV/Db/IdViewArc.h>
#include <QV/Db/IdViewCircle.h>
#include <QV/Db/IdViewEllipse.h>
#include <QV/Db/IdViewLine.h>
#include <QV/Db/IdViewSpline.h>
#include <QV/Logger/FileName.h>

#include "Database/DatabaseImpl.h"
#include "QvXmlFiles.h"
#include "Blocks/DbEvalGraphImpl.h"
#include "Objects/DbObjectImpl.h"
#include "Objects/DbLayerFilterImpl.h"
#include "Objects/DbSpatialFilterImpl.h"
#include "Dictionaries/DbDetailViewStyleImpl.h"
#include "Rendering/DbRapidRTRenderSettingsImpl.h"
#include "Rendering/DbRenderSettingsImpl.h"
#include "Rendering/DbSectionImpl.h"
#include "Solids/ModelerGeometryImpl.h"
#include "Table/DbTableImpl.h"
#include "support/AcisBodies.h"
#include "support/ContextDataDrawing.h"
#include "support/MadeDrawings.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <utility>
#include <vector>

namespace qvtest {

namespace {

// Sixteen significant digits without trailing zeros: 0.1425 stays "0.1425" and 5.0 becomes "5".
// The longest form, such as -1.234567890123456e-308, has 23 characters and fits the buffer.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.16g", value);
  return text;
}

// The drawing as it is made: the database, and what its R2018 DXF file
// must hold, by the record's handle.
class Maker {
 public:
  explicit Maker(int version)
      : version(version),
        db(true, false),
        firstMade(static_cast<std::uint64_t>(QVDbDatabaseImpl::getImpl(&db)->handleTree()->nextHandle())) {}

  // Every object made is in the file, under its owner.
  void expectEveryObjectMade() {
    // One past the last handle given out so far. The sweep covers only what exists when it is
    // called, so it belongs after the last step.
    const auto last = static_cast<std::uint64_t>(QVDbDatabaseImpl::getImpl(&db)->handleTree()->nextHandle());
    for (std::uint64_t handle = firstMade; handle < last; ++handle) {
      QVDbObjectId id;
      // Not every handle in the range has a live object: one that finds none, or an erased one, is
      // passed over and expects nothing.
      if (db.getAcDbObjectId(id, false, QVDbHandle(handle), 0) != QVDB::eOk || id.isNull() || id.isErased())
        continue;
      const auto* object = id.openObject<QVDbObject>(QVDB::kForRead);
      // The contents of an anonymous block are made anew with it, by the
      // object it draws (a table's cells, a dimension's lines).
      if (object == nullptr || anonymous(object->objectId()) || anonymous(object->ownerId()))
        continue;
      // Group 330 is the reference to the owner. Objects whose step notes nothing, such as the
      // solids, are still checked through this line.
      expect(id, "", 330, handleText(object->ownerId().handle()));
    }
  }

  // Makes one line of four fields parted by tabs: handle, part, code and value. The handle is also
  // kept as a number beside the line, so that writeEngineDrawing can ask the save's losses about
  // it without parsing the text.
  void expect(const QVDbObjectId& id, const char* part, int code, const std::string& value) {
    std::ostringstream line;
    line << handleText(id.handle()) << '\t' << part << '\t' << code << '\t' << value << '\n';
    lines.emplace_back(static_cast<std::uint64_t>(id.handle()), line.str());
  }
  void expect(const QVDbObjectId& id, const char* part, int code, double value) {
    expect(id, part, code, number(value));
  }
  // Integers must be passed as long long, as in 40LL: a plain int converts equally well to double
  // and to long long, and the call would be ambiguous.
  void expect(const QVDbObjectId& id, const char* part, int code, long long value) {
    expect(id, part, code, std::to_string(value));
  }

  QVDbBlockTableRecord* modelSpace() { return db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite); }
  // Adds the entity to the given block, or to model space without one, and returns its new id. The
  // check is an EXPECT because gtest's ASSERT macros work only in functions that return nothing;
  // after a failure the build therefore goes on with the id as the call left it.
  QVDbObjectId append(QVDbEntity* entity, QVDbBlockTableRecord* block = nullptr) {
    QVDbObjectId id;
    EXPECT_EQ((block != nullptr ? block : modelSpace())->appendAcDbEntity(id, entity), QVDB::eOk);
    return id;
  }
  QVDbObjectId addBlock(const wchar_t* name) {
    QVDbBlockTable* blocks = nullptr;
    EXPECT_EQ(db.getBlockTable(blocks, QVDB::kForWrite), QVDB::eOk);
    auto* block = new QVDbBlockTableRecord;
    block->setName(name);
    QVDbObjectId id;
    EXPECT_EQ(blocks->add(id, block), QVDB::eOk);
    return id;
  }

  // The DWG version the drawing is saved in: expected is what its file
  // holds.
  const int version;
  // Members are initialised in the order they are declared, whatever the constructor's list says:
  // the classes are registered before the database is built, and firstMade asks the database for
  // its next handle after that. Moving one of these declarations would break this.
  const bool classesRegistered = (registerObjectClasses(), true);
  QVDbDatabase db;
  // The first handle of what is made, above the new drawing's own.
  const std::uint64_t firstMade;
  // The expectations, each with the handle of its record.
  std::vector<std::pair<std::uint64_t, std::string>> lines;

 private:
  // The sweep calls this with ids of every kind of object and counts on the typed open giving null
  // for what is not a block.
  static bool anonymous(const QVDbObjectId& id) {
    const auto* block = id.openObject<QVDbBlockTableRecord>(QVDB::kForRead);
    return block != nullptr && block->isAnonymous();
  }
};

// A colour with both an RGB value and a name in a book. The name goes in before the book, but the
// file joins them the other way round, as "BOOK$COLOUR 7".
QVCmColor bookColour(unsigned char red, unsigned char green, unsigned char blue, const wchar_t* name) {
  QVCmColor colour;
  colour.setRGB(red, green, blue);
  EXPECT_EQ(colour.setNames(name, L"BOOK"), QVDB::eOk);
  return colour;
}

// Colour books on a layer and an entity, and the entity's other common
// properties: transparency, lineweight, materials by block, by layer.
void commonProperties(Maker& m) {
  QVDbLayerTable* layers = nullptr;
  ASSERT_EQ(m.db.getLayerTable(layers, QVDB::kForWrite), QVDB::eOk);
  auto* layer = new QVDbLayerTableRecord;
  layer->setName(L"BOOKED");
  layer->setColor(bookColour(200, 40, 10, L"COLOUR 7"));
  QVDbObjectId layerId;
  ASSERT_EQ(layers->add(layerId, layer), QVDB::eOk);
  // Files before AC1018 hold no book colours, before AC1024 no
  // transparency, before AC1021 no materials.
  const bool books = m.version >= 25;
  // Versions 25 and 26 thus expect book colours but no material; from 27 on both are expected.
  const bool materials = m.version >= 27;
  // The RGB value as one number, a byte for each part: 200, 40, 10 are C8, 28, 0A. The line
  // written holds it in decimal, 13117450. It is expected in every version, unlike the book's
  // name.
  m.expect(layerId, "AcDbLayerTableRecord", 420, 0xC8280ALL);
  if (books)
    m.expect(layerId, "AcDbLayerTableRecord", 430, "BOOK$COLOUR 7");

  auto* line = new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(10, 5, 0));
  line->setDatabaseDefaults(&m.db);
  line->setColor(bookColour(20, 120, 220, L"FIRE"));
  line->setLineWeight(QVDB::kLnWt040);
  line->setTransparency(QVCmTransparency(0x0200004CU));
  line->setMaterial(m.db.byBlockMaterial());
  // The line gets its handle when it joins the block, so it must be appended before anything can
  // be expected of it.
  const QVDbObjectId lineId = m.append(line);
  m.expect(lineId, "AcDbEntity", 420, 0x1478DCLL);
  // Lineweights are hundredths of a millimetre, so kLnWt040 is written as 40. The circle below has
  // the special value for by block, -2.
  m.expect(lineId, "AcDbEntity", 370, 40LL);
  if (books) {
    m.expect(lineId, "AcDbEntity", 430, "BOOK$FIRE");
    m.expect(lineId, "AcDbEntity", 440, 0x0200004CLL);
  }
  if (materials)
    m.expect(lineId, "AcDbEntity", 347, handleText(m.db.byBlockMaterial().handle()));

  auto* circle = new QVDbCircle;
  circle->setDatabaseDefaults(&m.db);
  circle->setCenter(QVGePoint3d(20, 0, 0));
  circle->setRadius(3);
  circle->setLayer(layerId);
  circle->setMaterial(m.db.byLayerMaterial());
  circle->setLineWeight(QVDB::kLnWtByBlock);
  const QVDbObjectId circleId = m.append(circle);
  // The circle was given the layer's id, but group 8 of a DXF entity holds the layer's name.
  m.expect(circleId, "AcDbEntity", 8, "BOOKED");
  m.expect(circleId, "AcDbEntity", 370, -2LL);
}

// A table whose cells, a row and a column override the style: a cell's
// text height, alignment and margins, a row's content colour, a column's
// cell style.
void table(Maker& m) {
  auto* table = new QVDbTable;
  table->setDatabaseDefaults(&m.db);
  QVDbTableImpl::getImpl(table)->setPosition(QVGePoint3d(0, 100, 0));
  // A reference, not a copy: the calls below change the content inside the table itself.
  QVDbTableContent& content = QVDbTableImpl::getImpl(table)->m_content;
  content.setTableStyleId(m.db.tablestyle());
  ASSERT_EQ(content.setSize(4, 3), QVDB::eOk);
  for (int r = 0; r < 4; ++r) {
    content.setRowHeight(r, 6.0);
    for (int c = 0; c < 3; ++c) {
      content.setColumnWidth(c, 25.0);
      if (r > 0) {
        // The text tells its cell: row 2, column 1 holds "21". Row 0 is left out here and gets
        // only the title "Parts" in its first cell.
        ASSERT_EQ(content.setValue(r, c, QVValue(QVDB::String(std::to_wstring(r * 10 + c).c_str()))), QVDB::eOk);
      }
    }
  }
  ASSERT_EQ(content.setValue(0, 0, QVValue(QVDB::String(L"Parts"))), QVDB::eOk);
  ASSERT_EQ(content.setTextHeight(2, 1, 0.1425), QVDB::eOk);
  ASSERT_EQ(content.setAlignment(2, 2, QVDB::kMiddleCenter), QVDB::eOk);
  ASSERT_EQ(content.setMargin(3, 0, QVDB::kCellMarginLeft, 0.35), QVDB::eOk);
  ASSERT_EQ(content.setMargin(3, 0, QVDB::kCellMarginTop, 0.2), QVDB::eOk);
  QVCmColor red;
  red.setColorIndex(1);
  // An index of -1 stands for the whole line of cells: (1, -1) is all of row 1, and (-1, 2) below
  // is all of column 2.
  ASSERT_EQ(content.setContentColor(1, -1, red), QVDB::eOk);
  // A column's own format counts for no cell: its cell style does.
  ASSERT_EQ(content.setCellStyle(-1, 2, L"_HEADER"), QVDB::eOk);
  const QVDbObjectId id = m.append(table);
  table->close();
  // Of the overrides set above only the text height of cell (2, 1) is noted as expected; the
  // others are in the drawing without a line of their own.
  m.expect(id, "AcDbTable", 140, 0.1425);
}

// Solids, regions and bodies of one small body.
void solids(Maker& m) {
  for (QVDbEntity* entity : std::vector<QVDbEntity*>{new QVDb3dSolid, new QVDbRegion, new QVDbBody}) {
    entity->setDatabaseDefaults(&m.db);
    // The body is SAT text, copied byte by byte; `binary` set to false tells that the bytes are
    // text and not the binary form.
    QVDbModelerGeometryImpl::BinaryAcis acis;
    for (const char c : std::string(cylinderSat()))
      acis.bytes.push_back(static_cast<unsigned char>(c));
    acis.binary = false;
    // A kind can stand in the list above only if its implementation derives from
    // QVDbModelerGeometryImpl, since the cast gives null for others.
    dynamic_cast<QVDbModelerGeometryImpl*>(QVDbObjectImpl::getImpl(entity))->setAcis(acis);
    m.append(entity);
  }
}

// The text returned is in no block yet. The caller either appends it as an entity of its own or
// hands it to an attribute or attribute definition as its multi-line content.
QVDbMText* newText(Maker& m, const wchar_t* contents, const QVGePoint3d& at, QVDbMText::AttachmentPoint attachment) {
  auto* text = new QVDbMText;
  text->setDatabaseDefaults(&m.db);
  text->setTextHeight(1.0);
  text->setWidth(20.0);
  text->setContents(contents);
  text->setLocation(at);
  text->setAttachment(attachment);
  return text;
}

// A block of a definition of several lines, and a reference to it whose
// attribute holds two lines at the middle centre of (5, 5).
void multilineAttributes(Maker& m) {
  const QVDbObjectId blockId = m.addBlock(L"LINES");
  auto* block = blockId.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  auto* definition = new QVDbAttributeDefinition;
  definition->setDatabaseDefaults(&m.db);
  definition->setTag(L"LINES");
  definition->setHeight(1.0);
  const QVDbObjectId definitionId = m.append(definition, block);
  ASSERT_EQ(definition->setMTextAttributeDefinition(
                newText(m, L"first\\Psecond", QVGePoint3d(0, -2, 0), QVDbMText::kTopLeft)),
            QVDB::eOk);
  // The C++ literal's double backslash is one in the text: \P is the paragraph break of multi-line
  // text, so "first" and "second" are two lines. The group is expected with the break code as it
  // was set.
  m.expect(definitionId, "Embedded Object", 1, "first\\Psecond");

  auto* reference = new QVDbBlockReference;
  reference->setDatabaseDefaults(&m.db);
  reference->setBlockTableRecord(blockId);
  reference->setPosition(QVGePoint3d(0, 50, 0));
  m.append(reference);
  auto* attribute = new QVDbAttribute;
  attribute->setDatabaseDefaults(&m.db);
  attribute->setTag(L"LINES");
  attribute->setHeight(1.0);
  ASSERT_EQ(reference->appendAttribute(attribute), QVDB::eOk);
  ASSERT_EQ(attribute->setMTextAttribute(newText(m, L"line one\\Pline two", QVGePoint3d(5, 5, 0),
                                                 QVDbMText::kMiddleCenter)),
            QVDB::eOk);
  // appendAttribute returns only a status, so the id is read from the attribute once it belongs to
  // the reference.
  const QVDbObjectId attributeId = attribute->objectId();
  m.expect(attributeId, "Embedded Object", 1, "line one\\Pline two");
  m.expect(attributeId, "Embedded Object", 10, 5.0);
  m.expect(attributeId, "Embedded Object", 20, 5.0);
  // Attachment points count from 1 at the top left, row by row, so the middle centre is 5. Groups
  // 10 and 20 above are the x and y of the location given to newText.
  m.expect(attributeId, "Embedded Object", 71, 5LL);
}

// An object of each kind a drawing holds in dictionaries and extension
// dictionaries, where the engine looks for it.
void objects(Maker& m) {
  QVDbDictionary* root = nullptr;
  ASSERT_EQ(m.db.getNamedObjectsDictionary(root, QVDB::kForWrite), QVDB::eOk);
  // A dictionary of the drawing's own under the root, so that what `add` puts in has an owner and
  // a key. The keys must differ, since a dictionary holds one object under each.
  auto* own = new QVDbDictionary;
  QVDbObjectId ownId;
  ASSERT_EQ(root->setAt(L"RECORDS_OBJECTS", own, ownId), QVDB::eOk);
  const auto add = [&](const wchar_t* key, QVDbObject* object) {
    QVDbObjectId id;
    EXPECT_EQ(own->setAt(key, object, id), QVDB::eOk);
    return id;
  };
  add(L"CELLSTYLEMAP", new QVDbCellStyleMap);
  add(L"TABLEGEOMETRY", new QVDbTableGeometry);
  auto* content = new QVDbTableContent;
  add(L"TABLECONTENT", content);
  content->setTableStyleId(m.db.tablestyle());
  ASSERT_EQ(content->setSize(2, 2), QVDB::eOk);
  ASSERT_EQ(content->setValue(1, 1, QVValue(QVDB::String(L"alone"))), QVDB::eOk);
  auto* buffer = new QVDbIdBuffer;
  add(L"IDBUFFER", buffer);
  buffer->addId(m.db.getModelSpaceId());
  auto* layers = new QVDbLayerFilter;
  add(L"LAYER_FILTER", layers);
  // The filter holds layer names and not ids. "BOOKED" is the layer commonProperties made, a step
  // that runs earlier.
  QVDbLayerFilterImpl::getImpl(layers)->layers().push_back(QVDB::String(L"0"));
  QVDbLayerFilterImpl::getImpl(layers)->layers().push_back(QVDB::String(L"BOOKED"));
  auto* render = new QVDbRenderSettings;
  add(L"RENDERSETTINGS", render);
  // The preset's values are set straight on the implementation object, here and for the rapid
  // preset below, so they reach the save without passing through setters of the public classes.
  QVDbRenderSettingsImpl* preset = QVDbRenderSettingsImpl::getImpl(render);
  preset->m_name = L"Draft";
  preset->m_description = L"quick";
  preset->m_displayIndex = 3;
  preset->m_shadowsEnabled = false;
  auto* rapid = new QVDbRapidRTRenderSettings;
  add(L"RAPIDRTRENDERSETTINGS", rapid);
  auto* rapidPreset = dynamic_cast<QVDbRapidRTRenderSettingsImpl*>(QVDbObjectImpl::getImpl(rapid));
  rapidPreset->m_name = L"Long";
  rapidPreset->m_renderLevel = 12;
  rapidPreset->m_renderTime = 30;
  // The view styles in their dictionaries: their names are their keys.
  auto* sectionStyles = m.db.getSectionViewStyleDictionaryId(true).openObject<QVDbDictionary>(QVDB::kForWrite);
  QVDbObjectId sectionStyleId;
  ASSERT_EQ(sectionStyles->setAt(L"SECTION B", new QVDbSectionViewStyle, sectionStyleId), QVDB::eOk);
  auto* detailStyles = m.db.getDetailViewStyleDictionaryId(true).openObject<QVDbDictionary>(QVDB::kForWrite);
  auto* detail = new QVDbDetailViewStyle;
  QVDbObjectId detailStyleId;
  ASSERT_EQ(detailStyles->setAt(L"DETAIL B", detail, detailStyleId), QVDB::eOk);
  // setAt takes the style by pointer, and `detail` still leads to the same object, so the height
  // can be set after the style is in its dictionary.
  dynamic_cast<QVDbDetailViewStyleImpl*>(QVDbObjectImpl::getImpl(detail))->m_identifierHeight = 7.5;
  auto* properties = new QVDbBlockPropertiesTable;
  add(L"BLOCKPROPERTIESTABLE", properties);
  auto* representation = new QVDbBlockRepresentationData;
  add(L"ACDB_BLOCKREPRESENTATION_DATA", representation);
  // Model space serves as the block referred to, here and in the purge preventer: a new drawing
  // already has it, while the block DOOR is made only in the next step.
  representation->setBlock(m.db.getModelSpaceId());
  auto* preventer = new QVDbDynamicBlockPurgePreventer;
  add(L"ACDB_DYNAMICBLOCKPURGEPREVENTER_VERSION", preventer);
  preventer->setBlock(m.db.getModelSpaceId());
  auto* fields = new QVDbFieldList;
  add(L"FIELDLIST", fields);
}

// A dynamic block: its evaluation graph of a linear and a lookup parameter
// in the block's extension dictionary.
void dynamicBlock(Maker& m) {
  const QVDbObjectId blockId = m.addBlock(L"DOOR");
  auto* block = blockId.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  auto* line = new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(0, 2, 0));
  line->setDatabaseDefaults(&m.db);
  m.append(line, block);
  // The block has no extension dictionary until one is created, so this must come before
  // extensionDictionary() is opened.
  ASSERT_EQ(block->createExtensionDictionary(), QVDB::eOk);
  auto* extension = block->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  auto* graph = new QVDbEvalGraph;
  QVDbObjectId graphId;
  ASSERT_EQ(extension->setAt(L"ACAD_ENHANCEDBLOCK", graph, graphId), QVDB::eOk);
  int index = 0;
  for (QVDbObject* node : std::vector<QVDbObject*>{new QVDbBlockLinearParameter, new QVDbBlockLookUpParameter}) {
    QVDbObjectId nodeId;
    // The nodes are in no dictionary. They join the database with the graph as their owner, which
    // is the owner the sweep later expects of them.
    ASSERT_EQ(m.db.addAcDbObject(nodeId, node, graphId), QVDB::eOk);
    // The index is raised before use, so the two nodes are numbered 1 and 2. The graph's last node
    // is set to 2 after the loop, and a node added to the list raises both together.
    QVDbEvalGraphImpl::getImpl(graph)->m_nodes.push_back(QVDbEvalGraphImpl::NodeInfo(nodeId, ++index));
    node->close();
  }
  QVDbEvalGraphImpl::getImpl(graph)->m_nLastNode = index;
  graph->close();
}

// A text, a multi-line text, an attribute, a block reference, a tolerance,
// a hatch, a leader, a multileader and dimensions of every kind, each with
// a record of the scale "1:2" beside its own.
void annotative(Maker& m) {
  QVDbDictionary* root = nullptr;
  ASSERT_EQ(m.db.getNamedObjectsDictionary(root, QVDB::kForWrite), QVDB::eOk);
  // The records below refer to the scale "1:2" by its name, so it must exist first. The list is
  // added only when the drawing lacks that scale.
  if (scaleNamed(m.db, L"1:2").isNull())
    addScaleList(m.db, root);
  // Puts an entity into model space and then gives it a record of the scale. Defaults and, for a
  // dimension, the style are set before the entity is appended; for other kinds the cast gives
  // null and the style is skipped.
  const auto scaled = [&](QVDbEntity* entity, QVDbAnnotScaleObjectContextData* record) {
    entity->setDatabaseDefaults(&m.db);
    if (auto* dimension = dynamic_cast<QVDbDimension*>(entity))
      dimension->setDimensionStyle(m.db.dimstyle());
    const QVDbObjectId id = m.append(entity);
    addRecord(entity, record, L"1:2");
    return id;
  };
  auto* text = new QVDbText;
  text->setTextString(L"scaled");
  scaled(text, new QVDbTextObjectContextData);
  auto* mtext = newText(m, L"scaled lines", QVGePoint3d(0, 200, 0), QVDbMText::kTopLeft);
  scaled(mtext, new QVDbMTextObjectContextData);
  auto* scaledReference = new QVDbBlockReference;
  scaledReference->setBlockTableRecord(m.addBlock(L"SCALED"));
  scaled(scaledReference, new QVDbBlkRefObjectContextData);
  scaled(new QVDbFcf, new QVDbFcfObjectContextData);
  // A hatch can have two kinds of record, one for the scale and one for the view, so two hatches
  // are made with one each.
  scaled(new QVDbHatch, new QVDbHatchScaleContextData);
  scaled(new QVDbHatch, new QVDbHatchViewContextData);
  scaled(new QVDbLeader, new QVDbLeaderObjectContextData);
  scaled(new QVDbMLeader, new QVDbMLeaderObjectContextData);
  // The record classes do not follow the entity names here: the rotated dimension takes the
  // aligned dimension's record, and the aligned dimension the general dimension record.
  scaled(new QVDbRotatedDimension, new QVDbAlignedDimensionObjectContextData);
  scaled(new QVDbAlignedDimension, new QVDbDimensionObjectContextData);
  scaled(new QVDb3PointAngularDimension, new QVDbAngularDimensionObjectContextData);
  scaled(new QVDbDiametricDimension, new QVDbDiametricDimensionObjectContextData);
  scaled(new QVDbRadialDimension, new QVDbRadialDimensionObjectContextData);
  scaled(new QVDbRadialDimensionLarge, new QVDbRadialDimensionLargeObjectContextData);
  scaled(new QVDbOrdinateDimension, new QVDbOrdinateDimensionObjectContextData);
  auto* attributed = new QVDbText;
  attributed->setTextString(L"base");
  scaled(attributed, new QVDbAnnotScaleObjectContextData);
  auto* reference = new QVDbBlockReference;
  reference->setDatabaseDefaults(&m.db);
  reference->setBlockTableRecord(m.addBlock(L"SCALED_TAG"));
  m.append(reference);
  // The attribute cannot go through `scaled`, which appends to model space: it belongs to its
  // reference. Its defaults, its owner and its record are therefore set one by one.
  auto* attribute = new QVDbAttribute;
  attribute->setDatabaseDefaults(&m.db);
  attribute->setTag(L"SCALED");
  ASSERT_EQ(reference->appendAttribute(attribute), QVDB::eOk);
  ASSERT_EQ(attribute->setMTextAttribute(newText(m, L"two\\Plines", QVGePoint3d(0, 220, 0), QVDbMText::kTopLeft)),
            QVDB::eOk);
  addRecord(attribute, new QVDbMTextAttributeObjectContextData, L"1:2");
}

// Entities of the kinds ezdxf does not write: surfaces, a section with its
// settings, a camera, an arc-aligned text, OLE frames, the documentation
// views, and a dimension's associativity, a field and a spatial filter
// with the block's indexes.
void entities(Maker& m) {
  QVDbModelerGeometryImpl::BinaryAcis acis;
  for (const char c : std::string(cylinderSat()))
    acis.bytes.push_back(static_cast<unsigned char>(c));
  acis.binary = false;
  for (QVDbEntity* surface : std::vector<QVDbEntity*>{new QVDbSurface, new QVDbPlaneSurface, new QVDbExtrudedSurface,
                                                     new QVDbLoftedSurface, new QVDbRevolvedSurface,
                                                     new QVDbSweptSurface, new QVDbNurbSurface}) {
    surface->setDatabaseDefaults(&m.db);
    // The surfaces all get the same cylinder text, whatever their class, so the kinds differ in
    // their own data and not in the body they carry.
    dynamic_cast<QVDbModelerGeometryImpl*>(QVDbObjectImpl::getImpl(surface))->setAcis(acis);
    m.append(surface);
  }
  auto* section = new QVDbSection;
  section->setDatabaseDefaults(&m.db);
  m.append(section);
  QVDbSectionImpl* cut = QVDbSectionImpl::getImpl(section);
  cut->name = L"CUT A";
  cut->vertices.push_back(QVGePoint3d(0, 0, 0));
  cut->vertices.push_back(QVGePoint3d(10, 0, 0));
  // Equals the number of points pushed just above; a vertex added to the cutting line changes
  // both.
  cut->planeVertices = 2;
  cut->verticalDirection = QVGeVector3d(0, 0, 1);
  cut->topPlane = 5;
  cut->bottomPlane = 2;
  cut->indicatorTransparency = 40;
  auto* settings = new QVDbSectionSettings;
  QVDbObjectId settingsId;
  // The section and its settings are linked both ways: the settings get the section as owner here,
  // and the section gets the settings' id below. The section must be appended first, since its id
  // is needed as the owner.
  ASSERT_EQ(m.db.addAcDbObject(settingsId, settings, section->objectId()), QVDB::eOk);
  QVDbSectionImpl::getImpl(section)->settingsId = settingsId;
  for (QVDbEntity* entity : std::vector<QVDbEntity*>{new QVDbCamera, new QVDbArcAlignedText, new QVDbOle2Frame,
                                                    new QVDbOleFrame}) {
    entity->setDatabaseDefaults(&m.db);
    m.append(entity);
  }
  // The documentation views go into paper space, unlike the other entities of this step.
  auto* paper = m.db.getPaperSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  for (QVDbEntity* view : std::vector<QVDbEntity*>{new QVIdViewArc, new QVIdViewCircle, new QVIdViewEllipse,
                                                  new QVIdViewLine, new QVIdViewSpline, new QVIdBlockReference,
                                                  new QVIdComplexEntity}) {
    view->setDatabaseDefaults(&m.db);
    // A view that is a block reference needs a block to show, so one is made for it; for the other
    // views the cast gives null and nothing is added.
    if (auto* reference = dynamic_cast<QVDbBlockReference*>(view))
      reference->setBlockTableRecord(m.addBlock(L"VIEWED"));
    m.append(view, paper);
  }
  // A dimension bound to the line it measures.
  auto* measured = new QVDbAlignedDimension;
  measured->setDatabaseDefaults(&m.db);
  measured->setDimensionStyle(m.db.dimstyle());
  measured->setXLine1Point(QVGePoint3d(0, -50, 0));
  measured->setXLine2Point(QVGePoint3d(10, -50, 0));
  measured->setDimLinePoint(QVGePoint3d(5, -55, 0));
  const QVDbObjectId measuredId = m.append(measured);
  auto* assoc = new QVDbDimAssoc;
  QVDbObjectId assocId;
  // The association is posted to the dimension's id, so the dimension has to be in the drawing
  // already.
  ASSERT_EQ(assoc->post(measuredId, assocId, true), QVDB::eOk);
  assoc->setRotatedDimType(QVDbDimAssoc::kPerpendicular);
  // A text of a field.
  auto* dated = newText(m, L"drawn on", QVGePoint3d(0, -60, 0), QVDbMText::kTopLeft);
  m.append(dated);
  auto* field = new QVDbField;
  QVDbObjectId fieldId;
  // The qualified name calls the base class's setField itself: an override in the text class is
  // not used, and an overload there cannot hide it.
  ASSERT_EQ(dated->QVDbObject::setField(L"TEXT", field, fieldId), QVDB::eOk);
  ASSERT_EQ(field->setFieldCode(L"%<\\AcVar Date \\f \"yyyy\">%", QVDbField::kTextField), QVDB::eOk);
  // A block reference shown through a clip boundary, and the block's
  // indexes of layers and of space.
  const QVDbObjectId clippedBlock = m.addBlock(L"CLIPPED");
  auto* clipped = new QVDbBlockReference;
  clipped->setDatabaseDefaults(&m.db);
  clipped->setBlockTableRecord(clippedBlock);
  m.append(clipped);
  // The clip is found through a chain of owners: the reference's extension dictionary holds
  // ACAD_FILTER, which holds SPATIAL, the filter. Each link is put in place before the next is
  // added to it.
  ASSERT_EQ(clipped->createExtensionDictionary(), QVDB::eOk);
  auto* clipDictionary = clipped->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  auto* filters = new QVDbDictionary;
  QVDbObjectId filtersId;
  ASSERT_EQ(clipDictionary->setAt(L"ACAD_FILTER", filters, filtersId), QVDB::eOk);
  auto* filter = new QVDbSpatialFilter;
  QVDbObjectId filterId;
  ASSERT_EQ(filters->setAt(L"SPATIAL", filter, filterId), QVDB::eOk);
  QVDbSpatialFilterImpl* clip = QVDbSpatialFilterImpl::getImpl(filter);
  clip->m_points.push_back(QVGePoint2d(0, 0));
  clip->m_points.push_back(QVGePoint2d(4, 0));
  clip->m_points.push_back(QVGePoint2d(2, 3));
  // The front distance goes with this flag: 7.5 takes effect as a clip only when front clipping is
  // on.
  clip->m_clippingFront = true;
  clip->m_frontClip = 7.5;
  // The indexes belong to the block and not to the reference: the chain is the same as for the
  // filter, but starts at the block's own extension dictionary.
  auto* indexed = clippedBlock.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  ASSERT_EQ(indexed->createExtensionDictionary(), QVDB::eOk);
  auto* indexDictionary = indexed->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  auto* indexes = new QVDbDictionary;
  QVDbObjectId indexesId;
  ASSERT_EQ(indexDictionary->setAt(L"ACAD_INDEX", indexes, indexesId), QVDB::eOk);
  QVDbObjectId layerIndexId;
  ASSERT_EQ(indexes->setAt(L"LAYER", new QVDbLayerIndex, layerIndexId), QVDB::eOk);
  QVDbObjectId spatialIndexId;
  ASSERT_EQ(indexes->setAt(L"SPATIAL", new QVDbIndex, spatialIndexId), QVDB::eOk);
}

}  // namespace

// Returns false when a step fails fatally or the save fails, and then writes no expectations. True
// does not mean that all checks held: a failed EXPECT in a step is recorded by gtest but does not
// stop the build.
bool writeEngineDrawing(const std::string& path, int version, const std::string& expectations) {
  Maker m(version);
  // The order counts where a step uses what another made: the layer filter in `objects` names the
  // layer that commonProperties adds.
  const std::vector<void (*)(Maker&)> steps = {commonProperties, table,       solids,   multilineAttributes,
                                               objects,          dynamicBlock, annotative, entities};
  for (const auto step : steps) {
    step(m);
    // An ASSERT that fails leaves only the function it stands in, so the steps after it would run
    // on a half-made drawing without this test. It sees every fatal failure of the running test,
    // also one from before this call.
    if (::testing::Test::HasFatalFailure())
      return false;
  }
  // Comes after the last step, to see all that was made, and before the save, so that a handle the
  // save gives out is not taken for an object of the drawing.
  m.expectEveryObjectMade();
  const std::wstring name = QVFileName::fromPath(path);
  const QVDB::ErrorStatus saved = m.db.saveAs(name.c_str(), false, static_cast<QVDB::AcDbDwgVersion>(version), nullptr);
  if (saved != QVDB::eOk) {
    ADD_FAILURE() << "the drawing made could not be saved as " << path << ": " << saved;
    return false;
  }
  // What the save names is what its file cannot hold: the maker did not
  // put it in.
  const QVDbSaveLosses& named = QVDbDatabaseImpl::getImpl(&m.db)->saveLosses();
  std::string text;
  // A record the save names loses all its lines, its owner's line included; the rest are written
  // in the order in which they were noted.
  for (const auto& [handle, line] : m.lines)
    if (!named.names(handle))
      text += line;
  writeFile(expectations, text);
  return true;
}

}  // namespace qvtest
