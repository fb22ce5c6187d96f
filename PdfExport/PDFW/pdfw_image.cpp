/*
 * Builds image dictionaries from JPEG or raw sample data, then answers queries about them and
 * attaches masks, a colour space or a rendering intent. Each loader starts from the same tagged
 * dictionary, describes the pixels in it and fills its stream, returning null on failure. JPEG
 * data is stored as it is, with its size and colours read from the frame header, while raw samples
 * are described by the caller. Later calls first validate the image by its class and Subtype, and
 * read its properties back from the dictionary.
 */
#include "QV/PDFW/pdfw_image.h"

#include "QV/PDFW/pdfw_utils.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

constexpr PDFW_UINT16 kXObjectClass = PDFW_OSUBCLASS_XOBJECT | PDFW_OCLASS_DICT;
// Mask limits apply to 8-bit samples, so 255 is the highest value.
constexpr PDFW_UINT kMaxColorMask = 256;

// This table and the next are indexed by PDFW_ColorSpace, so their order must follow the
// enumerators. Callers check with RawColorSpace before indexing.
const char* const kColorSpaceNames[] = {"DeviceGray", "DeviceRGB", "DeviceCMYK"};
const PDFW_UINT kComponents[] = {1, 3, 4};

// Frees the stream on each way out of the scope, early returns included.
struct StreamGuard {
  PDFW_Stream stream;
  ~StreamGuard() { PDFW_Stream_Free(stream); }
};

bool RawColorSpace(PDFW_ColorSpace cs) {
  return cs == PDFW_CS_DEVICE_GRAY || cs == PDFW_CS_DEVICE_RGB || cs == PDFW_CS_DEVICE_CMYK;
}

PDFW_STATUS Describe(PDFW_Image image, const char* color_space, PDFW_UINT width, PDFW_UINT height,
                     PDFW_UINT bits) {
  PDFW_STATUS ret = PDFW_Dict_AddName(image, "ColorSpace", color_space);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(image, "Width", static_cast<PDFW_INT32>(width));
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(image, "Height", static_cast<PDFW_INT32>(height));
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(image, "BitsPerComponent", static_cast<PDFW_INT32>(bits));
  return ret;
}

// Reads exactly `n` bytes; a short read is the end of the data.
bool ReadExactly(PDFW_Stream stream, PDFW_BYTE* buf, PDFW_UINT n) {
  PDFW_UINT got = n;
  const PDFW_STATUS ret = PDFW_Stream_Read(stream, buf, &got);
  // The end-of-data status is accepted too, since the last full read may report it; the byte count
  // decides.
  return (ret == PDFW_OK || ret == PDFW_STREAM_EOF) && got == n;
}

// Joins two bytes, high byte first, as JPEG stores its numbers: 0x01 0x2C gives 300.
PDFW_UINT Be16(const PDFW_BYTE* p) {
  return static_cast<PDFW_UINT>(p[0]) << 8 | p[1];
}

// Moves forward by reading and discarding, in pieces no larger than the buffer. Skipping 0 bytes
// succeeds without a read.
bool Skip(PDFW_Stream stream, PDFW_UINT n) {
  PDFW_BYTE buf[PDFW_STREAM_BUF_SIZ];
  while (n > 0) {
    const PDFW_UINT chunk = n < sizeof(buf) ? n : static_cast<PDFW_UINT>(sizeof(buf));
    if (!ReadExactly(stream, buf, chunk))
      return false;
    n -= chunk;
  }
  return true;
}

