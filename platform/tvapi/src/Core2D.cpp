// Tarven's 2D core over the document model: editors of documents and views,
// descriptors and view objects of records, the core's state and its document
// list, the transfer service, the services by reference and drawing options.
#include "Application.h"
#include "HostState.h"
#include "Text.h"

#include <tarven/ApiCore.h>
#include <tarven/Core2D.h>
#include <tarven/LtDocEditor2D.h>
#include <tarven/MdGeoContour.h>
#include <tarven/MdGeoMultiline.h>
#include <tarven/MdInsertFragment.h>
#include <tarven/MdInsertedView.h>
#include <tarven/MdUserSheetView.h>
#include <tarven/MdViewAssociation2D.h>
#include <tarven/MdViewPointer.h>
#include <tarven/TarvenDocument.h>
#include <tarven/TeFormater.h>
#include <tvapi/TransferService.h>
#include <tvhost/Host.h>

#include <gmk/GkArc.h>
#include <gmk/GkContour.h>
#include <gmk/Math.h>
#include <gmk/GkLine.h>
#include <gmk/GkIntersect.h>
#include <gmk/GkPolyCurve.h>
#include <gmk/GkTrimmedCurve.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace tvhost::model {
namespace {

// A drawn object: it lies on a layer.
bool isDrawn(const Record& record) { return record.type().find("layer") >= 0 && !isType(record, "View"); }

DocumentObject* openDocument(int reference) {
  for (const auto& document : application().documents())
    if (document->reference() == reference)
      return document.get();
  return nullptr;
}

// A record of an open document.
Record* liveRecord(int reference) {
  Record* record = Record::withReference(reference);
  return record && documentOf(*record) ? record : nullptr;
}

MdeObjectType viewObjectType(const Record& record) {
  static const struct {
    const char* type;
    MdeObjectType kind;
  } kKinds[] = {{"Point", ot_point}, {"LineSegment", ot_lineSeg}, {"Arc", ot_arc}, {"Circle", ot_circle},
                {"Curve", ot_curve}, {"NurbsCurve", ot_curve}, {"DrawingText", ot_text}, {"Macro", ot_macro},
                {"Insertion", ot_fragment}, {"LineDimension", ot_dimension}, {"AngleDimension", ot_dimension},
                {"DiametralDimension", ot_dimension}, {"RadialDimension", ot_dimension},
                {"Colouring", ot_hatch}, {"Hatch", ot_hatch}, {"Raster", ot_raster},
                {"AxisLine", ot_axisLine}, {"Line", ot_curve}};
  for (const auto& k : kKinds)
    if (isType(record, k.type))
      return k.kind;
  return ot_unknown;
}

// The font of the document's text style of that number; empty for none.
std::wstring styleFont(const Store& store, int64_t style) {
  const RecordType* fontType = RecordType::byName("TextFont");
  for (Record* font : fontType ? store.ofType(*fontType) : std::vector<Record*>())
    if (const Record* of = font->ref("style"); of && of->integer("number") == style)
      return font->text("name");
  return std::wstring();
}

// A drawing text's characters: its lines of items, else its plain text
// split at line feeds, in its own height; in their items' fonts, else in
// the font of the text's style.
TeText teTextOf(const Record& text) {
  TeText made;
  std::wstring font;
  if (Store* store = text.store()) {
    font = styleFont(*store, text.integer("style", 1));
    const RecordType* lineType = RecordType::byName("TextLine");
    const RecordType* itemType = RecordType::byName("TextItem");
    for (Record* line : lineType ? partsOf(text, *lineType, "text") : std::vector<Record*>()) {
      made.lines.emplace_back();
      for (Record* item : itemType ? partsOf(*line, *itemType, "line") : std::vector<Record*>()) {
        const std::wstring own = item->text("fontName");
        made.lines.back().push_back({item->text("chars"), item->real("height", 3.5), item->real("widthFactor", 1),
                                     own.empty() ? font : own, item->boolean("italic")});
      }
    }
  }
  if (!made.lines.empty())
    return made;
  const std::wstring all = text.text("text");
  const double height = text.real("height", 3.5);
  std::size_t from = 0;
  while (true) {
    const std::size_t end = all.find(L'\n', from);
    made.lines.push_back(
        {{all.substr(from, end == std::wstring::npos ? std::wstring::npos : end - from), height, 1.0, font}});
    if (end == std::wstring::npos)
      break;
    from = end + 1;
  }
  return made;
}

std::vector<GkCartPoint> pointPairs(const std::vector<double>& values) {
  std::vector<GkCartPoint> points;
  for (std::size_t i = 0; i + 1 < values.size(); i += 2)
    points.emplace_back(values[i], values[i + 1]);
  return points;
}

// A boundary as Tarven hands it out: a contour, a closed curve of another
// kind as a contour of one segment.
MdGeoContour* contourOf(const GkCurve& curve, WsStyleId style) {
  GkContour* copy = nullptr;
  if (const auto* contour = dynamic_cast<const GkContour*>(&curve)) {
    copy = contour->DuplicateContour();
  } else {
    copy = new GkContour(curve.Duplicate());
    copy->SetClosed(curve.IsClosed());
  }
  return new MdGeoContour(copy, style);
}

// One boundary a colouring or hatch keeps, by its place among them.
std::unique_ptr<MdViewObj> boundaryViewObjectOf(const Record& r) {
  const Record* owner = r.ref("owner");
  if (!owner)
    return nullptr;
  const int64_t index = r.integer("index", -1);
  const std::unique_ptr<GkCurve> curve = index < 0 ? nullptr : curveAt(owner->text("boundaryCurves"), std::size_t(index));
  return curve ? std::unique_ptr<MdViewObj>(contourOf(*curve, WsStyleId(1))) : nullptr;
}

// A stored colouring or hatch as the core holds it: its colour and
// boundaries, a colouring's second colour and gradient.
std::unique_ptr<MdViewObj> filledAreaViewObjectOf(const Record& r) {
  auto hatch = std::make_unique<MdHatch>(uint32_t(r.integer("color")));
  for (std::unique_ptr<GkCurve>& curve : curvesOf(r.text("boundaryCurves"))) {
    auto* boundary = new TaCurve(curve.release(), WsStyleId(1));
    if (!hatch->AddBoundary(boundary, true))
      delete boundary;
  }
  if (!isType(r, "Colouring"))
    return hatch;
  hatch->SetSecondColor(uint32_t(r.integer("secondColor")));
  const int64_t kind = r.integer("gradient", -1);
  if (kind >= 0) {
    MdGradientColouringData* gradient = nullptr;
    hatch->GetFilling().GetGradient(gradient);
    gradient->m_kind = int(kind);
    gradient->m_flag = true;
    gradient->m_angle = r.real("gradientAngle");
    const std::vector<double> shift = r.reals("gradientShift");
    if (shift.size() == 2) {
      gradient->m_shift1 = shift[0];
      gradient->m_shift2 = shift[1];
    }
    const std::vector<double> colours = r.reals("gradientColors");
    if (colours.size() >= 4) {
      gradient->SetBegColor(uint32_t(colours[0]));
      gradient->SetEndColor(uint32_t(colours[colours.size() - 2]));
    }
  }
  return hatch;
}

// A free-form curve's kernel curve: its NURBS values when they make one,
// else the curve through its defining points; empty when neither does.
std::unique_ptr<MdViewObj> nurbsViewObjectOf(const Record& r, WsStyleId style) {
  const std::vector<GkCartPoint> points = pointPairs(r.reals("points"));
  const std::vector<GkCartPoint> defining = pointPairs(r.reals("fit"));
  const int order = int(r.integer("degree"));
  const bool closed = r.boolean("closed", false);
  SArray<GkCartPoint> controls;
  for (const GkCartPoint& p : points)
    controls.Add(p);
  SArray<double> weights, knots;
  for (double w : r.reals("weights"))
    weights.Add(w);
  for (double k : r.reals("knots"))
    knots.Add(k);
  auto nurbs = std::make_unique<GkNurbs>();
  GkCurve* curve = nullptr;
  if (order >= 2 && nurbs->Init(order, closed, controls, weights, knots)) {
    curve = nurbs.release();
  } else if (order >= 2 && defining.size() >= 2) {
    SArray<GkCartPoint> through;
    for (const GkCartPoint& p : defining)
      through.Add(p);
    SArray<double> parameters;
    DefineThroughPointsParams(through, spt_ChordLength, closed, parameters);
    curve = GkNurbs::CreateThrough(order, closed, through, parameters);
  }
  return std::make_unique<MdGeoPolyCurve>(curve, style, defining);
}

std::vector<std::wstring> splitParts(const std::wstring& all) {
  std::vector<std::wstring> parts;
  std::size_t from = 0;
  while (true) {
    const std::size_t end = all.find(L'\x1F', from);
    parts.push_back(all.substr(from, end == std::wstring::npos ? std::wstring::npos : end - from));
    if (end == std::wstring::npos)
      return parts;
    from = end + 1;
  }
}

// The layers an inserted view brings have ids of their own, after the
// view's: the view's reference times 1024 and their place in it.
std::unique_ptr<MdViewObj> insertedViewOf(const Record& r) {
  const std::vector<double> numbers = r.reals("layerNumbers"), colors = r.reals("layerColors"),
                            flags = r.reals("layerFlags");
  const std::vector<std::wstring> names = splitParts(r.text("layerNames")),
                                  prefixes = splitParts(r.text("layerPrefixes"));
  std::vector<MdLayer> layers;
  for (std::size_t i = 0; i < numbers.size() && i < colors.size() && i < flags.size() && i < names.size() &&
                          i < prefixes.size();
       ++i) {
    const auto bits = uint64_t(flags[i]);
    layers.emplace_back(int(r.reference() * 1024 + int(i) + 1), int(numbers[i]), names[i], uint32_t(colors[i]),
                        (bits & 1) != 0, unsigned(bits >> 2), (bits & 2) != 0, prefixes[i]);
  }
  return std::make_unique<MdInsertedView>(MdDocumentView(r.reference(), r.text("name"), unsigned(r.integer("state"))),
                                          std::move(layers));
}

// The view object of a drawn record as its values stand.
std::unique_ptr<MdViewObj> viewObjectOf(const Record& r);

// A view pointer with its designation and, when asked, the pointer linked to
// it (whose own link is not followed: two pointers may link each other).
std::unique_ptr<MdViewPointer> viewPointerOf(const Record& r, bool withLinked) {
  std::unique_ptr<TaText> designation;
  if (Record* text = liveRecord(int(r.integer("designationRef"))); text && text->store() == r.store())
    if (std::unique_ptr<MdViewObj> made = viewObjectOf(*text); dynamic_cast<TaText*>(made.get()))
      designation.reset(static_cast<TaText*>(made.release()));
  std::unique_ptr<MdViewPointer> linked;
  if (withLinked)
    if (Record* other = liveRecord(int(r.integer("linkedRef")));
        other && other != &r && other->store() == r.store() && isType(*other, "Macro") &&
        other->integer("kind") == tvapi::tvDrWPointer)
      linked = viewPointerOf(*other, false);
  return std::make_unique<MdViewPointer>(designation.release(), linked.release());
}

std::unique_ptr<MdViewObj> viewObjectMadeOf(const Record& r) {
  const WsStyleId style(uint16_t(r.type().find("style") >= 0 ? r.integer("style", 1) : 1));
  // The host keeps no kernel form of its ellipses: an empty curve with
  // the ellipse's style.
  if (isType(r, "Ellipse") || isType(r, "EllipseArc"))
    return std::make_unique<TaCurve>(nullptr, style, ot_curve);
  if (isType(r, "NurbsCurve"))
    return nurbsViewObjectOf(r, style);
  if (isType(r, "Raster"))
    return rasterViewObjectOf(r);
  if (isType(r, "InsertedView"))
    return insertedViewOf(r);
  if (isType(r, "Boundary"))
    return boundaryViewObjectOf(r);
  // A construction line is the kernel's endless line.
  if (isType(r, "Line")) {
    const double a = r.real("angle") * Math::DEGRAD;
    return std::make_unique<TaCurve>(new GkLine(GkCartPoint(r.real("x"), r.real("y")), GkVector(std::cos(a), std::sin(a))),
                                     style, ot_curve);
  }
  // An axis line is drawn, and broken down, as its segment.
  if (isType(r, "AxisLine"))
    return std::make_unique<TaCurve>(new GkLineSegment({r.real("x1"), r.real("y1")}, {r.real("x2"), r.real("y2")}),
                                     style, ot_axisLine);
  GkCurve* curve = nullptr;
  switch (viewObjectType(r)) {
    case ot_point:
      curve = new GkPointCurve(GkCartPoint(r.real("x"), r.real("y")));
      break;
    case ot_lineSeg:
      curve = new GkLineSegment({r.real("x1"), r.real("y1")}, {r.real("x2"), r.real("y2")});
      break;
    case ot_arc: {
      const GkCartPoint centre(r.real("xc"), r.real("yc"));
      const double radius = r.real("radius");
      const double a1 = r.real("angle1") * Math::DEGRAD, a2 = r.real("angle2") * Math::DEGRAD;
      auto* arc = new GkArc();
      if (!arc->Init(centre, radius, centre + GkVector(std::cos(a1), std::sin(a1)),
                     centre + GkVector(std::cos(a2), std::sin(a2)), r.boolean("direction"))) {
        delete arc;
        arc = nullptr;
      }
      curve = arc;
      break;
    }
    case ot_circle:
      curve = new GkArc(GkCartPoint(r.real("xc"), r.real("yc")), r.real("radius"));
      break;
    case ot_curve:
      curve = curveOf(r.text("curve")).release();
      break;
    case ot_text: {
      auto text = std::make_unique<TaText>(teTextOf(r));
      text->SetPlacement({r.real("x"), r.real("y")}, r.real("angle") * Math::DEGRAD);
      text->SetMirrored(r.boolean("mirrored"));
      text->SetSourceReference(r.reference());
      Record* kept = const_cast<Record*>(&r);
      text->KeepMirroredIn([kept](bool mirrored) {
        kept->setBool("mirrored", mirrored);
        kept->markUpdated();
      });
      // Indents as pairs of left and first-line indent.
      const std::vector<double> indents = r.reals("indents");
      for (std::size_t i = 0; i + 1 < indents.size(); i += 2)
        text->SetLineIndent(i / 2, indents[i], indents[i + 1]);
      text->SetLineStep(r.real("lineStep"));
      text->KeepLayoutIn([kept](const TaText& laidOut) {
        std::vector<double> pairs;
        for (std::size_t i = 0; i < laidOut.LineIndentCount(); ++i) {
          pairs.push_back(laidOut.GetLineIndent(i).left);
          pairs.push_back(laidOut.GetLineIndent(i).firstLine);
        }
        kept->setReals("indents", std::move(pairs));
        kept->setReal("lineStep", laidOut.GetLineStep());
        kept->markUpdated();
      });
      if (const Record* layer = r.ref("layer"))
        text->SetLayer(int(layer->integer("number")));
      return text;
    }
    case ot_macro:
      if (r.integer("kind") == tvapi::tvDrWPointer)
        return viewPointerOf(r, true);
      return std::make_unique<MdViewObj>(viewObjectType(r));
    case ot_fragment: {
      const Record* definition = r.ref("definition");
      return std::make_unique<MdInsertFragment>(definition ? definition->text("file") : std::wstring(),
                                                r.reference());
    }
    case ot_dimension:
      if (isType(r, "LineDimension"))
        return std::make_unique<MdLinDim>(r.reference(), GkCartPoint(r.real("x1"), r.real("y1")),
                                          GkCartPoint(r.real("x2"), r.real("y2")), r.real("dx"), r.real("dy"),
                                          r.boolean("basePoint"), uint8_t(r.integer("coreOrientation")),
                                          int(r.integer("textPos")), int(r.integer("placeCode")),
                                          r.boolean("commonBase"));
      return std::make_unique<MdBaseDimension>(r.reference());
    case ot_hatch:
      return filledAreaViewObjectOf(r);
    default:
      return nullptr;
  }
  if (auto* contour = dynamic_cast<GkContour*>(curve))
    return std::make_unique<MdGeoContour>(contour, style);
  return std::make_unique<TaCurve>(curve, style, viewObjectType(r));
}

// A curve's new style goes to its record, as Tarven's curves keep theirs.
std::unique_ptr<MdViewObj> viewObjectOf(const Record& r) {
  std::unique_ptr<MdViewObj> made = viewObjectMadeOf(r);
  if (auto* curve = dynamic_cast<TaCurve*>(made.get()); curve && r.type().find("style") >= 0) {
    Record* kept = const_cast<Record*>(&r);
    curve->KeepStyleIn([kept](WsStyleId style) {
      kept->setInt("style", style.value);
      kept->markUpdated();
    });
  }
  return made;
}

class ViewEditor final : public MdViewEditor, public MdUserSheetView {
 public:
  explicit ViewEditor(Record& view) : view_(&view) {}
  bool IsAssociative() const override { return view_->boolean("associative", false); }
  MdViewAssociation2D* GetAssociation2D() override {
    association_.reset();
    if (!IsAssociative())
      return nullptr;
    std::vector<int> references;
    for (double reference : view_->reals("assocObjects"))
      references.push_back(int(reference));
    std::unique_ptr<GkContour> boundary;
    if (std::unique_ptr<GkCurve> curve = curveOf(view_->text("assocBoundary"))) {
      if (auto* contour = dynamic_cast<GkContour*>(curve.get())) {
        curve.release();
        boundary.reset(contour);
      } else {
        boundary = std::make_unique<GkContour>(curve.release());
      }
    }
    association_ = std::make_unique<MdViewAssociation2D>(
        std::move(references),
        [](int reference) -> std::unique_ptr<MdViewObj> {
          Record* record = liveRecord(reference);
          std::unique_ptr<MdViewObj> made = record ? viewObjectOf(*record) : nullptr;
          if (made)
            made->SetReference(0);
          return made;
        },
        std::move(boundary));
    return association_.get();
  }
  MdAbstractView* GetDocView() override { return this; }
  int GetCurrentLayerId() override { return int(view_->integer("currentLayer")); }
  GrDocumentEditor* GetDocEditor() override {
    DocumentObject* document = documentOf(*view_);
    return document ? &document->editor() : nullptr;
  }
  tvapi::IViewPtr GetApiView() override { return tvapi::IViewPtr::Query(view_->face()); }
  int GetNumber() const override { return int(view_->integer("number")); }
  double GetGeoScale() const override { return view_->real("scale", 1); }
  void GeomToSheet(GkMatrix& matrix) const override {
    matrix.SetIdentity();
    matrix.Scale(GetGeoScale());
    matrix.Rotate(view_->real("angle") * Math::DEGRAD);
    matrix.Move(view_->real("x"), view_->real("y"));
  }
  void Rotate(const GkCartPoint& centre, const GkDirection& direction) override {
    GkCartPoint fixed = centre;
    GkMatrix toSheet;
    GeomToSheet(toSheet);
    toSheet.Transform(fixed);
    const double turn = std::atan2(direction.y(), direction.x());
    GkCartPoint origin(view_->real("x"), view_->real("y"));
    GkMatrix about;
    about.Rotate(fixed, turn);
    about.Transform(origin);
    view_->setReal("x", origin.x);
    view_->setReal("y", origin.y);
    view_->setReal("angle", view_->real("angle") + turn / Math::DEGRAD);
    view_->markUpdated();
  }
  const std::vector<DrawLimits>& GetBreakAreas() const override {
    areas_ = breakAreasOf(*view_);
    return areas_;
  }
  Record& record() const { return *view_; }

