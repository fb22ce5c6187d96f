/*
 * Holds one application pointer for the whole program: building a loader fetches it when it is
 * null, destroying one clears it, and both getters answer from it.
 */
#include "TAPI/TAPILoader.h"

namespace {

tvapi::IApplication* tarvenAPI = nullptr;

}  // namespace

TAPILoader* TAPILoader::instance() {
  static TAPILoader loader;
  return &loader;
}

TAPILoader::TAPILoader() {
  if (!tarvenAPI)
    tarvenAPI = GetTarvenApplication();
}

TAPILoader::~TAPILoader() { tarvenAPI = nullptr; }

tvapi::IApplication* TAPILoader::GetTApp() { return tarvenAPI; }

tvapi::SmartPtr<tvapi::ITarvenDocument> TAPILoader::GetDocument() {
  if (!tarvenAPI)
    return nullptr;
  return tarvenAPI->GetActiveDocument();
}
