#pragma once

// The main window's side of the tab protocol in a test of one form: every form the form under test opens is taken as
// a tab of its own and recorded with its caption, each "bring it forward" is counted, and at the end of the test the
// host is unset and the forms it took are freed. A test that looks at a hosted form's widgets has it shown.
// It makes the forms of other modules that the test names (makes<TFQCC_0001_02>()), as the shell makes them from its
// list of forms.
#include "framework/TFmProgram.h"

#include <QHash>
#include <QList>
#include <QStringList>

struct RecordingProgramHost : ProgramHost
{
    QList<TFmProgram*> hosted;
    QStringList captions;
    int activated = 0;
    bool showHosted = false;
    QHash<QString, std::function<TFmProgram*()>> makers;
    QStringList made; // the classes asked for, in order

    RecordingProgramHost() { ProgramHost_Set(this); }
    ~RecordingProgramHost() override
    {
        ProgramHost_Set(nullptr);
        qDeleteAll(hosted);
    }
    RecordingProgramHost(const RecordingProgramHost&) = delete;

    template <typename Form> void makes()
    {
        makers.insert(QString::fromLatin1(Form::staticMetaObject.className()), [] { return new Form; });
    }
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
    TFmProgram* createForm(const QString& className) override
    {
        made << className;
        const auto make = makers.value(className);
        return make ? make() : nullptr;
    }
};
