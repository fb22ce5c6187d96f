// The modeler-data formats a caller of acisOut asks for: a type (text or
// binary) and a version. The engine writes a body's stored bytes whatever
// the type and version.
#pragma once

enum AfTypeVer : int {
  kAfTypeVerAny = 0,
  kAfTypeASCII = 0x1,
  kAfTypeBinary = 0x2,
  kAfTypeMask = 0xFF,
  kAfVer700 = 700 << 8,
  kAf_ASCII_700 = kAfTypeASCII | kAfVer700,
  kAf_Binary_700 = kAfTypeBinary | kAfVer700,
};
