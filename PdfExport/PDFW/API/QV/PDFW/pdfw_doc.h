// The document: root of the library and entry point of its flat interface.
//
// Every function that takes a document first checks it: a null handle or one
// without the signature gives 0x1025 (null, 0) without touching any error
// record; a document without catalog or with a recorded error raises 0x1025.
#pragma once

#include "QV/PDFW/pdfw_catalog.h"
#include "QV/PDFW/pdfw_destination.h"
#include "QV/PDFW/pdfw_encoder.h"
#include "QV/PDFW/pdfw_encrypt_dict.h"
#include "QV/PDFW/pdfw_ext_gstate.h"
#include "QV/PDFW/pdfw_font.h"
#include "QV/PDFW/pdfw_fontdef.h"
#include "QV/PDFW/pdfw_namedict.h"
#include "QV/PDFW/pdfw_outline.h"

inline constexpr PDFW_UINT32 PDFW_SIG_BYTES = 0x41504446;
inline constexpr PDFW_UINT PDFW_TTF_FONT_TAG_LEN = 6;

struct _PDFW_Doc_Rec {
  PDFW_UINT32 sig_bytes;
  PDFW_PDFVer pdf_version;
  PDFW_PDFVer pdf_version_max;
  PDFW_MMgr mmgr;
  PDFW_Catalog catalog;
  PDFW_Outline outlines;
  PDFW_Xref xref;
  PDFW_Pages root_pages;
  PDFW_Pages cur_pages;
  PDFW_Page cur_page;
  PDFW_List page_list;
  PDFW_Error_Rec error;
  PDFW_Dict info;
  PDFW_Dict trailer;
  PDFW_List font_mgr;
  PDFW_BYTE ttfont_tag[PDFW_TTF_FONT_TAG_LEN];
  PDFW_List fontdef_list;
  PDFW_List encoder_list;
  PDFW_List cmap_list;
  PDFW_Encoder cur_encoder;
  PDFW_BOOL compression_mode;
  PDFW_BOOL encrypt_on;
  PDFW_EncryptDict encrypt_dict;
  PDFW_Encoder def_encoder;
  PDFW_UINT page_per_pages;
  PDFW_UINT cur_page_num;
  PDFW_Stream stream;
  PDFW_PDFAType pdfa_type;
};

// Creation and lifetime.
const char* PDFW_GetVersion();
PDFW_Doc PDFW_New(PDFW_Error_Handler user_error_fn, void* user_data);
PDFW_Doc PDFW_NewEx(PDFW_Error_Handler user_error_fn, PDFW_Alloc_Func user_alloc_fn,
                    PDFW_Free_Func user_free_fn, PDFW_UINT mem_pool_buf_size, void* user_data);
PDFW_STATUS PDFW_NewDoc(PDFW_Doc pdf);
void PDFW_FreeDoc(PDFW_Doc pdf);
void PDFW_FreeDocAll(PDFW_Doc pdf);
void PDFW_Free(PDFW_Doc pdf);
PDFW_BOOL PDFW_Doc_Validate(PDFW_Doc pdf);
PDFW_BOOL PDFW_HasDoc(PDFW_Doc pdf);

// Version cap.
PDFW_STATUS PDFW_LimitVersion(PDFW_Doc pdf, PDFW_PDFVer max);
PDFW_STATUS PDFW_Doc_RequireVersion(PDFW_Doc pdf, PDFW_PDFVer ver);
PDFW_PDFVer PDFW_Doc_RecommendVersion(PDFW_Doc pdf, PDFW_PDFVer ver);

// Pages.
PDFW_STATUS PDFW_SetPagesConfiguration(PDFW_Doc pdf, PDFW_UINT page_per_pages);
PDFW_Page PDFW_AddPage(PDFW_Doc pdf);
PDFW_Page PDFW_InsertPage(PDFW_Doc pdf, PDFW_Page target);
PDFW_Pages PDFW_Doc_AddPagesTo(PDFW_Doc pdf, PDFW_Pages parent);
PDFW_Page PDFW_GetCurrentPage(PDFW_Doc pdf);
PDFW_Pages PDFW_Doc_GetCurrentPages(PDFW_Doc pdf);
PDFW_STATUS PDFW_Doc_SetCurrentPages(PDFW_Doc pdf, PDFW_Pages pages);
PDFW_STATUS PDFW_Doc_SetCurrentPage(PDFW_Doc pdf, PDFW_Page page);
PDFW_Page PDFW_GetPageByIndex(PDFW_Doc pdf, PDFW_UINT index);

