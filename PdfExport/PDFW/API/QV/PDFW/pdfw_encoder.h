// Encoders: what the bytes of a text mean (how long each character is, which
// code point it is) and, for multi-byte encoders, which CID it shows.
#pragma once

#include "QV/PDFW/pdfw_consts.h"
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

// Operations common to all encoders.
PDFW_BOOL PDFW_Encoder_Validate(PDFW_Encoder encoder);
void PDFW_Encoder_Free(PDFW_Encoder encoder);
PDFW_EncoderType PDFW_Encoder_GetType(PDFW_Encoder encoder);
PDFW_WritingMode PDFW_Encoder_GetWritingMode(PDFW_Encoder encoder);
PDFW_UCS4 PDFW_Encoder_ToUcs4(PDFW_Encoder encoder, const PDFW_BYTE* text, PDFW_UINT bytes);
// `code` written as `bytes` bytes, most significant first, then decoded.
PDFW_UCS4 PDFW_Encoder_CodeToUcs4(PDFW_Encoder encoder, PDFW_CODE code, PDFW_UINT bytes);
// A code below 256 as one byte, any other as two.
PDFW_UCS4 PDFW_Encoder_ToUnicode(PDFW_Encoder encoder, PDFW_UINT16 code);
PDFW_UNICODE PDFW_Encoder_GetUnicode(PDFW_Encoder encoder, PDFW_UINT16 code);
void PDFW_Encoder_SetParseText(PDFW_Encoder encoder, PDFW_ParseText_Rec* state,
                               const PDFW_BYTE* text, PDFW_UINT len);
PDFW_ByteType PDFW_Encoder_ByteType(PDFW_Encoder encoder, PDFW_ParseText_Rec* state,
                                    PDFW_UINT* bytes);
PDFW_UINT PDFW_Encoder_StrLen(PDFW_Encoder encoder, const char* s, PDFW_INT maxlen);
PDFW_ByteType PDFW_Encoder_GetByteType(PDFW_Encoder encoder, const char* text, PDFW_UINT index);
// The code point of the first character and, in `bytes`, its length.
PDFW_UCS4 PDFW_Encoder_GetUcs4(PDFW_Encoder encoder, const PDFW_BYTE* text, PDFW_UINT* bytes);

// Single-byte encoders built from the tables of the library.

enum _PDFW_BaseEncodings {
  PDFW_BASE_ENCODING_STANDARD = 0,
  PDFW_BASE_ENCODING_WIN_ANSI,
  PDFW_BASE_ENCODING_MAC_ROMAN,
  PDFW_BASE_ENCODING_FONT_SPECIFIC,
  PDFW_BASE_ENCODING_EOF
};
typedef _PDFW_BaseEncodings PDFW_BaseEncodings;

inline constexpr PDFW_BYTE PDFW_BASIC_ENCODER_FIRST_CHAR = 32;
inline constexpr PDFW_BYTE PDFW_BASIC_ENCODER_LAST_CHAR = 255;
// Codes 32..255: the part of a code page that a table holds.
inline constexpr PDFW_UINT PDFW_CODE_PAGE_MAP_SIZE = 224;

struct _PDFW_BasicEncoderAttr_Rec {
  char base_encoding[PDFW_LIMIT_MAX_NAME_LEN + 1];
  PDFW_BYTE first_char;
  PDFW_BYTE last_char;
  PDFW_UNICODE unicode_map[256];  // codes below 32 map to 0
  PDFW_BOOL has_differences;
  PDFW_BYTE differences[256];  // 1 where the code differs from the base encoding
};
typedef _PDFW_BasicEncoderAttr_Rec* PDFW_BasicEncoderAttr;

struct PDFW_BuiltinEncodingData {
  const char* encoding_name;
  PDFW_BaseEncodings base_encoding;
  const PDFW_UNICODE* ovewrride_map;  // codes 32..255, or null
};

// 31 rows and an end row without a name.
extern const PDFW_BuiltinEncodingData PDFW_BUILTIN_ENCODINGS[];

struct PDFW_UnicodeGryphPair {
  PDFW_UNICODE unicode;
  const char* gryph_name;
};

// Sorted by code point, ended by {0xFFFF, null}.
extern const PDFW_UnicodeGryphPair PDFW_UNICODE_GRYPH_NAME_MAP[];

PDFW_Encoder PDFW_BasicEncoder_New(PDFW_MMgr mmgr, const char* encoding_name);
const PDFW_BuiltinEncodingData* PDFW_BasicEncoder_FindBuiltinData(const char* encoding_name);
void PDFW_BasicEncoder_CopyMap(PDFW_Encoder encoder, const PDFW_UNICODE* map);
PDFW_STATUS PDFW_BasicEncoder_OverrideMap(PDFW_Encoder encoder, const PDFW_UNICODE* map);
PDFW_UCS4 PDFW_BasicEncoder_ToUcs4(PDFW_Encoder encoder, const PDFW_BYTE* text, PDFW_UINT bytes);
PDFW_STATUS PDFW_BasicEncoder_Write(PDFW_Encoder encoder, PDFW_Stream out);
void PDFW_BasicEncoder_Free(PDFW_Encoder encoder);

