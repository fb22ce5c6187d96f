// QVDbRevolveOptions: the options of a revolution (draft and twist angles,
// closing to the axis), as the revolved surface keeps them. Values are
// stored as given; copies are independent.
#pragma once

class QVDbRevolveOptionsImpl;

class QVDbRevolveOptions {
 public:
  QVDbRevolveOptions();
  QVDbRevolveOptions(const QVDbRevolveOptions& other);
  ~QVDbRevolveOptions();
  QVDbRevolveOptions& operator=(const QVDbRevolveOptions& other);

  double draftAngle() const;
  void setDraftAngle(double angle);
  double twistAngle() const;
  void setTwistAngle(double angle);
  bool closeToAxis() const;
  void setCloseToAxis(bool close);

  QVDbRevolveOptionsImpl* getImpl() { return m_pImpl; }
  const QVDbRevolveOptionsImpl* getImpl() const { return m_pImpl; }

 private:
  QVDbRevolveOptionsImpl* m_pImpl;
};
