/*
 * Opens one FreeType face from a stream and releases it in the destructor. A failed open leaves
 * the handle null and the error set, so check IsValid before using the accessors that read the
 * face; GetCharmapIndex alone also accepts a null face.
 */
#include "Text/FtwFace.h"

#include "Text/FreeTypeCalls.h"
#include "Text/FtwStream.h"

#include FT_TRUETYPE_TABLES_H

namespace textmetrics {
namespace {

constexpr int kRegularWeight = 400;
constexpr int kBoldWeight = 700;
constexpr int kNormalWidth = 5;

const TT_OS2* os2Table(FT_Face face) {
  const auto* os2 = static_cast<const TT_OS2*>(ft::Get_Sfnt_Table(face, FT_SFNT_OS2));
  // Version 0xFFFF marks a table FreeType made up for a font without one.
  return os2 != nullptr && os2->version != 0xFFFF ? os2 : nullptr;
}

}  // namespace

FtwFace::FtwFace(FT_Library library, FtwStream& stream, FT_Long faceIndex) {
  if (library == nullptr) {
    m_error = FT_Err_Invalid_Library_Handle;
    return;
  }
  if (!stream.IsValid()) {
    m_error = FT_Err_Invalid_Stream_Handle;
    return;
  }
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  // FreeType keeps this record for later reads, so the stream must outlive the face.
  args.stream = stream.record();
  m_error = ft::Open_Face(library, &args, faceIndex, &m_face);
  if (m_error != 0)
    m_face = nullptr;
}

FtwFace::~FtwFace() {
  if (m_face != nullptr)
    ft::Done_Face(m_face);
}

int FtwFace::GetCharmapIndex() const {
  // FtwCacheManager::GetGlyphIndex takes a negative index to mean that character codes are glyph
  // indexes.
  if (m_face == nullptr || m_face->charmap == nullptr)
    return -1;
  return ft::Get_Charmap_Index(m_face->charmap);
}

int FtwFace::WeightClass() const {
  // A class of 0 counts as not given and falls back like a missing table.
  if (const TT_OS2* os2 = os2Table(m_face); os2 != nullptr && os2->usWeightClass != 0)
    return os2->usWeightClass;
  return IsBold() ? kBoldWeight : kRegularWeight;
}

int FtwFace::WidthClass() const {
  if (const TT_OS2* os2 = os2Table(m_face); os2 != nullptr && os2->usWidthClass != 0)
    return os2->usWidthClass;
  return kNormalWidth;
}

}  // namespace textmetrics