 private:
  // Not counted: the editor goes with its record.
  Record* view_;
  mutable std::vector<DrawLimits> areas_;
  std::unique_ptr<MdViewAssociation2D> association_;
};

class Descriptor final : public LtDescriptor {
 public:
  explicit Descriptor(Record& record) : LtDescriptor(record.reference()), record_(&record) {}
  DescriptorType GetDescrType() const override {
    if (isType(*record_, "View"))
      return dtView;
    if (isType(*record_, "Layer"))
      return dtLayer;
    return isDrawn(*record_) ? dtObject2D : dtUnknown;
  }
  MdViewEditor* GetView() override;
  MdViewObj* GetMdViewObj() override {
    // A dimension reads its record on every call: the one made stays valid
    // for those who hold it, as Tarven's own objects do.
    if (!dynamic_cast<MdBaseDimension*>(object_.get())) {
      object_ = viewObjectOf(*record_);
      if (object_)
        object_->SetReference(record_->reference());
    }
    return object_.get();
  }
  MdeObjectType GetMdViewObjType() override { return viewObjectType(*record_); }
  const MdLayer* GetMdLayer() override {
    if (!isType(*record_, "Layer"))
      return nullptr;
    const Record& r = *record_;
    layer_ = std::make_unique<MdLayer>(r.reference(), int(r.integer("number")), r.text("name"),
                                       uint32_t(r.integer("color")), r.boolean("visible", true),
                                       unsigned(r.integer("state")), r.boolean("external", false),
                                       r.text("externalPrefix"));
    return layer_.get();
  }
  LibObjType GetLibObjType() const override { return state_; }
  void SetLibObjType(LibObjType state) override { state_ = state; }
  Record& record() const { return *record_; }

