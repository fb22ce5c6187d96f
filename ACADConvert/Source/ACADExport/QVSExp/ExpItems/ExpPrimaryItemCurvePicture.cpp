// Curves whose line style draws pictures (fragments or symbols) along them:
// the host breaks them down, the pictures included.
#include "ExpPrimaryItemCurve.h"

#include "LibFunc/LibFunk.h"

#include <tarven/ApiCore.h>
#include <tarven/Core2D.h>

bool ExpPrimaryItemCurve::IsPictureCurveStyle() const {
  const TaCurve* curve = TarvenObject_cast<TaCurve>(tvapi::ITarvenAPIObjectPtr(m_obj));
  if (!curve)
    return false;
  tvapi::ICurveStylePtr style = LibFunc::GetCurveStyle(api_core::ConvertLbStyle(curve->GetStyle()));
  if (!style || style->GetKind() != 1)
    return false;
  const int count = style->GetElementCount();
  for (int i = 0; i < count; ++i)
    if (style->IsFragmentElement(i) || style->IsSymbolElement(i))
      return true;
  return false;
}
