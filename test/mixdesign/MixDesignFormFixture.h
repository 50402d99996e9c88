#pragma once

// The mix-design form on the demo database, in either mode, with the procedures it calls registered: the set-up the
// form-level mix-design suites share.
#include "common/FormFixture.h"
#include "master/core/MasterProcedures.h"
#include "mixdesign/design/PAS_QCG_0001_01.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "testrecords/core/TestRecordProcedures.h"

#include <QCoreApplication>
#include <QTabWidget>

class MixDesignFormFixture : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        registerMixDesignProcedures();
        registerTestRecordProcedures();
        registerMasterProcedures();
    }
    // The form of the mode (specified or trial), shown with its first design open.
    TFQCG_0001_01* openDesignForm(bool sibang)
    {
        auto* f = new TFQCG_0001_01;
        f->MyProgCd = sibang ? "QCG_0001_01" : "QCG_0003_01";
        f->resize(1300, 860);
        return showForm(f, f->MyProgCd, sibang ? "시방배합설계" : "시험배합설계", "000000000", "00001");
    }
    // The same with the trial tab shown.
    TFQCG_0001_01* openTrialTab(bool sibang)
    {
        TFQCG_0001_01* f = openDesignForm(sibang);
        f->Menu_AdvPageControl->setCurrentWidget(f->Chamgo_AdvTabSheet);
        QCoreApplication::processEvents();
        return f;
    }
};
