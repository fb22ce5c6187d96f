/*
 * Measures texts and hands out fonts through FreeType's cache manager. A FontsManager turns a name
 * with its bold and italic flags into a FontDescriptor, whose address serves the cache as face id;
 * requestFace opens the face from the descriptor's stream when the cache asks for it. GetParametrs
 * then loads the glyphs unhinted at one pixel per font unit and scales the sums to the requested
 * size. If the library fails to start, neither manager is created and m_error records it.
 */
#include "Text/Engine.h"

#include "Text/EngineFont.h"
#include "Text/FontNames.h"
#include "Text/FreeTypeCalls.h"

#include <QV/Logger/FileName.h>

#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

namespace fs = std::filesystem;

namespace textmetrics {
namespace {

constexpr FT_UInt kMaxOpenFaces = 5;
// 26.6 fixed point.
constexpr double kSubPixels = 64.0;
// The capital whose height stands in when the font gives none.
constexpr FT_UInt32 kCapitalH = L'H';
constexpr double kCapHeightOfAscender = 0.8;
// The OS/2 table has a capital height from this version on.
constexpr FT_UShort kFirstOs2WithCapHeight = 2;
// FreeType keeps sizes to 16 bits.
constexpr FT_UShort kMaxReferencePixels = 0xFFFF;

// The cache knows a face by this address, and requestFace casts it back, so a descriptor must
// neither move nor die while the cache may still ask for it.
FTC_FaceID faceIdOf(const FontDescriptor& descriptor) { return const_cast<FontDescriptor*>(&descriptor); }

}  // namespace

Engine::Engine() {
  if (m_library.IsValid())
    start(std::make_unique<FontsManager>(m_library.handle()));
  else
    m_error = kEngineFailed;
}

Engine::Engine(std::vector<std::wstring> folders) {
  if (m_library.IsValid())
    start(std::make_unique<FontsManager>(m_library.handle(), std::move(folders)));
  else
    m_error = kEngineFailed;
}

Engine::Engine(std::vector<std::wstring> folders, fs::path faceCache) {
  if (m_library.IsValid())
    start(std::make_unique<FontsManager>(m_library.handle(), std::move(folders), std::move(faceCache)));
  else
    m_error = kEngineFailed;
}

Engine::~Engine() = default;

void Engine::start(std::unique_ptr<FontsManager> fonts) {
  m_fonts = std::move(fonts);
  m_cache = std::make_unique<FtwCacheManager>(m_library.handle(), kMaxOpenFaces, &Engine::requestFace, this);
  if (!m_cache->IsValid())
    m_error = kEngineFailed;
}

bool Engine::IsValid() const {
  return m_error == 0 && m_library.IsValid() && m_fonts && m_fonts->IsValid() && m_cache && m_cache->IsValid();
}

FT_Error Engine::requestFace(FTC_FaceID faceId, FT_Library library, FT_Pointer, FT_Face* face) {
  auto* descriptor = static_cast<FontDescriptor*>(faceId);
  if (descriptor == nullptr || !descriptor->stream || !descriptor->stream->IsValid())
    return FT_Err_Invalid_Stream_Handle;
  FtwStream& stream = *descriptor->stream;
  // A closed stream is reopened here, before FreeType reads from it.
  if (!stream.IsOpen() && stream.Reopen() != 0)
    return FT_Err_Invalid_Stream_Handle;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = stream.record();
  const FT_Error error = ft::Open_Face(library, &args, descriptor->faceIndex, face);
  if (error != 0)
    return error;
  // With a negative or too large index the face keeps the charmap FreeType chose on opening.
  if (descriptor->charmapIndex >= 0 && descriptor->charmapIndex < (*face)->num_charmaps)
    ft::Set_Charmap(*face, (*face)->charmaps[descriptor->charmapIndex]);
  return 0;
}

int Engine::GetCachedFace(const FontDescriptor& descriptor, FT_Face& face, FT_Size& size) {
  if (!m_cache || m_cache->LookupFace(faceIdOf(descriptor), &face) != 0)
    return kNoFaceOrSize;
  // Glyphs are measured unhinted at one em of font units and scaled
  // linearly: hinting at the asked size would round tiny and huge texts.
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0 || face->units_per_EM > kMaxReferencePixels)
    return kNoFaceOrSize;
  // Pixel mode with a height of units_per_EM makes one pixel equal one font unit; a width of 0
  // means the same as the height.
  FTC_ScalerRec scaler{};
  scaler.face_id = faceIdOf(descriptor);
  scaler.width = 0;
  scaler.height = face->units_per_EM;
  scaler.pixel = 1;
  if (m_cache->LookupSize(&scaler, &size) != 0)
    return kNoFaceOrSize;
  // The size lookup can reopen a face the cache has dropped, so the face that owns the size is the
  // one to use.
  face = size->face;
  return kOk;
}

