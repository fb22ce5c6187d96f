/*
 * Builds small TrueType fonts and collections as byte strings, table by table, and offers readers
 * to inspect or patch the result. A TtfSpec holds glyphs, character maps and names, which helpers
 * such as SimpleGlyph, Format4 and Names prepare. BuildTtf turns it into tables keyed by tag, then
 * writes the directory and the padded data. BuildTtc joins finished fonts and shifts their
 * offsets, and PatchTable finds its table through Directory. Numbers are big-endian throughout,
 * written by Put16 and Put32 and read by BE16 and BE32.
 */
#include "support/TestTrueType.h"

#include <algorithm>

namespace pdfwtest {

namespace {

void Put16(std::string* s, std::uint32_t v) {
  s->push_back(static_cast<char>(v >> 8));
  // The casts keep only the low 16 bits of the value.
  s->push_back(static_cast<char>(v));
}

void Put32(std::string* s, std::uint32_t v) {
  Put16(s, v >> 16);
  Put16(s, v & 0xFFFF);
}

void Pad4(std::string* s) {
  while (s->size() % 4)
    s->push_back('\0');
}

// Takes a copy because the sum runs over whole 32-bit words and the padding must not reach the
// caller's data. The bytes 00 01 00 00 00 02 are summed as 0x00010000 + 0x00020000 = 0x00030000.
std::uint32_t Checksum(std::string data) {
  Pad4(&data);
  std::uint32_t sum = 0;
  for (size_t i = 0; i < data.size(); i += 4)
    sum += BE32(data, i);
  return sum;
}

}  // namespace

std::uint16_t BE16(const std::string& s, size_t at) {
  // Without the unsigned casts, bytes from 0x80 up would be sign-extended where char is signed and
  // spoil the upper half.
  return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) << 8 |
                                    static_cast<unsigned char>(s[at + 1]));
}

std::uint32_t BE32(const std::string& s, size_t at) {
  return static_cast<std::uint32_t>(BE16(s, at)) << 16 | BE16(s, at + 2);
}

// One contour with a single point at (x_min, y_min); the box comes from the arguments, not from
// the outline. The closing zero brings the glyph to an even 20 bytes.
std::string SimpleGlyph(std::int16_t x_min, std::int16_t y_min, std::int16_t x_max, std::int16_t y_max) {
  std::string g;
  Put16(&g, 1);
  for (std::int16_t v : {x_min, y_min, x_max, y_max})
    Put16(&g, static_cast<std::uint16_t>(v));
  Put16(&g, 0);  // last point of the contour
  Put16(&g, 0);  // no instructions
  g.push_back('\x01');  // one point on the curve, long coordinates
  Put16(&g, static_cast<std::uint16_t>(x_min));
  Put16(&g, static_cast<std::uint16_t>(y_min));
  g.push_back('\0');
  return g;
}

std::string CompositeGlyph(const std::vector<std::uint16_t>& components) {
  std::string g;
  // A contour count of -1 marks a composite glyph; the box after it stays zero.
  Put16(&g, 0xFFFF);
  for (int i = 0; i < 4; ++i)
    Put16(&g, 0);
  for (size_t i = 0; i < components.size(); ++i) {
    const std::uint16_t more = i + 1 < components.size() ? 0x0020 : 0;
    // The flags say that the arguments are 16-bit words and are x and y offsets, here 0 and 0.
    // 0x0020 announces another component and must be absent on the last one, or a reader would run
    // past the end.
    Put16(&g, 0x0001 | 0x0002 | more);
    Put16(&g, components[i]);
    Put16(&g, 0);
    Put16(&g, 0);
  }
  return g;
}

