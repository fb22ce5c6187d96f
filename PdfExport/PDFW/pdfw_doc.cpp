/*
 * Builds a PDF document in memory behind one handle and writes it to a file or a memory stream.
 * PDFW_NewEx makes the memory manager and the record, and PDFW_NewDoc adds the object table,
 * catalog and page tree; later calls hang pages, fonts, images and settings on these, and a save
 * hands the table to the writer. The functions share the error record inside the document: a
 * recorded error makes PDFW_HasDoc refuse further calls until it is reset. Font definitions,
 * encoders and CMaps sit in lists that survive PDFW_FreeDoc, while pages, fonts and the table go
 * with it.
 */
#include "QV/PDFW/pdfw_doc.h"

#include "QV/PDFW/pdfw_image.h"
#include "QV/PDFW/pdfw_info.h"
#include "QV/PDFW/pdfw_page_label.h"
#include "QV/PDFW/pdfw_utils.h"

#include <cstring>
#include <initializer_list>

namespace {

constexpr char kVersionText[] = "2.3.0RC2";
constexpr char kProducerPrefix[] = "Pdfw Free PDF Library ";
// Ample for prefix and version: 22 and 8 characters, 31 bytes with the terminator.
constexpr PDFW_UINT kProducerBufSize = 512;
// An inclusive limit: 32767 pages in a node are accepted, 32768 are refused.
constexpr PDFW_UINT kMaxPagesPerNode = 32767;
// An exclusive limit: 255 is the highest mode accepted, so the mode bits have to fit in the low
// eight.
constexpr PDFW_UINT kCompressionModeLimit = 256;

// "%PDF-1.x", a line feed, a percent sign, four bytes above 127 (so that the
// file is taken for binary) and a line feed.
constexpr PDFW_UINT kHeaderLen = 15;

// Releases a stream on every way out, the error handler's exception included.
struct StreamGuard {
  // May be null: PDFW_LoadType1FontFromFile guards a null stream when no data file is named. A
  // guard must not be copied, since both copies would free the same stream.
  PDFW_Stream stream;
  ~StreamGuard() { PDFW_Stream_Free(stream); }
};

// Points into the document record and goes away with it. The handle is not checked here, so
// callers validate it first.
PDFW_Error DocError(PDFW_Doc pdf) {
  return &pdf->error;
}

// Reports a callee's failure: through the recorded code when it recorded
// one, else by raising the code it returned.
PDFW_STATUS Report(PDFW_Doc pdf, PDFW_STATUS ret) {
  // The returned code is a fallback. PDFW_GetFontDef, for instance, passes PDFW_ERR_FONT_NAME,
  // which appears only if creating or registering the definition recorded nothing more exact.
  if (PDFW_Error_GetCode(DocError(pdf)) != PDFW_OK)
    return PDFW_CheckError(DocError(pdf));
  return PDFW_RaiseError(DocError(pdf), ret, 0);
}

// A save that stopped with a code nobody recorded must not pass for success.
void KeepFailure(PDFW_Doc pdf, PDFW_STATUS ret) {
  // Records without reporting; the save functions call PDFW_CheckError afterwards. A code recorded
  // earlier is kept, as it lies nearer to the cause.
  if (ret != PDFW_OK && PDFW_Error_GetCode(DocError(pdf)) == PDFW_OK)
    PDFW_SetError(DocError(pdf), ret, 0);
}

// The state check of the document functions for a valid handle: a document
// without catalog or with a recorded error raises 0x1025.
bool ReadyOrRaise(PDFW_Doc pdf) {
  if (pdf->catalog && pdf->error.error_no == PDFW_OK)
    return true;
  PDFW_RaiseError(DocError(pdf), PDFW_ERR_INVALID_DOCUMENT, 0);
  return false;
}

// Releases an object the caller handed over that no container holds yet.
void DropUnowned(PDFW_MMgr mmgr, void* obj) {
  // The type bits in the id are set once a container or the object table holds the object. Freeing
  // it then would leave that holder with a dangling pointer.
  if (obj && !(PDFW_ObjHeader(obj)->obj_id & PDFW_OTYPE_ANY))
    PDFW_Obj_ForceFree(mmgr, obj);
}

// Creates the information dictionary on first use and enters it in the object table, which from
// then on owns it. pdf->info is set last, so after a failure the next call tries again.
PDFW_Dict GetInfo(PDFW_Doc pdf) {
  if (pdf->info)
    return pdf->info;
  PDFW_Dict info = PDFW_Dict_New(pdf->mmgr);
  if (!info)
    return nullptr;
  if (PDFW_Xref_Add(pdf->xref, info) != PDFW_OK)
    return nullptr;
  pdf->info = info;
  return info;
}

// Keys and entries of the encryption dictionary, and the file identifier
// twice in the trailer, for this save.
PDFW_STATUS PrepareEncryption(PDFW_Doc pdf) {
  // The prepare step takes the information dictionary as input, so one is created here if the
  // document has none.
  PDFW_Dict info = GetInfo(pdf);
  if (!info)
    return PDFW_Error_GetCode(DocError(pdf));
  PDFW_STATUS ret = PDFW_EncryptDict_Prepare(pdf->encrypt_dict, info, pdf->xref);
  if (ret != PDFW_OK)
    return ret;
  // From a second save on, the trailer already has the array. It is emptied and refilled, so that
  // it holds two entries again and not four.
  auto id = static_cast<PDFW_Array>(PDFW_Dict_GetItem(pdf->trailer, "ID", PDFW_OCLASS_ARRAY));
  if (id) {
    PDFW_Array_Clear(id);
  } else {
    id = PDFW_Array_New(pdf->mmgr);
    ret = id ? PDFW_Dict_Add(pdf->trailer, "ID", id) : PDFW_Error_GetCode(DocError(pdf));
    if (ret != PDFW_OK)
      return ret;
  }
  const PDFW_Encrypt attr = PDFW_EncryptDict_GetAttr(pdf->encrypt_dict);
  // Both entries are made from the same identifier, each as an object of its own, because an array
  // owns its direct elements.
  ret = PDFW_Array_Add(id, PDFW_Binary_New(pdf->mmgr, attr->encrypt_id, PDFW_ID_LEN));
  if (ret == PDFW_OK)
    ret = PDFW_Array_Add(id, PDFW_Binary_New(pdf->mmgr, attr->encrypt_id, PDFW_ID_LEN));
  return ret;
}

// The next subset tag: base 26 in the letters A..Z, the last letter first;
// the first letter wraps without carry.
void NextTag(PDFW_Doc pdf, char tag[PDFW_TTF_FONT_TAG_LEN + 1]) {
  // The tags run PDFWAA, PDFWAB and so on to PDFWAZ, then PDFWBA. The state lives in the document
  // record and moves on by one with each call.
  PDFW_BYTE* t = pdf->ttfont_tag;
  // A zero first byte means that no tag was given out yet: PDFW_NewEx zeroes the record, and the
  // first call returns the start value unchanged.
  if (t[0] == 0) {
    std::memcpy(t, "PDFWAA", PDFW_TTF_FONT_TAG_LEN);
  } else {
    for (PDFW_UINT i = PDFW_TTF_FONT_TAG_LEN; i-- > 0;) {
      // A letter still within the alphabet ends the carry. For PDFWAZ the last letter passes Z and
      // becomes A, then the loop moves left and turns the A before it into B.
      if (++t[i] <= 'Z')
        break;
      t[i] = 'A';
    }
  }
  std::memcpy(tag, t, PDFW_TTF_FONT_TAG_LEN);
  // The copy above brings the letters without a terminator, hence the extra byte in the caller's
  // buffer.
  tag[PDFW_TTF_FONT_TAG_LEN] = 0;
}

// Loads a TrueType definition without registering it: LoadTTFont then registers or frees it, while
// PDFW_GetTTFontDefFromFile passes it straight to its caller. The index counts only for a
// collection.
PDFW_FontDef LoadTTFontDef(PDFW_Doc pdf, const char* file_name, bool collection, PDFW_UINT index,
                           PDFW_INT32 options) {
  PDFW_Stream stream = PDFW_FileReader_New(pdf->mmgr, file_name);
  if (!stream) {
    PDFW_CheckError(DocError(pdf));
    return nullptr;
  }
  // The definition takes the stream over.
  PDFW_FontDef def = collection
                         ? PDFW_TTFontDef_Load2(pdf->mmgr, stream, index, options, pdf->pdfa_type)
                         : PDFW_TTFontDef_Load(pdf->mmgr, stream, options, pdf->pdfa_type);
  // No stream is freed here, even on failure, since the loader was given it; a StreamGuard in this
  // function would release it twice.
  if (!def)
    Report(pdf, PDFW_ERR_TTF_INVALID);
  return def;
}

// Returns the font's name for use with PDFW_GetFont. The string belongs to the registered
// definition and stays valid until PDFW_FreeDocAll frees that.
const char* LoadTTFont(PDFW_Doc pdf, const char* file_name, bool collection, PDFW_UINT index,
                       PDFW_INT32 options) {
  if (!PDFW_HasDoc(pdf))
    return nullptr;
  PDFW_FontDef def = LoadTTFontDef(pdf, file_name, collection, index, options);
  if (!def)
    return nullptr;
  // Loading a font twice is no error: the first definition stays and the new one is dropped, along
  // with the options of this call. The name returned must be that of the kept definition, as the
  // other has just been freed.
  if (PDFW_FontDef loaded = PDFW_Doc_FindFontDef(pdf, def->base_font)) {
    PDFW_FontDef_Free(def);
    return loaded->base_font;
  }
  // Registration takes the definition over and frees it when it refuses, so the failure branch
  // must not free it again.
  const PDFW_STATUS ret = PDFW_Doc_RegisterFontDef(pdf, def);
  if (ret != PDFW_OK) {
    Report(pdf, ret);
    return nullptr;
  }
  // Done after registration, so that a duplicate or refused font uses up no tag.
  if (options & PDFW_TTF_EMBEDDING) {
    char tag[PDFW_TTF_FONT_TAG_LEN + 1];
    NextTag(pdf, tag);
    PDFW_TTFontDef_SetTagName(def, tag);
  }
  return def->base_font;
}

// Writes the whole document to the stream: header first, then the trailer entries are completed,
// then the object table is written. Callers pass the result to KeepFailure, because some failures
// come back as a code without being recorded.
PDFW_STATUS InternalSaveToStream(PDFW_Doc pdf, PDFW_Stream stream) {
  PDFW_INT version = pdf->pdf_version;
  // A version outside the known range is written as 1.7.
  if (version < PDFW_VER_12 || version > PDFW_VER_17)
    version = PDFW_VER_17;
  // The digit is '2' plus the enumerator, so the version enumeration has to start at 0 for 1.2 and
  // rise by one per version; 5 then gives '7'.
  const char header[kHeaderLen + 1] = {'%', 'P', 'D', 'F', '-', '1', '.',
                                       static_cast<char>('2' + version), '\n', '%',
                                       '\xB7', '\xBE', '\xAD', '\xAA', '\n', 0};
  // The array's sixteenth byte, the terminator, is not written.
  PDFW_STATUS ret =
      PDFW_Stream_Write(stream, reinterpret_cast<const PDFW_BYTE*>(header), kHeaderLen);
  if (ret != PDFW_OK)
    return ret;
  // The trailer has to be complete before the table is written, so its entries are set here and
  // not after the objects.
  ret = PDFW_Dict_Add(pdf->trailer, "Root", pdf->catalog);
  if (ret != PDFW_OK)
    return ret;
  // Stays null without encryption and is handed to the writer like that.
  PDFW_Encrypt e = nullptr;
  if (pdf->encrypt_on) {
    e = PDFW_EncryptDict_GetAttr(pdf->encrypt_dict);
    ret = PrepareEncryption(pdf);
    if (ret != PDFW_OK)
      return ret;
  }
  // Comes after PrepareEncryption, which may have just created the information dictionary; tested
  // earlier, a new one would miss the trailer.
  if (pdf->info) {
    ret = PDFW_Dict_Add(pdf->trailer, "Info", pdf->info);
    if (ret != PDFW_OK)
      return ret;
  }
  return PDFW_Xref_WriteToStream(pdf->xref, stream, e);
}

// One linear search for font definitions and encoders, with the name and the completion step
// supplied as callables. The first entry with a matching name decides. A null list, as
// PDFW_FreeDocAll leaves it, finds nothing.
template <typename Rec, typename Name, typename Init>
Rec* FindRegistered(PDFW_List list, const char* name, Name name_of, Init init) {
  if (!list)
    return nullptr;
  for (PDFW_UINT i = 0; i < list->count; ++i) {
    auto* rec = static_cast<Rec*>(PDFW_List_ItemAt(list, i));
    if (PDFW_StrCmp(name_of(rec), name) != 0)
      continue;
    // A placeholder is completed on first lookup; one that cannot be ends
    // the search.
    return init(rec) ? rec : nullptr;
  }
  return nullptr;
}

}  // namespace

