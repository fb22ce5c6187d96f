/*
 * Drives one mark through three clicks: the first fixes its place, the second its size, the third
 * the end of its label line and hands it over. Run makes the working object m_object, a duplicate
 * of the mark under edit or a fresh one from the model, and mouse moves reshape only that object.
 * AddToModel then adds a duplicate of it to the model or assigns it to the edited mark, and Stop
 * deletes it.
 */
#include "Process/Process.h"

namespace reviewer {

namespace {

// Value-entry ids of the host: a rebuild request and a circle's diameter.
constexpr int kRebuildValue = 1010;
constexpr int kDiameterValue = 1008;

}  // namespace

// Only the working object is deleted here; the mark under edit, m_inition, is not owned.
IProcess::~IProcess() { delete m_object; }

void IProcess::Run() {
  CreateObject();
  if (!m_object)
    return;
  m_placeObject = QueryI<If_PlaceObject>(*m_object);
  m_object->SetRegim(fl_phantom);
  if (m_inition)
    m_inition->SetRegim(fl_edit);
}

void IProcess::Stop() {
  if (!m_inition)
    m_model.ReleaseCurrentId();
  else
    m_inition->Select(true);
  delete m_object;
  // Null keeps the destructor from deleting it twice and makes Draw and Move return early.
  m_object = nullptr;
}

void IProcess::Draw(I_DrawTool& tool) {
  if (m_object)
    m_object->Draw(tool);
}

bool IProcess::ChangeValue(double, int id) { return id == kRebuildValue; }

bool IProcess::MouseEvent(I_DrawTool& tool, short nButton, short, int x, int y, int mEvent) {
  double px = 0, py = 0, pz = 0;
  tool.DPtoPP(x, y, px, py, pz);
  if (mEvent == 3)
    return Move(px, py, pz);
  if (mEvent == 0 && nButton == 1) {
    // Deselecting comes before Click, because the third click of an edit selects the edited mark
    // in AddToModel, and a later deselect would undo it.
    m_model.DeSelectAll();
    return Click(px, py, pz);
  }
  return false;
}

bool IProcess::Move(double, double, double) { return false; }
bool IProcess::Click(double, double, double) { return false; }

void IProcess::AddToModel() {
  if (!m_object)
    return;
  if (!m_inition) {
    // The duplicate lets the process keep m_object for the next new mark, which takes the model's
    // current id.
    m_model.AddObject(*m_object->Duplicate());
    m_object->SetId(m_model.CurrenId());
    return;
  }
  m_inition->Assign(*m_object);
  m_inition->Select(true);
  m_ready = true;
}

template <class Kind>
void KindProcess<Kind>::CreateObject() {
  if (!m_object)
    m_object = m_inition ? m_inition->Duplicate() : m_model.CreateObject(Kind::kIdentity, m_model.CurrenId());
  m_kind = m_object ? QueryI<Kind>(*m_object) : nullptr;
}

template <class Kind>
GkPlacement KindProcess<Kind>::PlaceAt(const GkCartPoint& p) const {
  // The axes are kept, so a turned mark under edit moves without losing its rotation.
  const GkPlacement old = m_placeObject->GetPlacement();
  return GkPlacement(p, old.GetAxisX(), old.GetAxisY());
}

template <class Kind>
bool KindProcess<Kind>::Move(double x, double y, double z) {
  if (!m_object || !m_placeObject || !m_kind)
    return true;
  switch (m_regim) {
    case cl_1:
      m_placeObject->SetPlacement(PlaceAt(GkCartPoint(x, y)));
      break;
    case cl_2: {
      // Read before TransformTo, so that SetSize measures from the origin the mark had before this
      // move.
      const GkPlacement place = m_placeObject->GetPlacement();
      m_placeObject->TransformTo(x, y, z);
      SetSize(place, GkCartPoint(x, y));
      break;
    }
    case cl_3: {
      m_placeObject->TransformTo(x, y, z);
      const GkCartPoint end(x, y);
      m_object->SetEndLine(&end);
      break;
    }
  }
  m_object->Build();
  return true;
}

template <class Kind>
bool KindProcess<Kind>::Click(double x, double y, double z) {
  // Applying the click point first, in the current state, settles that step before the state
  // advances.
  Move(x, y, z);
  switch (m_regim) {
    case cl_1:
      m_model.InitAdmission(m_object, x, y, z);
      m_regim = cl_2;
      break;
    case cl_2:
      m_regim = cl_3;
      break;
    case cl_3:
      AddToModel();
      if (m_object)
        m_object->Clear();
      m_regim = cl_1;
      break;
  }
  return true;
}

bool CircleProcess::ChangeValue(double value, int id) {
  if (!m_object || !m_kind)
    return false;
  if (id == kRebuildValue) {
    m_object->Build();
    return true;
  }
  if (id == kDiameterValue) {
    m_kind->SetRadius(value * 0.5);
    // A typed diameter stands in for the second click, so the next one places the label.
    if (m_regim == cl_2)
      m_regim = cl_3;
    m_object->Build();
    return true;
  }
  return false;
}

GkPlacement CircleProcess::PlaceAt(const GkCartPoint& p) const { return GkPlacement(p, GkVector(1, 0), GkVector(0, 1)); }

void CircleProcess::SetSize(const GkPlacement& place, const GkCartPoint& p) {
  m_kind->SetRadius(place.GetOrigin().DistanceTo(p));
}

void RectProcess::SetSize(const GkPlacement& place, const GkCartPoint& p) {
  // The cursor gives half an extent from the centre, hence the doubling: a distance of 5 makes a
  // side of 10.
  m_kind->SetL(2 * DistanceToAxis(place.GetOrigin(), place.GetAxisX(), p.x, p.y));
  m_kind->SetH(2 * DistanceToAxis(place.GetOrigin(), place.GetAxisY(), p.x, p.y));
}

void RectCircleProcess::SetSize(const GkPlacement& place, const GkCartPoint& p) {
  m_kind->SetL(2 * DistanceToAxis(place.GetOrigin(), place.GetAxisX(), p.x, p.y));
  m_kind->SetH(2 * DistanceToAxis(place.GetOrigin(), place.GetAxisY(), p.x, p.y));
}

void ElipceProcess::SetSize(const GkPlacement& place, const GkCartPoint& p) {
  m_kind->SetRadius1(DistanceToAxis(place.GetOrigin(), place.GetAxisX(), p.x, p.y));
  m_kind->SetRadius2(DistanceToAxis(place.GetOrigin(), place.GetAxisY(), p.x, p.y));
}

// The template bodies live in this source file, so each kind is instantiated here for other
// sources to link against.
template class KindProcess<If_CircleObject>;
template class KindProcess<If_RectObject>;
template class KindProcess<If_RectCircleObject>;
template class KindProcess<If_ElipceObject>;

IProcess* MakeProcess(int type, IObject* mark, IModel& model) {
  switch (type) {
    case pt_circle:
      return new CircleProcess(model, mark);
    case pt_rect:
      return new RectProcess(model, mark);
    case pt_rectCircle:
      return new RectCircleProcess(model, mark);
    case pt_elipce:
      return new ElipceProcess(model, mark);
    default:
      return nullptr;
  }
}

IProcess* RunProcess(int type, IObject* mark, IModel& model) {
  IProcess* process = MakeProcess(type, mark, model);
  if (!process)
    return nullptr;
  process->Run();
  if (mark)
    model.SetChanged();
  return process;
}

int EditProcessType(unsigned kind) {
  switch (kind) {
    case i_Circle:
      return pt_circle;
    case i_Elipce:
      return pt_elipce;
    case i_Rect:
      return pt_rect;
    case i_RectCircle:
      return pt_rectCircle;
    default:
      return -1;
  }
}

}  // namespace reviewer
