/*
 * Holds six untyped array pointers, all null after construction; visibility reads the last one, at
 * index 5.
 */
#include <QV/Wrapper/OdGiEdgeData.h>

namespace {

constexpr unsigned kArrays = 6;
constexpr unsigned kVisibility = 5;

}  // namespace

OdGiEdgeData::OdGiEdgeData() : m_arrays(new const void*[kArrays]()) {}

OdGiEdgeData::~OdGiEdgeData() = default;

const unsigned char* OdGiEdgeData::visibility() const {
  return static_cast<const unsigned char*>(m_arrays[kVisibility]);
}
