// PNG images through libpng. libpng reports errors by calling a function
// that must not return; it leaves through longjmp to the setjmp of the step
// that called libpng. Those steps hold nothing that needs a destructor:
// every buffer lives in the PngRead record of the caller and is released
// there, whichever way the step ended.
#include "QV/PDFW/pdfw_image.h"

#include "QV/PDFW/pdfw_utils.h"

#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

namespace {

// CheckSignature consumes these bytes before libpng sees the stream, and ReadHeader tells libpng
// so; both must use the same count.
constexpr PDFW_UINT kSignatureBytes = 8;
constexpr PDFW_UINT kMessageWordChars = 15;
// libpng found no palette in a palette image.
constexpr PDFW_STATUS kNoPaletteDetail = 4101;
// Opacity of palette indices beyond the end of the transparency table.
constexpr PDFW_UINT kOpaque = 255;
// Dictionary entry that gives DelayedBeforeWrite the path of the file; it must hold a string by
// the time the image is written.
constexpr char kFileNameKey[] = "_FILE_NAME";

// The shape a delayed image was described with; its file must still give it.
struct PngShape {
  png_uint_32 width;
  png_uint_32 height;
  int bit_depth;     // of the samples written
  int file_depth;    // of the file's samples
  int color_type;
};

// All state of one read, kept outside the functions that call setjmp so that its contents are
// still defined after a longjmp. Begin clears it, ReadHeader fills in the description, AllocWhole
// or ReadPlain add buffers, and Release frees whatever is there.
struct PngRead {
  PDFW_Stream src;
  PDFW_Error error;
  png_structp png;
  png_infop info;
  PngShape shape;  // after the reduction of 16-bit samples
  int interlace;
  size_t rowbytes;
  bool has_trns;
  int num_trans;
  // One opacity per palette index, copied from libpng; only the first num_trans entries count.
  PDFW_BYTE trans[256];
  int num_palette;
  PDFW_BYTE palette[256 * 3];
  bool expand_indices;  // palette indices below 8 bits unpacked to bytes
  PDFW_BYTE* pixels;    // all rows, when the image is read whole
  png_bytep* rows;
  PDFW_BYTE* row;       // one row, when it is streamed
  PDFW_Stream dst;
};

// Closes the reader on every return of DelayedBeforeWrite. The jumps of libpng end in functions
// called from there, so they do not bypass this destructor.
struct StreamGuard {
  PDFW_Stream stream;
  ~StreamGuard() { PDFW_Stream_Free(stream); }
};

// Turns the first word of a libpng message into a number for the error detail: "read error" passes
// "read" to PDFW_AToI. The zeroed array is one longer than the copy limit, so the word is
// terminated even when cut at 15 characters.
PDFW_STATUS MessageDetail(png_const_charp message) {
  char word[kMessageWordChars + 1] = {};
  for (PDFW_UINT i = 0; message && message[i] && i < kMessageWordChars; ++i) {
    if (i > 0 && message[i] == ' ')
      break;
    word[i] = message[i];
  }
  return static_cast<PDFW_STATUS>(PDFW_AToI(word));
}

// The jump lands in the latest setjmp, so each step that calls libpng needs its own; landing in a
// function that has already returned would be undefined.
void OnPngError(png_structp png, png_const_charp message) {
  auto r = static_cast<PngRead*>(png_get_error_ptr(png));
  PDFW_SetError(r->error, PDFW_ERR_LIBPNG_ERROR, MessageDetail(message));
  png_longjmp(png, 1);
}

// Records an error like OnPngError but returns, so libpng carries on. The steps therefore test
// Failed after their libpng calls, and a warning ends the load as well.
void OnPngWarning(png_structp png, png_const_charp message) {
  auto r = static_cast<PngRead*>(png_get_error_ptr(png));
  PDFW_SetError(r->error, PDFW_ERR_LIBPNG_ERROR, MessageDetail(message));
}

// A short read is a truncated file: libpng must not go on with bytes it
// was not given.
void OnPngRead(png_structp png, png_bytep data, png_size_t length) {
  auto r = static_cast<PngRead*>(png_get_io_ptr(png));
  PDFW_UINT n = static_cast<PDFW_UINT>(length);
  // n holds the bytes wanted on entry and the bytes obtained afterwards. Lengths above 32 bits are
  // refused because the cast would cut them. An end-of-stream status is accepted as long as the
  // full count arrived.
  const PDFW_STATUS ret = length <= 0xFFFFFFFFu ? PDFW_Stream_Read(r->src, data, &n) : PDFW_ERR_FILE_IO;
  if ((ret != PDFW_OK && ret != PDFW_STREAM_EOF) || n != length)
    png_error(png, "read error");
}

bool Failed(PngRead* r) {
  return PDFW_Error_GetCode(r->error) != PDFW_OK;
}

// Reads everything up to the pixel data and sets the transformations. The order matters: they must
// be requested before png_read_update_info, and the row size fetched after it.
bool ReadHeader(PngRead* r, bool unpack_transparent_indices) {
  // setjmp gives 0 on the direct call and 1 when OnPngError jumps back. No local changed after
  // this point is read on that path.
  if (setjmp(png_jmpbuf(r->png)))
    return false;
  // Without this libpng would look for the signature in the bytes that follow it.
  png_set_sig_bytes(r->png, kSignatureBytes);
  png_set_read_fn(r->png, r, OnPngRead);
  png_read_info(r->png, r->info);
  if (Failed(r))
    return false;
  png_uint_32 width = 0, height = 0;
  int bit_depth = 0, color_type = 0;
  png_get_IHDR(r->png, r->info, &width, &height, &bit_depth, &color_type, &r->interlace, nullptr,
               nullptr);
  const int file_depth = bit_depth;
  // Later steps treat a sample as at most one byte. The depth is corrected by hand because it was
  // fetched before the transformation took effect.
  if (bit_depth == 16) {
    png_set_strip_16(r->png);
    bit_depth = 8;
  }
  r->has_trns = png_get_valid(r->png, r->info, PNG_INFO_tRNS) != 0;
  if (r->has_trns) {
    png_bytep trans = nullptr;
    png_get_tRNS(r->png, r->info, &trans, &r->num_trans, nullptr);
    // No table, or a count that would overrun r->trans, leaves zero entries, which makes all
    // palette indices opaque.
    if (!trans || r->num_trans < 0 || r->num_trans > 256)
      r->num_trans = 0;
    if (r->num_trans > 0)
      std::memcpy(r->trans, trans, static_cast<size_t>(r->num_trans));
  }
  // The soft mask takes one index per byte.
  if (unpack_transparent_indices && color_type == PNG_COLOR_TYPE_PALETTE && r->has_trns &&
      bit_depth < 8) {
    png_set_packing(r->png);
    bit_depth = 8;
    r->expand_indices = true;
  }
  png_set_interlace_handling(r->png);
  // From here on libpng describes rows as they will be delivered: an RGB row of 10 pixels at 16
  // bits shrinks from 60 bytes to 30.
  png_read_update_info(r->png, r->info);
  if (Failed(r))
    return false;
  // A 16-bit file is recorded with bit_depth 8 and file_depth 16, an unpacked 4-bit palette image
  // with 8 and 4.
  r->shape = PngShape{width, height, bit_depth, file_depth, color_type};
  r->rowbytes = png_get_rowbytes(r->png, r->info);
  png_colorp palette = nullptr;
  if (png_get_PLTE(r->png, r->info, &palette, &r->num_palette) != 0 && palette &&
      r->num_palette > 0 && r->num_palette <= 256) {
    for (int i = 0; i < r->num_palette; ++i) {
      r->palette[i * 3] = palette[i].red;
      r->palette[i * 3 + 1] = palette[i].green;
      r->palette[i * 3 + 2] = palette[i].blue;
    }
  } else {
    // Zero entries is not an error yet; AddIndexedColorSpace rejects it if the image really is a
    // palette image.
    r->num_palette = 0;
  }
  return !Failed(r);
}

// Needs the row pointers set up by AllocWhole. png_read_image runs all interlace passes over them.
bool ReadWhole(PngRead* r) {
  if (setjmp(png_jmpbuf(r->png)))
    return false;
  png_read_image(r->png, r->rows);
  return !Failed(r);
}

// Only for images without interlacing: one buffer is reused for all rows, so nothing survives for
// a later pass to complete.
bool StreamRows(PngRead* r) {
  if (setjmp(png_jmpbuf(r->png)))
    return false;
  for (png_uint_32 y = 0; y < r->shape.height; ++y) {
    // libpng leaves the bits after a row's last pixel as they were.
    std::memset(r->row, 0, r->rowbytes);
    png_read_row(r->png, r->row, nullptr);
    if (Failed(r))
      return false;
    if (PDFW_Stream_Write(r->dst, r->row, static_cast<PDFW_UINT>(r->rowbytes)) != PDFW_OK) {
      PDFW_SetError(r->error, PDFW_ERR_FILE_IO, 0);
      return false;
    }
  }
  return true;
}

// Works on a record in any state after the clearing in Begin, since absent parts are null.
// Resetting the pointers makes a second call harmless.
void Release(PngRead* r) {
  if (r->png)
    png_destroy_read_struct(&r->png, r->info ? &r->info : nullptr, nullptr);
  std::free(r->pixels);
  std::free(r->rows);
  std::free(r->row);
  r->pixels = nullptr;
  r->rows = nullptr;
  r->row = nullptr;
}

bool Begin(PngRead* r, PDFW_Stream src, PDFW_Error error) {
  // Comes first so that Release can be called even when the rest of Begin fails.
  std::memset(r, 0, sizeof(*r));
  r->src = src;
  r->error = error;
  // The record is passed as the error pointer, so r->error has to be set before this call for the
  // handlers to use it.
  r->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, r, OnPngError, OnPngWarning);
  if (r->png)
    r->info = png_create_info_struct(r->png);
  if (!r->png || !r->info) {
    PDFW_SetError(error, PDFW_ERR_NO_MEMORY, 0);
    return false;
  }
  return true;
}