// The answer is written only after the last glyph, so on an error code the caller's structure is
// untouched.
int Engine::GetParametrs(const tu_text_s_& request, tu_text_param_s_& answer) {
  if (!m_fonts)
    return kEngineFailed;
  if (request.fontName == nullptr)
    return kNotFound;
  const FontDescriptor* descriptor = nullptr;
  const int found = m_fonts->GetFontDescriptor(request.fontName, request.bold, request.italic, descriptor);
  if (descriptor == nullptr)
    return found != 0 ? found : kNotFound;
  // Infinity and values that are not a number are refused as well; a size of 0 passes and gives
  // zeros.
  if (!std::isfinite(request.size) || request.size < 0.0)
    return kNoFaceOrSize;

  FT_Face face = nullptr;
  FT_Size size = nullptr;
  if (GetCachedFace(*descriptor, face, size) != kOk)
    return kNoFaceOrSize;
  const double unitsPerEm = face->units_per_EM;
  // From font units, and from 26.6 values at one pixel a font unit.
  const double perUnit = request.size / unitsPerEm;
  // At size 10 and 2048 units per em, an advance of 1024 units arrives as 65536 in 26.6, and 65536
  // / 64 * 10 / 2048 = 5.
  const double perSubPixel = perUnit / kSubPixels;
  const FT_Size_Metrics& metrics = size->metrics;

  double capHeight = 0.0;
  const auto* os2 = static_cast<const TT_OS2*>(ft::Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 != nullptr && os2->version != 0xFFFF && os2->version >= kFirstOs2WithCapHeight && os2->sCapHeight > 0) {
    capHeight = os2->sCapHeight * perUnit;
  } else {
    const FT_UInt capital = descriptor->charmapIndex < 0
                                ? kCapitalH
                                : m_cache->GetGlyphIndex(faceIdOf(*descriptor), descriptor->charmapIndex, kCapitalH);
    if (ft::Load_Glyph(face, capital, FT_LOAD_NO_HINTING) == 0)
      capHeight = face->glyph->metrics.height * perSubPixel;
    else
      capHeight = kCapHeightOfAscender * metrics.ascender * perSubPixel;
  }

  double width = 0.0;
  double top = 0.0;
  double bottom = 0.0;
  FT_UInt previous = 0;
  const bool kerning = FT_HAS_KERNING(face);
  for (const wchar_t* p = request.text != nullptr ? request.text : L""; *p != 0; ++p) {
    const FT_UInt glyph =
        m_cache->GetGlyphIndex(faceIdOf(*descriptor), descriptor->charmapIndex, static_cast<FT_UInt32>(*p));
    double kern = 0.0;
    // No kerning is looked up after glyph 0, the missing character. The unscaled delta is in font
    // units, hence perUnit and not perSubPixel.
    if (previous != 0 && kerning) {
      FT_Vector delta{};
      if (ft::Get_Kerning(face, previous, glyph, FT_KERNING_UNSCALED, &delta) != 0)
        return kGlyphFailed;
      kern = delta.x * perUnit;
    }
    if (ft::Load_Glyph(face, glyph, FT_LOAD_NO_HINTING) != 0)
      return kGlyphFailed;
    const FT_Glyph_Metrics& g = face->glyph->metrics;
    width += g.horiAdvance * perSubPixel + kern;
    // Both extremes start at 0, the baseline, so top is never negative and bottom never positive.
    // A bearing of 10 and a height of 14 give a bottom of -4.
    top = std::max(top, g.horiBearingY * perSubPixel);
    bottom = std::min(bottom, (g.horiBearingY - g.height) * perSubPixel);
    previous = glyph;
  }

  answer.width = width;
  // y_ppem equals units_per_EM here, so this comes out as the requested size.
  answer.emHeight = metrics.y_ppem * perUnit;
  answer.capHeight = capHeight;
  answer.ascender = metrics.ascender * perSubPixel;
  answer.descender = metrics.descender * perSubPixel;
  answer.top = top;
  answer.bottom = bottom;
  answer.lineHeight = metrics.height * perSubPixel;
  return kOk;
}

int Engine::AddFontSources(const wchar_t* const* paths, int count) {
  if (m_fonts == nullptr || paths == nullptr || count <= 0)
    return kOk;
  // The lambda holds the caller's array by pointer, so the array must live as long as the accessor
  // may be called.
  m_fonts->AddFontAccessor([paths, count](std::vector<fs::path>& list) {
    for (int i = 0; i < count; ++i)
      if (paths[i] != nullptr && *paths[i] != 0)
        if (fs::path path = QVFileName::toPath(paths[i]); !path.empty())
          list.push_back(std::move(path));
  });
  return kOk;
}

QVFont* Engine::GetFont(const wchar_t* name, bool bold, bool italic) {
  if (!m_fonts)
    return nullptr;
  const FontDescriptor* descriptor = nullptr;
  m_fonts->GetFontDescriptor(name, bold, italic, descriptor);
  if (descriptor == nullptr)
    return nullptr;
  // One object per descriptor: asking again returns the same pointer, which stays owned by the
  // engine.
  std::unique_ptr<EngineFont>& font = m_fontObjects[descriptor];
  if (!font)
    font = std::make_unique<EngineFont>(*this, *descriptor);
  return font.get();
}

bool Engine::HasCharacter(const FontDescriptor& descriptor, wchar_t ch) {
  if (!m_cache || descriptor.charmapIndex < 0)
    return false;
  // Index 0 is the font's missing glyph.
  return m_cache->GetGlyphIndex(faceIdOf(descriptor), descriptor.charmapIndex, static_cast<FT_UInt32>(ch)) != 0;
}

}  // namespace textmetrics
