// The editor's own settings: its user-interface language.
#pragma once

#include "Settings.h"

#include <QLocale>

#include <memory>

class TLibEditorSettings {
 public:
  // Reads the files of the program "TLibEditor"; the process keeps one such
  // object (GetSettings), tests make their own.
  TLibEditorSettings();

  static const TLibEditorSettings& GetSettings();

  // The "language" of the scope (default "ru"); `defLocal` for a text that
  // names no known language.
  QLocale Locale(QSettings::Scope scope, const QLocale& defLocal) const;

  // The user-interface locale chosen at start-up.
  static QLocale m_local;

 private:
  static std::unique_ptr<TLibEditorSettings> klSettings;
  Settings m_settings;
};
