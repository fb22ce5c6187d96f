// QVDbMaterialImpl: the stored state of a material, in the order its forms
// file it. Each map channel has its filed map and a working copy that the
// public diffuse and specular accessors use; nothing files the copies.
#pragma once

#include <QV/Base/String.h>
#include <QV/Gi/GiMaterialColor.h>
#include <QV/Gi/GiMaterialMap.h>

#include "Objects/DbObjectImpl.h"

#include <cstdint>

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
