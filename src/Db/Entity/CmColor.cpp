/*
 * A colour is kept as one 32-bit word, m_RGBM, with the colour method in the top byte and either
 * RGB bytes or an index below it. Beside it stand m_ownIndex, the index a true colour is filed
 * under, and m_names, which is allocated only while a colour or book name exists. Changing the
 * word through a setter clears m_ownIndex, so readers of a file set the word first and the own
 * index after it. The DWG and DXF methods choose between the bare index and the true-colour form
 * by the filer's version.
 */
#include <QV/Db/CmColor.h>

#include <QV/Base/BaseMessages.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

// The top byte 0xC0 is the by-layer method; the rest of the word is zero.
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
constexpr unsigned int kIndexMask = 0x0000FFFFu;
// Indexes from here on name no colour.
constexpr unsigned kFirstInvalidIndex = 258;
// The palette has entries for indexes 0 to 256.
constexpr unsigned kPaletteSize = 257;
// The indexes of colours of their own, which a true colour may stand in for.
constexpr unsigned short kFirstOwnIndex = 1;
constexpr unsigned short kLastOwnIndex = 255;

// The names of ACI 1 to 7.
constexpr const wchar_t* kAciNames[] = {L"red", L"yellow", L"green", L"cyan", L"blue", L"magenta", L"white"};

// Some indexes carry a meaning of their own, so an ACI word holding one of them answers like the
// matching method. An ACI word with index 7, for instance, counts as foreground.
bool isAciHolding(unsigned int word, unsigned index) {
  return (word >> 24) == QVCmEntityColor::kByACI && (word & kIndexMask) == index;
}

QVDB::String decimal(unsigned value) { return QVDB::String(std::to_wstring(value).c_str()); }

}  // namespace

QVCmColor::QVCmColor() : m_RGBM(kByLayerWord) {}

QVCmColor::QVCmColor(const QVCmEntityColor& color) : m_RGBM(color.getRGBM()) {}

// Names are owned through a unique pointer, so a copy needs its own Names object.
QVCmColor::QVCmColor(const QVCmColor& other)
    : QVCmColorBase(other),
      m_RGBM(other.m_RGBM),
      m_ownIndex(other.m_ownIndex),
      m_names(other.m_names ? std::make_unique<Names>(*other.m_names) : nullptr) {}

// The word gets a valid by-layer value first, because the assignment works on an already
// initialised colour.
QVCmColor::QVCmColor(const QVCmColorBase& other) : m_RGBM(kByLayerWord) { *this = other; }

QVCmColor& QVCmColor::operator=(const QVCmColor& other) {
  if (this == &other)
    return *this;
  QVCmColorBase::operator=(other);
  m_RGBM = other.m_RGBM;
  m_ownIndex = other.m_ownIndex;
  m_names = other.m_names ? std::make_unique<Names>(*other.m_names) : nullptr;
  return *this;
}

// The base interface offers no own index, so an assignment through it ends with none, whereas
// copying a QVCmColor keeps it.
QVCmColor& QVCmColor::operator=(const QVCmColorBase& other) {
  setColor(other.color());
  holdNames(other.colorName(), other.bookName());
  return *this;
}

QVCmColor::~QVCmColor() = default;

QVCmEntityColor::ColorMethod QVCmColor::colorMethod() const { return QVCmEntityColor::colorMethod(&m_RGBM); }

// The own index belongs to one particular true colour and would be wrong for the changed word.
void QVCmColor::setColorMethod(QVCmEntityColor::ColorMethod method) {
  QVCmEntityColor::setColorMethod(&m_RGBM, method);
  m_ownIndex = 0;
}

bool QVCmColor::isByColor() const { return colorMethod() == QVCmEntityColor::kByColor; }

bool QVCmColor::isByLayer() const {
  return colorMethod() == QVCmEntityColor::kByLayer || isAciHolding(m_RGBM, ByLayerIndex);
}

bool QVCmColor::isByBlock() const { return colorMethod() == QVCmEntityColor::kByBlock || isAciHolding(m_RGBM, 0); }

