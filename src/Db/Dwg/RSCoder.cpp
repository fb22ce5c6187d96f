#include <QV/Db/RSCoder.h>

#include <QV/Base/Hooks.h>

namespace {

constexpr unsigned kMaxParity = 2 * R21_RS_MAX_ERRORS;

}  // namespace

void QVRSCoder::Generate(const uint8_t* poly, unsigned blockSize, unsigned errs) {
  QV_ASSERT(blockSize == R21_RS_BLOCK_SIZE);
  QV_ASSERT(errs <= R21_RS_MAX_ERRORS);
  // The tables have room for t up to R21_RS_MAX_ERRORS only; anything else is a
  // programming error that must not write past them.
  if (poly == nullptr || blockSize != R21_RS_BLOCK_SIZE || errs == 0 || errs > R21_RS_MAX_ERRORS)
    QV_FATAL();

  maxErrors = errs;
  paritySymbols = 2 * errs;
  dataSymbols = R21_RS_CODE_LENGTH - paritySymbols;

  // Large enough for the sum of two exponents and for the Chien search steps.
  const unsigned modSize = 512 * errs + 256;
  modTable.resize(modSize);
  for (unsigned i = 0; i < modSize; ++i)
    modTable[i] = static_cast<unsigned char>(i % R21_RS_CODE_LENGTH);

  // alpha^0 .. alpha^7 are the single bits; alpha^8 is the polynomial's low part.
  uint32_t mask = 1;
  alphaTo[8] = 0;
  for (unsigned i = 0; i < 8; ++i) {
    alphaTo[i] = mask;
    indexOf[mask] = static_cast<int32_t>(i);
    if (poly[i] != 0)
      alphaTo[8] ^= mask;
    mask <<= 1;
  }
  indexOf[alphaTo[8]] = 8;
  for (unsigned i = 9; i < R21_RS_CODE_LENGTH; ++i) {
    const uint32_t prev = alphaTo[i - 1];
    alphaTo[i] = prev < 0x80 ? prev << 1 : alphaTo[8] ^ ((prev ^ 0x80) << 1);
    indexOf[alphaTo[i]] = static_cast<int32_t>(i);
  }
  indexOf[0] = -1;

  // g(x) = (x + alpha^1) ... (x + alpha^2t), first in value form.
  int32_t g[kMaxParity + 1] = {};
  g[0] = 2;
  g[1] = 1;
  for (unsigned i = 2; i <= paritySymbols; ++i) {
    g[i] = 1;
    for (unsigned j = i - 1; j > 0; --j) {
      if (g[j] != 0)
        g[j] = g[j - 1] ^ static_cast<int32_t>(alphaTo[modTable[indexOf[g[j]] + i]]);
      else
        g[j] = g[j - 1];
    }
    g[0] = static_cast<int32_t>(alphaTo[modTable[indexOf[g[0]] + i]]);
  }
  for (unsigned i = 0; i <= kMaxParity; ++i)
    generator[i] = i <= paritySymbols ? indexOf[g[i]] : -1;

  for (unsigned i = 1; i <= paritySymbols; ++i) {
    syndromeStep[i - 1][0] = 0;
    for (unsigned v = 1; v < 256; ++v)
      syndromeStep[i - 1][v] = static_cast<uint8_t>(alphaTo[modTable[indexOf[v] + i]]);
  }
}

void QVRSCoder::EncodeBlock(const uint8_t* data, uint8_t* parity) const {
  const unsigned np = paritySymbols;
  if (np == 0)
    return;
  for (unsigned j = 0; j < np; ++j)
    parity[j] = 0;
  // Division by g(x), feeding the highest data coefficient first.
  for (unsigned i = dataSymbols; i-- > 0;) {
    const int32_t f = indexOf[data[i] ^ parity[np - 1]];
    if (f != -1) {
      for (unsigned j = np - 1; j > 0; --j) {
        parity[j] = generator[j] != -1
                        ? static_cast<uint8_t>(parity[j - 1] ^ alphaTo[modTable[generator[j] + f]])
                        : parity[j - 1];
      }
      parity[0] = static_cast<uint8_t>(alphaTo[modTable[generator[0] + f]]);
    } else {
      for (unsigned j = np - 1; j > 0; --j)
        parity[j] = parity[j - 1];
      parity[0] = 0;
    }
  }
}

