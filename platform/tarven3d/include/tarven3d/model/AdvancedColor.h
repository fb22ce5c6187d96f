// Tarven's colour with properties, as a face or an edge of a 3D model
// carries it.
#pragma once

#include <cstdint>
#include <vector>

// Six bytes in percent; 255 everywhere means not set.
struct FaceVisualProperties {
  uint8_t ambient = 255;
  uint8_t diffuse = 255;
  uint8_t specularity = 255;
  uint8_t shininess = 255;
  uint8_t transparency = 255;
  uint8_t emission = 255;
  bool operator==(const FaceVisualProperties& o) const {
    return ambient == o.ambient && diffuse == o.diffuse && specularity == o.specularity &&
           shininess == o.shininess && transparency == o.transparency && emission == o.emission;
  }
};

struct EdgeVisualProperties {
  uint8_t width = 0;
  uint8_t style = 0;
  bool operator==(const EdgeVisualProperties& o) const { return width == o.width && style == o.style; }
};

enum AdvancedColorPriority : int {
  acpDontCare = 0,
  acpSource = 1,
  acpLayer = 2,
  acpManual = 3,
  acpFace = 4,
  acpSelection = 255,
};

struct AdvancedColor {
  // 0x00BBGGRR; all bits set means no colour.
  uint32_t color = 0xFFFFFFFFu;
  // Face properties, unless the colour is an edge's.
  bool faceProperties = true;
  FaceVisualProperties face;
  EdgeVisualProperties edge;
  AdvancedColorPriority priority = acpManual;
  std::vector<int> finishing;

  // The colour with no colour set: all bits, every face property 255, manual priority.
  static AdvancedColor Unset() { return AdvancedColor(); }
  bool HasFaceProperties() const { return faceProperties; }
  bool operator==(const AdvancedColor& o) const {
    return color == o.color && faceProperties == o.faceProperties && face == o.face && edge == o.edge &&
           priority == o.priority && finishing == o.finishing;
  }
};