// Images; the Flate filter is set when the compression mode has the image bit.
PDFW_Image PDFW_LoadPngImageFromMem(PDFW_Doc pdf, const PDFW_BYTE* buffer, PDFW_UINT size);
PDFW_Image PDFW_LoadPngImageFromFile(PDFW_Doc pdf, const char* filename);
// The samples are read from the file while the document is written.
PDFW_Image PDFW_LoadPngImageFromFile2(PDFW_Doc pdf, const char* filename);
PDFW_Image PDFW_LoadJpegImageFromFile(PDFW_Doc pdf, const char* filename);
PDFW_Image PDFW_LoadJpegImageFromMem(PDFW_Doc pdf, const PDFW_BYTE* buffer, PDFW_UINT size);
PDFW_Image PDFW_LoadRawImageFromFile(PDFW_Doc pdf, const char* filename, PDFW_UINT width,
                                     PDFW_UINT height, PDFW_ColorSpace color_space);
// Rows top first without padding, except 1-bit gray rows of (width + 7) / 8
// bytes, which are coded for the CCITT fax filter.
PDFW_Image PDFW_LoadRawImageFromMem(PDFW_Doc pdf, const PDFW_BYTE* buf, PDFW_UINT width,
                                    PDFW_UINT height, PDFW_ColorSpace color_space,
                                    PDFW_UINT bits_per_component);

// Registries of font definitions, encoders and CMap records.
PDFW_FontDef PDFW_Doc_FindFontDef(PDFW_Doc pdf, const char* font_name);
PDFW_STATUS PDFW_Doc_RegisterFontDef(PDFW_Doc pdf, PDFW_FontDef fontdef);
PDFW_Encoder PDFW_Doc_FindEncoder(PDFW_Doc pdf, const char* encoding_name);
PDFW_STATUS PDFW_Doc_RegisterEncoder(PDFW_Doc pdf, PDFW_Encoder encoder);
PDFW_Encoder PDFW_GetCurrentEncoder(PDFW_Doc pdf);
PDFW_STATUS PDFW_SetCurrentEncoder(PDFW_Doc pdf, const char* encoding_name);
// A registered definition, else a new standard font's.
PDFW_FontDef PDFW_GetFontDef(PDFW_Doc pdf, const char* font_name);
// A registered encoder, else a new single-byte one of that name.
PDFW_Encoder PDFW_GetEncoder(PDFW_Doc pdf, const char* encoding_name);

// Fonts: one per definition and encoder; without an encoding name a
// font-specific Type 1 definition takes "FontSpecific", any other
// "StandardEncoding".
PDFW_Font PDFW_Doc_FindFont(PDFW_Doc pdf, const char* font_name, const char* encoding_name);
PDFW_Font PDFW_GetFont(PDFW_Doc pdf, const char* font_name, const char* encoding_name);
// Registers the Type 1 definition of an AFM file (and of its font program,
// which is then embedded; `data_file_name` may be null); the name under
// which fonts are asked for, or null.
const char* PDFW_LoadType1FontFromFile(PDFW_Doc pdf, const char* afm_file_name,
                                       const char* data_file_name);
// TrueType fonts; `options` as for the definitions (PDFW_TTF_EMBEDDING
// embeds a tagged subset). The name under which fonts are asked for, the
// same again for a font already loaded, or null.
const char* PDFW_LoadTTFontFromFile(PDFW_Doc pdf, const char* file_name, PDFW_INT32 options);
// Font `index` of a collection.
const char* PDFW_LoadTTFontFromFile2(PDFW_Doc pdf, const char* file_name, PDFW_UINT index,
                                     PDFW_INT32 options);
// A definition the document does not register.
PDFW_FontDef PDFW_GetTTFontDefFromFile(PDFW_Doc pdf, const char* file_name, PDFW_INT32 options);
PDFW_CMap PDFW_Doc_GetCMap(PDFW_Doc pdf, const char* registry, const char* ordering,
                           PDFW_WritingMode writing_mode, PDFW_UINT size);

