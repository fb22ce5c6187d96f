// What a colouring fills its area with: one colour, or a gradient.
#pragma once

#include <tarven/MdGradientColouringData.h>

class MdFilling {
 public:
  // The filling's gradient record, which a colouring's filling always has;
  // true with `data` set to it.
  bool GetGradient(MdGradientColouringData*& data) {
    data = &m_gradient;
    return true;
  }
  const MdGradientColouringData& Gradient() const { return m_gradient; }
  // Whether the gradient record was set by anyone.
  bool IsGradient() const { return m_gradient.m_flag; }

 private:
  MdGradientColouringData m_gradient;
};