 private:
  Record* record_;
  std::unique_ptr<MdViewObj> object_;
  std::unique_ptr<MdLayer> layer_;
  LibObjType state_ = objNone;
};

// The core's faces of a record; they go with it.
struct Faces {
  std::unique_ptr<ViewEditor> view;
  std::unique_ptr<Descriptor> descriptor;
};

std::unordered_map<const Record*, Faces>& faces() {
  // Records may die in exit-time destructors after this would.
  static auto* all = new std::unordered_map<const Record*, Faces>;
  return *all;
}

ViewEditor* viewEditorOf(Record& view) {
  auto& f = faces()[&view];
  if (!f.view)
    f.view = std::make_unique<ViewEditor>(view);
  return f.view.get();
}

Descriptor* descriptorOf(Record& record) {
  auto& f = faces()[&record];
  if (!f.descriptor)
    f.descriptor = std::make_unique<Descriptor>(record);
  return f.descriptor.get();
}

MdViewEditor* Descriptor::GetView() {
  Record* view = isType(*record_, "View") ? record_ : viewOf(*record_);
  return view && view->store() ? viewEditorOf(*view) : nullptr;
}

class DocumentEditor final : public GrDocumentEditor, public MdUndoProcessor {
 public:
  explicit DocumentEditor(DocumentObject& document) : GrDocumentEditor(document.reference()), document_(&document) {}
  bool IsSheet() const override { return document_->GetDocumentType() == tvapi::tvDocumentDrawing; }
  MdUndoProcessor* GetUndoProc() override { return this; }
  bool SetEnableAdd(bool enable) override {
    const bool was = enabled_;
    enabled_ = enable;
    LogEvent("undo doc=" + documentTag(document_) + " add=" + (enable ? "1" : "0"));
    return was;
  }
  bool IsEnableAdd() const override { return enabled_; }
  void GetGabarit(GkRect& rect) const override {
    rect.SetEmpty();
    for (const RecordRef& r : document_->records())
      if (isDrawn(*r))
        if (auto object = viewObjectOf(*r)) {
          if (const auto* curve = dynamic_cast<const TaCurve*>(object.get()))
            if (curve->GetCurve() && isConstructionCurve(*curve->GetCurve()))
              continue;
          GkRect own;
          object->GetGabarit(own);
          rect.Include(own);
        }
  }
  MdViewEditor* GetViewEditor(int number) override {
    for (const RecordRef& r : document_->records())
      if (isType(*r, "View") && r->integer("number") == number)
        return viewEditorOf(*r);
    return nullptr;
  }
  tvapi::ITarvenDocumentPtr GetApiDocument() override {
    return static_cast<tvapi::ITarvenDocument*>(static_cast<tvapi::ITarvenDocument2D*>(document_));
  }
  TarvenDocument* GetDocument() override {
    internal_.SetReadOnly(document_->GetReadOnly());
    return &internal_;
  }