// The frame header of a JPEG: size, precision and colour space. A stream
// without one (or whose segments run past the data) is refused.
PDFW_STATUS JpegHeader(PDFW_Image image, PDFW_Stream stream) {
  PDFW_BYTE b[6];
  if (!ReadExactly(stream, b, 2) || Be16(b) != 0xFFD8)
    return PDFW_SetError(image->error, PDFW_ERR_UNSUPPORTED_JPEG_FORMAT, 0);
  for (;;) {
    if (!ReadExactly(stream, b, 4))
      break;
    const PDFW_UINT marker = Be16(b);
    const PDFW_UINT length = Be16(b + 2);
    // The length counts its own two bytes, so a value below 2 is malformed and would wrap around
    // in the subtraction before Skip.
    if (marker < 0xFF00 || length < 2)
      return PDFW_SetError(image->error, PDFW_ERR_UNSUPPORTED_JPEG_FORMAT, 0);
    // Frame markers that carry the image's size. The segment of any other marker is stepped over.
    if (marker == 0xFFC0 || marker == 0xFFC1 || marker == 0xFFC2 || marker == 0xFFC9) {
      if (!ReadExactly(stream, b, 6))
        break;
      // After the length come the precision, height, width and number of components. The bytes 08
      // 01 2C 01 90 03 describe an image with 8 bits per component, 300 high, 400 wide, in RGB.
      const PDFW_UINT precision = b[0];
      const PDFW_UINT height = Be16(b + 1);
      const PDFW_UINT width = Be16(b + 3);
      const char* cs = b[5] == 1 ? "DeviceGray" : b[5] == 3 ? "DeviceRGB" : b[5] == 4 ? "DeviceCMYK" : nullptr;
      if (!cs)
        return PDFW_SetError(image->error, PDFW_ERR_UNSUPPORTED_JPEG_FORMAT, b[5]);
      PDFW_STATUS ret = PDFW_Dict_AddNumber(image, "Height", static_cast<PDFW_INT32>(height));
      if (ret == PDFW_OK)
        ret = PDFW_Dict_AddNumber(image, "Width", static_cast<PDFW_INT32>(width));
      if (ret == PDFW_OK && b[5] == 4) {
        // Adobe's CMYK JPEGs are stored inverted.
        PDFW_Array decode = PDFW_Array_New(image->mmgr);
        ret = decode ? PDFW_Dict_Add(image, "Decode", decode) : PDFW_Error_GetCode(image->error);
        // Writes the pair 1 0 for each of the four components, which maps the samples back to
        // front.
        for (int i = 0; i < 4 && ret == PDFW_OK; ++i) {
          ret = PDFW_Array_AddNumber(decode, 1);
          if (ret == PDFW_OK)
            ret = PDFW_Array_AddNumber(decode, 0);
        }
      }
      if (ret == PDFW_OK)
        ret = PDFW_Dict_AddName(image, "ColorSpace", cs);
      if (ret == PDFW_OK)
        ret = PDFW_Dict_AddNumber(image, "BitsPerComponent", static_cast<PDFW_INT32>(precision));
      return ret;
    }
    // The two length bytes are already read: a segment of length 16 has 14 bytes left to skip.
    if (!Skip(stream, length - 2))
      break;
  }
  // The data ended before a frame header. An error already recorded, such as one from the stream,
  // takes precedence over the general format error.
  if (PDFW_Error_GetCode(image->error) != PDFW_OK)
    return PDFW_Error_GetCode(image->error);
  return PDFW_SetError(image->error, PDFW_ERR_UNSUPPORTED_JPEG_FORMAT, 0);
}

// The colour space of an image for the mask checks: the name, or the first
// element of an array.
const char* ColorSpaceName(PDFW_Image image) {
  void* cs = PDFW_Dict_GetValue(image, "ColorSpace");
  if (!cs)
    return nullptr;
  // Masking drops the subclass bits, so the object is compared by its basic class alone.
  const PDFW_UINT16 cls = PDFW_ObjHeader(cs)->obj_class & PDFW_OCLASS_ANY;
  if (cls == PDFW_OCLASS_NAME)
    return static_cast<PDFW_Name>(cs)->value;
  // For an array such as an ICCBased space, the family name in front is returned, not the device
  // space it may be based on.
  if (cls == PDFW_OCLASS_ARRAY) {
    void* first = PDFW_List_ItemAt(static_cast<PDFW_Array>(cs)->list, 0);
    if (first && (PDFW_ObjHeader(first)->obj_class & PDFW_OCLASS_ANY) == PDFW_OCLASS_NAME)
      return static_cast<PDFW_Name>(first)->value;
  }
  return nullptr;
}

