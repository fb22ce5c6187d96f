// The scene graph: its palettes of materials, generators, shaders, nodes,
// views, motions and mixers. The node palette's entry 0 is the world node.
#pragma once

#include <u3d/IFXPalette.h>

class IFXCoreServices;

class IFXSceneGraph : public IFXUnknown {
 public:
  enum EIFXPalette : U32 {
    MATERIAL = 0,
    GENERATOR = 1,
    SHADER = 2,
    TEXTURE = 3,
    MOTION = 4,
    NODE = 5,
    MIXER = 6,
    LIGHT = 7,
    VIEW = 8,
    NUMBER_OF_PALETTES = 9,
  };

  IFXSceneGraph();
  ~IFXSceneGraph() override;
  IFXRESULT GetPalette(EIFXPalette which, IFXPalette** out);
  // Prepares the scene for writing: every object is marked.
  IFXRESULT Mark();
  bool IsMarked() const { return m_marked; }
  IFXPalette& Palette(EIFXPalette which) { return *m_palettes[which]; }

 protected:
  bool Offers(const IFXIID& iid) const override { return iid == IID_IFXSceneGraph || iid == IID_IFXUnknown; }

 private:
  IFXPalette* m_palettes[NUMBER_OF_PALETTES];
  bool m_marked = false;
};

// What every scene object is initialised with.
class IFXSceneObject : public IFXUnknown {
 public:
  ~IFXSceneObject() override;
  IFXRESULT SetSceneGraph(IFXSceneGraph* sceneGraph);
  IFXSceneGraph* GetSceneGraph() const { return m_sceneGraph; }
  // The writer's priority of the object's blocks and its flags.
  IFXRESULT SetPriority(U32 priority, U32 flags) {
    m_priority = priority;
    m_priorityFlags = flags;
    return IFX_OK;
  }
  U32 Priority() const { return m_priority; }
  U32 PriorityFlags() const { return m_priorityFlags; }

 private:
  IFXSceneGraph* m_sceneGraph = nullptr;
  U32 m_priority = 0;
  U32 m_priorityFlags = 0;
};