const char* PDFW_UnicodeToGryphName(PDFW_UNICODE unicode);
PDFW_UNICODE PDFW_GryphNameToUnicode(const char* gryph_name);
PDFW_UINT FindEncoderIndex(const char* encoding_name);
// A single-byte code and the name of the built-in encoding that has it:
// ASCII in WinAnsiEncoding, else the first code page in the search order.
// 0 (and both outputs untouched) when no table has the code point.
PDFW_INT ConvertFromUnicodeByPdfwTables(PDFW_UNICODE uc, PDFW_BYTE* c, const char** encodingName);

PDFW_CID PDFW_CMapEncoder_ToCID(PDFW_Encoder encoder, PDFW_UCS4 ucs4);

// CMap encoders: multi-byte encoders of composite fonts, mapping code to
// code point to CID.

// A code table row; tables end with the row whose code point is 0xFFFF.
struct _PDFW_UnicodeMap_Rec {
  PDFW_UINT16 code;
  PDFW_UNICODE unicode;
};
typedef _PDFW_UnicodeMap_Rec PDFW_UnicodeMap_Rec;

inline constexpr PDFW_UINT PDFW_CMAP_UNICODE_MAP_SIZE = 65536;

PDFW_Encoder PDFW_CMapEncoder_New(PDFW_MMgr mmgr, const char* name, PDFW_Encoder_Init_Func init_fn);
PDFW_STATUS PDFW_CMapEncoder_InitAttr(PDFW_Encoder encoder);
void PDFW_CMapEncoder_Free(PDFW_Encoder encoder);
PDFW_STATUS PDFW_CMapEncoder_Write(PDFW_Encoder encoder, PDFW_Stream out);
PDFW_STATUS PDFW_CMapEncoder_AddCodeSpaceRange(PDFW_Encoder encoder, PDFW_CidRange_Rec range);
PDFW_STATUS PDFW_CMapEncoder_AddNotDefRange(PDFW_Encoder encoder, PDFW_CidRange_Rec range);
PDFW_STATUS PDFW_CMapEncoder_SetUnicodeArray(PDFW_Encoder encoder, const PDFW_UnicodeMap_Rec* array);
// Ranges up to the first whose `bytes` is 0 or less.
PDFW_STATUS PDFW_CMapEncoder_AddCMap(PDFW_Encoder encoder, const PDFW_CidRange_Rec* range);
PDFW_ByteType PDFW_CMapEncoder_ByteType(PDFW_Encoder encoder, PDFW_ParseText_Rec* state,
                                        PDFW_UINT* bytes);
// The byte count of the code after `*pcode` (stored there), 0 at the end.
PDFW_UINT PDFW_CMapEncoder_NextCode(PDFW_Encoder encoder, PDFW_UINT* pcodespaceindex,
                                    PDFW_CODE* pcode);
// The length of the code at `text` by the code space (0: none fits). A
// byte outside a range ends the test, so a terminated text is never read
// beyond its end.
PDFW_UINT PDFW_CMapEncoder_CodeLength(PDFW_Encoder encoder, const PDFW_BYTE* text, PDFW_UINT len);
PDFW_STATUS PDFW_UTF8Encoder_Init(PDFW_Encoder encoder, PDFW_Doc pdf);
// Registers uninitialized CMap encoders with a document, in order; the
// first refusal stops (0x1025 for an invalid document).
struct PDFW_CMapEncoder_Registration {
  const char* name;
  PDFW_Encoder_Init_Func init_fn;
};
PDFW_STATUS PDFW_CMapEncoder_RegisterAll(PDFW_Doc pdf, const PDFW_CMapEncoder_Registration* rows,
                                         PDFW_UINT count);
PDFW_STATUS PDFW_UTF16Encoder_Init(PDFW_Encoder encoder, PDFW_Doc pdf);

// The UTF encodings of the library's own collections Modern1 and Ancient1.
PDFW_STATUS PDFW_UseUTFEncodings(PDFW_Doc pdf);
PDFW_Encoder PDFW_GetUTFEncoder(PDFW_Doc pdf, PDFW_CharEnc charenc);
PDFW_CID Pdfw_Modern1_ToCID(PDFW_Encoder encoder, PDFW_UCS4 ucs4);
PDFW_CID Pdfw_Ancient1_ToCID(PDFW_Encoder encoder, PDFW_UCS4 ucs4);
extern const char MODERN_ENCODERS[6][17];

// The predefined CMaps of the Adobe CJK collections.
PDFW_STATUS PDFW_UseCNSEncodings(PDFW_Doc pdf);
PDFW_STATUS PDFW_UseCNTEncodings(PDFW_Doc pdf);
PDFW_STATUS PDFW_UseJPEncodings(PDFW_Doc pdf);
PDFW_STATUS PDFW_UseKREncodings(PDFW_Doc pdf);
// Bind a CJK encoder to its collection at the supplement the document's
// version allows.
PDFW_STATUS SetAdobeGB1(PDFW_Encoder encoder, PDFW_Doc pdf, PDFW_INT32 supplement,
                        PDFW_WritingMode writing_mode);
PDFW_STATUS SetAdobeCNS1(PDFW_Encoder encoder, PDFW_Doc pdf, PDFW_INT32 supplement,
                         PDFW_WritingMode writing_mode);
PDFW_STATUS SetAdobeJapan1(PDFW_Encoder encoder, PDFW_Doc pdf, PDFW_INT32 supplement,
                           PDFW_WritingMode writing_mode);
PDFW_STATUS SetAdobeKorea1(PDFW_Encoder encoder, PDFW_Doc pdf, PDFW_INT32 supplement,
                           PDFW_WritingMode writing_mode);
