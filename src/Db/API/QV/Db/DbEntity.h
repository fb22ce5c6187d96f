// QVDbEntity: the public base of every drawable database object. It holds no
// data of its own: its implementation object (QVDbEntityImpl) keeps what all
// entities share (layer, colour, linetype and its scale, line weight, plot
// style, material, transparency, visibility, saved graphics) and files it.
// It hands the entity's drawing traits to the graphics interface and
// declares the entity protocol every entity class inherits: extents, plane,
// transformation and explode work; the grip, snap, intersection, sub-entity,
// highlighting and dragging operations are not implemented.
#pragma once

#include <QV/Base/CmTransparency.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/LineWeight.h>
#include <QV/Db/Planarity.h>
#include <QV/Db/Visibility.h>
#include <QV/Gi/Gi.h>

class QVDbDatabase;
class QVDbExtents;
class QVDbFullSubentPath;
class QVDbGripData;
class QVGeExtents3d;
class QVGeMatrix2d;
class QVGeMatrix3d;
class QVGePlane;
class QVGePoint3d;
class QVGePoint3dArray;
class QVGeVector3d;
class QVGiMapper;
struct _GUID;
template <class T>
class QVArray;

using QVDbGripDataPtrArray = QVArray<QVDbGripData*>;
using QVDbFullSubentPathArray = QVArray<QVDbFullSubentPath>;

namespace QVDB {
// Kinds of the interactive protocol, which the engine does not implement;
// their values are the host's.
enum OsnapMode : int;
enum Intersect : int;
enum DragStat : int;
enum GripStat : int;
enum SaveType : int;
enum CollisionType : int;
}  // namespace QVDB

class QVDbEntity : public QVDbObject {
 public:
  enum VisualStyleType : int {
    kFullVisualStyle = 0,
    kFaceVisualStyle = 1,
    kEdgeVisualStyle = 2,
  };

  // A new common-data implementation.
  QVDbEntity();
  // Adopts `impl`, which derived entities make of their own kind.
  explicit QVDbEntity(QVDbObjectImpl* impl);
  ~QVDbEntity() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // Not implemented.
  QVDB::ErrorStatus bounds(QVGeExtents3d& extents) const override;
  // Hands the stored properties to the traits unresolved (a colour by layer,
  // the ByLayer linetype and a weight by layer reach them as such); 1, plus
  // 16 for an invisible entity.
  unsigned subSetAttributes(QVGiDrawableTraits* traits) override;
  // By default the replay of the saved graphics.
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  // False while the entity keeps the links of an old entity list.
  bool subErasePermanently() override;
  bool isEntity() const override;
  // Not implemented.
  void applyPartialUndo(QVDbDwgFiler* undoFiler, QVRxClass* cls) override;
  QVGiDrawable* drawable() override;
  QVDB::ErrorStatus subGetClassID(void* classId) const override;

