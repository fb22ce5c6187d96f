// Encoders: what the bytes of a text mean (how long each character is, which
// code point it is) and, for multi-byte encoders, which CID it shows.
#pragma once

#include "QV/PDFW/pdfw_list.h"

inline constexpr PDFW_UINT32 PDFW_ENCODER_SIG_BYTES = 0x454E4344;

enum _PDFW_EncoderType {
  PDFW_ENCODER_TYPE_SINGLE_BYTE = 0,
  PDFW_ENCODER_TYPE_MULTI_BYTE = 1,
  PDFW_ENCODER_TYPE_DOUBLE_BYTE = 1,
  PDFW_ENCODER_TYPE_UNINITIALIZED = 2,
  PDFW_ENCODER_UNKNOWN = 3
};
typedef _PDFW_EncoderType PDFW_EncoderType;

enum _PDFW_ByteType {
  PDFW_BYTE_TYPE_SINGLE = 0,
  PDFW_BYTE_TYPE_LEAD,
  PDFW_BYTE_TYPE_TRIAL,
  PDFW_BYTE_TYPE_UNKNOWN
};
typedef _PDFW_ByteType PDFW_ByteType;

// The state of a byte-by-byte walk through a text.
struct _PDFW_ParseText_Rec {
  const PDFW_BYTE* text;
  PDFW_UINT index;
  PDFW_UINT len;
  PDFW_UINT char_bytes;
  PDFW_CharEnc charenc;
};
typedef _PDFW_ParseText_Rec PDFW_ParseText_Rec;

typedef PDFW_ByteType (*PDFW_Encoder_ByteType_Func)(PDFW_Encoder encoder,
                                                    PDFW_ParseText_Rec* state, PDFW_UINT* bytes);
typedef PDFW_UCS4 (*PDFW_Encoder_ToUcs4_Func)(PDFW_Encoder encoder, const PDFW_BYTE* text,
                                              PDFW_UINT bytes);
typedef PDFW_STATUS (*PDFW_Encoder_Write_Func)(PDFW_Encoder encoder, PDFW_Stream out);
typedef void (*PDFW_Encoder_Free_Func)(PDFW_Encoder encoder);
typedef PDFW_STATUS (*PDFW_Encoder_Init_Func)(PDFW_Encoder encoder, PDFW_Doc pdf);

struct _PDFW_Encoder_Rec {
  PDFW_UINT32 sig_bytes;
  char name[128];
  PDFW_MMgr mmgr;
  PDFW_Error error;
  PDFW_EncoderType type;
  PDFW_CharEnc charenc;
  PDFW_Encoder_ByteType_Func byte_type_fn;
  PDFW_Encoder_ToUcs4_Func to_ucs4_fn;
  PDFW_Encoder_Write_Func write_fn;
  PDFW_Encoder_Free_Func free_fn;
  PDFW_Encoder_Init_Func init_fn;
  void* attr;
};

// A range of codes of `bytes` bytes, the first byte most significant.
struct _PDFW_CidRange_Rec {
  PDFW_CODE from;
  PDFW_CODE to;
  PDFW_INT16 bytes;
  PDFW_CID cid;
};
typedef _PDFW_CidRange_Rec PDFW_CidRange_Rec;

// A CMap record of the document, shared by the encoders of one character
// collection and writing mode.
struct _PDFW_CMapInfo_Rec {
  char registry[128];
  char ordering[128];
  PDFW_WritingMode writing_mode;
  PDFW_UINT count;
  PDFW_PDFVer pdf_version;
};
typedef _PDFW_CMapInfo_Rec* PDFW_CMapInfo;

inline constexpr PDFW_UINT PDFW_CMAP_CID_MAP_SIZE = 196608;

struct _PDFW_CMap_Rec {
  _PDFW_CMapInfo_Rec info;
  PDFW_CID cid_map[PDFW_CMAP_CID_MAP_SIZE];
};
typedef _PDFW_CMap_Rec* PDFW_CMap;

typedef PDFW_CID (*PDFW_CMapEncoder_ToCID_Func)(PDFW_Encoder encoder, PDFW_UCS4 ucs4);

struct _PDFW_CMapEncoderAttr_Rec {
  PDFW_UNICODE* unicode_map;
  PDFW_CMapInfo cmap;
  PDFW_List notdef_range;
  PDFW_List code_space_range;
  PDFW_CMapEncoder_ToCID_Func to_cid_fn;
  PDFW_INT32 supplement;
  PDFW_CID max_cid;
  PDFW_INT32 uid_offset;
  PDFW_UINT32 xuid[3];
};
typedef _PDFW_CMapEncoderAttr_Rec* PDFW_CMapEncoderAttr;

PDFW_BOOL PDFW_Encoder_Validate(PDFW_Encoder encoder);
void PDFW_Encoder_Free(PDFW_Encoder encoder);
PDFW_EncoderType PDFW_Encoder_GetType(PDFW_Encoder encoder);
PDFW_UCS4 PDFW_Encoder_ToUcs4(PDFW_Encoder encoder, const PDFW_BYTE* text, PDFW_UINT bytes);
void PDFW_Encoder_SetParseText(PDFW_Encoder encoder, PDFW_ParseText_Rec* state,
                               const PDFW_BYTE* text, PDFW_UINT len);
PDFW_ByteType PDFW_Encoder_ByteType(PDFW_Encoder encoder, PDFW_ParseText_Rec* state,
                                    PDFW_UINT* bytes);
PDFW_UINT PDFW_Encoder_StrLen(PDFW_Encoder encoder, const char* s, PDFW_INT maxlen);

PDFW_CID PDFW_CMapEncoder_ToCID(PDFW_Encoder encoder, PDFW_UCS4 ucs4);
