/*
 * Wraps a 32-bit transparency word whose top byte is the method. The word is stored as given, and
 * equality compares all of it, method included.
 */
#include <QV/Base/CmTransparency.h>

#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <cstdint>

QVCmTransparency::QVCmTransparency() : m_value(0) {}

QVCmTransparency::QVCmTransparency(unsigned int value) : m_value(value) {}

unsigned int QVCmTransparency::value() const { return m_value; }

unsigned char QVCmTransparency::method() const { return static_cast<unsigned char>(m_value >> 24); }

// The method byte is already part of the value and is written again on its own; without a child
// filer nothing is written.
void QVCmTransparency::xmlOut(IQVXmlDBFiler& filer, const std::wstring& name) const {
  IQVXmlDBFiler* child = filer.AddChildFiler(name);
  if (child == nullptr)
    return;
  child->WriteUInt32Hex(m_value, L"value", -1, true);
  std::uint8_t methodByte = method();
  child->WriteUInt8Hex(methodByte, L"method", -1, true);
}

bool QVCmTransparency::operator==(const QVCmTransparency& other) const { return m_value == other.m_value; }

bool QVCmTransparency::operator!=(const QVCmTransparency& other) const { return m_value != other.m_value; }
