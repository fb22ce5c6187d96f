// The encryption dictionary of the standard security handler (RC4 with
// revision 2 or 3). RC4 is a weak cipher: a protected file keeps out casual
// readers, not a determined attacker.
#pragma once

#include "QV/PDFW/pdfw_encrypt.h"
#include "QV/PDFW/pdfw_xref.h"

// The padding of the standard security handler.
extern const PDFW_BYTE PDFW_PADDING_STRING[PDFW_PASSWD_LEN];

void PDFW_PadOrTrancatePasswd(const char* pwd, PDFW_BYTE* new_pwd);
void PDFW_Encrypt_Init(PDFW_Encrypt attr);
void PDFW_Encrypt_CreateOwnerKey(PDFW_Encrypt attr);
void PDFW_Encrypt_CreateEncryptionKey(PDFW_Encrypt attr);
void PDFW_Encrypt_CreateUserKey(PDFW_Encrypt attr);

PDFW_EncryptDict PDFW_EncryptDict_New(PDFW_MMgr mmgr, PDFW_Xref xref);
PDFW_STATUS PDFW_EncryptDict_SetPassword(PDFW_EncryptDict dict, const char* owner_passwd,
                                         const char* user_passwd);
// A new identifier for every save: from the clocks, random bytes, the
// object count and the information entries.
void PDFW_EncryptDict_CreateID(PDFW_EncryptDict dict, PDFW_Dict info, PDFW_Xref xref);
PDFW_STATUS PDFW_EncryptDict_Prepare(PDFW_EncryptDict dict, PDFW_Dict info, PDFW_Xref xref);
PDFW_BOOL PDFW_EncryptDict_Validate(PDFW_EncryptDict dict);
PDFW_Encrypt PDFW_EncryptDict_GetAttr(PDFW_EncryptDict dict);
void PDFW_EncryptDict_OnFree(PDFW_Dict obj);
