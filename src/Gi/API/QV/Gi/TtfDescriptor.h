// QVTtfDescriptor: the TrueType description of a font as a text style keeps it.
#pragma once

#include <QV/Base/String.h>

struct QVTtfDescriptor {
  // Bits 0-7 pitch and family, 8-15 character set, 24 italic, 25 bold.
  unsigned int flags = 0;
  QVDB::String fileName;
  QVDB::String typeface;
  // Kept for the file forms; nothing sets it.
  unsigned int word = 0;

  bool isBold() const { return (flags & 0x02000000u) != 0; }
  bool isItalic() const { return (flags & 0x01000000u) != 0; }
  int charset() const { return static_cast<int>((flags >> 8) & 0xFFu); }
  int pitchAndFamily() const { return static_cast<int>(flags & 0xFFu); }

  bool operator==(const QVTtfDescriptor& other) const {
    return flags == other.flags && fileName == other.fileName && typeface == other.typeface && word == other.word;
  }
  bool operator!=(const QVTtfDescriptor& other) const { return !(*this == other); }
};
