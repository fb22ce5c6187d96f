// The objects of the application and its documents, as the parts of the host
// reach each other's.
#pragma once

#include "Record.h"

#include <tvapi/Documents.h>
#include <tvapi/Tables.h>

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <string>

#include <tarven/MdSpecialMathCurve.h>

#include <vector>

class GkCurve;
class GkMatrix;
class MdViewObj;
class MdHatch;
class MdGeoMultiline;
class MdLinDim;
class TaText;

namespace tvhost::model {

class DocumentObject;

// The document a record belongs to, or null (detached, or an application style).
DocumentObject* documentOf(const Record& record);
tvapi::IApplicationPtr applicationPtr();

// What every record of a Tarven object answers in common.
template <class I>
class TarvenRecord : public Record, public I {
 public:
  TarvenRecord(const RecordType& type, Store& store) : Record(type, store) {}
  bool IsValid() override { return store() != nullptr; }
  tvapi::IApplicationPtr GetApplication() override { return applicationPtr(); }
};

// The number of the layer record, -1 for none.
int layerNumber(const Record* layer);

// The DrawingObjectTypeEnum value of a drawn record; tvAllObj for a kind
// the host does not number.
int drawingObjectType(const Record& record);

// The core's raster of a drawn raster record.
std::unique_ptr<MdViewObj> rasterViewObjectOf(const Record& record);

// The 2D document a fragment insertion's file names: the open one, else the
// file opened hidden and marked as opened for the insertion; null when it
// cannot be had.
tvapi::ITarvenDocument2DPtr insertedDocument(const std::wstring& fileName);

// A drawn object: its records hold "layer" (the Layer it lies on) and "param"
// besides their own values.
template <class I>
class DrawingRecord : public TarvenRecord<I> {
 public:
  using TarvenRecord<I>::TarvenRecord;
  bool Update() override {
    if (!this->store())
      return false;
    this->markUpdated();
    return true;
  }
  tvapi::tvDrawingObjectParamTypeEnum GetParamType() override {
    return tvapi::tvDrawingObjectParamTypeEnum(this->integer("param", tvapi::tvAllParam));
  }
  void SetParamType(tvapi::tvDrawingObjectParamTypeEnum type) override { this->setInt("param", type); }
  int GetLayerNumber() override { return layerNumber(this->ref("layer")); }
  bool SetLayerNumber(int number) override;
  int GetDrawingObjectType() override { return drawingObjectType(*this); }
};

// Makes a record of type T in the store, as the API makes one.
template <class T>
T* makeRecord(Store& store) {
  T* record = new T(store);
  store.adopt(record);
  return record;
}

// Views (Views.cpp).
// A new view with its layer 0, numbered one above the highest.
Record* addView(DocumentObject& document);
tvapi::IViewsAndLayersManagerPtr viewsManager(DocumentObject& document);
// Null when the document has no view.
Record* activeView(const Store& store);
// The layer new objects of the view go on; null when it has none.
Record* currentLayer(Record& view);
// The view a drawn object (or a layer) lies in.
Record* viewOf(const Record& object);
// The view's layer of that number; null for none.
Record* layerOfView(const Record& view, int number);

template <class I>
bool DrawingRecord<I>::SetLayerNumber(int number) {
  Record* view = viewOf(*this);
  Record* layer = view ? layerOfView(*view, number) : nullptr;
  if (!layer)
    return false;
  this->setRef("layer", layer);
  return true;
}


// Drawing objects (Drawing.cpp): the collections of a view.
tvapi::IPointsPtr pointsOf(Record& view);
tvapi::ILineSegmentsPtr lineSegmentsOf(Record& view);
tvapi::IArcsPtr arcsOf(Record& view);
tvapi::ICirclesPtr circlesOf(Record& view);
tvapi::ILinesPtr constructionLinesOf(Record& view);
tvapi::IEllipsesPtr ellipsesOf(Record& view);
tvapi::IEllipseArcsPtr ellipseArcsOf(Record& view);
tvapi::INurbsCurvesPtr nurbsCurvesOf(Record& view);
// A stored drawing curve on the view's current layer; null without one.
Record* addCurve(Record& view, const GkCurve& curve, int style);
// The same for a curve the core made (its MdeObjectType) as a segment or a
// circle: a segment or circle object then (another curve as above).
Record* addSimpleCurve(Record& view, const GkCurve& curve, int style, int type);
// A curve record's kernel curve and back; null for text that holds none.
std::wstring curveText(const GkCurve& curve);
std::unique_ptr<GkCurve> curveOf(const std::wstring& text);
// Kernel curves kept side by side in one text, space-separated; a part that
// holds no curve is passed over.
std::vector<std::unique_ptr<GkCurve>> curvesOf(const std::wstring& all);
std::wstring curvesText(const std::vector<std::unique_ptr<GkCurve>>& curves);
// The number of curves `all` holds, and the one at `index` of them, read
// without the others.
std::size_t curveCount(const std::wstring& all);
std::unique_ptr<GkCurve> curveAt(const std::wstring& all, std::size_t index);
// A parts list's sheets: how many its rows fill (one at least), the
// rectangle of one, and the drawing of sheet `sheet` (from 1) into a view of
// a 2D document; false for a sheet it has not.
int partsListSheets(const Store& list);
GkRect partsListSheetRect();
bool drawPartsListSheet(const Store& list, int sheet, Record& view);
// What a decomposition draws into a view (Document.cpp): a kernel curve as
// segments and arcs, a whole circle as two half arcs, any other curve as the
// chords of its steps by the sag; a style of 0 leaves the parts' own.
void drawCurve(Record& view, const GkCurve& curve, double sag, int style = 0);
// What the core draws of a dimension, into its view (DimensionDrawing.cpp).
void drawDimension(Record& view, Record& dimension, double sag);
// Tarven's construction lines and rays: an infinite line, or a curve that
// reaches the kernel's largest length. They have no extent a page or a
// document's extent could hold, so the host leaves them out of both.
bool isConstructionCurve(const GkCurve& curve);

// Objects beyond plain curves (Objects2D.cpp): the collections of a view.
tvapi::IColouringsPtr colouringsOf(Record& view);
// The boundaries of a colouring or hatch as kernel curves: the closed
// contours it keeps, then those of the objects a document saved before it
// kept them names.
std::vector<std::unique_ptr<GkCurve>> boundaryCurvesOf(const Record& owner);
// A stored colouring of the core's, kept as its colour, the count of its
// boundaries and their extent, on the view's current layer; null without one.
Record* addColouring(Record& view, const MdHatch& colouring);
// A stored multiline of the core's: its radii, base points, closure and
// tips, on the view's current layer; null without one (MdGeoMultiline.cpp).
Record* addMultiline(Record& view, const MdGeoMultiline& multiline);
// The core's multiline of a stored one, its element lines built; null for
// a record of another kind.
std::unique_ptr<MdGeoMultiline> multilineOf(const Record& record);
// A stored linear dimension of the core's, on the view's current layer;
// null without one.
Record* addLineDimension(Record& view, const MdLinDim& dimension);
// A drawing text in the view with the lines and items of `source` (a
// drawing text), placed and mirrored as `text`; null without a source.
Record* addTextCopy(Record& view, const TaText& text, Record* source);
// The line's items, with their fonts, at the end of `to`.
void copyTextItems(const tvapi::ITextLinePtr& from, const tvapi::ITextLinePtr& to);
tvapi::IMacroObjectsPtr macrosOf(Record& view);
// A macro's objects, in the order added. An object goes into one macro at
// most (the first it was added to); a copy of a macro holds copies of them.
// A view's break areas as its record keeps them (MdUserSheetView).
std::vector<DrawLimits> breakAreasOf(const Record& view);

void addMacroMember(Record& macro, Record& object);
std::vector<Record*> macroMembersOf(const Record& macro);
bool isMacroMember(const Record& object);
// The objects that belong to a macro of the store, for many questions at once.
std::unordered_set<const Record*> macroMemberObjects(const Store& store);
// The records of a store that refer to a record: its parts (a text's
// lines, their items, an object's attributes) and the macros' member
// entries, as they stand when the index is made; the records made later
// (the copies a copy makes) are none of them.
class PartIndex {
 public:
  explicit PartIndex(const Store& store) : store_(&store), madeLast_(lastReference()) {}
  std::vector<Record*> of(const Record& record) const;

