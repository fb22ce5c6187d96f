// The drawing objects beyond plain curves, the annotation container of a
// view, groups, insertions and the parameters of a copy.
#pragma once

#include <tvapi/Dimensions.h>
#include <tvapi/Objects.h>
#include <tvapi/Tolerance.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tvapi {

// The kinds of drawing objects, as Tarven numbers them.
enum DrawingObjectTypeEnum {
  tvAllObj = 0,
  tvDrLineSeg = 1,
  tvDrCircle = 2,
  tvDrArc = 3,
  tvDrDrawText = 4,
  tvDrPoint = 5,
  tvDrHatch = 7,
  tvDrBezier = 8,
  tvDrLDimension = 9,
  tvDrADimension = 10,
  tvDrDDimension = 13,
  tvDrRDimension = 14,
  tvDrWPointer = 18,
  tvDrLeader = 20,
  tvDrTolerance = 24,
  tvDrContour = 26,
  tvDrMacro = 27,
  tvDrLine = 28,
  tvDrFragment = 30,
  tvDrPolyline = 31,
  tvDrEllipse = 32,
  tvDrNurbs = 33,
  tvDrEllipseArc = 34,
  tvDrColorFill = 41,
  tvDrRaster = 45,
  tvDrAxisLine = 48,
  tvDrAnnLineSeg = 64,
  tvDrAnnCircle = 65,
  tvDrAnnPolyline = 69,
  tvReportTable = 76,
  tvEmbodimentsTable = 77,
  tvArrayParamTable = 79,
  tvDrSpecialCurve = 78,
  tvDrNurbsByPoints = 80,
  tvDrConicCurve = 81,
};

enum TarvenAPIObjectTypeEnum {
  tvObjectPartsListObject = 10085,
  tvObjectStamp = 10108,
  tvObjectSpecRough = 13120,
  tvObjectTechnicalDemand = 13121,
  tvObjectCopyObjectParam = 13137,
};

enum tvInsertionTypeEnum {
  tvTUnknown = 0,
  tvTReferenceFragment = 1,
  tvTBodyFragment = 2,
  tvTLocalFragment = 3,
};

class IColouring : public IDrawingObject {
 public:
  TVAPI_INTERFACE(IColouring)
  virtual uint32_t GetColor() = 0;
  virtual void SetColor(uint32_t color) = 0;
  // The second colour of a two-colour fill.
  virtual uint32_t GetSecondColor() = 0;
};
TVAPI_POINTER(IColouring)

// Objects gathered to be handled as one. An open group takes every object
// its document makes until it is closed.
class IDrawingGroup : public ITarvenAPIObject {
 public:
  TVAPI_INTERFACE(IDrawingGroup)
  virtual std::wstring GetName() = 0;
  virtual bool IsTemporary() = 0;
  virtual bool Open() = 0;
  // The group is complete; new objects no longer go into it.
  virtual bool Close() = 0;
  // Puts a closed temporary group's objects into the drawing.
  virtual bool Store() = 0;
  // Its objects of the kinds listed (tvAllObj: all).
  virtual std::vector<IDrawingObjectPtr> GetObjects(const std::vector<int>& kinds) = 0;
  // Empties the group; `deleteObjects` deletes its objects from the drawing.
  virtual bool Clear(bool deleteObjects) = 0;
};

class IDrawingGroups : public ITarvenAPIObject {
 public:
  TVAPI_INTERFACE(IDrawingGroups)
  virtual IDrawingGroupPtr Add(bool temporary, const std::wstring& name) = 0;
  virtual IDrawingGroupPtr FindByName(const std::wstring& name) = 0;
};
TVAPI_POINTER(IDrawingGroups)

class IMacroObject : public IDrawingObject {
 public:
  TVAPI_INTERFACE(IMacroObject)
  virtual bool GetMultiLayer() = 0;
  // Takes the objects into the macro; false when one cannot go in.
  virtual bool AddObjects(const std::vector<ITarvenAPIObjectPtr>& objects) = 0;
};
TVAPI_POINTER(IMacroObject)

class IDrawingText : public IDrawingObject {
 public:
  TVAPI_INTERFACE(IDrawingText)
  virtual double GetX() = 0;
  virtual void SetX(double x) = 0;
  virtual double GetY() = 0;
  virtual void SetY(double y) = 0;
  // One line of text, its character height (millimetres) and its angle
  // (degrees) from the point on.
  virtual std::wstring GetText() = 0;
  virtual void SetText(const std::wstring& text) = 0;
  virtual double GetHeight() = 0;
  virtual void SetHeight(double height) = 0;
  virtual double GetAngle() = 0;
  virtual void SetAngle(double angle) = 0;
  // The placement of the whole text at its point, a tvAllocationEnum value.
  virtual int GetAllocation() = 0;
  virtual void SetAllocation(int allocation) = 0;
  // The width of its frame (0: as wide as its lines), whether the frame's
  // height is kept (vertical format), and its horizontal format (a
  // tvTextHorizontalFormatEnum value).
  virtual double GetWidth() = 0;
  virtual void SetWidth(double width) = 0;
  virtual bool GetVFormat() = 0;
  virtual void SetVFormat(bool on) = 0;
  virtual int GetHFormat() = 0;
  virtual void SetHFormat(int format) = 0;
  // The height of its frame (0: as high as its lines).
  virtual double GetFrameHeight() = 0;
  virtual void SetFrameHeight(double height) = 0;
};
TVAPI_POINTER(IDrawingText)