// A missing entry or one of another type reads as 0, so the checks for 1 or 8 bits per component
// refuse such an image too.
PDFW_INT32 NumberOf(PDFW_Image image, const char* key) {
  auto n = static_cast<PDFW_Number>(PDFW_Dict_GetValue(image, key));
  if (!n || (n->header.obj_class & PDFW_OCLASS_ANY) != PDFW_OCLASS_NUMBER)
    return 0;
  return n->value;
}

// Compares the whole class value, subclass included, so a plain dictionary fails even if it has a
// matching Subtype.
bool IsImage(PDFW_Image image) {
  if (!image || image->header.obj_class != kXObjectClass)
    return false;
  auto subtype = static_cast<PDFW_Name>(PDFW_Dict_GetValue(image, "Subtype"));
  return subtype && (subtype->header.obj_class & PDFW_OCLASS_ANY) == PDFW_OCLASS_NAME &&
         PDFW_StrCmp(subtype->value, "Image") == 0;
}

}  // namespace

PDFW_Image PDFW_Image_NewDict(PDFW_MMgr mmgr, PDFW_Xref xref) {
  PDFW_Image image = PDFW_DictStream_New(mmgr, xref);
  if (!image)
    return nullptr;
  // The subclass bit and the Subtype below are what IsImage looks for; without either, later calls
  // would refuse the image.
  image->header.obj_class |= PDFW_OSUBCLASS_XOBJECT;
  if (PDFW_Dict_AddName(image, "Type", "XObject") != PDFW_OK ||
      PDFW_Dict_AddName(image, "Subtype", "Image") != PDFW_OK)
    return nullptr;
  return image;
}

PDFW_Image PDFW_Image_LoadJpegImage(PDFW_MMgr mmgr, PDFW_Stream jpeg_data, PDFW_Xref xref) {
  PDFW_Image image = PDFW_Image_NewDict(mmgr, xref);
  if (!image)
    return nullptr;
  // The data is already DCT-compressed, so the filter only declares this to the reader and the
  // copy below applies no filter.
  image->filter = PDFW_STREAM_FILTER_DCT_DECODE;
  if (JpegHeader(image, jpeg_data) != PDFW_OK)
    return nullptr;
  // The whole file, from its start.
  if (PDFW_Stream_WriteToStream(jpeg_data, image->stream, PDFW_STREAM_FILTER_NONE, nullptr) != PDFW_OK)
    return nullptr;
  return image;
}

PDFW_Image PDFW_Image_LoadJpegImageFromMem(PDFW_MMgr mmgr, const PDFW_BYTE* buf, PDFW_UINT size,
                                           PDFW_Xref xref) {
  PDFW_Stream stream = PDFW_MemStream_New(mmgr, size);
  if (!PDFW_Stream_Validate(stream)) {
    PDFW_RaiseError(mmgr->error, PDFW_ERR_INVALID_STREAM, 0);
    return nullptr;
  }
  // Declared once the stream is known to be valid. The image gets its own copy of the data, so the
  // temporary stream can go when this function returns.
  StreamGuard guard{stream};
  if (PDFW_Stream_Write(stream, buf, size) != PDFW_OK)
    return nullptr;
  return PDFW_Image_LoadJpegImage(mmgr, stream, xref);
}

