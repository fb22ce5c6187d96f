/*
 * Writes PNG files byte by byte and reads them back through libpng's simplified interface.
 * EncodePng puts a filter byte before each row, rearranges the rows into seven passes when
 * interlacing is asked for, deflates the result with zlib and wraps it with Chunk. The rows are
 * taken as they are, so their number and length must fit the spec.
 */
#include "support/TestPng.h"

#include <png.h>
#include <zlib.h>

#include <cstring>

namespace pdfwtest {
namespace {

void Chunk(std::string* out, const char* type, const std::string& data) {
  auto be32 = [out](std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
      out->push_back(static_cast<char>((v >> s) & 0xFF));
  };
  be32(static_cast<std::uint32_t>(data.size()));
  // The length field counts the data alone, while the checksum covers the type and the data.
  const std::string body = std::string(type, 4) + data;
  out->append(body);
  be32(static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

int Channels(int color_type) {
  switch (color_type) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
  }
}

// Filter type 0 before every row.
void AddRows(std::string* raw, const std::vector<std::string>& rows) {
  for (const std::string& row : rows) {
    raw->push_back('\0');
    raw->append(row);
  }
}

}  // namespace

std::size_t PngRowBytes(const PngSpec& spec) {
  // Rounds up to whole bytes: ten one-bit gray pixels take (10 + 7) / 8 = 2 bytes.
  return (static_cast<std::size_t>(spec.width) * Channels(spec.color_type) * spec.bit_depth + 7) / 8;
}

std::string EncodePng(const PngSpec& spec, const std::vector<std::string>& rows) {
  std::string raw;
  if (!spec.interlace) {
    AddRows(&raw, rows);
  } else {
    // The seven passes of the interlaced layout, each a small image of its own.
    const int x0[] = {0, 4, 0, 2, 0, 1, 0}, dx[] = {8, 8, 4, 4, 2, 2, 1};
    const int y0[] = {0, 0, 4, 0, 2, 0, 1}, dy[] = {8, 8, 8, 4, 4, 2, 2};
    const std::size_t bpp = static_cast<std::size_t>(Channels(spec.color_type)) * spec.bit_depth / 8;
    for (int p = 0; p < 7; ++p) {
      std::vector<std::string> pass;
      // Pass p takes the pixels from (x0, y0) in steps of dx and dy: in a 5 x 5 image, p = 1 holds
      // only the pixel at x = 4, y = 0.
      for (std::uint32_t y = y0[p]; y < spec.height; y += dy[p]) {
        std::string row;
        for (std::uint32_t x = x0[p]; x < spec.width; x += dx[p])
          row.append(rows[y], x * bpp, bpp);
        // A narrow image can have passes without pixels (p = 1 when it is at most 4 wide); these
        // must not leave a lone filter byte in the data.
        if (!row.empty())
          pass.push_back(row);
      }
      AddRows(&raw, pass);
    }
  }
  std::string out = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  for (std::uint32_t v : {spec.width, spec.height})
    for (int s = 24; s >= 0; s -= 8)
      ihdr.push_back(static_cast<char>((v >> s) & 0xFF));
  ihdr.push_back(static_cast<char>(spec.bit_depth));
  ihdr.push_back(static_cast<char>(spec.color_type));
  ihdr.push_back(0);
  ihdr.push_back(0);
  ihdr.push_back(spec.interlace ? 1 : 0);
  Chunk(&out, "IHDR", ihdr);
  // The format wants the palette before the transparency table, and both before the image data.
  if (!spec.palette.empty())
    Chunk(&out, "PLTE", spec.palette);
  if (!spec.trns.empty())
    Chunk(&out, "tRNS", spec.trns);
  // compressBound gives the worst case for the buffer; compress2 then puts the true length into
  // `size`, to which the string is cut.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(&packed[0]), &size, reinterpret_cast<const Bytef*>(raw.data()),
            static_cast<uLong>(raw.size()), 6);
  packed.resize(size);
  Chunk(&out, "IDAT", packed);
  Chunk(&out, "IEND", "");
  return out;
}

bool DecodePng(const std::string& path, bool rgb, std::uint32_t* width, std::uint32_t* height,
               std::vector<std::uint8_t>* pixels) {
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    return false;
  image.format = rgb ? PNG_FORMAT_RGB : PNG_FORMAT_GRAY;
  // The size depends on the format, which must therefore be set first.
  pixels->assign(PNG_IMAGE_SIZE(image), 0);
  // A row stride of 0 means tightly packed rows. On failure `width` and `height` stay as they
  // were, though `pixels` has already been resized.
  if (!png_image_finish_read(&image, nullptr, pixels->data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  *width = image.width;
  *height = image.height;
  return true;
}

}  // namespace pdfwtest