// Moves the stream past the signature, so it must run once, before ReadHeader.
bool CheckSignature(PDFW_Stream src, PDFW_Error error) {
  PDFW_BYTE sig[kSignatureBytes];
  PDFW_UINT n = kSignatureBytes;
  const PDFW_STATUS ret = PDFW_Stream_Read(src, sig, &n);
  if ((ret != PDFW_OK && ret != PDFW_STREAM_EOF) || n != kSignatureBytes ||
      png_sig_cmp(sig, 0, kSignatureBytes) != 0) {
    PDFW_SetError(error, PDFW_ERR_INVALID_PNG_IMAGE, 0);
    return false;
  }
  return true;
}

// Allocates one block for all rows plus pointers into it. A partial failure is left to Release.
bool AllocWhole(PngRead* r) {
  // Multiplied in 64 bits: 160000 bytes by 40000 rows is 6.4 billion, more than 32 bits hold.
  const unsigned long long total = static_cast<unsigned long long>(r->rowbytes) * r->shape.height;
  if (total == 0 || total > PDFW_LIMIT_MAX_OFFSET) {
    PDFW_SetError(r->error, PDFW_ERR_NO_MEMORY, 0);
    return false;
  }
  // Zeroed: libpng leaves the bits after a row's last pixel as they were.
  r->pixels = static_cast<PDFW_BYTE*>(std::calloc(static_cast<size_t>(total), 1));
  r->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * r->shape.height));
  if (!r->pixels || !r->rows) {
    PDFW_SetError(r->error, PDFW_ERR_NO_MEMORY, 0);
    return false;
  }
  for (png_uint_32 y = 0; y < r->shape.height; ++y)
    r->rows[y] = r->pixels + static_cast<size_t>(y) * r->rowbytes;
  return true;
}