// Takes 8-bit samples without row padding; one pixel is 1, 3 or 4 bytes depending on the colour
// space.
PDFW_Image PDFW_Image_LoadRawImage(PDFW_MMgr mmgr, PDFW_Stream raw_data, PDFW_Xref xref,
                                   PDFW_UINT width, PDFW_UINT height, PDFW_ColorSpace color_space) {
  if (!RawColorSpace(color_space)) {
    PDFW_SetError(mmgr->error, PDFW_ERR_INVALID_COLOR_SPACE, 0);
    return nullptr;
  }
  PDFW_Image image = PDFW_Image_NewDict(mmgr, xref);
  if (!image)
    return nullptr;
  if (Describe(image, kColorSpaceNames[color_space], width, height, 8) != PDFW_OK)
    return nullptr;
  if (PDFW_Stream_WriteToStream(raw_data, image->stream, PDFW_STREAM_FILTER_NONE, nullptr) != PDFW_OK)
    return nullptr;
  // Widened before multiplying, so a large image is not cut to a smaller type. An RGB image of 100
  // by 50 must have exactly 15000 bytes; a shorter or longer stream is refused.
  const unsigned long long expected =
      static_cast<unsigned long long>(width) * height * kComponents[color_space];
  if (PDFW_Stream_Size(image->stream) != expected) {
    PDFW_SetError(mmgr->error, PDFW_ERR_INVALID_IMAGE, 0);
    return nullptr;
  }
  return image;
}

// Takes samples of 1, 2, 4 or 8 bits, packed without gaps even between rows. buf must hold width *
// components * bits * height bits, since its size is not passed.
PDFW_Image PDFW_Image_LoadRawImageFromMem(PDFW_MMgr mmgr, const PDFW_BYTE* buf, PDFW_Xref xref,
                                          PDFW_UINT width, PDFW_UINT height,
                                          PDFW_ColorSpace color_space,
                                          PDFW_UINT bits_per_component) {
  if (!RawColorSpace(color_space)) {
    PDFW_SetError(mmgr->error, PDFW_ERR_INVALID_COLOR_SPACE, 0);
    return nullptr;
  }
  const PDFW_UINT bpc = bits_per_component;
  if (bpc != 1 && bpc != 2 && bpc != 4 && bpc != 8) {
    PDFW_SetError(mmgr->error, PDFW_ERR_INVALID_IMAGE, 0);
    return nullptr;
  }
  const unsigned long long row_bits =
      static_cast<unsigned long long>(width) * kComponents[color_space] * bpc;
  // Rounds up to whole bytes: a 1-bit gray row 10 pixels wide has 10 bits and takes 2 bytes.
  const unsigned long long row_bytes = (row_bits + 7) / 8;
  // Checked before the total is narrowed to PDFW_UINT for the write.
  if (row_bytes * height > PDFW_LIMIT_MAX_OFFSET) {
    PDFW_SetError(mmgr->error, PDFW_ERR_INVALID_IMAGE, 0);
    return nullptr;
  }
  PDFW_Image image = PDFW_Image_NewDict(mmgr, xref);
  if (!image)
    return nullptr;
  if (Describe(image, kColorSpaceNames[color_space], width, height, bpc) != PDFW_OK)
    return nullptr;
  // Rows that fill whole bytes already have the layout a reader expects and are written in one go.
  if (row_bits % 8 == 0) {
    if (PDFW_Stream_Write(image->stream, buf, static_cast<PDFW_UINT>(row_bytes * height)) != PDFW_OK)
      return nullptr;
    return image;
  }
  // The caller's rows run on without padding; a reader starts every row on
  // a byte, so each row is moved to its own bytes.
  auto row = static_cast<PDFW_BYTE*>(std::malloc(static_cast<size_t>(row_bytes)));
  if (!row) {
    PDFW_SetError(mmgr->error, PDFW_ERR_NO_MEMORY, 0);
    return nullptr;
  }
  // Runs on through all rows, while i restarts with each. With rows of 10 bits, the second starts
  // at bit 10, which is mask 0x20 of byte 1, and lands at mask 0x80 of its own first byte.
  unsigned long long bit = 0;
  PDFW_STATUS ret = PDFW_OK;
  for (PDFW_UINT y = 0; y < height && ret == PDFW_OK; ++y) {
    // Bits are only ever set below, so the previous row must be cleared; this also leaves the
    // padding bits at zero.
    std::memset(row, 0, static_cast<size_t>(row_bytes));
    for (unsigned long long i = 0; i < row_bits; ++i, ++bit)
      if (buf[bit / 8] & (0x80 >> (bit % 8)))
        row[i / 8] |= static_cast<PDFW_BYTE>(0x80 >> (i % 8));
    ret = PDFW_Stream_Write(image->stream, row, static_cast<PDFW_UINT>(row_bytes));
  }
  std::free(row);
  return ret == PDFW_OK ? image : nullptr;
}

