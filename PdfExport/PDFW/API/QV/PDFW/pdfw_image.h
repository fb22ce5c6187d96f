// Images: image external objects made from JPEG data, raw samples, PNG data
// (through libpng, transparency as soft masks) and bilevel samples coded
// with two-dimensional CCITT Group 4 fax compression.
#pragma once

#include "QV/PDFW/pdfw_xref.h"

// Loaders: a registered image, or null with the code recorded.
PDFW_Image PDFW_Image_LoadJpegImage(PDFW_MMgr mmgr, PDFW_Stream jpeg_data, PDFW_Xref xref);
PDFW_Image PDFW_Image_LoadJpegImageFromMem(PDFW_MMgr mmgr, const PDFW_BYTE* buf, PDFW_UINT size,
                                           PDFW_Xref xref);
PDFW_Image PDFW_Image_LoadRawImage(PDFW_MMgr mmgr, PDFW_Stream raw_data, PDFW_Xref xref,
                                   PDFW_UINT width, PDFW_UINT height, PDFW_ColorSpace color_space);
// `buf` holds the samples as one bit sequence, rows not padded.
PDFW_Image PDFW_Image_LoadRawImageFromMem(PDFW_MMgr mmgr, const PDFW_BYTE* buf, PDFW_Xref xref,
                                          PDFW_UINT width, PDFW_UINT height,
                                          PDFW_ColorSpace color_space,
                                          PDFW_UINT bits_per_component);
PDFW_Image PDFW_Image_LoadPngImage(PDFW_MMgr mmgr, PDFW_Stream png_data, PDFW_Xref xref,
                                   PDFW_BOOL delayed_loading, PDFW_UINT compression_mode);

// Bilevel images: `buf` holds `height` rows of `line_width` bytes, the first
// pixel in the high bit; 1 bits are coded as black.
PDFW_Image PDFW_Image_LoadRaw1BitImageFromMem(PDFW_Doc pdf, const PDFW_BYTE* buf, PDFW_UINT width,
                                              PDFW_UINT height, PDFW_UINT line_width,
                                              PDFW_BOOL black_is1, PDFW_BOOL top_is_first);
PDFW_Image PDFW_Image_Load1BitImageFromMem(PDFW_MMgr mmgr, const PDFW_BYTE* buf, PDFW_Xref xref,
                                           PDFW_UINT width, PDFW_UINT height, PDFW_UINT line_width,
                                           PDFW_BOOL top_is_first);
// 0 on success; 1 for no rows, a row narrower than `width` pixels, a buffer
// that cannot be had or a failed write (the stream recorded that).
PDFW_STATUS PDFW_Stream_CcittToStream(const PDFW_BYTE* buf, PDFW_Stream dst, PDFW_Encrypt e,
                                      PDFW_UINT width, PDFW_UINT height, PDFW_UINT line_width,
                                      PDFW_BOOL top_is_first);

// Queries.
PDFW_BOOL PDFW_Image_Validate(PDFW_Image image);
PDFW_Point PDFW_Image_GetSize(PDFW_Image image);
PDFW_STATUS PDFW_Image_GetSize2(PDFW_Image image, PDFW_Point* size);
PDFW_UINT PDFW_Image_GetWidth(PDFW_Image image);
PDFW_UINT PDFW_Image_GetHeight(PDFW_Image image);
PDFW_UINT PDFW_Image_GetBitsPerComponent(PDFW_Image image);
const char* PDFW_Image_GetColorSpace(PDFW_Image image);

// Masks, colour space and intent.
PDFW_STATUS PDFW_Image_SetMask(PDFW_Image image, PDFW_BOOL mask);
PDFW_STATUS PDFW_Image_SetMaskImage(PDFW_Image image, PDFW_Image mask_image);
PDFW_STATUS PDFW_Image_SetColorMask(PDFW_Image image, PDFW_UINT rmin, PDFW_UINT rmax,
                                    PDFW_UINT gmin, PDFW_UINT gmax, PDFW_UINT bmin,
                                    PDFW_UINT bmax);
PDFW_STATUS PDFW_Image_AddSMask(PDFW_Image image, PDFW_Image smask);
PDFW_STATUS PDFW_Image_SetColorSpace(PDFW_Image image, PDFW_Array colorspace);
PDFW_STATUS PDFW_Image_SetRenderingIntent(PDFW_Image image, const char* intent);

// Shared by the loaders: a registered image dictionary with "Type" and
// "Subtype", or null.
PDFW_Image PDFW_Image_NewDict(PDFW_MMgr mmgr, PDFW_Xref xref);