bool QVCmColor::isByACI() const { return colorMethod() == QVCmEntityColor::kByACI; }

bool QVCmColor::isForeground() const {
  return colorMethod() == QVCmEntityColor::kForeground || isAciHolding(m_RGBM, 7);
}

bool QVCmColor::isNone() const {
  return colorMethod() == QVCmEntityColor::kNone || isAciHolding(m_RGBM, MaxColorIndex);
}

unsigned int QVCmColor::color() const { return m_RGBM; }

void QVCmColor::setColor(unsigned int color) {
  QVCmEntityColor::setColor(&m_RGBM, color);
  m_ownIndex = 0;
}

// The single-channel setters accept by-colour words only, since in other words the same bits may
// be part of an index.
void QVCmColor::setRed(unsigned char red) {
  if (!isByColor())
    throw std::logic_error(QVDB::BaseMessages::kNotApplicable);
  // Clears bits 16 to 23 and fills in the new value: 0xC2102030 with red 0xFF becomes 0xC2FF2030.
  m_RGBM = (m_RGBM & 0xFF00FFFFu) | (static_cast<unsigned int>(red) << 16);
  m_ownIndex = 0;
}

void QVCmColor::setGreen(unsigned char green) {
  if (!isByColor())
    throw std::logic_error(QVDB::BaseMessages::kNotApplicable);
  m_RGBM = (m_RGBM & 0xFFFF00FFu) | (static_cast<unsigned int>(green) << 8);
  m_ownIndex = 0;
}

void QVCmColor::setBlue(unsigned char blue) {
  if (!isByColor())
    throw std::logic_error(QVDB::BaseMessages::kNotApplicable);
  m_RGBM = (m_RGBM & 0xFFFFFF00u) | blue;
  m_ownIndex = 0;
}

// Unlike the single-channel setters, this one does not require the colour to be by colour
// beforehand.
void QVCmColor::setRGB(unsigned char red, unsigned char green, unsigned char blue) {
  QVCmEntityColor::setRGB(&m_RGBM, red, green, blue);
  m_ownIndex = 0;
}

// A true colour gives its own byte and an ACI colour its palette entry. Everything else, by layer
// and by block words included, gives 0, which cannot be told from a real zero channel.
unsigned char QVCmColor::red() const {
  if (isByColor())
    return static_cast<unsigned char>(m_RGBM >> 16);
  // A raw ACI word may hold an index the palette has no entry for.
  if (isByACI() && colorIndex() < kPaletteSize)
    return QVCmEntityColor::mLUT[colorIndex()][0];
  return 0;
}

unsigned char QVCmColor::green() const {
  if (isByColor())
    return static_cast<unsigned char>(m_RGBM >> 8);
  if (isByACI() && colorIndex() < kPaletteSize)
    return QVCmEntityColor::mLUT[colorIndex()][1];
  return 0;
}

unsigned char QVCmColor::blue() const {
  if (isByColor())
    return static_cast<unsigned char>(m_RGBM);
  if (isByACI() && colorIndex() < kPaletteSize)
    return QVCmEntityColor::mLUT[colorIndex()][2];
  return 0;
}

unsigned short QVCmColor::colorIndex() const {
  return static_cast<unsigned short>(QVCmEntityColor::colorIndex(&m_RGBM));
}

void QVCmColor::setColorIndex(unsigned short index) {
  QVCmEntityColor::setColorIndex(&m_RGBM, static_cast<short>(index));
  m_ownIndex = 0;
}

// Call this after the word is set, since it tests the current method. A true colour with index 30
// keeps 30; index 0 or 256, or a colour of another method, leaves 0, meaning none.
void QVCmColor::setOwnColorIndex(unsigned short index) {
  m_ownIndex = isByColor() && index >= kFirstOwnIndex && index <= kLastOwnIndex ? index : 0;
}

// A true colour read with index 30 is written back under 30 instead of an index worked out from
// its RGB value.
unsigned short QVCmColor::filedColorIndex() const { return m_ownIndex != 0 ? m_ownIndex : colorIndex(); }