// Creation and lifetime.

const char* PDFW_GetVersion() {
  return kVersionText;
}

PDFW_Doc PDFW_New(PDFW_Error_Handler user_error_fn, void* user_data) {
  return PDFW_NewEx(user_error_fn, nullptr, nullptr, 0, user_data);
}

// Builds a document from the bottom up: memory manager, record, content. The record itself is
// allocated from the manager, so the manager has to be freed last on every way out. A failure
// shows as a null result alone.
PDFW_Doc PDFW_NewEx(PDFW_Error_Handler user_error_fn, PDFW_Alloc_Func user_alloc_fn,
                    PDFW_Free_Func user_free_fn, PDFW_UINT mem_pool_buf_size, void* user_data) {
  // Failures during creation call no handler: it is installed last.
  PDFW_Error_Rec tmp_error;
  // The manager needs an error record before the document that will hold the real one exists. This
  // temporary also carries user_data across.
  PDFW_Error_Init(&tmp_error, user_data);
  PDFW_MMgr mmgr = PDFW_MMgr_New(&tmp_error, mem_pool_buf_size, user_alloc_fn, user_free_fn);
  if (!mmgr)
    return nullptr;
  auto pdf = static_cast<PDFW_Doc>(PDFW_GetMem(mmgr, sizeof(_PDFW_Doc_Rec)));
  if (!pdf) {
    PDFW_MMgr_Free(mmgr);
    return nullptr;
  }
  // Zeroing is required, not just tidy: PDFW_NewDoc begins with PDFW_FreeDoc, which would
  // otherwise free garbage pointers, and NextTag takes a zero byte for its start.
  std::memset(pdf, 0, sizeof(*pdf));
  // Must be set before PDFW_NewDoc, which refuses a record without the signature.
  pdf->sig_bytes = PDFW_SIG_BYTES;
  pdf->mmgr = mmgr;
  pdf->pdf_version = PDFW_VER_13;
  pdf->pdf_version_max = PDFW_VER_17;
  pdf->compression_mode = PDFW_COMP_NONE;
  PDFW_CopyError(DocError(pdf), &tmp_error);
  // Redirected before returning, because tmp_error is a local variable and the manager would keep
  // a dangling pointer to it.
  mmgr->error = DocError(pdf);

  if (PDFW_NewDoc(pdf) != PDFW_OK) {
    // The signature is cleared after PDFW_FreeDocAll, which does nothing for a record that fails
    // validation.
    PDFW_FreeDocAll(pdf);
    pdf->sig_bytes = 0;
    PDFW_FreeMem(mmgr, pdf);
    PDFW_MMgr_Free(mmgr);
    return nullptr;
  }
  pdf->error.error_fn = user_error_fn;
  return pdf;
}

// Starts an empty document in an existing handle and discards the content it had. It checks the
// signature and not PDFW_HasDoc, so it also works after an error or without a catalog. If a step
// fails, the parts made so far stay in the record for the next PDFW_FreeDoc.
PDFW_STATUS PDFW_NewDoc(PDFW_Doc pdf) {
  if (!PDFW_Doc_Validate(pdf))
    return PDFW_ERR_INVALID_DOC_HANDLE;
  PDFW_FreeDoc(pdf);

  pdf->xref = PDFW_Xref_New(pdf->mmgr, 0);
  if (!pdf->xref)
    return PDFW_CheckError(DocError(pdf));
  // A shortcut into the table, which owns the trailer; PDFW_FreeDoc therefore clears the pointer
  // without freeing it.
  pdf->trailer = pdf->xref->trailer;

  pdf->font_mgr = PDFW_List_New(pdf->mmgr, PDFW_DEF_ITEMS_PER_BLOCK);
  if (!pdf->font_mgr)
    return PDFW_CheckError(DocError(pdf));
  // These lists survive PDFW_FreeDoc with their entries, so they are created only when missing:
  // for a new handle or after PDFW_FreeDocAll.
  for (PDFW_List* list : {&pdf->fontdef_list, &pdf->encoder_list, &pdf->cmap_list}) {
    if (!*list)
      *list = PDFW_List_New(pdf->mmgr, PDFW_DEF_ITEMS_PER_BLOCK);
    if (!*list)
      return PDFW_CheckError(DocError(pdf));
  }

  // From here on PDFW_HasDoc accepts the document, which the PDFW_SetInfoAttr call below depends
  // on.
  pdf->catalog = PDFW_Catalog_New(pdf->mmgr, pdf->xref);
  if (!pdf->catalog)
    return PDFW_CheckError(DocError(pdf));
  pdf->root_pages = PDFW_Catalog_GetRoot(pdf->catalog);
  if (!pdf->root_pages)
    return PDFW_CheckError(DocError(pdf));
  pdf->page_list = PDFW_List_New(pdf->mmgr, PDFW_DEF_PAGE_LIST_NUM);
  if (!pdf->page_list)
    return PDFW_CheckError(DocError(pdf));
  // Pages go directly under the root until PDFW_SetPagesConfiguration or PDFW_Doc_AddPagesTo makes
  // another node current.
  pdf->cur_pages = pdf->root_pages;

  char producer[kProducerBufSize];
  // The copy returns the end of what it wrote, where the version is appended: "Pdfw Free PDF
  // Library 2.3.0RC2". The bound leaves the last byte for the terminator.
  char* p = PDFW_StrCpy(producer, kProducerPrefix, producer + sizeof(producer) - 1);
  PDFW_StrCpy(p, kVersionText, producer + sizeof(producer) - 1);
  if (PDFW_SetInfoAttr(pdf, PDFW_INFO_PRODUCER, producer) != PDFW_OK)
    return PDFW_CheckError(DocError(pdf));
  return PDFW_OK;
}

// Drops the content of one document and keeps what the next can use again: font definitions,
// encoders, CMaps and the compression mode. Also resets the recorded error, so the handle is ready
// for PDFW_NewDoc.
void PDFW_FreeDoc(PDFW_Doc pdf) {
  if (!PDFW_Doc_Validate(pdf))
    return;
  // The table owns the objects entered in it. Catalog, page nodes, outlines, information and
  // encryption dictionary are for that reason merely set to null below; freeing them there would
  // free them twice.
  PDFW_Xref_Free(pdf->xref);
  pdf->xref = nullptr;
  PDFW_List_Free(pdf->font_mgr);
  pdf->font_mgr = nullptr;
  // The definitions are cleaned up but stay registered, and names handed out by the font loaders
  // remain usable in the next document.
  if (pdf->fontdef_list)
    for (PDFW_UINT i = 0; i < pdf->fontdef_list->count; ++i)
      PDFW_FontDef_Cleanup(static_cast<PDFW_FontDef>(PDFW_List_ItemAt(pdf->fontdef_list, i)));
  // The subset tag stays: tags remain unique across all files of this object.
  pdf->pdf_version = PDFW_VER_13;
  pdf->pdf_version_max = PDFW_VER_17;
  pdf->encrypt_on = PDFW_FALSE;
  // The encoder object lives on in encoder_list; what ends with the document is its selection.
  pdf->cur_encoder = nullptr;
  pdf->catalog = nullptr;
  pdf->outlines = nullptr;
  pdf->root_pages = nullptr;
  pdf->cur_pages = nullptr;
  pdf->cur_page = nullptr;
  pdf->def_encoder = nullptr;
  pdf->page_per_pages = 0;
  pdf->cur_page_num = 0;
  pdf->encrypt_dict = nullptr;
  pdf->info = nullptr;
  pdf->trailer = nullptr;
  PDFW_List_Free(pdf->page_list);
  pdf->page_list = nullptr;
  // The result of the last PDFW_SaveToStream goes too, so it has to be read before this call.
  PDFW_Stream_Free(pdf->stream);
  pdf->stream = nullptr;
  PDFW_Error_Reset(DocError(pdf));
  pdf->pdfa_type = PDFW_PDFA_NO;
}