void QVRSCoder::Decode(uint8_t* block) const {
  const unsigned np = paritySymbols;
  const unsigned t = maxErrors;
  if (np == 0)
    return;

  auto mulAlpha = [this](uint32_t value, unsigned exponent) -> uint32_t {
    return value == 0 ? 0 : alphaTo[modTable[indexOf[value] + exponent]];
  };
  auto mul = [this](uint32_t a, uint32_t b) -> uint32_t {
    return a == 0 || b == 0 ? 0 : alphaTo[modTable[indexOf[a] + indexOf[b]]];
  };

  // Syndromes S_i = r(alpha^i), i = 1 .. 2t, byte j being the coefficient of x^j.
  uint32_t syn[kMaxParity + 1] = {};
  bool clean = true;
  for (unsigned i = 1; i <= np; ++i) {
    const uint8_t* step = syndromeStep[i - 1];
    uint32_t acc = 0;
    for (unsigned j = R21_RS_CODE_LENGTH; j-- > 0;)
      acc = step[acc] ^ block[j];
    syn[i] = acc;
    clean = clean && acc == 0;
  }
  if (clean)
    return;

  // Berlekamp-Massey: the shortest LFSR (error locator) that yields S_1 .. S_2t.
  uint32_t sigma[kMaxParity + 1] = {1};
  uint32_t prev[kMaxParity + 1] = {1};
  uint32_t prevDiscrepancy = 1;
  unsigned degree = 0;
  unsigned shift = 1;
  for (unsigned n = 0; n < np; ++n) {
    uint32_t d = syn[n + 1];
    for (unsigned i = 1; i <= degree; ++i)
      d ^= mul(sigma[i], syn[n + 1 - i]);
    if (d == 0) {
      ++shift;
      continue;
    }
    // coefficient d / prevDiscrepancy, through exponents
    const unsigned coefExp =
        modTable[static_cast<unsigned>(indexOf[d]) + R21_RS_CODE_LENGTH -
                 static_cast<unsigned>(indexOf[prevDiscrepancy])];
    const uint32_t coef = alphaTo[coefExp];
    if (2 * degree <= n) {
      uint32_t saved[kMaxParity + 1];
      for (unsigned i = 0; i <= np; ++i)
        saved[i] = sigma[i];
      for (unsigned i = 0; i + shift <= np; ++i)
        sigma[i + shift] ^= mul(coef, prev[i]);
      degree = n + 1 - degree;
      for (unsigned i = 0; i <= np; ++i)
        prev[i] = saved[i];
      prevDiscrepancy = d;
      shift = 1;
    } else {
      for (unsigned i = 0; i + shift <= np; ++i)
        sigma[i + shift] ^= mul(coef, prev[i]);
      ++shift;
    }
    if (degree > t)
      return;
  }
  if (degree == 0 || degree > t)
    return;

  // Chien search: sigma(alpha^i) = 0 locates an error at byte 255 - i.
  unsigned positions[R21_RS_MAX_ERRORS];
  unsigned rootExp[R21_RS_MAX_ERRORS];
  unsigned roots = 0;
  int32_t term[R21_RS_MAX_ERRORS + 1];
  for (unsigned j = 0; j <= degree; ++j)
    term[j] = indexOf[sigma[j]];
  for (unsigned i = 1; i <= R21_RS_CODE_LENGTH; ++i) {
    uint32_t sum = 0;
    for (unsigned j = 0; j <= degree; ++j) {
      if (term[j] == -1)
        continue;
      term[j] = modTable[static_cast<unsigned>(term[j]) + j];
      sum ^= alphaTo[term[j]];
    }
    if (sum == 0) {
      if (roots == degree)
        return;  // more roots than the degree: not a locator of this block
      rootExp[roots] = i == R21_RS_CODE_LENGTH ? 0 : i;
      positions[roots] = R21_RS_CODE_LENGTH - i;
      ++roots;
    }
  }
  if (roots != degree)
    return;

  // Forney: value = omega(X^-1) / sigma'(X^-1), omega = S(x) sigma(x) mod x^2t.
  uint32_t omega[R21_RS_MAX_ERRORS] = {};
  for (unsigned k = 0; k < degree; ++k) {
    uint32_t v = 0;
    for (unsigned i = 0; i <= k; ++i)
      v ^= mul(sigma[i], syn[k - i + 1]);
    omega[k] = v;
  }
  uint32_t values[R21_RS_MAX_ERRORS];
  for (unsigned m = 0; m < roots; ++m) {
    const unsigned x = rootExp[m];
    uint32_t num = 0;
    for (unsigned k = degree; k-- > 0;)
      num = mulAlpha(num, x) ^ omega[k];
    // Only the odd terms of sigma survive the formal derivative.
    uint32_t den = 0;
    for (unsigned j = degree - (degree % 2 == 0 ? 1 : 0);; j -= 2) {
      den = mulAlpha(mulAlpha(den, x), x) ^ sigma[j];
      if (j < 2)
        break;
    }
    if (den == 0)
      return;
    values[m] = num == 0 ? 0
                         : alphaTo[modTable[static_cast<unsigned>(indexOf[num]) + R21_RS_CODE_LENGTH -
                                            static_cast<unsigned>(indexOf[den])]];
  }
  for (unsigned m = 0; m < roots; ++m)
    block[positions[m]] ^= static_cast<uint8_t>(values[m]);
}
