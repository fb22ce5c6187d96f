// The converters' functions over Tarven's 2D core: file names Tarven hands
// over, file dialogs and system folders, descriptors of objects, undo and
// temporary-object switches, groups and object placement. A failed host
// precondition or a missing object gives the neutral result; nothing throws.
#pragma once

#include "LibFunc/ArrowEnum.h"
#include "LibFunc/LDimProp.h"

#include <tarven/Core2D.h>
#include <tvapi/tvapi.h>

#include <gmk/GkArrays.h>
#include <gmk/GkMatrix.h>
#include <gmk/GkRect.h>

#include <string>
#include <vector>

namespace LibCECoreFunc {

// File names, dialogs and system folders.
// The length of the host's name (0 for none); with size not 0 the name, at
// most size characters of it, goes into fileName.
int OtherFormatFileName(std::wstring& fileName, unsigned size);
int SaveFormatFileName(std::wstring& fileName, unsigned size);
void SetNullOtherAndSaveFileNames();
void FullFileName(const std::wstring& oldName, std::wstring& newName);
unsigned UniqueFileName(std::wstring& file, unsigned len);
bool CloseDocument(const std::wstring& fileName);
bool CloseDocument(tvapi::SmartPtr<tvapi::ITarvenDocument>& ptrDoc);
unsigned SaveFile(const std::wstring& ext, const std::wstring& filter, std::wstring& name,
                  const std::wstring& oldName, bool preview, int typeDir);
unsigned ChoiceFile(const std::wstring& ext, const std::wstring& filter, std::wstring& name,
                    bool preview, int typeDir);
bool ChoiceFiles(std::vector<std::wstring>& fileNames, const std::wstring& ext,
                 const std::wstring& filter, bool preview);
void SystemPathW(std::wstring& path, int pathType);
void GetFullPathFromSystemPath(const std::wstring& relPath, std::wstring& outPath, int pathType);
// The converters' error box, captioned by the plug-in's resource 201.
void Error(const std::wstring& err);
void LoadDecomposUnderlineAsLine(bool setUnderlineAsLine);

// Descriptors, undo, groups and object placement.
unsigned GetDocDimdecimalsCount();
bool SetRegisterTemporaryObject(bool newVal);
// Off puts the undo step count aside (once) and sets it to 0; on restores it.
void EnableUndo(bool enable);
LtDescriptor* GetObjectDescriptor(const tvapi::IAPIObjectPtr& ptrObj);
LtDescriptor* GetObjecFromMacrotDescriptor(const tvapi::IAPIObjectPtr& ptrObj);
tvapi::IAPIObjectPtr GetObjectByDescriptor(LtDescriptor& descrObj);
// The macro's descriptor opened for editing; false for anything but a macro.
bool OpenMacro(tvapi::IMacroObjectPtr& ptrMacro);
// Closes the group; one not meant for a macro, outside macro editing, is
// also put into the drawing.
void EndGroup(tvapi::IDrawingGroupPtr& ptrTmpGr, bool forMacro);
GkRect GetObjGabaritRect(const tvapi::IAPIObjectPtr& ptrObj);
void MoveObj(const tvapi::IAPIObjectPtr& ptrObj, double dx, double dy);
int GetViewNumber(const tvapi::ITarvenAPIObjectPtr& ptrObj);
int GetLayerNumber(const tvapi::IAPIObjectPtr& ptrObj);
void ClearRegion(tvapi::IDrawingGroupPtr& ptrGrClear, tvapi::IDrawingGroupPtr& ptrGrRegion,
                 bool inside);
void GetRecalculationMatrix(LtDescriptor& descr, tvapi::tvDrawingObjectParamTypeEnum tPar,
                            GkMatrix& m);
// The curve is cut by a broken view, or shows parts hidden or visible.
bool IsVisibleOrHiddenArraysInObject(const tvapi::IAPIObjectPtr& ptrObj);

// View objects and curves. A view object given to these is Tarven's once
// stored; the caller keeps no right to delete it.
// Stores the view object in the current view; empty, and the object left
// with the caller, without a current document.
tvapi::ITarvenAPIObjectPtr AddViewObj(MdViewObj& pObj);
// A Tarven curve of the kernel curve, which it takes over; empty for an
// empty curve (then deleted) or without a document.
tvapi::ITarvenAPIObjectPtr AddCurveByGkCurve(GkCurve& crv, const WsStyleId& curveStyleId);
// A linear dimension between the measured points in the current view, its
// text placed by the base it is given; empty without a view or document.
tvapi::IDrawingObjectPtr AddRotatedLDim(const LDimProp& lDimProp);
// Stores a decomposition's view objects in the drawing environment's output
// view, plainly or as the boundary of one colour fill; the array is emptied.
void CreateNewObjs(PArray<MdViewObj>& arr, bool fColouring);
// A colour fill without boundaries; refused (and counted) while a view
// object other than a macro is being edited or errors were counted.
tvapi::IDrawingObjectPtr Colouring(unsigned long color);

// Terminators, text length, raster scale and plane geometry.
// One of Tarven's terminator symbols along +X from the origin: its outline
// and, for a closed shape, a colour fill.
tvapi::IDrawingGroupPtr DecomposeTerminator(int term);
// The arrow kind of a dimension terminator style; its kind bits are ignored.
unsigned ConvertFromMdeSysDimTermId(WsStyleId t);
// The same for a leader terminator style (no outside kinds).
unsigned ConvertLeaderTerminatorToLt(const WsStyleId& termId);
// The width of the text's first line as Tarven formats it; 0 for what is
// not a text (reported as Tarven's error 112).
double GetTextLengthFromReference(const tvapi::IDrawingTextPtr& ptrDrTexe);
// Tarven's length of the string in the text style; 0 without a document.
double GetTextLength(const std::wstring& text, int style);
// A system style as it is, any other as the number of its library style.
int AddLibStyle(const WsStyleId& id);
// The factor that fits the raster file into w x h millimetres; 0 when it
// cannot be read (or its name does not fit Tarven's path buffer).
double CalcRasterScale(const wchar_t* fileName, double w, double h);
// The direction from (x1, y1) to (x2, y2), degrees in [0, 360).
double Angle(double x1, double y1, double x2, double y2);
double DistancePntPnt(double x1, double y1, double x2, double y2);

}  // namespace LibCECoreFunc
