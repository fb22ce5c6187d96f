// Reed-Solomon coder of the R2007 file layout: a systematic code over GF(2^8)
// with 255-byte blocks and 2t parity bytes per block.
#pragma once

#include <QV/Base/BinaryData.h>

#include <cstdint>

// Bits per symbol: one symbol is one byte.
inline constexpr unsigned R21_RS_BLOCK_SIZE = 8;
// The largest number of wrong bytes per block that a coder is built for.
inline constexpr unsigned R21_RS_MAX_ERRORS = 8;
// Bytes in one code block.
inline constexpr unsigned R21_RS_CODE_LENGTH = 255;

// Field polynomials as term tables (byte i non-zero: x^i is a term; x^8 is
// implicit). The first codes the header page and the two maps (t = 8), the
// second the data pages of the sections (t = 2).
inline constexpr uint8_t R21_RS_SYSTEM_POLY[8] = {1, 0, 0, 1, 0, 1, 1, 0};  // 0x169
inline constexpr uint8_t R21_RS_DATA_POLY[8] = {1, 0, 1, 1, 1, 0, 0, 0};    // 0x11D

class QVRSCoder {
 public:
  // Sets the counts and builds the field, generator and reduction tables for
  // t = errs. Built once per coder.
  void Generate(const uint8_t* poly, unsigned blockSize, unsigned errs);

  // Parity of one block: data holds dataSymbols bytes (a short last block
  // already filled up by the caller), parity receives paritySymbols bytes.
  // The code block is the data followed by the parity.
  void EncodeBlock(const uint8_t* data, uint8_t* parity) const;

  // Corrects the 255 bytes at block in place. A block with more than t wrong
  // bytes is left as received, or turned into the codeword within distance t
  // of it when there is one; the callers' CRCs find what remains.
  void Decode(uint8_t* block) const;

  uint32_t dataSymbols = 0;    // k = 255 - 2t
  uint32_t paritySymbols = 0;  // 2t
  uint32_t maxErrors = 0;      // t
  // g0 .. g2t in exponent form; -1 stands for the coefficient 0.
  int32_t generator[2 * R21_RS_MAX_ERRORS + 1] = {};
  // alphaTo[i] = alpha^i for i = 0 .. 254.
  uint32_t alphaTo[256] = {};
  // indexOf[alpha^i] = i; indexOf[0] = -1.
  int32_t indexOf[256] = {};
  // modTable[i] = i mod 255, for sums of exponents without a division.
  QVArray<unsigned char> modTable;
  // syndromeStep[i - 1][v] = v * alpha^i, for i = 1 .. 2t: a block is read
  // for every syndrome, and most blocks are whole.
  uint8_t syndromeStep[2 * R21_RS_MAX_ERRORS][256] = {};
};
