#include "Document.h"

#include <tarven/Core2D.h>

#include <algorithm>
#include <limits>
#include <optional>

namespace tvhost::model {
namespace {

class ViewRecord;
class LayerRecord;

extern const RecordType kViewType;
extern const RecordType kLayerType;

class LayerRecord final : public DrawingRecord<tvapi::ILayer> {
 public:
  explicit LayerRecord(Store& store) : DrawingRecord(kLayerType, store) {}
  TVHOST_RECORD_FACES(LayerRecord, tvapi::ILayer, tvapi::IDrawingObject, tvapi::ITarvenAPIObject)

  int GetLayerNumber() override { return GetNumber(); }
  int GetNumber() override { return int(integer("number")); }
  bool SetNumber(int number) override;
  std::wstring GetName() override { return text("name"); }
  void SetName(const std::wstring& name) override { setText("name", name); }
  uint32_t GetColor() override { return uint32_t(integer("color")); }
  void SetColor(uint32_t color) override { setInt("color", color); }
  bool GetVisible() override { return boolean("visible", true); }
  void SetVisible(bool visible) override { setBool("visible", visible); }
  unsigned GetState() override { return unsigned(integer("state")); }
  void SetState(unsigned flags) override { setInt("state", flags); }
  std::wstring GetDescription() override { return text("description"); }
  void SetDescription(const std::wstring& description) override { setText("description", description); }
  bool GetPrintable() override { return boolean("printable", true); }
  void SetPrintable(bool printable) override { setBool("printable", printable); }
  bool SetCurrent() override;
};

std::vector<LayerRecord*> layersOf(const Record& view) {
  std::vector<LayerRecord*> layers;
  if (view.store())
    for (LayerRecord* layer : recordsOf<LayerRecord>(*view.store(), kLayerType))
      if (layer->ref("view") == &view)
        layers.push_back(layer);
  return layers;
}

LayerRecord* layerNumbered(const Record& view, int number) {
  for (LayerRecord* layer : layersOf(view))
    if (layer->GetNumber() == number)
      return layer;
  return nullptr;
}

// One above the highest of the numbers; null when that is no int.
template <class R>
std::optional<int> nextNumber(const std::vector<R*>& numbered) {
  int64_t next = 0;
  for (R* r : numbered)
    next = std::max<int64_t>(next, int64_t(r->GetNumber()) + 1);
  if (next > std::numeric_limits<int>::max())
    return std::nullopt;
  return int(next);
}

LayerRecord* addLayer(Record& view) {
  const auto number = nextNumber(layersOf(view));
  if (!number)
    return nullptr;
  auto* layer = makeRecord<LayerRecord>(*view.store());
  layer->setRef("view", &view);
  layer->setInt("number", *number);
  return layer;
}

class LayersObject final : public Counted, public tvapi::ILayers {
 public:
  explicit LayersObject(Record& view) : view_(&view) {}
  TVHOST_FACES(LayersObject, tvapi::ILayers, tvapi::ITarvenAPIObject)
  bool IsValid() override { return view_->store() != nullptr; }
  tvapi::IApplicationPtr GetApplication() override { return applicationPtr(); }

  std::size_t GetCount() override { return layersOf(*view_).size(); }
  tvapi::ILayerPtr GetItem(std::size_t index) override {
    const auto layers = layersOf(*view_);
    return index < layers.size() ? layers[index] : nullptr;
  }
  tvapi::ILayerPtr GetLayer(int number) override { return layerNumbered(*view_, number); }
  tvapi::ILayerPtr Add() override { return view_->store() ? addLayer(*view_) : nullptr; }
  bool Remove(const tvapi::ILayerPtr& layer) override;