// Reads the samples of an image without transparency into `dst`.
bool ReadPlain(PngRead* r, PDFW_Stream dst) {
  r->dst = dst;
  // An interlaced image has no finished row until its last pass, so it is decoded whole before
  // anything is written.
  if (r->interlace != PNG_INTERLACE_NONE) {
    if (!AllocWhole(r) || !ReadWhole(r))
      return false;
    for (png_uint_32 y = 0; y < r->shape.height; ++y)
      if (PDFW_Stream_Write(dst, r->rows[y], static_cast<PDFW_UINT>(r->rowbytes)) != PDFW_OK) {
        PDFW_SetError(r->error, PDFW_ERR_FILE_IO, 0);
        return false;
      }
    return true;
  }
  // malloc(0) may return null, which would be mistaken for lack of memory.
  r->row = static_cast<PDFW_BYTE*>(std::malloc(r->rowbytes > 0 ? r->rowbytes : 1));
  if (!r->row) {
    PDFW_SetError(r->error, PDFW_ERR_NO_MEMORY, 0);
    return false;
  }
  return StreamRows(r);
}

PDFW_STATUS AddIndexedColorSpace(PDFW_Image image, const PngRead& r) {
  if (r.num_palette == 0)
    return PDFW_SetError(image->error, PDFW_ERR_LIBPNG_ERROR, kNoPaletteDetail);
  PDFW_Array cs = PDFW_Array_New(image->mmgr);
  if (!cs)
    return PDFW_Error_GetCode(image->error);
  PDFW_STATUS ret = PDFW_Dict_Add(image, "ColorSpace", cs);
  if (ret == PDFW_OK)
    ret = PDFW_Array_AddName(cs, "Indexed");
  if (ret == PDFW_OK)
    ret = PDFW_Array_AddName(cs, "DeviceRGB");
  // The colour space takes the highest index, not the count: 256 entries give 255.
  if (ret == PDFW_OK)
    ret = PDFW_Array_AddNumber(cs, r.num_palette - 1);
  if (ret == PDFW_OK)
    ret = PDFW_Array_Add(cs, PDFW_Binary_New(image->mmgr, r.palette,
                                             static_cast<PDFW_UINT>(r.num_palette * 3)));
  return ret;
}

