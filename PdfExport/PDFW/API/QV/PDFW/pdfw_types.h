// Basic types, value records and enumerations of the PDF writing library.
#pragma once

#include <cstdint>

// Supplies the vocabulary of the library: fixed-width numbers, small records passed by value,
// lists of options and handles to its objects. Handles point to records that are only named here,
// so a header can pass them around without knowing their layout. Specialised dictionaries are
// aliases of one handle type, which means the compiler does not keep a page apart from a font and
// the functions must check at run time. Many lists end in an EOF value that is no option but the
// bound for range checks.
typedef std::int32_t PDFW_INT;
typedef std::uint32_t PDFW_UINT;
typedef std::int32_t PDFW_INT32;
typedef std::uint32_t PDFW_UINT32;
typedef std::int16_t PDFW_INT16;
typedef std::uint16_t PDFW_UINT16;
typedef std::int8_t PDFW_INT8;
typedef std::uint8_t PDFW_UINT8;
typedef std::uint8_t PDFW_BYTE;
// Single precision keeps about seven significant digits, so large coordinates lose their
// fractions: 16777217 already becomes 16777216.
typedef float PDFW_REAL;
typedef double PDFW_DOUBLE;
// An integer, not a C++ bool: 2 passes an if but is not equal to PDFW_TRUE, so test for nonzero
// rather than compare.
typedef std::int32_t PDFW_BOOL;
// Storing a status in a 32-bit variable drops its upper half.
typedef std::uint64_t PDFW_STATUS;
// One 16-bit unit, not always a whole character: U+1F600 takes the pair D83D DE00, whereas
// PDFW_UCS4 holds it in one value.
typedef std::uint16_t PDFW_UNICODE;
typedef std::uint32_t PDFW_UCS4;
typedef std::uint16_t PDFW_CID;
typedef std::uint32_t PDFW_CODE;

#define PDFW_TRUE 1
#define PDFW_FALSE 0
// Success is zero, the reverse of PDFW_BOOL: an if on a status is taken on failure, and returning
// PDFW_TRUE as a status would report an error.
#define PDFW_OK 0
#define PDFW_NOERROR 0

// Fields follow the order of a PDF rectangle. The y axis points up, so top is normally greater
// than bottom.
struct PDFW_Box {
  PDFW_REAL left;
  PDFW_REAL bottom;
  PDFW_REAL right;
  PDFW_REAL top;
};
// The same type as PDFW_Box, so either can be passed for the other.
typedef PDFW_Box PDFW_Rect;

struct PDFW_Point {
  PDFW_REAL x;
  PDFW_REAL y;
};

struct PDFW_Point3D {
  PDFW_REAL x;
  PDFW_REAL y;
  PDFW_REAL z;
};

// The six numbers of a PDF transformation in operand order; the constant third column is left out.
// Identity is {1, 0, 0, 1, 0, 0}, so a zero-filled record is not neutral but collapses everything
// to one point.
struct PDFW_TransMatrix {
  PDFW_REAL a;
  PDFW_REAL b;
  PDFW_REAL c;
  PDFW_REAL d;
  PDFW_REAL x;
  PDFW_REAL y;
};

struct PDFW_Date {
  PDFW_INT year;
  PDFW_INT month;
  PDFW_INT day;
  PDFW_INT hour;
  PDFW_INT minutes;
  PDFW_INT seconds;
  // Relation to universal time as in a PDF date: '+', '-' or 'Z'. The sign is held here, so three
  // and a half hours behind is '-', 3 and 30.
  char ind;
  PDFW_INT off_hour;
  PDFW_INT off_minutes;
};

// Ordered from old to new, so versions can be compared with < and >. The value is not the minor
// number: PDFW_VER_14 is 2, and adding 2 gives the 4 of 1.4.
enum _PDFW_PDFVer {
  PDFW_VER_12 = 0,
  PDFW_VER_13,
  PDFW_VER_14,
  PDFW_VER_15,
  PDFW_VER_16,
  PDFW_VER_17,
  PDFW_VER_EOF
};
typedef _PDFW_PDFVer PDFW_PDFVer;
typedef _PDFW_PDFVer PDFW_PdfVer;

