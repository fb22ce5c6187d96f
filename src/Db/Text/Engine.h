// Engine: the text-metrics engine behind the flat interface's handle. It
// finds a face in its catalogue, gets it from FreeType's cache and sums the
// glyph advances and kerning of a text.
#pragma once

#include <QV/Db/TextMetrics.h>

#include "Text/FontsManager.h"
#include "Text/FtwCacheManager.h"
#include "Text/FtwLibrary.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class QVFont;

namespace textmetrics {

class EngineFont;

class Engine {
 public:
  // The result codes of the flat interface.
  enum Result : int {
    kOk = 0,
    kNotFound = 4,
    kNoFaceOrSize = 8,
    kEngineFailed = 10,
    kGlyphFailed = 12,
  };

  // The standard font folders.
  Engine();
  // Only the given folders (a leading "~" is the home folder).
  explicit Engine(std::vector<std::wstring> folders);
  // With that file caching the faces of the files opened (none when empty).
  Engine(std::vector<std::wstring> folders, std::filesystem::path faceCache);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* fromHandle(void* handle) { return static_cast<Engine*>(handle); }

  bool IsValid() const;
  int error() const { return m_error; }

  int GetParametrs(const tu_text_s_& request, tu_text_param_s_& answer);
  int AddFontSources(const wchar_t* const* paths, int count);
  int GetCachedFace(const FontDescriptor& descriptor, FT_Face& face, FT_Size& size);

  // The font object of the face a lookup finds, owned by the engine; null
  // when none is found.
  QVFont* GetFont(const wchar_t* name, bool bold, bool italic);
  // Whether the face's character map has a glyph for the character; false
  // for a face without a character map.
  bool HasCharacter(const FontDescriptor& descriptor, wchar_t ch);

  FontsManager* fonts() const { return m_fonts.get(); }

 private:
  static FT_Error requestFace(FTC_FaceID faceId, FT_Library library, FT_Pointer data, FT_Face* face);
  void start(std::unique_ptr<FontsManager> fonts);

  // Destroyed in the opposite order: fonts, cache, catalogue, library.
  FtwLibrary m_library;
  std::unique_ptr<FontsManager> m_fonts;
  std::unique_ptr<FtwCacheManager> m_cache;
  int m_error = 0;
  std::map<const FontDescriptor*, std::unique_ptr<EngineFont>> m_fontObjects;
};

}  // namespace textmetrics
