/*
 * Implements the password protection of PDF's standard security handler, revisions 2 and 3, on its
 * own MD5 and RC4. Passwords, identifier, keys and cipher state share one attribute record that
 * hangs on the encryption dictionary. Preparing the dictionary makes the identifier, then the
 * owner key, the document key and the user key, each built from what came before, and stores the
 * results as entries. To encrypt an object, its key is derived from the document key first, and
 * then its bytes are run through the cipher.
 */
#include "QV/PDFW/pdfw_encrypt.h"

#include "QV/PDFW/pdfw_encrypt_dict.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <random>

namespace {

// Per-round left rotations of MD5.
constexpr PDFW_UINT32 kShift[64] = {
    7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
    5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
    6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// Computes MD5's additive constants as the whole part of |sin(i + 1)| times 2^32, with the angle
// in radians. Entry 0 is 0.841471 * 2^32, or 0xD76AA478.
struct SineTable {
  PDFW_UINT32 t[64];
  SineTable() {
    for (int i = 0; i < 64; ++i)
      t[i] = static_cast<PDFW_UINT32>(std::floor(std::fabs(std::sin(i + 1.0)) * 4294967296.0));
  }
};

const SineTable& Sines() {
  // Built on the first call and shared afterwards; C++ guarantees that concurrent first calls
  // construct it once.
  static const SineTable table;
  return table;
}

// n must lie between 1 and 31, since shifting a 32-bit value by 32 is undefined. The shifts in
// kShift run from 4 to 23.
PDFW_UINT32 RotateLeft(PDFW_UINT32 x, PDFW_UINT32 n) {
  return (x << n) | (x >> (32 - n));
}

void MD5Transform(PDFW_UINT32 buf[4], const PDFW_BYTE in[64]) {
  PDFW_UINT32 m[16];
  // MD5 reads its words low byte first; assembling them by shifts gives the same result on any
  // byte order.
  for (int i = 0; i < 16; ++i)
    m[i] = static_cast<PDFW_UINT32>(in[4 * i]) | static_cast<PDFW_UINT32>(in[4 * i + 1]) << 8 |
           static_cast<PDFW_UINT32>(in[4 * i + 2]) << 16 |
           static_cast<PDFW_UINT32>(in[4 * i + 3]) << 24;
  const PDFW_UINT32* t = Sines().t;
  PDFW_UINT32 a = buf[0], b = buf[1], c = buf[2], d = buf[3];
  for (int i = 0; i < 64; ++i) {
    PDFW_UINT32 f;
    int g;
    // Each group of 16 steps has its own mixing function and visits all 16 words once in its own
    // order. The second group starts at word 1 (5 * 16 + 1 = 81, and 81 % 16 = 1), then takes word
    // 6.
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
  // Adding to the state the block started with chains the blocks, so the digest depends on all of
  // them and on their order.
  buf[0] += a;
  buf[1] += b;
  buf[2] += c;
  buf[3] += d;
}

// Fills the table with 0 to 255 and shuffles it by the key, which repeats when shorter than 256
// bytes. key_len is a divisor here and must not be 0. Both indexes restart, so the key stream
// begins anew.
void ARC4Init(PDFW_ARC4_Ctx_Rec* ctx, const PDFW_BYTE* key, PDFW_UINT key_len) {
  for (int i = 0; i < 256; ++i)
    ctx->state[i] = static_cast<PDFW_BYTE>(i);
  PDFW_BYTE j = 0;
  for (int i = 0; i < 256; ++i) {
    // The cast keeps j within 0 to 255, which the cipher needs and which makes it a valid table
    // index.
    j = static_cast<PDFW_BYTE>(j + ctx->state[i] + key[i % key_len]);
    PDFW_BYTE tmp = ctx->state[i];
    ctx->state[i] = ctx->state[j];
    ctx->state[j] = tmp;
  }
  ctx->idx1 = 0;
  ctx->idx2 = 0;
}

// The object key is five bytes longer than the document key, up to the size of an MD5 digest: 5
// bytes give 10, and 16 would give 21 and are cut to 16.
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
  // The bit count also tells how full the block buffer is: after 70 bytes it holds 560, and 560 /
  // 8 modulo 64 leaves 6 waiting bytes.
  PDFW_UINT32 used = (ctx->bits[0] >> 3) & 0x3F;
  const PDFW_UINT32 low = ctx->bits[0] + (len << 3);
  // A sum smaller than before means the low word wrapped, so one is carried. The three bits that
  // len << 3 pushes out are added to the high word separately.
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
    // A full block is digested at once, so fewer than 64 bytes are left waiting between calls.
    if (used == 64) {
      MD5Transform(ctx->buf, ctx->in);
      used = 0;
    }
  }
}

void PDFW_MD5Final(PDFW_BYTE digest[16], PDFW_MD5_CTX* ctx) {
  PDFW_BYTE length[8];
  // The length must be saved before padding, because the update calls below raise the bit count
  // too.
  for (int i = 0; i < 4; ++i) {
    length[i] = static_cast<PDFW_BYTE>(ctx->bits[0] >> (8 * i));
    length[4 + i] = static_cast<PDFW_BYTE>(ctx->bits[1] >> (8 * i));
  }
  const PDFW_UINT32 used = (ctx->bits[0] >> 3) & 0x3F;
  static const PDFW_BYTE kPadding[64] = {0x80};
  // Padding ends at byte 56 of a block, leaving 8 for the length. With 55 bytes waiting one
  // padding byte is enough; with 60 there is no room, so 60 more reach byte 56 of the next block.
  PDFW_MD5Update(ctx, kPadding, used < 56 ? 56 - used : 120 - used);
  PDFW_MD5Update(ctx, length, 8);
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k)
      digest[4 * i + k] = static_cast<PDFW_BYTE>(ctx->buf[i] >> (8 * k));
  // The context holds nothing usable after this and needs PDFW_MD5Init before it is used again.
  std::memset(ctx, 0, sizeof(*ctx));
}