  // --- the entity protocol. Working: extents (eInvalidExtents for a class
  // without its own), plane (eNotApplicable), transformation, explode
  // (eNotApplicable) and the property setters.
  virtual QVDB::ErrorStatus getGeomExtents(QVGeExtents3d& extents) const;
  virtual QVDB::ErrorStatus getPlane(QVGePlane& plane, QVDB::Planarity& planarity) const;
  // A clone transformed; `copy` is null when that fails.
  virtual QVDB::ErrorStatus getTransformedCopy(const QVGeMatrix3d& transform, QVDbEntity*& copy) const;
  virtual bool isPlanar() const;
  // Not implemented.
  virtual QVDB::ErrorStatus getGripPoints(QVGePoint3dArray& points, QVArray<int>& osnapModes,
                                          QVArray<int>& geomIds) const;
  // The geometry of the entity's class, then its extended data.
  virtual QVDB::ErrorStatus transformBy(const QVGeMatrix3d& transform);
  // The setters answer eOk whatever the implementation reports.
  virtual QVDB::ErrorStatus setColor(const QVCmColor& color, bool doSubents = true);
  virtual QVDB::ErrorStatus setColorIndex(unsigned short index, bool doSubents = true);
  // Not implemented.
  virtual QVDB::ErrorStatus setLayer(const wchar_t* name, bool doSubents = true, bool allowHiddenLayer = false);
  // eInvalidLayer, nothing changed, when the present or the new layer is
  // hidden and `allowHiddenLayer` is false.
  virtual QVDB::ErrorStatus setLayer(QVDbObjectId layer, bool doSubents = true, bool allowHiddenLayer = false);
  // Not implemented.
  virtual QVDB::ErrorStatus setLinetype(const wchar_t* name, bool doSubents = true);
  virtual QVDB::ErrorStatus setLinetype(QVDbObjectId linetype, bool doSubents = true);
  virtual QVDB::ErrorStatus setPlotStyleName(QVDB::PlotStyleNameType type, QVDbObjectId id = QVDbObjectId(),
                                             bool doSubents = true);
  // Not implemented.
  virtual QVDB::ErrorStatus setPlotStyleName(const wchar_t* name, bool doSubents = true);
  virtual QVDB::ErrorStatus setMaterial(QVDbObjectId material, bool doSubents = true);
  // Not implemented.
  virtual QVDB::ErrorStatus setMaterial(const wchar_t* name, bool doSubents = true);
  virtual QVDB::ErrorStatus getMaterialMapper(QVGiMapper& mapper) const;
  virtual QVDB::ErrorStatus setMaterialMapper(const QVGiMapper& mapper, bool doSubents = true);
  virtual QVDB::ErrorStatus setVisibility(QVDB::Visibility visibility, bool doSubents = true);
  virtual QVDB::Visibility subVisibility() const;
  virtual QVDB::ErrorStatus subSetVisibility(QVDB::Visibility visibility, bool doSubents = true);
  virtual QVDB::ErrorStatus setLineWeight(QVDB::LineWeight weight, bool doSubents = true);
  virtual QVDB::ErrorStatus subExplode(QVArray<QVRxObject*>& pieces);
  // Not implemented.
  virtual QVDB::ErrorStatus explodeGeometry(QVArray<QVRxObject*>& pieces) const;
  virtual QVDB::ErrorStatus setTransparency(const QVCmTransparency& transparency, bool doSubents = true);

