// Limits, flag bits and object classes shared by the whole library.
#pragma once

#include "QV/PDFW/pdfw_types.h"

// Limits of names, containers and strings.
inline constexpr PDFW_UINT PDFW_LIMIT_MAX_NAME_LEN = 127;
inline constexpr PDFW_UINT PDFW_LIMIT_MAX_DICT_ELEMENT = 4095;
inline constexpr PDFW_UINT PDFW_LIMIT_MAX_ARRAY = 32767;
inline constexpr PDFW_UINT PDFW_LIMIT_MAX_STRING_LEN = 65535;
inline constexpr PDFW_UINT PDFW_LIMIT_MAX_XREF_ELEMENT = 8388607;
inline constexpr PDFW_UINT PDFW_LIMIT_MAX_GSTATE = 28;
inline constexpr PDFW_REAL PDFW_LIMIT_MAX_REAL = 32767.0f;
inline constexpr PDFW_REAL PDFW_LIMIT_MIN_REAL = -32767.0f;
// The largest byte offset a cross-reference entry line can carry.
inline constexpr PDFW_UINT PDFW_LIMIT_MAX_OFFSET = 2147483647u;

// Growth steps of lists.
inline constexpr PDFW_UINT PDFW_DEF_ITEMS_PER_BLOCK = 20;
inline constexpr PDFW_UINT PDFW_DEF_PAGE_LIST_NUM = 256;
inline constexpr PDFW_UINT PDFW_DEFAULT_XREF_ENTRY_NUM = 1024;
inline constexpr PDFW_UINT PDFW_STREAM_BUF_SIZ = 4096;

// Filter bits of a dictionary with a stream.
inline constexpr PDFW_UINT PDFW_STREAM_FILTER_NONE = 0x0000;
inline constexpr PDFW_UINT PDFW_STREAM_FILTER_FLATE_DECODE = 0x0400;
inline constexpr PDFW_UINT PDFW_STREAM_FILTER_DCT_DECODE = 0x0800;
inline constexpr PDFW_UINT PDFW_STREAM_FILTER_CCITT_DECODE = 0x1000;

// Compression mode bits of a document.
inline constexpr PDFW_UINT PDFW_COMP_NONE = 0x00;
inline constexpr PDFW_UINT PDFW_COMP_TEXT = 0x01;
inline constexpr PDFW_UINT PDFW_COMP_IMAGE = 0x02;
inline constexpr PDFW_UINT PDFW_COMP_METADATA = 0x04;
inline constexpr PDFW_UINT PDFW_COMP_ALL = 0x0F;
inline constexpr PDFW_UINT PDFW_COMP_MASK = 0xFF;

// Bits of an object header's obj_id.
inline constexpr PDFW_UINT32 PDFW_OTYPE_NONE = 0x00000000;
inline constexpr PDFW_UINT32 PDFW_OTYPE_DIRECT = 0x80000000;
inline constexpr PDFW_UINT32 PDFW_OTYPE_INDIRECT = 0x40000000;
inline constexpr PDFW_UINT32 PDFW_OTYPE_ANY = PDFW_OTYPE_DIRECT | PDFW_OTYPE_INDIRECT;
inline constexpr PDFW_UINT32 PDFW_OTYPE_HIDDEN = 0x10000000;
inline constexpr PDFW_UINT32 PDFW_OBJ_ID_MASK = 0x00FFFFFF;

// Object classes (low byte of obj_class).
inline constexpr PDFW_UINT16 PDFW_OCLASS_UNKNOWN = 0x0001;
inline constexpr PDFW_UINT16 PDFW_OCLASS_NULL = 0x0002;
inline constexpr PDFW_UINT16 PDFW_OCLASS_BOOLEAN = 0x0003;
inline constexpr PDFW_UINT16 PDFW_OCLASS_NUMBER = 0x0004;
inline constexpr PDFW_UINT16 PDFW_OCLASS_REAL = 0x0005;
inline constexpr PDFW_UINT16 PDFW_OCLASS_NAME = 0x0006;
inline constexpr PDFW_UINT16 PDFW_OCLASS_STRING = 0x0007;
inline constexpr PDFW_UINT16 PDFW_OCLASS_BINARY = 0x0008;
inline constexpr PDFW_UINT16 PDFW_OCLASS_ARRAY = 0x0010;
inline constexpr PDFW_UINT16 PDFW_OCLASS_DICT = 0x0011;
inline constexpr PDFW_UINT16 PDFW_OCLASS_PROXY = 0x0012;
inline constexpr PDFW_UINT16 PDFW_OCLASS_ANY = 0x00FF;

// Object subclasses (high byte of obj_class).
inline constexpr PDFW_UINT16 PDFW_OSUBCLASS_FONT = 0x0100;
inline constexpr PDFW_UINT16 PDFW_OSUBCLASS_CATALOG = 0x0200;
inline constexpr PDFW_UINT16 PDFW_OSUBCLASS_PAGES = 0x0300;
inline constexpr PDFW_UINT16 PDFW_OSUBCLASS_PAGE = 0x0400;
inline constexpr PDFW_UINT16 PDFW_OSUBCLASS_XOBJECT = 0x0500;
inline constexpr PDFW_UINT16 PDFW_OSUBCLASS_OUTLINE = 0x0600;
inline constexpr PDFW_UINT16 PDFW_OSUBCLASS_DESTINATION = 0x0700;
inline constexpr PDFW_UINT16 PDFW_OSUBCLASS_ANNOTATION = 0x0800;
inline constexpr PDFW_UINT16 PDFW_OSUBCLASS_ENCRYPT = 0x0900;
inline constexpr PDFW_UINT16 PDFW_OSUBCLASS_EXT_GSTATE = 0x0A00;
inline constexpr PDFW_UINT16 PDFW_OSUBCLASS_EXT_GSTATE_R = 0x0B00;
inline constexpr PDFW_UINT16 PDFW_OSUBCLASS_NAMEDICT = 0x0C00;
inline constexpr PDFW_UINT16 PDFW_OSUBCLASS_NAMETREE = 0x0D00;