std::string Format4(const std::map<std::uint16_t, std::uint16_t>& char_to_glyph) {
  std::vector<std::uint16_t> starts, ends, deltas;
  for (const auto& [c, g] : char_to_glyph) {
    starts.push_back(c);
    ends.push_back(c);
    // The glyph is the character plus the delta, modulo 65536: 'A' (65) to glyph 1 gives 1 - 65,
    // stored as 0xFFC0.
    deltas.push_back(static_cast<std::uint16_t>(g - c));
  }
  // The format demands a last segment ending at 0xFFFF; delta 1 wraps it round to glyph 0. The map
  // should not hold 0xFFFF itself, as this segment already covers it.
  starts.push_back(0xFFFF);
  ends.push_back(0xFFFF);
  deltas.push_back(1);
  const std::uint16_t n = static_cast<std::uint16_t>(starts.size());
  std::string t;
  Put16(&t, 4);
  // 14 bytes of header, 2 of padding and four 16-bit arrays: two characters make three segments
  // and 40 bytes.
  Put16(&t, static_cast<std::uint16_t>(16 + 8 * n));
  Put16(&t, 0);
  Put16(&t, 2 * n);
  // The three binary search fields stay zero, so a reader has to work from the segment count.
  Put16(&t, 0);
  Put16(&t, 0);
  Put16(&t, 0);
  for (auto v : ends)
    Put16(&t, v);
  Put16(&t, 0);
  for (auto v : starts)
    Put16(&t, v);
  for (auto v : deltas)
    Put16(&t, v);
  // A range offset of zero means that the delta alone gives the glyph.
  for (std::uint16_t i = 0; i < n; ++i)
    Put16(&t, 0);
  return t;
}

std::string Format4Array(std::uint16_t first, const std::vector<std::uint16_t>& glyphs) {
  // Segment 0 reads the array (its range offset points just past the
  // offsets), segment 1 closes the map.
  const std::uint16_t n = 2;
  std::string t;
  Put16(&t, 4);
  Put16(&t, static_cast<std::uint16_t>(16 + 8 * n + 2 * glyphs.size()));
  Put16(&t, 0);
  Put16(&t, 2 * n);
  Put16(&t, 0);
  Put16(&t, 0);
  Put16(&t, 0);
  // The last character covered, so `glyphs` must not be empty. With first 'A' and glyphs {5, 0, 7}
  // it is 'C', and 'B' has no glyph.
  Put16(&t, static_cast<std::uint16_t>(first + glyphs.size() - 1));
  Put16(&t, 0xFFFF);
  Put16(&t, 0);
  Put16(&t, first);
  Put16(&t, 0xFFFF);
  Put16(&t, 0);
  Put16(&t, 1);
  // Range offsets count from their own position: two entries of two bytes lie between here and the
  // array, hence 4.
  Put16(&t, 2 * n);  // from segment 0's entry to the array
  Put16(&t, 0);
  for (auto g : glyphs)
    Put16(&t, g);
  return t;
}

std::string Format0(const std::map<std::uint8_t, std::uint8_t>& char_to_glyph) {
  std::string t;
  Put16(&t, 0);
  // Six bytes of header and one glyph byte for each of the 256 codes.
  Put16(&t, 262);
  Put16(&t, 0);
  std::string ids(256, '\0');
  for (const auto& [c, g] : char_to_glyph)
    ids[c] = static_cast<char>(g);
  return t + ids;
}

// Works for ASCII only, since each character gets a zero high byte.
std::string Utf16BE(const std::string& ascii) {
  std::string out;
  for (char c : ascii) {
    out.push_back('\0');
    out.push_back(c);
  }
  return out;
}

std::vector<TtfName> Names(const std::string& family, const std::string& style, bool unicode,
                           bool bytes) {
  std::vector<TtfName> names;
  const std::string full = family + " " + style;
  // The ids stand for family, style, full name and PostScript name. The platform 1 records come
  // first because the name table is sorted by platform.
  if (bytes)
    for (auto [id, text] : {std::pair<int, std::string>{1, family}, {2, style}, {4, full}, {6, family}})
      names.push_back({1, 0, 0, static_cast<std::uint16_t>(id), text});
  if (unicode)
    for (auto [id, text] : {std::pair<int, std::string>{1, family}, {2, style}, {4, full}, {6, family}})
      names.push_back({3, 1, 1033, static_cast<std::uint16_t>(id), Utf16BE(text)});
  return names;
}

TtfSpec BasicSpec() {
  TtfSpec spec;
  // Glyph 0 is the missing glyph, to which no character maps. Glyph 3, reached by 'C', is composed
  // of glyphs 1 and 2, so a subset holding 'C' needs those as well.
  spec.glyphs = {
      {SimpleGlyph(0, 0, 400, 700), 500, 0},     {SimpleGlyph(10, 0, 600, 700), 600, 10},
      {SimpleGlyph(20, 0, 550, 700), 550, 20},   {CompositeGlyph({1, 2}), 700, 0},
      {SimpleGlyph(30, 0, 650, 720), 650, 30},   {SimpleGlyph(15, 0, 480, 520), 480, 15},
  };
  spec.cmaps = {{3, 1, Format4({{'A', 1}, {'B', 2}, {'C', 3}, {'H', 4}, {'x', 5}})}};
  spec.names = Names("Test Sans", "Regular");
  return spec;
}

