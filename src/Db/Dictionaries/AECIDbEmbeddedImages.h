// What the three classes of embedded raster images share: their
// application name and the refusal of a DXF record for a resident object.
#pragma once

#include <QV/Base/ErrorStatus.h>

class QVDbObjectImpl;

// Application, product and contact of the add-on whose objects these are.
inline constexpr wchar_t kEmbeddedImageAppName[] = L"AECIIB|Autodesk Raster Design|Tarven DWG modules";
// Their class version and maintenance release.
inline constexpr int kEmbeddedImageDwgVersion = 27;
inline constexpr int kEmbeddedImageMaintenance = 1;

// Not implemented for an object of a database: only a free object writes
// its DXF groups.
void refuseResidentDxf(const QVDbObjectImpl& object);
