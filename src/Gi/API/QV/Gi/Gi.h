// Enumerations and forward declarations shared by the drawing interfaces.
// The graphics interface sits below the database library: database classes it
// names (polylines, raster images, result buffers) are only declared here.
#pragma once

class QVDbPolyline;
class QVDbRasterImage;
class QVGiContext;
class QVGiDrawable;
class QVGiFill;
class QVGiGdiDrawObject;
class QVGiImageBGRA32;
class QVGiMapper;
class QVGiPolyline;
class QVGiTextStyle;
struct resbuf;

namespace QVDB {
// Defined with its named values by the database library; here only the
// numbers matter: -1 by layer, -2 by block, -3 the default weight.
enum LineWeight : int;

enum PlotStyleNameType : int {
  kPlotStyleNameByLayer = 0,
  kPlotStyleNameByBlock = 1,
  kPlotStyleNameIsDictDefault = 2,
  kPlotStyleNameById = 3,
};
}  // namespace QVDB

enum QVGiFillType : int {
  kQVGiFillAlways = 1,
  kQVGiFillNever = 2,
};

enum QVGiArcType : int {
  kQVGiArcSimple = 0,
  kQVGiArcSector = 1,
  kQVGiArcChord = 2,
};

enum QVGiOrientationType : int {
  kQVGiCounterClockwise = -1,
  kQVGiNoOrientation = 0,
  kQVGiClockwise = 1,
};

enum QVGiDeviationType : int {
  kQVGiMaxDevForCircle = 0,
  kQVGiMaxDevForCurve = 1,
  kQVGiMaxDevForBoundary = 2,
  kQVGiMaxDevForIsoline = 3,
  kQVGiMaxDevForFacet = 4,
};

enum QVGiRegenType : int {
  kQVGiStandardDisplay = 2,
  kQVGiHideOrShadeCommand = 3,
  kQVGiRenderCommand = 4,
  kQVGiForExplode = 5,
  kQVGiSaveWorldDrawForProxy = 6,
};

// The line pattern of a trait and of a polygon edge.
enum QvGiLineType : int {
  kQVGiLineSolid = 0,
};
using QVGiLineType = QvGiLineType;

enum QVGiOrientationTransformBehavior : int {
  kQVGiOrientationFollow = 0,
  kQVGiOrientationScreen = 1,
  kQVGiOrientationPrint = 2,
};

enum QVGiPositionTransformBehavior : int {
  kQVGiPositionWorld = 0,
  kQVGiPositionScreen = 1,
};

enum QVGiScaleTransformBehavior : int {
  kQVGiScaleWorld = 0,
  kQVGiScaleScreen = 1,
};

enum QVGiImageOrg : int {
  kQVGiBitonal = 1,
  kQVGiPalette = 2,
  kQVGiGray = 3,
  kQVGiRGBA = 4,
};
