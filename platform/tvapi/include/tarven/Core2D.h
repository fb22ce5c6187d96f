// Tarven's 2D core behind its object interface: the editors of documents
// and views, descriptors of objects by their integer references, the view
// objects (the model objects behind drawn objects), the core's state
// (CECore) and the document list (LtDocuments).
#pragma once

#include <tarven/MdDimensionText.h>
#include <tarven/MdFilling.h>
#include <tvapi/Documents.h>

#include <gmk/GkCurve.h>
#include <gmk/GkMatrix.h>
#include <gmk/GkRect.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Tarven's 16-bit style id: a 14-bit number and a 2-bit kind.
struct WsStyleId {
  enum Kind { cs_system = 0, cs_hidden = 1, cs_local = 2, cs_userhidden = 3 };
  uint16_t value = 0xFFFF;

  WsStyleId() = default;
  explicit WsStyleId(uint16_t v) : value(v) {}
  WsStyleId(int number, Kind kind) : value(uint16_t((number & 0x3FFF) | (int(kind) << 14))) {}
  int Number() const { return value & 0x3FFF; }
  Kind GetKind() const { return Kind(value >> 14); }
  bool IsNull() const { return value == 0xFFFF; }
  bool IsSystem() const { return value < 0x4000; }
};

enum DescriptorType {
  dtUnknown = 0,
  dtObject2D = 1,
  dtView = 2,
  dtLayer = 3,
  dtGroup = 4,
  dtDocument = 5,
};

// Kinds of view objects.
enum MdeObjectType {
  ot_unknown = 0,
  ot_point = 1,
  ot_lineSeg = 2,
  ot_arc = 3,
  ot_circle = 4,
  ot_curve = 5,
  ot_text = 15,
  ot_macro = 16,
  ot_fragment = 17,
  ot_dimension = 20,
  ot_hatch = 21,
  // Dimensions, leaders and the other annotation kinds by their own types.
  ot_diml = 22,
  ot_dima = 23,
  ot_dimd = 24,
  ot_dimr = 25,
  ot_dimordinate = 26,
  ot_dimlbreak = 27,
  ot_dimabreak = 28,
  ot_dimrbreak = 29,
  ot_dimArc = 30,
  ot_leader = 31,
  ot_tolerance = 32,
  ot_table = 33,
  ot_viewPointer = 34,
  ot_raster = 35,
  ot_axisLine = 36,
  ot_multiline = 37,
  ot_insertedView = 57,
  ot_none = 80,
};

// The state a library puts an object's descriptor in.
enum LibObjType {
  objNone = 0,
  objOpenMacro = 5,
  objCreateMacro = 6,
};

// The kinds of document CECore::CheckCommomCurDocument accepts, as bits.
enum CheckDocumentKind {
  ch_2D = 1,
  ch_Spc = 2,
  ch_3D = 4,
  ch_Txt = 8,
  ch_2D_Spc_3D_Txt = 15,
};

// Objects of the core known by their reference.
class LtReferenceObject {
 public:
  explicit LtReferenceObject(int reference) : m_reference(reference) {}
  virtual ~LtReferenceObject() = default;
  int GetReference() const { return m_reference; }

 private:
  int m_reference;
};

int ToReference(const LtReferenceObject& object);

// The model object behind a drawn object, in its view's coordinates.
class MdViewObj {
 public:
  explicit MdViewObj(MdeObjectType type) : m_type(type) {}
  virtual ~MdViewObj() = default;
  MdeObjectType GetType() const { return m_type; }
  virtual bool IsEmpty() const { return true; }
  virtual void GetGabarit(GkRect& rect) const { rect.SetEmpty(); }
  // Tarven's state of a view object, set before it is stored; the host
  // keeps it and reads nothing of it.
  virtual void SetState(int state) { m_state = state; }
  int GetState() const { return m_state; }
  // The number of the layer it belongs on; -1 (at first) for none.
  int GetLayer() const { return m_layer; }
  void SetLayer(int layer) { m_layer = layer; }
  // The reference of the drawn object it was made from; 0 for none.
  int GetReference() const { return m_reference; }
  void SetReference(int reference) { m_reference = reference; }

 private:
  MdeObjectType m_type;
  int m_state = -1;
  int m_layer = -1;
  int m_reference = 0;
};

