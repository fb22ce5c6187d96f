// One Tarven layer of one view as the export writes it: its name made fit
// for a drawing, its visibility, background state and colour.
#pragma once

#include <QV/Wrapper/OdString.h>
#include <tvapi/tvapi.h>

#include <cstdint>
#include <string>

using MoLayerId = int;

class MdDocumentView;
class MdLayer;

class ExpLayer {
 public:
  struct ExpLayerState {
    ExpLayerState() = default;
    ExpLayerState(int nView, int nLayer);
    ExpLayerState(const tvapi::IViewPtr& view, const tvapi::ILayerPtr& layer) { Init(view, layer); }
    void Init(const tvapi::IViewPtr& view, const tvapi::ILayerPtr& layer);
    // A layer an inserted view brings, in that view.
    ExpLayerState(const MdDocumentView* view, const MdLayer* layer) { Init(view, layer); }
    void Init(const MdDocumentView* view, const MdLayer* layer);
    // Characters a drawing does not take in a layer name become "~".
    void SetName(const std::wstring& name);

    bool m_bInvisible = false;
    bool m_bBackground = false;
    uint32_t m_crColor = 0;
    OdString m_strName;
    OdString m_strViewName;
  };

  ExpLayer() = default;
  ExpLayer(int nView, int nLayer);
  ExpLayer(const tvapi::IViewPtr& view, const tvapi::ILayerPtr& layer);
  // Keyed by the model ids of the inserted view and its layer.
  ExpLayer(const MdDocumentView* view, const MdLayer* layer);

  bool operator==(const ExpLayer& other) const;
  bool operator<(const ExpLayer& other) const;

  ExpLayerState m_layerState;
  MoLayerId m_viewId = 0;
  MoLayerId m_layerId = 0;
};