 private:
  DocumentObject* document_;
  bool enabled_ = true;
  TarvenDocument internal_;
};

// What the core keeps besides documents.
struct CoreState {
  int currentView = 0;  // the reference SetCurrentView chose, 0 for none
  bool registerTemporary = true;
  int apptoolOff = 0;
  bool libraryNotify = true;
  bool dimensionLayoutScaling = false;
  bool macroInterfaceProhibition = false;
  std::vector<int> environment;  // references of the 2D environment's descriptors
  DocumentEnvironment documentEnvironment;
  // Objects made while a macro was edited: the environment's until the edit
  // ends; their core objects, made on demand.
  std::unordered_set<int> environmentHeld;
  std::map<int, std::unique_ptr<api_core::IBaseObject>> coreObjects;
};

void resetCore();

CoreState& core() {
  // Never freed: plug-ins may reach the core from their exit-time destructors.
  static CoreState* state = [] {
    state::addResetHook(&resetCore);
    return new CoreState;
  }();
  return *state;
}

}  // namespace

void forgetCoreFaces(const Record* record) { faces().erase(record); }

namespace {

void resetCore() {
  core() = CoreState();
  CECore::m_oldUndoStepCount = -1;
  CECore::m_nameOtherFileName = nullptr;
  CECore::m_nameSaveFileName = nullptr;
  TeScanTextLine::bDrawUnderlineAsLine = false;
}

}  // namespace

