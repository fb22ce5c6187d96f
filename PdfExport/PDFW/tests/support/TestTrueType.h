// TrueType files of the tests' own, assembled table by table, so that each
// test chooses the glyphs, character maps and names it needs, or damages
// exactly one part of the file.
#pragma once

#include "QV/PDFW/pdfw.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pdfwtest {

struct TtfGlyph {
  std::string data;  // the glyph's bytes in "glyf"
  std::uint16_t advance = 500;
  std::int16_t lsb = 0;
};

struct TtfName {
  std::uint16_t platform;
  std::uint16_t encoding;
  std::uint16_t language;
  std::uint16_t name_id;
  std::string text;  // stored as given (UTF-16BE bytes for platforms 0 and 3)
};

struct TtfCmap {
  std::uint16_t platform;
  std::uint16_t encoding;
  std::string subtable;
};

struct TtfSpec {
  std::uint16_t units_per_em = 1000;
  std::int16_t x_min = -100, y_min = -200, x_max = 900, y_max = 800;
  std::int16_t loc_format = 1;  // 1 long offsets, 0 short
  std::int16_t ascender = 800;
  std::int16_t descender = -200;
  std::vector<TtfGlyph> glyphs;
  std::uint16_t num_h_metrics = 0;  // 0: one per glyph
  std::vector<TtfCmap> cmaps;
  std::vector<TtfName> names;
  std::uint8_t family_class = 0;
  std::uint16_t os2_version = 1;
  std::uint16_t fs_type = 0;
  std::uint32_t sfnt_version = 0x00010000;
  std::set<std::string> omit;               // tables left out
  std::map<std::string, std::string> extra;  // further tables ("cvt ", "fpgm", ...)
};

// A glyph of one contour with the given box.
std::string SimpleGlyph(std::int16_t x_min, std::int16_t y_min, std::int16_t x_max, std::int16_t y_max);
// A composite glyph of the given components.
std::string CompositeGlyph(const std::vector<std::uint16_t>& components);

// Format 4 with one segment per character (through id_delta), and the
// closing segment.
std::string Format4(const std::map<std::uint16_t, std::uint16_t>& char_to_glyph);
// Format 4 with one segment whose glyphs come from the glyph-id array.
std::string Format4Array(std::uint16_t first, const std::vector<std::uint16_t>& glyphs);
std::string Format0(const std::map<std::uint8_t, std::uint8_t>& char_to_glyph);

// Name records for platform 3 (Unicode, US English) and platform 1 (bytes)
// of a family and style.
std::vector<TtfName> Names(const std::string& family, const std::string& style, bool unicode = true,
                           bool bytes = true);
std::string Utf16BE(const std::string& ascii);

// Glyphs 0 (.notdef), 1 "A", 2 "B", 3 composite of 1 and 2, 4 "H", 5 "x";
// the map: A -> 1, B -> 2, C -> 3, H -> 4, x -> 5.
TtfSpec BasicSpec();
std::string BuildTtf(const TtfSpec& spec);
// A collection of the given fonts.
std::string BuildTtc(const std::vector<std::string>& fonts);

std::uint16_t BE16(const std::string& s, size_t at);
std::uint32_t BE32(const std::string& s, size_t at);

// One table of a font program: its directory entry and data.
struct TtfTable {
  std::string tag;
  std::uint32_t checksum;
  std::uint32_t offset;
  std::uint32_t length;
};
std::vector<TtfTable> Directory(const std::string& font);
// The font with bytes of one table replaced, from `at` within the table.
std::string PatchTable(std::string font, const std::string& tag, size_t at, const std::string& bytes);

const char kDejaVuSans[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char kWqyZenHei[] = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";

}  // namespace pdfwtest
