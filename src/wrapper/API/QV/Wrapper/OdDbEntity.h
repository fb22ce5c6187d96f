// OdDbEntity: the facade's wrapper of the engine's QVDbEntity.
#pragma once

#include <QV/Base/CmTransparency.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePlane.h>
#include <QV/Wrapper/OdDbEnums.h>
#include <QV/Wrapper/OdDbObject.h>
#include <QV/Wrapper/OdGeTypes.h>
#include <QV/Wrapper/OdResult.h>

class OdDbEntity : public OdDbObject {
  OD_WRAPPER_CLASS(OdDbEntity, OdDbObject)

 public:
  // Statuses are the engine's numbers unless called converted.
  virtual int getPlane(QVGePlane& plane, OdDb::Planarity& planarity) const;
  // Converted; the copy is wrapped as an OdDbEntity, for the caller to cast.
  virtual OdResult getTransformedCopy(const QVGeMatrix3d& transform, OdSmartPtr<OdDbEntity>& copy) const;
  // Converted; the pieces follow what `pieces` held, each under its most
  // derived wrapper.
  virtual OdResult explode(OdArray<OdSmartPtr<OdRxObject>>& pieces) const;
  virtual int getGeomExtents(QVGeExtents3d& extents) const;
  virtual int explodeGeometry(OdArray<OdSmartPtr<OdRxObject>>& pieces) const;
  // Converted.
  virtual OdResult setTransparency(const QVCmTransparency& transparency, bool doSubents = true);
  virtual int setLayer(OdDbObjectId layer, bool doSubents = true, bool allowHiddenLayer = false);
  virtual int setColor(const QVCmColor& color, bool doSubents = true);
  virtual int setLineWeight(OdDb::LineWeight weight, bool doSubents = true);
  virtual int setLinetype(OdDbObjectId linetype, bool doSubents = true);

  OdString layer() const;
  OdString linetype() const;
  OdDbObjectId layerId() const;
  OdDbObjectId linetypeId() const;
  OdDbObjectId blockId() const;
  QVCmColor color() const;
  OdDb::LineWeight lineWeight() const;
  double linetypeScale() const;
  OdDb::Visibility visibility() const;
  // The defaults of `db` (none for null); the flag is not used.
  void setDatabaseDefaults(OdDbDatabase* db = nullptr, bool doSubents = false);
  void setPropertiesFrom(const OdDbEntity* other, bool doSubents = true);
  void recordGraphicsModified(bool modified = true);
};

using OdDbEntityPtr = OdSmartPtr<OdDbEntity>;
