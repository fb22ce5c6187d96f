// What the dimension and the dimension style share of the round-trip data
// newer programs leave in older files: the applications of the extended data,
// the item codes, and the colour chunk of the text fill.
#pragma once

#include <QV/Db/DbObject.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include <cstdint>
#include <exception>

namespace QVDimRoundTrip {

inline constexpr wchar_t kArcSymbolApp[] = L"ACAD_DSTYLE_DIMARC_LENGTH_SYMBOL";
inline constexpr wchar_t kJogAngleApp[] = L"ACAD_DSTYLE_DIMJOGGED_JOGANGLE_SYMBOL";
inline constexpr wchar_t kTextFillApp[] = L"ACAD_DSTYLE_DIMTEXT_FILL";
inline constexpr wchar_t kFixLenOnApp[] = L"ACAD_DSTYLE_DIMEXT_ENABLED";
inline constexpr wchar_t kFixLenApp[] = L"ACAD_DSTYLE_DIMEXT_LENGTH";
inline constexpr wchar_t kLinetypeApp[] = L"ACAD_DSTYLE_DIM_LINETYPE";
inline constexpr wchar_t kExt1LinetypeApp[] = L"ACAD_DSTYLE_DIM_EXT1_LINETYPE";
inline constexpr wchar_t kExt2LinetypeApp[] = L"ACAD_DSTYLE_DIM_EXT2_LINETYPE";
inline constexpr wchar_t kRoundTripEntry[] = L"ACAD_XREC_ROUNDTRIP";
inline constexpr int kAppCode = 1001;
inline constexpr int kShortCode = 1070;
inline constexpr int kRealCode = 1040;
inline constexpr int kHandleCode = 1005;
inline constexpr int kChunkCode = 1004;
inline constexpr int kTextFillKey = 376;
inline constexpr int kTextFillColorKey = 377;
// The colour word is the third 32-bit integer of the chunk.
inline constexpr unsigned kColorWordEnd = 12;

// Versions.
inline constexpr int kLastR14 = 21;
inline constexpr int kLastRoundTripData = 25;

// A chain of the application's name alone, which setXData takes as removal.
inline QVDB::ErrorStatus removeApp(QVDbObject* object, const wchar_t* app) {
  ResBufChain empty(newRb(kAppCode));
  ResBufHelper::setString(empty.get(), QVDB::String(app));
  return object->setXData(empty.get());
}

// The colour word of a code-377 chunk; false for a chunk too short to hold
// one or a word no colour takes.
inline bool chunkColor(const resbuf* item, QVCmColor& color) {
  const QVDB::BinaryData* bytes = item->restype == kChunkCode ? ResBufHelper::getBinaryData(item) : nullptr;
  if (bytes == nullptr || bytes->size() < kColorWordEnd)
    return false;
  std::uint32_t word = 0;
  for (unsigned i = 0; i < 4; ++i)
    word |= static_cast<std::uint32_t>((*bytes)[kColorWordEnd - 4 + i]) << (8 * i);
  try {
    color.setColor(word);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace QVDimRoundTrip
