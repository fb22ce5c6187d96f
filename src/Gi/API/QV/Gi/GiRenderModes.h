// The modes render presets name: how a RapidRT preset lights and filters,
// and two switches of the mental-ray presets. Only their numbers matter to
// the engine; it keeps them as they come.
#pragma once

enum QVGiLightingMode : int { kLightingSimplified = 0, kLightingBasic = 1, kLightingAdvanced = 2 };

enum QVGiFilterType : int { kFilterBox = 0, kFilterTriangle = 1, kFilterGauss = 2, kFilterMitchell = 3, kFilterLanczos = 4 };

enum QVGiMrFinalGatheringMode : int { kFinalGatherOff = 0, kFinalGatherOn = 1, kFinalGatherAuto = 2 };

enum QVGiMrExportMIMode : int { kExportMIOff = 0, kExportMIWithRender = 1, kExportMIOnly = 2 };
