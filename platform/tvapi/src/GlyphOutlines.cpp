/*
 * Finds an installed font's file through fontconfig, loads it with FreeType and flattens a
 * character's outline into polygons scaled so that a capital letter is 1 high. outlineOf tries the
 * named font, then the fallback, then a font chosen for the character, and takes the first that
 * yields a glyph. The Library singleton remembers faces by file, name and character, misses
 * included, and each Face keeps the outlines already made from it. Returned references point into
 * these caches, whose entries are not removed, so they stay valid while the process runs. Nothing
 * here takes a lock, so calls must not overlap between threads.
 */
#include "GlyphOutlines.h"

#include <gmk/GkText.h>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace tvhost::glyphs {
namespace {

// Pieces a curved part of an outline is drawn with.
constexpr int kConicSteps = 6;
constexpr int kCubicSteps = 8;
// The print's built-in font where the text's font is not installed.
constexpr char kFallbackFamily[] = "Helvetica";

// Takes each wchar_t as one whole code point and drops values past the Unicode range, so the
// result may be shorter than the text or empty.
std::string utf8(const std::wstring& text) {
  std::string out;
  for (wchar_t wc : text)
    if (static_cast<uint32_t>(wc) < 0x110000)
      gmk::AppendUtf8(out, static_cast<char32_t>(wc));
  return out;
}

// The file of the font fontconfig names for the pattern: with `family`, the
// closest whose family holds the name (as the print looks a font up), or
// fontconfig's own match; with a character, the closest that has it.
std::string fontFile(const std::string& family, bool anyMatch, char32_t character = 0) {
  // Loads a configuration and its font list of its own on every call, which is slow; the callers
  // in Library remember the answer for that reason.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config)
    return {};
  std::string file;
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* wanted = character ? FcCharSetCreate() : nullptr;
  if (pattern) {
    if (!family.empty())
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (wanted && FcCharSetAddChar(wanted, FcChar32(character)))
      FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    // This ranks outline fonts first but does not exclude others, so Library::face still checks
    // that the font is scalable.
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    // Both substitutions have to run before the sort, which expects a pattern with aliases and
    // defaults filled in.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // FcFalse keeps the list untrimmed; trimming would drop fonts that add no new characters, and
    // the wanted family could be among them.
    if (FcFontSet* fonts = FcFontSort(config, pattern, FcFalse, nullptr, &result)) {
      for (int i = 0; i < fonts->nfont && file.empty(); ++i) {
        FcChar8* name = nullptr;
        FcChar8* path = nullptr;
        FcCharSet* has = nullptr;
        // A case-sensitive substring test on the font's first family name: "Arial" accepts "Arial
        // Narrow" if that sorts first, while "arial" accepts neither.
        if (!family.empty() && !anyMatch &&
            (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) != FcResultMatch ||
             !std::strstr(reinterpret_cast<const char*>(name), family.c_str())))
          continue;
        if (character && (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch ||
                          !FcCharSetHasChar(has, FcChar32(character))))
          continue;
        // The path belongs to the pattern, so it is copied into the string before the font set is
        // destroyed.
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &path) == FcResultMatch)
          file = reinterpret_cast<const char*>(path);
      }
      FcFontSetDestroy(fonts);
    }
    FcPatternDestroy(pattern);
  }
  if (wanted)
    FcCharSetDestroy(wanted);
  FcConfigDestroy(config);
  return file;
}

// One loaded font and the outlines asked of it.
struct Face {
  FT_Face face = nullptr;
  double capHeight = 0;  // font units
  // outlineIn hands out pointers to these entries; a map keeps them in place when more are added.
  std::map<char32_t, Glyph> outlines;
};

