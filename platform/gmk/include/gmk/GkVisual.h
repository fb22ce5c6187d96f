// Visual attributes of tessellated faces: the material of a face (four
// colours with their alpha bytes, shininess and opacity) and a named text.
#pragma once

#include <gmk/GkColor.h>

#include <cstdint>
#include <string>

inline constexpr GkeAttributeType at_Visual = GkeAttributeType(106);
inline constexpr GkeAttributeType at_String = GkeAttributeType(107);

// One colour of a material: red, green, blue and alpha bytes.
struct GkVisualColor {
  uint8_t red = 0, green = 0, blue = 0, alpha = 0;
};

class GkVisual : public GkAttribute {
 public:
  // The material's factors: ambient, diffuse, specular, shininess, opacity and
  // emission, as the kernel keeps them beside the colours.
  GkVisual(double ambient, double diffuse, double specular, double shininess, double opacity, double emission)
      : m_factors{ambient, diffuse, specular, shininess, opacity, emission} {}
  GkeAttributeType AttributeType() const override { return at_Visual; }
  GkAttribute* Duplicate() const override { return new GkVisual(*this); }

  double Factor(int i) const { return m_factors[i]; }
  GkVisualColor ambient, diffuse, specular, emissive;
  // 1..128.
  uint8_t shininess = 1;
  // 0..255.
  uint8_t opacity = 255;

 private:
  double m_factors[6];
};

// A text under a prompt.
class GkStringAttribute : public GkAttribute {
 public:
  GkStringAttribute(std::wstring prompt, std::wstring value) : m_prompt(std::move(prompt)), m_value(std::move(value)) {}
  GkeAttributeType AttributeType() const override { return at_String; }
  GkAttribute* Duplicate() const override { return new GkStringAttribute(*this); }
  const std::wstring& Prompt() const { return m_prompt; }
  const std::wstring& Value() const { return m_value; }

 private:
  std::wstring m_prompt;
  std::wstring m_value;
};
