// The AEC display-representation classes the 3D import asks the display
// manager for; only their class descriptions are needed.
#pragma once

#include <oda-extra/OdRxClassSdk.h>

// Registers the class by name on first use.
OdRxClass* aecRepresentationClass(const wchar_t* name);

// Defines a class with nothing but a static desc(), which looks its description up by the class's
// own name as a wide string. AEC_DISPLAY_REPRESENTATION(AECDbDispRepDoorModel) asks for
// L"AECDbDispRepDoorModel". Since the string is made from the argument, class and registered name
// cannot drift apart, but a misspelled argument would register under the misspelled name.
#define AEC_DISPLAY_REPRESENTATION(Name) \
  class Name {                           \
   public:                               \
    static OdRxClass* desc() { return aecRepresentationClass(L## #Name); } \
  };

// A further representation takes one more line here, ahead of the #undef. No semicolon follows, as
// the macro ends with its own. The classes share no base and hold no state, so code can use them
// only through desc().
AEC_DISPLAY_REPRESENTATION(AECDbDispRepMvBlockRefModel)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepEntRef)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepMaskBlockRef)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepMassElemModel)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepPolygonModel)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepMassGroupModel)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepSlice)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepLayoutCurve)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepLayoutGrid2d)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepLayoutGrid3d)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepClipVolModel)
AEC_DISPLAY_REPRESENTATION(AECDbDispRep2dSection)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepBdgElevLineModel)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepBdgSectionLineModel)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepBdgSectionModel)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepCeilingGridModel)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepCurtainWallLayoutModel)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepCurtainWallUnitModel)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepDoorModel)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepOpeningModel)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepRailingModel)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepRoofModel)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepRoofSlabModel)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepSlabModel)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepSpaceModel)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepStairModel)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepWallModel)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepWindowModel)
AEC_DISPLAY_REPRESENTATION(AECDbDispRepWindowAssemblyModel)
AEC_DISPLAY_REPRESENTATION(AECSDbDispRepMemberModelDesign)

#undef AEC_DISPLAY_REPRESENTATION