class IRaster : public IDrawingObject {
 public:
  TVAPI_INTERFACE(IRaster)
  // Degrees.
  virtual void SetPlacement(double x, double y, double angle, bool flippedVertical) = 0;
  virtual void SetScale(double scale) = 0;
  virtual void SetFileName(const std::wstring& fileName) = 0;
  virtual void SetEmbedded(bool embedded) = 0;
  virtual void GetPlacement(double& x, double& y, double& angle, bool& flippedVertical) = 0;
  virtual double GetScale() = 0;
  virtual std::wstring GetFileName() = 0;
  // The size the drawing gives the picture, sheet millimetres along its own
  // axes: a picture that cannot be read is shown and kept at that size.
  // 0 by 0: none given.
  virtual void SetSize(double width, double height) = 0;
  virtual void GetSize(double& width, double& height) = 0;
  // The name the drawing the raster came from gives its picture (relative
  // to that drawing's folder or not), kept as given: the file name is where
  // the picture was found. Empty until given.
  virtual void SetSourceFileName(const std::wstring& name) = 0;
  virtual std::wstring GetSourceFileName() = 0;
};
TVAPI_POINTER(IRaster)

// A centre line between two points, in a curve style.
class IAxisLine : public IDrawingObject {
 public:
  TVAPI_INTERFACE(IAxisLine)
  virtual double GetX1() = 0;
  virtual void SetX1(double x) = 0;
  virtual double GetY1() = 0;
  virtual void SetY1(double y) = 0;
  virtual double GetX2() = 0;
  virtual void SetX2(double x) = 0;
  virtual double GetY2() = 0;
  virtual void SetY2(double y) = 0;
  virtual int32_t GetStyle() = 0;
  virtual void SetStyle(int32_t style) = 0;
};
TVAPI_POINTER(IAxisLine)

class IHatch : public IDrawingObject {
 public:
  TVAPI_INTERFACE(IHatch)
  virtual int32_t GetStyle() = 0;
  virtual void SetStyle(int32_t style) = 0;
};
TVAPI_POINTER(IHatch)

// The parameters of a hatch's lines.
class IHatchParam : public IAPIObject {
 public:
  TVAPI_INTERFACE(IHatchParam)
  virtual int32_t GetStyle() = 0;
  virtual void SetStyle(int32_t style) = 0;
  virtual uint32_t GetColor() = 0;
  virtual void SetColor(uint32_t color) = 0;
  virtual double GetStep() = 0;
  virtual void SetStep(double step) = 0;
  virtual double GetAngle() = 0;
  virtual void SetAngle(double angle) = 0;
  virtual double GetWidth() = 0;
  virtual void SetWidth(double width) = 0;
  virtual bool GetSheetAngle() = 0;
  virtual void SetSheetAngle(bool sheetAngle) = 0;
};
TVAPI_POINTER(IHatchParam)

// Tolerances: tvapi/Tolerance.h (dimensions and leaders: Dimensions.h).
// How ITarvenDocument2D::CopyObjects places its copies: the point taken from
// the base point to the target point, turned by the angle (degrees) and
// scaled about the target.
class ICopyObjectParam : public IAPIObject {
 public:
  TVAPI_INTERFACE(ICopyObjectParam)
  virtual void SetBasePoint(double x, double y) = 0;
  virtual void SetTargetPoint(double x, double y) = 0;
  virtual void SetAngle(double angle) = 0;
  virtual void SetScale(double scale) = 0;
};
TVAPI_POINTER(ICopyObjectParam)

class ITarvenDocument2D;

class IInsertionDefinition : public ITarvenAPIObject {
 public:
  TVAPI_INTERFACE(IInsertionDefinition)
  virtual int GetInsertionType() = 0;
  virtual std::wstring GetComment() = 0;
  virtual std::wstring GetFileName() = 0;
  // The document the definition inserts: the open one of its file, else
  // that file opened hidden; null when it cannot be read.
  virtual SmartPtr<ITarvenDocument2D> GetDocument() = 0;
};
TVAPI_POINTER(IInsertionDefinition)

class IInsertionObject : public IDrawingObject {
 public:
  TVAPI_INTERFACE(IInsertionObject)
  virtual IInsertionDefinitionPtr GetDefinition() = 0;
};
TVAPI_POINTER(IInsertionObject)