// The digit is the part of the standard and the letter its conformance level; zero means no
// conformance is asked for.
enum _PDFW_PDFAType {
  PDFW_PDFA_NO = 0,
  PDFW_PDFA_1A,
  PDFW_PDFA_1B,
  PDFW_PDFA_2A,
  PDFW_PDFA_2B,
  PDFW_PDFA_2U,
  PDFW_PDFA_3A,
  PDFW_PDFA_3B,
  PDFW_PDFA_3U
};
typedef _PDFW_PDFAType PDFW_PDFAType;

enum _PDFW_PageLayout {
  PDFW_PAGE_LAYOUT_SINGLE = 0,
  PDFW_PAGE_LAYOUT_ONE_COLUMN,
  PDFW_PAGE_LAYOUT_TWO_COLUMN_LEFT,
  PDFW_PAGE_LAYOUT_TWO_COLUMN_RIGHT,
  // The two-page layouts came with PDF 1.5, later than the column layouts above.
  PDFW_PAGE_LAYOUT_TWO_PAGE_LEFT,
  PDFW_PAGE_LAYOUT_TWO_PAGE_RIGHT,
  PDFW_PAGE_LAYOUT_EOF
};
typedef _PDFW_PageLayout PDFW_PageLayout;

enum _PDFW_PageMode {
  PDFW_PAGE_MODE_USE_NONE = 0,
  PDFW_PAGE_MODE_USE_OUTLINE,
  PDFW_PAGE_MODE_USE_THUMBS,
  PDFW_PAGE_MODE_FULL_SCREEN,
  PDFW_PAGE_MODE_EOF
};
typedef _PDFW_PageMode PDFW_PageMode;

// Letters go on by doubling after Z, so page 27 is AA; in roman style page 4 is IV.
enum _PDFW_PageNumStyle {
  PDFW_PAGE_NUM_STYLE_DECIMAL = 0,
  PDFW_PAGE_NUM_STYLE_UPPER_ROMAN,
  PDFW_PAGE_NUM_STYLE_LOWER_ROMAN,
  PDFW_PAGE_NUM_STYLE_UPPER_LETTERS,
  PDFW_PAGE_NUM_STYLE_LOWER_LETTERS,
  PDFW_PAGE_NUM_STYLE_EOF
};
typedef _PDFW_PageNumStyle PDFW_PageNumStyle;

enum _PDFW_DestinationType {
  PDFW_XYZ = 0,
  PDFW_FIT,
  PDFW_FIT_H,
  PDFW_FIT_V,
  PDFW_FIT_R,
  // The kinds with B fit the bounding box of the page's contents; those without it fit the page or
  // a given part of it.
  PDFW_FIT_B,
  PDFW_FIT_BH,
  PDFW_FIT_BV,
  PDFW_DST_EOF
};
typedef _PDFW_DestinationType PDFW_DestinationType;

// Blend modes belong to the transparency model that PDF gained in 1.4.
enum _PDFW_BlendMode {
  PDFW_BM_NORMAL = 0,
  PDFW_BM_MULTIPLY,
  PDFW_BM_SCREEN,
  PDFW_BM_OVERLAY,
  PDFW_BM_DARKEN,
  PDFW_BM_LIGHTEN,
  PDFW_BM_COLOR_DODGE,
  PDFW_BM_COLOR_BUM,
  PDFW_BM_HARD_LIGHT,
  PDFW_BM_SOFT_LIGHT,
  PDFW_BM_DIFFERENCE,
  PDFW_BM_EXCLUSHON,
  PDFW_BM_EOF
};
typedef _PDFW_BlendMode PDFW_BlendMode;

