// The layers that views of other documents inserted into a view bring.
#include "ExpDocument.h"

#include <tarven/Core2D.h>
#include <tarven/MdInsertedView.h>

#include <vector>

void ExpDocument::AddlayersOfInsertViews(const tvapi::IViewPtr& view, OdDbDatabasePtr& pDb, LayerMergeMap& map) {
  tvapi::IDrawingContainerPtr container{view};
  if (!container)
    return;
  for (const tvapi::IDrawingObjectPtr& object : container->GetObjects({tvapi::tvAllObj})) {
    const auto* inserted =
        object ? dynamic_cast<const MdInsertedView*>(TarvenObject_castBase(tvapi::ITarvenAPIObjectPtr(object)))
               : nullptr;
    if (!inserted)
      continue;
    // Copies: the host's model object lives only until it is asked again.
    const MdDocumentView insertedView = inserted->GetDocumentView();
    const std::vector<MdLayer> layers = inserted->GetLayerList();
    // Keyed by model ids: the numbers of the inserted layers are their own
    // document's and may repeat the view's.
    for (const MdLayer& layer : layers)
      AddLayer(pDb, insertedView.GetId(), layer.GetId(), ExpLayer(&insertedView, &layer), map);
  }
}