// Empties the handle completely but leaves it valid: PDFW_NewDoc can fill it again and creates the
// lists anew.
void PDFW_FreeDocAll(PDFW_Doc pdf) {
  if (!PDFW_Doc_Validate(pdf))
    return;
  // Runs first because it still walks fontdef_list to clean up the definitions that are freed
  // next.
  PDFW_FreeDoc(pdf);
  if (pdf->fontdef_list) {
    for (PDFW_UINT i = 0; i < pdf->fontdef_list->count; ++i)
      PDFW_FontDef_Free(static_cast<PDFW_FontDef>(PDFW_List_ItemAt(pdf->fontdef_list, i)));
    PDFW_List_Free(pdf->fontdef_list);
    pdf->fontdef_list = nullptr;
  }
  if (pdf->encoder_list) {
    for (PDFW_UINT i = 0; i < pdf->encoder_list->count; ++i)
      PDFW_Encoder_Free(static_cast<PDFW_Encoder>(PDFW_List_ItemAt(pdf->encoder_list, i)));
    PDFW_List_Free(pdf->encoder_list);
    pdf->encoder_list = nullptr;
  }
  // CMap records are single blocks from PDFW_GetMem, so releasing the memory is enough.
  if (pdf->cmap_list) {
    for (PDFW_UINT i = 0; i < pdf->cmap_list->count; ++i)
      PDFW_FreeMem(pdf->mmgr, PDFW_List_ItemAt(pdf->cmap_list, i));
    PDFW_List_Free(pdf->cmap_list);
    pdf->cmap_list = nullptr;
  }
  pdf->compression_mode = PDFW_COMP_NONE;
  PDFW_Error_Reset(DocError(pdf));
}

// Ends the handle itself. The signature is cleared after PDFW_FreeDocAll, which needs it.
void PDFW_Free(PDFW_Doc pdf) {
  if (!PDFW_Doc_Validate(pdf))
    return;
  PDFW_FreeDocAll(pdf);
  pdf->sig_bytes = 0;
  // Read out before the record that holds the pointer is freed; the manager must outlive that
  // record, which is its own allocation.
  PDFW_MMgr mmgr = pdf->mmgr;
  PDFW_FreeMem(mmgr, pdf);
  PDFW_MMgr_Free(mmgr);
}

// Looks at the signature alone, so it also accepts a document with a recorded error or without a
// catalog. It reports nothing; functions that must work in such states use it in place of
// PDFW_HasDoc.
PDFW_BOOL PDFW_Doc_Validate(PDFW_Doc pdf) {
  return pdf && pdf->sig_bytes == PDFW_SIG_BYTES;
}

// An invalid handle gives a silent false, as there is no error record to write to. A valid one in
// a bad state raises an error.
PDFW_BOOL PDFW_HasDoc(PDFW_Doc pdf) {
  return PDFW_Doc_Validate(pdf) && ReadyOrRaise(pdf);
}

// Version cap.