GrDocumentEditor& DocumentObject::editor() {
  if (!editor_) {
    auto plain = std::make_unique<DocumentEditor>(*this);
    // 2D documents have the core's 2D editor; it answers as the plain one does.
    if (is2D())
      editor_ = std::make_unique<LtDocEditor2D>(std::move(plain));
    else
      editor_ = std::move(plain);
  }
  return *editor_;
}

}  // namespace tvhost::model

using tvhost::model::Record;

void MdViewEditor::CalcSymmetryMatrix(const GkCartPoint& p1, const GkCartPoint& p2, GkMatrix& geom,
                                      GkMatrix& param) {
  geom.SetIdentity();
  param.SetIdentity();
  const GkVector axis(p2.x - p1.x, p2.y - p1.y);
  if (std::hypot(axis.x, axis.y) < Math::LengthEps)
    return;
  GkMatrix toSheet;
  if (MdAbstractView* view = GetDocView())
    view->GeomToSheet(toSheet);
  GkMatrix toView;
  if (!toSheet.Div(toView, 1e-12))
    return;
  GkMatrix mirror;
  mirror.Mirror(p1, axis);
  geom = toSheet * mirror * toView;
  param = geom;
}

MdHatch* MdHatch::WgCreateObject(MdViewEditor* view, uint32_t color) {
  return view ? new MdHatch(color) : nullptr;
}

bool MdHatch::AddBoundary(TaCurve* curve, bool) {
  if (!curve || !curve->IsClosed())
    return false;
  m_boundaries.emplace_back(curve);
  return true;
}

void MdHatch::LtDuplicateBoundaries(std::vector<TaCurve*>& boundaries) const {
  for (const auto& boundary : m_boundaries)
    if (const GkCurve* curve = boundary ? boundary->GetCurve() : nullptr)
      boundaries.push_back(tvhost::model::contourOf(*curve, boundary->GetStyle()));
}

void MdHatch::GetGabarit(GkRect& rect) const {
  rect.SetEmpty();
  for (const auto& boundary : m_boundaries) {
    GkRect part;
    boundary->GetGabarit(part);
    rect.Include(part);
  }
}

double MdHatch::GetArea() const {
  double area = 0;
  for (const auto& boundary : m_boundaries) {
    const GkCurve* curve = boundary ? boundary->GetCurve() : nullptr;
    if (!curve)
      continue;
    if (const auto* contour = dynamic_cast<const GkContour*>(curve)) {
      area += std::fabs(contour->SignedArea());
    } else {
      const GkContour single(curve->Duplicate());
      area += std::fabs(single.SignedArea());
    }
  }
  return area;
}

namespace {

// A text on a shelf, as the dimension's parameters place it.
int shelfKindOf(const Record& dimension) {
  return dimension.integer("textType") == tvapi::tvDTPOnShelf && dimension.integer("shelfDirection") != tvapi::tvLSNone
             ? MdDimensionPars::shelf_exist
             : MdDimensionPars::shelf_none;
}

}  // namespace

MdDimensionPars MdBaseDimension::GetDimensionPars() const {
  MdDimensionPars pars;
  if (Record* record = Record::withReference(m_reference)) {
    pars.m_textByHand = record->boolean("manualText");
    pars.m_shelfKind = int(record->integer("coreShelfKind", shelfKindOf(*record)));
    pars.m_textInBreak = record->boolean("coreTextInBreak");
    pars.m_textHorizontal = record->boolean("coreTextHorizontal");
    pars.m_extLineOffset = int(record->integer("coreExtLine", 0));
    pars.m_limitFlags = uint32_t(record->integer("coreLimitFlags", 0));
  }
  return pars;
}

void MdBaseDimension::SetDimensionPars(const MdDimensionPars& pars) {
  if (Record* record = Record::withReference(m_reference)) {
    record->setBool("manualText", pars.m_textByHand);
    // What the export reads is kept once it is more than the default, the
    // shelf once it is other than the dimension's own.
    if (pars.m_shelfKind != shelfKindOf(*record) || record->get("coreShelfKind"))
      record->setInt("coreShelfKind", pars.m_shelfKind);
    if (pars.m_textInBreak || record->get("coreTextInBreak"))
      record->setBool("coreTextInBreak", pars.m_textInBreak);
    if (pars.m_textHorizontal || record->get("coreTextHorizontal"))
      record->setBool("coreTextHorizontal", pars.m_textHorizontal);
    if (pars.m_extLineOffset != 0 || record->get("coreExtLine"))
      record->setInt("coreExtLine", pars.m_extLineOffset);
    if (pars.m_limitFlags != 0 || record->get("coreLimitFlags"))
      record->setInt("coreLimitFlags", pars.m_limitFlags);
    tvhost::LogEvent("dimension-pars ref=" + std::to_string(m_reference) +
                     " textByHand=" + (pars.m_textByHand ? "1" : "0"));
  }
}

