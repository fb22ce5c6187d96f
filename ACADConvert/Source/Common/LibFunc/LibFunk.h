// The converters' free functions over Tarven's object interface: the
// document they work on, views and layers, object creation, styles, and a
// few numeric and string helpers. A missing host object ends an operation
// quietly with an empty result; nothing here throws.
#pragma once

#include <tvapi/tvapi.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <stack>
#include <string>
#include <string_view>
#include <vector>

namespace tvapi {
TVAPI_POINTER(IApplication)
}  // namespace tvapi

namespace LibFunc {

// Which 2D document every other operation works on (the top of the stack),
// and the temporary objects to delete when a piece of work ends.
class Doc2DDispatcher {
 public:
  Doc2DDispatcher() = default;
  Doc2DDispatcher(const Doc2DDispatcher&) = delete;
  Doc2DDispatcher& operator=(const Doc2DDispatcher&) = delete;

  // The process's dispatcher, made empty on first use.
  static Doc2DDispatcher& GetDocDisp();

  // Starts a 2D conversion on the active document; nothing while one runs.
  void Init();
  void Reset();
  // Work inside a further document, and back to the one before.
  void AddCurDoc(tvapi::ITarvenDocumentPtr ptrDoc);
  void ResetCurDoc();
  tvapi::ITarvenDocument2DPtr GetCurDoc();
  // Dropped when no piece of work has started.
  void AddObjToDelete(const tvapi::ITarvenAPIObjectPtr& obj);
  // Deletes the objects listed at this level from the current document.
  void DeletTmpObjs();

  // How deep each stack is, for those who check the balance.
  std::size_t DocDepth() const { return m_docs.size(); }
  std::size_t ListDepth() const { return m_deletedObjsStack.size(); }

 private:
  friend struct DispatcherOwner;
  using ObjList = std::vector<tvapi::ITarvenAPIObjectPtr>;

  std::stack<tvapi::ITarvenDocument2DPtr, std::deque<tvapi::ITarvenDocument2DPtr>> m_docs;
  std::stack<ObjList, std::deque<ObjList>> m_deletedObjsStack;

