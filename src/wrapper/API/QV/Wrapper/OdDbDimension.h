// OdDbDimension: the facade's wrapper of the engine's QVDbDimension. The
// dimension variables it hands out are the engine's effective ones: the
// entity's own overrides, else its style's.
#pragma once

#include <QV/Db/CmColor.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Wrapper/OdDbEntity.h>

class OdDbDimStyleTableRecord;

class OdDbDimension : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbDimension, OdDbEntity)

 public:
  // A new dimension of the same kind holding a whole copy of this one,
  // outside any database: changing the copy leaves the drawing as it is.
  OdSmartPtr<OdDbObject> clone() const override;

  void setTextPosition(const QVGePoint3d& position);
  void useSetTextPosition();
  void useDefaultTextPosition();
  // The engine recomputes the measurement only.
  void recomputeDimBlock(bool forceUpdate = true);
  void setDimensionText(const OdString& text);
  OdString dimensionText() const;
  void setDimensionStyle(OdDbObjectId style);
  OdDbObjectId dimensionStyle() const;
  // Only a block referenced by this dimension alone is taken: with the
  // flag false it throws and the old block stays.
  void setDimBlockId(const OdDbObjectId& block, bool singleReferenced = true);
  OdDbObjectId dimBlockId() const;
  QVGeMatrix3d dimBlockTransform() const;
  double getMeasurement() const;
  double measurement();
  void setMeasurement(double value);
  QVGePoint3d textPosition() const;
  bool isUsingDefaultTextPosition() const;
  bool isConstraintDynamic() const;
  // `result` starts the engine's text and receives what it formats.
  void formatMeasurement(OdString& result, double value, const OdString& dimensionText = OdString());
  // A record that holds no engine record is given one, kept in the pool.
  void getDimstyleData(OdDbDimStyleTableRecord* record) const;

  void setDimlim(const bool& value);
  void setDimtol(const bool& value);
  void setDimtoh(const bool& value);
  void setDimtih(const bool& value);
  void setDimse1(const bool& value);
  void setDimse2(const bool& value);
  void setDimtofl(const bool& value);
  void setDimtdec(const short& value);
  void setDimtad(const short& value);
  void setDimtmove(const short& value);
  void setDimatfit(const short& value);
  void setDimtolj(const unsigned char& value);
  void setDimtm(const double& value);
  void setDimtp(const double& value);
  void setDimgap(const double& value);
  void setDimtvp(const double& value);
  void setDimexo(const double& value);
  void setDimlfac(double value);
  void setDimpost(const OdString& value);
  void setDimtxsty(const OdDbHardPointerId& value);
  void setDimblk1(const OdDbHardPointerId& value);
  void setDimblk2(const OdDbHardPointerId& value);
  void setDimclrt(const QVCmColor& value);

  bool dimtol() const;
  double dimgap() const;
  double dimexo() const;
  double dimlfac() const;
  double dimrnd() const;
  double dimtxt() const;
  // The engine's count of decimal places.
  double dimdec() const;
  OdString dimpost() const;
  OdString dimapost() const;
  OdDbObjectId dimtxsty() const;
};

using OdDbDimensionPtr = OdSmartPtr<OdDbDimension>;
