// ProxyDrawer: replays the graphics an entity keeps of a record saved by
// another program, through the graphics interface. The decoder of those
// graphics is not built yet, so drawing them reports itself not implemented.
#pragma once

class QVDbEntityImpl;
class QVGiWorldDraw;

class ProxyDrawer {
 public:
  explicit ProxyDrawer(QVDbEntityImpl* entity) : m_pEntity(entity) {}

  // Whether it drew.
  bool worldDraw(QVGiWorldDraw* draw);

 private:
  QVDbEntityImpl* m_pEntity;
};
