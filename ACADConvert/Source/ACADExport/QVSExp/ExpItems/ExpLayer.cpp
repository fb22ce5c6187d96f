/*
 * Collects what a drawing layer needs from a Tarven layer and its view, reading either the API
 * objects or the model objects. Numbers are first resolved to API objects by viewOf and layerOf;
 * both Init overloads then apply the same rules for visibility, background, colour and names. If
 * the view or the layer is missing, the object keeps its default values and no error is raised, so
 * callers see an empty name and zero ids.
 */
#include "ExpLayer.h"

#include "ExpResource.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <tarven/Core2D.h>
#include <tarven/MdDocumentView.h>
#include <tarven/MdLayer.h>
#include <tarven/Resources.h>

#include <tuple>

namespace {

constexpr unsigned IDS_LAYER = 54;
constexpr unsigned IDS_VIEW = 55;
constexpr wchar_t kNotInLayerNames[] = L"<>/\\\":;?*|,='`\n";

// The view of that number, else the view of the layer of that number.
tvapi::IViewPtr viewOf(int nView, int nLayer) {
  // A view found by its number is taken without asking whether it holds nLayer; if it does not,
  // layerOf returns null later and the state stays at its defaults.
  if (tvapi::IViewPtr view = LibFunc::GeView(nView))
    return view;
  tvapi::ILayerPtr layer = LibFunc::GeLayer(nLayer);
  if (!layer)
    return nullptr;
  tvapi::IViewsPtr views = LibFunc::GeViews();
  for (std::size_t i = 0; views && i < views->GetCount(); ++i) {
    tvapi::IViewPtr view = views->GetItem(i);
    tvapi::ILayersPtr layers = view ? view->GetLayers() : nullptr;
    // A matching number is not enough: the view must hold the very layer GeLayer returned, so
    // another view's layer with the same number is passed over.
    if (layers && layers->GetLayer(nLayer) == layer)
      return view;
  }
  return nullptr;
}

// The current flag outweighs the other two: background alone gives true, background with current
// gives false, and no flag at all gives false.
bool inBackground(unsigned flags) {
  return (flags & (MoViewAndLayerState::InvisibleViewLayer | MoViewAndLayerState::BackgroundViewLayer)) != 0 &&
         (flags & MoViewAndLayerState::CurrentViewLayer) == 0;
}

tvapi::ILayerPtr layerOf(const tvapi::IViewPtr& view, int nLayer) {
  tvapi::ILayersPtr layers = view ? view->GetLayers() : nullptr;
  return layers ? layers->GetLayer(nLayer) : nullptr;
}

}  // namespace

ExpLayer::ExpLayerState::ExpLayerState(int nView, int nLayer) {
  const tvapi::IViewPtr view = viewOf(nView, nLayer);
  Init(view, layerOf(view, nLayer));
}

void ExpLayer::ExpLayerState::Init(const tvapi::IViewPtr& view, const tvapi::ILayerPtr& layer) {
  if (!view || !layer)
    return;
  // Tarven shows every layer of a view that reports itself visible.
  m_bInvisible = !layer->GetVisible();
  // Needs m_bInvisible from the line before. A hidden layer is not counted as background, so Init
  // never sets both flags, and a background view is enough to put its visible layers in the
  // background.
  m_bBackground = (inBackground(view->GetState()) || inBackground(layer->GetState())) && !m_bInvisible;
  m_crColor = layer->GetColor();
  std::wstring name = layer->GetName();
  // A layer from another document goes by its source's prefix and its name.
  LtDescriptor* descriptor = LibCECoreFunc::GetObjectDescriptor(tvapi::IAPIObjectPtr(layer));
  if (const MdLayer* model = descriptor ? descriptor->GetMdLayer() : nullptr; model && model->IsExternal())
    name = model->externalPrefix() + name;
  // Tested after the prefix is added, so an unnamed external layer with a prefix goes by the
  // prefix alone and does not get the default name.
  if (name.empty())
    name = ItResId(IDS_LAYER, ModuleInstance()).str();
  SetName(name);
  std::wstring viewName = view->GetName();
  if (viewName.empty())
    viewName = ItResId(IDS_VIEW, ModuleInstance()).str();
  // Stored as it is; the character replacement in SetName applies to layer names only.
  m_strViewName = OdString(viewName.c_str());
}

void ExpLayer::ExpLayerState::Init(const MdDocumentView* view, const MdLayer* layer) {
  if (!view || !layer)
    return;
  m_bInvisible = !layer->IsVisible();
  m_bBackground = (inBackground(view->GetState()) || inBackground(layer->GetState())) && !m_bInvisible;
  m_crColor = layer->GetColor();
  std::wstring name = layer->IsExternal() ? layer->externalPrefix() + layer->GetName() : layer->GetName();
  if (name.empty())
    name = ItResId(IDS_LAYER, ModuleInstance()).str();
  SetName(name);
  std::wstring viewName = view->GetName();
  if (viewName.empty())
    viewName = ItResId(IDS_VIEW, ModuleInstance()).str();
  m_strViewName = OdString(viewName.c_str());
}

// Replaces one character by one, so the length stays the same but different names can meet: "A/B"
// and "A:B" both become "A~B".
void ExpLayer::ExpLayerState::SetName(const std::wstring& name) {
  std::wstring fit = name;
  for (wchar_t& c : fit)
    if (std::wstring_view(kNotInLayerNames).find(c) != std::wstring_view::npos)
      c = L'~';
  m_strName = OdString(fit.c_str());
}

ExpLayer::ExpLayer(int nView, int nLayer) {
  const tvapi::IViewPtr view = viewOf(nView, nLayer);
  const tvapi::ILayerPtr layer = layerOf(view, nLayer);
  if (!view || !layer)
    return;
  m_layerState.Init(view, layer);
  // Taken from the view that was found, not from nView. If view 9 does not exist and layer 4 lies
  // in view 2, m_viewId becomes 2.
  m_viewId = view->GetNumber();
  m_layerId = layer->GetNumber();
}

ExpLayer::ExpLayer(const tvapi::IViewPtr& view, const tvapi::ILayerPtr& layer) {
  if (!view || !layer)
    return;
  m_layerState.Init(view, layer);
  m_viewId = view->GetNumber();
  m_layerId = layer->GetNumber();
}

ExpLayer::ExpLayer(const MdDocumentView* view, const MdLayer* layer) {
  if (!view || !layer)
    return;
  m_layerState.Init(view, layer);
  m_viewId = view->GetId();
  m_layerId = layer->GetId();
}

bool ExpLayer::operator==(const ExpLayer& other) const {
  const ExpLayerState& a = m_layerState;
  const ExpLayerState& b = other.m_layerState;
  return m_viewId == other.m_viewId && m_layerId == other.m_layerId && a.m_bBackground == b.m_bBackground &&
         a.m_bInvisible == b.m_bInvisible && a.m_crColor == b.m_crColor && a.m_strName == b.m_strName &&
         a.m_strViewName == b.m_strViewName;
}

// Looser than operator==: two layers with equal ids but different colours are unequal, yet count
// as one key in a std::map.
bool ExpLayer::operator<(const ExpLayer& other) const {
  return std::tie(m_viewId, m_layerId) < std::tie(other.m_viewId, other.m_layerId);
}