std::string BuildTtf(const TtfSpec& spec) {
  // Starts from the extra tables; one that shares a tag with a table built below is overwritten.
  std::map<std::string, std::string> tables = spec.extra;
  const std::uint16_t num_glyphs = static_cast<std::uint16_t>(spec.glyphs.size());
  const std::uint16_t num_h = spec.num_h_metrics ? spec.num_h_metrics : num_glyphs;

  std::string glyf, loca;
  for (const TtfGlyph& g : spec.glyphs) {
    // The short format stores half the offset, which is why glyph data is padded to even lengths:
    // after a 20-byte glyph the next entry is 10.
    spec.loc_format ? Put32(&loca, static_cast<std::uint32_t>(glyf.size()))
                    : Put16(&loca, static_cast<std::uint32_t>(glyf.size() / 2));
    glyf += g.data;
    if (glyf.size() % 2)
      glyf.push_back('\0');
  }
  // One entry more than there are glyphs, because a glyph's length is the difference between its
  // entry and the next.
  spec.loc_format ? Put32(&loca, static_cast<std::uint32_t>(glyf.size()))
                  : Put16(&loca, static_cast<std::uint32_t>(glyf.size() / 2));
  tables["glyf"] = glyf;
  tables["loca"] = loca;

  std::string head;
  Put32(&head, 0x00010000);
  Put32(&head, 0x00010000);
  // The whole-file checksum adjustment stays zero, and the table's own checksum is taken with it
  // so.
  Put32(&head, 0);
  Put32(&head, 0x5F0F3CF5);
  Put16(&head, 0);
  Put16(&head, spec.units_per_em);
  head += std::string(16, '\0');
  for (std::int16_t v : {spec.x_min, spec.y_min, spec.x_max, spec.y_max})
    Put16(&head, static_cast<std::uint16_t>(v));
  Put16(&head, 0);
  Put16(&head, 8);
  Put16(&head, 2);
  Put16(&head, static_cast<std::uint16_t>(spec.loc_format));
  Put16(&head, 0);
  tables["head"] = head;

  std::string maxp;
  // Version 0.5 of this table holds nothing but the glyph count.
  Put32(&maxp, 0x00005000);
  Put16(&maxp, num_glyphs);
  tables["maxp"] = maxp;

  std::string hhea;
  Put32(&hhea, 0x00010000);
  Put16(&hhea, static_cast<std::uint16_t>(spec.ascender));
  Put16(&hhea, static_cast<std::uint16_t>(spec.descender));
  // Fills up to byte 34, where the number of full metrics belongs.
  hhea += std::string(26, '\0');
  Put16(&hhea, num_h);
  tables["hhea"] = hhea;

  std::string hmtx;
  for (std::uint16_t i = 0; i < num_glyphs; ++i) {
    // Glyphs from num_h on store only a side bearing and share the last advance: six glyphs with
    // num_h 4 take 4 * 4 + 2 * 2 = 20 bytes.
    if (i < num_h)
      Put16(&hmtx, spec.glyphs[i].advance);
    Put16(&hmtx, static_cast<std::uint16_t>(spec.glyphs[i].lsb));
  }
  tables["hmtx"] = hmtx;

  std::string cmap;
  Put16(&cmap, 0);
  Put16(&cmap, static_cast<std::uint16_t>(spec.cmaps.size()));
  std::string subtables;
  // Subtable offsets count from the start of the cmap table, past 4 bytes of header and 8 per
  // record: with one record the first subtable is at 12.
  const std::uint32_t base = 4 + 8 * static_cast<std::uint32_t>(spec.cmaps.size());
  for (const TtfCmap& c : spec.cmaps) {
    Put16(&cmap, c.platform);
    Put16(&cmap, c.encoding);
    Put32(&cmap, base + static_cast<std::uint32_t>(subtables.size()));
    subtables += c.subtable;
  }
  tables["cmap"] = cmap + subtables;

  std::string name;
  Put16(&name, 0);
  Put16(&name, static_cast<std::uint16_t>(spec.names.size()));
  Put16(&name, static_cast<std::uint16_t>(6 + 12 * spec.names.size()));
  std::string texts;
  for (const TtfName& n : spec.names) {
    Put16(&name, n.platform);
    Put16(&name, n.encoding);
    Put16(&name, n.language);
    Put16(&name, n.name_id);
    Put16(&name, static_cast<std::uint16_t>(n.text.size()));
    // Relative to the text storage, whose own start was written above: 30 for two names.
    Put16(&name, static_cast<std::uint16_t>(texts.size()));
    texts += n.text;
  }
  tables["name"] = name + texts;

  std::string os2;
  Put16(&os2, spec.os2_version);
  os2 += std::string(6, '\0');
  Put16(&os2, spec.fs_type);
  os2 += std::string(20, '\0');
  // The class is the high byte of its field, at byte 30; the subclass below it stays zero.
  os2.push_back(static_cast<char>(spec.family_class));
  os2.push_back('\0');
  os2 += std::string(10, '\0');  // PANOSE
  os2 += std::string(spec.os2_version ? 44 : 36, '\0');
  if (spec.os2_version) {
    // Version 0 ends at 78 bytes. Later versions are cut back to that length and get the two code
    // page fields, the first with the Latin 1 bit set.
    os2.resize(78);
    Put32(&os2, 0x00000001);
    Put32(&os2, 0);
  }
  tables["OS/2"] = os2;

  std::string post;
  // Version 3 says that the font carries no glyph names.
  Put32(&post, 0x00030000);
  post += std::string(28, '\0');
  tables["post"] = post;

  // Runs after the tables are built, so both built and extra ones can be left out.
  for (const std::string& tag : spec.omit)
    tables.erase(tag);

  const std::uint16_t n = static_cast<std::uint16_t>(tables.size());
  std::string out;
  Put32(&out, spec.sfnt_version);
  Put16(&out, n);
  Put16(&out, 0);
  Put16(&out, 0);
  Put16(&out, 0);
  // Table data begins after 12 bytes of header and 16 per directory entry: at 172 for ten tables.
  std::uint32_t offset = 12 + 16u * n;
  std::string body;
  // The map yields the tags in ascending order, as the directory requires. Tags must be four
  // characters long, or the 16-byte entries would shift.
  for (const auto& [tag, data] : tables) {
    out += tag;
    Put32(&out, Checksum(data));
    Put32(&out, offset + static_cast<std::uint32_t>(body.size()));
    // The length leaves out the padding, which only brings the next table to a multiple of four.
    Put32(&out, static_cast<std::uint32_t>(data.size()));
    body += data;
    Pad4(&body);
  }
  return out + body;
}