bool MdLinDim::IsCommonLine() const {
  // A stored one answers as its drawn object stands: with a common base, or
  // its text placed so.
  if (Record* record = Record::withReference(GetReference()))
    return record->boolean("commonBase") || record->boolean("placeFlag");
  return m_common;
}

void MdLinDim::SetCommonLine(bool on, bool) {
  m_common = on;
  if (Record* record = Record::withReference(GetReference()))
    record->setBool("commonBase", on);
  tvhost::LogEvent("dimension-common-line ref=" + std::to_string(GetReference()) + " on=" + (on ? "1" : "0"));
}

void MdBaseDimension::SetScaleFactor(double factor) {
  if (Record* record = Record::withReference(m_reference))
    record->setReal("scaleFactor", factor);
}

double MdBaseDimension::GetScaleFactor() const {
  Record* record = Record::withReference(m_reference);
  return record ? record->real("scaleFactor", 1) : 1;
}

void MdBaseDimension::PlaceText(MdViewEditor*, int textPos, int code, bool flag, bool, const MdDimensionPars& pars) {
  if (Record* record = Record::withReference(m_reference)) {
    record->setInt("placeTextPos", textPos);
    record->setInt("placeCode", code);
    record->setBool("placeFlag", flag);
    record->setBool("manualText", pars.m_textByHand);
  }
}

using namespace tvhost;
using namespace tvhost::model;

int ToReference(const LtReferenceObject& object) { return object.GetReference(); }

// --------------------------------------------------------------- view objects

TaCurve::TaCurve(GkCurve* curve, WsStyleId style, MdeObjectType type) : MdViewObj(type), m_curve(curve), m_style(style) {}

bool TaCurve::IsEmpty() const { return !m_curve; }

bool TaCurve::GetVisibleHiddenArrays(std::vector<GkRect>& visible, std::vector<GkRect>& hidden) const {
  visible.clear();
  hidden.clear();
  return false;
}

namespace {

class GapBreaker final : public ObjectsBreaker {
 public:
  GapBreaker(double from, double to) : from_(from), to_(to) {}
  void BreakCurve(const GkCurve& curve, std::vector<std::unique_ptr<GkCurve>>& pieces) const override {
    GkRect box;
    curve.GetGabarit(box);
    std::vector<double> cuts{curve.GetTMin(), curve.GetTMax()};
    for (double x : {from_, to_}) {
      const GkLineSegment across({x, box.bottom - 1}, {x, box.top + 1});
      SArray<GkIntersectPoint> crossings;
      IntersectTwoCurves(curve, across, crossings, true, Math::LengthEps, false);
      for (std::size_t i = 0; i < crossings.size(); ++i)
        cuts.push_back(crossings[i].t1);
    }
    std::sort(cuts.begin(), cuts.end());
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
      if (cuts[i + 1] - cuts[i] <= Math::lengthEpsilon)
        continue;
      const double x = curve.PointOn((cuts[i] + cuts[i + 1]) / 2).x;
      if (x > from_ && x < to_)
        continue;
      const bool whole = cuts[i] == curve.GetTMin() && cuts[i + 1] == curve.GetTMax();
      GkCurve* piece = whole ? curve.Duplicate() : curve.Trimmed(cuts[i], cuts[i + 1]);
      if (piece)
        pieces.emplace_back(piece);
    }
  }

 private:
  double from_;
  double to_;
};

}  // namespace

const ObjectsBreaker* GetObjectsBreakerIfBrokenView(MdViewEditor* view) {
  auto* editor = dynamic_cast<ViewEditor*>(view);
  if (!editor)
    return nullptr;
  const Record& record = editor->record();
  const double from = record.real("breakFrom"), to = record.real("breakTo");
  if (!(from < to))
    return nullptr;
  // Kept with the view's faces: the caller does not own it.
  static std::vector<std::unique_ptr<GapBreaker>> breakers;
  breakers.push_back(std::make_unique<GapBreaker>(from, to));
  return breakers.back().get();
}

void tvhost::BreakView(const tvapi::IViewPtr& view, double from, double to) {
  auto* record = view ? dynamic_cast<Record*>(view.get()) : nullptr;
  if (!record)
    return;
  record->setReal("breakFrom", from);
  record->setReal("breakTo", to);
}

void TaCurve::GetGabarit(GkRect& rect) const {
  rect.SetEmpty();
  if (m_curve)
    m_curve->GetGabarit(rect);
}

// --------------------------------------------------------------- descriptors

LtDescriptor* LtDescrUtils::GetObjectDescriptor(int reference, GrDocumentEditor* editor) {
  Record* record = liveRecord(reference);
  if (!record || (editor && documentOf(*record)->reference() != editor->GetReference()))
    return nullptr;
  return descriptorOf(*record);
}

int LtDescrUtils::StoreSimpleObject(MdViewEditor* view, MdViewObj* object, LtDescriptor*, bool, void*, void*) {
  std::unique_ptr<MdViewObj> owned(object);
  auto* editor = dynamic_cast<ViewEditor*>(view);
  if (!editor || !editor->record().store() || !object || object->IsEmpty())
    return 0;
  Record* made = nullptr;
  if (auto* curve = dynamic_cast<TaCurve*>(object))
    made = addSimpleCurve(editor->record(), *curve->GetCurve(), curve->GetStyle().value, curve->GetType());
  else if (auto* colouring = dynamic_cast<MdHatch*>(object))
    made = addColouring(editor->record(), *colouring);
  else if (auto* multiline = dynamic_cast<MdGeoMultiline*>(object))
    made = addMultiline(editor->record(), *multiline);
  else if (auto* linear = dynamic_cast<MdLinDim*>(object))
    made = addLineDimension(editor->record(), *linear);
  else if (auto* text = dynamic_cast<TaText*>(object))
    made = addTextCopy(editor->record(), *text, liveRecord(text->GetSourceReference()));
  if (made && CECore::GetCurDocEnv().GetEnv2D().IsMacroEdit())
    core().environmentHeld.insert(made->reference());
  return made ? made->reference() : 0;
}

