// QVGiGenericTexture: a procedural texture whose definition is a variant.
#pragma once

#include <QV/Gi/GiMaterialTexture.h>
#include <QV/Gi/GiVariant.h>

class QVGiGenericTexture : public QVGiMaterialTexture {
 public:
  QVGiGenericTexture();
  QVGiGenericTexture(const QVGiGenericTexture& other);
  QVGiGenericTexture& operator=(const QVGiGenericTexture& other);
  ~QVGiGenericTexture() override;

  // Not implemented.
  bool operator==(const QVGiMaterialTexture& other) const override;
  void setDefinition(const QVGiVariant& definition);
  const QVGiVariant& definition() const;
  // A new copy of the definition for the caller.
  void definition(QVGiVariant*& definition) const;

 private:
  QVGiVariant m_definition;
};