// Derives the key of one object and starts its key stream. The document key must already exist,
// and this must run before the first bytes of each object are encrypted.
void PDFW_Encrypt_InitKey(PDFW_Encrypt attr, PDFW_UINT32 object_id, PDFW_UINT16 gen_no) {
  PDFW_BYTE* key = attr->encryption_key;
  // The key buffer has room for the longest document key only.
  const PDFW_UINT n = attr->key_len > PDFW_ENCRYPT_KEY_MAX ? PDFW_ENCRYPT_KEY_MAX : attr->key_len;
  // The low three bytes of the object number and both generation bytes go behind the document key,
  // low byte first: object 258, generation 0 appends 02 01 00 00 00. The document key itself stays
  // intact for the next object.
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

// Restarts the key stream of the current object without deriving its key again.
void PDFW_Encrypt_Reset(PDFW_Encrypt attr) {
  ARC4Init(&attr->arc4ctx, attr->md5_encryption_key, ObjectKeyLength(attr));
}

// RC4 is its own inverse, so the same call encrypts and decrypts. The cipher state carries on
// between calls: data may be passed in pieces, but only in order. src and dst may be the same
// buffer.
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

// The encryption dictionary and its keys.

const PDFW_BYTE PDFW_PADDING_STRING[PDFW_PASSWD_LEN] = {
    0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E, 0x56, 0xFF, 0xFA, 0x01, 0x08,
    0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68, 0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A};

namespace {

constexpr PDFW_UINT16 kEncryptClass = PDFW_OSUBCLASS_ENCRYPT | PDFW_OCLASS_DICT;
// The count is part of the scheme: a reader repeats the same rounds, so another number would make
// correct passwords fail.
constexpr int kRevision3Rounds = 50;

PDFW_UINT KeyLen(PDFW_Encrypt attr) {
  return attr->key_len > PDFW_ENCRYPT_KEY_MAX ? PDFW_ENCRYPT_KEY_MAX : attr->key_len;
}

// out may be the same buffer as data, as in the repeated rounds below, because the input is fully
// consumed before the digest is written.
void Digest(const PDFW_BYTE* data, PDFW_UINT len, PDFW_BYTE out[16]) {
  PDFW_MD5_CTX ctx;
  PDFW_MD5Init(&ctx);
  PDFW_MD5Update(&ctx, data, len);
  PDFW_MD5Final(out, &ctx);
}

// RC4 over `len` bytes with a key of `key_len` bytes, in place.
void Rc4(const PDFW_BYTE* key, PDFW_UINT key_len, PDFW_BYTE* data, PDFW_UINT len) {
  // Only the cipher state is set up, since that is the one field PDFW_Encrypt_CryptBuf touches.
  _PDFW_Encrypt_Rec tmp;
  ARC4Init(&tmp.arc4ctx, key, key_len);
  PDFW_Encrypt_CryptBuf(&tmp, data, data, len);
}

// The nineteen further passes of revision 3, each with the key XOR i.
void Rc4Rounds(const PDFW_BYTE* key, PDFW_UINT key_len, PDFW_BYTE* data, PDFW_UINT len) {
  PDFW_BYTE k[PDFW_MD5_KEY_LEN];
  // Starts at 1 because callers have already made the pass with the unchanged key, which makes
  // twenty in total. key_len must not exceed the size of k.
  for (PDFW_UINT i = 1; i <= 19; ++i) {
    for (PDFW_UINT j = 0; j < key_len; ++j)
      k[j] = static_cast<PDFW_BYTE>(key[j] ^ i);
    Rc4(k, key_len, data, len);
  }
}

}  // namespace

// Fills exactly PDFW_PASSWD_LEN bytes and adds no terminator. Longer passwords are cut; "abc"
// becomes its 3 bytes and the first 29 of the padding string. Null and empty passwords both become
// the padding string alone.
void PDFW_PadOrTrancatePasswd(const char* pwd, PDFW_BYTE* new_pwd) {
  PDFW_UINT len = 0;
  if (pwd)
    while (len < PDFW_PASSWD_LEN + 1 && pwd[len])
      ++len;
  if (len >= PDFW_PASSWD_LEN) {
    std::memcpy(new_pwd, pwd, PDFW_PASSWD_LEN);
    return;
  }
  if (len)
    std::memcpy(new_pwd, pwd, len);
  std::memcpy(new_pwd + len, PDFW_PADDING_STRING, PDFW_PASSWD_LEN - len);
}

void PDFW_Encrypt_Init(PDFW_Encrypt attr) {
  std::memset(attr, 0, sizeof(*attr));
  attr->mode = PDFW_ENCRYPT_R2;
  // In bytes, so the default is a 40-bit key.
  attr->key_len = 5;
  std::memcpy(attr->owner_passwd, PDFW_PADDING_STRING, PDFW_PASSWD_LEN);
  std::memcpy(attr->user_passwd, PDFW_PADDING_STRING, PDFW_PASSWD_LEN);
  // As 32 bits this is 0xFFFFFFFC: every permission bit is set except the lowest two, which PDF
  // reserves as zero.
  attr->permission = -4;
}

void PDFW_Encrypt_CreateOwnerKey(PDFW_Encrypt attr) {
  PDFW_BYTE digest[PDFW_MD5_KEY_LEN];
  Digest(attr->owner_passwd, PDFW_PASSWD_LEN, digest);
  const PDFW_UINT n = KeyLen(attr);
  if (attr->mode == PDFW_ENCRYPT_R3)
    for (int i = 0; i < kRevision3Rounds; ++i)
      Digest(digest, n, digest);
  // What gets encrypted is the padded user password, under a key made from the owner password.
  // Whoever knows the owner password can thus recover the user password, so both must be set
  // beforehand.
  std::memcpy(attr->owner_key, attr->user_passwd, PDFW_PASSWD_LEN);
  Rc4(digest, n, attr->owner_key, PDFW_PASSWD_LEN);
  if (attr->mode == PDFW_ENCRYPT_R3)
    Rc4Rounds(digest, n, attr->owner_key, PDFW_PASSWD_LEN);
}

// Hashes the padded user password, owner key, permissions and identifier, in that order. All four
// must be final: changing one later yields a different key, and the stored entries no longer
// match.
void PDFW_Encrypt_CreateEncryptionKey(PDFW_Encrypt attr) {
  PDFW_MD5_CTX ctx;
  PDFW_MD5Init(&ctx);
  PDFW_MD5Update(&ctx, attr->user_passwd, PDFW_PASSWD_LEN);
  PDFW_MD5Update(&ctx, attr->owner_key, PDFW_PASSWD_LEN);
  PDFW_BYTE p[4];
  // The permissions are hashed low byte first on any platform: -4 gives FC FF FF FF.
  for (int i = 0; i < 4; ++i)
    p[i] = static_cast<PDFW_BYTE>(static_cast<PDFW_UINT32>(attr->permission) >> (8 * i));
  PDFW_MD5Update(&ctx, p, 4);
  PDFW_MD5Update(&ctx, attr->encrypt_id, PDFW_ID_LEN);
  PDFW_BYTE digest[PDFW_MD5_KEY_LEN];
  PDFW_MD5Final(digest, &ctx);
  const PDFW_UINT n = KeyLen(attr);
  if (attr->mode == PDFW_ENCRYPT_R3)
    for (int i = 0; i < kRevision3Rounds; ++i)
      Digest(digest, n, digest);
  std::memcpy(attr->encryption_key, digest, n);
}

// Makes the value a reader compares against to check a user password, so the document key must be
// ready. Revision 3 encrypts a hash of padding and identifier, revision 2 the padding string
// itself.
void PDFW_Encrypt_CreateUserKey(PDFW_Encrypt attr) {
  const PDFW_UINT n = KeyLen(attr);
  if (attr->mode == PDFW_ENCRYPT_R3) {
    PDFW_MD5_CTX ctx;
    PDFW_MD5Init(&ctx);
    PDFW_MD5Update(&ctx, PDFW_PADDING_STRING, PDFW_PASSWD_LEN);
    PDFW_MD5Update(&ctx, attr->encrypt_id, PDFW_ID_LEN);
    PDFW_BYTE digest[PDFW_MD5_KEY_LEN];
    PDFW_MD5Final(digest, &ctx);
    Rc4(attr->encryption_key, n, digest, PDFW_MD5_KEY_LEN);
    Rc4Rounds(attr->encryption_key, n, digest, PDFW_MD5_KEY_LEN);
    std::memcpy(attr->user_key, digest, PDFW_MD5_KEY_LEN);
    // Revision 3 yields only a digest's worth of bytes; the rest is filled so the entry has its
    // full length.
    std::memset(attr->user_key + PDFW_MD5_KEY_LEN, 0, PDFW_PASSWD_LEN - PDFW_MD5_KEY_LEN);
  } else {
    std::memcpy(attr->user_key, PDFW_PADDING_STRING, PDFW_PASSWD_LEN);
    Rc4(attr->encryption_key, n, attr->user_key, PDFW_PASSWD_LEN);
  }
}

PDFW_EncryptDict PDFW_EncryptDict_New(PDFW_MMgr mmgr, PDFW_Xref xref) {
  PDFW_EncryptDict dict = PDFW_Dict_New(mmgr);
  if (!dict)
    return nullptr;
  dict->header.obj_class |= PDFW_OSUBCLASS_ENCRYPT;
  dict->free_fn = PDFW_EncryptDict_OnFree;
  auto attr = static_cast<PDFW_Encrypt>(PDFW_GetMem(mmgr, sizeof(_PDFW_Encrypt_Rec)));
  if (!attr) {
    PDFW_Dict_Free(dict);
    return nullptr;
  }
  PDFW_Encrypt_Init(attr);
  dict->attr = attr;
  if (PDFW_Xref_Add(xref, dict) != PDFW_OK)
    return nullptr;
  return dict;
}

PDFW_STATUS PDFW_EncryptDict_SetPassword(PDFW_EncryptDict dict, const char* owner_passwd,
                                         const char* user_passwd) {
  PDFW_Encrypt attr = PDFW_EncryptDict_GetAttr(dict);
  if (!attr)
    return PDFW_ERR_INVALID_OBJECT;
  // An empty owner password, or one equal to the user password, is refused before anything is
  // stored, so the earlier passwords stay in force. A null user password is accepted and counts as
  // empty.
  if (!owner_passwd || !owner_passwd[0] ||
      (user_passwd && std::strcmp(owner_passwd, user_passwd) == 0))
    return PDFW_SetError(dict->error, PDFW_ERR_BAD_OWNER_PASSWORD, 0);
  PDFW_PadOrTrancatePasswd(owner_passwd, attr->owner_passwd);
  PDFW_PadOrTrancatePasswd(user_passwd, attr->user_passwd);
  return PDFW_OK;
}

// Each call gives a new identifier, and the document key depends on it, so the keys have to be
// created after this and not before.
void PDFW_EncryptDict_CreateID(PDFW_EncryptDict dict, PDFW_Dict info, PDFW_Xref xref) {
  PDFW_Encrypt attr = PDFW_EncryptDict_GetAttr(dict);
  if (!attr)
    return;
  // One fixed identifier would give equal passwords the same key stream in
  // every file: each save mixes in the clocks and fresh random bytes.
  PDFW_MD5_CTX ctx;
  PDFW_MD5Init(&ctx);
  const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
  const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
  PDFW_MD5Update(&ctx, reinterpret_cast<const PDFW_BYTE*>(&wall), sizeof(wall));
  PDFW_MD5Update(&ctx, reinterpret_cast<const PDFW_BYTE*>(&steady), sizeof(steady));
  std::random_device random;
  for (int i = 0; i < 4; ++i) {
    const PDFW_UINT32 r = random();
    PDFW_MD5Update(&ctx, reinterpret_cast<const PDFW_BYTE*>(&r), sizeof(r));
  }
  if (xref) {
    const PDFW_UINT32 count = xref->entries ? xref->entries->count : 0;
    PDFW_MD5Update(&ctx, reinterpret_cast<const PDFW_BYTE*>(&count), sizeof(count));
  }
  if (info) {
    for (PDFW_UINT i = 0; i < info->list->count; ++i) {
      auto element = static_cast<PDFW_DictElement>(PDFW_List_ItemAt(info->list, i));
      auto s = static_cast<PDFW_String>(element->value);
      // The mask drops the subclass bits before comparing. Values of other classes are passed
      // over, as value and len belong to strings.
      if (s && (s->header.obj_class & PDFW_OCLASS_ANY) == PDFW_OCLASS_STRING)
        PDFW_MD5Update(&ctx, s->value, s->len);
    }
  }
  PDFW_MD5Final(attr->encrypt_id, &ctx);
}

// Can run again for a later save: all keys are rebuilt from the stored passwords with a new
// identifier. The first failing step ends the chain and its status is returned, while entries
// already added remain.
PDFW_STATUS PDFW_EncryptDict_Prepare(PDFW_EncryptDict dict, PDFW_Dict info, PDFW_Xref xref) {
  PDFW_Encrypt attr = PDFW_EncryptDict_GetAttr(dict);
  if (!attr)
    return PDFW_ERR_INVALID_OBJECT;
  PDFW_EncryptDict_CreateID(dict, info, xref);
  PDFW_Encrypt_CreateOwnerKey(attr);
  PDFW_Encrypt_CreateEncryptionKey(attr);
  PDFW_Encrypt_CreateUserKey(attr);

  PDFW_MMgr mmgr = dict->mmgr;
  PDFW_STATUS ret = PDFW_Dict_Add(dict, "O", PDFW_Binary_New(mmgr, attr->owner_key, PDFW_PASSWD_LEN));
  if (ret == PDFW_OK)
    ret = PDFW_Dict_Add(dict, "U", PDFW_Binary_New(mmgr, attr->user_key, PDFW_PASSWD_LEN));
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddName(dict, "Filter", "Standard");
  if (ret == PDFW_OK && attr->mode == PDFW_ENCRYPT_R3) {
    ret = PDFW_Dict_AddNumber(dict, "V", 2);
    if (ret == PDFW_OK)
      ret = PDFW_Dict_AddNumber(dict, "R", 3);
    // The entry counts bits, the record bytes: 16 becomes 128.
    if (ret == PDFW_OK)
      ret = PDFW_Dict_AddNumber(dict, "Length", static_cast<PDFW_INT32>(KeyLen(attr) * 8));
  } else if (ret == PDFW_OK) {
    ret = PDFW_Dict_AddNumber(dict, "V", 1);
    if (ret == PDFW_OK)
      ret = PDFW_Dict_AddNumber(dict, "R", 2);
    // An earlier save with revision 3 left a key length revision 2 has not.
    if (ret == PDFW_OK && PDFW_Dict_GetItem(dict, "Length", PDFW_OCLASS_NUMBER))
      ret = PDFW_Dict_RemoveElement(dict, "Length");
  }
  // Readers hash this number into the key, so it must be the same value that
  // PDFW_Encrypt_CreateEncryptionKey used.
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(dict, "P", attr->permission);
  return ret;
}

// The class must match exactly, so an ordinary dictionary without the encryption subclass is
// refused.
PDFW_BOOL PDFW_EncryptDict_Validate(PDFW_EncryptDict dict) {
  return dict && dict->attr && dict->header.obj_class == kEncryptClass;
}

PDFW_Encrypt PDFW_EncryptDict_GetAttr(PDFW_EncryptDict dict) {
  return PDFW_EncryptDict_Validate(dict) ? static_cast<PDFW_Encrypt>(dict->attr) : nullptr;
}

void PDFW_EncryptDict_OnFree(PDFW_Dict obj) {
  if (obj->attr) {
    // The passwords and keys do not outlive the dictionary in memory.
    std::memset(obj->attr, 0, sizeof(_PDFW_Encrypt_Rec));
    PDFW_FreeMem(obj->mmgr, obj->attr);
  }
  // With no record attached, PDFW_EncryptDict_Validate refuses the dictionary from here on.
  obj->attr = nullptr;
}