// Owns the faces. Every lookup ends in faces_, so two names that lead to one file share one Face
// and its outlines.
class Library {
 public:
  static Library& get() {
    // Kept for the process: faces are asked for again and again.
    static Library* library = new Library;
    return *library;
  }
  // The face of the file, loaded once; null when it cannot be.
  Face* face(const std::string& file) {
    if (!library_ || file.empty())
      return nullptr;
    auto found = faces_.find(file);
    if (found != faces_.end())
      return found->second.get();
    std::unique_ptr<Face> made;
    FT_Face face = nullptr;
    // Index 0 takes the first face of a file that holds several.
    if (FT_New_Face(library_, file.c_str(), 0, &face) == 0) {
      if (face->face_flags & FT_FACE_FLAG_SCALABLE) {
        made = std::make_unique<Face>();
        made->face = face;
        made->capHeight = capHeightOf(face);
      } else {
        FT_Done_Face(face);
      }
    }
    // A null is stored too, so a file that failed is not opened again.
    return (faces_[file] = std::move(made)).get();
  }
  // The face a font name prints in, looked up once per name.
  Face* named(const std::wstring& font) {
    auto found = byName_.find(font);
    if (found == byName_.end()) {
      // Trailing blanks are cut for the search only: "Arial " and "Arial" are two keys in byName_
      // but reach the same face.
      std::string name = utf8(font);
      while (!name.empty() && name.back() == ' ')
        name.pop_back();
      std::string file = name.empty() ? std::string() : fontFile(name, false);
      // The fallback stands in only when no file is found. A file that will not load leaves null
      // here, and outlineOf then moves on to the fallback itself.
      found = byName_.emplace(font, file.empty() ? fallback() : face(file)).first;
    }
    return found->second;
  }
  Face* fallback() {
    if (!fallbackLooked_) {
      // Set before the search, so a failed one is not repeated.
      fallbackLooked_ = true;
      fallback_ = face(fontFile(kFallbackFamily, true));
    }
    return fallback_;
  }
  // A face that has the character, for one the text's fonts lack.
  Face* having(char32_t c) {
    auto found = byCharacter_.find(c);
    if (found == byCharacter_.end())
      found = byCharacter_.emplace(c, face(fontFile(std::string(), true, c))).first;
    return found->second;
  }

 private:
  Library() {
    // With a null library_ every face is null, and outlineOf answers with the empty glyph.
    if (FT_Init_FreeType(&library_) != 0)
      library_ = nullptr;
  }
  static double capHeightOf(FT_Face face) {
    // The table carries a capital height only from version 2 on.
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        os2 && os2->version >= 2 && os2->sCapHeight > 0)
      return os2->sCapHeight;
    // Measured on the capital H where the table does not say.
    const FT_UInt h = FT_Get_Char_Index(face, 'H');
    if (h != 0 && FT_Load_Glyph(face, h, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
      FT_BBox box;
      FT_Outline_Get_CBox(&face->glyph->outline, &box);
      if (box.yMax > 0)
        return double(box.yMax);
    }
    // Last resort, a share of the ascender or of the em: an ascender of 1900 gives 1330.
    return face->ascender > 0 ? 0.7 * face->ascender : face->units_per_EM * 0.7;
  }

  FT_Library library_ = nullptr;
  std::map<std::string, std::unique_ptr<Face>> faces_;
  // Borrowed pointers into faces_, as in byCharacter_ and fallback_; null records a miss.
  std::map<std::wstring, Face*> byName_;
  std::map<char32_t, Face*> byCharacter_;
  Face* fallback_ = nullptr;
  bool fallbackLooked_ = false;
};

// Contours gathered from FreeType's walk of an outline, in font units.
struct Walk {
  Contours contours;
  // The end of the last segment. FreeType passes only control and end points, so the next curve
  // starts from here.
  GkCartPoint at;