// A drawing curve: a kernel curve in a curve style.
class TaCurve : public MdViewObj {
 public:
  // Takes over the curve (may be null: an empty curve).
  TaCurve(GkCurve* curve, WsStyleId style, MdeObjectType type = ot_curve);
  bool IsEmpty() const override;
  void GetGabarit(GkRect& rect) const override;
  // Null for an empty curve.
  const GkCurve* GetCurve() const { return m_curve.get(); }
  GkCurve* GetCurve() { return m_curve.get(); }
  void SetCurve(GkCurve* curve) { m_curve.reset(curve); }
  WsStyleId GetStyle() const { return m_style; }
  // A curve of a drawn object keeps its new style in that object.
  void SetStyle(WsStyleId style) {
    m_style = style;
    if (m_keepStyle)
      m_keepStyle(style);
  }
  void KeepStyleIn(std::function<void(WsStyleId)> keep) { m_keepStyle = std::move(keep); }
  bool IsClosed() const { return m_curve && m_curve->IsClosed(); }
  // The parts a view shows and hides of it, and whether it has such parts;
  // the host keeps none.
  bool GetVisibleHiddenArrays(std::vector<GkRect>& visible, std::vector<GkRect>& hidden) const;

 private:
  std::unique_ptr<GkCurve> m_curve;
  WsStyleId m_style;
  std::function<void(WsStyleId)> m_keepStyle;
};

// A free-form drawing curve with the points it was defined by: for a curve
// through points, the points it passes through (none for other kinds).
class MdGeoPolyCurve : public TaCurve {
 public:
  MdGeoPolyCurve(GkCurve* curve, WsStyleId style, std::vector<GkCartPoint> points)
      : TaCurve(curve, style, ot_curve), m_points(std::move(points)) {}
  const std::vector<GkCartPoint>& GetDefiningPoints() const { return m_points; }

 private:
  std::vector<GkCartPoint> m_points;
};

class MdViewEditor;
class MdAbstractView;
class MdLayer;

// A hatch or colouring of the core before it is stored: its boundaries are
// closed drawing curves it owns.
class MdHatch : public MdViewObj {
 public:
  // A colouring in the view's colour space; 0xFE000000 is Tarven's
  // background colour, in which a colouring hides what lies below it. Null
  // without a view.
  static MdHatch* WgCreateObject(MdViewEditor* view, uint32_t color);
  MdHatch(uint32_t color) : MdViewObj(ot_hatch), m_color(color) {}
  bool IsEmpty() const override { return m_boundaries.empty(); }
  void GetGabarit(GkRect& rect) const override;
  // Takes the curve over when it is accepted (true): a closed curve only.
  bool AddBoundary(TaCurve* curve, bool outer);
  // Brings what it draws up to date with its boundaries.
  void Rebuild() { ++m_rebuilds; }
  uint32_t GetColor() const { return m_color; }
  // The second colour of a two-colour fill; 0 (black) until set.
  uint32_t GetSecondColor() const { return m_secondColor; }
  void SetSecondColor(uint32_t color) { m_secondColor = color; }
  // Copies of its boundaries, the caller's: each one an MdGeoContour (a
  // boundary that is a single curve becomes a contour of that curve).
  void LtDuplicateBoundaries(std::vector<TaCurve*>& boundaries) const;
  std::size_t GetBoundaryCount() const { return m_boundaries.size(); }
  const TaCurve* GetBoundary(std::size_t i) const { return i < m_boundaries.size() ? m_boundaries[i].get() : nullptr; }
  int GetRebuildCount() const { return m_rebuilds; }
  MdFilling& GetFilling() { return m_filling; }
  const MdFilling& GetFilling() const { return m_filling; }
  // The area its boundaries enclose, each counted whatever its sense (a
  // boundary that crosses itself encloses its lobes' difference).
  double GetArea() const;

 private:
  uint32_t m_color;
  uint32_t m_secondColor = 0;
  MdFilling m_filling;
  std::vector<std::unique_ptr<TaCurve>> m_boundaries;
  int m_rebuilds = 0;
};

