#include <QV/Base/CmTransparency.h>

QVCmTransparency::QVCmTransparency() : m_value(0) {}

QVCmTransparency::QVCmTransparency(unsigned int value) : m_value(value) {}

unsigned int QVCmTransparency::value() const { return m_value; }

unsigned char QVCmTransparency::method() const { return static_cast<unsigned char>(m_value >> 24); }

bool QVCmTransparency::operator==(const QVCmTransparency& other) const { return m_value == other.m_value; }

bool QVCmTransparency::operator!=(const QVCmTransparency& other) const { return m_value != other.m_value; }
