// The core's drawing tool as hot points use it: its draw data (the sag of
// 3D drawing) and a log of what was drawn ("polygon <points>", and what
// hot points record of their own drawing).
#pragma once

#include <gmk/GkFloatPolygon3D.h>

#include <string>
#include <vector>

class DrawData3D {
 public:
  double GetDrawSag3D() const { return m_sag; }
  void SetDrawSag3D(double sag) { m_sag = sag; }

 private:
  double m_sag = 0.05;
};

class D3Draw {
 public:
  DrawData3D& GetDrawData() { return m_data; }
  const DrawData3D& GetDrawData() const { return m_data; }
  std::vector<std::string>& Log() { return m_log; }

 private:
  DrawData3D m_data;
  std::vector<std::string> m_log;
};

// What a component's drawing hands to hot points.
class ComponentDrawContext {
 public:
  explicit ComponentDrawContext(::D3Draw& draw) : m_draw(&draw) {}
  ::D3Draw& D3Draw() const { return *m_draw; }

 private:
  ::D3Draw* m_draw;
};

// Logged "polygon <point count>".
void GDIDrawPolygon(D3Draw& draw, const GkFloatPolygon3D& polygon);
