#include <QV/Db/CmColor.h>

#include <QV/Base/Hooks.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <cstdint>

namespace {

constexpr unsigned int kByLayerWord = 0xC0000000u;
// Flags of the true-colour form.
constexpr unsigned char kHasColorName = 1;
constexpr unsigned char kHasBookName = 2;
// The first version that stores the true-colour form.
constexpr int kTrueColorVersion = 24;
// A colour name without a book is keyed under this book.
constexpr wchar_t kUnnamedBook[] = L"UNNAMED";
constexpr wchar_t kKeySeparator = L'$';
constexpr int kIndexGroup = 62;
constexpr int kWordGroup = 420;
constexpr int kKeyGroup = 430;
constexpr unsigned int kByColorWord = 0xC2000000u;
constexpr unsigned int kRgbMask = 0x00FFFFFFu;

}  // namespace

QVCmColor::QVCmColor() : m_RGBM(kByLayerWord) {}

QVCmColor::QVCmColor(const QVCmEntityColor& color) : m_RGBM(color.getRGBM()) {}

QVCmColor::QVCmColor(const QVCmColor& other) = default;

QVCmColor& QVCmColor::operator=(const QVCmColor& other) = default;

QVCmColor::~QVCmColor() = default;

QVCmEntityColor::ColorMethod QVCmColor::colorMethod() const { return QVCmEntityColor::colorMethod(&m_RGBM); }

void QVCmColor::setColorMethod(QVCmEntityColor::ColorMethod method) {
  QVCmEntityColor::setColorMethod(&m_RGBM, method);
}

void QVCmColor::setRGB(unsigned char red, unsigned char green, unsigned char blue) {
  QVCmEntityColor::setRGB(&m_RGBM, red, green, blue);
}

unsigned int QVCmColor::color() const { return m_RGBM; }

void QVCmColor::setColor(unsigned int color) { QVCmEntityColor::setColor(&m_RGBM, color); }

unsigned short QVCmColor::colorIndex() const {
  return static_cast<unsigned short>(QVCmEntityColor::colorIndex(&m_RGBM));
}

void QVCmColor::setColorIndex(unsigned short index) {
  QVCmEntityColor::setColorIndex(&m_RGBM, static_cast<short>(index));
}

QVDB::ErrorStatus QVCmColor::setNames(const wchar_t* colorName, const wchar_t* bookName) {
  m_colorName = colorName ? QVDB::String(colorName) : QVDB::String();
  m_bookName = bookName ? QVDB::String(bookName) : QVDB::String();
  return QVDB::eOk;
}

QVDB::String QVCmColor::colorName() const { return m_colorName; }

QVDB::String QVCmColor::bookName() const { return m_bookName; }

