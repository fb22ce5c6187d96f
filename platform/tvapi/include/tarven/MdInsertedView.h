// A view of another document inserted into a view: the model object of
// type ot_insertedView, with the view and the layers it brings.
#pragma once

#include <tarven/Core2D.h>
#include <tarven/MdDocumentView.h>
#include <tarven/MdLayer.h>

#include <utility>
#include <vector>

class MdInsertedView : public MdViewObj {
 public:
  MdInsertedView(MdDocumentView view, std::vector<MdLayer> layers)
      : MdViewObj(ot_insertedView), m_view(std::move(view)), m_layers(std::move(layers)) {}
  bool IsEmpty() const override { return false; }
  const MdDocumentView& GetDocumentView() const { return m_view; }
  const std::vector<MdLayer>& GetLayerList() const { return m_layers; }

 private:
  MdDocumentView m_view;
  std::vector<MdLayer> m_layers;
};
