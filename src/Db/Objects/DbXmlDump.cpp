/*
 * Writes single values into an XML dump under names and DXF group codes. The WriteXmlDump
 * overloads pick the filer call by the type of the value, and scales and matrices go into a child
 * filer of their own. WriteXmlDumpDefault sits on top: it leaves out a value equal to its default
 * unless the configuration asks for defaults, and otherwise hands over to the matching overload.
 */
#include <QV/Db/DbXmlDump.h>

#include <QV/Db/CmColor.h>

#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeScale3d.h>
#include <QV/Ge/GeVector2d.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/XmlIO/DbConfig.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <cstdint>

namespace {

bool writesDefaults() { return DbConfig::get()->optXmlExportDefaultValues(); }

template <class T>
bool differs(const T& value, const T& defaultValue) {
  return value != defaultValue;
}

// Points and vectors compare through isEqualTo, so the geometry library decides what still counts
// as the default.
template <>
bool differs(const QVGePoint3d& value, const QVGePoint3d& defaultValue) {
  return !value.isEqualTo(defaultValue);
}

template <>
bool differs(const QVGeVector3d& value, const QVGeVector3d& defaultValue) {
  return !value.isEqualTo(defaultValue);
}

template <>
bool differs(const QVDB::String& value, const QVDB::String& defaultValue) {
  return !(value == defaultValue);
}

}  // namespace

