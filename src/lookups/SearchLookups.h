#pragma once

class DateCalendar;
class FieldBehaviour;
class QcGrid;
class TFmProgram;

// The lookups of a period search grid that names its dates and a sales customer, as the status lists and registers
// search: "calendar" opens the calendar on the date cell; "customer" opens the sales customers under the cell and
// writes 거래처명 ("name/code"), CUST_CD and CUST_NM, giving the grid the focus back; a 거래처명 emptied by typing lets
// go of CUST_CD and CUST_NM. `form` hosts the customer list.
void addPeriodCustomerLookups(FieldBehaviour& fields, QcGrid* grid, DateCalendar* calendar, TFmProgram* form);