// Tarven's parameters of a dimension, as its text placement reads them.
struct MdDimensionPars {
  MdDimensionPars() = default;
  // Of a dimension of that kind (18: linear), with a shelf or not, its text
  // placed by hand or not; the shelf and the flag are Tarven's.
  MdDimensionPars(int type, bool withShelf, bool textByHand, const void* shelf, bool flag)
      : m_type(type), m_withShelf(withShelf), m_textByHand(textByHand) {
    (void)shelf;
    (void)flag;
  }
  int m_type = 0;
  bool m_withShelf = false;
  bool m_textByHand = false;
  // How the text stands: on a shelf (shelf_exist), in a break of the
  // dimension line, horizontal there.
  enum shelf_t { shelf_none = 0, shelf_auto = 1, shelf_exist = 2 };
  int m_shelfKind = shelf_none;
  bool m_textInBreak = false;
  bool m_textHorizontal = false;
  // How far the extension lines start off the measured points (negative:
  // toward the dimension line).
  int m_extLineOffset = 0;
  // Bit 0: the value is shown as its limits.
  uint32_t m_limitFlags = 0;
};

// Text placements of a dimension.
enum MdDimTextPlacement { CENTRE = 0, PROJ_1 = 8, PROJ_2 = 16, PROJ_12 = 24 };

// A dimension as the core sees it; what it changes goes to the drawn object.
class MdBaseDimension : public MdViewObj {
 public:
  explicit MdBaseDimension(int reference) : MdViewObj(ot_dimension), m_reference(reference) {}
  bool IsEmpty() const override { return false; }
  MdDimensionPars GetDimensionPars() const;
  // The dimension rebuilds with them.
  void SetDimensionPars(const MdDimensionPars& pars);
  // Places the text by Tarven's rule for the placement code; the host keeps
  // what it was given.
  void PlaceText(MdViewEditor* view, int textPos, int code, bool flag, bool redraw, const MdDimensionPars& pars);
  // The dimension's own scale of its sizes (arrows, text, offsets); 1 unless set.
  void SetScaleFactor(double factor);
  double GetScaleFactor() const;

  // Its text object, as a copy; what is set is kept with the drawn object.
  MdDimensionText GetDimensionText() const;
  void SetDimensionText(const MdDimensionText& text);
  double HighDefect() const;
  double LowDefect() const;
  void SetDefects(double high, double low);
  // Tarven's type number of the dimension (22 diametral, 23 radial, ...).
  int GetDimType() const;
  void SetDimType(int type);
  // The ends of its dimension line; false when it has none.
  bool GetDimLine(GkCartPoint& p1, GkCartPoint& p2) const;
  void SetDimLine(const GkCartPoint& p1, const GkCartPoint& p2);
  // Indexed points: 1 and 2 are the shelf's start and end; (0, 0) unset.
  GkCartPoint GetPoint(int index) const;
  void SetShelfPoints(const GkCartPoint& start, const GkCartPoint& end);
  // From the dimension's own frame to its view's; the host keeps
  // dimensions in their view's coordinates.
  GkCartPoint PointFrom(const GkCartPoint& point) const { return point; }

 private:
  int m_reference;
};

// The factor a view's layout scaling applies to base: base over the view's
// scale; false without a view or with the layout scaling off. The matrix,
// when given, is Tarven's and not used here.
bool GetLayoutScaleCoeff(MdViewEditor* view, double base, double& k, const GkMatrix* matrix);

// A linear dimension of the core before it is stored: the measured points,
// in its view's coordinates, and what places its line and text.
class MdLinDim : public MdBaseDimension {
 public:
  MdLinDim(MdAbstractView* view, const GkCartPoint& p1, const GkCartPoint& p2, double dx, double dy, bool basePoint,
           uint8_t orientation, int textPos, int placement, bool common, const MdDimensionPars& pars,
           const void* text, const wchar_t* string)
      : MdBaseDimension(0), m_view(view), m_p1(p1), m_p2(p2), m_dx(dx), m_dy(dy), m_basePoint(basePoint),
        m_orientation(orientation), m_textPos(textPos), m_placement(placement), m_common(common), m_pars(pars) {
    (void)text;
    (void)string;
  }
  // The core's own object of a stored linear dimension, as its record holds
  // it; what is set goes to the drawn object.
  MdLinDim(int reference, const GkCartPoint& p1, const GkCartPoint& p2, double dx, double dy, bool basePoint,
           uint8_t orientation, int textPos, int placement, bool common)
      : MdBaseDimension(reference), m_view(nullptr), m_p1(p1), m_p2(p2), m_dx(dx), m_dy(dy), m_basePoint(basePoint),
        m_orientation(orientation), m_textPos(textPos), m_placement(placement), m_common(common),
        m_pars(18, false, false, nullptr, false) {}
  // Its dimension line is one with the neighbouring dimensions': drawn from
  // a common base.
  bool IsCommonLine() const;
  // Logged "dimension-common-line ref=<n> on=<0|1>"; a stored one's record
  // takes it.
  void SetCommonLine(bool on, bool redraw);
  bool IsEmpty() const override { return false; }
  MdAbstractView* GetView() const { return m_view; }
  const GkCartPoint& P1() const { return m_p1; }
  const GkCartPoint& P2() const { return m_p2; }
  double Dx() const { return m_dx; }
  double Dy() const { return m_dy; }
  bool BasePoint() const { return m_basePoint; }
  uint8_t Orientation() const { return m_orientation; }
  int TextPos() const { return m_textPos; }
  int Placement() const { return m_placement; }
  bool Common() const { return m_common; }
  const MdDimensionPars& Pars() const { return m_pars; }

