// Paints an icon at one fifth of its opacity: the look of an item that is cut.
#pragma once

#include <QIcon>
#include <QIconEngine>

class QIconEngineTr : public QIconEngine {
 public:
  explicit QIconEngineTr(const QIcon& icon) : m_icon(icon) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
  // On a transparent picture: the base would paint onto one left unfilled.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QIconEngine* clone() const override;

 private:
  QIcon m_icon;
};
