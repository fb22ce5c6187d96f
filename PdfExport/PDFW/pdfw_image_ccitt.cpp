// Bilevel images coded row against row with the two-dimensional code of fax
// Group 4: pass, horizontal and vertical modes, runs in the white and black
// code tables.
#include "QV/PDFW/pdfw_image.h"

#include "QV/PDFW/pdfw_doc.h"

#include <cstdlib>
#include <cstring>

namespace {

// One code word, right-aligned in bits, with length counting its leading zeros too: {0x07, 4} goes
// out as 0111 and {0x07, 6} as 000111. BitWriter::Put goes by length alone, so one wrong length
// shifts all bits after it.
struct Code {
  PDFW_UINT16 bits;
  PDFW_BYTE length;
};

// Terminating codes of runs 0..63.
const Code kWhiteTerm[64] = {
    {0x35, 8}, {0x07, 6}, {0x07, 4}, {0x08, 4}, {0x0B, 4}, {0x0C, 4}, {0x0E, 4}, {0x0F, 4},
    {0x13, 5}, {0x14, 5}, {0x07, 5}, {0x08, 5}, {0x08, 6}, {0x03, 6}, {0x34, 6}, {0x35, 6},
    {0x2A, 6}, {0x2B, 6}, {0x27, 7}, {0x0C, 7}, {0x08, 7}, {0x17, 7}, {0x03, 7}, {0x04, 7},
    {0x28, 7}, {0x2B, 7}, {0x13, 7}, {0x24, 7}, {0x18, 7}, {0x02, 8}, {0x03, 8}, {0x1A, 8},
    {0x1B, 8}, {0x12, 8}, {0x13, 8}, {0x14, 8}, {0x15, 8}, {0x16, 8}, {0x17, 8}, {0x28, 8},
    {0x29, 8}, {0x2A, 8}, {0x2B, 8}, {0x2C, 8}, {0x2D, 8}, {0x04, 8}, {0x05, 8}, {0x0A, 8},
    {0x0B, 8}, {0x52, 8}, {0x53, 8}, {0x54, 8}, {0x55, 8}, {0x24, 8}, {0x25, 8}, {0x58, 8},
    {0x59, 8}, {0x5A, 8}, {0x5B, 8}, {0x4A, 8}, {0x4B, 8}, {0x32, 8}, {0x33, 8}, {0x34, 8}};
const Code kBlackTerm[64] = {
    {0x37, 10}, {0x02, 3},  {0x03, 2},  {0x02, 2},  {0x03, 3},  {0x03, 4},  {0x02, 4},
    {0x03, 5},  {0x05, 6},  {0x04, 6},  {0x04, 7},  {0x05, 7},  {0x07, 7},  {0x04, 8},
    {0x07, 8},  {0x18, 9},  {0x17, 10}, {0x18, 10}, {0x08, 10}, {0x67, 11}, {0x68, 11},
    {0x6C, 11}, {0x37, 11}, {0x28, 11}, {0x17, 11}, {0x18, 11}, {0xCA, 12}, {0xCB, 12},
    {0xCC, 12}, {0xCD, 12}, {0x68, 12}, {0x69, 12}, {0x6A, 12}, {0x6B, 12}, {0xD2, 12},
    {0xD3, 12}, {0xD4, 12}, {0xD5, 12}, {0xD6, 12}, {0xD7, 12}, {0x6C, 12}, {0x6D, 12},
    {0xDA, 12}, {0xDB, 12}, {0x54, 12}, {0x55, 12}, {0x56, 12}, {0x57, 12}, {0x64, 12},
    {0x65, 12}, {0x52, 12}, {0x53, 12}, {0x24, 12}, {0x37, 12}, {0x38, 12}, {0x27, 12},
    {0x28, 12}, {0x58, 12}, {0x59, 12}, {0x2B, 12}, {0x2C, 12}, {0x5A, 12}, {0x66, 12},
    {0x67, 12}};
// Make-up codes of runs 64, 128, .. 1728.
const Code kWhiteMakeUp[27] = {
    {0x1B, 5}, {0x12, 5}, {0x17, 6}, {0x37, 7}, {0x36, 8}, {0x37, 8}, {0x64, 8},
    {0x65, 8}, {0x68, 8}, {0x67, 8}, {0xCC, 9}, {0xCD, 9}, {0xD2, 9}, {0xD3, 9},
    {0xD4, 9}, {0xD5, 9}, {0xD6, 9}, {0xD7, 9}, {0xD8, 9}, {0xD9, 9}, {0xDA, 9},
    {0xDB, 9}, {0x98, 9}, {0x99, 9}, {0x9A, 9}, {0x18, 6}, {0x9B, 9}};
const Code kBlackMakeUp[27] = {
    {0x0F, 10}, {0xC8, 12}, {0xC9, 12}, {0x5B, 12}, {0x33, 12}, {0x34, 12}, {0x35, 12},
    {0x6C, 13}, {0x6D, 13}, {0x4A, 13}, {0x4B, 13}, {0x4C, 13}, {0x4D, 13}, {0x72, 13},
    {0x73, 13}, {0x74, 13}, {0x75, 13}, {0x76, 13}, {0x77, 13}, {0x52, 13}, {0x53, 13},
    {0x54, 13}, {0x55, 13}, {0x5A, 13}, {0x5B, 13}, {0x64, 13}, {0x65, 13}};
// Make-up codes of runs 1792, 1856, .. 2560, the same for both colours.
const Code kExtendedMakeUp[13] = {{0x08, 11}, {0x0C, 11}, {0x0D, 11}, {0x12, 12}, {0x13, 12},
                                  {0x14, 12}, {0x15, 12}, {0x16, 12}, {0x17, 12}, {0x1C, 12},
                                  {0x1D, 12}, {0x1E, 12}, {0x1F, 12}};

constexpr Code kPass = {0x1, 4};
constexpr Code kHorizontal = {0x1, 3};
// Vertical codes for b1 - a1 = -3 .. 3: a1 right of b1 first (VR3 .. VR1),
// then V0 and a1 left of b1 (VL1 .. VL3).
const Code kVertical[7] = {{0x03, 7}, {0x03, 6}, {0x03, 3}, {0x1, 1},
                           {0x02, 3}, {0x02, 6}, {0x02, 7}};
constexpr Code kEndOfLine = {0x001, 12};

// Must stay the run of the last entry of kExtendedMakeUp, which Run emits each time it takes this
// many pixels off.
constexpr PDFW_UINT kLongestMakeUp = 2560;
// Both the size of the allocation in PDFW_Stream_CcittToStream and the fill limit in PutByte, so
// the two have to share it.
constexpr PDFW_UINT kOutputSize = 16384;

// Leading zero bits of each byte value.
struct LeadingZeros {
  PDFW_BYTE n[256];
  constexpr LeadingZeros() : n() {
    for (int v = 0; v < 256; ++v) {
      int z = 0;
      // The z < 8 test ends the scan for value 0, which gets 8; 0x1F gets 3.
      while (z < 8 && !(v & (0x80 >> z)))
        ++z;
      n[v] = static_cast<PDFW_BYTE>(z);
    }
  }
};
constexpr LeadingZeros kLeadingZeros;

// Packs codes highest bit first into bytes and gathers them in a buffer borrowed from the caller,
// which must hold kOutputSize bytes and outlive the writer. After a failed write ok_ stays false:
// further codes are accepted but no longer reach the stream.
class BitWriter {
 public:
  BitWriter(PDFW_Stream dst, PDFW_BYTE* out) : dst_(dst), out_(out) {}

