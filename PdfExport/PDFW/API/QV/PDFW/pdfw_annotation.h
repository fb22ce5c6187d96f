// Annotations of pages (links, notes, pop-ups, stamps, the markup family,
// projections and 3D annotations), 3D measurements and the external-data
// dictionaries that tie them together.
#pragma once

#include "QV/PDFW/pdfw_xref.h"

extern const char* const PDFW_ANNOT_TYPE_NAMES[];
extern const char* const PDFW_ANNOT_ICON_NAMES[];
extern const char* const PDFW_STAMP_ANNOT_NAMES[];
extern const char* const PDFW_ANNOT_INTENT_NAMES[];
extern const char* const PDFW_LINE_ANNOT_ENDING_STYLE_NAMES[];
extern const char* const PDFW_LINE_ANNOT_CAP_POSITION_NAMES[];

// Constructors: registered in `xref`; null when any step failed.
PDFW_Annotation PDFW_Annotation_New(PDFW_MMgr mmgr, PDFW_Xref xref, PDFW_AnnotType type,
                                    PDFW_Rect rect);
PDFW_Annotation PDFW_LinkAnnot_New(PDFW_MMgr mmgr, PDFW_Xref xref, PDFW_Rect rect,
                                   PDFW_Destination dst);
PDFW_Annotation PDFW_URILinkAnnot_New(PDFW_MMgr mmgr, PDFW_Xref xref, PDFW_Rect rect,
                                      const char* uri);
PDFW_Annotation PDFW_3DAnnot_New(PDFW_MMgr mmgr, PDFW_Xref xref, PDFW_Rect rect, PDFW_U3D u3d);
PDFW_Annotation PDFW_MarkupAnnot_New(PDFW_MMgr mmgr, PDFW_Xref xref, PDFW_Rect rect,
                                     const char* text, PDFW_Encoder encoder,
                                     PDFW_AnnotType subtype);
PDFW_Annotation PDFW_PopupAnnot_New(PDFW_MMgr mmgr, PDFW_Xref xref, PDFW_Rect rect,
                                    PDFW_Annotation parent);
PDFW_Annotation PDFW_StampAnnot_New(PDFW_MMgr mmgr, PDFW_Xref xref, PDFW_Rect rect,
                                    PDFW_StampAnnotName name, const char* text,
                                    PDFW_Encoder encoder);
PDFW_Annotation PDFW_ProjectionAnnot_New(PDFW_MMgr mmgr, PDFW_Xref xref, PDFW_Rect rect,
                                         const char* text, PDFW_Encoder encoder);
PDFW_3DMeasure PDFW_3DC3DMeasure_New(PDFW_MMgr mmgr, PDFW_Xref xref,
                                     PDFW_Point3D firstanchorpoint, PDFW_Point3D textanchorpoint);
PDFW_3DMeasure PDFW_PD33DMeasure_New(PDFW_MMgr mmgr, PDFW_Xref xref,
                                     PDFW_Point3D annotationPlaneNormal,
                                     PDFW_Point3D firstAnchorPoint, PDFW_Point3D secondAnchorPoint,
                                     PDFW_Point3D leaderLinesDirection,
                                     PDFW_Point3D measurementValuePoint,
                                     PDFW_Point3D textYDirection, PDFW_REAL value,
                                     const char* unitsString);
PDFW_ExData PDFW_3DAnnotExData_New(PDFW_MMgr mmgr, PDFW_Xref xref);
PDFW_BOOL PDFW_Annotation_Validate(PDFW_Annotation annot);

// Common entries.
PDFW_STATUS PDFW_Annot_SetRGBColor(PDFW_Annotation annot, PDFW_RGBColor color);
PDFW_STATUS PDFW_Annot_SetCMYKColor(PDFW_Annotation annot, PDFW_CMYKColor color);
PDFW_STATUS PDFW_Annot_SetGrayColor(PDFW_Annotation annot, PDFW_REAL color);
PDFW_STATUS PDFW_Annot_SetNoColor(PDFW_Annotation annot);
PDFW_STATUS PDFW_Annotation_SetBorderStyle(PDFW_Annotation annot, PDFW_BSSubtype subtype,
                                           PDFW_REAL width, PDFW_UINT16 dash_on,
                                           PDFW_UINT16 dash_off, PDFW_UINT16 dash_phase);

// Links, text notes and pop-ups.
PDFW_STATUS PDFW_LinkAnnot_SetBorderStyle(PDFW_Annotation annot, PDFW_REAL width,
                                          PDFW_UINT16 dash_on, PDFW_UINT16 dash_off);
PDFW_STATUS PDFW_LinkAnnot_SetHighlightMode(PDFW_Annotation annot, PDFW_AnnotHighlightMode mode);
PDFW_STATUS PDFW_TextAnnot_SetIcon(PDFW_Annotation annot, PDFW_AnnotIcon icon);
PDFW_STATUS PDFW_TextAnnot_SetOpened(PDFW_Annotation annot, PDFW_BOOL opened);
PDFW_STATUS PDFW_PopupAnnot_SetOpened(PDFW_Annotation annot, PDFW_BOOL opened);

