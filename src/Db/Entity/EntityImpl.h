// QVDbEntityImpl: the data every entity shares, whatever its geometry: layer,
// linetype and its scale, colour (with an optional named colour object),
// line weight, plot style, material, visibility, transparency, shadow flags,
// visual styles, the graphics saved with a record of another program, and the
// links of the entity lists of R13 to R2000 files. It files this data first
// in every entity's DWG, DXF and XML form, fills unset properties from the
// database's current values, and carries into older DWG files, as "ACAD"
// extended data, what their records have no field for.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Base/CmEntityColor.h>
#include <QV/Base/CmTransparency.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/LineWeight.h>
#include <QV/Db/Planarity.h>
#include <QV/Db/Visibility.h>
#include <QV/Gi/Gi.h>
#include <QV/Ge/GeVector3d.h>

#include "Entity/PlotStyleRef.h"
#include "Objects/DbObjectImpl.h"

#include <cstdint>
#include <functional>
#include <memory>

class QVDbEntity;
class QVDbObjectContextData;
class QVDbObjectContextDataManager;
class QVGeExtents3d;
class QVGeMatrix2d;
class QVGeMatrix3d;
class QVGePlane;
class QVGiMapper;
class QVRxObject;
template <class T>
class QVArray;

// The previous and the next entity of an owner's entity list as old files
// chain them.
struct QVDbEntityStub {
  QVDbObjectId previous;
  QVDbObjectId next;
};

class QVDbEntityImpl : public PlotStyleRef<QVDbObjectImpl> {
 public:
  // Properties given explicitly, which setDatabaseDefaults leaves alone.
  enum GivenProperty : std::uint8_t {
    kGivenLinetypeScale = 0x02,
    kGivenColor = 0x04,
    kGivenTransparency = 0x08,
    kGivenLineWeight = 0x10,
    kGivenPlotStyle = 0x20,
    kGivenThickness = 0x40,
    kGivenAll = 0x7E,
  };
  // Bits of the entity flags.
  enum EntityFlag : std::uint8_t {
    kShadowFlagsMask = 0x03,
    kInvisibleFlag = 0x04,
    kMaterialKindMask = 0x18,
    kEntityFlagsMask = 0x1F,
  };
  // How the material is chosen (bits 3 and 4 of the entity flags).
  enum MaterialKind : int {
    kMaterialByLayer = 0,
    kMaterialByBlock = 1,
    kMaterialGlobal = 2,
    kMaterialById = 3,
  };
  // The full, face and edge visual style.
  static constexpr int kVisualStyleCount = 3;
  // Line-weight indexes of the indirect weights.
  static constexpr signed char kLineWeightByLayerIndex = 29;

  QVDbEntityImpl();
  ~QVDbEntityImpl() override;

  // Null for an object whose implementation is no entity's.
  static QVDbEntityImpl* getImpl(const QVDbEntity* entity);

  // --- the object's operations
  // With true also the graphics-modified mark; false clears both.
  void setModified(bool modified) override;
  // A file filer reads the common data of every version; any other filer's
  // read is not implemented.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // The groups of the subclass "AcDbEntity"; a record without that marker
  // keeps every default.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // Puts what an older DWG version has no field for into "ACAD" sections,
  // replacing those an earlier save left; a newer save only drops them.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // Takes the properties back from the "ACAD" sections and removes them.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void deepCopy(const QVDbObjectImpl* source) override;
  void subHandOverTo(QVDbObjectImpl* target) override;
  // Replays the saved graphics; true at once without them.
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // Throws runtime_error "The method should not be called".
  void subViewportDraw(QVGiViewportDraw* draw) override;
  // Owned by model space first (an entity with an id), then the object's
  // DXF reading.
  QVDB::ErrorStatus dxfIn(QVDbDxfFiler* filer) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // The entity's store of context data; null until the kind makes one.
  QVDbObjectContextDataManager* contextDataManager() override;
  // False without context data; else whether the extended data mark the
  // entity annotative.
  bool isAnnotative() const override;

