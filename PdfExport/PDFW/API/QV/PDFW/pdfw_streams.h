// Streams: the byte channels of the library. A document is saved through a
// file or memory stream; every content stream, image and font program is first
// collected in a memory stream and copied (compressed or not) into the output.
#pragma once

#include "QV/PDFW/pdfw_list.h"

#include <cstdio>
#include <cwchar>

enum _PDFW_StreamType {
  PDFW_STREAM_UNKNOWN = 0,
  PDFW_STREAM_CALLBACK,
  PDFW_STREAM_FILE,
  PDFW_STREAM_MEMORY
};
typedef _PDFW_StreamType PDFW_StreamType;

enum _PDFW_WhenceMode {
  PDFW_SEEK_SET = 0,
  PDFW_SEEK_CUR,
  PDFW_SEEK_END
};
typedef _PDFW_WhenceMode PDFW_WhenceMode;

inline constexpr PDFW_UINT32 PDFW_STREAM_SIG_BYTES = 0x5354524D;

typedef PDFW_STATUS (*PDFW_Stream_Write_Func)(PDFW_Stream stream, const PDFW_BYTE* ptr,
                                              PDFW_UINT siz);
typedef PDFW_STATUS (*PDFW_Stream_Read_Func)(PDFW_Stream stream, PDFW_BYTE* ptr, PDFW_UINT* siz);
typedef PDFW_STATUS (*PDFW_Stream_Seek_Func)(PDFW_Stream stream, PDFW_INT pos,
                                             PDFW_WhenceMode mode);
typedef PDFW_INT32 (*PDFW_Stream_Tell_Func)(PDFW_Stream stream);
typedef void (*PDFW_Stream_Free_Func)(PDFW_Stream stream);
typedef PDFW_UINT32 (*PDFW_Stream_Size_Func)(PDFW_Stream stream);

struct _PDFW_Stream_Rec {
  PDFW_UINT32 sig_bytes;
  PDFW_StreamType type;
  PDFW_MMgr mmgr;
  PDFW_Error error;
  PDFW_UINT size;  // bytes written through the stream so far
  PDFW_Stream_Write_Func write_fn;
  PDFW_Stream_Read_Func read_fn;
  PDFW_Stream_Seek_Func seek_fn;
  PDFW_Stream_Free_Func free_fn;
  PDFW_Stream_Tell_Func tell_fn;
  PDFW_Stream_Size_Func size_fn;
  void* attr;
};

struct _PDFW_MemStreamAttr_Rec {
  PDFW_List buf;
  PDFW_UINT buf_siz;
  PDFW_UINT w_pos;  // bytes used in the last block; buf_siz while there is none
  PDFW_BYTE* w_ptr;
  PDFW_UINT r_ptr_idx;
  PDFW_UINT r_pos;
  PDFW_BYTE* r_ptr;
};
typedef _PDFW_MemStreamAttr_Rec* PDFW_MemStreamAttr;

// Generic operations.
PDFW_STATUS PDFW_Stream_Read(PDFW_Stream stream, PDFW_BYTE* ptr, PDFW_UINT* size);
PDFW_STATUS PDFW_Stream_ReadLn(PDFW_Stream stream, char* s, PDFW_UINT* size);
PDFW_STATUS PDFW_Stream_Seek(PDFW_Stream stream, PDFW_INT pos, PDFW_WhenceMode mode);
PDFW_INT32 PDFW_Stream_Tell(PDFW_Stream stream);
PDFW_UINT32 PDFW_Stream_Size(PDFW_Stream stream);
PDFW_STATUS PDFW_Stream_Write(PDFW_Stream stream, const PDFW_BYTE* ptr, PDFW_UINT size);
PDFW_STATUS PDFW_Stream_WriteChar(PDFW_Stream stream, char value);
PDFW_STATUS PDFW_Stream_WriteUChar(PDFW_Stream stream, PDFW_BYTE value);
PDFW_STATUS PDFW_Stream_WriteStr(PDFW_Stream stream, const char* value);
PDFW_STATUS PDFW_Stream_WriteInt(PDFW_Stream stream, PDFW_INT value);
PDFW_STATUS PDFW_Stream_WriteUInt(PDFW_Stream stream, PDFW_UINT value);
PDFW_STATUS PDFW_Stream_WriteReal(PDFW_Stream stream, PDFW_REAL value);
PDFW_STATUS PDFW_Stream_WriteEscapeName(PDFW_Stream stream, const char* value);
PDFW_STATUS PDFW_Stream_WriteEscapeText(PDFW_Stream stream, const char* text);
PDFW_STATUS PDFW_Stream_WriteEscapeText2(PDFW_Stream stream, const char* text, PDFW_UINT len);
PDFW_STATUS PDFW_Stream_WriteBinary(PDFW_Stream stream, const PDFW_BYTE* data, PDFW_UINT len,
                                    PDFW_Encrypt e, PDFW_Encoder encoder);
