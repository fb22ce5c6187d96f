// QVGeUvBox: the parameter box of a surface, one interval per direction.
#pragma once

#include <QV/Ge/GeInterval.h>

struct QVGeUvBox {
  QVGeInterval u;
  QVGeInterval v;
};