  // Not implemented, each of them.
  virtual QVDB::ErrorStatus getEcs(QVGeMatrix3d& ecs) const;
  virtual bool castShadows() const;
  virtual bool cloneMeForDragging();
  virtual QVDB::CollisionType collisionType() const;
  virtual void dragStatus(QVDB::DragStat status);
  virtual QVDB::ErrorStatus getGripEntityUCS(const void* appData, QVGeVector3d& normal, QVGePoint3d& origin,
                                             QVGeVector3d& xAxis) const;
  virtual QVDB::ErrorStatus getGripPoints(QVDbGripDataPtrArray& grips, double viewSize, int gripSize,
                                          const QVGeVector3d& viewDirection, int flags) const;
  virtual QVDB::ErrorStatus getGripPointsAtSubentPath(const QVDbFullSubentPath& path, QVDbGripDataPtrArray& grips,
                                                      double viewSize, int gripSize,
                                                      const QVGeVector3d& viewDirection, int flags) const;
  virtual QVDB::ErrorStatus getGsMarkersAtSubentPath(const QVDbFullSubentPath& path, QVArray<long>& markers) const;
  virtual QVDB::ErrorStatus getOsnapPoints(QVDB::OsnapMode mode, long marker, const QVGePoint3d& pick,
                                           const QVGePoint3d& last, const QVGeMatrix3d& view,
                                           QVGePoint3dArray& points, QVArray<int>& geomIds,
                                           const QVGeMatrix3d& insert) const;
  virtual QVDB::ErrorStatus getOsnapPoints(QVDB::OsnapMode mode, long marker, const QVGePoint3d& pick,
                                           const QVGePoint3d& last, const QVGeMatrix3d& view,
                                           QVGePoint3dArray& points, QVArray<int>& geomIds) const;
  virtual QVDB::ErrorStatus getStretchPoints(QVGePoint3dArray& points) const;
  virtual QVDB::ErrorStatus getSubentClassId(const QVDbFullSubentPath& path, _GUID* classId) const;
  virtual QVDB::ErrorStatus getSubentPathGeomExtents(const QVDbFullSubentPath& path, QVDbExtents& extents) const;
  virtual QVDB::ErrorStatus getSubentPathsAtGsMarker(unsigned int type, long marker, const QVGePoint3d& pick,
                                                     const QVGeMatrix3d& view, int& count,
                                                     QVDbFullSubentPath*& paths, int containers,
                                                     QVDbObjectId* containerIds) const;
  virtual void gripStatus(QVDB::GripStat status);
  virtual bool hideMeForDragging() const;
  virtual QVDB::ErrorStatus highlight(const QVDbFullSubentPath& path, bool highlightAll) const;
  virtual QVDB::ErrorStatus intersectWith(const QVDbEntity* other, QVDB::Intersect type, const QVGePlane& projection,
                                          QVGePoint3dArray& points, long thisMarker, long otherMarker) const;
  virtual QVDB::ErrorStatus intersectWith(const QVDbEntity* other, QVDB::Intersect type, QVGePoint3dArray& points,
                                          long thisMarker, long otherMarker) const;
  virtual bool isContentSnappable() const;
  virtual void list() const;
  virtual QVDB::ErrorStatus moveGripPointsAt(const QVArray<int>& indices, const QVGeVector3d& offset);
  virtual QVDB::ErrorStatus moveGripPointsAt(const QVArray<QVRxObject*>& grips, const QVGeVector3d& offset,
                                             int flags);
  virtual QVDB::ErrorStatus moveGripPointsAtSubentPaths(const QVDbFullSubentPathArray& paths,
                                                        const QVArray<QVRxObject*>& grips,
                                                        const QVGeVector3d& offset, int flags);
  virtual QVDB::ErrorStatus moveStretchPointsAt(const QVArray<int>& indices, const QVGeVector3d& offset);
  virtual bool receiveShadows() const;
  virtual void saveAs(QVGiWorldDraw* draw, QVDB::SaveType type);
  virtual void setCastShadows(bool cast);
  virtual QVDB::ErrorStatus setColor(const QVCmColor& color, bool doSubents, QVDbDatabase* db);
  virtual QVDB::ErrorStatus setVisualStyle(QVDbObjectId style, VisualStyleType type = kFullVisualStyle,
                                           bool doSubents = true);
  virtual QVDB::ErrorStatus subAddSubentPaths(const QVDbFullSubentPathArray& paths);
  virtual bool subCloneMeForDragging();
  virtual QVDB::ErrorStatus subDeleteSubentPaths(const QVDbFullSubentPathArray& paths);
  virtual QVDB::ErrorStatus subentGripStatus(QVDB::GripStat status, const QVDbFullSubentPath& path);
  virtual QVDbEntity* subentPtr(const QVDbFullSubentPath& path) const;
  virtual QVDB::ErrorStatus subGetCompoundObjectTransform(QVGeMatrix3d& transform) const;
  virtual QVDB::ErrorStatus subGetGripEntityUCS(const void* appData, QVGeVector3d& normal, QVGePoint3d& origin,
                                                QVGeVector3d& xAxis) const;
  virtual QVDB::ErrorStatus subGetGripPoints(QVDbGripDataPtrArray& grips, double viewSize, int gripSize,
                                             const QVGeVector3d& viewDirection, int flags) const;
  virtual QVDB::ErrorStatus subGetGripPoints(QVGePoint3dArray& points, QVArray<int>& osnapModes,
                                             QVArray<int>& geomIds) const;
  virtual QVDB::ErrorStatus subGetGripPointsAtSubentPath(const QVDbFullSubentPath& path,
                                                         QVDbGripDataPtrArray& grips, double viewSize,
                                                         int gripSize, const QVGeVector3d& viewDirection,
                                                         int flags) const;
  virtual QVDB::ErrorStatus subGetGsMarkersAtSubentPath(const QVDbFullSubentPath& path,
                                                        QVArray<long>& markers) const;
  virtual QVDB::ErrorStatus subGetOsnapPoints(QVDB::OsnapMode mode, long marker, const QVGePoint3d& pick,
                                              const QVGePoint3d& last, const QVGeMatrix3d& view,
                                              QVGePoint3dArray& points, QVArray<int>& geomIds,
                                              const QVGeMatrix3d& insert) const;
  virtual QVDB::ErrorStatus subGetOsnapPoints(QVDB::OsnapMode mode, long marker, const QVGePoint3d& pick,
                                              const QVGePoint3d& last, const QVGeMatrix3d& view,
                                              QVGePoint3dArray& points, QVArray<int>& geomIds) const;
  virtual QVDB::ErrorStatus subGetStretchPoints(QVGePoint3dArray& points) const;
  virtual QVDB::ErrorStatus subGetSubentClassId(const QVDbFullSubentPath& path, _GUID* classId) const;
  virtual QVDB::ErrorStatus subGetSubentPathGeomExtents(const QVDbFullSubentPath& path,
                                                        QVDbExtents& extents) const;
  virtual QVDB::ErrorStatus subGetSubentPathsAtGsMarker(unsigned int type, long marker, const QVGePoint3d& pick,
                                                        const QVGeMatrix3d& view, int& count,
                                                        QVDbFullSubentPath*& paths, int containers,
                                                        QVDbObjectId* containerIds) const;
  virtual void subGripStatus(QVDB::GripStat status);
  virtual bool subHideMeForDragging() const;
  virtual QVDB::ErrorStatus subHighlight(const QVDbFullSubentPath& path, bool highlightAll) const;
  virtual QVDB::ErrorStatus subIntersectWith(const QVDbEntity* other, QVDB::Intersect type,
                                             const QVGePlane& projection, QVGePoint3dArray& points,
                                             long thisMarker, long otherMarker) const;
  virtual bool subIsContentSnappable() const;
  virtual void subList() const;
  virtual QVDB::ErrorStatus subMoveGripPointsAt(const QVArray<int>& indices, const QVGeVector3d& offset);
  virtual QVDB::ErrorStatus subMoveGripPointsAt(const QVArray<QVRxObject*>& grips, const QVGeVector3d& offset,
                                                int flags);
  virtual QVDB::ErrorStatus subMoveGripPointsAtSubentPaths(const QVDbFullSubentPathArray& paths,
                                                           const QVArray<QVRxObject*>& grips,
                                                           const QVGeVector3d& offset, int flags);
  virtual QVDB::ErrorStatus subMoveStretchPointsAt(const QVArray<int>& indices, const QVGeVector3d& offset);
  virtual void subSetDatabaseDefaults(QVDbDatabase* db);
  virtual QVDB::ErrorStatus subSubentGripStatus(QVDB::GripStat status, const QVDbFullSubentPath& path);
  virtual QVDbEntity* subSubentPtr(const QVDbFullSubentPath& path) const;
  // Not on the transformation path, which runs through the implementation.
  virtual QVDB::ErrorStatus subTransformBy(const QVGeMatrix3d& transform);
  virtual QVDB::ErrorStatus subTransformSubentPathsBy(const QVDbFullSubentPathArray& paths,
                                                      const QVGeMatrix3d& transform);
  virtual QVDB::ErrorStatus subUnhighlight(const QVDbFullSubentPath& path, bool highlightAll) const;
  virtual QVDB::ErrorStatus transformSubentPathsBy(const QVDbFullSubentPathArray& paths,
                                                   const QVGeMatrix3d& transform);
  virtual QVDB::ErrorStatus unhighlight(const QVDbFullSubentPath& path, bool highlightAll) const;