// Writes the depth of the delivered samples, which has to agree with the rows put into the stream.
PDFW_STATUS AddSize(PDFW_Image image, const PngShape& shape) {
  PDFW_STATUS ret = PDFW_Dict_AddNumber(image, "Width", static_cast<PDFW_INT32>(shape.width));
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(image, "Height", static_cast<PDFW_INT32>(shape.height));
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(image, "BitsPerComponent", shape.bit_depth);
  return ret;
}

// The image and its soft mask from the whole decoded image: colour samples
// packed to each row's start, opacities to the mask.
bool WriteWithMask(PngRead* r, PDFW_Image image, PDFW_Xref xref, PDFW_UINT compression_mode) {
  const size_t w = r->shape.width;
  const size_t h = r->shape.height;
  // One opacity byte per pixel, rows without padding.
  auto mask = static_cast<PDFW_BYTE*>(std::malloc(w * h));
  if (!mask) {
    PDFW_SetError(r->error, PDFW_ERR_NO_MEMORY, 0);
    return false;
  }
  const int type = r->shape.color_type;
  const size_t colour = type == PNG_COLOR_TYPE_RGB_ALPHA ? 3 : 1;
  // A palette row is already one index per byte here, because Load asked ReadHeader to unpack it.
  // For the alpha types the length leaves out the opacities squeezed from the row.
  const size_t image_row = type == PNG_COLOR_TYPE_PALETTE ? r->rowbytes : w * colour;
  bool ok = true;
  for (size_t y = 0; y < h && ok; ++y) {
    PDFW_BYTE* row = r->rows[y];
    PDFW_BYTE* m = mask + y * w;
    if (type == PNG_COLOR_TYPE_PALETTE) {
      // With 3 table entries, index 2 takes its opacity from the table and index 5 becomes 255.
      for (size_t x = 0; x < w; ++x)
        m[x] = row[x] < r->num_trans ? r->trans[row[x]] : static_cast<PDFW_BYTE>(kOpaque);
    } else {
      for (size_t x = 0; x < w; ++x) {
        const PDFW_BYTE* px = row + x * (colour + 1);
        // Packing in place overlaps, hence memmove: pixel 1 of an RGBA row moves from bytes 4..6
        // to 3..5. Its opacity in byte 7 lies beyond the target, so it can still be read
        // afterwards.
        std::memmove(row + x * colour, px, colour);
        m[x] = px[colour];
      }
    }
    ok = PDFW_Stream_Write(image->stream, row, static_cast<PDFW_UINT>(image_row)) == PDFW_OK;
  }
  PDFW_Image smask = ok ? PDFW_Image_NewDict(image->mmgr, xref) : nullptr;
  // This code only stops the chain below; it also stands for a failed row write, and the caller
  // sees just false.
  PDFW_STATUS ret = smask ? PDFW_OK : PDFW_ERR_NO_MEMORY;
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(smask, "Width", static_cast<PDFW_INT32>(w));
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(smask, "Height", static_cast<PDFW_INT32>(h));
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddName(smask, "ColorSpace", "DeviceGray");
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(smask, "BitsPerComponent", 8);
  if (ret == PDFW_OK)
    ret = PDFW_Stream_Write(smask->stream, mask, static_cast<PDFW_UINT>(w * h));
  std::free(mask);
  if (ret != PDFW_OK) {
    // An error recorded earlier is more precise, so the general one is set only when there is
    // none.
    if (PDFW_Error_GetCode(r->error) == PDFW_OK)
      PDFW_SetError(r->error, PDFW_ERR_INVALID_PNG_IMAGE, 0);
    return false;
  }
  // The compression mode is applied to the soft mask alone; the filter of the image itself is not
  // touched here.
  if (compression_mode & PDFW_COMP_IMAGE)
    smask->filter = PDFW_STREAM_FILTER_FLATE_DECODE;

  if (type == PNG_COLOR_TYPE_PALETTE)
    ret = AddIndexedColorSpace(image, *r);
  else
    ret = PDFW_Dict_AddName(image, "ColorSpace",
                            type == PNG_COLOR_TYPE_GRAY_ALPHA ? "DeviceGray" : "DeviceRGB");
  if (ret == PDFW_OK)
    ret = AddSize(image, r->shape);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_Add(image, "SMask", smask);
  return ret == PDFW_OK;
}

