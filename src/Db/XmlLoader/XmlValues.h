// The value children of object elements read by the type of the field they
// fill, and tables of such children: a row names the element and the member
// it sets. A field read in place keeps what it held when the element lacks
// its attribute (a string becomes empty); a temporary starts at the type's
// start value (0, false, the empty string, a default colour, the null id).
#pragma once

#include "XmlLoader/DbXmlFiler.h"
#include "XmlLoader/XmlProcessor.h"

#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/CmColor.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector2d.h>
#include <QV/Ge/GeVector3d.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace XmlProcessor {

// Whether the child element `name` is `child`.
inline bool is(const char* name, const char* child) { return std::strcmp(name, child) == 0; }

// The handle of an id; 0 for the null id.
inline std::uint64_t handleOf(const QVDbObjectId& id) {
  return id.isNull() ? 0 : static_cast<std::uint64_t>(id.handle());
}

inline bool readInto(const QVDbXmlFiler& f, double& v, int n, const char** a) { return f.ReadDouble(v, n, a); }
inline bool readInto(const QVDbXmlFiler& f, bool& v, int n, const char** a) { return f.ReadBool(v, n, a); }
inline bool readInto(const QVDbXmlFiler& f, signed char& v, int n, const char** a) { return f.ReadInt8(v, n, a); }
inline bool readInto(const QVDbXmlFiler& f, short& v, int n, const char** a) { return f.ReadInt16(v, n, a); }
inline bool readInto(const QVDbXmlFiler& f, int& v, int n, const char** a) { return f.ReadInt32(v, n, a); }
inline bool readInto(const QVDbXmlFiler& f, unsigned char& v, int n, const char** a) { return f.ReadUInt8(v, n, a); }
inline bool readInto(const QVDbXmlFiler& f, unsigned short& v, int n, const char** a) {
  return f.ReadUInt16(v, n, a);
}
inline bool readInto(const QVDbXmlFiler& f, unsigned int& v, int n, const char** a) { return f.ReadUInt32(v, n, a); }
inline bool readInto(const QVDbXmlFiler& f, QVDB::String& v, int n, const char** a) { return f.ReadString(v, n, a); }
inline bool readInto(const QVDbXmlFiler& f, QVCmColor& v, int n, const char** a) { return f.ReadColor(v, n, a); }
inline bool readInto(const QVDbXmlFiler& f, QVGePoint2d& v, int n, const char** a) { return f.ReadPoint2d(v, n, a); }
inline bool readInto(const QVDbXmlFiler& f, QVGePoint3d& v, int n, const char** a) { return f.ReadPoint3d(v, n, a); }
inline bool readInto(const QVDbXmlFiler& f, QVGeVector2d& v, int n, const char** a) {
  return f.ReadVector2d(v, n, a);
}
inline bool readInto(const QVDbXmlFiler& f, QVGeVector3d& v, int n, const char** a) {
  return f.ReadVector3d(v, n, a);
}

// The id of the child's "handle", created when new; null for 0 or none.
inline QVDbObjectId handleId(XmlfileSAXHandler* handler, int attributeCount, const char** attributes) {
  unsigned long handle = 0;
  handler->filer->ReadHandle(handle, attributeCount, attributes);
  return handler->idOf(handle);
}

// The child's value read into a temporary of type T.
template <class T>
T readTemporary(XmlfileSAXHandler* handler, int attributeCount, const char** attributes) {
  T value{};
  readInto(*handler->filer, value, attributeCount, attributes);
  return value;
}

// The child's value read over `current`: what the element lacks stays.
template <class T>
T readOver(XmlfileSAXHandler* handler, T current, int attributeCount, const char** attributes) {
  readInto(*handler->filer, current, attributeCount, attributes);
  return current;
}

// One row of a table of value children of objects whose implementation is
// `Impl`: the element and what reads it into the object.
template <class Impl>
struct ValueRow {
  const char* element;
  void (*read)(XmlfileSAXHandler* handler, Impl& impl, int attributeCount, const char** attributes);
};

// The row of a member read in place; ids read the child's "handle" and
// become null for 0.
template <class Impl, auto Member>
void readMember(XmlfileSAXHandler* handler, Impl& impl, int attributeCount, const char** attributes) {
  auto& field = impl.*Member;
  using M = std::remove_reference_t<decltype(field)>;
  if constexpr (std::is_base_of_v<QVDbObjectId, M>)
    field = handleId(handler, attributeCount, attributes);
  else
    readInto(*handler->filer, field, attributeCount, attributes);
}

// Runs the row of `name`; false when no row names it.
template <class Impl, std::size_t N>
bool readRow(const ValueRow<Impl> (&rows)[N], XmlfileSAXHandler* handler, Impl& impl, const char* name,
             int attributeCount, const char** attributes) {
  for (const ValueRow<Impl>& row : rows)
    if (std::strcmp(row.element, name) == 0) {
      row.read(handler, impl, attributeCount, attributes);
      return true;
    }
  return false;
}

}  // namespace XmlProcessor
