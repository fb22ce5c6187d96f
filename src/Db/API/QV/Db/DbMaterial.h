// QVDbMaterial: a render material of the drawing ("AcDbMaterial", DXF name
// "MATERIAL"), kept in the dictionary "ACAD_MATERIAL" under its name and
// referred to by entities and layers. The material keeps its data
// (QVDbMaterialImpl) and offers its name, ambient, diffuse and specular
// channels; its other accessors are not implemented. It files itself in DWG,
// DXF and the XML form; nothing renders with it.
//
// The render modes (illumination model, channel flags and the like) are
// their numbers.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>
#include <QV/Db/DbObject.h>

class QVGiMaterialColor;
class QVGiMaterialMap;

class QVDbMaterial : public QVDbObject {
 public:
  QVDbMaterial();
  // Adopts `impl`.
  explicit QVDbMaterial(QVDbObjectImpl* impl);
  ~QVDbMaterial() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Stores the name and renames the entry of the owning dictionary: eOk,
  // also for a material in no dictionary; eInvalidKey when the dictionary
  // refuses the name, whose entry then keeps its key (the stored name
  // changes all the same).
  virtual QVDB::ErrorStatus setName(const QVDB::String& name);
  virtual QVDB::ErrorStatus setName(const wchar_t* name);
  // Not implemented: the name a writer files is the implementation's.
  virtual const wchar_t* name() const;
  virtual QVDB::ErrorStatus setDescription(const wchar_t* description);
  virtual const wchar_t* description() const;
  virtual void setAmbient(const QVGiMaterialColor& color);
  // Not implemented.
  virtual void ambient(QVGiMaterialColor& color) const;
  // The colour and the working copy of the diffuse map.
  virtual void setDiffuse(const QVGiMaterialColor& color, const QVGiMaterialMap& map);
  virtual void diffuse(QVGiMaterialColor& color, QVGiMaterialMap& map) const;
  virtual void setSpecular(const QVGiMaterialColor& color, const QVGiMaterialMap& map, double gloss);
  virtual void specular(QVGiMaterialColor& color, QVGiMaterialMap& map, double& gloss) const;
  // Not implemented.
  virtual void setReflection(const QVGiMaterialMap& map);
  virtual void reflection(QVGiMaterialMap& map) const;
  virtual void setOpacity(double percent, const QVGiMaterialMap& map);
  virtual void opacity(double& percent, QVGiMaterialMap& map) const;
  virtual void setBump(const QVGiMaterialMap& map);
  virtual void bump(QVGiMaterialMap& map) const;
  virtual void setRefraction(double index, const QVGiMaterialMap& map);
  virtual void refraction(double& index, QVGiMaterialMap& map) const;
  virtual double translucence() const;
  virtual void setTranslucence(double value);
  virtual double selfIllumination() const;
  virtual void setSelfIllumination(double value);
  virtual double reflectivity() const;
  virtual void setReflectivity(double value);
  virtual int illuminationModel() const;
  virtual void setIlluminationModel(int model);
  virtual int channelFlags() const;
  virtual void setChannelFlags(int flags);
  virtual int mode() const;
  virtual void setMode(int mode);
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  double colorBleedScale() const;
  void setColorBleedScale(double scale);
  double indirectBumpScale() const;
  void setIndirectBumpScale(double scale);
  double reflectanceScale() const;
  void setReflectanceScale(double scale);
  double transmittanceScale() const;
  void setTransmittanceScale(double scale);
  bool twoSided() const;
  void setTwoSided(bool on);
  int luminanceMode() const;
  void setLuminanceMode(int mode);
  double luminance() const;
  void setLuminance(double value);
  double shininess() const;
  void setShininess(double value);
  void normalMap(QVGiMaterialMap& map, int& method, double& strength) const;
  void setNormalMap(const QVGiMaterialMap& map, int method, double strength);
  bool isAnonymous() const;
  void setAnonymous(bool on);
  int globalIllumination() const;
  void setGlobalIllumination(int mode);
  int finalGather() const;
  void setFinalGather(int mode);
  bool isRenamable() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
