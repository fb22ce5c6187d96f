// OdDbOle2Frame: the facade's wrapper of the engine's QVDbOle2Frame.
#pragma once

#include <QV/Ge/GePoint3d.h>
#include <QV/Wrapper/OdDbOleFrame.h>

class OdOleItemHandler;

class OdDbOle2Frame : public OdDbOleFrame {
  OD_WRAPPER_CLASS(OdDbOle2Frame, OdDbOleFrame)

 public:
  void getLocation(QVGePoint3d& point) const;
  double wcsWidth() const;
  double wcsHeight() const;
  // A pooled handler over the frame's OLE data, valid while the frame keeps
  // it; a frame without data is refused by the pool.
  OdOleItemHandler* itemHandler() const;
};

using OdDbOle2FramePtr = OdSmartPtr<OdDbOle2Frame>;
