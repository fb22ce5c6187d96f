// PDF/A conformance: a marked structure root, XMP metadata from the
// information entries, a file identifier and output intents.
#pragma once

#include "QV/PDFW/pdfw_doc.h"

PDFW_STATUS PDFW_PDFA_SetPDFAConformance(PDFW_Doc pdf, PDFW_PDFAType pdfatype);
// Adds "ID" to the trailer unless it has one.
PDFW_STATUS PDFW_PDFA_GenerateID(PDFW_Doc pdf);
PDFW_STATUS PDFW_PDFA_AppendOutputIntents(PDFW_Doc pdf, const char* iccname, PDFW_Dict iccdict);
// Writes a PDF date text ("D:YYYYMMDDHHmmSS" and a zone) as an XMP date.
PDFW_STATUS ConvertDateToXMDate(PDFW_Stream stream, const char* pDate);
