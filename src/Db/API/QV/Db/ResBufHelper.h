// ResBufHelper: typed access to the value of a result buffer. The getters and
// setters do not look at the code: the caller gives the node the right code
// first. Setters of owned values store a new value without freeing an old
// one: they are meant for nodes that hold none yet.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Base/DbHandle.h>
#include <QV/Base/String.h>
#include <QV/Db/ResBuf.h>
#include <QV/Ge/GePoint3d.h>

#include <cstdint>

class ResBufHelper {
 public:
  static bool getBool(const resbuf* rb);
  static signed char getInt8(const resbuf* rb);
  static short getInt16(const resbuf* rb);
  static int getInt32(const resbuf* rb);
  static std::int64_t getInt64(const resbuf* rb);
  static double getDouble(const resbuf* rb);
  static QVGePoint3d get3DPoint(const resbuf* rb);
  // Parsed from the text for a code of type String, LayerName or Handle, else
  // the 64-bit number.
  static QVDbHandle getHandle(const resbuf* rb);
  // The owned value; null when the node holds none.
  static const QVDB::String* getString(const resbuf* rb);
  static const QVDB::BinaryData* getBinaryData(const resbuf* rb);

  static void setBool(resbuf* rb, bool value);
  static void setInt8(resbuf* rb, signed char value);
  static void setInt16(resbuf* rb, short value);
  static void setInt32(resbuf* rb, int value);
  static void setInt64(resbuf* rb, long value);
  static void setDouble(resbuf* rb, double value);
  static void set3DPoint(resbuf* rb, const QVGePoint3d& value);
  // As text for a code of type String, LayerName or Handle, else as number.
  static void setHandle(resbuf* rb, QVDbHandle handle);
  static void setString(resbuf* rb, const QVDB::String& value);
  static void setBinaryData(resbuf* rb, const QVDB::BinaryData& value);

  static void releaseRb(resbuf* chain);
};
