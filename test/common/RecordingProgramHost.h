#pragma once

// The main window's side of the tab protocol in a test of one form: every form the form under test opens is taken as
// a tab of its own and recorded with its caption, each "bring it forward" is counted, and at the end of the test the
// host is unset and the forms it took are freed. A test that looks at a hosted form's widgets has it shown.
#include "framework/TFmProgram.h"

#include <QList>
#include <QStringList>

struct RecordingProgramHost : ProgramHost
{
    QList<TFmProgram*> hosted;
    QStringList captions;
    int activated = 0;
    bool showHosted = false;

    RecordingProgramHost() { ProgramHost_Set(this); }
    ~RecordingProgramHost() override
    {
        ProgramHost_Set(nullptr);
        qDeleteAll(hosted);
    }
    RecordingProgramHost(const RecordingProgramHost&) = delete;
    RecordingProgramHost& operator=(const RecordingProgramHost&) = delete;

    void removeFormTabs(TFmProgram*) override {}
    void activateForm(TFmProgram*) override { ++activated; }
    bool hostForm(TFmProgram* form, const QString& caption) override
    {
        form->setHosted(true);
        hosted << form;
        captions << caption;
        if (showHosted)
            form->show();
        return true;
    }
};