QVDB::ErrorStatus QVCmColor::setNames(const wchar_t* colorName, const wchar_t* bookName) {
  holdNames(colorName ? QVDB::String(colorName) : QVDB::String(), bookName ? QVDB::String(bookName) : QVDB::String());
  return QVDB::eOk;
}

// The reference points into m_names when names are held, so it must not be used after a call that
// replaces or drops them.
const QVDB::String& QVCmColor::heldColorName() const { return m_names ? m_names->color : QVDB::String::kEmpty; }

const QVDB::String& QVCmColor::heldBookName() const { return m_names ? m_names->book : QVDB::String::kEmpty; }

// m_names is null exactly when both names are empty; one name alone is enough to keep it. Taking
// the strings by value lets a caller pass on copies of the names held now.
void QVCmColor::holdNames(QVDB::String color, QVDB::String book) {
  if (color.isEmpty() && book.isEmpty()) {
    m_names.reset();
    return;
  }
  if (!m_names)
    m_names = std::make_unique<Names>();
  m_names->color = std::move(color);
  m_names->book = std::move(book);
}

QVDB::String QVCmColor::colorName() const { return heldColorName(); }

QVDB::String QVCmColor::bookName() const { return heldBookName(); }

// A held name wins over the method. Without one, RGB 255, 128, 0 gives "2551280", as the three
// numbers are joined without separators.
QVDB::String QVCmColor::colorNameForDisplay() const {
  if (!heldColorName().isEmpty())
    return heldColorName();
  switch (colorMethod()) {
    case QVCmEntityColor::kByLayer:
      return QVDB::String(L"BYLAYER");
    case QVCmEntityColor::kByBlock:
      return QVDB::String(L"BYBLOCK");
    case QVCmEntityColor::kNone:
      return QVDB::String(L"None");
    case QVCmEntityColor::kByColor: {
      QVDB::String digits = decimal(red());
      digits += decimal(green());
      digits += decimal(blue());
      return digits;
    }
    case QVCmEntityColor::kByACI:
    case QVCmEntityColor::kForeground: {
      const unsigned index = colorIndex();
      // Indexes 1 to 7 map to table entries 0 to 6; index 0 and those above 7 are shown as
      // numbers.
      if (index >= 1 && index <= 7)
        return QVDB::String(kAciNames[index - 1]);
      return decimal(index);
    }
    case QVCmEntityColor::kByUnmappedIndex:
    case QVCmEntityColor::kByDgnIndex:
      return decimal(colorIndex());
    default:
      return QVDB::String();
  }
}

unsigned int QVCmColor::getRGBM() const { return m_RGBM; }

bool QVCmColor::isByDgnIndex() const { return false; }

// Without a colour name the key is left as the caller passed it and eOk is still returned, so pass
// an empty string to detect that case. The name "Brick" without a book gives "UNNAMED$Brick".
QVDB::ErrorStatus QVCmColor::getDictionaryKey(QVDB::String& key) const {
  if (heldColorName().isEmpty())
    return QVDB::eOk;
  key = heldBookName().isEmpty() ? QVDB::String(kUnnamedBook) : heldBookName();
  key += kKeySeparator;
  key += heldColorName();
  return QVDB::eOk;
}

// Splits at the first separator, so "A$B$C" gives book "A" and name "B$C". A null key or one
// without a separator leaves the held names unchanged.
QVDB::ErrorStatus QVCmColor::setNamesFromDictionaryKey(const wchar_t* key) {
  const QVDB::String text(key ? key : L"");
  const unsigned long at = text.find(kKeySeparator, 0);
  if (at == QVDB::String::npos)
    return QVDB::eOk;
  QVDB::String book = text.substr(0, at);
  const QVDB::String name = text.substr(at + 1);
  // Undoes the substitution made by getDictionaryKey, so a colour without a book does not come
  // back with one.
  if (book == kUnnamedBook)
    book.clear();
  return setNames(name.c_str(), book.c_str());
}

QVCmEntityColor QVCmColor::entityColor() const {
  QVCmEntityColor color;
  color.setColor(m_RGBM);
  return color;
}