  void Put(Code code) {
    for (int i = code.length - 1; i >= 0; --i) {
      acc_ = static_cast<PDFW_BYTE>(acc_ << 1 | ((code.bits >> i) & 1));
      if (++used_ == 8)
        PutByte();
    }
  }

  // Splits a run into make-up codes and one terminating code. A run of 5200 sends 2560 twice, then
  // 64, then the terminating code of 16.
  void Run(PDFW_UINT run, bool black) {
    const Code* term = black ? kBlackTerm : kWhiteTerm;
    const Code* make_up = black ? kBlackMakeUp : kWhiteMakeUp;
    // Up to 2623 = 2560 + 63 a single make-up code is enough, which also keeps the index below at
    // 39 or less, the last entry of kExtendedMakeUp.
    while (run > kLongestMakeUp + 63) {
      Put(kExtendedMakeUp[12]);
      run -= kLongestMakeUp;
    }
    if (run >= 64) {
      const PDFW_UINT index = run / 64 - 1;
      // A run of 200 gives index 2, the code of 192, and leaves 8; a run of 1800 gives index 27,
      // the first shared code of 1792, and also leaves 8.
      Put(index < 27 ? make_up[index] : kExtendedMakeUp[index - 27]);
      run %= 64;
    }
    // Sent even when nothing is left, because the terminating code is what ends a run: 64 goes out
    // as its make-up code followed by the code of 0.
    Put(term[run]);
  }

  // Completes the last byte with 0 bits and writes what is pending.
  bool Finish() {
    if (used_ > 0) {
      acc_ = static_cast<PDFW_BYTE>(acc_ << (8 - used_));
      used_ = 8;
      PutByte();
    }
    return Flush();
  }