enum _PDFW_InfoType {
  PDFW_INFO_CREATION_DATE = 0,
  PDFW_INFO_MOD_DATE,
  PDFW_INFO_AUTHOR,
  // In PDF the creator is the program the document was first written in, and the producer the one
  // that turned it into PDF.
  PDFW_INFO_CREATOR,
  PDFW_INFO_PRODUCER,
  PDFW_INFO_TITLE,
  PDFW_INFO_SUBJECT,
  PDFW_INFO_KEYWORDS,
  PDFW_INFO_TRAPPED,
  PDFW_INFO_GTS_PDFX,
  PDFW_INFO_EOF
};
typedef _PDFW_InfoType PDFW_InfoType;

// Sideways and mixed lines run vertically too, so a test for PDFW_WMODE_VERTICAL alone misses
// them.
enum _PDFW_WritingMode {
  PDFW_WMODE_HORIZONTAL = 0,
  PDFW_WMODE_VERTICAL,
  PDFW_WMODE_SIDEWAYS,
  PDFW_WMODE_MIXED
};
typedef _PDFW_WritingMode PDFW_WritingMode;

// A fixed underlying type: callers hand in values outside the list, which
// are normalised rather than undefined.
enum _PDFW_CharEnc : PDFW_INT {
  PDFW_CHARENC_UNSUPPORTED = 0,
  PDFW_CHARENC_UTF8,
  PDFW_CHARENC_UTF16BE,
  PDFW_CHARENC_UTF32BE,
  PDFW_CHARENC_UTF16LE,
  PDFW_CHARENC_UTF32LE,
  PDFW_CHARENC_UNICODE,
  PDFW_CHARENC_UCS4,
  // The width of wchar_t depends on the platform: 2 bytes on Windows, 4 on Linux.
  PDFW_CHARENC_WCHAR_T,
  PDFW_CHARENC_EOF
};
typedef _PDFW_CharEnc PDFW_CharEnc;

// The values equal the operands of the PDF line cap operator (0, 1, 2), so their order must stay.
enum _PDFW_LineCap {
  PDFW_BUTT_END = 0,
  PDFW_ROUND_END,
  PDFW_PROJECTING_SCUARE_END,
  PDFW_LINECAP_EOF
};
typedef _PDFW_LineCap PDFW_LineCap;

// These also match the PDF operand: 0 miter, 1 round, 2 bevel.
enum _PDFW_LineJoin {
  PDFW_MITER_JOIN = 0,
  PDFW_ROUND_JOIN,
  PDFW_BEVEL_JOIN,
  PDFW_LINEJOIN_EOF
};
typedef _PDFW_LineJoin PDFW_LineJoin;

// A dash pattern holds at most eight elements.
inline constexpr PDFW_UINT PDFW_MAX_DASH_PATTERN = 8;

// Only the first num_ptn elements count; none means a solid line. Lengths alternate on and off,
// and phase is the distance into the pattern at which a line starts: with 3, 2 and phase 1 it
// draws 2, skips 2, then draws 3.
struct PDFW_DashMode {
  PDFW_UINT16 ptn[PDFW_MAX_DASH_PATTERN];
  PDFW_UINT num_ptn;
  PDFW_UINT phase;
};

enum _PDFW_ColorSpace {
  PDFW_CS_DEVICE_GRAY = 0,
  PDFW_CS_DEVICE_RGB,
  PDFW_CS_DEVICE_CMYK,
  // From here on a colour space needs more than its name in PDF, such as a white point, a profile
  // or a colour table.
  PDFW_CS_CAL_GRAY,
  PDFW_CS_CAL_RGB,
  PDFW_CS_LAB,
  PDFW_CS_ICC_BASED,
  PDFW_CS_SEPARATION,
  PDFW_CS_DEVICE_N,
  PDFW_CS_INDEXED,
  PDFW_CS_PATTERN,
  PDFW_CS_EOF
};
typedef _PDFW_ColorSpace PDFW_ColorSpace;

// Components run from 0 to 1, so a byte value must be divided first: 128 / 255 is about 0.502.
struct PDFW_RGBColor {
  PDFW_REAL r;
  PDFW_REAL g;
  PDFW_REAL b;
};