  static std::unique_ptr<Doc2DDispatcher> m_disp;
};

// Documents.
tvapi::ITarvenDocumentPtr GetCurrentDocument();
void SetCurrentDocument(tvapi::ITarvenDocumentPtr& ptrDoc);
tvapi::ITarvenDocumentPtr FindDocument(const std::wstring& strDoc);
tvapi::ITarvenDocumentPtr FindDocument(const std::wstring& fileName, bool visible, bool readOnly);
tvapi::ITarvenDocumentPtr CreateDocument(tvapi::DocumentTypeEnum documentType, bool visible);
// A null document saves the active one.
bool SaveDocument(tvapi::ITarvenDocumentPtr& ptrDoc, const std::wstring& fileName);
void CloseDocument(tvapi::ITarvenDocumentPtr& ptrDoc, bool saveChanged);
bool CloseDocument(const tvapi::IAPIObjectPtr& ptrObj, bool save);
void ZoomPrevNextOrAll(tvapi::ZoomTypeEnum zoomType);
// A part of the active drawing: 0 the stamp of layout sheet sheetNumb, 1 the
// technical demand, 2 the roughness sign, 4 and 6 sheet parts list
// sheetNumb of the first and the second collection; null for other kinds.
tvapi::IAPIObjectPtr GetPtrDocumentPartEx(unsigned t, int32_t sheetNumb);
void SetTreeSynchronize(bool enable);
void ClearErr();
void MessageBoxResult();
// The folder of the plug-in file holding this code; the argument is not used.
std::wstring GetModuleDir(const std::wstring& moduleName);

// Views, layers and object queries on the current document.
tvapi::IViewsPtr GeViews();
tvapi::IViewPtr GeActiveView();
tvapi::IViewPtr GeView(int nView);
tvapi::ILayersPtr GeLayers();
tvapi::ILayerPtr GeLayer(int nLayer);
tvapi::ILayerPtr AddLayer(int nLayer);
void RemoveLayer(tvapi::ILayerPtr& ptrLayer);
tvapi::IDrawingContainerPtr GetDrawningObjs();
void GetObjGabaritRect(const tvapi::IAPIObjectPtr& ptrObj, double& width, double& height);
void GetObjGabarit(const tvapi::IAPIObjectPtr& ptrObj, double& x1, double& y1, double& x2,
                   double& y2);
tvapi::IDrawingGroupPtr DecomposePartsListObj(const tvapi::IAPIObjectPtr& ptrObj, int level,
                                                  double arrow, int page);
void DeleteObj(const tvapi::IAPIObjectPtr& ptrObj);
void DeleteObjs(std::vector<tvapi::ITarvenAPIObjectPtr>& objects);

tvapi::ISymbols2DContainerPtr GetAnnSymbObjs();

// The placement of a local-fragment insertion; the angle in degrees.
struct PlacementProp {
  double m_xBase = 0;
  double m_yBase = 0;
  double m_scale = 1;
  double m_ang = 0;
};

enum EnDimType { et_dLin = 0, et_dAng = 1, et_dDiam = 2, et_dRad = 3 };

// Object creation in the active view of the current document. Those marked
// "updated" are set up and committed here; the others are returned new for
// the caller to fill and update.
tvapi::IPointPtr Point(double x, double y, tvapi::tvAnnotationSymbolEnum style);  // updated
// toSh: the coordinates are the sheet's. Updated.
tvapi::ILineSegmentPtr LineSeg(double x1, double y1, double x2, double y2, int32_t style, bool toSh);
tvapi::IArcPtr ArcCR(double xc, double yc, double ang1, double ang2, double rad, bool dir);  // updated
tvapi::IArcPtr Arc3Point(double x1, double y1, double x2, double y2, double x3, double y3);  // updated
tvapi::IColouringPtr Colouring(uint32_t color);
tvapi::IMacroObjectPtr Macro(bool multyLayer);
// An open group: Tarven puts the objects made afterwards into it.
tvapi::IDrawingGroupPtr Group(bool temp);
tvapi::IDrawingGroupPtr CreateGroup(bool temp);
tvapi::IDrawingGroupPtr FindGroup(tvapi::IDrawingGroupPtr& ptrGroup);
tvapi::IDrawingTextPtr Text();
tvapi::IDrawingObjectPtr Dimension(EnDimType t);
tvapi::ITolerancePtr Toleranc();
tvapi::ILeaderPtr Leader();
// width and height: the size the drawing gives the picture (millimetres),
// kept for a picture that cannot be read; 0: none.
tvapi::IRasterPtr Raster(const std::wstring& imageFileName, double x, double y, double angle,
                         double scale, bool flippedVertical, bool embeded, double width = 0,
                         double height = 0);  // updated
tvapi::IHatchPtr Hatch();
tvapi::ICopyObjectParamPtr GetCopyObjParam();
std::vector<tvapi::IDrawingObjectPtr> CopyObj(const std::vector<tvapi::ITarvenAPIObjectPtr>& objects,
                                              const tvapi::ICopyObjectParamPtr& params);
bool AddObjectToMacro(tvapi::IMacroObjectPtr& ptrMacro, tvapi::IDrawingGroupPtr& refGroup);
void CreateMatrix(double x, double y, double angle, double scaleX, double scaleY);
void DeleteMatrix();
tvapi::IInsertionDefinitionPtr LocalFragmentDefinition(const std::wstring& comment);
tvapi::IInsertionObjectPtr LocalFragmentInsertion(const tvapi::IInsertionDefinitionPtr& ptrInsDef,
                                                  const PlacementProp& plProp);  // updated

// Styles: application styles first, then the current document's.
tvapi::ICurveStylePtr GetAppCurveStyle(int32_t styleNum);
tvapi::ICurveStylePtr GetUserCurveStyle(int32_t styleNum);
tvapi::ICurveStylePtr GetCurveStyle(int32_t styleNum);
tvapi::ICurveStylePtr AddUserCurveStyle();
tvapi::IHatchStylePtr GetAppHatchStyle(int32_t styleNum);
tvapi::IHatchStylePtr GetUserHatchStyle(int32_t styleNum);
tvapi::IHatchStylePtr GetHatchStyle(int32_t styleNum);
tvapi::IHatchStylePtr AddUserHatchStyle();
// The name of the pattern a hatch of the current document stands for when
// the document holds no hatch style of it, kept in the hatch's user data so
// that whoever leaves the hatch out can name it; empty when none is kept.
bool SetHatchPatternName(const tvapi::ITarvenAPIObjectPtr& hatch, const std::wstring& pattern);
std::wstring GetHatchPatternName(const tvapi::ITarvenAPIObjectPtr& hatch);
tvapi::ITextStylePtr GetAppTextStyleByApiId(int32_t styleNum);
tvapi::ITextStylePtr GetUserTextStyleByApiId(int32_t styleNum);
tvapi::ITextStylePtr GetTextStyle(int32_t styleNum);
tvapi::ITextStylePtr AddUserTextStyle();
// A new style with a copy of the font (not its colour); its number, or -1.
int32_t AddUserTextStyle(const tvapi::ITextFontPtr& ptrFont, const std::wstring& styleName);

// Angles in degrees, points, strings and numbers.
double CosD(double x);
double SinD(double x);
double TanD(double x);
bool EqualPoints(double x1, double y1, double x2, double y2);
void ToLower(std::wstring& text);
void ToUpper(std::wstring& text);
// Writes at most text.size() bytes; out must hold that many. A terminator
// follows only a shorter result.
void ToChar(const std::wstring& text, char* out);
// Case-insensitive for the codes up to 255.
bool CompareWStrNCS(std::wstring_view lhs, std::wstring_view rhs);
std::optional<int> StrToInt(const std::wstring& str);
// The signed parse, its bits read as unsigned.
std::optional<unsigned int> StrToUint(const std::wstring& str);
bool GetPointFromArray(const std::vector<double>& points, unsigned i, double& x, double& y);

}  // namespace LibFunc
