// Tarven's application object, fetched once for the whole plug-in.
#pragma once

#include <tvapi/tvapi.h>

class TAPILoader {
 public:
  static TAPILoader* instance();

  TAPILoader();
  ~TAPILoader();
  TAPILoader(const TAPILoader&) = delete;
  TAPILoader& operator=(const TAPILoader&) = delete;

  // The application itself, no reference added; null without Tarven.
  tvapi::IApplication* GetTApp();
  // The application's active document; empty without Tarven or document.
  tvapi::SmartPtr<tvapi::ITarvenDocument> GetDocument();
};