// Queries.

PDFW_BOOL PDFW_Image_Validate(PDFW_Image image) {
  if (IsImage(image))
    return PDFW_TRUE;
  // A null image fails silently, as it has no error record to raise the failure on.
  if (image && image->error)
    PDFW_RaiseError(image->error, PDFW_ERR_INVALID_IMAGE, 0);
  return PDFW_FALSE;
}

PDFW_Point PDFW_Image_GetSize(PDFW_Image image) {
  PDFW_Point size = {0, 0};
  PDFW_Image_GetSize2(image, &size);
  return size;
}

// size must not be null, as it is zeroed before any check. A valid image without a numeric Width
// and Height returns PDFW_OK and leaves the size at 0 by 0.
PDFW_STATUS PDFW_Image_GetSize2(PDFW_Image image, PDFW_Point* size) {
  *size = PDFW_Point{0, 0};
  if (!image || !PDFW_Image_Validate(image))
    return PDFW_ERR_INVALID_IMAGE;
  auto w = static_cast<PDFW_Number>(PDFW_Dict_GetValue(image, "Width"));
  auto h = static_cast<PDFW_Number>(PDFW_Dict_GetValue(image, "Height"));
  if (w && h && (w->header.obj_class & PDFW_OCLASS_ANY) == PDFW_OCLASS_NUMBER &&
      (h->header.obj_class & PDFW_OCLASS_ANY) == PDFW_OCLASS_NUMBER)
    *size = PDFW_Point{static_cast<PDFW_REAL>(w->value), static_cast<PDFW_REAL>(h->value)};
  return PDFW_OK;
}

// Gives 0 for an invalid image, because GetSize starts from a zero size and drops the status.
PDFW_UINT PDFW_Image_GetWidth(PDFW_Image image) {
  return static_cast<PDFW_UINT>(PDFW_Image_GetSize(image).x);
}

PDFW_UINT PDFW_Image_GetHeight(PDFW_Image image) {
  return static_cast<PDFW_UINT>(PDFW_Image_GetSize(image).y);
}

PDFW_UINT PDFW_Image_GetBitsPerComponent(PDFW_Image image) {
  if (!PDFW_Image_Validate(image))
    return 0;
  return static_cast<PDFW_UINT>(NumberOf(image, "BitsPerComponent"));
}

const char* PDFW_Image_GetColorSpace(PDFW_Image image) {
  if (!PDFW_Image_Validate(image))
    return nullptr;
  const char* name = ColorSpaceName(image);
  if (!name)
    PDFW_RaiseError(image->error, PDFW_ERR_INVALID_COLOR_SPACE, 0);
  return name;
}

// Masks, colour space and intent.

PDFW_STATUS PDFW_Image_SetMask(PDFW_Image image, PDFW_BOOL mask) {
  if (!PDFW_Image_Validate(image))
    return PDFW_ERR_INVALID_IMAGE;
  // Only a 1-bit image can serve as a stencil mask; clearing the setting is allowed at any depth.
  if (mask && NumberOf(image, "BitsPerComponent") != 1)
    return PDFW_SetError(image->error, PDFW_ERR_INVALID_BIT_PER_COMPONENT, 0);
  return PDFW_Dict_AddBoolean(image, "ImageMask", mask);
}

// Turns mask_image into a stencil mask first and attaches it only if that worked, so a mask with
// more than one bit per component leaves the image without a new Mask entry.
PDFW_STATUS PDFW_Image_SetMaskImage(PDFW_Image image, PDFW_Image mask_image) {
  if (!PDFW_Image_Validate(image))
    return PDFW_ERR_INVALID_IMAGE;
  if (!mask_image)
    return PDFW_ERR_INVALID_IMAGE;
  if (!PDFW_Image_Validate(mask_image))
    return PDFW_ERR_INVALID_IMAGE;
  if (PDFW_Image_SetMask(mask_image, PDFW_TRUE) != PDFW_OK)
    return PDFW_CheckError(image->error);
  return PDFW_Dict_Add(image, "Mask", mask_image);
}

