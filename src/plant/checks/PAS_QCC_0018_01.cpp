/*
 * Keeps the wording in the slump-difference rows in step with the site's option. The words are
 * held in m_words, read at setup, at each clear and after a settings change. Rows that are loaded,
 * or whose slump cells are edited, are shown with the words held at that moment.
 */
#include "plant/checks/PAS_QCC_0018_01.h"

#include "framework/TFmProgram.h"
#include "framework/core/GridAccess.h"
#include "framework/records/FieldBehaviour.h"
#include "widgets/QcGrid.h"

#include <QDialog>

using namespace Qt::StringLiterals;

TFQCC_0018_01::TFQCC_0018_01(QWidget* parent) : PlantCheckForm(slumpCheckDef(), parent) {}

void TFQCC_0018_01::memberSetup()
{
    QcGridModel& c = *c_gr->model();
    c.setRowHeight(0, 35);
    c.setColWidth(Grid_ColByName(c, u"삭제"_s), 35);
    m_words = plantcheck::slumpWords(db(), MyBuMunCode, MySubsiteCd);
}

void TFQCC_0018_01::memberClear()
{
    // The words as the site has them now, for the rows about to be shown.
    m_words = plantcheck::slumpWords(db(), MyBuMunCode, MySubsiteCd);
}

void TFQCC_0018_01::detailRowChanged(int col, int row)
{
    const QString name = c_gr->model()->columnHeaders().value(col);
    if (name == u"SL1" || name == u"SL2")
        plantcheck::slumpRow_Show(*c_gr->model(), row, m_words);
}

void TFQCC_0018_01::detailRowLoaded(int row)
{
    plantcheck::slumpRow_Show(*c_gr->model(), row, m_words);
}

void TFQCC_0018_01::settingsApplied()
{
    const QString option = siteOption(plantcheck::kCfgSlumpWords);
    m_words = plantcheck::slumpWords(option);
    // Rows already on screen are reworded from the same option text that gave m_words, so old and
    // new rows agree.
    plantcheck::slumpRows_Reword(*c_gr->model(), option);
}