bool tvhost::model::isEnvironmentHeld(int reference) { return core().environmentHeld.count(reference) != 0; }

namespace {

class CoreObject final : public api_core::IBaseObject {
 public:
  explicit CoreObject(int reference) : reference_(reference) {}
  int GetReference() const override { return reference_; }

 private:
  int reference_;
};

}  // namespace

api_core::IBaseObject* api_core::CreateCoreObject(LtDescriptor* descriptor, GrDocumentEditor* editor) {
  Record* record = descriptor ? liveRecord(descriptor->GetReference()) : nullptr;
  if (!record || !editor || !isDrawn(*record) || record->store() != documentOf(*record) ||
      documentOf(*record)->reference() != editor->GetReference())
    return nullptr;
  std::unique_ptr<api_core::IBaseObject>& made = core().coreObjects[record->reference()];
  if (!made)
    made = std::make_unique<CoreObject>(record->reference());
  return made.get();
}

tvapi::IAPIObjectPtr tvapi::GetTvAPIFromBaseObjectByUnknownParent(tvapi::TarvenAPIObject* parent,
                                                                  api_core::IBaseObject* base) {
  auto* document = dynamic_cast<DocumentObject*>(parent);
  Record* record = base ? liveRecord(base->GetReference()) : nullptr;
  if (!document || !record || record->store() != document)
    return nullptr;
  return tvapi::IAPIObjectPtr(record->face());
}

void LtDescrUtils::LtEmumUtil::ErrLibObj(LibObjType state) {
  LogEvent("host-error lib-obj=" + std::to_string(int(state)));
}

void LtDescrUtils::LtEmumUtil::ErrAddObj(MdeObjectType type) {
  LogEvent("host-error add-obj=" + std::to_string(int(type)));
}

TaCurve* CreateCurveAndDeleteMathCurve(GkCurve* curve, WsStyleId style, int, bool, int, bool, void*) {
  if (curve && curve->IsDegenerate(Math::LengthEps)) {
    delete curve;
    curve = nullptr;
  }
  return new TaCurve(curve, style);
}

TaCurve* LtDescrUtils::ToCurve(LtDescriptor* descriptor, bool copy) {
  if (!descriptor)
    return nullptr;
  auto* curve = dynamic_cast<TaCurve*>(descriptor->GetMdViewObj());
  if (!curve || !copy)
    return curve;
  return new TaCurve(curve->IsEmpty() ? nullptr : curve->GetCurve()->Duplicate(), curve->GetStyle(), curve->GetType());
}

// --------------------------------------------------------------- documents

GrDocumentEditor* LtDocuments::FindDocEditor(const std::wstring& fileName) {
  DocumentObject* document = application().find(fileName);
  return document ? &document->editor() : nullptr;
}

GrDocumentEditor* LtDocuments::CheckDoc(int reference, unsigned) {
  DocumentObject* document = openDocument(reference);
  return document ? &document->editor() : nullptr;
}

int LtDocuments::CloseDocument(int reference) {
  DocumentObject* document = openDocument(reference);
  return document && document->Close(tvapi::tdDoNotSaveChanges) ? 1 : 0;
}

int LtDocuments::OpenDocumentEx(const std::wstring& fileName, int) {
  // Opened for the caller's use: it does not become active.
  Ref<DocumentObject> document = application().open(fileName, false, false);
  return document ? document->reference() : 0;
}

// --------------------------------------------------------------- environment

LtDescriptor* Document2DEnvironment::FindObject(int reference) {
  DocumentObject* document = application().active();
  return document ? LtDescrUtils::GetObjectDescriptor(reference, &document->editor()) : nullptr;
}

LtDescriptor* Document2DEnvironment::GetCurrentDescr() {
  auto& stack = core().environment;
  while (!stack.empty()) {
    if (LtDescriptor* top = FindObject(stack.back()))
      return top;
    stack.pop_back();
  }
  return nullptr;
}

void Document2DEnvironment::AddObject(LtDescriptor* descriptor) {
  if (descriptor)
    core().environment.push_back(descriptor->GetReference());
}

void Document2DEnvironment::RemoveObject(LtDescriptor* descriptor) {
  auto& stack = core().environment;
  for (auto it = stack.rbegin(); descriptor && it != stack.rend(); ++it)
    if (*it == descriptor->GetReference()) {
      stack.erase(std::next(it).base());
      // The edit has ended: what it made is the document's.
      if (!IsMacroEdit())
        core().environmentHeld.clear();
      return;
    }
}

bool Document2DEnvironment::IsMacroEdit() {
  LtDescriptor* current = GetCurrentDescr();
  return current && (current->GetLibObjType() == objOpenMacro || current->GetLibObjType() == objCreateMacro);
}

// --------------------------------------------------------------- CECore

int CECore::m_oldUndoStepCount = -1;
const wchar_t* CECore::m_nameOtherFileName = nullptr;
const wchar_t* CECore::m_nameSaveFileName = nullptr;
bool TeScanTextLine::bDrawUnderlineAsLine = false;

GrDocumentEditor* CECore::GetLtDocEditor() {
  DocumentObject* document = application().active();
  return document ? &document->editor() : nullptr;
}

GrDocumentEditor* CECore::GetCurrentGrEditor() { return IsGraphicDocument() ? GetLtDocEditor() : nullptr; }

MdViewEditor* CECore::CurrentViewEditor(GrDocumentEditor* editor, bool) {
  DocumentObject* document = editor ? openDocument(editor->GetReference()) : application().active();
  if (!document || !document->is2D())
    return nullptr;
  if (Record* chosen = liveRecord(core().currentView); chosen && chosen->store() == document)
    return viewEditorOf(*chosen);
  Record* active = activeView(*document);
  return active ? viewEditorOf(*active) : nullptr;
}