 private:
  const Store* store_;
  int madeLast_;
};
// An object made while a macro was edited, which only the 2D environment
// holds until the edit ends.
bool isEnvironmentHeld(int reference);
// A copy of a drawn object with its parts (a text's lines, a macro's
// objects, copied too) in the document's open group.
Record* copyDrawnObject(Record& record);
// The same, adding every record it made (the copy and its parts) to `made`.
Record* copyDrawnObject(Record& record, const PartIndex& index, std::vector<Record*>* made = nullptr);
// What a copy's placement on the sheet does to the record's own values (its
// place, direction, size); its parts and a macro's objects are records of
// their own.
void placeRecord(Record& record, const GkMatrix& matrix);
// The records with the objects of the macros among them, theirs too: what
// deleting them deletes.
std::vector<Record*> withMacroObjects(const std::vector<Record*>& records);
tvapi::IDrawingTextsPtr textsOf(Record& view);
tvapi::IRastersPtr rastersOf(Record& view);
tvapi::IHatchesPtr hatchesOf(Record& view);
tvapi::IInsertionObjectsPtr insertionsOf(Record& view);
tvapi::ILineDimensionsPtr lineDimensionsOf(Record& view);
tvapi::IAngleDimensionsPtr angleDimensionsOf(Record& view);
tvapi::IDiametralDimensionsPtr diametralDimensionsOf(Record& view);
tvapi::IRadialDimensionsPtr radialDimensionsOf(Record& view);
tvapi::ITolerancesPtr tolerancesOf(Record& view);
tvapi::IAxisLinesPtr axisLinesOf(Record& view);
tvapi::ILeadersPtr leadersOf(Record& view);
// The text lines of a dimension's text part (a tvDimensionTextLineEnum), in
// the order made; `add` makes one more.
std::vector<tvapi::ITextLinePtr> dimensionTextLines(Record& dimension, int part);
tvapi::ITextLinePtr addDimensionTextLine(Record& dimension, int part);
// The width of a dimension's text row by the host's text metric.
double dimensionTextWidth(Record& dimension);
// Tables (Tables.cpp).
tvapi::IDrawingTablesPtr tablesOf(Record& view);
// A new drawn object goes into its document's open group, if any.
void joinOpenGroup(Record& made);
// The drawn objects of a group, in the order they were made.
std::vector<Record*> groupMembers(const Record& group);

// Styles (Styles.cpp).
enum class StyleKind { Curve, Hatch, Text };
// The styles of a kind in the store; `canAdd` lets Add make user styles.
tvapi::IStylesPtr stylesOf(Store& store, StyleKind kind, bool canAdd);
void addSystemCurveAndHatchStyles(Store& store);
void addSystemTextStyles(Store& store);

// The document's number in the event log.
std::string documentTag(const DocumentObject* document);

}  // namespace tvhost::model
