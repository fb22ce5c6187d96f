/*
 * Checks which value type belongs to a DXF group code. A table pins the exact type of chosen codes
 * through both entry points, GetType and acdbGroupCodeToType. The extremes of int follow, and then
 * a sweep over a whole range that tells typed codes from untyped ones without looking at the exact
 * type.
 */
#include <QV/Base/DxfCode.h>

#include <gtest/gtest.h>

namespace {

struct CodeCase {
  int code;
  int type;
};

// Points and their coordinate codes, extended data and the table edges.
const CodeCase kCases[] = {
    {10, QVDxfCode::Point},
    {20, QVDxfCode::Double},
    {30, QVDxfCode::Double},
    {220, QVDxfCode::Double},
    {221, QVDxfCode::Point},
    {223, QVDxfCode::Point},
    {230, QVDxfCode::Double},
    {231, QVDxfCode::Point},
    {233, QVDxfCode::Point},
    {1003, QVDxfCode::LayerName},
    {1004, QVDxfCode::BinaryChunk},
    {1005, QVDxfCode::Handle},
    {1070, QVDxfCode::Integer16},
    {1071, QVDxfCode::Integer32},
    {-1, QVDxfCode::SoftPointerId},
    {-2, QVDxfCode::HardPointerId},
    {-3, QVDxfCode::Unknown},
    {-4, QVDxfCode::String},
    {-5, QVDxfCode::Unknown},
    {-6, QVDxfCode::Unknown},
    {-7, QVDxfCode::Unknown},
    {479, QVDxfCode::String},
    {480, QVDxfCode::Unknown},
    {998, QVDxfCode::Unknown},
    {999, QVDxfCode::String},
    {1072, QVDxfCode::Unknown},
    {4999, QVDxfCode::Unknown},
    {5000, QVDxfCode::Unknown},
    {5020, QVDxfCode::String},
    {5021, QVDxfCode::Unknown},
    {0, QVDxfCode::String},
    {5, QVDxfCode::Handle},
    {6, QVDxfCode::Name},
    {8, QVDxfCode::Name},
    {9, QVDxfCode::String},
    {50, QVDxfCode::Angle},
    {59, QVDxfCode::Angle},
    {60, QVDxfCode::Integer16},
    {90, QVDxfCode::Integer32},
    {105, QVDxfCode::Handle},
    {160, QVDxfCode::Integer64},
    {169, QVDxfCode::Integer64},
    {280, QVDxfCode::Integer8},
    {290, QVDxfCode::Bool},
    {310, QVDxfCode::BinaryChunk},
    {320, QVDxfCode::ObjectId},
    {330, QVDxfCode::SoftPointerId},
    {340, QVDxfCode::HardPointerId},
    {350, QVDxfCode::SoftOwnershipId},
    {360, QVDxfCode::HardOwnershipId},
    {390, QVDxfCode::ObjectId},
    {5001, QVDxfCode::Double},
    {5002, QVDxfCode::Point},
    {5003, QVDxfCode::Integer16},
    {5004, QVDxfCode::Angle},
    {5005, QVDxfCode::String},
    {5006, QVDxfCode::HardPointerId},
    {5007, QVDxfCode::Unknown},
    {5008, QVDxfCode::Angle},
    {5009, QVDxfCode::Point},
    {5010, QVDxfCode::Integer32},
    {5011, QVDxfCode::Unknown},
    {-32768, QVDxfCode::Unknown},
    {32767, QVDxfCode::Unknown},
};

TEST(DxfCode, TypesOfCodes) {
  for (const CodeCase& c : kCases) {
    // The code is added to the message because every row fails on the same source line.
    EXPECT_EQ(QVDxfCode::GetType(c.code), c.type) << "code " << c.code;
    // This entry point takes a short. The table stays within -32768..32767, so the cast changes no
    // code; a row outside that range would test a different code here.
    EXPECT_EQ(acdbGroupCodeToType(static_cast<short>(c.code)), c.type) << "code " << c.code;
  }
}

TEST(DxfCode, VeryLargeCodesAreUnknown) {
  // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
  // minus sign applies. Cutting the codes down to 16 bits would show up: this one would become 0,
  // a String, and 2147483647 would become -1, a SoftPointerId.
  EXPECT_EQ(QVDxfCode::GetType(-2147483647 - 1), QVDxfCode::Unknown);
  EXPECT_EQ(QVDxfCode::GetType(2147483647), QVDxfCode::Unknown);
}

// The codes without a type, listed on their own: every code of -6..5020 has a
// type exactly when it is not among them.
TEST(DxfCode, UntypedCodesAreExactlyTheGaps) {
  // Each pair is an inclusive range, so a single code is written twice, as in {-3, -3}. A code
  // given a type later must be taken out of its range here.
  const int gaps[][2] = {{-6, -5},     {-3, -3},     {80, 89},     {103, 104},   {106, 109},   {150, 159},
                         {180, 209},   {224, 229},   {234, 269},   {480, 998},   {1006, 1009}, {1014, 1019},
                         {1024, 1029}, {1034, 1039}, {1043, 1069}, {1072, 5000}, {5007, 5007}, {5011, 5019}};
  for (int code = -6; code <= 5020; ++code) {
    bool inGap = false;
    for (const auto& gap : gaps)
      inGap = inGap || (code >= gap[0] && code <= gap[1]);
    const int type = QVDxfCode::GetType(code);
    // For example, 89 lies in {80, 89} and must be Unknown, while 90 lies in no range and must
    // have a type between Name and Integer64.
    if (inGap)
      EXPECT_EQ(type, QVDxfCode::Unknown) << "code " << code;
    else
      EXPECT_TRUE(type >= QVDxfCode::Name && type <= QVDxfCode::Integer64) << "code " << code;
  }
}

}  // namespace
