// FontsManager: the catalogue of font faces, by file stem and by family
// name, built from the scanned folders at the first lookup.
#pragma once

#include "Text/FontDescriptor.h"
#include "Text/FontFaceCache.h"
#include "Text/FontNames.h"
#include "Text/FontScanner.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <deque>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace textmetrics {

class FontsManager {
 public:
  // Scans "/usr/share/fonts/", "/usr/local/share/fonts/",
  // "~/.local/share/fonts/" and "~/.fonts/", with the faces of files
  // already opened by an earlier catalogue from the default cache file.
  explicit FontsManager(FT_Library library);
  // Scans the given folders instead; a leading "~" is the home folder.
  FontsManager(FT_Library library, std::vector<std::wstring> folders);
  // With that cache file; an empty path keeps nothing between catalogues.
  FontsManager(FT_Library library, std::vector<std::wstring> folders, std::filesystem::path cacheFile);
  FontsManager(const FontsManager&) = delete;
  FontsManager& operator=(const FontsManager&) = delete;

  // The next lookup builds the catalogue again.
  void AddFontAccessor(FontAccessor accessor);
  // Registers the faces of every file found that is not registered yet;
  // 12 when the scan found no font file.
  int LoadFontDescriptor();
  // 0 with the face of that stem or family that has the wanted bold and
  // italic, 7 with the nearest other face, 4 without a face.
  int GetFontDescriptor(const wchar_t* name, bool bold, bool italic, const FontDescriptor*& descriptor);

  bool IsValid() const { return m_library != nullptr && m_error == 0; }
  int error() const { return m_error; }
  bool loaded() const { return m_loaded; }
  size_t faceCount() const { return m_descriptors.size(); }
  // The font files this catalogue opened to learn their faces.
  size_t filesOpened() const { return m_filesOpened; }

 private:
  using Descriptors = std::vector<FontDescriptor*>;

  void registerFile(const std::filesystem::path& file);
  void registerFace(const std::wstring& stem, std::unique_ptr<FontDescriptor> descriptor);
  // The catalogue's answer, as GetFontDescriptor gives it.
  int findFontDescriptor(const wchar_t* name, bool bold, bool italic, const FontDescriptor*& descriptor) const;

  FT_Library m_library;
  std::unordered_map<std::wstring, Descriptors, NoCaseWstringHash, NoCaseWstringEqual> m_byStem;
  std::unordered_map<std::wstring, std::vector<std::wstring>, NoCaseWstringHash, NoCaseWstringEqual> m_byFamily;
  FontScanner m_scanner;
  FontFaceCache m_cache;
  size_t m_filesOpened = 0;
  bool m_loaded = false;
  int m_error = 0;
  std::deque<std::unique_ptr<FontDescriptor>> m_descriptors;
  // Files already registered, so a rebuild adds only new ones.
  std::set<std::filesystem::path> m_files;
  // Answers by name as asked, bold and italic; the catalogue alone decides
  // them, so a rebuild forgets them. Texts ask for the same few fonts
  // thousands of times.
  std::unordered_map<std::wstring, std::pair<int, const FontDescriptor*>> m_answers;
};

}  // namespace textmetrics
