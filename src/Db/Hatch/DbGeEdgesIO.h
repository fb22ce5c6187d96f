// The records of hatch boundary edges and vertex chains in DWG, DXF and the
// XML dump. The readers fill a curve made by its default constructor; the
// edge code before each record is the caller's.
#pragma once

class IQVXmlDBFiler;
class QVDbDwgFiler;
class QVDbDxfFiler;
class QVGeCircArc2d;
class QVGeEllipArc2d;
class QVGeLineSeg2d;
class QVGeNurbCurve2d;
class QVGeSegmentChain2d;

// Whether a file of the version holds the spline edge whole: it has no fit
// data, or the version's record holds them.
bool fitDataKeptBy(const QVGeNurbCurve2d& spline, int version);

class QVDbGeEdgesDwgIO {
 public:
  static void inFields(QVDbDwgFiler* filer, QVGeLineSeg2d& line);
  static void inFields(QVDbDwgFiler* filer, QVGeCircArc2d& arc);
  static void inFields(QVDbDwgFiler* filer, QVGeEllipArc2d& arc);
  // Throws eInvalidInput (an ErrorStatus) for a spline of neither control
  // nor fit points.
  static void inFields(QVDbDwgFiler* filer, QVGeNurbCurve2d& spline);
  static void inFields(QVDbDwgFiler* filer, QVGeSegmentChain2d& chain);
  static void outFields(QVDbDwgFiler* filer, const QVGeLineSeg2d& line);
  static void outFields(QVDbDwgFiler* filer, const QVGeCircArc2d& arc);
  static void outFields(QVDbDwgFiler* filer, const QVGeEllipArc2d& arc);
  static void outFields(QVDbDwgFiler* filer, const QVGeNurbCurve2d& spline);
  static void outFields(QVDbDwgFiler* filer, const QVGeSegmentChain2d& chain);
};

// The groups are taken by position, whatever their codes; counts stop at
// the end of the object.
class QVDbGeEdgesDxfIO {
 public:
  static void inFields(QVDbDxfFiler* filer, QVGeLineSeg2d& line);
  static void inFields(QVDbDxfFiler* filer, QVGeCircArc2d& arc);
  static void inFields(QVDbDxfFiler* filer, QVGeEllipArc2d& arc);
  static void inFields(QVDbDxfFiler* filer, QVGeNurbCurve2d& spline);
  static void inFields(QVDbDxfFiler* filer, QVGeSegmentChain2d& chain);
  static void outFields(QVDbDxfFiler* filer, const QVGeLineSeg2d& line);
  static void outFields(QVDbDxfFiler* filer, const QVGeCircArc2d& arc);
  static void outFields(QVDbDxfFiler* filer, const QVGeEllipArc2d& arc);
  static void outFields(QVDbDxfFiler* filer, const QVGeNurbCurve2d& spline);
  static void outFields(QVDbDxfFiler* filer, const QVGeSegmentChain2d& chain);

  // The file angle of an arc of `ratio` as an ellipse parameter, and back;
  // within half a turn of the input, 0 and a full turn snapped.
  static double angleToParam(double angle, double ratio);
  static double paramToAngle(double param, double ratio);
};

class QVDbGeEdgesXmlIO {
 public:
  static void outFields(IQVXmlDBFiler& filer, const QVGeLineSeg2d* line);
  static void outFields(IQVXmlDBFiler& filer, const QVGeCircArc2d* arc);
  static void outFields(IQVXmlDBFiler& filer, const QVGeEllipArc2d* arc);
  static void outFields(IQVXmlDBFiler& filer, const QVGeNurbCurve2d* spline);
  static void outFields(IQVXmlDBFiler& filer, const QVGeSegmentChain2d* chain);
};