namespace QVDB {

void WriteXmlDump(IQVXmlDBFiler& filer, unsigned char& value, const std::wstring& name, short dxfCode) {
  std::uint8_t v = value;
  filer.WriteUInt8(v, name, dxfCode, false);
}

void WriteXmlDump(IQVXmlDBFiler& filer, signed char& value, const std::wstring& name, short dxfCode) {
  std::int8_t v = value;
  filer.WriteInt8(v, name, dxfCode, false);
}

void WriteXmlDump(IQVXmlDBFiler& filer, short& value, const std::wstring& name, short dxfCode) {
  std::int16_t v = value;
  filer.WriteInt16(v, name, dxfCode, false);
}

void WriteXmlDump(IQVXmlDBFiler& filer, unsigned short& value, const std::wstring& name, short dxfCode) {
  std::uint16_t v = value;
  filer.WriteUInt16(v, name, dxfCode, false);
}

void WriteXmlDump(IQVXmlDBFiler& filer, int& value, const std::wstring& name, short dxfCode) {
  std::int32_t v = value;
  filer.WriteInt32(v, name, dxfCode, false);
}

void WriteXmlDump(IQVXmlDBFiler& filer, double& value, const std::wstring& name, short dxfCode) {
  filer.WriteDouble(value, name, dxfCode, false);
}

void WriteXmlDump(IQVXmlDBFiler& filer, QVDB::String& value, const std::wstring& name, short dxfCode) {
  filer.WriteString(std::wstring(value.c_str(), value.length()), name, dxfCode, false);
}

void WriteXmlDump(IQVXmlDBFiler& filer, QVGePoint2d& value, const std::wstring& name, short dxfCode) {
  filer.WritePoint2d(value.x, value.y, name, dxfCode, false);
}

void WriteXmlDump(IQVXmlDBFiler& filer, QVGePoint3d& value, const std::wstring& name, short dxfCode) {
  filer.WritePoint3d(value.x, value.y, value.z, name, dxfCode, false);
}

void WriteXmlDump(IQVXmlDBFiler& filer, QVGeVector2d& value, const std::wstring& name, short dxfCode) {
  filer.WriteVector2d(value.x, value.y, name, dxfCode, false);
}

void WriteXmlDump(IQVXmlDBFiler& filer, QVGeVector3d& value, const std::wstring& name, short dxfCode) {
  filer.WriteVector3d(value.x, value.y, value.z, name, dxfCode, false);
}

void WriteXmlDump(IQVXmlDBFiler& filer, QVDbObjectId& value, const std::wstring& name, short dxfCode) {
  // An erased object is written as handle 0, so the dump holds no reference to it.
  std::uint64_t handle = value.isErased() ? 0 : static_cast<std::uint64_t>(value.handle());
  filer.WriteDbHandle(handle, name, dxfCode, false);
}

void WriteXmlDump(IQVXmlDBFiler& filer, QVGeScale3d& value, const std::wstring& name, short) {
  // Without a child filer the scale is skipped silently. The caller's DXF code goes unused; the
  // three factors are written with -1.
  IQVXmlDBFiler* child = filer.AddChildFiler(name);
  if (child == nullptr)
    return;
  child->WriteDouble(value.sx, L"sx", -1, true);
  child->WriteDouble(value.sy, L"sy", -1, true);
  child->WriteDouble(value.sz, L"sz", -1, true);
}

void WriteXmlDump(IQVXmlDBFiler& filer, QVGeMatrix3d& value, const std::wstring& name, short dxfCode) {
  IQVXmlDBFiler* child = filer.AddChildFiler(name);
  if (child == nullptr)
    return;
  child->WriteComment(L"QvGeMatrix3d");
  // The elements share the name Mat, so only their order, row by row, tells them apart: changing
  // the loops changes the meaning of the dump.
  for (auto& row : value.entry)
    for (double& element : row)
      child->WriteDouble(element, L"Mat", dxfCode, false);
}

void WriteXmlDumpName(IQVXmlDBFiler& filer, QVDB::String& value, const std::wstring& name, short dxfCode) {
  WriteXmlDump(filer, value, name, dxfCode);
}

void WriteXmlDumpAngle(IQVXmlDBFiler& filer, double& value, const std::wstring& name, short dxfCode) {
  filer.WriteDouble(value, name, dxfCode, false);
}

void WriteXmlDumpR13Extrusion(IQVXmlDBFiler& filer, QVGeVector3d& value, const std::wstring& name) {
  // An extrusion along the z axis is written at unit length: (0, 0, 0.5) gives z 1 and (0, 0, -3)
  // gives -1. A zero vector gives -1 as well, since 0 is not greater than 0. With a nonzero x or
  // y, z goes out as it is.
  double z = value.z;
  if (value.x == 0.0 && value.y == 0.0)
    z = value.z > 0.0 ? 1.0 : -1.0;
  filer.WriteVector3d(value.x, value.y, z, name, -1, false);
}

// The base code shifts the three group codes together: base 0 gives 62, 420 and 430, base 100
// gives 162, 520 and 530.
void WriteXmlDumpColor(IQVXmlDBFiler& filer, const QVCmColor& color, short baseCode) {
  std::int16_t index = static_cast<std::int16_t>(color.colorIndex());
  filer.WriteInt16(index, L"ColorIndex", static_cast<short>(baseCode + 62), false);
  // The mask drops the top byte and keeps the 24 bits below: 0xC2FF8000 becomes 0xFF8000, written
  // as 16744448.
  std::int32_t rgb = static_cast<std::int32_t>(color.color() & 0x00FFFFFFu);
  filer.WriteInt32(rgb, L"Color", static_cast<short>(baseCode + 420), false);
  QVDB::String key;
  if (!color.colorName().isEmpty() && color.getDictionaryKey(key) == QVDB::eOk)
    filer.WriteString(key.c_str(), L"ColorName", static_cast<short>(baseCode + 430), false);
}

// Both value and defaultValue deduce T, so their types have to agree: a short value with a plain 0
// as default does not compile, because 0 is an int.
template <class T>
void WriteXmlDumpDefault(IQVXmlDBFiler& filer, T& value, const std::wstring& name, short dxfCode, T defaultValue) {
  if (differs(value, defaultValue) || writesDefaults())
    WriteXmlDump(filer, value, name, dxfCode);
}

// The template body lives in this source file, so callers elsewhere can link only against the
// types instantiated here. A new type needs its own line, a WriteXmlDump overload and a differs
// that can compare it.
template void WriteXmlDumpDefault(IQVXmlDBFiler&, unsigned char&, const std::wstring&, short, unsigned char);
template void WriteXmlDumpDefault(IQVXmlDBFiler&, signed char&, const std::wstring&, short, signed char);
template void WriteXmlDumpDefault(IQVXmlDBFiler&, short&, const std::wstring&, short, short);
template void WriteXmlDumpDefault(IQVXmlDBFiler&, unsigned short&, const std::wstring&, short, unsigned short);
template void WriteXmlDumpDefault(IQVXmlDBFiler&, int&, const std::wstring&, short, int);
template void WriteXmlDumpDefault(IQVXmlDBFiler&, double&, const std::wstring&, short, double);
template void WriteXmlDumpDefault(IQVXmlDBFiler&, QVDB::String&, const std::wstring&, short, QVDB::String);
template void WriteXmlDumpDefault(IQVXmlDBFiler&, QVGePoint3d&, const std::wstring&, short, QVGePoint3d);
template void WriteXmlDumpDefault(IQVXmlDBFiler&, QVGeVector3d&, const std::wstring&, short, QVGeVector3d);
template void WriteXmlDumpDefault(IQVXmlDBFiler&, QVDbObjectId&, const std::wstring&, short, QVDbObjectId);
template void WriteXmlDumpDefault(IQVXmlDBFiler&, QVGeMatrix3d&, const std::wstring&, short, QVGeMatrix3d);

void WriteXmlDumpAngleDefault(IQVXmlDBFiler& filer, double& value, const std::wstring& name, short dxfCode,
                              double defaultValue) {
  // The comparison is exact, with no tolerance: an angle off its default by a rounding error is
  // written.
  if (value != defaultValue || writesDefaults())
    WriteXmlDumpAngle(filer, value, name, dxfCode);
}

}  // namespace QVDB
