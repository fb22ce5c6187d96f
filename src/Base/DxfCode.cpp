#include <QV/Base/DxfCode.h>

#include <array>

namespace {

struct CodeRange {
  int first;
  int last;
  QVDxfCode::Type type;
};

// The codes of each type; everything not listed is Unknown.
constexpr CodeRange kRanges[] = {
    {6, 8, QVDxfCode::Name},
    {-4, -4, QVDxfCode::String},
    {0, 4, QVDxfCode::String},
    {9, 9, QVDxfCode::String},
    {100, 102, QVDxfCode::String},
    {300, 309, QVDxfCode::String},
    {410, 419, QVDxfCode::String},
    {430, 439, QVDxfCode::String},
    {470, 479, QVDxfCode::String},
    {999, 1002, QVDxfCode::String},
    {5005, 5005, QVDxfCode::String},
    {5020, 5020, QVDxfCode::String},
    {290, 299, QVDxfCode::Bool},
    {280, 289, QVDxfCode::Integer8},
    {60, 79, QVDxfCode::Integer16},
    {170, 179, QVDxfCode::Integer16},
    {270, 279, QVDxfCode::Integer16},
    {370, 389, QVDxfCode::Integer16},
    {400, 409, QVDxfCode::Integer16},
    {1070, 1070, QVDxfCode::Integer16},
    {5003, 5003, QVDxfCode::Integer16},
    {90, 99, QVDxfCode::Integer32},
    {420, 429, QVDxfCode::Integer32},
    {440, 459, QVDxfCode::Integer32},
    {1071, 1071, QVDxfCode::Integer32},
    {5010, 5010, QVDxfCode::Integer32},
    {20, 49, QVDxfCode::Double},
    {120, 149, QVDxfCode::Double},
    {220, 220, QVDxfCode::Double},
    {230, 230, QVDxfCode::Double},
    {460, 469, QVDxfCode::Double},
    {1020, 1023, QVDxfCode::Double},
    {1030, 1033, QVDxfCode::Double},
    {1040, 1042, QVDxfCode::Double},
    {5001, 5001, QVDxfCode::Double},
    {50, 59, QVDxfCode::Angle},
    {5004, 5004, QVDxfCode::Angle},
    {5008, 5008, QVDxfCode::Angle},
    {10, 19, QVDxfCode::Point},
    {110, 119, QVDxfCode::Point},
    {210, 219, QVDxfCode::Point},
    {221, 223, QVDxfCode::Point},
    {231, 233, QVDxfCode::Point},
    {1010, 1013, QVDxfCode::Point},
    {5002, 5002, QVDxfCode::Point},
    {5009, 5009, QVDxfCode::Point},
    {310, 319, QVDxfCode::BinaryChunk},
    {1004, 1004, QVDxfCode::BinaryChunk},
    {1003, 1003, QVDxfCode::LayerName},
    {5, 5, QVDxfCode::Handle},
    {105, 105, QVDxfCode::Handle},
    {1005, 1005, QVDxfCode::Handle},
    {320, 329, QVDxfCode::ObjectId},
    {390, 399, QVDxfCode::ObjectId},
    {-1, -1, QVDxfCode::SoftPointerId},
    {330, 339, QVDxfCode::SoftPointerId},
    {-2, -2, QVDxfCode::HardPointerId},
    {340, 349, QVDxfCode::HardPointerId},
    {5006, 5006, QVDxfCode::HardPointerId},
    {350, 359, QVDxfCode::SoftOwnershipId},
    {360, 369, QVDxfCode::HardOwnershipId},
    {160, 169, QVDxfCode::Integer64},
};

// One byte per code of [First, Last], built from the ranges at compile time.
template <int First, int Last>
constexpr std::array<unsigned char, Last - First + 1> buildTable() {
  std::array<unsigned char, Last - First + 1> table{};
  for (const CodeRange& range : kRanges) {
    for (int code = range.first; code <= range.last; ++code) {
      if (code >= First && code <= Last)
        table[code - First] = static_cast<unsigned char>(range.type);
    }
  }
  return table;
}

constexpr auto kGroupCodes = buildTable<-6, 479>();
constexpr auto kExtendedDataCodes = buildTable<999, 1071>();
constexpr auto kResultTypeCodes = buildTable<5000, 5020>();

static_assert(kGroupCodes.size() == 486 && kExtendedDataCodes.size() == 73 && kResultTypeCodes.size() == 21);

}  // namespace

int QVDxfCode::GetType(int code) {
  if (code >= -6 && code <= 479)
    return kGroupCodes[code + 6];
  if (code >= 999 && code <= 1071)
    return kExtendedDataCodes[code - 999];
  if (code >= 5000 && code <= 5020)
    return kResultTypeCodes[code - 5000];
  return Unknown;
}

int acdbGroupCodeToType(short code) { return QVDxfCode::GetType(code); }
