/*
 * Converts a revision GUID between braced text, the DWG fields and the 16 bytes held in m_guid.
 * Text comes in through operator=, which the string constructor and createGuid also use, so one
 * check guards these paths. dwgIn and dwgOut must keep the same field order: one 32-bit value, two
 * 16-bit values, then eight bytes.
 */
#include <QV/Db/DbRevisionGuid.h>

#include <QV/Base/DbHandle.h>
#include <QV/Base/Error.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/DbDwgFiler.h>

#include <cstdint>

namespace {

constexpr unsigned long kTextLength = 38;

// The hexadecimal group of `count` characters at `pos`, read as a handle is.
std::uint64_t hexGroup(const QVDB::String& text, unsigned long pos, unsigned long count) {
  // A text group such as "00FF" goes through the handle's own parsing and comes back as the number
  // 255.
  return static_cast<std::uint64_t>(QVDbHandle(text.substr(pos, count)));
}

bool isBracedForm(const QVDB::String& text) {
  // The length is tested first, so the indexed characters are sure to exist.
  return text.length() == kTextLength && text[0] == L'{' && text[9] == L'-' && text[14] == L'-' &&
         text[19] == L'-' && text[24] == L'-' && text[37] == L'}';
}

}  // namespace

QVDbRevisionGuid::QVDbRevisionGuid() = default;

QVDbRevisionGuid::QVDbRevisionGuid(const QVDB::String& text) { *this = text; }

QVDbRevisionGuid& QVDbRevisionGuid::operator=(const QVDB::String& text) {
  if (!isBracedForm(text))
    throw QVError(QVDB::eInvalidInput);
  const auto first = static_cast<unsigned int>(hexGroup(text, 1, 8));
  const auto second = static_cast<unsigned short>(hexGroup(text, 10, 4));
  const auto third = static_cast<unsigned short>(hexGroup(text, 15, 4));
  // Positions of the two-digit bytes: two before the dash at 24, six after it, ending just ahead
  // of the brace at 37.
  static const unsigned long kBytePositions[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  unsigned char bytes[8];
  for (int i = 0; i < 8; ++i)
    bytes[i] = static_cast<unsigned char>(hexGroup(text, kBytePositions[i], 2));
  m_guid.set(first, second, third, bytes);
  return *this;
}

void QVDbRevisionGuid::createGuid(QVDbRevisionGuid& out) {
  QVDB::String text;
  QVGUID::generateGUID().stringFromGUID(text);
  out = text;
}

QVDB::ErrorStatus QVDbRevisionGuid::ascii(QVDB::String& out) const {
  m_guid.stringFromGUID(out);
  return out.isEmpty() ? QVDB::eSetFailed : QVDB::eOk;
}

QVDB::ErrorStatus QVDbRevisionGuid::dwgIn(QVDbDwgFiler* filer) {
  const auto first = static_cast<unsigned int>(filer->ReadInt32());
  const auto second = static_cast<unsigned short>(filer->ReadInt16());
  const auto third = static_cast<unsigned short>(filer->ReadInt16());
  unsigned char bytes[8];
  for (unsigned char& byte : bytes)
    byte = static_cast<unsigned char>(filer->ReadInt8());
  m_guid.set(first, second, third, bytes);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRevisionGuid::dwgOut(QVDbDwgFiler* filer) const {
  const unsigned char* data = m_guid.data();
  // The first four bytes are held lowest first, so 78 56 34 12 gives 0x12345678. The fourth is
  // made unsigned before the shift, since a byte of 0x80 or more would otherwise reach the sign
  // bit of an int.
  const unsigned int first = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<unsigned int>(data[3]) << 24);
  filer->WriteInt32(static_cast<int>(first));
  filer->WriteInt16(static_cast<short>(data[4] | (data[5] << 8)));
  filer->WriteInt16(static_cast<short>(data[6] | (data[7] << 8)));
  for (int i = 8; i < 16; ++i)
    filer->WriteInt8(static_cast<signed char>(data[i]));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRevisionGuid::dxfInRaw(QVDbDxfFiler*) { QV_NOT_IMPLEMENTED("dxfInRaw"); }

QVDB::ErrorStatus QVDbRevisionGuid::dxfOutRaw(QVDbDxfFiler*) const { QV_NOT_IMPLEMENTED("dxfOutRaw"); }
