/*
 * Passes SettingDifferenceDef to TestRecordForm, which lays out and runs the record.
 */
#include "testrecords/PAS_QCA_0042_01.h"

#include "testrecords/core/AdmixtureTests.h"

TFQCA_0042_01::TFQCA_0042_01(QWidget* parent) : TestRecordForm(SettingDifferenceDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0042_01"));
}
