// The workbook and zip libraries' functions (the report's workbook export and reader, the data backup), loaded with
// their first use (qcdb/core/LazyLibrary.h).
#include "qcdb/core/LazyLibrary.h"

#include <freexl.h>
#include <xlsxwriter.h>
#include <zip.h>

// clang-format off
QC_LAZY_FUNCTION(QC_SONAME_LIBZIP, int, zip_close, (zip_t *a0), (a0))
QC_LAZY_FUNCTION(QC_SONAME_LIBZIP, void, zip_discard, (zip_t *a0), (a0))
QC_LAZY_FUNCTION(QC_SONAME_LIBZIP, void, zip_error_fini, (zip_error_t *a0), (a0))
QC_LAZY_FUNCTION(QC_SONAME_LIBZIP, void, zip_error_init, (zip_error_t *a0), (a0))
QC_LAZY_FUNCTION(QC_SONAME_LIBZIP, void, zip_error_init_with_code, (zip_error_t *a0, int a1), (a0, a1))
QC_LAZY_FUNCTION(QC_SONAME_LIBZIP, const char *, zip_error_strerror, (zip_error_t *a0), (a0))
QC_LAZY_FUNCTION(QC_SONAME_LIBZIP, int, zip_fclose, (zip_file_t *a0), (a0))
QC_LAZY_FUNCTION(QC_SONAME_LIBZIP, zip_int64_t, zip_file_add, (zip_t *a0, const char *a1, zip_source_t *a2, zip_flags_t a3), (a0, a1, a2, a3))
QC_LAZY_FUNCTION(QC_SONAME_LIBZIP, zip_file_t *, zip_fopen, (zip_t *a0, const char *a1, zip_flags_t a2), (a0, a1, a2))
QC_LAZY_FUNCTION(QC_SONAME_LIBZIP, zip_int64_t, zip_fread, (zip_file_t *a0, void *a1, zip_uint64_t a2), (a0, a1, a2))
QC_LAZY_FUNCTION(QC_SONAME_LIBZIP, zip_t *, zip_open, (const char *a0, int a1, int *a2), (a0, a1, a2))
QC_LAZY_FUNCTION(QC_SONAME_LIBZIP, zip_t *, zip_open_from_source, (zip_source_t *a0, int a1, zip_error_t *a2), (a0, a1, a2))
QC_LAZY_FUNCTION(QC_SONAME_LIBZIP, int, zip_register_progress_callback_with_state, (zip_t *archive, double precision, zip_progress_callback callback, void (*ud_free)(void *), void *ud), (archive, precision, callback, ud_free, ud))
QC_LAZY_FUNCTION(QC_SONAME_LIBZIP, int, zip_set_file_compression, (zip_t *a0, zip_uint64_t a1, zip_int32_t a2, zip_uint32_t a3), (a0, a1, a2, a3))
QC_LAZY_FUNCTION(QC_SONAME_LIBZIP, zip_source_t *, zip_source_buffer_create, (const void *a0, zip_uint64_t a1, int a2, zip_error_t *a3), (a0, a1, a2, a3))
QC_LAZY_FUNCTION(QC_SONAME_LIBZIP, zip_source_t *, zip_source_file, (zip_t *a0, const char *a1, zip_uint64_t a2, zip_int64_t a3), (a0, a1, a2, a3))
QC_LAZY_FUNCTION(QC_SONAME_LIBZIP, void, zip_source_free, (zip_source_t *a0), (a0))
QC_LAZY_FUNCTION(QC_SONAME_LIBZIP, int, zip_stat, (zip_t *a0, const char *a1, zip_flags_t a2, zip_stat_t *a3), (a0, a1, a2, a3))
QC_LAZY_FUNCTION(QC_SONAME_LIBZIP, void, zip_stat_init, (zip_stat_t *a0), (a0))
QC_LAZY_FUNCTION(QC_SONAME_LIBZIP, const char *, zip_strerror, (zip_t *a0), (a0))
QC_LAZY_FUNCTION(QC_SONAME_FREEXL, int, freexl_close, (const void *xls_handle), (xls_handle))
QC_LAZY_FUNCTION(QC_SONAME_FREEXL, int, freexl_get_cell_value, (const void *xls_handle, unsigned int row, unsigned short column, FreeXL_CellValue * value), (xls_handle, row, column, value))
QC_LAZY_FUNCTION(QC_SONAME_FREEXL, int, freexl_get_info, (const void *xls_handle, unsigned short what, unsigned int *info), (xls_handle, what, info))
QC_LAZY_FUNCTION(QC_SONAME_FREEXL, int, freexl_get_worksheet_name, (const void *xls_handle, unsigned short sheet_index, const char **string), (xls_handle, sheet_index, string))
QC_LAZY_FUNCTION(QC_SONAME_FREEXL, int, freexl_open, (const char *path, const void **xls_handle), (path, xls_handle))
QC_LAZY_FUNCTION(QC_SONAME_FREEXL, int, freexl_select_active_worksheet, (const void *xls_handle, unsigned short sheet_index), (xls_handle, sheet_index))
QC_LAZY_FUNCTION(QC_SONAME_FREEXL, int, freexl_worksheet_dimensions, (const void *xls_handle, unsigned int *rows, unsigned short *columns), (xls_handle, rows, columns))
QC_LAZY_FUNCTION(QC_SONAME_XLSXWRITER, void, format_set_num_format, (lxw_format *format, const char *num_format), (format, num_format))
QC_LAZY_FUNCTION(QC_SONAME_XLSXWRITER, lxw_format *, workbook_add_format, (lxw_workbook *workbook), (workbook))
QC_LAZY_FUNCTION(QC_SONAME_XLSXWRITER, lxw_worksheet *, workbook_add_worksheet, (lxw_workbook *workbook, const char *sheetname), (workbook, sheetname))
QC_LAZY_FUNCTION(QC_SONAME_XLSXWRITER, lxw_error, workbook_close, (lxw_workbook *workbook), (workbook))
QC_LAZY_FUNCTION(QC_SONAME_XLSXWRITER, lxw_workbook *, workbook_new, (const char *filename), (filename))
QC_LAZY_FUNCTION(QC_SONAME_XLSXWRITER, lxw_error, worksheet_write_number, (lxw_worksheet *worksheet, lxw_row_t row, lxw_col_t col, double number, lxw_format *format), (worksheet, row, col, number, format))
QC_LAZY_FUNCTION(QC_SONAME_XLSXWRITER, lxw_error, worksheet_write_string, (lxw_worksheet *worksheet, lxw_row_t row, lxw_col_t col, const char *string, lxw_format *format), (worksheet, row, col, string, format))
// clang-format on