void CECore::SetCurrentView(MdViewEditor* view) {
  auto* editor = dynamic_cast<ViewEditor*>(view);
  core().currentView = editor ? editor->record().reference() : 0;
}

bool CECore::CheckDocEditor(int) { return application().active() != nullptr; }

bool CECore::CheckCommomCurDocument(bool, int kinds) {
  DocumentObject* document = application().active();
  if (!document)
    return false;
  const int kind = document->is2D() ? ch_2D : document->GetDocumentType() == tvapi::tvDocumentPartsList ? ch_Spc : 0;
  return (kinds & kind) != 0;
}

bool CECore::IsGraphicDocument() {
  DocumentObject* document = application().active();
  return document && document->is2D();
}

bool CECore::SetRegisterTmpObj(bool registerObjects) {
  const bool was = core().registerTemporary;
  core().registerTemporary = registerObjects;
  LogEvent(std::string("register-temporary=") + (registerObjects ? "1" : "0"));
  return was;
}

bool CECore::IsRegisterTmpObj() { return core().registerTemporary; }

void CECore::ApptoolOFF() {
  ++core().apptoolOff;
  LogEvent("apptool off");
}

void CECore::ApptoolON() {
  if (core().apptoolOff > 0)
    --core().apptoolOff;
  LogEvent("apptool on");
}

bool CECore::IsApptoolOn() { return core().apptoolOff == 0; }

DocumentEnvironment& CECore::GetCurDocEnv() { return core().documentEnvironment; }

GrDocumentEditor* CECore::ActivateFrgDocument(const MdInsertFragment* fragment, bool* opened) {
  if (opened)
    *opened = false;
  if (!fragment || fragment->GetSourceName().empty())
    return nullptr;
  tvapi::ITarvenDocument2DPtr inserted = insertedDocument(fragment->GetSourceName());
  auto* document = dynamic_cast<DocumentObject*>(inserted.get());
  if (!document)
    return nullptr;
  const bool wasOpened = document->takeOpenedForInsertion();
  if (opened)
    *opened = wasOpened;
  document->Activate();
  return &document->editor();
}

void CECore::ReleaseFrgDocEditor(GrDocumentEditor* editor) {
  if (editor)
    LogEvent("fragment-release doc=" + documentTag(openDocument(editor->GetReference())));
}

void CECore::DeleteFrgDocEditor(GrDocumentEditor* editor) {
  if (DocumentObject* document = editor ? openDocument(editor->GetReference()) : nullptr)
    document->Close(tvapi::tdDoNotSaveChanges);
}

GrDocumentEditor* GetCurrentDocEditor2D() { return CECore::GetCurrentGrEditor(); }

bool RL::IsRight(bool) { return true; }

void RL::Error(int code, bool) { LogEvent("host-error code=" + std::to_string(code)); }

bool SetSendLibraryNotify(bool send) {
  const bool was = core().libraryNotify;
  core().libraryNotify = send;
  LogEvent(std::string("library-notify=") + (send ? "1" : "0"));
  return was;
}

bool SetMacroInterfaceProhibition(bool prohibit) {
  const bool was = core().macroInterfaceProhibition;
  core().macroInterfaceProhibition = prohibit;
  LogEvent(std::string("macro-interface-prohibition=") + (prohibit ? "1" : "0"));
  return was;
}

void GrDocumentEditor::RotateGroup(const GkCartPoint& centre, double angle, const std::vector<LtDescriptor*>& group,
                                   bool) {
  std::string refs;
  std::vector<Record*> records;
  for (const LtDescriptor* member : group) {
    if (!member)
      continue;
    refs += (refs.empty() ? "" : ",") + std::to_string(member->GetReference());
    // An object of this document, with a macro's objects.
    if (Record* record = liveRecord(member->GetReference());
        record && isDrawn(*record) && documentOf(*record) && documentOf(*record)->reference() == GetReference())
      records.push_back(record);
  }
  // The turn is about a point of the sheet; each object turns in its own
  // view's coordinates.
  for (Record* record : tvhost::model::withMacroObjects(records)) {
    GkMatrix toSheet;
    if (Record* view = tvhost::model::viewOf(*record)) {
      toSheet.Scale(view->real("scale", 1));
      toSheet.Rotate(view->real("angle") * Math::DEGRAD);
      toSheet.Move(view->real("x"), view->real("y"));
    }
    GkMatrix toView;
    if (!toSheet.Div(toView, 1e-12))
      continue;
    GkMatrix turn;
    turn.Rotate(centre, angle);
    tvhost::model::placeRecord(*record, toSheet * turn * toView);
    record->markUpdated();
  }
  LogEvent("rotate-group doc=" + std::to_string(GetReference()) + " x=" + Real(centre.x) +
           " y=" + Real(centre.y) + " angle=" + Real(angle) + " objects=" + refs);
}

void GrDocumentEditor::SetLibraryMode(bool on) {
  LogEvent("editor-library-mode doc=" + std::to_string(GetReference()) + " on=" + (on ? "1" : "0"));
}

void GrDocumentEditor::SetDirtyGabarit() { LogEvent("dirty-gabarit doc=" + std::to_string(GetReference())); }

void GrDocumentEditor::UpdateAllViews(int hint) {
  LogEvent("update-views doc=" + std::to_string(GetReference()) + " hint=" + std::to_string(hint));
}

void MdViewEditor::ReInitBuildQuickSearcherObj() {
  MdAbstractView* view = GetDocView();
  LogEvent("quick-searcher view=" + std::to_string(view ? view->GetNumber() : -1));
}

bool GetLayoutScaleCoeff(MdViewEditor* view, double base, double& k, const GkMatrix*) {
  MdAbstractView* docView = view ? view->GetDocView() : nullptr;
  if (!docView || !core().dimensionLayoutScaling)
    return false;
  const double scale = docView->GetGeoScale();
  if (scale <= 0)
    return false;
  k = base / scale;
  return true;
}

bool SetDimensionLayoutScaling(bool scale) {
  const bool was = core().dimensionLayoutScaling;
  core().dimensionLayoutScaling = scale;
  LogEvent(std::string("dimension-layout-scaling=") + (scale ? "1" : "0"));
  return was;
}