class IInsertionFragment : public IInsertionObject {
 public:
  TVAPI_INTERFACE(IInsertionFragment)
  // Degrees.
  virtual void SetPlacement(double x, double y, double angle, bool mirror) = 0;
  virtual void GetPlacement(double& x, double& y, double& angle, bool& mirror) = 0;
  virtual void SetScale(double scale) = 0;
  virtual double GetScale() = 0;
  // The insert's own name; empty unless one is set.
  virtual std::wstring GetName() = 0;
  virtual void SetName(const std::wstring& name) = 0;
  // Its definition's insertion type (tvInsertionTypeEnum), tvTUnknown without one.
  virtual int GetInsertionType() = 0;
};
TVAPI_POINTER(IInsertionFragment)

// A document's definitions of what it inserts.
class IInsertionsManager : public IAPIObject {
 public:
  TVAPI_INTERFACE(IInsertionsManager)
  virtual IInsertionDefinitionPtr AddDefinition(tvInsertionTypeEnum type, const std::wstring& comment,
                                                const std::wstring& fileName) = 0;
};
TVAPI_POINTER(IInsertionsManager)

TVAPI_COLLECTION(IColourings, IColouring)
TVAPI_COLLECTION(IDrawingTexts, IDrawingText)
TVAPI_COLLECTION(IRasters, IRaster)
TVAPI_COLLECTION(IHatches, IHatch)
TVAPI_COLLECTION(ILineDimensions, ILineDimension)
TVAPI_COLLECTION(IDiametralDimensions, IDiametralDimension)
TVAPI_COLLECTION(IRadialDimensions, IRadialDimension)
TVAPI_COLLECTION(ITolerances, ITolerance)
TVAPI_COLLECTION(IAxisLines, IAxisLine)

// Collections whose Add takes what the new object is.
#define TVAPI_COLLECTION_OF(name, item, argument)      \
  class name : public ITarvenAPIObject {               \
   public:                                             \
    TVAPI_INTERFACE(name)                              \
    virtual std::size_t GetCount() = 0;                \
    virtual item##Ptr GetItem(std::size_t index) = 0;  \
    virtual item##Ptr Add(argument) = 0;               \
  };                                                   \
  TVAPI_POINTER(name)

TVAPI_COLLECTION_OF(IMacroObjects, IMacroObject, bool multiLayer)
TVAPI_COLLECTION_OF(IAngleDimensions, IAngleDimension, DrawingObjectTypeEnum type)
TVAPI_COLLECTION_OF(ILeaders, IBaseLeader, DrawingObjectTypeEnum type)
TVAPI_COLLECTION_OF(IInsertionObjects, IInsertionObject, const IInsertionDefinitionPtr& definition)

class IDrawingTables;
TVAPI_POINTER(IDrawingTables)

// A view seen as the container of its annotation symbols.
class ISymbols2DContainer : public IAPIObject {
 public:
  TVAPI_INTERFACE(ISymbols2DContainer)
  virtual ILineDimensionsPtr GetLineDimensions() = 0;
  virtual IAngleDimensionsPtr GetAngleDimensions() = 0;
  virtual IDiametralDimensionsPtr GetDiametralDimensions() = 0;
  virtual IRadialDimensionsPtr GetRadialDimensions() = 0;
  virtual ITolerancesPtr GetTolerances() = 0;
  virtual ILeadersPtr GetLeaders() = 0;
  virtual IDrawingTablesPtr GetDrawingTables() = 0;
  virtual IAxisLinesPtr GetAxisLines() = 0;
};
TVAPI_POINTER(ISymbols2DContainer)

// A view seen as the container of its geometric objects.
class IDrawingContainer : public IAPIObject {
 public:
  TVAPI_INTERFACE(IDrawingContainer)
  virtual IPointsPtr GetPoints() = 0;
  virtual ILineSegmentsPtr GetLineSegments() = 0;
  virtual IArcsPtr GetArcs() = 0;
  virtual ICirclesPtr GetCircles() = 0;
  virtual ILinesPtr GetLines() = 0;
  virtual IEllipsesPtr GetEllipses() = 0;
  virtual IEllipseArcsPtr GetEllipseArcs() = 0;
  virtual INurbsCurvesPtr GetNurbsCurves() = 0;
  virtual IColouringsPtr GetColourings() = 0;
  virtual IMacroObjectsPtr GetMacroObjects() = 0;
  virtual IDrawingTextsPtr GetDrawingTexts() = 0;
  virtual IRastersPtr GetRasters() = 0;
  virtual IHatchesPtr GetHatches() = 0;
  virtual IInsertionObjectsPtr GetInsertionObjects() = 0;
  // The view's drawn objects of the kinds listed (tvAllObj: all), in the
  // order they were made.
  virtual std::vector<IDrawingObjectPtr> GetObjects(const std::vector<int>& kinds) = 0;
};
TVAPI_POINTER(IDrawingContainer)

}  // namespace tvapi
