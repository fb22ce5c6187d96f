#include "QIconEngineTr.h"

#include <QPainter>

namespace {

constexpr qreal kFadedOpacity = 0.2;

}  // namespace

void QIconEngineTr::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                          QIcon::State state) {
  const qreal opacity = painter->opacity();
  painter->setOpacity(kFadedOpacity);
  m_icon.paint(painter, rect, Qt::AlignCenter, mode, state);
  painter->setOpacity(opacity);
}

QPixmap QIconEngineTr::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  paint(&painter, QRect(QPoint(0, 0), size), mode, state);
  return picture;
}

QIconEngine* QIconEngineTr::clone() const {
  return new QIconEngineTr(m_icon);
}
