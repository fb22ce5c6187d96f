// FtwCacheManager: FreeType's cache of faces and sizes with its character-map
// cache. The face identifiers it hands to the face requester are the
// addresses of the engine's font descriptors.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H

namespace textmetrics {

class FtwCacheManager {
 public:
  FtwCacheManager(FT_Library library, FT_UInt maxFaces, FTC_Face_Requester requester, FT_Pointer requestData);
  ~FtwCacheManager();
  FtwCacheManager(const FtwCacheManager&) = delete;
  FtwCacheManager& operator=(const FtwCacheManager&) = delete;

  bool IsValid() const { return m_manager != nullptr && m_cmaps != nullptr && m_error == 0; }
  FT_Error error() const { return m_error; }

  FT_Error LookupFace(FTC_FaceID faceId, FT_Face* face);
  FT_Error LookupSize(FTC_Scaler scaler, FT_Size* size);
  // The character code itself for a face without a character map; 0 when
  // the map has no glyph for it.
  FT_UInt GetGlyphIndex(FTC_FaceID faceId, int charmapIndex, FT_UInt32 character);
  void RemoveFaceID(FTC_FaceID faceId);

 private:
  FTC_Manager m_manager = nullptr;
  FTC_CMapCache m_cmaps = nullptr;
  FT_Error m_error = 0;
};

}  // namespace textmetrics
