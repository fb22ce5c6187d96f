#include "QV/PDFW/pdfw_encrypt.h"

#include <cmath>
#include <cstring>

namespace {

// Per-round left rotations of MD5.
constexpr PDFW_UINT32 kShift[64] = {
    7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
    5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
    6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

struct SineTable {
  PDFW_UINT32 t[64];
  SineTable() {
    for (int i = 0; i < 64; ++i)
      t[i] = static_cast<PDFW_UINT32>(std::floor(std::fabs(std::sin(i + 1.0)) * 4294967296.0));
  }
};

const SineTable& Sines() {
  static const SineTable table;
  return table;
}

PDFW_UINT32 RotateLeft(PDFW_UINT32 x, PDFW_UINT32 n) {
  return (x << n) | (x >> (32 - n));
}

void MD5Transform(PDFW_UINT32 buf[4], const PDFW_BYTE in[64]) {
  PDFW_UINT32 m[16];
  for (int i = 0; i < 16; ++i)
    m[i] = static_cast<PDFW_UINT32>(in[4 * i]) | static_cast<PDFW_UINT32>(in[4 * i + 1]) << 8 |
           static_cast<PDFW_UINT32>(in[4 * i + 2]) << 16 |
           static_cast<PDFW_UINT32>(in[4 * i + 3]) << 24;
  const PDFW_UINT32* t = Sines().t;
  PDFW_UINT32 a = buf[0], b = buf[1], c = buf[2], d = buf[3];
  for (int i = 0; i < 64; ++i) {
    PDFW_UINT32 f;
    int g;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (d & b) | (~d & c);
      g = (5 * i + 1) % 16;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) % 16;
    }
    const PDFW_UINT32 next = b + RotateLeft(a + f + t[i] + m[g], kShift[i]);
    a = d;
    d = c;
    c = b;
    b = next;
  }
  buf[0] += a;
  buf[1] += b;
  buf[2] += c;
  buf[3] += d;
}

void ARC4Init(PDFW_ARC4_Ctx_Rec* ctx, const PDFW_BYTE* key, PDFW_UINT key_len) {
  for (int i = 0; i < 256; ++i)
    ctx->state[i] = static_cast<PDFW_BYTE>(i);
  PDFW_BYTE j = 0;
  for (int i = 0; i < 256; ++i) {
    j = static_cast<PDFW_BYTE>(j + ctx->state[i] + key[i % key_len]);
    PDFW_BYTE tmp = ctx->state[i];
    ctx->state[i] = ctx->state[j];
    ctx->state[j] = tmp;
  }
  ctx->idx1 = 0;
  ctx->idx2 = 0;
}

PDFW_UINT ObjectKeyLength(PDFW_Encrypt attr) {
  const PDFW_UINT len = (attr->key_len > PDFW_ENCRYPT_KEY_MAX ? PDFW_ENCRYPT_KEY_MAX : attr->key_len) + 5;
  return len > PDFW_MD5_KEY_LEN ? PDFW_MD5_KEY_LEN : len;
}

}  // namespace

void PDFW_MD5Init(PDFW_MD5_CTX* ctx) {
  ctx->buf[0] = 0x67452301u;
  ctx->buf[1] = 0xEFCDAB89u;
  ctx->buf[2] = 0x98BADCFEu;
  ctx->buf[3] = 0x10325476u;
  ctx->bits[0] = 0;
  ctx->bits[1] = 0;
  std::memset(ctx->in, 0, sizeof(ctx->in));
}

void PDFW_MD5Update(PDFW_MD5_CTX* ctx, const PDFW_BYTE* buf, PDFW_UINT32 len) {
  PDFW_UINT32 used = (ctx->bits[0] >> 3) & 0x3F;
  const PDFW_UINT32 low = ctx->bits[0] + (len << 3);
  if (low < ctx->bits[0])
    ++ctx->bits[1];
  ctx->bits[0] = low;
  ctx->bits[1] += len >> 29;

  while (len > 0) {
    PDFW_UINT32 n = 64 - used;
    if (n > len)
      n = len;
    std::memcpy(ctx->in + used, buf, n);
    used += n;
    buf += n;
    len -= n;
    if (used == 64) {
      MD5Transform(ctx->buf, ctx->in);
      used = 0;
    }
  }
}

void PDFW_MD5Final(PDFW_BYTE digest[16], PDFW_MD5_CTX* ctx) {
  PDFW_BYTE length[8];
  for (int i = 0; i < 4; ++i) {
    length[i] = static_cast<PDFW_BYTE>(ctx->bits[0] >> (8 * i));
    length[4 + i] = static_cast<PDFW_BYTE>(ctx->bits[1] >> (8 * i));
  }
  const PDFW_UINT32 used = (ctx->bits[0] >> 3) & 0x3F;
  static const PDFW_BYTE kPadding[64] = {0x80};
  PDFW_MD5Update(ctx, kPadding, used < 56 ? 56 - used : 120 - used);
  PDFW_MD5Update(ctx, length, 8);
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k)
      digest[4 * i + k] = static_cast<PDFW_BYTE>(ctx->buf[i] >> (8 * k));
  std::memset(ctx, 0, sizeof(*ctx));
}

void PDFW_Encrypt_InitKey(PDFW_Encrypt attr, PDFW_UINT32 object_id, PDFW_UINT16 gen_no) {
  PDFW_BYTE* key = attr->encryption_key;
  // The key buffer has room for the longest document key only.
  const PDFW_UINT n = attr->key_len > PDFW_ENCRYPT_KEY_MAX ? PDFW_ENCRYPT_KEY_MAX : attr->key_len;
  key[n] = static_cast<PDFW_BYTE>(object_id);
  key[n + 1] = static_cast<PDFW_BYTE>(object_id >> 8);
  key[n + 2] = static_cast<PDFW_BYTE>(object_id >> 16);
  key[n + 3] = static_cast<PDFW_BYTE>(gen_no);
  key[n + 4] = static_cast<PDFW_BYTE>(gen_no >> 8);

  PDFW_MD5_CTX ctx;
  PDFW_MD5Init(&ctx);
  PDFW_MD5Update(&ctx, key, n + 5);
  PDFW_MD5Final(attr->md5_encryption_key, &ctx);
  ARC4Init(&attr->arc4ctx, attr->md5_encryption_key, ObjectKeyLength(attr));
}

void PDFW_Encrypt_Reset(PDFW_Encrypt attr) {
  ARC4Init(&attr->arc4ctx, attr->md5_encryption_key, ObjectKeyLength(attr));
}

void PDFW_Encrypt_CryptBuf(PDFW_Encrypt attr, const PDFW_BYTE* src, PDFW_BYTE* dst,
                           PDFW_UINT len) {
  PDFW_ARC4_Ctx_Rec* ctx = &attr->arc4ctx;
  for (PDFW_UINT i = 0; i < len; ++i) {
    ctx->idx1 = static_cast<PDFW_BYTE>(ctx->idx1 + 1);
    ctx->idx2 = static_cast<PDFW_BYTE>(ctx->idx2 + ctx->state[ctx->idx1]);
    PDFW_BYTE tmp = ctx->state[ctx->idx1];
    ctx->state[ctx->idx1] = ctx->state[ctx->idx2];
    ctx->state[ctx->idx2] = tmp;
    dst[i] = src[i] ^ ctx->state[static_cast<PDFW_BYTE>(ctx->state[ctx->idx1] + ctx->state[ctx->idx2])];
  }
}