 private:
  Ref<Record> view_;
};

// The drawn objects of a view, in the order they were made.
std::vector<tvapi::IDrawingObject*> objectsOf(const Record& view) {
  std::vector<tvapi::IDrawingObject*> objects;
  if (!view.store())
    return objects;
  // A macro's objects are drawn through the macro.
  const std::unordered_set<const Record*> members = macroMemberObjects(*view.store());
  const bool registered = CECore::IsRegisterTmpObj();
  for (const RecordRef& ref : view.store()->records()) {
    Record* record = ref.get();
    if (!record || dynamic_cast<LayerRecord*>(record) || !record->get("layer") || viewOf(*record) != &view)
      continue;
    if (members.count(record) != 0)
      continue;
    // While temporary objects are not registered, those of a temporary
    // group not put into the drawing are Tarven's working objects only.
    if (!registered && record->type().find("group") >= 0)
      if (const Record* group = record->ref("group");
          group && group->boolean("temporary") && group->integer("state") != 3)
        continue;
    if (auto* object = dynamic_cast<tvapi::IDrawingObject*>(record))
      objects.push_back(object);
  }
  return objects;
}

class ViewRecord final : public DrawingRecord<tvapi::IView>,
                         public tvapi::IDrawingContainer,
                         public tvapi::ISymbols2DContainer {
 public:
  explicit ViewRecord(Store& store) : DrawingRecord(kViewType, store) {}
  TVHOST_RECORD_FACES(ViewRecord, tvapi::IView, tvapi::IDrawingObject, tvapi::ITarvenAPIObject,
                      tvapi::IDrawingContainer, tvapi::ISymbols2DContainer)

  int GetLayerNumber() override { return GetCurrentLayerNumber(); }
  int GetNumber() override { return int(integer("number")); }
  bool SetNumber(int number) override {
    if (!store())
      return false;
    for (ViewRecord* view : recordsOf<ViewRecord>(*store(), kViewType))
      if (view != this && view->GetNumber() == number)
        return false;
    setInt("number", number);
    return true;
  }
  std::wstring GetName() override { return text("name"); }
  void SetName(const std::wstring& name) override { setText("name", name); }
  double GetX() override { return real("x"); }
  void SetX(double x) override { setReal("x", x); }
  double GetY() override { return real("y"); }
  void SetY(double y) override { setReal("y", y); }
  double GetScale() override { return real("scale", 1); }
  void SetScale(double scale) override { setReal("scale", scale); }
  double GetAngle() override { return real("angle"); }
  void SetAngle(double angle) override { setReal("angle", angle); }
  tvapi::ILayersPtr GetLayers() override { return new LayersObject(*this); }
  int GetCurrentLayerNumber() override { return int(integer("currentLayer")); }
  bool SetCurrentLayerNumber(int number) override {
    if (!layerNumbered(*this, number))
      return false;
    setInt("currentLayer", number);
    return true;
  }

  long GetObjectsCount() override { return long(objectsOf(*this).size()); }
  unsigned GetState() override { return unsigned(integer("state")); }
  void SetState(unsigned flags) override { setInt("state", flags); }
  // A break hides the stretch between two abscissae and closes the view up
  // over it; it turns nothing and scales nothing.
  void ConvertPointByBreaks(double& x, double&) override {
    const double from = real("breakFrom"), to = real("breakTo");
    if (from >= to || x <= from)
      return;
    x = x >= to ? x - (to - from) : from;
  }
  void ConvertAngleByBreaks(double&) override {}
  double GetBreaksScale() override { return 1.0; }
  std::vector<tvapi::IDrawingObjectPtr> GetObjects(const std::vector<int>& kinds) override {
    std::vector<tvapi::IDrawingObjectPtr> objects;
    // The host tells no kinds apart: only the whole list is answered.
    if (std::find(kinds.begin(), kinds.end(), int(tvapi::tvAllObj)) == kinds.end())
      return objects;
    for (tvapi::IDrawingObject* object : objectsOf(*this))
      objects.emplace_back(object);
    return objects;
  }

  tvapi::IPointsPtr GetPoints() override { return pointsOf(*this); }
  tvapi::ILineSegmentsPtr GetLineSegments() override { return lineSegmentsOf(*this); }
  tvapi::IArcsPtr GetArcs() override { return arcsOf(*this); }
  tvapi::ICirclesPtr GetCircles() override { return circlesOf(*this); }
  tvapi::ILinesPtr GetLines() override { return constructionLinesOf(*this); }
  tvapi::IEllipsesPtr GetEllipses() override { return ellipsesOf(*this); }
  tvapi::IEllipseArcsPtr GetEllipseArcs() override { return ellipseArcsOf(*this); }
  tvapi::INurbsCurvesPtr GetNurbsCurves() override { return nurbsCurvesOf(*this); }
  tvapi::IColouringsPtr GetColourings() override { return colouringsOf(*this); }
  tvapi::IMacroObjectsPtr GetMacroObjects() override { return macrosOf(*this); }
  tvapi::IDrawingTextsPtr GetDrawingTexts() override { return textsOf(*this); }
  tvapi::IRastersPtr GetRasters() override { return rastersOf(*this); }
  tvapi::IHatchesPtr GetHatches() override { return hatchesOf(*this); }
  tvapi::IInsertionObjectsPtr GetInsertionObjects() override { return insertionsOf(*this); }
  tvapi::ILineDimensionsPtr GetLineDimensions() override { return lineDimensionsOf(*this); }
  tvapi::IAngleDimensionsPtr GetAngleDimensions() override { return angleDimensionsOf(*this); }
  tvapi::IDiametralDimensionsPtr GetDiametralDimensions() override { return diametralDimensionsOf(*this); }
  tvapi::IRadialDimensionsPtr GetRadialDimensions() override { return radialDimensionsOf(*this); }
  tvapi::ITolerancesPtr GetTolerances() override { return tolerancesOf(*this); }
  tvapi::IAxisLinesPtr GetAxisLines() override { return axisLinesOf(*this); }
  tvapi::ILeadersPtr GetLeaders() override { return leadersOf(*this); }
  tvapi::IDrawingTablesPtr GetDrawingTables() override { return tablesOf(*this); }
};

bool LayerRecord::SetCurrent() {
  auto* view = dynamic_cast<ViewRecord*>(ref("view"));
  return store() && view && view->SetCurrentLayerNumber(GetNumber());
}

bool LayerRecord::SetNumber(int number) {
  Record* view = ref("view");
  if (!store() || !view)
    return false;
  LayerRecord* other = layerNumbered(*view, number);
  if (other && other != this)
    return false;
  auto* owner = dynamic_cast<ViewRecord*>(view);
  if (owner && owner->GetCurrentLayerNumber() == GetNumber())
    owner->setInt("currentLayer", number);
  setInt("number", number);
  return true;
}

bool LayersObject::Remove(const tvapi::ILayerPtr& layer) {
  auto* record = dynamic_cast<LayerRecord*>(layer.get());
  auto* view = dynamic_cast<ViewRecord*>(view_.get());
  if (!record || !view || !record->store() || record->ref("view") != view ||
      layersOf(*view).size() < 2 || record->GetNumber() == view->GetCurrentLayerNumber())
    return false;
  record->store()->erase({record});
  return true;
}

std::vector<ViewRecord*> viewsOf(const Store& store) { return recordsOf<ViewRecord>(store, kViewType); }

class ViewsObject final : public Counted, public tvapi::IViews {
 public:
  explicit ViewsObject(DocumentObject& document) : document_(&document) {}
  TVHOST_FACES(ViewsObject, tvapi::IViews, tvapi::ITarvenAPIObject)
  bool IsValid() override { return document_->IsValid(); }
  tvapi::IApplicationPtr GetApplication() override { return applicationPtr(); }

