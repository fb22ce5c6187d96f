// A material: four colours, opacity and reflectivity.
#pragma once

#include <u3d/IFXSceneGraph.h>

class IFXMaterialResource : public IFXSceneObject {
 public:
  // The colour setters store all four components as given, without clamping, and always answer
  // IFX_OK.
  IFXRESULT SetAmbient(const IFXVector4& c) { return set(m_ambient, c); }
  IFXRESULT SetDiffuse(const IFXVector4& c) { return set(m_diffuse, c); }
  IFXRESULT SetSpecular(const IFXVector4& c) { return set(m_specular, c); }
  IFXRESULT SetEmission(const IFXVector4& c) { return set(m_emission, c); }
  // Stored unchecked as well, so keeping the value in range is up to the caller.
  IFXRESULT SetOpacity(F32 v) {
    m_opacity = v;
    return IFX_OK;
  }
  IFXRESULT SetReflectivity(F32 v) {
    m_reflectivity = v;
    return IFX_OK;
  }
  const IFXVector4& GetAmbient() const { return m_ambient; }
  const IFXVector4& GetDiffuse() const { return m_diffuse; }
  const IFXVector4& GetSpecular() const { return m_specular; }
  const IFXVector4& GetEmission() const { return m_emission; }
  F32 GetOpacity() const { return m_opacity; }
  F32 GetReflectivity() const { return m_reflectivity; }

 protected:
  bool Offers(const IFXIID& iid) const override { return iid == IID_IFXMaterialResource || iid == IID_IFXUnknown; }

 private:
  // Shared by the four colour setters. It copies the value, so the caller's vector may go away
  // after the call.
  static IFXRESULT set(IFXVector4& to, const IFXVector4& c) {
    to = c;
    return IFX_OK;
  }
  IFXVector4 m_ambient, m_diffuse, m_specular, m_emission;
  // An untouched material is fully opaque and reflects nothing.
  F32 m_opacity = 1;
  F32 m_reflectivity = 0;
};