  static GkCartPoint point(const FT_Vector* v) { return GkCartPoint(double(v->x), double(v->y)); }
  // Returning 0 tells FreeType to go on; another value would end the walk.
  static int moveTo(const FT_Vector* to, void* user) {
    auto* walk = static_cast<Walk*>(user);
    walk->contours.emplace_back();
    walk->at = point(to);
    walk->contours.back().push_back(walk->at);
    return 0;
  }
  static int lineTo(const FT_Vector* to, void* user) {
    auto* walk = static_cast<Walk*>(user);
    if (walk->contours.empty())
      walk->contours.emplace_back(1, walk->at);
    walk->at = point(to);
    walk->contours.back().push_back(walk->at);
    return 0;
  }
  static int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* walk = static_cast<Walk*>(user);
    if (walk->contours.empty())
      walk->contours.emplace_back(1, walk->at);
    const GkCartPoint p0 = walk->at, p1 = point(control), p2 = point(to);
    // Starts at 1 because p0 is already in the contour. From (0,0) by (60,120) to (120,0), step 3
    // has t = 0.5 and adds (60,60); step 6 adds p2 itself.
    for (int i = 1; i <= kConicSteps; ++i) {
      const double t = double(i) / kConicSteps, s = 1 - t;
      walk->contours.back().emplace_back(s * s * p0.x + 2 * s * t * p1.x + t * t * p2.x,
                                         s * s * p0.y + 2 * s * t * p1.y + t * t * p2.y);
    }
    walk->at = p2;
    return 0;
  }
  static int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* walk = static_cast<Walk*>(user);
    if (walk->contours.empty())
      walk->contours.emplace_back(1, walk->at);
    const GkCartPoint p0 = walk->at, p1 = point(c1), p2 = point(c2), p3 = point(to);
    for (int i = 1; i <= kCubicSteps; ++i) {
      const double t = double(i) / kCubicSteps, s = 1 - t;
      // The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
      const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
      walk->contours.back().emplace_back(a * p0.x + b * p1.x + c * p2.x + d * p3.x,
                                         a * p0.y + b * p1.y + c * p2.y + d * p3.y);
    }
    walk->at = p3;
    return 0;
  }
};

// The character's outline in the face, its capital height 1; false when
// the face has no glyph for it.
bool outlineIn(Face& face, char32_t c, const Glyph*& out) {
  auto found = face.outlines.find(c);
  if (found != face.outlines.end()) {
    out = &found->second;
    return true;
  }
  // Index 0 is the font's missing-glyph box; refusing it lets outlineOf try the next font.
  const FT_UInt index = FT_Get_Char_Index(face.face, FT_ULong(c));
  if (index == 0 || FT_Load_Glyph(face.face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0 ||
      face.face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
    return false;
  Walk walk;
  FT_Outline_Funcs funcs{};
  funcs.move_to = &Walk::moveTo;
  funcs.line_to = &Walk::lineTo;
  funcs.conic_to = &Walk::conicTo;
  funcs.cubic_to = &Walk::cubicTo;
  Glyph glyph;
  // Turns font units into capital heights: with a capital height of 1400, an advance of 1050
  // becomes 0.75.
  const double unit = face.capHeight > 0 ? 1 / face.capHeight : 0;
  glyph.advance = double(face.face->glyph->advance.x) * unit;
  if (FT_Outline_Decompose(&face.face->glyph->outline, &funcs, &walk) == 0) {
    for (std::vector<GkCartPoint>& contour : walk.contours) {
      // Fewer than three points enclose no area.
      if (contour.size() < 3)
        continue;
      // Closed by the curve made of it.
      if (contour.front().x == contour.back().x && contour.front().y == contour.back().y)
        contour.pop_back();
      for (GkCartPoint& p : contour)
        p = GkCartPoint(p.x * unit, p.y * unit);
      glyph.contours.push_back(std::move(contour));
    }
  }
  out = &(face.outlines[c] = std::move(glyph));
  return true;
}

}  // namespace

const Glyph& outlineOf(const std::wstring& font, char32_t c) {
  static const Glyph none;
  // Blanks return before a font is looked up, so their advance is 0 and the caller has to space
  // them.
  if (c == U' ' || std::iswspace(wint_t(c)))
    return none;
  Library& library = Library::get();
  const Glyph* out = nullptr;
  for (Face* face : {library.named(font), library.fallback()})
    if (face && outlineIn(*face, c, out))
      return *out;
  // Reached only when both faces above lack the character, as this search may load yet another
  // font.
  if (Face* face = library.having(c); face && outlineIn(*face, c, out))
    return *out;
  return none;
}

}  // namespace tvhost::glyphs
