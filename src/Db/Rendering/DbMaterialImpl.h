// QVDbMaterialImpl: the stored state of a material, in the order its forms
// file it. Each map channel has its filed map and a working copy that the
// public diffuse and specular accessors use; nothing files the copies.
#pragma once

#include <QV/Base/String.h>
#include <QV/Gi/GiMapper.h>
#include <QV/Gi/GiMaterialColor.h>
#include <QV/Gi/GiMaterialMap.h>

#include "Objects/DbObjectImpl.h"

#include <cstdint>

class QVGeMatrix3d;
class QVGiMaterialTexture;
class QVGiVariant;
struct resbuf;

class QVDbMaterialImpl : public QVDbObjectImpl {
 public:
  // The map channels and, through XRecTypeToStr, their record names.
  enum QVDbMatMapChannel : int { kDiffuse = 0, kSpecular = 1, kReflection = 2, kOpacity = 3, kBump = 4, kRefraction = 5 };

  QVDbMaterialImpl();
  ~QVDbMaterialImpl() override;

  static QVDbMaterialImpl* getImpl(const QVDbObject* material);

  // The key under which the owning dictionary holds the material, else the
  // stored name.
  virtual QVDB::String name() const;
  // "DIFFUSE" ... "REFRACTION"; empty above 5.
  static QVDB::String XRecTypeToStr(int channel);

  // Filers other than file filers read and write all and then report the
  // operation as not implemented.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // Takes the values other writers and older files keep in records of the
  // extension dictionary, and fills the working maps.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // A record before AC1021 holds neither the translucence, self
  // illumination, reflectivity, illumination model, channel flags and mode,
  // nor in DXF the diffuse channel's texture: a save of such a version
  // names a material that holds other than a new one's.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;

  // --- DWG forms
  void ReadColor(QVDbDwgFiler* filer, QVGiMaterialColor& color);
  void ReadMap(QVDbDwgFiler* filer, QVGiMaterialMap& map);
  void ReadMapper(QVDbDwgFiler* filer, QVGiMapper& mapper);
  void ReadTexture(QVDbDwgFiler* filer, QVGiMaterialMap& map);
  void WriteColor(QVDbDwgFiler* filer, const QVGiMaterialColor& color) const;
  // A map whose texture the filer could not give back travels as one of the
  // scene, so that the record stays readable.
  void WriteMap(QVDbDwgFiler* filer, const QVGiMaterialMap& map) const;
  void WriteMapper(QVDbDwgFiler* filer, const QVGiMapper& mapper) const;
  void WriteTexture(QVDbDwgFiler* filer, const QVGiMaterialMap& map) const;
  void WriteGenericTextureVariant(QVDbDwgFiler* filer, QVGiVariant variant) const;

  // --- DXF forms
  void readMatrix3d(QVDbDxfFiler* filer, QVGeMatrix3d& matrix, int code);
  void WriteMatrix3dOpt(QVDbDxfFiler* filer, const QVGeMatrix3d& matrix, int code) const;
  void WriteTexture(QVDbDxfFiler* filer, const QVGiMaterialMap& map, int channel) const;
  void WriteGenericTextureVariant(QVDbDxfFiler* filer, QVGiVariant variant) const;
  void readGenericTextureVariant(QVDbDxfFiler* filer, QVGiVariant& variant);

  // --- XML forms
  void WriteTexture(IQVXmlDBFiler& filer, QVGiMaterialMap& map, int channel) const;
  void WriteGenericTextureVariant(IQVXmlDBFiler& filer, QVGiVariant variant) const;

  // --- load conversion
  void SyncMaps(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version);
  void ReadAdvMaterial(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version);
  void ReadUVTiling(QVDbObject* object, QVGiMaterialMap& map, int channel, QVDB::SaveFileType type,
                    QVDB::AcDbDwgVersion version);
  void SyncWithXRec(QVDbObject* object, QVGiMaterialMap& map, QVGiMaterialMap& working, int channel,
                    QVDB::SaveFileType type, QVDB::AcDbDwgVersion version, bool read);
  // The procedural texture items after `item`, set on the map; the last
  // item taken.
  resbuf* ReadResBufTexture(resbuf* item, QVGiMaterialMap& map);
  // Null when the record names no procedural texture.
  QVGiMaterialTexture* ReadProceduralTexture(QVDbDxfFiler* filer);
  void ReadGenericTexture(QVDbDxfFiler* filer, QVGiVariant& variant);

  // The filed map and the working copy of a channel.
  QVGiMaterialMap& filedMap(int channel);
  const QVGiMaterialMap& filedMap(int channel) const;
  QVGiMaterialMap& workingMap(int channel);

  QVDB::String m_name;
  QVDB::String m_description;
  QVGiMaterialColor m_ambientColor;
  QVGiMaterialColor m_diffuseColor;
  QVGiMaterialMap m_diffuseMap;
  QVGiMaterialColor m_specularColor;
  QVGiMaterialMap m_specularMap;
  double m_specularGloss = 0.5;
  QVGiMaterialMap m_reflectionMap;
  QVGiMaterialMap m_opacityMap;
  double m_opacityPercent = 1.0;
  QVGiMaterialMap m_bumpMap;
  QVGiMaterialMap m_refractionMap;
  double m_refractionIndex = 1.0;
  bool m_hasAdvancedData = false;
  double m_colorBleedScale = 100.0;
  double m_indirectBumpScale = 100.0;
  double m_reflectanceScale = 100.0;
  double m_transmittanceScale = 100.0;
  bool m_twoSided = true;
  double m_luminance = 0.0;
  bool m_anonymous = false;
  // The numbers of the render modes are kept as they come.
  std::int32_t m_globalIllumination = 3;
  std::int32_t m_finalGather = 3;
  std::int32_t m_luminanceMode = 0;
  double m_translucence = 0.0;
  double m_selfIllumination = 0.0;
  double m_reflectivity = 0.0;
  std::int32_t m_illuminationModel = 0;
  std::int32_t m_channelFlags = 127;
  std::int32_t m_mode = 0;
  QVGiMaterialMap m_diffuseWorkingMap;
  QVGiMaterialMap m_specularWorkingMap;
  QVGiMaterialMap m_reflectionWorkingMap;
  QVGiMaterialMap m_opacityWorkingMap;
  QVGiMaterialMap m_bumpWorkingMap;
  QVGiMaterialMap m_refractionWorkingMap;
};