  std::size_t GetCount() override { return viewsOf(*document_).size(); }
  tvapi::IViewPtr GetItem(std::size_t index) override {
    const auto views = viewsOf(*document_);
    return index < views.size() ? views[index] : nullptr;
  }
  tvapi::IViewPtr GetView(int number) override {
    for (ViewRecord* view : viewsOf(*document_))
      if (view->GetNumber() == number)
        return view;
    return nullptr;
  }
  tvapi::IViewPtr Add() override {
    if (!document_->IsValid())
      return nullptr;
    return static_cast<ViewRecord*>(addView(*document_));
  }
  tvapi::IViewPtr GetActiveView() override {
    return static_cast<ViewRecord*>(activeView(*document_));
  }
  bool SetActiveView(const tvapi::IViewPtr& view) override {
    auto* record = dynamic_cast<ViewRecord*>(view.get());
    if (!record || record->store() != document_.get())
      return false;
    for (ViewRecord* other : viewsOf(*document_))
      if (other != record && other->boolean("active"))
        other->setBool("active", false);
    record->setBool("active", true);
    return true;
  }

 private:
  Ref<DocumentObject> document_;
};

class ViewsManagerObject final : public Counted, public tvapi::IViewsAndLayersManager {
 public:
  explicit ViewsManagerObject(DocumentObject& document) : document_(&document) {}
  TVHOST_FACES(ViewsManagerObject, tvapi::IViewsAndLayersManager)
  tvapi::IViewsPtr GetViews() override { return new ViewsObject(*document_); }

