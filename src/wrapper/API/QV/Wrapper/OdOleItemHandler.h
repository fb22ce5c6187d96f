// OdOleItemHandler: the interface of an OLE frame's data handler.
#pragma once

#include <QV/Wrapper/OdGiSelfGdiDrawable.h>

class OdOleItemHandler : public OdGiSelfGdiDrawable {
 public:
  OdOleItemHandler() = default;
};
