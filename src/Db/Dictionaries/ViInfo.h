// QVViInfo: the view parameters that view and viewport records share: where
// the view looks from and to, its size, clipping, lens, render settings and
// sun, on top of its user coordinate system.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/DwgVersion.h>
#include <QV/Db/CmColor.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Db/SaveFileType.h>
#include <QV/Ge/GeVector3d.h>

#include "Dictionaries/UCSInfo.h"

#include <cstdint>

class QVDbDwgFiler;
class QVDbDxfFiler;
class QVDbObject;

class QVViInfo : public QVUCSInfo {
 public:
  // Bits of the view mode flags.
  static constexpr std::uint8_t kPerspective = 0x01;
  static constexpr std::uint8_t kFrontClip = 0x02;
  static constexpr std::uint8_t kBackClip = 0x04;
  static constexpr std::uint8_t kFrontClipAtEye = 0x10;
  // DXF carries bit 4 of the view mode inverted.
  static constexpr std::uint8_t kDxfViewModeFlip = 0x10;

  // A render mode as a file holds it; anything outside 0 to 6 is 2D
  // wireframe.
  static std::uint8_t renderModeOf(long value);

  // The view fields of a DWG record in the filer's version; the other bits
  // of the view mode stay as they are. Both eOk.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const;
  // The lighting that closes the record from R2007 on: default lights,
  // their type, brightness, contrast, ambient colour and sun.
  void dwgInLighting(QVDbDwgFiler* filer);
  void dwgOutLighting(QVDbDwgFiler* filer) const;
  // Reads the DXF group `code` if view and viewport records give it the
  // same field; false, with nothing read, for any other group.
  bool dxfInSharedItem(QVDbDxfFiler* filer, int code);
  // The UCS part, then a comment "QvViInfo" and every view field.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // After a drawing is read: a view of `owner` (the object holding this
  // block) without a visual style takes the style of the drawing's
  // visual-style dictionary that its render mode names, or "2dWireframe"
  // (render mode 0) from the R2007 pre-release on. A drawing without that
  // dictionary leaves the view as it is: the default styles come with the
  // default drawing.
  void convertOnLoad(QVDbObject* owner, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version);
  // Whether the view's record in a file of the version gives back its
  // render mode (up to AC1014 it holds none: the read gives 0) and its
  // ambient colour (up to AC1018 none: the read gives `read`).
  bool renderModeKeptBy(int version) const;
  // Whether the load of a file of the version keeps the render mode: from
  // the R2007 pre-release on it takes that of a view without a visual style
  // to 0.
  bool renderModeLoadKeeps(int version) const;
  bool ambientColorKeptBy(int version, const QVCmColor& read) const;
  // Unchecked; valid modes lie below the render-mode count.
  void setRenderMode(std::uint8_t mode) { m_renderMode = mode; }

  bool viewMode(std::uint8_t bit) const { return (m_viewMode & bit) != 0; }
  void setViewMode(std::uint8_t bit, bool on) {
    m_viewMode = static_cast<std::uint8_t>(on ? (m_viewMode | bit) : (m_viewMode & ~bit));
  }

  QVGePoint2d m_center{0.0, 0.0};
  QVGeVector3d m_viewDirection{0.0, 0.0, 1.0};
  QVGePoint3d m_target{0.0, 0.0, 0.0};
  double m_height = 1.0;
  double m_lensLength = 50.0;
  double m_frontClip = 0.0;
  double m_backClip = 0.0;
  double m_twist = 0.0;
  std::uint8_t m_renderMode = 0;
  QVDbObjectId m_backgroundId;
  QVDbObjectId m_visualStyleId;
  bool m_useDefaultLights = true;
  std::uint8_t m_defaultLightingType = 1;
  double m_brightness = 0.0;
  double m_contrast = 0.0;
  QVCmColor m_ambientColor;
  // Owned by the record.
  QVDbObjectId m_sunId;
  // Filed by the viewport record only.
  std::int16_t m_gridMajor = 5;
  std::uint8_t m_viewMode = kFrontClipAtEye;
};
