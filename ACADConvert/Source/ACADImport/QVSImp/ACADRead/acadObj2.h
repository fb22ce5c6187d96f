// The annotation converters: texts, shapes, frames, dimensions, leaders and
// tolerance frames. Those that do not convert a kind themselves run the
// base converter's conversion.
#pragma once

#include "ACADRead/acadObj1.h"

class OdDbBaseText_Dumper : public OdDbEntity_Dumper {};
class OdDbDimension_Dumper : public OdDbEntity_Dumper {};
class OdDbLinearDim_Dumper : public OdDbDimension_Dumper {};
class OdDbAngularDim_Dumper : public OdDbDimension_Dumper {};

class OdDbMText_Dumper : public OdDbBaseText_Dumper {};
class OdDbText_Dumper : public OdDbBaseText_Dumper {};
class OdDbRasterImage_Dumper : public OdDbEntity_Dumper {};
class OdDbArcAlignedText_Dumper : public OdDbEntity_Dumper {};
class OdDbAlignedDim_Dumper : public OdDbLinearDim_Dumper {};
class OdDbRotatedDim_Dumper : public OdDbLinearDim_Dumper {};
class OdDb3PointAngularDim_Dumper : public OdDbAngularDim_Dumper {};
class OdDb2LineAngularDim_Dumper : public OdDbAngularDim_Dumper {};
class OdDbDiametricDim_Dumper : public OdDbDimension_Dumper {};
class OdDbOrdinateDim_Dumper : public OdDbDimension_Dumper {};
class OdDbRadialDim_Dumper : public OdDbDimension_Dumper {};
class OdDbLeader_Dumper : public OdDbEntity_Dumper {};
class OdDbAttribute_Dumper : public OdDbText_Dumper {};
class OdDbAttributeDef_Dumper : public OdDbText_Dumper {};
class OdDbShape_Dumper : public OdDbText_Dumper {};
class OdDbFcf_Dumper : public OdDbEntity_Dumper {};
class OdDbOle2Frame_Dumper : public OdDbEntity_Dumper {};
class OdDbMLeader_Dumper : public OdDbEntity_Dumper {};
// Converts the older OLE frames; no engine class is bound to it.
class OdDbOleFrame_Dumper : public OdDbEntity_Dumper {};
