#include "Settings.h"

#include <QStandardPaths>

#include <initializer_list>

namespace {

const QString kMakerFolder = QStringLiteral("VELDO");
const QString kCommonName = QStringLiteral("Common");
const QString kFileName = QStringLiteral("settings.ini");

std::unique_ptr<QSettings> Reader(const QString& path) {
  if (path.isEmpty())
    return nullptr;
  return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

}  // namespace

QString GetVeldoSettingsPath(QSettings::Scope scope, const QString& appName) {
  // The "system" files are the user's generic data folder, and the user's
  // base depends on the application name the toolkit knows at this moment.
  const QString base = QStandardPaths::writableLocation(
      scope == QSettings::SystemScope ? QStandardPaths::GenericDataLocation
                                      : QStandardPaths::AppDataLocation);
  if (base.isEmpty())
    return {};
  return base + QLatin1Char('/') + kMakerFolder + QLatin1Char('/') +
         (appName.isEmpty() ? kCommonName : appName) + QLatin1Char('/') + kFileName;
}

Settings::Settings(const QString& appName)
    : commonUser(Reader(GetVeldoSettingsPath(QSettings::UserScope, QString()))),
      user(Reader(GetVeldoSettingsPath(QSettings::UserScope, appName))),
      commonSystem(Reader(GetVeldoSettingsPath(QSettings::SystemScope, QString()))),
      system(Reader(GetVeldoSettingsPath(QSettings::SystemScope, appName))) {}

Settings::~Settings() = default;

QVariant Settings::value(const QString& key, const QVariant& defVal,
                         QSettings::Scope scope) const {
  const auto lookup = [&](std::initializer_list<const QSettings*> readers) {
    for (const QSettings* reader : readers) {
      if (!reader)
        continue;
      const QVariant found = reader->value(key);
      if (!found.isNull())
        return found;
    }
    return defVal;
  };
  if (scope == QSettings::SystemScope)
    return lookup({system.get(), commonSystem.get()});
  return lookup({user.get(), commonUser.get(), system.get(), commonSystem.get()});
}