  bool ok() const { return ok_; }

 private:
  void PutByte() {
    // A full buffer is emptied only when the next byte arrives. Flush resets n_ even after a
    // failure, so the index stays inside the buffer.
    if (n_ == kOutputSize)
      Flush();
    out_[n_++] = acc_;
    acc_ = 0;
    used_ = 0;
  }

  bool Flush() {
    if (n_ > 0 && ok_ && PDFW_Stream_Write(dst_, out_, n_) != PDFW_OK)
      ok_ = false;
    n_ = 0;
    return ok_;
  }

  PDFW_Stream dst_;
  PDFW_BYTE* out_;
  PDFW_UINT n_ = 0;
  PDFW_BYTE acc_ = 0;
  int used_ = 0;
  bool ok_ = true;
};

// The first pixel at or after `pos` whose bit is `black`; `width` when none.
PDFW_UINT Find(const PDFW_BYTE* row, PDFW_UINT pos, PDFW_UINT width, bool black) {
  if (pos >= width)
    return width;
  // After the XOR a set bit marks a pixel of the wanted colour, so one search serves both colours.
  const PDFW_BYTE flip = black ? 0x00 : 0xFF;
  PDFW_UINT byte = pos / 8;
  // The first byte, without the pixels before `pos`.
  PDFW_BYTE v = static_cast<PDFW_BYTE>((row[byte] ^ flip) & (0xFF >> (pos % 8)));
  const PDFW_UINT bytes = (width + 7) / 8;
  while (v == 0) {
    if (++byte >= bytes)
      return width;
    // Long runs go a word at a time.
    while (byte + 8 <= bytes) {
      std::uint64_t word;
      std::memcpy(&word, row + byte, sizeof(word));
      // A word is skipped only if none of its pixels match. The comparison is with all zeros or
      // all ones, so byte order does not matter, and memcpy lets the row start at any address.
      if (word != (black ? 0 : ~std::uint64_t{0}))
        break;
      byte += 8;
    }
    if (byte >= bytes)
      return width;
    v = static_cast<PDFW_BYTE>(row[byte] ^ flip);
  }
  const PDFW_UINT found = byte * 8 + kLeadingZeros.n[v];
  // Padding bits after the last pixel can match too; clipping to width keeps them from counting as
  // a change.
  return found < width ? found : width;
}

bool Pixel(const PDFW_BYTE* row, PDFW_UINT pos) {
  return (row[pos / 8] >> (7 - pos % 8)) & 1;
}

// Walks the row from change to change, picking a mode from a1 on this row and b1, b2 on the
// reference row. A blank row under a white one has a1 = b1 = width, so it costs a single V0 bit.
// Both rows must hold (width + 7) / 8 bytes.
void CodeRow(BitWriter& out, const PDFW_BYTE* row, const PDFW_BYTE* ref, PDFW_UINT width) {
  // a0 starts on an imaginary white pixel before the row.
  PDFW_UINT a0 = 0;
  bool start = true;
  bool colour = false;
  while (start || a0 < width) {
    const PDFW_UINT from = start ? 0 : a0;
    const PDFW_UINT a1 = Find(row, from, width, !colour);
    // b1: the next change on the reference row past a0 to the colour
    // opposite to a0's; a run of that colour already under a0 is skipped.
    PDFW_UINT b1 = start ? 0 : a0 + 1;
    // The pixel tested is the one above a0. If it already has the opposite colour, its run began
    // at or before a0 and cannot supply b1. At the start b1 is 0, so a change at pixel 0 still
    // counts.
    if (b1 < width && b1 > 0 && Pixel(ref, b1 - 1) == !colour)
      b1 = Find(ref, b1, width, colour);
    b1 = Find(ref, b1, width, !colour);
    const PDFW_UINT b2 = Find(ref, b1, width, colour);
    if (b2 < a1) {
      out.Put(kPass);
      // The colour stays as it is, since the current run goes on below b2.
      a0 = b2;
    } else {
      // Signed, because a1 may lie on either side of b1 and an unsigned difference would wrap.
      const long long d = static_cast<long long>(b1) - static_cast<long long>(a1);
      if (d >= -3 && d <= 3) {
        out.Put(kVertical[d + 3]);
        a0 = a1;
        colour = !colour;
      } else {
        const PDFW_UINT a2 = Find(row, a1, width, colour);
        out.Put(kHorizontal);
        // Counted from the first real pixel, not the imaginary one. With width 16, a white
        // reference and black pixels 5 to 8, a1 is 5 and b1 is 16, so runs of 5 white and 4 black
        // are sent and a0 becomes 9.
        out.Run(a1 - from, colour);
        out.Run(a2 - a1, !colour);
        a0 = a2;
      }
    }
    start = false;
  }
}

}  // namespace

