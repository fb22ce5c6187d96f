// The core's services by object reference (api_core), and the drawing
// options of documents and of the project (GrDocOpt).
#pragma once

#include <string>

#include <tarven/Core2D.h>

#include <gmk/GkArrays.h>
#include <gmk/GkPoint.h>

namespace api_core {

// An object of Tarven's core, as its object interface is made of.
class IBaseObject {
 public:
  virtual ~IBaseObject() = default;
  // The reference of the drawn object it is.
  virtual int GetReference() const = 0;
};

// The core object of the descriptor's drawn object in the editor's
// document; the host keeps it. Null for a descriptor of no drawn object of
// that document.
IBaseObject* CreateCoreObject(LtDescriptor* descriptor, GrDocumentEditor* editor);

// The extent of the descriptor's object (a view's or layer's: of what lies
// in it), in its view's coordinates; false when it has none.
bool GetObjectsGabarit(LtDescriptor* descriptor, GkRect& rect);
// Moves the object of that reference (a view: its place on the sheet) by
// (dx, dy); false for a reference that names none that moves.
bool MoveObjByReference(int reference, double dx, double dy);
// Applies the kernel matrix (turns, moves, uniform scales, mirrors) to the
// drawn object of that reference: its points, centres, radii and arc ends;
// false for a reference that names none that moves.
bool TransformObjByReference(int reference, const GkMatrix& matrix);
// The number of the layer the object lies on (a layer's own, a view's
// current one); −1 for none.
int GetLayerNumber(int reference, GrDocumentEditor* editor);
// Clears the objects of `clear` against the outline of `region`, inside it
// or outside. Recorded only: logged "clear-region doc=<n> region=<ref>
// clear=<ref> inside=<0|1>", nothing is cut.
void ClearRegion(GrDocumentEditor* editor, LtDescriptor* region, LtDescriptor* clear, bool inside);

namespace macro {

// The product of the matrices of the macros the object sits in; false, and
// the matrix unchanged, when it sits in none (the host models no macros).
bool GetAllMacroObjMatrix(const MdViewObj* object, GkMatrix& matrix, void* reserved);

}  // namespace macro

// The converters' symbol, style and text services.
// The style of Tarven's annotation symbol of that number: the host numbers
// its symbols as the terminator styles they draw.
WsStyleId ConvertSpecSymbol(int symbol);

// A system style (below 0x4000) as it is; a user curve style of the active
// document as the library style its definitions give it (registered there on
// first asking); the null id for a style the document does not hold.
WsStyleId ConvertCurveStyle(uint16_t style, bool toLibrary);

// The style number a curve's style id stands for, as the object interface
// numbers curve styles.
int ConvertLbStyle(WsStyleId id);

namespace text {

// The length of the text in the document's text style of that number, on
// the host's metric: 0.6 of the style's height per character (0.3 for
// blanks, i, l, I, full stops and commas) times its width factor. 0 for a
// style the document does not hold.
double LtGetTextLength(const std::wstring& text, int style, GrDocumentEditor* editor);

}  // namespace text
}  // namespace api_core

// Tarven's annotation symbol `id` as view objects into `out`: the host's own
// terminator shapes, the tip at `point`, pointing back along `direction`,
// `size` long (3.5 when 0 or less). A closed arrow (51, 52, 71, 72) is three
// segments, an open arrow (73, 74) and a right angle (75, 76) two, a notch
// (53, 124) one, a point or dot (0, 77, 78) one circle; other symbols give
// nothing. `drawing` and `reserved` are Tarven's.
void DecomposeAnnSymbol(void* drawing, WsStyleId id, const GkCartPoint& point, const GkVector& direction,
                        PArray<MdViewObj>& out, double size, bool reserved);

// The length Tarven draws the terminator style `id` with when no size is
// given (as DecomposeAnnSymbol draws it); 0 for a style that draws none.
float GetArrowLengthByID(WsStyleId id);

// A temporary group of the active document, open until LtEndGroup: what the
// document makes meanwhile goes into it. Null without a 2D document; the
// core keeps the object.
LtReferenceObject* LtNewGroup(bool temporary, GrDocumentEditor* editor, unsigned mask, LtReferenceObject* base,
                              bool reserved1, bool reserved2);
// Closes the group LtNewGroup opened last.
void LtEndGroup(GrDocumentEditor* editor);

// Drawing options: those a document holds, or the project's defaults.
class GrDocOpt {
 public:
  enum Option {
    kDimensionDecimals = 0,   // decimal places of dimensions (2)
    kBackgroundFill = 1,      // texts of dimensions on a filled background (0)
    kDimensionTerminator = 2, // the default terminator style of linear dimensions (51)
    kLeaderTerminator = 3,    // of leaders (51)
    kAngularDimensionTerminator = 4,  // of angular dimensions (51)
    kRadialDimensionTerminator = 5,   // of diameter and radial dimensions (51)
  };

  // The active document's options, null without one.
  static GrDocOpt* DocOpt();
  static GrDocOpt* PrjOpt();
  // The document's when there is one, else the project's.
  static GrDocOpt* DocOrPrjOpt() { return DocOpt() ? DocOpt() : PrjOpt(); }
  // The font of texts that name none Tarven has; empty until set.
  virtual std::wstring GetDefaultFont() const = 0;
  virtual void SetDefaultFont(const std::wstring& font) = 0;

  virtual ~GrDocOpt() = default;
  virtual int GetInt(Option option) const = 0;
  // A document's options are saved with it; the project's last until Reset.
  virtual void SetInt(Option option, int value) = 0;
  // A terminator option as Tarven's filter string of terminator styles:
  // "<default id>;" then the ids offered ("-1;" without a default).
  std::wstring GetFilterStr(Option option) const;

  // Lengths of the drawing, in millimetres.
  enum RealOption {
    kLeaderShelfLength = 0,    // the standard shelf of leaders (10)
    kToleranceTextHeight = 1,  // the text height of tolerance frames (3.5)
  };
  virtual float GetReal(RealOption option) const = 0;
  virtual void SetReal(RealOption option, float value) = 0;
};

// The default id of a filter string: its leading number before ";"; -1 for
// a string without one.
int GetDefaultIdFromFilterStr(const std::wstring& filter);