void DelayedFree(PDFW_Dict image) {
  PDFW_FreeMem(image->mmgr, image->attr);
  image->attr = nullptr;
}

// Drops the samples once written, so they occupy memory only during the write; another write reads
// the file again.
PDFW_STATUS DelayedAfterWrite(PDFW_Dict image) {
  PDFW_MemStream_FreeData(image->stream);
  return PDFW_OK;
}

// Reads the samples of a delayed image from its file, which must still hold
// the image that was described.
PDFW_STATUS DelayedBeforeWrite(PDFW_Dict image) {
  // Starts from an empty stream, so samples left from before are not followed by a second copy.
  PDFW_MemStream_FreeData(image->stream);
  auto name = static_cast<PDFW_String>(PDFW_Dict_GetValue(image, kFileNameKey));
  if (!name || (name->header.obj_class & PDFW_OCLASS_ANY) != PDFW_OCLASS_STRING)
    return PDFW_SetError(image->error, PDFW_ERR_MISSING_FILE_NAME_ENTRY, 0);
  PDFW_Stream reader =
      PDFW_FileReader_New(image->mmgr, reinterpret_cast<const char*>(name->value));
  if (!reader)
    return PDFW_Error_GetCode(image->error);
  StreamGuard guard{reader};
  if (!CheckSignature(reader, image->error))
    return PDFW_Error_GetCode(image->error);
  PngRead r;
  // No unpacking: InstallDelay is reached only for images without a soft mask, whose indices stay
  // packed as described.
  bool ok = Begin(&r, reader, image->error) && ReadHeader(&r, false);
  const auto* expected = static_cast<const PngShape*>(image->attr);
  // The dictionary was filled when the image was described, so samples of another size, depth or
  // colour type would no longer fit it. file_depth is enough, as the written depth follows from it
  // here.
  if (ok && (!expected || r.shape.width != expected->width || r.shape.height != expected->height ||
             r.shape.file_depth != expected->file_depth ||
             r.shape.color_type != expected->color_type)) {
    PDFW_SetError(image->error, PDFW_ERR_INVALID_PNG_IMAGE, 0);
    ok = false;
  }
  if (ok)
    ok = ReadPlain(&r, image->stream);
  Release(&r);
  if (!ok) {
    // Removes rows that were written before the failure.
    PDFW_MemStream_FreeData(image->stream);
    return PDFW_Error_GetCode(image->error);
  }
  return PDFW_OK;
}