// Markup annotations.
PDFW_STATUS PDFW_MarkupAnnot_SetTitle(PDFW_Annotation annot, const char* name);
PDFW_STATUS PDFW_MarkupAnnot_SetSubject(PDFW_Annotation annot, const char* name);
PDFW_STATUS PDFW_MarkupAnnot_SetCreationDate(PDFW_Annotation annot, PDFW_Date value);
PDFW_STATUS PDFW_MarkupAnnot_SetTransparency(PDFW_Annotation annot, PDFW_REAL value);
PDFW_STATUS PDFW_MarkupAnnot_SetIntent(PDFW_Annotation annot, PDFW_AnnotIntent intent);
PDFW_STATUS PDFW_MarkupAnnot_SetPopup(PDFW_Annotation annot, PDFW_Annotation popup);
PDFW_STATUS PDFW_MarkupAnnot_SetInteriorRGBColor(PDFW_Annotation annot, PDFW_RGBColor color);
PDFW_STATUS PDFW_MarkupAnnot_SetInteriorCMYKColor(PDFW_Annotation annot, PDFW_CMYKColor color);
PDFW_STATUS PDFW_MarkupAnnot_SetInteriorGrayColor(PDFW_Annotation annot, PDFW_REAL color);
PDFW_STATUS PDFW_MarkupAnnot_SetInteriorTransparent(PDFW_Annotation annot);
PDFW_STATUS PDFW_MarkupAnnot_SetRectDiff(PDFW_Annotation annot, PDFW_Rect rect);
PDFW_STATUS PDFW_MarkupAnnot_SetCloudEffect(PDFW_Annotation annot, PDFW_INT cloudIntensity);
PDFW_STATUS PDFW_TextMarkupAnnot_SetQuadPoints(PDFW_Annotation annot, PDFW_Point lb,
                                               PDFW_Point rb, PDFW_Point lt, PDFW_Point rt);
PDFW_STATUS PDFW_FreeTextAnnot_SetLineEndingStyle(PDFW_Annotation annot,
                                                  PDFW_LineAnnotEndingStyle startStyle,
                                                  PDFW_LineAnnotEndingStyle endStyle);
PDFW_STATUS PDFW_FreeTextAnnot_SetDefaultStyle(PDFW_Annotation annot, const char* style);
PDFW_STATUS PDFW_FreeTextAnnot_Set3PointCalloutLine(PDFW_Annotation annot, PDFW_Point startPoint,
                                                    PDFW_Point kneePoint, PDFW_Point endPoint);
PDFW_STATUS PDFW_FreeTextAnnot_Set2PointCalloutLine(PDFW_Annotation annot, PDFW_Point startPoint,
                                                    PDFW_Point endPoint);
PDFW_STATUS PDFW_LineAnnot_SetPosition(PDFW_Annotation annot, PDFW_Point startPoint,
                                       PDFW_LineAnnotEndingStyle startStyle, PDFW_Point endPoint,
                                       PDFW_LineAnnotEndingStyle endStyle);
PDFW_STATUS PDFW_LineAnnot_SetLeader(PDFW_Annotation annot, PDFW_INT leaderLen,
                                     PDFW_INT leaderExtLen, PDFW_INT leaderOffsetLen);
PDFW_STATUS PDFW_LineAnnot_SetCaption(PDFW_Annotation annot, PDFW_BOOL showCaption,
                                      PDFW_LineAnnotCapPosition position, PDFW_INT horzOffset,
                                      PDFW_INT vertOffset);

// 3D annotations, projections and measurements.
PDFW_STATUS PDFW_3DAnnot_Set3DView(PDFW_Annotation annot);
PDFW_STATUS PDFW_Annot_Set3DView(PDFW_MMgr mmgr, PDFW_Annotation annot, PDFW_Annotation annot3d,
                                 PDFW_Dict view3d);
PDFW_STATUS PDFW_ProjectionAnnot_SetExData(PDFW_Annotation annot, PDFW_ExData exdata);
PDFW_STATUS PDFW_3DMeasure_SetColor(PDFW_3DMeasure measure, PDFW_RGBColor color);
PDFW_STATUS PDFW_3DMeasure_SetTextSize(PDFW_3DMeasure measure, PDFW_REAL textsize);
PDFW_STATUS PDFW_3DMeasure_SetName(PDFW_3DMeasure measure, const char* name);
PDFW_STATUS PDFW_3DC3DMeasure_SetTextBoxSize(PDFW_3DMeasure measure, PDFW_INT32 x, PDFW_INT32 y);
PDFW_STATUS PDFW_3DC3DMeasure_SetText(PDFW_3DMeasure measure, const char* text,
                                      PDFW_Encoder encoder);
PDFW_STATUS PDFW_3DC3DMeasure_SetProjectionAnotation(PDFW_3DMeasure measure,
                                                     PDFW_Annotation projectionanotation);
PDFW_STATUS PDFW_3DAnnotExData_Set3DMeasurement(PDFW_ExData exdata, PDFW_3DMeasure measure);