// Amounts of ink, not light: four zeros give white, where three zeros in RGB give black.
struct PDFW_CMYKColor {
  PDFW_REAL c;
  PDFW_REAL m;
  PDFW_REAL y;
  PDFW_REAL k;
};

// Values are the PDF text rendering operands. Adding 4 adds clipping to a mode: PDFW_FILL 0
// becomes PDFW_FILL_CLIPPING 4, and PDFW_INVISIBLE 3 becomes PDFW_CLIPPING 7.
enum _PDFW_TextRenderingMode {
  PDFW_FILL = 0,
  PDFW_STROKE,
  PDFW_FILL_THEN_STROKE,
  PDFW_INVISIBLE,
  PDFW_FILL_CLIPPING,
  PDFW_STROKE_CLIPPING,
  PDFW_FILL_STROKE_CLIPPING,
  PDFW_CLIPPING,
  PDFW_RENDERING_MODE_EOF
};
typedef _PDFW_TextRenderingMode PDFW_TextRenderingMode;

enum _PDFW_PageSizes {
  PDFW_PAGE_SIZE_LETTER = 0,
  PDFW_PAGE_SIZE_LEGAL,
  PDFW_PAGE_SIZE_A3,
  PDFW_PAGE_SIZE_A4,
  PDFW_PAGE_SIZE_A5,
  PDFW_PAGE_SIZE_B4,
  PDFW_PAGE_SIZE_B5,
  PDFW_PAGE_SIZE_EXECUTIVE,
  PDFW_PAGE_SIZE_US4x6,
  PDFW_PAGE_SIZE_US4x8,
  PDFW_PAGE_SIZE_US5x7,
  PDFW_PAGE_SIZE_COMM10,
  PDFW_PAGE_SIZE_EOF
};
typedef _PDFW_PageSizes PDFW_PageSizes;

enum _PDFW_PageDirection {
  PDFW_PAGE_PORTRAIT = 0,
  PDFW_PAGE_LANDSCAPE
};
typedef _PDFW_PageDirection PDFW_PageDirection;

// One value fixes both the PDF style and its direction; barn doors combine an axis with inward or
// outward motion and so take four values.
enum _PDFW_TransitionStyle {
  PDFW_TS_WIPE_RIGHT = 0,
  PDFW_TS_WIPE_UP,
  PDFW_TS_WIPE_LEFT,
  PDFW_TS_WIPE_DOWN,
  PDFW_TS_BARN_DOORS_HORIZONTAL_OUT,
  PDFW_TS_BARN_DOORS_HORIZONTAL_IN,
  PDFW_TS_BARN_DOORS_VERTICAL_OUT,
  PDFW_TS_BARN_DOORS_VERTICAL_IN,
  PDFW_TS_BOX_OUT,
  PDFW_TS_BOX_IN,
  PDFW_TS_BLINDS_HORIZONTAL,
  PDFW_TS_BLINDS_VERTICAL,
  PDFW_TS_DISSOLVE,
  PDFW_TS_GLITTER_RIGHT,
  PDFW_TS_GLITTER_DOWN,
  PDFW_TS_GLITTER_TOP_LEFT_TO_BOTTOM_RIGHT,
  PDFW_TS_REPLACE,
  PDFW_TS_EOF
};
typedef _PDFW_TransitionStyle PDFW_TransitionStyle;

// The text markup kinds are not adjacent (7, 8, 9 and 14), so they cannot be tested as a range.
enum _PDFW_AnnotType {
  PDFW_ANNOT_TEXT_NOTES = 0,
  PDFW_ANNOT_LINK,
  PDFW_ANNOT_SOUND,
  PDFW_ANNOT_FREE_TEXT,
  PDFW_ANNOT_STAMP,
  PDFW_ANNOT_SQUARE,
  PDFW_ANNOT_CIRCLE,
  PDFW_ANNOT_STRIKE_OUT,
  PDFW_ANNOT_HIGHTLIGHT,
  PDFW_ANNOT_UNDERLINE,
  PDFW_ANNOT_INK,
  PDFW_ANNOT_FILE_ATTACHMENT,
  PDFW_ANNOT_POPUP,
  PDFW_ANNOT_3D,
  PDFW_ANNOT_SQUIGGLY,
  PDFW_ANNOT_LINE,
  PDFW_ANNOT_PROJECTION,
  PDFW_ANNOT_EOF
};
typedef _PDFW_AnnotType PDFW_AnnotType;