PDFW_STATUS PDFW_Stream_WriteToStream(PDFW_Stream src, PDFW_Stream dst, PDFW_UINT filter,
                                      PDFW_Encrypt e);
PDFW_STATUS PDFW_Stream_WriteToStreamWithDeflate(PDFW_Stream src, PDFW_Stream dst,
                                                 PDFW_Encrypt e);
void PDFW_Stream_Free(PDFW_Stream stream);
PDFW_BOOL PDFW_Stream_Validate(PDFW_Stream stream);

// Memory streams.
PDFW_Stream PDFW_MemStream_New(PDFW_MMgr mmgr, PDFW_UINT buf_siz);
PDFW_BYTE* PDFW_MemStream_GetBufPtr(PDFW_Stream stream, PDFW_UINT index, PDFW_UINT* length);
PDFW_UINT PDFW_MemStream_GetBufSize(PDFW_Stream stream);
PDFW_UINT PDFW_MemStream_GetBufCount(PDFW_Stream stream);
void PDFW_MemStream_FreeData(PDFW_Stream stream);
PDFW_STATUS PDFW_MemStream_Rewrite(PDFW_Stream stream, const PDFW_BYTE* buf, PDFW_UINT size);

PDFW_STATUS PDFW_MemStream_WriteFunc(PDFW_Stream stream, const PDFW_BYTE* ptr, PDFW_UINT siz);
PDFW_STATUS PDFW_MemStream_InWrite(PDFW_Stream stream, const PDFW_BYTE** ptr, PDFW_UINT* count);
PDFW_STATUS PDFW_MemStream_ReadFunc(PDFW_Stream stream, PDFW_BYTE* buf, PDFW_UINT* size);
PDFW_STATUS PDFW_MemStream_SeekFunc(PDFW_Stream stream, PDFW_INT pos, PDFW_WhenceMode mode);
PDFW_INT32 PDFW_MemStream_TellFunc(PDFW_Stream stream);
PDFW_UINT32 PDFW_MemStream_SizeFunc(PDFW_Stream stream);
void PDFW_MemStream_FreeFunc(PDFW_Stream stream);

// File streams. File names of the output are wide-character strings,
// taken to the file system's bytes (QVFileName) whatever the locale.
PDFW_Stream PDFW_FileReader_New(PDFW_MMgr mmgr, const char* fname);
PDFW_Stream PDFW_FileWriter_NewU(PDFW_MMgr mmgr, const wchar_t* fname);
// A writing stream on a file already open: it writes through a duplicate
// of the descriptor, which its release closes; the descriptor stays the
// caller's. Failure records 0x1017 with the system error number.
PDFW_Stream PDFW_FileWriter_NewFd(PDFW_MMgr mmgr, int descriptor);
std::FILE* _wfopen(const wchar_t* wpath, const wchar_t* wmode);

PDFW_STATUS PDFW_FileReader_ReadFunc(PDFW_Stream stream, PDFW_BYTE* ptr, PDFW_UINT* siz);
PDFW_STATUS PDFW_FileReader_SeekFunc(PDFW_Stream stream, PDFW_INT pos, PDFW_WhenceMode mode);
PDFW_INT32 PDFW_FileStream_TellFunc(PDFW_Stream stream);
PDFW_UINT32 PDFW_FileStream_SizeFunc(PDFW_Stream stream);
void PDFW_FileStream_FreeFunc(PDFW_Stream stream);
PDFW_STATUS PDFW_FileWriter_WriteFunc(PDFW_Stream stream, const PDFW_BYTE* ptr, PDFW_UINT siz);

// Streams on the caller's functions; attr holds the caller's data.
PDFW_Stream PDFW_CallbackReader_New(PDFW_MMgr mmgr, PDFW_Stream_Read_Func read_fn,
                                    PDFW_Stream_Seek_Func seek_fn, PDFW_Stream_Tell_Func tell_fn,
                                    PDFW_Stream_Size_Func size_fn, void* data);
PDFW_Stream PDFW_CallbackWriter_New(PDFW_MMgr mmgr, PDFW_Stream_Write_Func write_fn, void* data);
