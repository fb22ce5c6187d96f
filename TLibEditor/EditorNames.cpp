#include "EditorNames.h"

namespace TyepNode {
const QString library = QStringLiteral("library");
const QString folder = QStringLiteral("folder");
const QString element = QStringLiteral("element");
}  // namespace TyepNode

namespace ItemNames {
const QString displayName = QStringLiteral("displayName");
const QString file = QStringLiteral("file");
const QString description = QStringLiteral("description");
}  // namespace ItemNames

const std::wstring organizationName = L"veldo";
const QString previewAppName = QStringLiteral("tarven-thumbnailer");
const QString previewImage = QStringLiteral("preview-image");
