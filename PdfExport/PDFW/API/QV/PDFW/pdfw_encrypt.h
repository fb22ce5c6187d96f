// The standard security handler's cipher state and the MD5 digest: per-object
// keys and RC4 over the strings and streams of an encrypted file.
#pragma once

#include "QV/PDFW/pdfw_types.h"

enum _PDFW_EncryptMode {
  PDFW_ENCRYPT_R2 = 2,
  PDFW_ENCRYPT_R3 = 3
};
typedef _PDFW_EncryptMode PDFW_EncryptMode;

inline constexpr PDFW_UINT PDFW_PASSWD_LEN = 32;
inline constexpr PDFW_UINT PDFW_ENCRYPT_KEY_MAX = 16;
inline constexpr PDFW_UINT PDFW_MD5_KEY_LEN = 16;
inline constexpr PDFW_UINT PDFW_ID_LEN = 16;

struct _PDFW_ARC4_Ctx_Rec {
  PDFW_BYTE idx1;
  PDFW_BYTE idx2;
  PDFW_BYTE state[256];
};
typedef _PDFW_ARC4_Ctx_Rec PDFW_ARC4_Ctx_Rec;

struct _PDFW_Encrypt_Rec {
  PDFW_EncryptMode mode;
  PDFW_UINT key_len;
  PDFW_BYTE owner_passwd[PDFW_PASSWD_LEN];
  PDFW_BYTE user_passwd[PDFW_PASSWD_LEN];
  PDFW_BYTE owner_key[PDFW_PASSWD_LEN];
  PDFW_BYTE user_key[PDFW_PASSWD_LEN];
  PDFW_INT permission;
  PDFW_BYTE encrypt_id[PDFW_ID_LEN];
  // The document key followed by room for three object-number bytes and two
  // generation bytes.
  PDFW_BYTE encryption_key[PDFW_ENCRYPT_KEY_MAX + 5];
  PDFW_BYTE md5_encryption_key[PDFW_MD5_KEY_LEN];
  PDFW_ARC4_Ctx_Rec arc4ctx;
};

struct PDFW_MD5Context {
  PDFW_UINT32 buf[4];
  PDFW_UINT32 bits[2];
  PDFW_BYTE in[64];
};
typedef PDFW_MD5Context PDFW_MD5_CTX;

void PDFW_MD5Init(PDFW_MD5_CTX* ctx);
void PDFW_MD5Update(PDFW_MD5_CTX* ctx, const PDFW_BYTE* buf, PDFW_UINT32 len);
void PDFW_MD5Final(PDFW_BYTE digest[16], PDFW_MD5_CTX* ctx);

void PDFW_Encrypt_InitKey(PDFW_Encrypt attr, PDFW_UINT32 object_id, PDFW_UINT16 gen_no);
void PDFW_Encrypt_Reset(PDFW_Encrypt attr);
void PDFW_Encrypt_CryptBuf(PDFW_Encrypt attr, const PDFW_BYTE* src, PDFW_BYTE* dst,
                           PDFW_UINT len);
