// Keeps "/" out of item names: it parts the components of an item's path.
#pragma once

#include <QValidator>

class LibElemNameValidator : public QValidator {
  Q_OBJECT

 public:
  using QValidator::QValidator;

  // Tells every verdict through invalidSimbol: the reason, or an empty text.
  State validate(QString& name, int& pos) const override;

 signals:
  void invalidSimbol(const QString& text) const;
};