 private:
  MdAbstractView* m_view;
  GkCartPoint m_p1, m_p2;
  double m_dx, m_dy;
  bool m_basePoint;
  uint8_t m_orientation;
  int m_textPos, m_placement;
  bool m_common;
  MdDimensionPars m_pars;
};

// A drawing curve of a kernel curve, which it takes over: an empty one for a
// curve that is a point (it is deleted). The other arguments are Tarven's
// and not used here.
TaCurve* CreateCurveAndDeleteMathCurve(GkCurve* curve, WsStyleId style, int reserved1, bool reserved2, int reserved3,
                                       bool reserved4, void* reserved5);

// A drawing curve approximating a kernel curve, which it takes over: a cubic
// NURBS through points of the curve about `step` apart along it (type 0;
// other types approximate the same way). Null for a null curve; an empty
// one when no curve passes through the points.
TaCurve* CreateNURBSByPoints(GkCurve* curve, WsStyleId style, int reserved, int approximationType, double step);

class GrDocumentEditor;
class MdInsertFragment;
class LtDescriptor;
class TarvenDocument;
namespace api_core {
class IBaseObject;
}

// The state flags of a view or a layer in the 2D model (IView::GetState,
// ILayer::GetState).
struct MoViewAndLayerState {
  enum FlagType : unsigned {
    InvisibleViewLayer = 0x1,
    BackgroundViewLayer = 0x2,
    CurrentViewLayer = 0x4,
  };
};

// A view of a document: its number, scale and place on the sheet.
class MdAbstractView {
 public:
  virtual ~MdAbstractView() = default;
  virtual int GetNumber() const = 0;
  virtual double GetGeoScale() const = 0;
  // The matrix from the view's coordinates to the sheet's: scaled, turned by
  // the view's angle, moved to its place.
  virtual void GeomToSheet(GkMatrix& matrix) const = 0;
  // Turns the view on the sheet about a point of its own coordinates, to the
  // direction given.
  virtual void Rotate(const GkCartPoint& centre, const GkDirection& direction) = 0;
};

class MdViewEditor {
 public:
  virtual ~MdViewEditor() = default;
  virtual MdAbstractView* GetDocView() = 0;
  virtual int GetCurrentLayerId() = 0;
  virtual GrDocumentEditor* GetDocEditor() = 0;
  // The view as the object interface has it.
  virtual tvapi::IViewPtr GetApiView() = 0;
  // The mirror matrices, in the view's coordinates, for the axis through two
  // sheet points: for geometry and for parameters (the same here). Both are
  // the identity when the points coincide.
  void CalcSymmetryMatrix(const GkCartPoint& p1, const GkCartPoint& p2, GkMatrix& geom, GkMatrix& param);
  // The index that finds the view's objects by place is built anew. Logged
  // "quick-searcher view=<number>".
  void ReInitBuildQuickSearcherObj();
};

// Whether new steps of a document go into its undo history.
class MdUndoProcessor {
 public:
  virtual ~MdUndoProcessor() = default;
  // The setting that was in force.
  virtual bool SetEnableAdd(bool enable) = 0;
  virtual bool IsEnableAdd() const = 0;
};

