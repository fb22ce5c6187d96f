// True ids: a local id names the active document's own curve style of the
// same low part, when the document has one.
#include <tarven/CurveStylesBank.h>
#include <tarven/WsStylesBank.h>
#include <tvapi/tvapi.h>

// An id that is null or not local comes back as it is, and so does a local one when no document is
// active or no style fits. Otherwise the first curve style of the active document that is neither
// system nor local and has the same Number() is taken.
WsStyleId GrCurveStylesBank::GetTrueId(WsStyleId id) const {
  if (id.IsNull() || id.GetKind() != WsStyleId::cs_local)
    return id;
  tvapi::IApplication* app = GetTarvenApplication();
  tvapi::IStylesManagerPtr styles(app ? app->GetActiveDocument() : nullptr);
  tvapi::IStylesPtr curves = styles ? styles->GetCurveStyles() : nullptr;
  for (std::size_t i = 0, n = curves ? curves->GetCount() : 0; i < n; ++i) {
    tvapi::ICurveStylePtr curve{curves->GetItem(i)};
    if (!curve)
      continue;
    const WsStyleId own(uint16_t(curve->GetNumber()));
    if (!own.IsSystem() && own.GetKind() != WsStyleId::cs_local && own.Number() == id.Number())
      return own;
  }
  return id;
}

// The three int arguments play no part. Names are compared exactly, the first match wins, and no
// match gives a default WsStyleId.
WsStyleId GrCurveStylesBank::FindStyle(const std::wstring& name, int, int, int) const {
  tvapi::IApplication* app = GetTarvenApplication();
  tvapi::IStylesManagerPtr styles(app ? app->GetActiveDocument() : nullptr);
  tvapi::IStylesPtr curves = styles ? styles->GetCurveStyles() : nullptr;
  for (std::size_t i = 0, n = curves ? curves->GetCount() : 0; i < n; ++i) {
    tvapi::ICurveStylePtr curve{curves->GetItem(i)};
    // A system style keeps its id; another keeps only its Number() and becomes local, the form
    // GetTrueId resolves.
    if (curve && curve->GetName() == name)
      return WsStyleId(uint16_t(curve->GetNumber())).IsSystem()
                 ? WsStyleId(uint16_t(curve->GetNumber()))
                 : WsStyleId(WsStyleId(uint16_t(curve->GetNumber())).Number(), WsStyleId::cs_local);
  }
  return WsStyleId();
}