// The own index is not compared: two colours that differ in it alone are equal.
bool QVCmColor::operator==(const QVCmColor& other) const {
  return m_RGBM == other.m_RGBM && heldColorName() == other.heldColorName() && heldBookName() == other.heldBookName();
}

bool QVCmColor::operator!=(const QVCmColor& other) const { return !(*this == other); }

bool QVCmColor::operator==(const QVCmColorBase& other) const { return *this == QVCmColor(other); }

bool QVCmColor::operator!=(const QVCmColorBase& other) const { return !(*this == other); }

void QVCmColor::dwgIn(QVDbDwgFiler* filer) {
  if (filer->DwgVersion() >= kTrueColorVersion) {
    dwgInAsTrueColor(filer);
    return;
  }
  short index = filer->ReadInt16();
  // Only an index from a file is checked here; other filers hand theirs on unchanged.
  if (filer->filerType() == QVDB::kFileFiler)
    fixColorIndex(index, filer, nullptr);
  setColorIndex(static_cast<unsigned short>(index));
}

void QVCmColor::dwgOut(QVDbDwgFiler* filer) const {
  if (filer->DwgVersion() >= kTrueColorVersion) {
    dwgOutAsTrueColor(filer);
    return;
  }
  filer->WriteInt16(static_cast<short>(filedColorIndex()));
}

// Reads in the order dwgOutAsTrueColor writes: own index, word, flags, then the names whose flags
// are set. Any change of order has to be made in both.
void QVCmColor::dwgInAsTrueColor(QVDbDwgFiler* filer) {
  const auto index = static_cast<unsigned short>(filer->ReadInt16());
  m_RGBM = static_cast<unsigned int>(filer->ReadInt32());
  // The new word must already be in place, because the index is accepted only for a by-colour
  // word.
  setOwnColorIndex(index);
  const unsigned char flags = filer->ReadUInt8();
  // A name the record does not hold stays as it was.
  QVDB::String color = heldColorName();
  QVDB::String book = heldBookName();
  if (flags & kHasColorName)
    filer->ReadString(color);
  if (flags & kHasBookName)
    filer->ReadString(book);
  holdNames(std::move(color), std::move(book));
  if (filer->filerType() == QVDB::kFileFiler && colorMethod() == QVCmEntityColor::kByACI) {
    // A stored 0, 256 or 257 becomes by block, by layer or none.
    short index = static_cast<short>(m_RGBM & kIndexMask);
    fixColorIndex(index, filer, nullptr);
    // Going through setColorIndex, instead of keeping the raw word, is what turns the special
    // indexes into their own methods.
    setColorIndex(static_cast<unsigned short>(index));
  }
}

// The own index is written as 0 when there is none. The flags byte tells the reader which strings
// follow, so it has to precede them and match them exactly.
void QVCmColor::dwgOutAsTrueColor(QVDbDwgFiler* filer) const {
  filer->WriteInt16(static_cast<short>(m_ownIndex));
  filer->WriteInt32(static_cast<int>(m_RGBM));
  unsigned char flags = 0;
  // Only true colours carry their names into the file.
  if (colorMethod() == QVCmEntityColor::kByColor) {
    if (!heldColorName().isEmpty())
      flags |= kHasColorName;
    if (!heldBookName().isEmpty())
      flags |= kHasBookName;
  }
  filer->WriteUInt8(flags);
  if (flags & kHasColorName)
    filer->WriteString(heldColorName());
  if (flags & kHasBookName)
    filer->WriteString(heldBookName());
}

