// QVCmTransparency: the 32-bit transparency word; the top byte is its method
// (0 by layer, 1 by block, 2 by alpha with the alpha in the low byte).
#pragma once

#include <string>

class IQVXmlDBFiler;

class QVCmTransparency {
 public:
  // By layer.
  QVCmTransparency();
  // Takes the word unchanged.
  explicit QVCmTransparency(unsigned int value);

  unsigned int value() const;
  unsigned char method() const;

  // A child named name holding the word as "value" and the method as "method".
  void xmlOut(IQVXmlDBFiler& filer, const std::wstring& name) const;

  bool operator==(const QVCmTransparency& other) const;
  bool operator!=(const QVCmTransparency& other) const;

 private:
  unsigned int m_value;
};