PDFW_STATUS PDFW_Image_SetColorMask(PDFW_Image image, PDFW_UINT rmin, PDFW_UINT rmax,
                                    PDFW_UINT gmin, PDFW_UINT gmax, PDFW_UINT bmin,
                                    PDFW_UINT bmax) {
  if (!PDFW_Image_Validate(image))
    return PDFW_ERR_INVALID_IMAGE;
  // Tests for the entry, not its value, so an ImageMask entry set to false blocks the colour mask
  // as well.
  if (PDFW_Dict_GetValue(image, "ImageMask"))
    return PDFW_RaiseError(image->error, PDFW_ERR_OPERATION_UNAVAILABLE, 0);
  if (NumberOf(image, "BitsPerComponent") != 8)
    return PDFW_RaiseError(image->error, PDFW_ERR_INVALID_BIT_PER_COMPONENT, 0);
  if (PDFW_StrCmp(ColorSpaceName(image), "DeviceRGB") != 0)
    return PDFW_RaiseError(image->error, PDFW_ERR_INVALID_COLOR_SPACE, 0);
  if (rmax >= kMaxColorMask || gmax >= kMaxColorMask || bmax >= kMaxColorMask)
    return PDFW_RaiseError(image->error, PDFW_ERR_PARAMETER_OUT_OF_RANGE, 0);
  PDFW_Array range = PDFW_Array_New(image->mmgr);
  if (!range)
    return PDFW_CheckError(image->error);
  PDFW_STATUS ret = PDFW_OK;
  // The order is a minimum and maximum per component. Limits of 250 and 255 for each give 250 255
  // 250 255 250 255, which masks out the near-white pixels.
  for (PDFW_UINT v : {rmin, rmax, gmin, gmax, bmin, bmax})
    if (ret == PDFW_OK)
      ret = PDFW_Array_AddNumber(range, static_cast<PDFW_INT32>(v));
  if (ret != PDFW_OK) {
    // The array is not yet part of the image's dictionary at this point, so it has to be freed
    // here.
    PDFW_Array_Free(range);
    return PDFW_CheckError(image->error);
  }
  return PDFW_Dict_Add(image, "Mask", range);
}

PDFW_STATUS PDFW_Image_AddSMask(PDFW_Image image, PDFW_Image smask) {
  if (!PDFW_Image_Validate(image) || !PDFW_Image_Validate(smask))
    return PDFW_ERR_INVALID_IMAGE;
  // A soft mask is set once; a second call is refused and the first mask stays.
  if (PDFW_Dict_GetValue(image, "SMask"))
    return PDFW_RaiseError(image->error, PDFW_ERR_OPERATION_UNAVAILABLE, 0);
  // The soft mask's samples are opacity values, so it must have a single gray component. The error
  // is raised on the mask, not on the image.
  if (PDFW_StrCmp(ColorSpaceName(smask), "DeviceGray") != 0)
    return PDFW_RaiseError(smask->error, PDFW_ERR_INVALID_COLOR_SPACE, 0);
  return PDFW_Dict_Add(image, "SMask", smask);
}

// Once an array is set, ColorSpaceName reports its first element. An image given an ICCBased space
// therefore no longer passes the DeviceRGB check in SetColorMask.
PDFW_STATUS PDFW_Image_SetColorSpace(PDFW_Image image, PDFW_Array colorspace) {
  if (!PDFW_Image_Validate(image))
    return PDFW_ERR_INVALID_IMAGE;
  return PDFW_Dict_Add(image, "ColorSpace", colorspace);
}

// The name is not compared with a list here, so the caller has to pass one that PDF defines, such
// as Perceptual.
PDFW_STATUS PDFW_Image_SetRenderingIntent(PDFW_Image image, const char* intent) {
  if (!PDFW_Image_Validate(image))
    return PDFW_ERR_INVALID_IMAGE;
  return PDFW_Dict_AddName(image, "Intent", intent);
}
