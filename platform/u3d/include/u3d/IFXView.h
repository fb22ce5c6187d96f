// A view node: a camera with its resource, rectangle, field of view and
// attributes.
#pragma once

#include <u3d/IFXNode.h>

struct IFXF32Rect {
  F32 m_X = 0, m_Y = 0, m_Width = 0, m_Height = 0;
};

class IFXView : public IFXNode {
 public:
  IFXRESULT SetViewResourceID(U32 id) {
    m_resource = id;
    return IFX_OK;
  }
  U32 GetViewResourceID() const { return m_resource; }
  IFXRESULT SetViewport(const IFXF32Rect& rect) {
    m_viewport = rect;
    return IFX_OK;
  }
  const IFXF32Rect& GetViewport() const { return m_viewport; }
  // The field of view in degrees.
  IFXRESULT SetProjection(F32 degrees) {
    m_projection = degrees;
    return IFX_OK;
  }
  F32 GetProjection() const { return m_projection; }
  IFXRESULT SetAttributes(U32 attributes) {
    m_attributes = attributes;
    return IFX_OK;
  }
  U32 GetAttributes() const { return m_attributes; }

 protected:
  bool Offers(const IFXIID& iid) const override { return iid == IID_IFXView || IFXNode::Offers(iid); }

 private:
  U32 m_resource = 0;
  IFXF32Rect m_viewport;
  F32 m_projection = 34.515877f;
  U32 m_attributes = 0;
};
