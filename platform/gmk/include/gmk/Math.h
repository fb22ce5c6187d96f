// The kernel's constants, its tolerances and its versions. Every tolerance has
// one value for the whole process; callers read it at each use.
#pragma once

#include <cstdint>

namespace Math {

constexpr double PI = 3.14159265358979323846;
constexpr double PI2 = 2 * PI;
constexpr double DEGRAD = PI / 180;
constexpr double RADDEG = 180 / PI;

// A tolerance of the kernel: its current value, read through Get().
class DoubleVariable {
 public:
  constexpr explicit DoubleVariable(double value) : m_value(value) {}
  constexpr double Get() const { return m_value; }
  constexpr operator double() const { return m_value; }

 private:
  double m_value;
};

// Lengths on a sheet are millimetres.
inline constexpr DoubleVariable LengthEps{1e-7};
inline constexpr DoubleVariable lengthEpsilon{1e-10};
inline constexpr DoubleVariable metricEpsilon{1e-6};
inline constexpr DoubleVariable metricPrecision{1e-9};
inline constexpr DoubleVariable metricRegion{1e-4};
inline constexpr DoubleVariable region{1e-6};
inline constexpr DoubleVariable minLength{1e-4};
inline constexpr DoubleVariable maxLength{1e12};
// Radians.
inline constexpr DoubleVariable AngleEps{1e-8};
inline constexpr DoubleVariable angleEpsilon{1e-10};
inline constexpr DoubleVariable angleRegion{1e-7};
// The largest distance of a chord from its curve when curves are stepped, and
// the largest turn of the tangent between two steps (radians).
inline constexpr DoubleVariable visualSag{0.01};
inline constexpr DoubleVariable deviateSag{0.1};

// Math versions name the kernel's stream forms: counts are 16-bit numbers
// before kMathVersion32, 32-bit before kMathVersion64, 64-bit from it on.
constexpr uint32_t kMathVersion32 = 0x07000000;
constexpr uint32_t kMathVersion64 = 0x0F000000;
// The version new streams and the kernel's algorithms follow.
uint32_t DefaultMathVersion();
// Whether kernel work may run on several threads (false unless set).
bool Multithreaded();
void SetMultithreaded(bool on);

}  // namespace Math

bool IsVersion16bit(uint32_t mathVersion);
bool IsVersion64bit(uint32_t mathVersion);

// The accuracy a construction works to.
enum class GkDimAccuracy { twoDimRgn, threeDimAcc };

namespace gmk {

// An angle in radians brought into [0, 2π]; within Math::AngleEps of 0 or 2π it is 0.
double NormalizeAngle(double angle);

}  // namespace gmk