  // The implementation's transformed clone.
  virtual QVDB::ErrorStatus subGetTransformedCopy(const QVGeMatrix3d& transform, QVDbEntity*& copy) const;

  // --- property reads
  // The named colour's colour when the entity refers to one, else the
  // colour word's.
  QVCmColor color() const;
  // 65535 without an implementation.
  unsigned short colorIndex() const;
  QVDB::ErrorStatus layer(QVDB::String& name) const;
  // The stored layer, else layer "0" of the database, else null.
  QVDbObjectId layerId() const;
  // eBadLinetypeName without a linetype.
  QVDB::ErrorStatus linetype(QVDB::String& name) const;
  // The stored linetype, else the database's ByLayer linetype, else null.
  QVDbObjectId linetypeId() const;
  double linetypeScale() const;
  // eBadMaterialName when the material does not open as one.
  QVDB::ErrorStatus material(QVDB::String& name) const;
  QVDbObjectId materialId() const;
  // Not implemented.
  QVDB::ErrorStatus plotStyleName(QVDB::String& name) const;
  QVDB::LineWeight lineWeight() const;
  QVCmTransparency transparency() const;
  QVDB::Visibility visibility() const;
  // The block table record that owns the entity; null without one.
  QVDbObjectId blockId() const;

  // --- property writes
  // Answers 0.0 (the status as a number), as callers expect.
  double setLinetypeScale(double scale, bool doSubents = true);
  QVDB::ErrorStatus setDatabaseDefaults(QVDbDatabase* db);
  QVDB::ErrorStatus setDatabaseDefaults();
  // eInvalidInput, nothing copied, for an entity without an entity
  // implementation.
  QVDB::ErrorStatus setPropertiesFrom(const QVDbEntity* other, bool doSubents = true);
  // Sets or clears the graphics-modified mark.
  void recordGraphicsModified(bool modified = true);

