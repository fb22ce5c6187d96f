// Curves an import drew in a style of a library carry the style's local id;
// the export writes every style under the one id the document knows it by.
#include "ExpSampleItemFactory.h"

#include <tarven/Core2D.h>
#include <tarven/CurveStylesBank.h>

bool ExpBaseFactory::RepairLocalCurveStyle(const tvapi::IAPIObjectPtr& objItem) {
  TaCurve* curve = objItem ? TarvenObject_cast<TaCurve>(tvapi::ITarvenAPIObjectPtr(objItem)) : nullptr;
  if (!curve || curve->GetStyle().GetKind() != WsStyleId::cs_local)
    return false;
  const WsStylesBank& bank = GetGrCurveStylesBank();
  const WsStyleId trueId = bank.GetTrueId(curve->GetStyle());
  if (trueId.value == curve->GetStyle().value)
    return false;
  curve->SetStyle(trueId);
  return true;
}