QVDB::ErrorStatus QVCmColor::getDictionaryKey(QVDB::String& key) const {
  if (m_colorName.isEmpty())
    return QVDB::eOk;
  key = m_bookName.isEmpty() ? QVDB::String(kUnnamedBook) : m_bookName;
  key += kKeySeparator;
  key += m_colorName;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVCmColor::setNamesFromDictionaryKey(const wchar_t* key) {
  const QVDB::String text(key ? key : L"");
  const unsigned long at = text.find(kKeySeparator, 0);
  if (at == QVDB::String::npos)
    return QVDB::eOk;
  QVDB::String book = text.substr(0, at);
  const QVDB::String name = text.substr(at + 1);
  if (book == kUnnamedBook)
    book.clear();
  return setNames(name.c_str(), book.c_str());
}

bool QVCmColor::isByBlock() const {
  return colorMethod() == QVCmEntityColor::kByBlock ||
         (colorMethod() == QVCmEntityColor::kByACI && (m_RGBM & 0xFFFF) == 0);
}

QVCmEntityColor QVCmColor::entityColor() const {
  QVCmEntityColor color;
  color.setColor(m_RGBM);
  return color;
}

bool QVCmColor::operator==(const QVCmColor& other) const {
  return m_RGBM == other.m_RGBM && m_colorName == other.m_colorName && m_bookName == other.m_bookName;
}

bool QVCmColor::operator!=(const QVCmColor& other) const { return !(*this == other); }

void QVCmColor::dwgIn(QVDbDwgFiler* filer) {
  if (filer->DwgVersion() >= kTrueColorVersion) {
    dwgInAsTrueColor(filer);
    return;
  }
  short index = filer->ReadInt16();
  if (filer->filerType() == QVDB::kFileFiler)
    fixColorIndex(index, filer, nullptr);
  setColorIndex(static_cast<unsigned short>(index));
}

void QVCmColor::dwgOut(QVDbDwgFiler* filer) const {
  if (filer->DwgVersion() >= kTrueColorVersion) {
    dwgOutAsTrueColor(filer);
    return;
  }
  filer->WriteInt16(static_cast<short>(colorIndex()));
}

void QVCmColor::dwgInAsTrueColor(QVDbDwgFiler* filer) {
  filer->ReadInt16();
  m_RGBM = static_cast<unsigned int>(filer->ReadInt32());
  const unsigned char flags = filer->ReadUInt8();
  if (flags & kHasColorName)
    filer->ReadString(m_colorName);
  if (flags & kHasBookName)
    filer->ReadString(m_bookName);
  if (filer->filerType() == QVDB::kFileFiler && colorMethod() == QVCmEntityColor::kByACI) {
    // A stored 0, 256 or 257 becomes by block, by layer or none.
    short index = static_cast<short>(m_RGBM & 0xFFFF);
    fixColorIndex(index, filer, nullptr);
    setColorIndex(static_cast<unsigned short>(index));
  }
}

void QVCmColor::dwgOutAsTrueColor(QVDbDwgFiler* filer) const {
  filer->WriteInt16(0);
  filer->WriteInt32(static_cast<int>(m_RGBM));
  unsigned char flags = 0;
  // Only true colours carry their names into the file.
  if (colorMethod() == QVCmEntityColor::kByColor) {
    if (!m_colorName.isEmpty())
      flags |= kHasColorName;
    if (!m_bookName.isEmpty())
      flags |= kHasBookName;
  }
  filer->WriteUInt8(flags);
  if (flags & kHasColorName)
    filer->WriteString(m_colorName);
  if (flags & kHasBookName)
    filer->WriteString(m_bookName);
}

void QVCmColor::dxfIn(QVDbDxfFiler* filer, int codeOffset, bool forceByColor) {
  if (filer->nextItem() == kIndexGroup + codeOffset) {
    short index = filer->ReadInt16();
    fixColorIndex(index, filer, nullptr);
    setColorIndex(static_cast<unsigned short>(index));
  } else {
    filer->pushBackItem();
  }
  if (filer->atEOF())
    return;
  if (filer->nextItem() == kWordGroup + codeOffset) {
    const auto value = static_cast<unsigned int>(filer->ReadInt32());
    m_RGBM = forceByColor ? (kByColorWord | (value & kRgbMask)) : value;
  } else {
    filer->pushBackItem();
  }
  if (filer->atEOF())
    return;
  if (filer->nextItem() == kKeyGroup + codeOffset) {
    setNamesFromDictionaryKey(filer->ReadString().c_str());
  } else {
    setNames(nullptr, nullptr);
    filer->pushBackItem();
  }
}

void QVCmColor::dxfOut(QVDbDxfFiler* filer, int codeOffset) const {
  filer->WriteInt16(kIndexGroup + codeOffset, static_cast<short>(colorIndex()));
  if (filer->DwgVersion() < kTrueColorVersion || colorMethod() != QVCmEntityColor::kByColor)
    return;
  filer->WriteInt32(kWordGroup + codeOffset, static_cast<int>(m_RGBM & kRgbMask));
  QVDB::String key;
  if (!m_colorName.isEmpty() && getDictionaryKey(key) == QVDB::eOk)
    filer->WriteString(kKeyGroup + codeOffset, key);
}

void QVCmColor::xmlOut(IQVXmlDBFiler& filer, int, const std::wstring& name) const {
  std::uint16_t index = colorIndex();
  std::uint8_t method = static_cast<std::uint8_t>(colorMethod());
  IQVXmlDBFiler* child = filer.AddChildFiler(name);
  if (child == nullptr)
    return;
  child->WriteUInt32Hex(m_RGBM, L"value", -1, true);
  if (!m_colorName.isEmpty()) {
    QVDB::String key;
    getDictionaryKey(key);
    child->WriteString(std::wstring(key.c_str()), L"colorName", -1, true);
  }
  child->WriteUInt8Hex(method, L"method", -1, true);
  child->WriteUInt16Hex(index, L"index", -1, true);
}

void QVCmColor::fixColorIndex(short& index, QVDbFiler*, QVDbObject*) {
  if (static_cast<std::uint16_t>(index) < 258)
    return;
  QV_NOT_IMPLEMENTED("fixColorIndex");
}