enum _PDFW_AnnotIcon {
  PDFW_ANNOT_ICON_COMMENT = 0,
  PDFW_ANNOT_ICON_KEY,
  PDFW_ANNOT_ICON_NOTE,
  PDFW_ANNOT_ICON_HELP,
  PDFW_ANNOT_ICON_NEW_PARAGRAPH,
  PDFW_ANNOT_ICON_PARAGRAPH,
  PDFW_ANNOT_ICON_INSERT,
  PDFW_ANNOT_ICON_EOF
};
typedef _PDFW_AnnotIcon PDFW_AnnotIcon;

enum _PDFW_StampAnnotName {
  PDFW_STAMP_ANNOT_APPROVED = 0,
  PDFW_STAMP_ANNOT_EXPERIMENTAL,
  PDFW_STAMP_ANNOT_NOTAPPROVED,
  PDFW_STAMP_ANNOT_ASIS,
  PDFW_STAMP_ANNOT_EXPIRED,
  PDFW_STAMP_ANNOT_NOTFORPUBLICRELEASE,
  PDFW_STAMP_ANNOT_CONFIDENTIAL,
  PDFW_STAMP_ANNOT_FINAL,
  PDFW_STAMP_ANNOT_SOLD,
  PDFW_STAMP_ANNOT_DEPARTMENTAL,
  PDFW_STAMP_ANNOT_FORCOMMENT,
  PDFW_STAMP_ANNOT_TOPSECRET,
  PDFW_STAMP_ANNOT_DRAFT,
  PDFW_STAMP_ANNOT_FORPUBLICRELEASE,
  PDFW_STAMP_ANNOT_EOF
};
typedef _PDFW_StampAnnotName PDFW_StampAnnotName;

// Intents of different annotation types share this list: the first two suit free text, the next
// two lines, the rest polygons and polylines.
enum _PDFW_AnnotIntent {
  PDFW_ANNOT_INTENT_FREETEXTCALLOUT = 0,
  PDFW_ANNOT_INTENT_FREETEXTTYPEWRITER,
  PDFW_ANNOT_INTENT_LINEARROW,
  PDFW_ANNOT_INTENT_LINEDIMENSION,
  PDFW_ANNOT_INTENT_POLYGONCLOUD,
  PDFW_ANNOT_INTENT_POLYLINEDIMENSION,
  PDFW_ANNOT_INTENT_POLYGONDIMENSION,
  PDFW_ANNOT_INTENT_EOF
};
typedef _PDFW_AnnotIntent PDFW_AnnotIntent;

enum _PDFW_LineAnnotEndingStyle {
  PDFW_LINE_ANNOT_NONE = 0,
  PDFW_LINE_ANNOT_SQUARE,
  PDFW_LINE_ANNOT_CIRCLE,
  PDFW_LINE_ANNOT_DIAMOND,
  PDFW_LINE_ANNOT_OPENARROW,
  PDFW_LINE_ANNOT_CLOSEDARROW,
  PDFW_LINE_ANNOT_BUTT,
  PDFW_LINE_ANNOT_ROPENARROW,
  PDFW_LINE_ANNOT_RCLOSEDARROW,
  PDFW_LINE_ANNOT_SLASH,
  PDFW_LINE_ANNOT_EOF
};
typedef _PDFW_LineAnnotEndingStyle PDFW_LineAnnotEndingStyle;

enum _PDFW_LineAnnotCapPosition {
  PDFW_LINE_ANNOT_CAP_INLINE = 0,
  PDFW_LINE_ANNOT_CAP_TOP,
  PDFW_LINE_ANNOT_CAP_EOF
};
typedef _PDFW_LineAnnotCapPosition PDFW_LineAnnotCapPosition;

