// QVGiMaterialTexture: the base of the textures a material map holds.
#pragma once

#include <QV/Base/RxObject.h>

class QVGiMaterialTexture : public QVRxObject {
 public:
  ~QVGiMaterialTexture() override = default;
  // Every texture compares itself; a plain base object equals only itself.
  virtual bool operator==(const QVGiMaterialTexture& other) const;
};