// Copies the shape because the PngRead it comes from ends with the load. The copy belongs to the
// image through attr and is released by DelayedFree.
bool InstallDelay(PDFW_Image image, const PngShape& shape) {
  auto expected = static_cast<PngShape*>(PDFW_GetMem(image->mmgr, sizeof(PngShape)));
  if (!expected)
    return false;
  *expected = shape;
  image->attr = expected;
  image->free_fn = DelayedFree;
  image->before_write_fn = DelayedBeforeWrite;
  image->after_write_fn = DelayedAfterWrite;
  return true;
}

// Chooses the path from the header. Images that need a soft mask are decoded at once even if
// delayed is set; of the others, a delayed one gets only its dictionary entries and hooks now.
bool Load(PngRead* r, PDFW_Image image, PDFW_Xref xref, PDFW_BOOL delayed,
          PDFW_UINT compression_mode) {
  if (!ReadHeader(r, true))
    return false;
  const int type = r->shape.color_type;
  const bool alpha = (type & PNG_COLOR_MASK_ALPHA) != 0;
  if (alpha || (type == PNG_COLOR_TYPE_PALETTE && r->has_trns))
    return AllocWhole(r) && ReadWhole(r) && WriteWithMask(r, image, xref, compression_mode);

  // A transparency table of a gray or colour image is not used.
  PDFW_STATUS ret;
  if (type == PNG_COLOR_TYPE_GRAY)
    ret = PDFW_Dict_AddName(image, "ColorSpace", "DeviceGray");
  else if (type == PNG_COLOR_TYPE_PALETTE)
    ret = AddIndexedColorSpace(image, *r);
  else
    ret = PDFW_Dict_AddName(image, "ColorSpace", "DeviceRGB");
  if (ret != PDFW_OK)
    return false;
  if (delayed) {
    if (!InstallDelay(image, r->shape))
      return false;
  } else if (!ReadPlain(r, image->stream)) {
    return false;
  }
  return AddSize(image, r->shape) == PDFW_OK;
}

}  // namespace

// Expects png_data to stand at the PNG signature. On failure it returns nullptr.
PDFW_Image PDFW_Image_LoadPngImage(PDFW_MMgr mmgr, PDFW_Stream png_data, PDFW_Xref xref,
                                   PDFW_BOOL delayed_loading, PDFW_UINT compression_mode) {
  if (!CheckSignature(png_data, mmgr->error))
    return nullptr;
  PDFW_Image image = PDFW_Image_NewDict(mmgr, xref);
  if (!image)
    return nullptr;
  PngRead r;
  const bool ok = Begin(&r, png_data, mmgr->error) &&
                  Load(&r, image, xref, delayed_loading, compression_mode);
  // Runs whichever step failed, including Begin.
  Release(&r);
  // Some steps report only false; this gives such a failure an error code.
  if (!ok && PDFW_Error_GetCode(mmgr->error) == PDFW_OK)
    PDFW_SetError(mmgr->error, PDFW_ERR_INVALID_PNG_IMAGE, 0);
  return ok ? image : nullptr;
}
