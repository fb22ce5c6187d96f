// The value writers with which every class writes its own properties into
// the XML dump: one call per property, under its name and DXF group code
// (-1 for none), as an element of its own.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>

#include <string>

class IQVXmlDBFiler;
class QVCmColor;
class QVGeMatrix3d;
class QVGePoint2d;
class QVGePoint3d;
class QVGeScale3d;
class QVGeVector2d;
class QVGeVector3d;

namespace QVDB {

void WriteXmlDump(IQVXmlDBFiler& filer, unsigned char& value, const std::wstring& name, short dxfCode);
void WriteXmlDump(IQVXmlDBFiler& filer, signed char& value, const std::wstring& name, short dxfCode);
void WriteXmlDump(IQVXmlDBFiler& filer, short& value, const std::wstring& name, short dxfCode);
void WriteXmlDump(IQVXmlDBFiler& filer, unsigned short& value, const std::wstring& name, short dxfCode);
void WriteXmlDump(IQVXmlDBFiler& filer, int& value, const std::wstring& name, short dxfCode);
void WriteXmlDump(IQVXmlDBFiler& filer, double& value, const std::wstring& name, short dxfCode);
void WriteXmlDump(IQVXmlDBFiler& filer, QVDB::String& value, const std::wstring& name, short dxfCode);
void WriteXmlDump(IQVXmlDBFiler& filer, QVGePoint2d& value, const std::wstring& name, short dxfCode);
void WriteXmlDump(IQVXmlDBFiler& filer, QVGePoint3d& value, const std::wstring& name, short dxfCode);
void WriteXmlDump(IQVXmlDBFiler& filer, QVGeVector2d& value, const std::wstring& name, short dxfCode);
void WriteXmlDump(IQVXmlDBFiler& filer, QVGeVector3d& value, const std::wstring& name, short dxfCode);
// The id's handle; an erased or null id as 0.
void WriteXmlDump(IQVXmlDBFiler& filer, QVDbObjectId& value, const std::wstring& name, short dxfCode);
// A child element `name` with the factors "sx", "sy", "sz" as attributes.
void WriteXmlDump(IQVXmlDBFiler& filer, QVGeScale3d& value, const std::wstring& name, short dxfCode);
// A child element `name` with the sixteen entries, row by row, each "Mat".
void WriteXmlDump(IQVXmlDBFiler& filer, QVGeMatrix3d& value, const std::wstring& name, short dxfCode);

// "ColorIndex" (16-bit, code baseCode + 62), "Color" (the colour word's low
// 24 bits, code baseCode + 420) and, for a colour with a name, "ColorName"
// (its dictionary key, code baseCode + 430).
void WriteXmlDumpColor(IQVXmlDBFiler& filer, const QVCmColor& color, short baseCode);

void WriteXmlDumpName(IQVXmlDBFiler& filer, QVDB::String& value, const std::wstring& name, short dxfCode);
// In radians, as stored.
void WriteXmlDumpAngle(IQVXmlDBFiler& filer, double& value, const std::wstring& name, short dxfCode);
// An extrusion whose x and y are both exactly 0 is written as (0, 0, 1)
// for a positive z and (0, 0, -1) for any other.
void WriteXmlDumpR13Extrusion(IQVXmlDBFiler& filer, QVGeVector3d& value, const std::wstring& name);

// As WriteXmlDump, but only for a value other than the default, unless the
// engine option to write default values is on. Points and vectors compare
// within the global tolerance; a double that is not a number always
// differs.
template <class T>
void WriteXmlDumpDefault(IQVXmlDBFiler& filer, T& value, const std::wstring& name, short dxfCode, T defaultValue);
void WriteXmlDumpAngleDefault(IQVXmlDBFiler& filer, double& value, const std::wstring& name, short dxfCode,
                              double defaultValue);

}  // namespace QVDB