  // --- geometry
  QVDB::ErrorStatus explode(QVArray<QVRxObject*>& pieces);
  // Not implemented.
  QVDB::ErrorStatus transformBy(const QVGeMatrix2d& transform);

  // Not implemented, each of them.
  void draw();
  QVCmEntityColor entityColor() const;
  QVDB::ErrorStatus getCompoundObjectTransform(QVGeMatrix3d& transform) const;
  bool boundingBoxIntersectWith(const QVDbEntity* other, QVDB::Intersect type, QVGePoint3dArray& points,
                                long thisMarker, long otherMarker) const;
  bool boundingBoxIntersectWith(const QVDbEntity* other, QVDB::Intersect type, const QVGePlane& projection,
                                QVGePoint3dArray& points, long thisMarker, long otherMarker) const;
  QVDB::ErrorStatus addSubentPaths(const QVDbFullSubentPathArray& paths);
  QVDB::ErrorStatus deleteSubentPaths(const QVDbFullSubentPathArray& paths);
  QVDbObjectId getPlotStyleNameId() const;
  int highlightState(const QVDbFullSubentPath& path) const;
  QVDB::ErrorStatus popHighlight(const QVDbFullSubentPath& path);
  QVDB::ErrorStatus pushHighlight(const QVDbFullSubentPath& path, int style);
  QVDbObjectId visualStyleId(VisualStyleType type = kFullVisualStyle) const;

  static QVRxClass* desc();
  // Throws: the class is abstract.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

// The entry `name` of the database's plot-style-name dictionary (made when
// missing): eOk with its id; a missing name is added as a new placeholder,
// whose id is given with eKeyNotFound. eNoDatabase without a database,
// ePlotStyleInColorDependentMode when the drawing plots by colour, and
// eBadPlotStyleName when the dictionary does not open as a dictionary with
// default.
QVDB::ErrorStatus qvDbPlotStyleNameId(const QVDbDatabase* database, const QVDB::String& name, QVDbObjectId& id);