  // --- the entity's own virtual operations
  virtual QVDB::ErrorStatus getGeomExtents(QVGeExtents3d& extents) const;
  virtual bool isPlanar() const;
  virtual bool isAnnotativeForRendering() const;
  // A hook for kinds; nothing here.
  virtual void subSetDatabaseDefaults(QVDbDatabase* db, bool doSubents);
  // eInvalidExtents here.
  virtual QVDB::ErrorStatus subGetGeomExtents(QVGeExtents3d& extents) const;
  virtual QVDB::ErrorStatus setTransparency(const QVCmTransparency& transparency, bool doSubents);
  virtual QVDB::Visibility subVisibility() const;
  virtual QVDB::ErrorStatus subSetVisibility(QVDB::Visibility visibility, bool doSubents);
  // eNotApplicable here, the outputs untouched.
  virtual QVDB::ErrorStatus getPlane(QVGePlane& plane, QVDB::Planarity& planarity) const;
  // An entity outside a database takes the id's.
  virtual QVDB::ErrorStatus setLayer(QVDbObjectId id, bool doSubents);
  // The kind becomes by layer for the null id and for the database's
  // current material (CMATERIAL), else explicit.
  virtual QVDB::ErrorStatus setMaterial(QVDbObjectId id, bool doSubents);
  // Stored as the extended data "ACAD_MATERIAL_MAPPER" (and
  // "ACAD_MATERIAL_MAPPER_2" when the tilings differ).
  virtual QVDB::ErrorStatus setMaterialMapper(const QVGiMapper& mapper, bool doSubents);
  // The colour word of `color`; a named colour of an entity in a database
  // refers to the colour's object of "ACAD_COLOR", made when missing.
  virtual QVDB::ErrorStatus setColor(const QVCmColor& color, bool doSubents);
  // 257 (none) does not count as a given colour.
  virtual QVDB::ErrorStatus setColorIndex(unsigned short index, bool doSubents);
  virtual QVDB::ErrorStatus setLineWeight(QVDB::LineWeight weight, bool doSubents);
  // What the extended data hold, as far as they go; always eOk.
  virtual QVDB::ErrorStatus getMaterialMapper(QVGiMapper& mapper) const;
  // 0 and no effect here: kinds with a thickness override both.
  virtual double thickness() const;
  virtual QVDB::ErrorStatus setThickness(double thickness);
  // No effect here; text kinds override it.
  virtual void correctTextCoding();
  // Type 3 (by id) stores the id; other types keep the stored one.
  virtual QVDB::ErrorStatus setPlotStyleName(QVDB::PlotStyleNameType type, QVDbObjectId id, bool doSubents);
  // The saved graphics resized to `size` bytes (new bytes zero).
  virtual QVDB::BinaryData& getGraphicData(unsigned size);
  virtual const QVDB::BinaryData& getGraphicData() const;
  virtual QVDB::BinaryData& getGraphicData();
  // The first byte of the saved graphics resized to `size` bytes.
  virtual unsigned char* getGrDataBuffer(unsigned size);
  // The object shows its default context data (the kind's
  // copyFromContextData); nothing without one.
  virtual void copyDefaultContext(QVDbObject* object);
  // eNotApplicable here.
  virtual QVDB::ErrorStatus subExplode(QVArray<QVRxObject*>& pieces);
  // The first transform overrule of the entity's class that applies to it,
  // else a clone transformed through transformBy; `copy` is null when that
  // fails.
  virtual QVDB::ErrorStatus getTransformedCopy(const QVGeMatrix3d& transform, QVDbEntity*& copy) const;
  virtual QVDB::ErrorStatus subGetTransformedCopy(const QVGeMatrix3d& transform, QVDbEntity*& copy) const;
  // A new object of the entity's class that takes over this one's data
  // (deepCopy), then transformed; for kinds that do not clone themselves.
  // `copy` is null when that fails.
  QVDB::ErrorStatus transformedCopyOfNewObject(const QVGeMatrix3d& transform, QVDbEntity*& copy) const;
  // The kind's geometry, then the extended data.
  virtual QVDB::ErrorStatus subTransformBy(const QVGeMatrix3d& transform);
  // A kind without its own refuses the matrix after a warning:
  // eNotApplicable for a uniformly scaled orthogonal one, else
  // eCannotScaleNonUniformly.
  virtual QVDB::ErrorStatus subTransformByImpl(const QVGeMatrix3d& transform);