// The editor of an open document, known by the document's reference.
class GrDocumentEditor : public LtReferenceObject {
 public:
  using LtReferenceObject::LtReferenceObject;
  // A drawing sheet (a drawing, not a fragment).
  virtual bool IsSheet() const = 0;
  virtual MdUndoProcessor* GetUndoProc() = 0;
  // The extent of everything drawn in it, in the views' coordinates.
  virtual void GetGabarit(GkRect& rect) const = 0;
  // The view of that number, null for none.
  virtual MdViewEditor* GetViewEditor(int number) = 0;
  virtual tvapi::ITarvenDocumentPtr GetApiDocument() = 0;
  // The document behind the editor; null when the host holds none for it.
  virtual TarvenDocument* GetDocument() { return nullptr; }
  // Turns the objects about the sheet point by `angle` radians. Recorded
  // only: logged "rotate-group doc=<n> x=<x> y=<y> angle=<radians>
  // objects=<refs>", nothing moves.
  void RotateGroup(const GkCartPoint& centre, double angle, const std::vector<LtDescriptor*>& group, bool redraw);
  // On while a library fills the document in one go: the editor holds back
  // what it does after each change. Logged "editor-library-mode doc=<n>
  // on=<0|1>".
  void SetLibraryMode(bool on);
  // The extent of what the document draws is to be measured anew. Logged
  // "dirty-gabarit doc=<n>".
  void SetDirtyGabarit();
  // Every view of the document is brought up to date with what changed, the
  // hint saying what (0: everything), as after a library filled it. Logged
  // "update-views doc=<n> hint=<h>".
  void UpdateAllViews(int hint);
  // Makes its document the active one.
  virtual void Activate() {
    if (tvapi::ITarvenDocumentPtr document = GetApiDocument())
      document->Activate();
  }
};

// The descriptor of an object, view or layer of a document.
class LtDescriptor : public LtReferenceObject {
 public:
  using LtReferenceObject::LtReferenceObject;
  virtual DescriptorType GetDescrType() const = 0;
  // The view it lies in (a view's own), null for none.
  virtual MdViewEditor* GetView() = 0;
  // The view object it describes, made from the object as it stands; null
  // for views, layers and kinds without one. It lives until the next call.
  virtual MdViewObj* GetMdViewObj() = 0;
  virtual MdeObjectType GetMdViewObjType() = 0;
  // The model's layer a layer's descriptor describes, made as it stands;
  // null for other descriptors. It lives until the next call.
  virtual const MdLayer* GetMdLayer() { return nullptr; }
  virtual LibObjType GetLibObjType() const = 0;
  virtual void SetLibObjType(LibObjType state) = 0;
  // The core object the descriptor already has; null when none is made yet.
  virtual api_core::IBaseObject* GetIBaseObject() { return nullptr; }
};

namespace LtDescrUtils {

// The descriptor of the object of that reference in the editor's document
// (any open document for null); null for none.
LtDescriptor* GetObjectDescriptor(int reference, GrDocumentEditor* editor);
// Stores the view object as a drawn object of the view, on its current layer
// (a curve, a colouring, a linear dimension or a copy of a text; another kind is refused); the object is taken
// over. The new object's reference, 0 when it cannot be stored (the object
// is deleted then).
int StoreSimpleObject(MdViewEditor* view, MdViewObj* object, LtDescriptor* descriptor = nullptr,
                      bool temporary = false, void* reserved1 = nullptr, void* reserved2 = nullptr);
// The descriptor's object as a drawing curve, null when it is none.
TaCurve* ToCurve(LtDescriptor* descriptor, bool copy);

// Tarven's reports of what a library may not do; logged "host-error
// lib-obj=<state>" and "host-error add-obj=<type>".
namespace LtEmumUtil {
void ErrLibObj(LibObjType state);
void ErrAddObj(MdeObjectType type);
}  // namespace LtEmumUtil

}  // namespace LtDescrUtils

namespace LtDocuments {

// The editor of the open document of that file name, null for none.
GrDocumentEditor* FindDocEditor(const std::wstring& fileName);
// The editor of the open document of that reference; `flags` is not used.
GrDocumentEditor* CheckDoc(int reference, unsigned flags);
// Closes the document of that reference unsaved; 0 when there is none.
int CloseDocument(int reference);
// Opens a document from its file; its reference, 0 when it cannot be read.
int OpenDocumentEx(const std::wstring& fileName, int mode);

}  // namespace LtDocuments

