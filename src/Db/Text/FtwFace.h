// FtwFace: one face opened from an FtwStream, closed with the object.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace textmetrics {

class FtwStream;

class FtwFace {
 public:
  // An invalid stream gives FreeType's invalid-stream error without asking it.
  FtwFace(FT_Library library, FtwStream& stream, FT_Long faceIndex);
  ~FtwFace();
  FtwFace(const FtwFace&) = delete;
  FtwFace& operator=(const FtwFace&) = delete;

  bool IsValid() const { return m_face != nullptr && m_error == 0; }
  FT_Error error() const { return m_error; }
  FT_Face handle() const { return m_face; }

  FT_Long NumFaces() const { return m_face->num_faces; }
  FT_Long FaceIndex() const { return m_face->face_index; }
  FT_Long FaceIndexThisFont() const { return m_face->face_index & 0xFFFF; }
  FT_Long FaceIndexNamedFont() const { return (m_face->face_index >> 16) & 0xFFFF; }
  FT_Long FaceFlags() const { return m_face->face_flags; }
  FT_Long StyleFlags() const { return m_face->style_flags; }
  bool IsItalic() const { return (m_face->style_flags & FT_STYLE_FLAG_ITALIC) != 0; }
  bool IsBold() const { return (m_face->style_flags & FT_STYLE_FLAG_BOLD) != 0; }
  FT_Long NumInstances() const { return (m_face->style_flags >> 16) & 0xFFFF; }
  FT_Long NumGlyphs() const { return m_face->num_glyphs; }
  // Null for a face without one.
  const char* FamilyName() const { return m_face->family_name; }
  FT_GlyphSlot Glyph() const { return m_face->glyph; }
  // The selected character map's index, -1 when none is selected.
  int GetCharmapIndex() const;
  // The OS/2 weight and width classes; without the table 400 or 700 by the
  // bold bit, and 5 (normal width).
  int WeightClass() const;
  int WidthClass() const;

 private:
  FT_Face m_face = nullptr;
  FT_Error m_error = 0;
};

}  // namespace textmetrics
