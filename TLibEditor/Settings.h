// The maker's INI settings files, shared by its programs: one per program and
// a "Common" one, each per user and system-wide. Only read.
#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>

// "<base>/VELDO/<appName or Common>/settings.ini"; empty when the toolkit
// names no base folder for the scope.
QString GetVeldoSettingsPath(QSettings::Scope scope, const QString& appName);

class Settings {
 public:
  explicit Settings(const QString& appName);
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // The first value found: for the user scope in the user's own file, the
  // user's common file, the system file and the common system file; for the
  // system scope only in the last two.
  QVariant value(const QString& key, const QVariant& defVal, QSettings::Scope scope) const;

 private:
  // Null where the path is empty: such a reader holds no values.
  std::unique_ptr<QSettings> commonUser;
  std::unique_ptr<QSettings> user;
  std::unique_ptr<QSettings> commonSystem;
  std::unique_ptr<QSettings> system;
};