  // --- properties
  // The layer; unset, the database's layer 0, kept when it is of the
  // entity's own database; null without a database.
  QVDbObjectId layerId() const;
  // The name of layerId()'s record.
  QVDB::ErrorStatus layerName(QVDB::String& name) const;
  QVDB::ErrorStatus layer(QVDB::String& name) const;
  // eBadLinetypeName (name empty) without a linetype.
  QVDB::ErrorStatus linetype(QVDB::String& name) const;
  // The record of the name in the linetype table, the ByLayer linetype for
  // a name the table lacks; runtime_error "Database is null" without a
  // database.
  void setLinetypeWithCheck(const QVDB::String& name);
  double linetypeScale() const { return m_linetypeScale; }
  QVDB::ErrorStatus setLinetypeScale(double scale, bool doSubents);
  // eBadMaterialName (name empty) when the material does not open as one.
  QVDB::ErrorStatus material(QVDB::String& name) const;
  // The named colour's colour when the entity refers to one, else the
  // colour word's.
  QVCmColor color() const;
  QVCmEntityColor entityColor() const;
  unsigned short colorIndex() const;
  QVCmTransparency transparency() const { return QVCmTransparency(m_transparency); }
  // Type 0 full, 1 face, 2 edge; any other type is refused with
  // eInvalidInput.
  QVDB::ErrorStatus setVisualStyle(QVDbObjectId id, int type, bool doSubents);
  QVDbObjectId visualStyleId(int type) const;
  // The block table record that owns the entity, found up the owner chain:
  // the first owner that does not open or is a block table record; null
  // when the chain ends or comes back to an owner met before.
  QVDbObjectId blockId() const;
  QVDB::ErrorStatus setPropertiesFrom(const QVDbEntityImpl* other, bool doSubents);
  // The database's current values for what the entity was not given; see
  // the given-properties flags. logic_error "eNoDatabase" without any
  // database, "eWrongDatabase" for another than the entity's.
  QVDB::ErrorStatus setDatabaseDefaults(QVDbDatabase* db, bool doSubents);

  // --- annotation scales, for the kinds with context data
  // A new empty store in place of the one held.
  void createContextDataManager();
  const QVDbObjectContextDataManager* contextDataManager() const { return storedContextData(); }
  // The context data of "ACDB_ANNOTATIONSCALES" that applies now: in model
  // space that of the collection's current scale, else the default one; a
  // store without default makes its first record the default. Null outside
  // a database or without records.
  QVDbObjectContextData* getCurrentContextDataImpl(const QVDbObject* object) const;
  // After loading: one default record of the default's scale, and the
  // object brought in line with it where the file may disagree.
  void syncDefaultAnnotationContextData(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version);
  // The same for the entity's own object; the multi-line text case of
  // newer files is not implemented.
  void syncDefaultAnnotationContextData(QVDB::SaveFileType type, QVDB::AcDbDwgVersion version);
  // An entity an annotative decomposition moved to a layer of its own (the
  // layer marked "AcadAnnotativeDecomposition") goes back to the layer it
  // came from, gaining that layer's annotation scale as a context and
  // becoming annotative; on an erased unmarked layer it is unerased, or the
  // entity takes layer 0 when the record is no layer.
  // With `addContext` false the scale's record is made by the kind's
  // extension and put into the entity's scales directly.
  virtual void restoreAnnotativeLayer(QVDbObject* object, bool addContext);
  virtual void restoreAnnotativeLayer(bool addContext);

  // --- the links of old entity lists
  // Keeps the links while either is set; two null ids drop them.
  void attachEntityStub(const QVDbObjectId& previous, const QVDbObjectId& next);
  // The links, which the entity keeps no more; two null ids when it had none.
  QVDbEntityStub detachEntityStub();
  // Null when the entity has no links.
  const QVDbEntityStub* entityStub() const {
    return m_links.previous.isNull() && m_links.next.isNull() ? nullptr : &m_links;
  }
  // The handles of the links of a record of a file up to R2000 that makes
  // no object (a kind without a class), read from its common data as an
  // entity reads them; the filer stands after the record's saved graphics.
  static void readLinksOfRecord(QVDbDwgFiler* filer, const QVDbHandle& own, QVDbHandle& previous,
                                QVDbHandle& next);

  // --- stored values as they are, for the filers and the XML loader
  std::uint8_t givenFlags() const { return m_givenFlags; }
  void setGivenFlags(std::uint8_t flags) { m_givenFlags = flags; }
  const QVDbObjectId& storedLayerId() const { return m_layerId; }
  const QVDbObjectId& colorBookId() const;
  void setColorBookId(const QVDbObjectId& id);
  const QVCmEntityColor& entityColorWord() const { return m_entityColor; }
  void setEntityColorWord(const QVCmEntityColor& color) { m_entityColor = color; }
  signed char lineWeightIndex() const { return m_lineWeightIndex; }
  // Whether a DXF file gives the lineweight index back: a DXF save names
  // an entity whose index is none of its weight's.
  bool dxfKeepsLineWeight() const;
  // Whether a DXF record writes the material: one of its own, or by block
  // or global.
  bool dxfWritesMaterial(QVDbDatabase* db) const;
  // The material a file names for the entity: its own, or for a kind
  // without an id (a DWG record of AC1021 on gives none for by block and
  // global) the standard material of the kind.
  QVDbObjectId namedMaterialId(QVDbDatabase* db) const;
  void setLineWeightIndex(signed char index) { m_lineWeightIndex = index; }
  signed char plotStyleNameType() const { return m_plotStyleNameType; }
  void setPlotStyleNameType(signed char type) { m_plotStyleNameType = type; }
  std::uint8_t entityFlags() const { return m_entityFlags; }
  void setEntityFlags(std::uint8_t flags) { m_entityFlags = flags; }
  int shadowFlags() const { return m_entityFlags & kShadowFlagsMask; }
  void setShadowFlags(int flags);
  int materialKind() const { return (m_entityFlags & kMaterialKindMask) >> 3; }
  void setMaterialKind(int kind);
  std::uint32_t transparencyWord() const { return m_transparency; }
  void setTransparencyWord(std::uint32_t word) { m_transparency = word; }

