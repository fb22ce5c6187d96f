// Libraries of Tarven's older formats turned into a new library: a tdp
// library exploded by Tarven's automation program, an lfr or l3d library
// exported by the function ExportLib of Tarven's attribute library tAttr.
// Both fill the library's files through the library-file interface and give
// back the folder and element tree with the library's name.
#pragma once

#include <QDomDocument>
#include <QString>

// The signature of tAttr's ExportLib: source library, target folder (both
// UTF-8), the buffer that receives the library's name and its size in bytes.
using ExportLibFunc = void (*)(const char* source, const char* target, char* name, int size);
inline constexpr int kLibraryNameBufferSize = 1024;

// The folder where the imports find Tarven's programs and libraries: the
// folder of Tarven's main program unless another was set (the tests' stand-ins).
QString ImportProgramFolder();
// An empty folder goes back to Tarven's.
void SetImportProgramFolder(const QString& folder);
// Tarven's invisible automation program in that folder, which explodes tdp
// libraries.
QString ImportTdpProgram();

// Fill library `libInd` with the element files of `fileName`; `xmlDoc` and
// `displayName` get its tree and name. They report failures themselves and
// leave `xmlDoc` empty then.
void ImportTdp(const QString& fileName, int libInd, QDomDocument& xmlDoc, QString& displayName);
void ImportLfrL3d(const QString& fileName, int libInd, QDomDocument& xmlDoc,
                  QString& displayName);

// The name ExportLib wrote: UTF-8 up to its NUL, and never past the buffer.
QString LibraryNameFromBuffer(const char* buffer, int size);
