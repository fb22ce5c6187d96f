// The quasi system variables: variables of the system-variable dictionary
// that are served by accessors of their own rather than by one header value
// each (initQuasiVars registers them). Most of their accessors are not
// implemented; those that work read and set the frame switches, TEXTSIZE,
// TEXTSTYLE, ANNOALLVISIBLE and LOGINNAME (always empty).
#pragma once

struct resbuf;
class QVDbDatabase;
class QVDbVisualStyle;

// Not implemented.
resbuf* getQVar_DWGNAME(const QVDbDatabase* database);
resbuf* getQVar_DWGPREFIX(const QVDbDatabase* database);
resbuf* getQVar_DWGTITLED(const QVDbDatabase* database);
resbuf* getQVar_CGEOCS(const QVDbDatabase* database);
resbuf* getQVar_STUDENTDRAWING(const QVDbDatabase* database);
resbuf* getQVar_DATE(const QVDbDatabase* database);
resbuf* getQVar_CDATE(const QVDbDatabase* database);
resbuf* getQVar_CANNOSCALEVALUE(const QVDbDatabase* database);
resbuf* getQVar_DIMANNO(const QVDbDatabase* database);
// Not implemented; no entry uses it (DIMDSEP keeps its header entry).
void setQVar_DIMDSEP(QVDbDatabase* database, const resbuf*& value);
bool isAnonimousVisualStyle(const QVDbVisualStyle* style);