// The matrices of a document's local coordinate system: identity here, for
// the host models none.
class LtCoordinateSystem {
 public:
  const GkMatrix& GetParamMatrix() const { return m_param; }
  const GkMatrix& GetPointMatrix() const { return m_point; }

 private:
  GkMatrix m_param;
  GkMatrix m_point;
};

// What the current document's 2D editing has open: a stack of descriptors,
// the top the current one.
class Document2DEnvironment {
 public:
  // The descriptor of that reference in the current document, null for none.
  LtDescriptor* FindObject(int reference);
  LtDescriptor* GetCurrentDescr();
  void AddObject(LtDescriptor* descriptor);
  // Takes the descriptor off the stack.
  void RemoveObject(LtDescriptor* descriptor);
  // The current descriptor is an opened or created macro.
  bool IsMacroEdit();
};

class DocumentEnvironment {
 public:
  Document2DEnvironment& GetEnv2D() { return m_env2D; }
  LtCoordinateSystem GetLocalSystem() const { return LtCoordinateSystem(); }

 private:
  Document2DEnvironment m_env2D;
};

namespace CECore {

// The undo step count put aside by a converter; −1 when none is.
extern int m_oldUndoStepCount;
// Names of files of other formats the host hands a converter; null for none.
extern const wchar_t* m_nameOtherFileName;
extern const wchar_t* m_nameSaveFileName;

// The editor of the active document, null without one.
GrDocumentEditor* GetLtDocEditor();
// The same when the active document is graphic (a drawing or fragment).
GrDocumentEditor* GetCurrentGrEditor();
// The current view of the editor's document (the active document's for
// null): the one SetCurrentView chose, else the document's active view.
MdViewEditor* CurrentViewEditor(GrDocumentEditor* editor, bool create);
void SetCurrentView(MdViewEditor* view);
// There is an active document (the argument is not used).
bool CheckDocEditor(int kind);
// The active document is of one of the kinds (CheckDocumentKind bits).
bool CheckCommomCurDocument(bool withMessage, int kinds);
bool IsGraphicDocument();
// The setting that was in force; logged.
bool SetRegisterTmpObj(bool registerObjects);
bool IsRegisterTmpObj();
// The application tool off and on again, nested; logged.
void ApptoolOFF();
void ApptoolON();
bool IsApptoolOn();
DocumentEnvironment& GetCurDocEnv();
// Makes the document a fragment insertion inserts the active one, opening
// it hidden when it is not open; `opened` tells whether it had to be. Null
// when the document cannot be had.
GrDocumentEditor* ActivateFrgDocument(const MdInsertFragment* fragment, bool* opened);
// Ends a converter's use of a fragment document's editor; logged.
void ReleaseFrgDocEditor(GrDocumentEditor* editor);
// Closes, without saving, the document of an editor that was opened for a
// fragment insertion.
void DeleteFrgDocEditor(GrDocumentEditor* editor);

}  // namespace CECore

// The 2D editor of the active document, null when it is none.
GrDocumentEditor* GetCurrentDocEditor2D();

// Cuts the curves of a broken view: a view broken between two abscissae
// (view coordinates) hides what lies between them.
class ObjectsBreaker {
 public:
  virtual ~ObjectsBreaker() = default;
  // The pieces of the curve the view shows, into `pieces`, which owns them.
  virtual void BreakCurve(const GkCurve& curve, std::vector<std::unique_ptr<GkCurve>>& pieces) const = 0;
  // The part of the hatch or colouring the view shows, the caller's; null
  // when it gives none (the host's breaker cuts no hatches).
  virtual MdHatch* CutHatch(const MdHatch&) const { return nullptr; }
};

// The breaker of the view when it is broken, else null.
const ObjectsBreaker* GetObjectsBreakerIfBrokenView(MdViewEditor* view);

// Tarven's text scanner.
class TeScanTextLine {
 public:
  // Underlines are decomposed into lines (off at start).
  static bool bDrawUnderlineAsLine;
};

namespace RL {

// Library operations may run (always here).
bool IsRight(bool withMessage);
// Tarven's error of that code; logged as "host-error code=<n>".
void Error(int code, bool show);

}  // namespace RL

// Library notifications and dimension layout scaling: the setting that was
// in force; logged.
bool SetSendLibraryNotify(bool send);
bool SetDimensionLayoutScaling(bool scale);
// Whether objects are kept from their macros' interface while edited.
bool SetMacroInterfaceProhibition(bool prohibit);
