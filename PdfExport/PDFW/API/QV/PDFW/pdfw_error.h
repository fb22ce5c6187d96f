// The error record of a document and the status codes of the library.
//
// A code is *recorded* (stored, no handler call), *raised* (stored and the
// handler called at once) or only *returned*. A recorded code blocks the
// document until it is reset. The library keeps no message texts: callers build
// their own from the code.
#pragma once

#include "QV/PDFW/pdfw_types.h"

typedef void (*PDFW_Error_Handler)(PDFW_STATUS error_no, PDFW_STATUS detail_no, void* user_data);

struct _PDFW_Error_Rec {
  PDFW_STATUS error_no;
  PDFW_STATUS detail_no;
  PDFW_Error_Handler error_fn;
  void* user_data;
};
typedef _PDFW_Error_Rec PDFW_Error_Rec;

// Status codes.
inline constexpr PDFW_STATUS PDFW_ERR_ARRAY_FULL = 0x1001;
inline constexpr PDFW_STATUS PDFW_ERR_ARRAY_ITEM_NOT_FOUND = 0x1002;
inline constexpr PDFW_STATUS PDFW_ERR_ARRAY_ITEM_CLASS = 0x1003;
inline constexpr PDFW_STATUS PDFW_ERR_BINARY_TOO_LONG = 0x1004;
inline constexpr PDFW_STATUS PDFW_ERR_DICT_FULL = 0x1007;
inline constexpr PDFW_STATUS PDFW_ERR_DICT_ITEM_NOT_FOUND = 0x1008;
inline constexpr PDFW_STATUS PDFW_ERR_DICT_ITEM_CLASS = 0x1009;
inline constexpr PDFW_STATUS PDFW_ERR_STREAM_LENGTH_MISSING = 0x100A;
inline constexpr PDFW_STATUS PDFW_ERR_NO_ENCRYPT_DICT = 0x100B;
inline constexpr PDFW_STATUS PDFW_ERR_INVALID_DOC_HANDLE = 0x100C;
inline constexpr PDFW_STATUS PDFW_ERR_DUPLICATE_REGISTRATION = 0x100E;
inline constexpr PDFW_STATUS PDFW_ERR_BAD_OWNER_PASSWORD = 0x1011;
inline constexpr PDFW_STATUS PDFW_ERR_NO_WRITER_FOR_CLASS = 0x1013;
inline constexpr PDFW_STATUS PDFW_ERR_GSTATE_TOO_DEEP = 0x1014;
inline constexpr PDFW_STATUS PDFW_ERR_NO_MEMORY = 0x1015;
inline constexpr PDFW_STATUS PDFW_ERR_FILE_IO = 0x1016;
inline constexpr PDFW_STATUS PDFW_ERR_FILE_OPEN = 0x1017;
// Metrics that are no AFM file, end before their character metrics or
// announce more of them than the file can hold.
inline constexpr PDFW_STATUS PDFW_ERR_INVALID_AFM_HEADER = 0x1018;
inline constexpr PDFW_STATUS PDFW_ERR_TYPE1_DUPLICATE = 0x1019;
inline constexpr PDFW_STATUS PDFW_ERR_ANNOTATION = 0x101C;
inline constexpr PDFW_STATUS PDFW_ERR_INVALID_BIT_PER_COMPONENT = 0x101E;
inline constexpr PDFW_STATUS PDFW_ERR_INVALID_CHAR_MATRICS_DATA = 0x101F;
inline constexpr PDFW_STATUS PDFW_ERR_INVALID_COLOR_SPACE = 0x1020;
inline constexpr PDFW_STATUS PDFW_ERR_COMPRESSION_MODE = 0x1021;
inline constexpr PDFW_STATUS PDFW_ERR_INVALID_DATE = 0x1022;
inline constexpr PDFW_STATUS PDFW_ERR_INVALID_DESTINATION = 0x1023;
inline constexpr PDFW_STATUS PDFW_ERR_INVALID_DOCUMENT = 0x1025;
inline constexpr PDFW_STATUS PDFW_ERR_PAGES_CONFIGURATION = 0x1026;
inline constexpr PDFW_STATUS PDFW_ERR_INVALID_ENCODER = 0x1027;
inline constexpr PDFW_STATUS PDFW_ERR_ENCODER_TYPE = 0x1028;
inline constexpr PDFW_STATUS PDFW_ERR_UNKNOWN_ENCODING = 0x102B;
inline constexpr PDFW_STATUS PDFW_ERR_KEY_LENGTH = 0x102C;
inline constexpr PDFW_STATUS PDFW_ERR_NO_CID = 0x102D;
inline constexpr PDFW_STATUS PDFW_ERR_FONTDEF_TYPE = 0x102E;
inline constexpr PDFW_STATUS PDFW_ERR_FONT_NAME = 0x102F;
inline constexpr PDFW_STATUS PDFW_ERR_INVALID_IMAGE = 0x1030;
inline constexpr PDFW_STATUS PDFW_ERR_INVALID_N_DATA = 0x1032;
inline constexpr PDFW_STATUS PDFW_ERR_INVALID_OBJECT = 0x1033;
inline constexpr PDFW_STATUS PDFW_ERR_OBJECT_NOT_FOUND = 0x1034;
inline constexpr PDFW_STATUS PDFW_ERR_OPERATION_UNAVAILABLE = 0x1035;
inline constexpr PDFW_STATUS PDFW_ERR_INVALID_OUTLINE = 0x1036;
inline constexpr PDFW_STATUS PDFW_ERR_INVALID_PAGE = 0x1037;
inline constexpr PDFW_STATUS PDFW_ERR_INVALID_PAGES = 0x1038;
inline constexpr PDFW_STATUS PDFW_ERR_PARAMETER_OUT_OF_RANGE = 0x1039;
inline constexpr PDFW_STATUS PDFW_ERR_INVALID_PNG_IMAGE = 0x103B;
inline constexpr PDFW_STATUS PDFW_ERR_INVALID_STREAM = 0x103C;
inline constexpr PDFW_STATUS PDFW_ERR_MISSING_FILE_NAME_ENTRY = 0x103D;
inline constexpr PDFW_STATUS PDFW_ERR_NOT_A_COLLECTION = 0x103F;
inline constexpr PDFW_STATUS PDFW_ERR_COLLECTION_INDEX = 0x1040;
inline constexpr PDFW_STATUS PDFW_ERR_INVALID_WX_DATA = 0x1041;
inline constexpr PDFW_STATUS PDFW_ERR_ITEM_NOT_FOUND = 0x1042;
inline constexpr PDFW_STATUS PDFW_ERR_LIBPNG_ERROR = 0x1043;
inline constexpr PDFW_STATUS PDFW_ERR_NAME_EMPTY = 0x1044;
inline constexpr PDFW_STATUS PDFW_ERR_NAME_TOO_LONG = 0x1045;
inline constexpr PDFW_STATUS PDFW_ERR_INVALID_PARAMETER = 0x1048;
inline constexpr PDFW_STATUS PDFW_ERR_PAGES_WITHOUT_KIDS = 0x1049;
inline constexpr PDFW_STATUS PDFW_ERR_BOX_MISSING = 0x104A;
inline constexpr PDFW_STATUS PDFW_ERR_CATALOG_WITHOUT_ROOT = 0x104B;
inline constexpr PDFW_STATUS PDFW_ERR_PAGE_CANNOT_RESTORE_GSTATE = 0x104C;
inline constexpr PDFW_STATUS PDFW_ERR_ALREADY_HAS_PARENT = 0x104D;
inline constexpr PDFW_STATUS PDFW_ERR_NO_CURRENT_FONT = 0x104E;
inline constexpr PDFW_STATUS PDFW_ERR_PAGE_INVALID_FONT = 0x104F;
inline constexpr PDFW_STATUS PDFW_ERR_PAGE_INVALID_FONT_SIZE = 0x1050;
inline constexpr PDFW_STATUS PDFW_ERR_GRAPHICS_MODE = 0x1051;
inline constexpr PDFW_STATUS PDFW_ERR_BOX_ELEMENT = 0x1052;
inline constexpr PDFW_STATUS PDFW_ERR_ROTATE = 0x1053;
inline constexpr PDFW_STATUS PDFW_ERR_PAGE_SIZE = 0x1054;
inline constexpr PDFW_STATUS PDFW_ERR_PAGE_INVALID_XOBJECT = 0x1055;
inline constexpr PDFW_STATUS PDFW_ERR_PAGE_OUT_OF_RANGE = 0x1056;
inline constexpr PDFW_STATUS PDFW_ERR_REAL_OUT_OF_RANGE = 0x1057;
inline constexpr PDFW_STATUS PDFW_STREAM_EOF = 0x1058;
inline constexpr PDFW_STATUS PDFW_STREAM_READLN_CONTINUE = 0x1059;
inline constexpr PDFW_STATUS PDFW_ERR_STRING_TOO_LONG = 0x105B;
inline constexpr PDFW_STATUS PDFW_ERR_THIS_FUNC_WAS_SKIPPED = 0x105C;
inline constexpr PDFW_STATUS PDFW_ERR_EMBEDDING_FORBIDDEN = 0x105D;
inline constexpr PDFW_STATUS PDFW_ERR_TTF_NO_CMAP_SEGMENTS = 0x105E;
inline constexpr PDFW_STATUS PDFW_ERR_TTF_INVALID = 0x105F;
inline constexpr PDFW_STATUS PDFW_ERR_TTF_MISSING_TABLE = 0x1060;
inline constexpr PDFW_STATUS PDFW_ERR_UNSUPPORTED_FONT_TYPE = 0x1061;
inline constexpr PDFW_STATUS PDFW_ERR_UNSUPPORTED_JPEG_FORMAT = 0x1063;
inline constexpr PDFW_STATUS PDFW_ERR_UNSUPPORTED_TYPE1_FONT = 0x1064;
inline constexpr PDFW_STATUS PDFW_ERR_XREF_FULL = 0x1065;
inline constexpr PDFW_STATUS PDFW_ERR_ZLIB = 0x1066;
inline constexpr PDFW_STATUS PDFW_ERR_PAGE_INDEX = 0x1067;
inline constexpr PDFW_STATUS PDFW_ERR_EMPTY_URI = 0x1068;
inline constexpr PDFW_STATUS PDFW_ERR_PAGE_LAYOUT = 0x1069;
inline constexpr PDFW_STATUS PDFW_ERR_PAGE_MODE = 0x1070;
inline constexpr PDFW_STATUS PDFW_ERR_PAGE_NUM_STYLE = 0x1071;
inline constexpr PDFW_STATUS PDFW_ERR_ANNOT_ICON = 0x1072;
inline constexpr PDFW_STATUS PDFW_ERR_BORDER_STYLE = 0x1073;
inline constexpr PDFW_STATUS PDFW_ERR_PAGE_DIRECTION = 0x1074;
inline constexpr PDFW_STATUS PDFW_ERR_INVALID_FONT = 0x1075;
// Returned, not raised: the text did not fit into its rectangle.
inline constexpr PDFW_STATUS PDFW_ERR_TEXT_RECT_OVERFLOW = 0x1076;
inline constexpr PDFW_STATUS PDFW_ERR_PAGE_INVALID_DISPLAY_TIME = 0x1077;
inline constexpr PDFW_STATUS PDFW_ERR_PAGE_INVALID_TRANSITION_TIME = 0x1078;
inline constexpr PDFW_STATUS PDFW_ERR_INVALID_PAGE_SLIDESHOW_TYPE = 0x1079;
inline constexpr PDFW_STATUS PDFW_ERR_GSTATE_VALUE = 0x1080;
inline constexpr PDFW_STATUS PDFW_ERR_EXT_GSTATE_OTHER_DOC = 0x1081;
inline constexpr PDFW_STATUS PDFW_ERR_GSTATE_READ_ONLY = 0x1082;
inline constexpr PDFW_STATUS PDFW_ERR_INVALID_U3D_DATA = 0x1083;
inline constexpr PDFW_STATUS PDFW_ERR_ICC_COMPONENTS = 0x1085;
inline constexpr PDFW_STATUS PDFW_ERR_VERSION_CAP = 0x1090;
inline constexpr PDFW_STATUS PDFW_ERR_NO_CONVERTER = 0x1091;
inline constexpr PDFW_STATUS PDFW_ERR_NOT_UNICODE_FORM = 0x1092;
inline constexpr PDFW_STATUS PDFW_ERR_CONVERTER_FAILED = 0x1093;
inline constexpr PDFW_STATUS PDFW_ERR_RELIEF_ENCODER = 0x1094;
inline constexpr PDFW_STATUS PDFW_ERR_RELIEF_CYCLE = 0x1095;
// The output has grown beyond what the cross-reference table's ten-digit
// offsets (and the stream's byte count) can hold.
inline constexpr PDFW_STATUS PDFW_ERR_OUTPUT_TOO_LARGE = 0x1096;

void PDFW_Error_Init(PDFW_Error error, void* user_data);
PDFW_STATUS PDFW_Error_GetCode(PDFW_Error error);
PDFW_STATUS PDFW_Error_GetDetailCode(PDFW_Error error);
void PDFW_CopyError(PDFW_Error dst, PDFW_Error src);
PDFW_STATUS PDFW_SetError(PDFW_Error error, PDFW_STATUS error_no, PDFW_STATUS detail_no);
PDFW_STATUS PDFW_RaiseError(PDFW_Error error, PDFW_STATUS error_no, PDFW_STATUS detail_no);
PDFW_STATUS PDFW_CheckError(PDFW_Error error);
void PDFW_Error_Reset(PDFW_Error error);