// Returns 0 on success and 1 on any failure, without recording an error itself. Set bits are coded
// as black.
PDFW_STATUS PDFW_Stream_CcittToStream(const PDFW_BYTE* buf, PDFW_Stream dst, PDFW_Encrypt e,
                                      PDFW_UINT width, PDFW_UINT height, PDFW_UINT line_width,
                                      PDFW_BOOL top_is_first) {
  (void)e;
  // A row narrower than the pixels coded would be read past its end.
  if (height == 0 || width == 0 || static_cast<unsigned long long>(line_width) * 8 < width)
    return 1;
  auto white = static_cast<PDFW_BYTE*>(std::calloc(line_width, 1));
  auto out = static_cast<PDFW_BYTE*>(std::malloc(kOutputSize));
  if (!white || !out) {
    std::free(white);
    std::free(out);
    return 1;
  }
  BitWriter writer(dst, out);
  // The first row is coded against a white row, each later one against the
  // row coded before it.
  const PDFW_BYTE* ref = white;
  // A write error is noticed between rows; the row in progress is still coded to its end.
  for (PDFW_UINT i = 0; i < height && writer.ok(); ++i) {
    const PDFW_UINT y = top_is_first ? i : height - 1 - i;
    const PDFW_BYTE* row = buf + static_cast<size_t>(y) * line_width;
    CodeRow(writer, row, ref, width);
    // Points into buf rather than copying, so the caller's rows must not change during coding.
    ref = row;
  }
  // Two end-of-line codes in a row mark the end of Group 4 data.
  writer.Put(kEndOfLine);
  writer.Put(kEndOfLine);
  const bool ok = writer.Finish();
  std::free(white);
  std::free(out);
  return ok ? 0 : 1;
}

// The stream receives coded data, but the dictionary does not yet say so; the caller has to set
// the filter and its parameters, as PDFW_Image_LoadRaw1BitImageFromMem does.
PDFW_Image PDFW_Image_Load1BitImageFromMem(PDFW_MMgr mmgr, const PDFW_BYTE* buf, PDFW_Xref xref,
                                           PDFW_UINT width, PDFW_UINT height, PDFW_UINT line_width,
                                           PDFW_BOOL top_is_first) {
  PDFW_Image image = PDFW_Image_NewDict(mmgr, xref);
  if (!image)
    return nullptr;
  PDFW_STATUS ret = PDFW_Dict_AddName(image, "ColorSpace", "DeviceGray");
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(image, "Width", static_cast<PDFW_INT32>(width));
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(image, "Height", static_cast<PDFW_INT32>(height));
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(image, "BitsPerComponent", 1);
  if (ret != PDFW_OK)
    return nullptr;
  if (PDFW_Stream_CcittToStream(buf, image->stream, nullptr, width, height, line_width,
                                top_is_first) != 0)
    return nullptr;
  return image;
}

PDFW_Image PDFW_Image_LoadRaw1BitImageFromMem(PDFW_Doc pdf, const PDFW_BYTE* buf, PDFW_UINT width,
                                              PDFW_UINT height, PDFW_UINT line_width,
                                              PDFW_BOOL black_is1, PDFW_BOOL top_is_first) {
  if (!PDFW_HasDoc(pdf))
    return nullptr;
  PDFW_Image image = PDFW_Image_Load1BitImageFromMem(pdf->mmgr, buf, pdf->xref, width, height,
                                                     line_width, top_is_first);
  PDFW_Dict params = image ? PDFW_Dict_New(pdf->mmgr) : nullptr;
  // A negative K tells the decoder that all rows are two-dimensionally coded. Columns must equal
  // the width used in CodeRow, or the decoder would lose the row boundaries.
  PDFW_STATUS ret = params ? PDFW_Dict_AddNumber(params, "K", -1) : PDFW_ERR_NO_MEMORY;
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(params, "Columns", static_cast<PDFW_INT32>(width));
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(params, "Rows", static_cast<PDFW_INT32>(height));
  // Changes only how decoded pixels are read; the coded bits are the same for either value.
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddBoolean(params, "BlackIs1", black_is1);
  if (ret != PDFW_OK) {
    PDFW_Dict_Free(params);
    PDFW_CheckError(&pdf->error);
    return nullptr;
  }
  image->filter = PDFW_STREAM_FILTER_CCITT_DECODE;
  image->filterParams = params;
  return image;
}
