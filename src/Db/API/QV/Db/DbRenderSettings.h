// QVDbRenderSettings: a named render preset of the drawing
// ("AcDbRenderSettings", DXF name "RENDERSETTINGS"): what every renderer's
// preset has in common, and the base of the renderer-specific presets. The
// engine files it in DWG, DXF and the XML form; it neither draws nor
// evaluates it.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>
#include <QV/Db/DbObject.h>

class QVDbRenderSettings : public QVDbObject {
 public:
  // Class version 2, the four switches on, empty texts, not predefined.
  QVDbRenderSettings();
  // Adopts `impl`; the derived presets pass theirs.
  explicit QVDbRenderSettings(QVDbObjectImpl* impl);
  ~QVDbRenderSettings() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // Sets nothing: 0.
  unsigned subSetAttributes(QVGiDrawableTraits* traits) override;
  QVGiDrawable* drawable() override;

  QVDB::String name() const;
  // Always eOk.
  QVDB::ErrorStatus setName(const QVDB::String& name);
  QVDB::String description() const;
  void setDescription(const QVDB::String& description);
  int displayIndex() const;
  void setDisplayIndex(int index);
  bool materialsEnabled() const;
  void setMaterialsEnabled(bool on);
  bool textureSampling() const;
  void setTextureSampling(bool on);
  bool backFacesEnabled() const;
  void setBackFacesEnabled(bool on);
  bool shadowsEnabled() const;
  void setShadowsEnabled(bool on);
  // The name is kept as a text; nothing opens the image.
  QVDB::String previewImageFileName() const;
  // Always eOk.
  QVDB::ErrorStatus setPreviewImageFileName(const QVDB::String& fileName);
  // Kept in memory only; no form files it.
  bool diagnosticBackgroundEnabled();
  void setDiagnosticBackgroundEnabled(bool on);
  bool isPredefined() const;
  // eInvalidInput, the flag unchanged, for a kind of preset that carries no
  // such flag.
  QVDB::ErrorStatus setIsPredefined(bool predefined);

  // The common values but the class version and the predefined flag.
  virtual bool operator==(const QVDbRenderSettings& other) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
