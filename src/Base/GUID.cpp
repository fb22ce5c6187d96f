#include <QV/Base/GUID.h>

#include <QV/Base/Hooks.h>

#include <cstring>
#include <cwchar>
#include <random>

namespace {

// Seeded per process, on the first GUID: GUIDs made by two runs must
// differ, and a process that makes none does not ask the system for entropy.
unsigned int& generatorState() {
  static unsigned int state = [] {
    std::random_device device;
    return static_cast<unsigned int>(device());
  }();
  return state;
}

unsigned int step() {
  unsigned int& state = generatorState();
  state = state * 1103515245u + 12345u;
  return state & 0x7FFFFFFFu;
}

}  // namespace

QVGUID::QVGUID() { std::memset(m_data, 0, sizeof m_data); }

unsigned int QVGUID::size() const { return sizeof m_data; }

unsigned char* QVGUID::data() { return m_data; }

const unsigned char* QVGUID::data() const { return m_data; }

void QVGUID::set(unsigned int first, unsigned short second, unsigned short third, const unsigned char* last) {
  for (int i = 0; i < 4; ++i)
    m_data[i] = static_cast<unsigned char>(first >> (8 * i));
  m_data[4] = static_cast<unsigned char>(second);
  m_data[5] = static_cast<unsigned char>(second >> 8);
  m_data[6] = static_cast<unsigned char>(third);
  m_data[7] = static_cast<unsigned char>(third >> 8);
  std::memcpy(m_data + 8, last, 8);
}

QVGUID QVGUID::generateGUID() {
  QVGUID guid;
  for (unsigned char& byte : guid.m_data)
    byte = static_cast<unsigned char>(step() % 255u);
  return guid;
}

QVDB::String& QVGUID::stringFromGUID(QVDB::String& text) const {
  const unsigned int first = m_data[0] | (m_data[1] << 8) | (m_data[2] << 16) | (static_cast<unsigned int>(m_data[3]) << 24);
  const unsigned int second = m_data[4] | (m_data[5] << 8);
  const unsigned int third = m_data[6] | (m_data[7] << 8);
  wchar_t buffer[128];
  const int written = std::swprintf(buffer, 128, L"{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}", first, second,
                                    third, m_data[8], m_data[9], m_data[10], m_data[11], m_data[12], m_data[13],
                                    m_data[14], m_data[15]);
  if (written < 0)
    QV_FATAL();
  text = buffer;
  return text;
}

unsigned int guid_rand() { return step(); }
