// The drawing reader's two faces: the reading interface the converter and
// the entity converters drive, and the data interface they ask for styles,
// layers and fonts.
#pragma once

#include "ACADRead/ifc/IUnknow.h"

class ImpServiceWraper;

class ACADIFC_AcadReading : public ACADIFC_Unknow {
 protected:
  ~ACADIFC_AcadReading() = default;
};

class ACADIFC_GetData : public ACADIFC_Unknow {
 protected:
  ~ACADIFC_GetData() = default;
};

// Creates a reader over the services and hands out its reading interface
// with a count of 1; false with a null out.
bool CreateInterfaceReadACAD(ACADIFC_AcadReading** out, ImpServiceWraper& services);
