// QVDbLoftOptions: the options of a loft (draft angles and magnitudes, the
// plane-normal option and the shape flags), as the lofted surface keeps
// them. Setters store what they are given; the periodic option is not
// implemented.
#pragma once

class QVDbLoftOptionsImpl;

class QVDbLoftOptions {
 public:
  // Stored and filed as a number, never interpreted.
  enum NormalOption : int {};

  QVDbLoftOptions();
  // A copy of every option.
  QVDbLoftOptions(const QVDbLoftOptions& other);
  ~QVDbLoftOptions();
  QVDbLoftOptions& operator=(const QVDbLoftOptions& other);

  double draftStart() const;
  void setDraftStart(double angle);
  double draftEnd() const;
  void setDraftEnd(double angle);
  double draftStartMag() const;
  void setDraftStartMag(double magnitude);
  double draftEndMag() const;
  void setDraftEndMag(double magnitude);
  bool arcLengthParam() const;
  void setArcLengthParam(bool value);
  bool noTwist() const;
  void setNoTwist(bool value);
  bool alignDirection() const;
  void setAlignDirection(bool value);
  bool simplify() const;
  void setSimplify(bool value);
  bool closed() const;
  void setClosed(bool value);
  bool ruled() const;
  void setRuled(bool value);
  bool virtualGuide() const;
  void setVirtualGuide(bool value);
  NormalOption normal() const;
  void setNormal(NormalOption option);
  // Not implemented.
  bool periodic() const;
  void setPeriodic(bool value);

  QVDbLoftOptionsImpl* getImpl() { return m_pImpl; }
  const QVDbLoftOptionsImpl* getImpl() const { return m_pImpl; }

 private:
  QVDbLoftOptionsImpl* m_pImpl;
};
