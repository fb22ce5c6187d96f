/*
 * Takes a model in from a buffer and gives the same bytes back, through a content object that the
 * GkModel owns. ImportFromBuffer fills that object, Transform marks it as no longer matching the
 * model, and ExportIntoBuffer hands out a copy only while it is loaded and unmarked. A new import
 * clears the mark. The matrix is a plain 4 × 4 array of numbers that starts as the identity.
 */
#include <gmk/GkMatrix3D.h>
#include <gmk/GkModel.h>
#include <gmk/GmkExchange.h>

#include <cstring>
#include <vector>

// The stand-in keeps the bytes it was given and can only hand them back as
// they are: it reads no geometry, so a model has no items and cannot be moved.
struct GkModel::Content {
  std::vector<char> bytes;
  bool loaded = false;
  // Set by Transform: the bytes no longer describe the model.
  bool transformed = false;
};

namespace {

constexpr int kDone = 0;
constexpr int kRefused = 1;

}  // namespace

// --------------------------------------------------------------- GkMatrix3D

GkMatrix3D::GkMatrix3D() : m_values{}, m_flags(0) {
  for (int i = 0; i < 4; ++i)
    m_values[i][i] = 1.0;
}

void GkMatrix3D::Set(int row, int column, double value) { m_values[row][column] = value; }

void GkMatrix3D::SetColumn(int column, double x, double y, double z) {
  m_values[0][column] = x;
  m_values[1][column] = y;
  m_values[2][column] = z;
}

// Row 3 is left alone: the identity scaled by 2 has 2, 2, 2, 1 on its diagonal.
void GkMatrix3D::Scale(double factor) {
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column)
      m_values[row][column] *= factor;
}

bool GkMatrix3D::IsIdentity() const {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      if (m_values[row][column] != (row == column ? 1.0 : 0.0))
        return false;
  return true;
}

// --------------------------------------------------------------- GkModel

GkItem::~GkItem() = default;

GkModel::GkModel(int) : m_content(new Content) {}

GkModel::~GkModel() { delete m_content; }

// The matrix is not looked at: even the identity bars export until the next import.
void GkModel::Transform(const GkMatrix3D&, GkRegTransform*) { m_content->transformed = true; }

void GkModel::GetItems(std::vector<const GkItem*>&) const {}

// --------------------------------------------------------------- exchange

IConvertorProperty3D::~IConvertorProperty3D() = default;

ConvConvertorProperty3D::ConvConvertorProperty3D() = default;

ConvConvertorProperty3D::~ConvConvertorProperty3D() = default;

namespace gmk {

int ImportFromBuffer(GkModel& model, const GMKExchangeBuffer& buffer, GkeModelExchangeFormat format,
                     IConvertorProperty3D*, IProgressIndicator*) {
  if (format != gkmefACIS || buffer.data == nullptr || buffer.size == 0)
    return kRefused;
  GkModel::Content& content = model.content();
  // A copy, so the caller may free its buffer afterwards. A refused import has returned above and
  // leaves the earlier content as it was.
  content.bytes.assign(buffer.data, buffer.data + buffer.size);
  content.loaded = true;
  content.transformed = false;
  return kDone;
}

int ExportIntoBuffer(GkModel& model, GkeModelExchangeFormat format, GMKExchangeBuffer& buffer,
                     IConvertorProperty3D*, IProgressIndicator*) {
  const GkModel::Content& content = model.content();
  if (format != gkmefACIS || !content.loaded || content.transformed)
    return kRefused;
  // Allocated with new[], so it has to be released with delete[].
  buffer.data = new char[content.bytes.size()];
  std::memcpy(buffer.data, content.bytes.data(), content.bytes.size());
  buffer.size = content.bytes.size();
  return kDone;
}

}  // namespace gmk
