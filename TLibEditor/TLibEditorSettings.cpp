#include "TLibEditorSettings.h"

namespace {

const QString kApplicationName = QStringLiteral("TLibEditor");
const QString kLanguageKey = QStringLiteral("language");
const QString kDefaultLanguage = QStringLiteral("ru");

}  // namespace

std::unique_ptr<TLibEditorSettings> TLibEditorSettings::klSettings;
QLocale TLibEditorSettings::m_local;

TLibEditorSettings::TLibEditorSettings() : m_settings(kApplicationName) {}

const TLibEditorSettings& TLibEditorSettings::GetSettings() {
  if (!klSettings)
    klSettings = std::make_unique<TLibEditorSettings>();
  return *klSettings;
}

QLocale TLibEditorSettings::Locale(QSettings::Scope scope, const QLocale& defLocal) const {
  const QLocale locale(m_settings.value(kLanguageKey, kDefaultLanguage, scope).toString());
  return locale == QLocale::c() ? defLocal : locale;
}