std::string BuildTtc(const std::vector<std::string>& fonts) {
  std::string out = "ttcf";
  Put32(&out, 0x00010000);
  Put32(&out, static_cast<std::uint32_t>(fonts.size()));
  std::uint32_t at = 12 + 4 * static_cast<std::uint32_t>(fonts.size());
  std::string body;
  for (const std::string& f : fonts) {
    Put32(&out, at + static_cast<std::uint32_t>(body.size()));
    // Table offsets of a collection count from the start of the file.
    std::string font = f;
    const std::uint16_t n = BE16(font, 4);
    const std::uint32_t shift = at + static_cast<std::uint32_t>(body.size());
    for (std::uint16_t i = 0; i < n; ++i) {
      // The offset is the third field of a 16-byte entry, 8 bytes in. In a collection of two, the
      // first font starts at 20, so its table at 172 moves to 192.
      const size_t e = 12 + 16 * i + 8;
      std::string v;
      Put32(&v, BE32(font, e) + shift);
      font.replace(e, 4, v);
    }
    body += font;
    Pad4(&body);
  }
  return out + body;
}

std::vector<TtfTable> Directory(const std::string& font) {
  std::vector<TtfTable> tables;
  // Expects a single font: a collection has no table count at byte 4.
  const std::uint16_t n = BE16(font, 4);
  for (std::uint16_t i = 0; i < n; ++i) {
    const size_t e = 12 + 16 * i;
    tables.push_back({font.substr(e, 4), BE32(font, e + 4), BE32(font, e + 8), BE32(font, e + 12)});
  }
  return tables;
}

std::string PatchTable(std::string font, const std::string& tag, size_t at, const std::string& bytes) {
  // Directory returns copies, so replacing bytes does not disturb the loop. The replacement has
  // the same length and moves no table; the checksum in the directory keeps its old value, and an
  // unknown tag leaves the font unchanged.
  for (const TtfTable& t : Directory(font))
    if (t.tag == tag)
      font.replace(t.offset + at, bytes.size(), bytes);
  return font;
}

}  // namespace pdfwtest
