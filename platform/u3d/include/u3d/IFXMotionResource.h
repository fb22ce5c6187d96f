// A motion: named tracks of key frames (time, location, rotation, scale).
#pragma once

#include <u3d/IFXSceneGraph.h>

#include <vector>

// The scale starts at 1 on each axis, so a key frame given just a time and a place keeps the
// object's size.
struct IFXKeyFrame {
  F32 time = 0;
  IFXVector3 location;
  IFXQuaternion rotation;
  IFXVector3 scale{1, 1, 1};
};

class IFXMotionResource : public IFXSceneObject {
 public:
  struct Track {
    IFXString name;
    std::vector<IFXKeyFrame> frames;
  };
  // The track is named to InsertKeyFrames by its id, not by its name, so add the track first.
  IFXRESULT AddTrack(const IFXString& name, U32* id);
  IFXRESULT InsertKeyFrames(U32 track, U32 count, const IFXKeyFrame* frames);
  const std::vector<Track>& Tracks() const { return m_tracks; }

 protected:
  bool Offers(const IFXIID& iid) const override { return iid == IID_IFXMotionResource || iid == IID_IFXUnknown; }

 private:
  std::vector<Track> m_tracks;
};