// Reads up to three optional groups in fixed order: 62, 420 and 430, each shifted by codeOffset.
// An item that is not the expected one is pushed back for the next reader. If neither 62 nor 420
// comes, the word stays as it was, so the caller should set a default beforehand.
void QVCmColor::dxfIn(QVDbDxfFiler* filer, int codeOffset, bool forceByColor) {
  short index = 0;
  if (filer->nextItem() == kIndexGroup + codeOffset) {
    index = filer->ReadInt16();
    fixColorIndex(index, filer, nullptr);
    setColorIndex(static_cast<unsigned short>(index));
  } else {
    filer->pushBackItem();
  }
  if (filer->atEOF())
    return;
  if (filer->nextItem() == kWordGroup + codeOffset) {
    const auto value = static_cast<unsigned int>(filer->ReadInt32());
    // dxfOut writes only the 24 RGB bits, so the method has to be put back: with forceByColor,
    // 0x00FF8000 becomes 0xC2FF8000. Without it the value is taken as a whole word.
    m_RGBM = forceByColor ? (kByColorWord | (value & kRgbMask)) : value;
    // The 62 before it is the record's own index of this colour.
    setOwnColorIndex(static_cast<unsigned short>(index));
  } else {
    filer->pushBackItem();
  }
  if (filer->atEOF())
    return;
  if (filer->nextItem() == kKeyGroup + codeOffset) {
    setNamesFromDictionaryKey(filer->ReadString().c_str());
  } else {
    // A record without a key has no names, so those held from before must go.
    setNames(nullptr, nullptr);
    filer->pushBackItem();
  }
}

// Older versions file the index alone, which is enough for an unnamed colour that is not a true
// colour.
bool QVCmColor::keptByVersion(int version) const {
  return version >= kTrueColorVersion ||
         (colorMethod() != QVCmEntityColor::kByColor && heldBookName().isEmpty() && heldColorName().isEmpty());
}

void QVCmColor::dxfOut(QVDbDxfFiler* filer, int codeOffset) const {
  filer->WriteInt16(kIndexGroup + codeOffset, static_cast<short>(filedColorIndex()));
  // Colours of other methods are complete with their index, and their names are not written.
  if (filer->DwgVersion() < kTrueColorVersion || colorMethod() != QVCmEntityColor::kByColor)
    return;
  filer->WriteInt32(kWordGroup + codeOffset, static_cast<int>(m_RGBM & kRgbMask));
  QVDB::String key;
  // A book name alone yields no key, so the colour name is tested before asking for one.
  if (!heldColorName().isEmpty() && getDictionaryKey(key) == QVDB::eOk)
    filer->WriteString(kKeyGroup + codeOffset, key);
}

void QVCmColor::xmlOut(IQVXmlDBFiler& filer, int, const std::wstring& name) const {
  std::uint16_t index = colorIndex();
  std::uint8_t method = static_cast<std::uint8_t>(colorMethod());
  IQVXmlDBFiler* child = filer.AddChildFiler(name);
  // Without a child filer there is nowhere to write, and the colour is left out of the dump.
  if (child == nullptr)
    return;
  child->WriteUInt32Hex(m_RGBM, L"value", -1, true);
  if (!heldColorName().isEmpty()) {
    QVDB::String key;
    getDictionaryKey(key);
    child->WriteString(std::wstring(key.c_str()), L"colorName", -1, true);
  }
  child->WriteUInt8Hex(method, L"method", -1, true);
  child->WriteUInt16Hex(index, L"index", -1, true);
  // The index a true colour keeps for older readers, when it has one.
  if (m_ownIndex != 0) {
    std::uint16_t own = m_ownIndex;
    child->WriteUInt16(own, L"ownIndex", -1, true);
  }
}

// Comparing as unsigned catches negative values too: -1 is seen as 65535. Indexes 0 to 257 pass;
// 258 and above become by layer, with a warning that gives the value read.
void QVCmColor::fixColorIndex(short& index, QVDbFiler*, QVDbObject*) {
  if (static_cast<std::uint16_t>(index) < kFirstInvalidIndex)
    return;
  Log::Get("core")->warn(QVDB::DbMessages::kColorIndexReplacedLog, static_cast<int>(index));
  index = static_cast<short>(ByLayerIndex);
}

// Does the same replacement as the member function but logs nothing.
void fixColorIndex(short& index, QVDbFiler*, QVDbObject*) {
  if (static_cast<std::uint16_t>(index) >= kFirstInvalidIndex)
    index = static_cast<short>(QVCmColor::ByLayerIndex);
}