// Catalog settings.
PDFW_PageLayout PDFW_GetPageLayout(PDFW_Doc pdf);
PDFW_STATUS PDFW_SetPageLayout(PDFW_Doc pdf, PDFW_PageLayout layout);
PDFW_PageMode PDFW_GetPageMode(PDFW_Doc pdf);
PDFW_STATUS PDFW_SetPageMode(PDFW_Doc pdf, PDFW_PageMode mode);
PDFW_STATUS PDFW_SetOpenAction(PDFW_Doc pdf, PDFW_Destination open_action);
PDFW_UINT PDFW_GetViewerPreference(PDFW_Doc pdf);
PDFW_STATUS PDFW_SetViewerPreference(PDFW_Doc pdf, PDFW_UINT value);
PDFW_STATUS PDFW_AddPageLabel(PDFW_Doc pdf, PDFW_UINT page_num, PDFW_PageNumStyle style,
                              PDFW_UINT first_page, const char* prefix);
PDFW_ExtGState PDFW_CreateExtGState(PDFW_Doc pdf);
PDFW_Outline PDFW_CreateOutline(PDFW_Doc pdf, PDFW_Outline parent, const char* title,
                                PDFW_Encoder encoder);
PDFW_EmbeddedFile PDFW_AttachFile(PDFW_Doc pdf, const char* file);

// Information dictionary.
PDFW_STATUS PDFW_SetInfoAttr(PDFW_Doc pdf, PDFW_InfoType type, const char* value);
const char* PDFW_GetInfoAttr(PDFW_Doc pdf, PDFW_InfoType type);
PDFW_STATUS PDFW_SetInfoDateAttr(PDFW_Doc pdf, PDFW_InfoType type, PDFW_Date value);

// Output intents and ICC profiles.
PDFW_OutputIntent PDFW_OutputIntent_New(PDFW_Doc pdf, const char* identifier,
                                        const char* condition, const char* registry,
                                        const char* info, PDFW_Array outputprofile);
PDFW_STATUS PDFW_AddIntent(PDFW_Doc pdf, PDFW_OutputIntent intent);
PDFW_Dict PDFW_ICC_LoadIccFromMem(PDFW_Doc pdf, PDFW_MMgr mmgr, PDFW_Stream iccdata,
                                  PDFW_Xref xref, int numcomponent);
PDFW_Dict PDFW_LoadIccProfileFromFile(PDFW_Doc pdf, const char* icc_file_name, int numcomponent);
PDFW_Array PDFW_AddColorspaceFromProfile(PDFW_Doc pdf, PDFW_Dict icc);

// Password protection (RC4, see pdfw_encrypt_dict.h).
PDFW_STATUS PDFW_SetPassword(PDFW_Doc pdf, const char* owner_passwd, const char* user_passwd);
PDFW_STATUS PDFW_SetPermission(PDFW_Doc pdf, PDFW_UINT permission);
PDFW_STATUS PDFW_SetEncryptionMode(PDFW_Doc pdf, PDFW_EncryptMode mode, PDFW_UINT key_len);
void PDFW_Doc_SetEncryptOff(PDFW_Doc pdf);

// Compression and errors.
PDFW_STATUS PDFW_SetCompressionMode(PDFW_Doc pdf, PDFW_UINT mode);
PDFW_STATUS PDFW_SetErrorHandler(PDFW_Doc pdf, PDFW_Error_Handler user_error_fn);
PDFW_STATUS PDFW_GetError(PDFW_Doc pdf);
PDFW_STATUS PDFW_GetErrorDetail(PDFW_Doc pdf);
void PDFW_ResetError(PDFW_Doc pdf);

// Saving and reading back.
PDFW_STATUS PDFW_SaveToFileU(PDFW_Doc pdf, const wchar_t* file_name);
// The same into a file already open (PDFW_FileWriter_NewFd).
PDFW_STATUS PDFW_SaveToFileFd(PDFW_Doc pdf, int descriptor);
PDFW_STATUS PDFW_SaveToStream(PDFW_Doc pdf);
PDFW_UINT32 PDFW_GetStreamSize(PDFW_Doc pdf);
PDFW_STATUS PDFW_ReadFromStream(PDFW_Doc pdf, PDFW_BYTE* buf, PDFW_UINT32* size);
PDFW_STATUS PDFW_ResetStream(PDFW_Doc pdf);
PDFW_STATUS PDFW_GetContents(PDFW_Doc pdf, PDFW_BYTE* buf, PDFW_UINT32* size);