PDFW_STATUS PDFW_LimitVersion(PDFW_Doc pdf, PDFW_PDFVer max) {
  if (!PDFW_HasDoc(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  // No file header exists beyond 1.7: a higher cap means 1.7.
  if (max > PDFW_VER_17)
    max = PDFW_VER_17;
  // The cap cannot fall below what the content already needs. A new document starts at 1.3, so a
  // cap of 1.2 is refused at once, and after PDFW_CreateExtGState a cap of 1.3 is too.
  if (max < pdf->pdf_version)
    return PDFW_RaiseError(DocError(pdf), PDFW_ERR_VERSION_CAP, 0);
  pdf->pdf_version_max = max;
  return PDFW_OK;
}

// For features that cannot do without a version. It raises the document's version and never lowers
// it; beyond the cap it fails and leaves the version as it was, so callers should ask before they
// change anything.
PDFW_STATUS PDFW_Doc_RequireVersion(PDFW_Doc pdf, PDFW_PDFVer ver) {
  if (!PDFW_Doc_Validate(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  if (ver > pdf->pdf_version_max)
    return PDFW_RaiseError(DocError(pdf), PDFW_ERR_VERSION_CAP, 0);
  if (pdf->pdf_version < ver)
    pdf->pdf_version = ver;
  return PDFW_OK;
}

// The mild form of PDFW_Doc_RequireVersion: a wish above the cap is cut down to it without an
// error. With a cap of 1.4, recommending 1.6 gives 1.4, where requiring it would fail. Returns the
// version now in force.
PDFW_PDFVer PDFW_Doc_RecommendVersion(PDFW_Doc pdf, PDFW_PDFVer ver) {
  if (!PDFW_Doc_Validate(pdf))
    return PDFW_VER_EOF;
  const PDFW_PDFVer target = ver < pdf->pdf_version_max ? ver : pdf->pdf_version_max;
  if (target > pdf->pdf_version)
    pdf->pdf_version = target;
  return pdf->pdf_version;
}

// Pages.

PDFW_STATUS PDFW_SetPagesConfiguration(PDFW_Doc pdf, PDFW_UINT page_per_pages) {
  if (!PDFW_HasDoc(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  // Refused once a current page exists, because pages already in the tree are not redistributed.
  if (pdf->cur_page)
    return PDFW_RaiseError(DocError(pdf), PDFW_ERR_PAGES_CONFIGURATION, 0);
  if (page_per_pages > kMaxPagesPerNode)
    return PDFW_RaiseError(DocError(pdf), PDFW_ERR_PARAMETER_OUT_OF_RANGE, page_per_pages);
  // With the root as current node, a first child node is made, so that the nodes filled by
  // PDFW_AddPage become siblings below the root. A second call before the first page finds that
  // node current and makes no other.
  if (pdf->cur_pages == pdf->root_pages) {
    if (!PDFW_Doc_AddPagesTo(pdf, pdf->root_pages))
      return PDFW_Error_GetCode(DocError(pdf));
    pdf->cur_page_num = 0;
  }
  // Zero switches the splitting off.
  pdf->page_per_pages = page_per_pages;
  return PDFW_OK;
}

// Appends a page to the current node and makes it the current page. The page list gives the order
// for PDFW_GetPageByIndex and the tree the order in the file, so a page must be in both or in
// neither.
PDFW_Page PDFW_AddPage(PDFW_Doc pdf) {
  if (!PDFW_HasDoc(pdf))
    return nullptr;
  // With two pages per node, the first two fill one node; at the third the count is 2, a new node
  // is made and the count starts again.
  if (pdf->page_per_pages && pdf->cur_page_num >= pdf->page_per_pages) {
    if (!PDFW_Doc_AddPagesTo(pdf, pdf->root_pages))
      return nullptr;
    pdf->cur_page_num = 0;
  }
  PDFW_Page page = PDFW_Page_New(pdf->mmgr, pdf->xref);
  if (!page) {
    PDFW_CheckError(DocError(pdf));
    return nullptr;
  }
  // In the page list first, so that a page the tree refuses leaves no trace.
  PDFW_STATUS ret = PDFW_List_Add(pdf->page_list, page);
  if (ret != PDFW_OK) {
    Report(pdf, ret);
    return nullptr;
  }
  ret = PDFW_Pages_AddKids(pdf->cur_pages, page);
  if (ret != PDFW_OK) {
    PDFW_List_Remove(pdf->page_list, page);
    Report(pdf, ret);
    return nullptr;
  }
  pdf->cur_page = page;
  // The filter is set when the page is made; a later change of the compression mode does not reach
  // it.
  if (pdf->compression_mode & PDFW_COMP_TEXT)
    PDFW_Page_SetFilter(page, PDFW_STREAM_FILTER_FLATE_DECODE);
  // Counted at the very end, so that failed attempts do not bring the next split forward.
  ++pdf->cur_page_num;
  return page;
}

// Puts a new page before an existing one, in the list and in the tree. Current page, current node
// and page count stay as they were, so a node may come to hold more pages than page_per_pages.
PDFW_Page PDFW_InsertPage(PDFW_Doc pdf, PDFW_Page target) {
  if (!PDFW_HasDoc(pdf))
    return nullptr;
  // Validation comes first, since the other tests rely on a real page. Comparing memory managers
  // tells documents apart, each having its own; the list search then confirms that the page is
  // part of this one.
  if (!PDFW_Page_Validate(target) || target->mmgr != pdf->mmgr ||
      PDFW_List_Find(pdf->page_list, target) < 0) {
    PDFW_RaiseError(DocError(pdf), PDFW_ERR_INVALID_PAGE, 0);
    return nullptr;
  }
  PDFW_Page page = PDFW_Page_New(pdf->mmgr, pdf->xref);
  if (!page) {
    PDFW_CheckError(DocError(pdf));
    return nullptr;
  }
  PDFW_STATUS ret = PDFW_List_Insert(pdf->page_list, target, page);
  if (ret != PDFW_OK) {
    Report(pdf, ret);
    return nullptr;
  }
  ret = PDFW_Page_InsertBefore(page, target);
  if (ret != PDFW_OK) {
    PDFW_List_Remove(pdf->page_list, page);
    Report(pdf, ret);
    return nullptr;
  }
  if (pdf->compression_mode & PDFW_COMP_TEXT)
    PDFW_Page_SetFilter(page, PDFW_STREAM_FILTER_FLATE_DECODE);
  return page;
}

// Makes the new node the current one, which PDFW_AddPage relies on: it adds to cur_pages right
// after this call. The page count is not reset here; the callers in need of that do it themselves.
PDFW_Pages PDFW_Doc_AddPagesTo(PDFW_Doc pdf, PDFW_Pages parent) {
  if (!PDFW_HasDoc(pdf))
    return nullptr;
  if (!PDFW_Pages_Validate(parent) || parent->mmgr != pdf->mmgr) {
    PDFW_RaiseError(DocError(pdf), PDFW_ERR_INVALID_PAGES, 0);
    return nullptr;
  }
  PDFW_Pages pages = PDFW_Pages_New(pdf->mmgr, parent, pdf->xref);
  if (!pages) {
    PDFW_CheckError(DocError(pdf));
    return nullptr;
  }
  pdf->cur_pages = pages;
  return pages;
}

PDFW_Page PDFW_GetCurrentPage(PDFW_Doc pdf) {
  return PDFW_HasDoc(pdf) ? pdf->cur_page : nullptr;
}

PDFW_Pages PDFW_Doc_GetCurrentPages(PDFW_Doc pdf) {
  return PDFW_HasDoc(pdf) ? pdf->cur_pages : nullptr;
}

PDFW_STATUS PDFW_Doc_SetCurrentPages(PDFW_Doc pdf, PDFW_Pages pages) {
  if (!PDFW_HasDoc(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  if (!PDFW_Pages_Validate(pages) || pages->mmgr != pdf->mmgr)
    return PDFW_SetError(DocError(pdf), PDFW_ERR_INVALID_PAGES, 0);
  pdf->cur_pages = pages;
  return PDFW_OK;
}

// Changes what PDFW_GetCurrentPage returns, not where pages are added: PDFW_AddPage still appends
// to the current node.
PDFW_STATUS PDFW_Doc_SetCurrentPage(PDFW_Doc pdf, PDFW_Page page) {
  if (!PDFW_HasDoc(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  if (!PDFW_Page_Validate(page) || page->mmgr != pdf->mmgr)
    return PDFW_SetError(DocError(pdf), PDFW_ERR_INVALID_PAGE, 0);
  pdf->cur_page = page;
  return PDFW_OK;
}

// The index counts from 0 in page list order. One past the end raises an error, which stays
// recorded and blocks further calls until it is reset.
PDFW_Page PDFW_GetPageByIndex(PDFW_Doc pdf, PDFW_UINT index) {
  if (!PDFW_HasDoc(pdf))
    return nullptr;
  auto page = static_cast<PDFW_Page>(PDFW_List_ItemAt(pdf->page_list, index));
  if (!page)
    PDFW_RaiseError(DocError(pdf), PDFW_ERR_PAGE_INDEX, 0);
  return page;
}

// Images.

namespace {

// The end of every image entry point: images compressed when the mode asks,
// a failure reported through the handler.
PDFW_Image Loaded(PDFW_Doc pdf, PDFW_Image image, bool flate) {
  if (!image) {
    PDFW_CheckError(DocError(pdf));
    return nullptr;
  }
  // Takes both the caller's consent and the mode bit, since not every format gains from a second
  // compression.
  if (flate && (pdf->compression_mode & PDFW_COMP_IMAGE))
    image->filter = PDFW_STREAM_FILTER_FLATE_DECODE;
  return image;
}

// Puts the caller's bytes into a memory stream, so that the PNG loader can read memory the way it
// reads files. The caller of this function has to free the stream.
PDFW_Stream MemStreamOf(PDFW_Doc pdf, const PDFW_BYTE* buffer, PDFW_UINT size) {
  PDFW_Stream stream = PDFW_MemStream_New(pdf->mmgr, size);
  if (!PDFW_Stream_Validate(stream)) {
    PDFW_RaiseError(DocError(pdf), PDFW_ERR_INVALID_STREAM, 0);
    return nullptr;
  }
  if (PDFW_Stream_Write(stream, buffer, size) != PDFW_OK) {
    PDFW_Stream_Free(stream);
    PDFW_CheckError(DocError(pdf));
    return nullptr;
  }
  return stream;
}

// A PNG from a file reader; a delayed one keeps the file's name, hidden, to
// read it again while the document is written.
PDFW_Image PngOfReader(PDFW_Doc pdf, PDFW_Stream reader, const char* filename, bool delayed) {
  PDFW_Image image = PDFW_Image_LoadPngImage(pdf->mmgr, reader, pdf->xref, delayed,
                                             static_cast<PDFW_UINT>(pdf->compression_mode));
  if (image && delayed) {
    PDFW_String name = PDFW_String_New(pdf->mmgr, filename, nullptr);
    // Tested before the flag is set, because that writes into the string object.
    if (name)
      name->header.obj_id |= PDFW_OTYPE_HIDDEN;
    // Without its name a delayed image could not be read again at saving, so a failed entry turns
    // the whole load into a failure.
    if (PDFW_Dict_Add(image, "_FILE_NAME", name) != PDFW_OK)
      image = nullptr;
  }
  return image;
}

// An image loaded by `load` from a reader on the named file.
template <typename Load>
PDFW_Image FromFile(PDFW_Doc pdf, const char* filename, bool flate, Load load) {
  // Shared frame of the file loaders: state check, reader, load, report. The format-specific part
  // comes in as a callable that returns null on failure.
  if (!PDFW_HasDoc(pdf))
    return nullptr;
  PDFW_Stream reader = PDFW_FileReader_New(pdf->mmgr, filename);
  if (!reader)
    return Loaded(pdf, nullptr, false);
  // Holds the reader until Loaded has reported, so it is released even if the error handler leaves
  // by an exception.
  StreamGuard guard{reader};
  return Loaded(pdf, load(reader), flate);
}

PDFW_Image PngFromFile(PDFW_Doc pdf, const char* filename, bool delayed) {
  return FromFile(pdf, filename, true,
                  [&](PDFW_Stream reader) { return PngOfReader(pdf, reader, filename, delayed); });
}

}  // namespace

PDFW_Image PDFW_LoadPngImageFromMem(PDFW_Doc pdf, const PDFW_BYTE* buffer, PDFW_UINT size) {
  if (!PDFW_HasDoc(pdf))
    return nullptr;
  PDFW_Stream stream = MemStreamOf(pdf, buffer, size);
  if (!stream)
    return nullptr;
  StreamGuard guard{stream};
  // The delayed mode is off: there is no file to return to, and the stream ends with this
  // function.
  return Loaded(pdf,
                PDFW_Image_LoadPngImage(pdf->mmgr, stream, pdf->xref, PDFW_FALSE,
                                        static_cast<PDFW_UINT>(pdf->compression_mode)),
                true);
}

PDFW_Image PDFW_LoadPngImageFromFile(PDFW_Doc pdf, const char* filename) {
  return PngFromFile(pdf, filename, false);
}

// The file has to stay in place and unchanged until the document has been saved, as its data is
// read then.
PDFW_Image PDFW_LoadPngImageFromFile2(PDFW_Doc pdf, const char* filename) {
  return PngFromFile(pdf, filename, true);
}

PDFW_Image PDFW_LoadJpegImageFromFile(PDFW_Doc pdf, const char* filename) {
  // Flate is refused here because JPEG data is compressed already.
  return FromFile(pdf, filename, false,
                  [pdf](PDFW_Stream r) { return PDFW_Image_LoadJpegImage(pdf->mmgr, r, pdf->xref); });
}

PDFW_Image PDFW_LoadJpegImageFromMem(PDFW_Doc pdf, const PDFW_BYTE* buffer, PDFW_UINT size) {
  if (!PDFW_HasDoc(pdf))
    return nullptr;
  return Loaded(pdf, PDFW_Image_LoadJpegImageFromMem(pdf->mmgr, buffer, size, pdf->xref), false);
}

PDFW_Image PDFW_LoadRawImageFromFile(PDFW_Doc pdf, const char* filename, PDFW_UINT width,
                                     PDFW_UINT height, PDFW_ColorSpace color_space) {
  return FromFile(pdf, filename, true, [&](PDFW_Stream reader) {
    return PDFW_Image_LoadRawImage(pdf->mmgr, reader, pdf->xref, width, height, color_space);
  });
}

// Gray with one bit per pixel takes a path of its own, with rows padded to whole bytes: a width of
// 10 gives (10 + 7) / 8 = 2 bytes per row. Other input is loaded as it is and may get the Flate
// filter.
PDFW_Image PDFW_LoadRawImageFromMem(PDFW_Doc pdf, const PDFW_BYTE* buf, PDFW_UINT width,
                                    PDFW_UINT height, PDFW_ColorSpace color_space,
                                    PDFW_UINT bits_per_component) {
  if (!PDFW_HasDoc(pdf))
    return nullptr;
  // Bilevel gray goes to the fax coder, whatever the compression mode.
  if (color_space == PDFW_CS_DEVICE_GRAY && bits_per_component == 1)
    return PDFW_Image_LoadRaw1BitImageFromMem(pdf, buf, width, height, (width + 7) / 8, PDFW_TRUE,
                                              PDFW_TRUE);
  return Loaded(pdf,
                PDFW_Image_LoadRawImageFromMem(pdf->mmgr, buf, pdf->xref, width, height,
                                               color_space, bits_per_component),
                true);
}

// Registries.

PDFW_FontDef PDFW_Doc_FindFontDef(PDFW_Doc pdf, const char* font_name) {
  // Needs a valid handle only, so it also works while an error is recorded. The lookup is not
  // purely reading: it may complete a placeholder.
  if (!PDFW_Doc_Validate(pdf))
    return nullptr;
  return FindRegistered<_PDFW_FontDef_Rec>(
      pdf->fontdef_list, font_name, [](PDFW_FontDef d) { return d->base_font; },
      [](PDFW_FontDef d) {
        // A definition that is already initialised passes at once. An uninitialised one needs an
        // init_fn that succeeds, or the lookup returns null.
        return d->type != PDFW_FONTDEF_TYPE_UNINITIALIZED || (d->init_fn && d->init_fn(d) == PDFW_OK);
      });
}

// Takes ownership whatever the outcome: after a failure the pointer is dead and must be neither
// used nor freed. Callers that want to keep working with a font of the same name look it up first,
// as LoadTTFont does.
PDFW_STATUS PDFW_Doc_RegisterFontDef(PDFW_Doc pdf, PDFW_FontDef fontdef) {
  // Tested first because with a null definition there is nothing to release.
  if (!fontdef)
    return PDFW_Doc_Validate(pdf) ? PDFW_SetError(DocError(pdf), PDFW_ERR_INVALID_OBJECT, 0)
                                  : PDFW_ERR_INVALID_OBJECT;
  // The definition is handed over: every refusal releases it.
  if (!PDFW_Doc_Validate(pdf) || !pdf->fontdef_list) {
    PDFW_FontDef_Free(fontdef);
    return PDFW_ERR_INVALID_DOCUMENT;
  }
  if (PDFW_Doc_FindFontDef(pdf, fontdef->base_font)) {
    PDFW_FontDef_Free(fontdef);
    return PDFW_SetError(DocError(pdf), PDFW_ERR_DUPLICATE_REGISTRATION, 0);
  }
  const PDFW_STATUS ret = PDFW_List_Add(pdf->fontdef_list, fontdef);
  if (ret != PDFW_OK)
    PDFW_FontDef_Free(fontdef);
  return ret;
}

PDFW_Encoder PDFW_Doc_FindEncoder(PDFW_Doc pdf, const char* encoding_name) {
  if (!PDFW_Doc_Validate(pdf))
    return nullptr;
  return FindRegistered<_PDFW_Encoder_Rec>(
      pdf->encoder_list, encoding_name, [](PDFW_Encoder e) { return e->name; },
      [pdf](PDFW_Encoder e) {
        // Completion also gets the document, unlike that of a font definition.
        return e->type != PDFW_ENCODER_TYPE_UNINITIALIZED || (e->init_fn && e->init_fn(e, pdf) == PDFW_OK);
      });
}

// The same hand-over as for font definitions: a refused encoder has been freed when this returns.
PDFW_STATUS PDFW_Doc_RegisterEncoder(PDFW_Doc pdf, PDFW_Encoder encoder) {
  if (!encoder)
    return PDFW_Doc_Validate(pdf) ? PDFW_SetError(DocError(pdf), PDFW_ERR_INVALID_OBJECT, 0)
                                  : PDFW_ERR_INVALID_OBJECT;
  if (!PDFW_Doc_Validate(pdf) || !pdf->encoder_list) {
    PDFW_Encoder_Free(encoder);
    return PDFW_ERR_INVALID_DOCUMENT;
  }
  // The name is read for the lookup before the encoder is freed; in the other order it would be
  // gone.
  if (PDFW_Doc_FindEncoder(pdf, encoder->name)) {
    PDFW_Encoder_Free(encoder);
    return PDFW_SetError(DocError(pdf), PDFW_ERR_DUPLICATE_REGISTRATION, 0);
  }
  const PDFW_STATUS ret = PDFW_List_Add(pdf->encoder_list, encoder);
  if (ret != PDFW_OK)
    PDFW_Encoder_Free(encoder);
  return ret;
}

PDFW_Encoder PDFW_GetCurrentEncoder(PDFW_Doc pdf) {
  return PDFW_HasDoc(pdf) ? pdf->cur_encoder : nullptr;
}

// The encoder chosen here is also the one PDFW_SetInfoAttr uses for its texts. If the name cannot
// be resolved, the earlier choice stays.
PDFW_STATUS PDFW_SetCurrentEncoder(PDFW_Doc pdf, const char* encoding_name) {
  if (!PDFW_HasDoc(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  PDFW_Encoder encoder = PDFW_GetEncoder(pdf, encoding_name);
  if (!encoder)
    return PDFW_Error_GetCode(DocError(pdf));
  pdf->cur_encoder = encoder;
  return PDFW_OK;
}

// Registered definitions win over the built-in standard fonts, which are created when first asked
// for and then found in the list.
PDFW_FontDef PDFW_GetFontDef(PDFW_Doc pdf, const char* font_name) {
  if (!PDFW_HasDoc(pdf))
    return nullptr;
  if (PDFW_FontDef def = PDFW_Doc_FindFontDef(pdf, font_name))
    return def;
  PDFW_FontDef def = PDFW_Base14FontDef_New(pdf->mmgr, font_name);
  // No free here: either nothing was created or the registration has released it.
  if (!def || PDFW_Doc_RegisterFontDef(pdf, def) != PDFW_OK) {
    Report(pdf, PDFW_ERR_FONT_NAME);
    return nullptr;
  }
  return def;
}

// Works like PDFW_GetFontDef: the list first, then a basic encoder created and registered under
// its name.
PDFW_Encoder PDFW_GetEncoder(PDFW_Doc pdf, const char* encoding_name) {
  if (!PDFW_HasDoc(pdf))
    return nullptr;
  if (PDFW_Encoder encoder = PDFW_Doc_FindEncoder(pdf, encoding_name))
    return encoder;
  PDFW_Encoder encoder = PDFW_BasicEncoder_New(pdf->mmgr, encoding_name);
  if (!encoder || PDFW_Doc_RegisterEncoder(pdf, encoder) != PDFW_OK) {
    Report(pdf, PDFW_ERR_UNKNOWN_ENCODING);
    return nullptr;
  }
  return encoder;
}

// A font is identified by the pair of definition name and encoder name, so one typeface used with
// two encodings makes two font objects.
PDFW_Font PDFW_Doc_FindFont(PDFW_Doc pdf, const char* font_name, const char* encoding_name) {
  if (!PDFW_Doc_Validate(pdf) || !pdf->font_mgr)
    return nullptr;
  for (PDFW_UINT i = 0; i < pdf->font_mgr->count; ++i) {
    auto font = static_cast<PDFW_Font>(PDFW_List_ItemAt(pdf->font_mgr, i));
    auto attr = static_cast<PDFW_FontAttr>(font->attr);
    if (PDFW_StrCmp(attr->fontdef->base_font, font_name) == 0 &&
        PDFW_StrCmp(attr->encoder->name, encoding_name) == 0)
      return font;
  }
  return nullptr;
}

// Returns the font for a name and an encoding, creating it at the first request; later requests
// with the same pair get the same object. The definition, the encoder and the font are each looked
// up before they are made.
PDFW_Font PDFW_GetFont(PDFW_Doc pdf, const char* font_name, const char* encoding_name) {
  if (!PDFW_HasDoc(pdf))
    return nullptr;
  if (!font_name) {
    PDFW_RaiseError(DocError(pdf), PDFW_ERR_FONT_NAME, 0);
    return nullptr;
  }
  PDFW_FontDef def = nullptr;
  // Without an encoding the definition has to be fetched first, as it decides. A Type 1 font with
  // its own scheme, such as Symbol, gets FontSpecific; others, TrueType included, get
  // StandardEncoding.
  if (!encoding_name) {
    def = PDFW_GetFontDef(pdf, font_name);
    if (!def)
      return nullptr;
    // The type is tested before the cast, because attr has this layout for Type 1 definitions
    // only.
    const bool font_specific =
        def->type == PDFW_FONTDEF_TYPE_TYPE1 &&
        PDFW_StrCmp(static_cast<PDFW_Type1FontDefAttr>(def->attr)->encoding_scheme, "FontSpecific") == 0;
    encoding_name = font_specific ? "FontSpecific" : "StandardEncoding";
  }
  if (PDFW_Font font = PDFW_Doc_FindFont(pdf, font_name, encoding_name))
    return font;
  // Already fetched when the caller gave no encoding.
  if (!def)
    def = PDFW_GetFontDef(pdf, font_name);
  if (!def)
    return nullptr;
  PDFW_Encoder encoder = PDFW_GetEncoder(pdf, encoding_name);
  if (!encoder)
    return nullptr;
  PDFW_Font font = nullptr;
  switch (def->type) {
    case PDFW_FONTDEF_TYPE_TYPE1:
      font = PDFW_Type1Font_New(pdf->mmgr, def, encoder, pdf->xref);
      break;
    case PDFW_FONTDEF_TYPE_TRUETYPE:
      // A multi-byte encoder needs a composite font; with a single-byte one a simple TrueType font
      // will do.
      font = encoder->type == PDFW_ENCODER_TYPE_MULTI_BYTE
                 ? PDFW_Type0Font_New(pdf->mmgr, def, encoder, pdf->xref)
                 : PDFW_TTFont_New(pdf->mmgr, def, encoder, pdf->xref);
      break;
    case PDFW_FONTDEF_TYPE_CID:
      font = PDFW_Type0Font_New(pdf->mmgr, def, encoder, pdf->xref);
      break;
    default:
      PDFW_RaiseError(DocError(pdf), PDFW_ERR_UNSUPPORTED_FONT_TYPE, 0);
      return nullptr;
  }
  if (!font) {
    Report(pdf, PDFW_ERR_INVALID_FONT);
    return nullptr;
  }
  PDFW_List_Add(pdf->font_mgr, font);
  // Reached for new fonts only: one returned from the lookup above keeps the filter it was created
  // with.
  if (pdf->compression_mode & PDFW_COMP_METADATA) {
    font->filter = PDFW_STREAM_FILTER_FLATE_DECODE;
    // The font file stream compresses with its font.
    if (def->descriptor)
      if (auto file = static_cast<PDFW_Dict>(PDFW_Dict_GetItem(def->descriptor, "FontFile", PDFW_OCLASS_DICT)))
        file->filter = PDFW_STREAM_FILTER_FLATE_DECODE;
  }
  return font;
}

// Reads the metrics from the AFM file and, if named, the font program from a second file. Both
// readers stay this function's property, unlike the one a TrueType definition takes over, so both
// are guarded.
const char* PDFW_LoadType1FontFromFile(PDFW_Doc pdf, const char* afm_file_name,
                                       const char* data_file_name) {
  if (!PDFW_HasDoc(pdf))
    return nullptr;
  PDFW_Stream afm = PDFW_FileReader_New(pdf->mmgr, afm_file_name);
  if (!afm) {
    PDFW_CheckError(DocError(pdf));
    return nullptr;
  }
  StreamGuard afm_guard{afm};
  PDFW_Stream data = nullptr;
  if (data_file_name) {
    data = PDFW_FileReader_New(pdf->mmgr, data_file_name);
    if (!data) {
      PDFW_CheckError(DocError(pdf));
      return nullptr;
    }
  }
  StreamGuard data_guard{data};
  PDFW_FontDef def = PDFW_Type1FontDef_Load(pdf->mmgr, afm, data);
  if (!def) {
    Report(pdf, PDFW_ERR_INVALID_AFM_HEADER);
    return nullptr;
  }
  // A second load of the same font is an error here, where LoadTTFont quietly returns the first
  // definition.
  if (PDFW_Doc_FindFontDef(pdf, def->base_font)) {
    PDFW_FontDef_Free(def);
    PDFW_SetError(DocError(pdf), PDFW_ERR_TYPE1_DUPLICATE, 0);
    PDFW_CheckError(DocError(pdf));
    return nullptr;
  }
  // A refused definition has been freed by the registration, so just the report remains.
  if (PDFW_Doc_RegisterFontDef(pdf, def) != PDFW_OK) {
    Report(pdf, PDFW_ERR_INVALID_OBJECT);
    return nullptr;
  }
  return def->base_font;
}

const char* PDFW_LoadTTFontFromFile(PDFW_Doc pdf, const char* file_name, PDFW_INT32 options) {
  return LoadTTFont(pdf, file_name, false, 0, options);
}

const char* PDFW_LoadTTFontFromFile2(PDFW_Doc pdf, const char* file_name, PDFW_UINT index,
                                     PDFW_INT32 options) {
  return LoadTTFont(pdf, file_name, true, index, options);
}

// The definition enters no list, so neither PDFW_GetFont nor PDFW_Doc_FindFontDef will find it by
// name.
PDFW_FontDef PDFW_GetTTFontDefFromFile(PDFW_Doc pdf, const char* file_name, PDFW_INT32 options) {
  if (!PDFW_HasDoc(pdf))
    return nullptr;
  return LoadTTFontDef(pdf, file_name, false, 0, options);
}

// Returns the record for a registry, ordering and writing mode, creating one if none matches. The
// size counts for a new record only; one found keeps the size it was made with. Records belong to
// the list and must not be freed by the caller.
PDFW_CMap PDFW_Doc_GetCMap(PDFW_Doc pdf, const char* registry, const char* ordering,
                           PDFW_WritingMode writing_mode, PDFW_UINT size) {
  if (!PDFW_Doc_Validate(pdf) || !pdf->cmap_list)
    return nullptr;
  for (PDFW_UINT i = 0; i < pdf->cmap_list->count; ++i) {
    auto cmap = static_cast<PDFW_CMap>(PDFW_List_ItemAt(pdf->cmap_list, i));
    if (PDFW_StrCmp(cmap->info.registry, registry) == 0 &&
        PDFW_StrCmp(cmap->info.ordering, ordering) == 0 && cmap->info.writing_mode == writing_mode)
      return cmap;
  }
  // A record without its CID table holds the information part only.
  if (size < sizeof(_PDFW_CMapInfo_Rec))
    size = sizeof(_PDFW_CMapInfo_Rec);
  auto cmap = static_cast<PDFW_CMap>(PDFW_GetMem(pdf->mmgr, size));
  if (!cmap) {
    PDFW_CheckError(DocError(pdf));
    return nullptr;
  }
  // The list takes the bare pointer, so the record can be filled after it was added; if that
  // fails, it is freed unused.
  const PDFW_STATUS ret = PDFW_List_Add(pdf->cmap_list, cmap);
  if (ret != PDFW_OK) {
    PDFW_FreeMem(pdf->mmgr, cmap);
    Report(pdf, ret);
    return nullptr;
  }
  // Clears the CID table behind the information part too, so entries the caller does not fill read
  // as 0.
  std::memset(cmap, 0, size);
  PDFW_StrCpy(cmap->info.registry, registry, cmap->info.registry + PDFW_LIMIT_MAX_NAME_LEN);
  PDFW_StrCpy(cmap->info.ordering, ordering, cmap->info.ordering + PDFW_LIMIT_MAX_NAME_LEN);
  cmap->info.writing_mode = writing_mode;
  // The number of CIDs that fit behind the information part. Room for ten more CIDs gives 10; a
  // size of 0 was raised to the bare information part and gives 0.
  cmap->info.count = static_cast<PDFW_UINT>((size - sizeof(_PDFW_CMapInfo_Rec)) / sizeof(PDFW_CID));
  cmap->info.pdf_version = PDFW_VER_EOF;
  return cmap;
}

// Catalog settings.

PDFW_PageLayout PDFW_GetPageLayout(PDFW_Doc pdf) {
  // The end marker is no valid layout, so callers can tell an unusable document from a real
  // answer.
  if (!PDFW_HasDoc(pdf))
    return PDFW_PAGE_LAYOUT_EOF;
  return PDFW_Catalog_GetPageLayout(pdf->catalog);
}

PDFW_STATUS PDFW_SetPageLayout(PDFW_Doc pdf, PDFW_PageLayout layout) {
  if (!PDFW_HasDoc(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  // The end marker itself is refused as well; the offending value goes into the error detail.
  if (layout < 0 || layout >= PDFW_PAGE_LAYOUT_EOF)
    return PDFW_RaiseError(DocError(pdf), PDFW_ERR_PAGE_LAYOUT, static_cast<PDFW_STATUS>(layout));
  // The two-page layouts came with PDF 1.5. The version is asked for before the catalog changes,
  // so a lower cap leaves the old layout in place.
  if (layout == PDFW_PAGE_LAYOUT_TWO_PAGE_LEFT || layout == PDFW_PAGE_LAYOUT_TWO_PAGE_RIGHT) {
    const PDFW_STATUS ret = PDFW_Doc_RequireVersion(pdf, PDFW_VER_15);
    if (ret != PDFW_OK)
      return ret;
  }
  if (PDFW_Catalog_SetPageLayout(pdf->catalog, layout) != PDFW_OK)
    return PDFW_CheckError(DocError(pdf));
  return PDFW_OK;
}

// The fallback is also a genuine mode, so PDFW_GetError has to tell the two cases apart.
PDFW_PageMode PDFW_GetPageMode(PDFW_Doc pdf) {
  if (!PDFW_HasDoc(pdf))
    return PDFW_PAGE_MODE_USE_NONE;
  return PDFW_Catalog_GetPageMode(pdf->catalog);
}

PDFW_STATUS PDFW_SetPageMode(PDFW_Doc pdf, PDFW_PageMode mode) {
  if (!PDFW_HasDoc(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  if (mode < 0 || mode >= PDFW_PAGE_MODE_EOF)
    return PDFW_RaiseError(DocError(pdf), PDFW_ERR_PAGE_MODE, static_cast<PDFW_STATUS>(mode));
  if (PDFW_Catalog_SetPageMode(pdf->catalog, mode) != PDFW_OK)
    return PDFW_CheckError(DocError(pdf));
  return PDFW_OK;
}

PDFW_STATUS PDFW_SetOpenAction(PDFW_Doc pdf, PDFW_Destination open_action) {
  if (!PDFW_HasDoc(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  // A destination of another document would be written as a reference to
  // an unrelated object and outlive its own table.
  if (open_action &&
      (!PDFW_Destination_Validate(open_action) || open_action->mmgr != pdf->mmgr))
    return PDFW_RaiseError(DocError(pdf), PDFW_ERR_INVALID_DESTINATION, 0);
  if (PDFW_Catalog_SetOpenAction(pdf->catalog, open_action) != PDFW_OK)
    return PDFW_CheckError(DocError(pdf));
  return PDFW_OK;
}

PDFW_UINT PDFW_GetViewerPreference(PDFW_Doc pdf) {
  if (!PDFW_HasDoc(pdf))
    return 0;
  return PDFW_Catalog_GetViewerPreference(pdf->catalog);
}

PDFW_STATUS PDFW_SetViewerPreference(PDFW_Doc pdf, PDFW_UINT value) {
  if (!PDFW_HasDoc(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  if (PDFW_Catalog_SetViewerPreference(pdf->catalog, value) != PDFW_OK)
    return PDFW_CheckError(DocError(pdf));
  return PDFW_Doc_RequireVersion(pdf, PDFW_VER_16);
}

PDFW_STATUS PDFW_AddPageLabel(PDFW_Doc pdf, PDFW_UINT page_num, PDFW_PageNumStyle style,
                              PDFW_UINT first_page, const char* prefix) {
  if (!PDFW_HasDoc(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  PDFW_Dict label =
      PDFW_PageLabel_New(pdf, style, static_cast<PDFW_INT>(first_page), prefix);
  if (!label)
    return PDFW_CheckError(DocError(pdf));
  if (PDFW_Catalog_AddPageLabel(pdf->catalog, page_num, label) != PDFW_OK)
    return PDFW_CheckError(DocError(pdf));
  return PDFW_OK;
}

PDFW_ExtGState PDFW_CreateExtGState(PDFW_Doc pdf) {
  if (!PDFW_HasDoc(pdf))
    return nullptr;
  // Comes before the object is created, so a cap below 1.4 leaves no unused graphics state in the
  // table.
  if (PDFW_Doc_RequireVersion(pdf, PDFW_VER_14) != PDFW_OK)
    return nullptr;
  PDFW_ExtGState ext_gstate = PDFW_ExtGState_New(pdf->mmgr, pdf->xref);
  if (!ext_gstate)
    PDFW_CheckError(DocError(pdf));
  return ext_gstate;
}

PDFW_Outline PDFW_CreateOutline(PDFW_Doc pdf, PDFW_Outline parent, const char* title,
                                PDFW_Encoder encoder) {
  if (!PDFW_HasDoc(pdf))
    return nullptr;
  // A null parent means the top level. The root entry is made with the first outline, so a
  // document without outlines has none in its catalog.
  if (!parent) {
    if (!pdf->outlines) {
      PDFW_Outline root = PDFW_OutlineRoot_New(pdf->mmgr, pdf->xref);
      if (!root || PDFW_Dict_Add(pdf->catalog, "Outlines", root) != PDFW_OK) {
        PDFW_CheckError(DocError(pdf));
        return nullptr;
      }
      // Set after the root is linked to the catalog; a failed link is thus not taken for a
      // finished root next time.
      pdf->outlines = root;
    }
    parent = pdf->outlines;
  }
  // Also keeps out entries of another document, whose memory manager differs.
  if (!PDFW_Outline_Validate(parent) || parent->mmgr != pdf->mmgr) {
    PDFW_RaiseError(DocError(pdf), PDFW_ERR_INVALID_OUTLINE, 0);
    return nullptr;
  }
  PDFW_Outline outline = PDFW_Outline_New(pdf->mmgr, parent, title, encoder, pdf->xref);
  if (!outline)
    PDFW_CheckError(DocError(pdf));
  return outline;
}

// Attachments hang below the catalog in steps: name dictionary, tree of embedded files, file
// entry. The upper two are made with the first attachment and used again for later ones.
PDFW_EmbeddedFile PDFW_AttachFile(PDFW_Doc pdf, const char* file) {
  if (!PDFW_HasDoc(pdf))
    return nullptr;
  PDFW_NameDict names = PDFW_Catalog_GetNames(pdf->catalog);
  if (!names) {
    names = PDFW_NameDict_New(pdf->mmgr, pdf->xref);
    if (!names || PDFW_Catalog_SetNames(pdf->catalog, names) != PDFW_OK) {
      PDFW_CheckError(DocError(pdf));
      return nullptr;
    }
  }
  PDFW_NameTree tree = PDFW_NameDict_GetNameTree(names, PDFW_NAME_EMBEDDED_FILES);
  if (!tree) {
    tree = PDFW_NameTree_New(pdf->mmgr, pdf->xref);
    if (!tree || PDFW_NameDict_SetNameTree(names, PDFW_NAME_EMBEDDED_FILES, tree) != PDFW_OK) {
      PDFW_CheckError(DocError(pdf));
      return nullptr;
    }
  }
  PDFW_EmbeddedFile embedded = PDFW_EmbeddedFile_New(pdf->mmgr, pdf->xref, file);
  if (!embedded) {
    PDFW_CheckError(DocError(pdf));
    return nullptr;
  }
  // The path is the key in the tree, exactly as the caller gave it.
  const PDFW_STATUS ret =
      PDFW_NameTree_Add(tree, PDFW_String_New(pdf->mmgr, file, nullptr), embedded);
  if (ret != PDFW_OK) {
    Report(pdf, ret);
    return nullptr;
  }
  return embedded;
}

// Information dictionary.

PDFW_STATUS PDFW_SetInfoAttr(PDFW_Doc pdf, PDFW_InfoType type, const char* value) {
  if (!PDFW_HasDoc(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  PDFW_Dict info = GetInfo(pdf);
  // The encoder is the one current at this moment, possibly null, so changing it later does not
  // affect texts already set.
  if (!info || PDFW_Info_SetInfoAttr(info, type, value, pdf->cur_encoder) != PDFW_OK)
    return PDFW_CheckError(DocError(pdf));
  return PDFW_OK;
}

// Null may mean that the attribute is not set or that something failed. Reading can also create
// the information dictionary if there is none.
const char* PDFW_GetInfoAttr(PDFW_Doc pdf, PDFW_InfoType type) {
  if (!PDFW_HasDoc(pdf))
    return nullptr;
  PDFW_Dict info = GetInfo(pdf);
  const char* value = info ? PDFW_Info_GetInfoAttr(info, type) : nullptr;
  // Called in either case, so that a failure behind a null value still reaches the handler.
  PDFW_CheckError(DocError(pdf));
  return value;
}

PDFW_STATUS PDFW_SetInfoDateAttr(PDFW_Doc pdf, PDFW_InfoType type, PDFW_Date value) {
  if (!PDFW_HasDoc(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  PDFW_Dict info = GetInfo(pdf);
  if (!info || PDFW_Info_SetInfoDateAttr(info, type, value) != PDFW_OK)
    return PDFW_CheckError(DocError(pdf));
  return PDFW_OK;
}

// Output intents and ICC profiles.

PDFW_OutputIntent PDFW_OutputIntent_New(PDFW_Doc pdf, const char* identifier,
                                        const char* condition, const char* registry,
                                        const char* info, PDFW_Array outputprofile) {
  // The profile array is handed over: it is released on every refusal.
  if (!PDFW_Doc_Validate(pdf))
    return nullptr;
  // The check is written out in place of PDFW_HasDoc, because the array has to be released before
  // the handler runs: a handler that throws would skip anything after it.
  if (!pdf->catalog || pdf->error.error_no != PDFW_OK) {
    DropUnowned(pdf->mmgr, outputprofile);
    ReadyOrRaise(pdf);
    return nullptr;
  }
  PDFW_MMgr mmgr = pdf->mmgr;
  PDFW_Dict intent = PDFW_Dict_New(mmgr);
  // The status runs through the whole chain: after the first failure the remaining steps are
  // skipped, and one branch below cleans up.
  PDFW_STATUS ret = intent ? PDFW_Xref_Add(pdf->xref, intent) : PDFW_ERR_NO_MEMORY;
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddName(intent, "Type", "OutputIntent");
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddName(intent, "S", "GTS_PDFX");
  if (ret == PDFW_OK)
    ret = PDFW_Dict_Add(intent, "OutputConditionIdentifier", PDFW_String_New(mmgr, identifier, nullptr));
  if (ret == PDFW_OK)
    ret = PDFW_Dict_Add(intent, "OutputCondition", PDFW_String_New(mmgr, condition, nullptr));
  if (ret == PDFW_OK)
    ret = PDFW_Dict_Add(intent, "RegistryName", PDFW_String_New(mmgr, registry, nullptr));
  // The one text that may be left out.
  if (ret == PDFW_OK && info)
    ret = PDFW_Dict_Add(intent, "Info", PDFW_String_New(mmgr, info, nullptr));
  // The profile array has not been attached yet on this path, so it still has to be released here.
  if (ret != PDFW_OK) {
    DropUnowned(mmgr, outputprofile);
    PDFW_CheckError(DocError(pdf));
    return nullptr;
  }
  // Now the dictionary takes the array over, even when it refuses it, so this branch must not drop
  // it again.
  if (outputprofile && PDFW_Dict_Add(intent, "DestOutputProfile", outputprofile) != PDFW_OK) {
    PDFW_CheckError(DocError(pdf));
    return nullptr;
  }
  // The intent is in the object table but has no effect until PDFW_AddIntent lists it in the
  // catalog.
  return intent;
}

PDFW_STATUS PDFW_AddIntent(PDFW_Doc pdf, PDFW_OutputIntent intent) {
  if (!PDFW_HasDoc(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  auto intents =
      static_cast<PDFW_Array>(PDFW_Dict_GetItem(pdf->catalog, "OutputIntents", PDFW_OCLASS_ARRAY));
  if (!intents) {
    intents = PDFW_Array_New(pdf->mmgr);
    if (!intents || PDFW_Dict_Add(pdf->catalog, "OutputIntents", intents) != PDFW_OK) {
      // An intent made by PDFW_OutputIntent_New is in the table already and survives this; a loose
      // object is freed.
      DropUnowned(pdf->mmgr, intent);
      return PDFW_CheckError(DocError(pdf));
    }
  }
  // The status of the addition, not the detail of the error record: a
  // failed addition records detail 0.
  if (PDFW_Array_Add(intents, intent) != PDFW_OK)
    return PDFW_CheckError(DocError(pdf));
  return PDFW_OK;
}

// Copies a profile into a stream object of the given table. The input stream remains the caller's,
// who also has to free it.
PDFW_Dict PDFW_ICC_LoadIccFromMem(PDFW_Doc pdf, PDFW_MMgr mmgr, PDFW_Stream iccdata,
                                  PDFW_Xref xref, int numcomponent) {
  if (!PDFW_HasDoc(pdf))
    return nullptr;
  // The component count picks the device space for readers that do not use the profile: 1 is gray,
  // 3 RGB, 4 CMYK. Other counts have none and are refused.
  const char* alternate = numcomponent == 1   ? "DeviceGray"
                          : numcomponent == 3 ? "DeviceRGB"
                          : numcomponent == 4 ? "DeviceCMYK"
                                              : nullptr;
  // Checked before the stream is made, so that a refused profile leaves no
  // object in the file.
  if (!alternate) {
    PDFW_RaiseError(DocError(pdf), PDFW_ERR_ICC_COMPONENTS, static_cast<PDFW_STATUS>(numcomponent));
    return nullptr;
  }
  if (!PDFW_Stream_Validate(iccdata)) {
    PDFW_RaiseError(DocError(pdf), PDFW_ERR_INVALID_STREAM, 0);
    return nullptr;
  }
  PDFW_Dict icc = PDFW_DictStream_New(mmgr, xref);
  PDFW_STATUS ret = icc ? PDFW_Dict_AddNumber(icc, "N", numcomponent) : PDFW_ERR_NO_MEMORY;
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddName(icc, "Alternate", alternate);
  PDFW_BYTE buf[PDFW_STREAM_BUF_SIZ];
  while (ret == PDFW_OK) {
    // Set again on each round, because the read replaces it with the number of bytes delivered.
    PDFW_UINT n = sizeof(buf);
    const PDFW_STATUS r = PDFW_Stream_Read(iccdata, buf, &n);
    if (r != PDFW_OK && r != PDFW_STREAM_EOF) {
      ret = r;
      break;
    }
    // The data comes before the end test, as the last read can deliver bytes together with the end
    // code. A profile of one and a half buffers takes two rounds, the second with n at half a
    // buffer; n is 0 if nothing was left.
    if (n > 0)
      ret = PDFW_Stream_Write(icc->stream, buf, n);
    if (r == PDFW_STREAM_EOF)
      break;
  }
  if (ret != PDFW_OK) {
    Report(pdf, ret);
    return nullptr;
  }
  return icc;
}

PDFW_Dict PDFW_LoadIccProfileFromFile(PDFW_Doc pdf, const char* icc_file_name, int numcomponent) {
  if (!PDFW_HasDoc(pdf))
    return nullptr;
  PDFW_Stream reader = PDFW_FileReader_New(pdf->mmgr, icc_file_name);
  if (!reader) {
    PDFW_CheckError(DocError(pdf));
    return nullptr;
  }
  StreamGuard guard{reader};
  return PDFW_ICC_LoadIccFromMem(pdf, pdf->mmgr, reader, pdf->xref, numcomponent);
}

// Builds the array of the name ICCBased and the profile. The result is in no container yet, so
// whoever receives it has to put it into one.
PDFW_Array PDFW_AddColorspaceFromProfile(PDFW_Doc pdf, PDFW_Dict icc) {
  if (!PDFW_HasDoc(pdf))
    return nullptr;
  PDFW_Array array = PDFW_Array_New(pdf->mmgr);
  if (!array) {
    PDFW_CheckError(DocError(pdf));
    return nullptr;
  }
  PDFW_STATUS ret = PDFW_Array_AddName(array, "ICCBased");
  if (ret == PDFW_OK)
    ret = PDFW_Array_Add(array, icc);
  if (ret != PDFW_OK) {
    PDFW_Array_Free(array);
    Report(pdf, ret);
    return nullptr;
  }
  return array;
}

// Password protection.

PDFW_STATUS PDFW_SetPassword(PDFW_Doc pdf, const char* owner_passwd, const char* user_passwd) {
  // Must come before PDFW_SetPermission and PDFW_SetEncryptionMode, which need the dictionary made
  // here. Further calls change the passwords in that same dictionary.
  if (!PDFW_Doc_Validate(pdf))
    return PDFW_ERR_INVALID_DOC_HANDLE;
  if (!ReadyOrRaise(pdf))
    return PDFW_ERR_INVALID_DOC_HANDLE;
  if (!pdf->encrypt_dict) {
    pdf->encrypt_dict = PDFW_EncryptDict_New(pdf->mmgr, pdf->xref);
    if (!pdf->encrypt_dict)
      return PDFW_CheckError(DocError(pdf));
  }
  if (PDFW_EncryptDict_SetPassword(pdf->encrypt_dict, owner_passwd, user_passwd) != PDFW_OK)
    return PDFW_CheckError(DocError(pdf));
  const PDFW_STATUS ret = PDFW_Dict_Add(pdf->trailer, "Encrypt", pdf->encrypt_dict);
  if (ret != PDFW_OK)
    return Report(pdf, ret);
  // Set last: if an earlier step fails, a document not yet protected is still saved as an
  // unencrypted one.
  pdf->encrypt_on = PDFW_TRUE;
  return PDFW_OK;
}

PDFW_STATUS PDFW_SetPermission(PDFW_Doc pdf, PDFW_UINT permission) {
  if (!PDFW_Doc_Validate(pdf))
    return PDFW_ERR_INVALID_DOC_HANDLE;
  if (!ReadyOrRaise(pdf))
    return PDFW_ERR_INVALID_DOC_HANDLE;
  PDFW_Encrypt attr = PDFW_EncryptDict_GetAttr(pdf->encrypt_dict);
  if (!attr)
    return PDFW_RaiseError(DocError(pdf), PDFW_ERR_NO_ENCRYPT_DICT, 0);
  // Just stored; the entries in the file are worked out from it by PrepareEncryption at the next
  // save.
  attr->permission = static_cast<PDFW_INT>(permission);
  return PDFW_OK;
}

PDFW_STATUS PDFW_SetEncryptionMode(PDFW_Doc pdf, PDFW_EncryptMode mode, PDFW_UINT key_len) {
  if (!PDFW_Doc_Validate(pdf))
    return PDFW_ERR_INVALID_DOC_HANDLE;
  PDFW_Encrypt attr = PDFW_EncryptDict_GetAttr(pdf->encrypt_dict);
  if (!attr)
    return PDFW_RaiseError(DocError(pdf), PDFW_ERR_NO_ENCRYPT_DICT, 0);
  // This mode has a fixed key of 5 bytes, or 40 bits, and ignores the length passed in.
  if (mode == PDFW_ENCRYPT_R2) {
    key_len = 5;
  } else {
    const PDFW_STATUS ret = PDFW_Doc_RequireVersion(pdf, PDFW_VER_14);
    if (ret != PDFW_OK)
      return ret;
    // Zero asks for the longest key. Lengths count in bytes, from 5 up to PDFW_ENCRYPT_KEY_MAX.
    if (key_len == 0)
      key_len = PDFW_ENCRYPT_KEY_MAX;
    if (key_len < 5 || key_len > PDFW_ENCRYPT_KEY_MAX)
      return PDFW_RaiseError(DocError(pdf), PDFW_ERR_KEY_LENGTH, key_len);
    // Any mode other than R2 ends up as R3.
    mode = PDFW_ENCRYPT_R3;
  }
  attr->mode = mode;
  attr->key_len = key_len;
  return PDFW_OK;
}

// Takes protection out of a document that already has an encryption dictionary in its table.
// Without one it does nothing, and PDFW_SetPassword can make a new one afterwards.
void PDFW_Doc_SetEncryptOff(PDFW_Doc pdf) {
  if (!PDFW_Doc_Validate(pdf) || !pdf->encrypt_dict)
    return;
  // The reference goes first, so that the trailer does not point at a dictionary about to be
  // freed.
  if (pdf->trailer && PDFW_Dict_GetItem(pdf->trailer, "Encrypt", PDFW_OCLASS_DICT))
    PDFW_Dict_RemoveElement(pdf->trailer, "Encrypt");
  // The dictionary's number stays used: a null object takes its entry.
  PDFW_EncryptDict dict = pdf->encrypt_dict;
  const PDFW_UINT32 obj_id = dict->header.obj_id;
  // The id field holds type flags above the object number; the mask leaves the number, by which
  // the table is searched.
  PDFW_XrefEntry entry = PDFW_Xref_GetEntryByObjectId(pdf->xref, obj_id & 0x00FFFFFF);
  PDFW_Null null_obj = PDFW_Null_New(pdf->mmgr);
  if (entry && null_obj) {
    // The whole id is taken over, flags included, so the null object counts as the same indirect
    // object.
    PDFW_ObjHeader(null_obj)->obj_id = obj_id;
    entry->obj = null_obj;
    // Freed after the entry points elsewhere, or the table would keep a dangling pointer. If the
    // exchange is impossible, the dictionary stays in the table, which then still owns it.
    PDFW_Obj_ForceFree(pdf->mmgr, dict);
  } else if (null_obj) {
    PDFW_Obj_ForceFree(pdf->mmgr, null_obj);
  }
  pdf->encrypt_dict = nullptr;
  pdf->encrypt_on = PDFW_FALSE;
}

// Compression and errors.

PDFW_STATUS PDFW_SetCompressionMode(PDFW_Doc pdf, PDFW_UINT mode) {
  if (!PDFW_HasDoc(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  if (mode >= kCompressionModeLimit)
    return PDFW_RaiseError(DocError(pdf), PDFW_ERR_COMPRESSION_MODE, 0);
  // Affects what is made from now on: pages, images and fonts take their filter at creation.
  pdf->compression_mode = static_cast<PDFW_BOOL>(mode);
  return PDFW_OK;
}

// Needs a valid handle only, so the handler can also be changed while an error is recorded.
PDFW_STATUS PDFW_SetErrorHandler(PDFW_Doc pdf, PDFW_Error_Handler user_error_fn) {
  if (!PDFW_Doc_Validate(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  pdf->error.error_fn = user_error_fn;
  return PDFW_OK;
}

PDFW_STATUS PDFW_GetError(PDFW_Doc pdf) {
  if (!PDFW_Doc_Validate(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  return PDFW_Error_GetCode(DocError(pdf));
}

PDFW_STATUS PDFW_GetErrorDetail(PDFW_Doc pdf) {
  if (!PDFW_Doc_Validate(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  return PDFW_Error_GetDetailCode(DocError(pdf));
}

// Lets PDFW_HasDoc accept the document again. The failed call is not undone; objects it had
// already made stay in the document.
void PDFW_ResetError(PDFW_Doc pdf) {
  if (PDFW_Doc_Validate(pdf))
    PDFW_Error_Reset(DocError(pdf));
}

// Saving and reading back.

namespace {

// Takes the stream over and frees it in every case. Null means that the writer could not be
// opened, and the error recorded then is reported.
PDFW_STATUS SaveToFileStream(PDFW_Doc pdf, PDFW_Stream stream) {
  if (!stream)
    return PDFW_CheckError(DocError(pdf));
  {
    // Closing the file is part of the save: it may still fail.
    StreamGuard guard{stream};
    KeepFailure(pdf, InternalSaveToStream(pdf, stream));
  }
  // Placed behind the inner block, so that an error recorded while closing is still returned.
  return PDFW_CheckError(DocError(pdf));
}

}  // namespace

PDFW_STATUS PDFW_SaveToFileU(PDFW_Doc pdf, const wchar_t* file_name) {
  if (!PDFW_HasDoc(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  return SaveToFileStream(pdf, PDFW_FileWriter_NewU(pdf->mmgr, file_name));
}

PDFW_STATUS PDFW_SaveToFileFd(PDFW_Doc pdf, int descriptor) {
  if (!PDFW_HasDoc(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  return SaveToFileStream(pdf, PDFW_FileWriter_NewFd(pdf->mmgr, descriptor));
}

// Saves into a stream kept in the document, for PDFW_ReadFromStream to fetch in pieces. It lasts
// until the next save of this kind or PDFW_FreeDoc.
PDFW_STATUS PDFW_SaveToStream(PDFW_Doc pdf) {
  if (!PDFW_HasDoc(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  if (!pdf->stream)
    pdf->stream = PDFW_MemStream_New(pdf->mmgr, PDFW_STREAM_BUF_SIZ);
  if (!PDFW_Stream_Validate(pdf->stream))
    return PDFW_RaiseError(DocError(pdf), PDFW_ERR_INVALID_STREAM, 0);
  // Empties the stream of an earlier save; otherwise the new file would be appended to the old
  // one.
  PDFW_MemStream_FreeData(pdf->stream);
  KeepFailure(pdf, InternalSaveToStream(pdf, pdf->stream));
  return PDFW_CheckError(DocError(pdf));
}

// Answers 0 when nothing has been saved to the stream, and works while an error is recorded.
PDFW_UINT32 PDFW_GetStreamSize(PDFW_Doc pdf) {
  if (!PDFW_Doc_Validate(pdf) || !pdf->stream)
    return 0;
  return PDFW_Stream_Size(pdf->stream);
}

// On entry *size is the room in buf, on return the bytes delivered. Called repeatedly, it walks
// through the file; PDFW_STREAM_EOF comes back unchanged and marks the end, not a failure.
PDFW_STATUS PDFW_ReadFromStream(PDFW_Doc pdf, PDFW_BYTE* buf, PDFW_UINT32* size) {
  if (!PDFW_HasDoc(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  if (!pdf->stream)
    return PDFW_RaiseError(DocError(pdf), PDFW_ERR_OPERATION_UNAVAILABLE, 0);
  if (!size || *size == 0)
    return PDFW_RaiseError(DocError(pdf), PDFW_ERR_PARAMETER_OUT_OF_RANGE, 0);
  return PDFW_Stream_Read(pdf->stream, buf, size);
}

PDFW_STATUS PDFW_ResetStream(PDFW_Doc pdf) {
  if (!PDFW_HasDoc(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  if (!pdf->stream)
    return PDFW_RaiseError(DocError(pdf), PDFW_ERR_OPERATION_UNAVAILABLE, 0);
  // Back to the first byte, so that the saved file can be read again without another save.
  return PDFW_Stream_Seek(pdf->stream, 0, PDFW_SEEK_SET);
}

// Saves and copies the file in one call, through a stream of its own, so the result of
// PDFW_SaveToStream and its read position are untouched. A buffer that is too small gets the
// beginning of the file and PDFW_OK, so a full buffer may mean that more was there.
PDFW_STATUS PDFW_GetContents(PDFW_Doc pdf, PDFW_BYTE* buf, PDFW_UINT32* size) {
  if (!PDFW_HasDoc(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  if (!size || *size == 0)
    return PDFW_RaiseError(DocError(pdf), PDFW_ERR_PARAMETER_OUT_OF_RANGE, 0);
  PDFW_Stream stream = PDFW_MemStream_New(pdf->mmgr, PDFW_STREAM_BUF_SIZ);
  if (!stream)
    return PDFW_CheckError(DocError(pdf));
  StreamGuard guard{stream};
  KeepFailure(pdf, InternalSaveToStream(pdf, stream));
  // KeepFailure has put any failure of the save into the record, so this one test covers them.
  if (PDFW_Error_GetCode(DocError(pdf)) != PDFW_OK) {
    *size = 0;
    return PDFW_CheckError(DocError(pdf));
  }
  // Writing has moved the stream on, and the copy has to begin at the first byte.
  PDFW_STATUS ret = PDFW_Stream_Seek(stream, 0, PDFW_SEEK_SET);
  if (ret == PDFW_OK)
    ret = PDFW_Stream_Read(stream, buf, size);
  // A buffer larger than the file is no failure: *size says how much came.
  if (ret == PDFW_OK || ret == PDFW_STREAM_EOF)
    return PDFW_OK;
  return Report(pdf, ret);
}