// Has no EOF value, so a range check must use PDFW_BS_UNDERLINED.
enum _PDFW_BSSubtype {
  PDFW_BS_SOLID = 0,
  PDFW_BS_DASHED,
  PDFW_BS_BEVELED,
  PDFW_BS_INSET,
  PDFW_BS_UNDERLINED
};
typedef _PDFW_BSSubtype PDFW_BSSubtype;

// Zero asks for no effect, which differs from leaving the entry out: PDF then inverts the box.
enum _PDFW_AnnotHighlightMode {
  PDFW_ANNOT_NO_HIGHTLIGHT = 0,
  PDFW_ANNOT_INVERT_BOX,
  PDFW_ANNOT_INVERT_BORDER,
  PDFW_ANNOT_DOWN_APPEARANCE,
  PDFW_ANNOT_HIGHTLIGHT_MODE_EOF
};
typedef _PDFW_AnnotHighlightMode PDFW_AnnotHighlightMode;

// Handles: pointers to the records of the library.
typedef struct _PDFW_Error_Rec* PDFW_Error;
typedef struct _PDFW_MMgr_Rec* PDFW_MMgr;
typedef struct _PDFW_List_Rec* PDFW_List;
typedef struct _PDFW_Stream_Rec* PDFW_Stream;
typedef struct _PDFW_Xref_Rec* PDFW_Xref;
typedef struct _PDFW_XrefEntry_Rec* PDFW_XrefEntry;
typedef struct _PDFW_Dict_Rec* PDFW_Dict;
// A key and value pair, not an object: its record has no PDFW_Obj_Header and must not be passed to
// PDFW_ObjHeader.
typedef struct _PDFW_DictElement_Rec* PDFW_DictElement;
typedef struct _PDFW_Array_Rec* PDFW_Array;
typedef struct _PDFW_Null_Rec* PDFW_Null;
typedef struct _PDFW_Boolean_Rec* PDFW_Boolean;
typedef struct _PDFW_Number_Rec* PDFW_Number;
typedef struct _PDFW_Real_Rec* PDFW_Real;
typedef struct _PDFW_Name_Rec* PDFW_Name;
typedef struct _PDFW_String_Rec* PDFW_String;
typedef struct _PDFW_Binary_Rec* PDFW_Binary;
// Stands in for an indirect object inside a container, so releasing the container leaves that
// object alone.
typedef struct _PDFW_Proxy_Rec* PDFW_Proxy;
typedef struct _PDFW_Encoder_Rec* PDFW_Encoder;
typedef struct _PDFW_FontDef_Rec* PDFW_FontDef;
typedef struct _PDFW_Encrypt_Rec* PDFW_Encrypt;
typedef struct _PDFW_Doc_Rec* PDFW_Doc;

// Dictionaries and arrays of a particular kind, told apart by their subclass.
typedef PDFW_Dict PDFW_Catalog;
// Differs from PDFW_Page by one letter and not at all by type, so mixing up the two compiles
// without a warning.
typedef PDFW_Dict PDFW_Pages;
typedef PDFW_Dict PDFW_Page;
typedef PDFW_Dict PDFW_ExtGState;
typedef PDFW_Dict PDFW_Font;
typedef PDFW_Dict PDFW_Image;
typedef PDFW_Dict PDFW_Outline;
typedef PDFW_Dict PDFW_EncryptDict;
typedef PDFW_Dict PDFW_NameDict;
typedef PDFW_Dict PDFW_NameTree;
typedef PDFW_Dict PDFW_OutputIntent;
typedef PDFW_Dict PDFW_Annotation;
typedef PDFW_Dict PDFW_3DMeasure;
typedef PDFW_Dict PDFW_ExData;
typedef PDFW_Dict PDFW_U3D;
typedef PDFW_Dict PDFW_JavaScript;
typedef PDFW_Dict PDFW_XObject;
// The one array among these kinds, as a PDF destination lists a page, a fit type and its numbers;
// passing it to a dictionary function does not compile.
typedef PDFW_Array PDFW_Destination;