  // --- not implemented
  QVDB::ErrorStatus bounds(QVGeExtents3d& extents) const;
  QVDB::ErrorStatus transformBy(const QVGeMatrix2d& transform);
  QVDB::ErrorStatus plotStyleName(QVDB::String& name) const;

  // The first transform overrule of the entity's class that applies to it,
  // else the kind's subTransformBy.
  QVDB::ErrorStatus transformBy(const QVGeMatrix3d& transform);

  // Refers to the entry `key` (book, "$", name) of the colour dictionary
  // "ACAD_COLOR" when its colour is the entity's word; a missing entry is
  // made for a colour by colour. A key without "$" changes nothing; false
  // when the entity refers to no colour object afterwards.
  bool referToNamedColor(const QVDB::String& key);

  // A DXF group of the common data, as the kinds hand over every group
  // they do not know; bytes of group 310 are appended to `graphics` (and
  // ignored without it).
  QVDB::ErrorStatus dxfReadData(QVDbDxfFiler* filer, int groupCode, QVDB::BinaryData* graphics);
  // The groups of a subclass up to its end: each goes to `take`, and those
  // it does not take (false) to the common data's reader.
  void readGroups(QVDbDxfFiler* filer, const std::function<bool(int code)>& take);

 private:
  QVDB::ErrorStatus dwgInFileFields(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOutFileFields(QVDbDwgFiler* filer) const;
  QVDB::ErrorStatus dwgOutOtherFields(QVDbDwgFiler* filer) const;
  // What a memory image adds to the file's common data: the references and
  // marks as stored.
  void dwgOutStoredReferences(QVDbDwgFiler* filer) const;
  void dwgInStoredReferences(QVDbDwgFiler* filer);
  // The B no-links: true when the links are the neighbouring handles, else
  // the two links follow.
  static bool readChainLinks(QVDbDwgFiler* filer, QVDbObjectId& previous, QVDbObjectId& next);
  // The colour of an R2004 and later record.
  void dwgInColor(QVDbDwgFiler* filer);
  void dwgOutColor(QVDbDwgFiler* filer) const;
  // The extended-data conversions of one load, section by section.
  void restoreSections(QVDbObject* object);
  // The synchronisation of the default context data; without
  // `withOwnScaleData` the multi-line text case is not implemented.
  void syncDefaultContextData(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version,
                              bool withOwnScaleData);
  // The store's records from the extension dictionary, counting the entity
  // in ANNOTATIVEDWG when it is annotative.
  void loadContextData(QVDbObject* object);

  // What most entities never have, made on first use.
  struct EntityExtras {
    QVDbObjectId colorBookId;
    QVDB::BinaryData graphicData;
    QVDbObjectId visualStyleIds[kVisualStyleCount];
    std::unique_ptr<QVDbObjectContextDataManager> contextData;
  };
  EntityExtras& entityExtras();
  // The saved graphics as they are, without making the side block.
  const QVDB::BinaryData& graphicData() const;
  QVDbObjectContextDataManager* storedContextData() const {
    return m_pEntityExtras != nullptr ? m_pEntityExtras->contextData.get() : nullptr;
  }
  // Sets one visual style; a null id makes no side block.
  void setVisualStyleSlot(int type, const QVDbObjectId& id);

  double m_linetypeScale = 1.0;
  mutable QVDbObjectId m_layerId;
  std::uint32_t m_transparency = 0;
  QVCmEntityColor m_entityColor;
  std::uint8_t m_givenFlags = 0;
  signed char m_lineWeightIndex = kLineWeightByLayerIndex;
  signed char m_plotStyleNameType = 0;
  std::uint8_t m_entityFlags = 0;
  std::unique_ptr<EntityExtras> m_pEntityExtras;
  // Held in place: every entity of an old file has them until its owner's
  // list is read, and a block of its own would cost several times their size.
  QVDbEntityStub m_links;
};

// A unit vector of an extrusion read from a file: the vector's own
// direction, the Z axis for one too short to have any.
QVGeVector3d checkNormal(const QVGeVector3d& vector);
