// Names the editor shares with the library files and with Tarven's programs.
#pragma once

#include <QString>

#include <string>

// Tag names of a locale's document.
namespace TyepNode {
extern const QString library;
extern const QString folder;
extern const QString element;
}  // namespace TyepNode

// Attribute and child names of the items of a locale's document.
namespace ItemNames {
extern const QString displayName;
extern const QString file;
extern const QString description;
}  // namespace ItemNames

// The maker's name, under which the help keeps its files.
extern const std::wstring organizationName;
// Tarven's thumbnailer and the name of the picture it writes.
extern const QString previewAppName;
extern const QString previewImage;
