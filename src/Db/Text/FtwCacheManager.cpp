/*
 * Wraps a FreeType cache manager and the character-map cache made from it. The constructor creates
 * them in that order and keeps the first error, after which lookups fail without calling FreeType.
 */
#include "Text/FtwCacheManager.h"

#include "Text/FreeTypeCalls.h"

namespace textmetrics {

FtwCacheManager::FtwCacheManager(FT_Library library, FT_UInt maxFaces, FTC_Face_Requester requester,
                                 FT_Pointer requestData) {
  if (library == nullptr) {
    m_error = FT_Err_Invalid_Library_Handle;
    return;
  }
  // The zeros leave the size and byte limits at FreeType's defaults.
  m_error = ft::Manager_New(library, maxFaces, 0, 0, requester, requestData, &m_manager);
  if (m_error != 0) {
    m_manager = nullptr;
    return;
  }
  m_error = ft::CMapCache_New(m_manager, &m_cmaps);
  // The manager is kept even so, and the destructor still frees it.
  if (m_error != 0)
    m_cmaps = nullptr;
}

FtwCacheManager::~FtwCacheManager() {
  // The character-map cache belongs to the manager.
  if (m_manager != nullptr)
    ft::Manager_Done(m_manager);
}

FT_Error FtwCacheManager::LookupFace(FTC_FaceID faceId, FT_Face* face) {
  if (!IsValid())
    return FT_Err_Invalid_Cache_Handle;
  return ft::Manager_LookupFace(m_manager, faceId, face);
}

FT_Error FtwCacheManager::LookupSize(FTC_Scaler scaler, FT_Size* size) {
  if (!IsValid())
    return FT_Err_Invalid_Cache_Handle;
  return ft::Manager_LookupSize(m_manager, scaler, size);
}

FT_UInt FtwCacheManager::GetGlyphIndex(FTC_FaceID faceId, int charmapIndex, FT_UInt32 character) {
  // Tested before validity, so a face without a map gets its code back even when the cache could
  // not be made.
  if (charmapIndex < 0)
    return character;
  if (!IsValid())
    return 0;
  return ft::CMapCache_Lookup(m_cmaps, faceId, charmapIndex, character);
}

void FtwCacheManager::RemoveFaceID(FTC_FaceID faceId) {
  if (m_manager != nullptr)
    ft::Manager_RemoveFaceID(m_manager, faceId);
}

}  // namespace textmetrics
