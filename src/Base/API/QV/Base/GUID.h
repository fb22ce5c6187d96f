// QVGUID: a 16-byte identifier (the revision GUIDs of a drawing). Bytes 0-3
// hold the first part, 4-5 the second and 6-7 the third, each least
// significant byte first; bytes 8-15 the last eight bytes in order.
#pragma once

#include <QV/Base/String.h>

class QVGUID {
 public:
  // All zero.
  QVGUID();

  unsigned int size() const;
  unsigned char* data();
  const unsigned char* data() const;

  void set(unsigned int first, unsigned short second, unsigned short third, const unsigned char* last);

  // A new GUID from the library's generator; every byte is 0 to 254.
  static QVGUID generateGUID();

  // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" in lower-case hexadecimal; also
  // written into text.
  QVDB::String& stringFromGUID(QVDB::String& text) const;

 private:
  unsigned char m_data[16];
};

// Advances the generator shared with generateGUID by one step and returns the
// new state without its top bit (0 to 2^31 - 1).
unsigned int guid_rand();