 private:
  Ref<DocumentObject> document_;
};

const RecordType kViewType("View",
                           {{"number", Kind::Int},
                            {"associative", Kind::Bool},
                            {"assocObjects", Kind::Reals},
                            {"assocBoundary", Kind::Text},
                            {"name", Kind::Text},
                            {"x", Kind::Real},
                            {"y", Kind::Real},
                            {"scale", Kind::Real},
                            {"angle", Kind::Real},
                            {"active", Kind::Bool},
                            {"currentLayer", Kind::Int},
                            {"param", Kind::Int},
                            {"breakFrom", Kind::Real},
                            {"breakTo", Kind::Real},
                            {"state", Kind::Int},
                            {"breakAreas", Kind::Reals}},
                           [](Store& store) -> Record* { return makeRecord<ViewRecord>(store); });

const RecordType kLayerType("Layer",
                            {{"view", Kind::Ref, "View"},
                             {"number", Kind::Int},
                             {"name", Kind::Text},
                             {"color", Kind::Int},
                             {"visible", Kind::Bool},
                             {"param", Kind::Int},
                             {"state", Kind::Int},
                             {"description", Kind::Text},
                             {"printable", Kind::Bool},
                             {"external", Kind::Bool},
                             {"externalPrefix", Kind::Text}},
                            [](Store& store) -> Record* { return makeRecord<LayerRecord>(store); });

}  // namespace

int layerNumber(const Record* layer) {
  auto* typed = dynamic_cast<const LayerRecord*>(layer);
  return typed ? int(typed->integer("number")) : -1;
}

Record* addView(DocumentObject& document) {
  const auto number = nextNumber(viewsOf(document));
  if (!number)
    return nullptr;
  const bool first = viewsOf(document).empty();
  auto* view = makeRecord<ViewRecord>(document);
  view->setInt("number", *number);
  if (first)
    view->setBool("active", true);
  view->setInt("currentLayer", 0);
  addLayer(*view)->markUpdated();
  if (first)
    view->markUpdated();
  return view;
}

tvapi::IViewsAndLayersManagerPtr viewsManager(DocumentObject& document) {
  return new ViewsManagerObject(document);
}

Record* activeView(const Store& store) {
  for (ViewRecord* view : viewsOf(store))
    if (view->boolean("active"))
      return view;
  return nullptr;
}

Record* currentLayer(Record& view) {
  auto* typed = dynamic_cast<ViewRecord*>(&view);
  return typed ? layerNumbered(view, typed->GetCurrentLayerNumber()) : nullptr;
}

Record* layerOfView(const Record& view, int number) { return layerNumbered(view, number); }

Record* viewOf(const Record& object) {
  if (auto* layer = dynamic_cast<const LayerRecord*>(&object))
    return layer->ref("view");
  if (const Value* layer = object.get("layer"))
    if (Record* record = std::get<RecordRef>(*layer).get())
      return record->ref("view");
  return nullptr;
}

}  // namespace tvhost::model
