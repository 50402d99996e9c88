#pragma once

#include <QString>

class QBoxLayout;
class QLabel;
class QWidget;

// Whether the ERP the forms of the ERP link read is the embedded stand-in (an SQLite file of the ERP's tables, the
// demo's by default) rather than the plant's ERP server: the open ERP connection's kind, else the one its alias in
// INI/DBALIAS.ini names; without that file the stand-in serves.
bool erpIsStandIn();

// The note an ERP form carries in its header while the stand-in serves.
QString erpStandInNoteText();

// Puts the note into the form's header, at the index of the layout, when the stand-in serves; the note is named
// "Lbl_ErpStandIn". Returns the note, nullptr when the plant's ERP serves.
QLabel* addErpStandInNote(QWidget* form, QBoxLayout* layout, int index);
