// The Paradox library's functions (the plant controllers' tables written in place), loaded with the first Paradox
// table the program writes (qcdb/core/LazyLibrary.h).
#include "qcdb/core/LazyLibrary.h"

#include <cstdio>
// pxlib's header declares C functions without saying so.
extern "C" {
#include <paradox.h>
}

// clang-format off
QC_LAZY_FUNCTION(QC_SONAME_PXLIB, void, PX_close, (pxdoc_t *pxdoc), (pxdoc))
QC_LAZY_FUNCTION(QC_SONAME_PXLIB, int, PX_create_fp, (pxdoc_t *pxdoc, pxfield_t *pxf, int numfields, FILE *fp, int type), (pxdoc, pxf, numfields, fp, type))
QC_LAZY_FUNCTION(QC_SONAME_PXLIB, void, PX_delete, (pxdoc_t *pxdoc), (pxdoc))
QC_LAZY_FUNCTION(QC_SONAME_PXLIB, pxfield_t*, PX_get_fields, (pxdoc_t *pxdoc), (pxdoc))
QC_LAZY_FUNCTION(QC_SONAME_PXLIB, int, PX_get_num_fields, (pxdoc_t *pxdoc), (pxdoc))
QC_LAZY_FUNCTION(QC_SONAME_PXLIB, int, PX_get_num_records, (pxdoc_t *pxdoc), (pxdoc))
QC_LAZY_FUNCTION(QC_SONAME_PXLIB, int, PX_get_recordsize, (pxdoc_t *pxdoc), (pxdoc))
QC_LAZY_FUNCTION(QC_SONAME_PXLIB, pxdoc_t *, PX_new3, (void (*errorhandler)(pxdoc_t *p, int type, const char *msg, void *data), void *(*allocproc)(pxdoc_t *p, size_t size, const char *caller), void *(*reallocproc)(pxdoc_t *p, void *mem, size_t size, const char *caller), void (*freeproc)(pxdoc_t *p, void *mem), void *errorhandler_user_data), (errorhandler, allocproc, reallocproc, freeproc, errorhandler_user_data))
QC_LAZY_FUNCTION(QC_SONAME_PXLIB, int, PX_open_fp, (pxdoc_t *pxdoc, FILE *fp), (pxdoc, fp))
QC_LAZY_FUNCTION(QC_SONAME_PXLIB, void, PX_put_data_alpha, (pxdoc_t *pxdoc, char *data, int len, char *value), (pxdoc, data, len, value))
QC_LAZY_FUNCTION(QC_SONAME_PXLIB, void, PX_put_data_byte, (pxdoc_t *pxdoc, char *data, int len, char value), (pxdoc, data, len, value))
QC_LAZY_FUNCTION(QC_SONAME_PXLIB, void, PX_put_data_double, (pxdoc_t *pxdoc, char *data, int len, double value), (pxdoc, data, len, value))
QC_LAZY_FUNCTION(QC_SONAME_PXLIB, void, PX_put_data_long, (pxdoc_t *pxdoc, char *data, int len, int value), (pxdoc, data, len, value))
QC_LAZY_FUNCTION(QC_SONAME_PXLIB, void, PX_put_data_short, (pxdoc_t *pxdoc, char *data, int len, short int value), (pxdoc, data, len, value))
QC_LAZY_FUNCTION(QC_SONAME_PXLIB, int, PX_put_recordn, (pxdoc_t *pxdoc, char *data, int recpos), (pxdoc, data, recpos))
QC_LAZY_FUNCTION(QC_SONAME_PXLIB, pxval_t **, PX_retrieve_record, (pxdoc_t *pxdoc, int recno), (pxdoc, recno))
QC_LAZY_FUNCTION(QC_SONAME_PXLIB, int, PX_set_parameter, (pxdoc_t *pxdoc, const char *name, const char *value), (pxdoc, name, value))
QC_LAZY_FUNCTION(QC_SONAME_PXLIB, int, PX_set_value, (pxdoc_t *pxdoc, const char *name, float value), (pxdoc, name, value))
QC_LAZY_FUNCTION(QC_SONAME_PXLIB, char *, PX_strdup, (pxdoc_t *pxdoc, const char *str), (pxdoc, str))
QC_LAZY_FUNCTION(QC_SONAME_PXLIB, int, PX_update_record, (pxdoc_t *pxdoc, pxval_t **dataptr, int recno), (pxdoc, dataptr, recno))
// clang-format on
