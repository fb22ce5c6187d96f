// Value types of DXF group codes, extended-data codes and result-type codes.
#pragma once

class QVDxfCode {
 public:
  enum Type {
    Unknown = 0,
    Name = 1,
    String = 2,
    Bool = 3,
    Integer8 = 4,
    Integer16 = 5,
    Integer32 = 6,
    Double = 7,
    Angle = 8,
    // The code gives X; the code plus 10 gives Y, plus 20 gives Z.
    Point = 9,
    BinaryChunk = 10,
    LayerName = 11,
    // A handle written as hexadecimal text.
    Handle = 12,
    ObjectId = 13,
    SoftPointerId = 14,
    HardPointerId = 15,
    SoftOwnershipId = 16,
    HardOwnershipId = 17,
    Integer64 = 18,
  };

  // The type number (0 to 18) of a code; every code not in the tables is
  // Unknown. No code is rejected.
  static int GetType(int code);
};

// The same lookup for a 16-bit code.
int acdbGroupCodeToType(short code);
